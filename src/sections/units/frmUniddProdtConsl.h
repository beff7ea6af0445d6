#pragma once

#include "core/record_list_screen.h"
#include "core/section_header.h"
#include "sections/units/units_store.h"

class QGroupBox;

namespace core {
class ListKit;
}

namespace platform {
class Grid;
}

namespace units {

// The production units of the open declaration: where a unit is entered,
// changed or deleted, and chosen for the sections that follow.
class frmUniddProdtConsl : public core::RecordListScreen {
    Q_OBJECT
public:
    explicit frmUniddProdtConsl(core::Context& ctx);

    // The unit the edit screen has just included: selected as the list next
    // shows, and forgotten then, found or not.
    void selectIncluded(const QString& number) { included_ = number; }
    const QString& included() const { return included_; }

private:
    core::SectionHeader header;

    QGroupBox* Frame1;
    platform::Grid* fgrUniddProdt;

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

    void cmdIncluir_Click() override;
    void cmdAlterar_Click() override;
    void cmdExcluir_Click() override;
    void cmdContinuar_Click() override;
    void cmdVoltar_Click() override;

    core::ListKit* list_ = nullptr;
    QList<store::Unit> rows_;
    QString included_;
};

}  // namespace units
