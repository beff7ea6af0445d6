#pragma once

#include "core/screen.h"
#include "core/section_header.h"
#include "sections/units/units_store.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace core {
class ListKit;
}

namespace platform {
class Grid;
}

namespace units {

// The production units of the open declaration: where a unit is entered,
// changed or deleted, and chosen for the sections that follow.
class frmUniddProdtConsl : public core::Screen {
    Q_OBJECT
public:
    explicit frmUniddProdtConsl(core::Context& ctx);

    core::SectionHeader header;

    QGroupBox* Frame1;
    platform::Grid* fgrUniddProdt;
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
    void fillList();
    // The unit of the current row; a type mismatch when there is none.
    const store::Unit& currentUnit() const;
    // Re-attaches the sanitary effluent to its unit, when the company has one.
    void attachSanitary();

    void fgrUniddProdt_Click();
    void fgrUniddProdt_DblClick();
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdContinuar_Click();
    void cmdVoltar_Click();

    core::ListKit* list_ = nullptr;
    QList<store::Unit> rows_;
};

}  // namespace units
