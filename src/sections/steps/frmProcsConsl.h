#pragma once

#include "core/screen.h"
#include "core/section_header.h"
#include "sections/steps/steps_store.h"

#include <QList>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace core {
class ListKit;
}

namespace platform {
class Grid;
}

namespace steps {

// The process steps of the chosen unit: where a step is included, altered
// or deleted with everything that hangs on it, and the way on to the
// machines or back to the products.
class frmProcsConsl : public core::Screen {
    Q_OBJECT
public:
    explicit frmProcsConsl(core::Context& ctx);

    core::SectionHeader header;
    QGroupBox* Frame2;
    platform::Grid* fgrProcs;
    QGroupBox* Frame3;
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QGroupBox* Frame4;
    QPushButton* cmdVoltar;
    QPushButton* cmdContinuar;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void Form_Load();
    void fillGrid();
    core::DeclarationKey key() const;
    qint32 unit() const;
    const store::Step* current() const;

    void fgrProcs_Click();
    void fgrProcs_DblClick();
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdContinuar_Click();
    void cmdVoltar_Click();
    // Leaving by a command: the sanitary effluent follows the unit's lowest step.
    void leaveFor(const QString& formName);

    core::ListKit* list_ = nullptr;
    QList<store::Step> rows_;
};

}  // namespace steps
