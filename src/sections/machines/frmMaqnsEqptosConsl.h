#pragma once

#include "core/record_list_screen.h"
#include "core/section_header.h"
#include "sections/machines/machines_store.h"

#include <QList>

class QGroupBox;

namespace platform {
class Grid;
}

namespace core {
class ListKit;
}

namespace machines {

// The machines and equipment of the chosen unit: included, altered and
// deleted from here, between the unit's process steps and its fuels.
class frmMaqnsEqptosConsl : public core::RecordListScreen {
    Q_OBJECT
public:
    explicit frmMaqnsEqptosConsl(core::Context& ctx);

    // A machine by its code and identifier as typed (CFONTE, NFONTEIDENT).
    struct Included {
        QString code;
        QString ident;
    };
    // The machine the edit screen has just included: selected as the list
    // next shows, and forgotten then, found or not.
    void selectIncluded(const Included& machine) { included_ = machine; }
    const Included& included() const { return included_; }

private:
    core::SectionHeader header;

    QGroupBox* Frame1;
    platform::Grid* fgrMaqnaEqupm;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void Form_Load();
    void fillGrid();
    const store::Listed* current() const;
    core::DeclarationKey key() const;
    qint32 unit() const;

    void cmdIncluir_Click() override;
    void cmdAlterar_Click() override;
    void cmdExcluir_Click() override;
    void cmdContinuar_Click() override;
    void cmdVoltar_Click() override;

    core::ListKit* list_;
    QList<store::Listed> rows_;
    Included included_;
};

}  // namespace machines
