#pragma once

#include "core/screen.h"
#include "core/section_header.h"
#include "sections/machines/machines_store.h"

#include <QList>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace platform {
class Grid;
}

namespace core {
class ListKit;
}

namespace machines {

// The machines and equipment of the chosen unit: included, altered and
// deleted from here, between the unit's process steps and its fuels.
class frmMaqnsEqptosConsl : public core::Screen {
    Q_OBJECT
public:
    explicit frmMaqnsEqptosConsl(core::Context& ctx);

    core::SectionHeader header;

    QGroupBox* Frame1;
    platform::Grid* fgrMaqnaEqupm;
    QGroupBox* Frame3;
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QGroupBox* Frame4;
    QPushButton* cmdContinuar;
    QPushButton* cmdVoltar;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void Form_Load();
    void fillGrid();
    void setHeadings();
    const store::Listed* current() const;
    core::DeclarationKey key() const;
    qint32 unit() const;

    void fgrMaqnaEqupm_Click();
    void fgrMaqnaEqupm_DblClick();
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdContinuar_Click();
    void cmdVoltar_Click();

    core::ListKit* list_;
    QList<store::Listed> rows_;
};

}  // namespace machines
