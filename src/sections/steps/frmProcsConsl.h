#pragma once

#include "core/record_list_screen.h"
#include "core/section_header.h"
#include "sections/steps/steps_store.h"

#include <QList>

class QGroupBox;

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
class frmProcsConsl : public core::RecordListScreen {
    Q_OBJECT
public:
    explicit frmProcsConsl(core::Context& ctx);

    // The step number the edit screen hands back: selected, if a row shows
    // it, as the list next shows, and forgotten then either way.
    void selectIncluded(const QString& number) { included_ = number; }
    const QString& included() const { return included_; }

private:
    core::SectionHeader header;
    QGroupBox* Frame2;
    platform::Grid* fgrProcs;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void Form_Load();
    void fillGrid();
    core::DeclarationKey key() const;
    qint32 unit() const;
    const store::Step* current() const;

    void cmdIncluir_Click() override;
    void cmdAlterar_Click() override;
    void cmdExcluir_Click() override;
    void cmdContinuar_Click() override;
    void cmdVoltar_Click() override;
    // Leaving by a command: the sanitary effluent follows the unit's lowest step.
    void leaveFor(core::ScreenId form);

    core::ListKit* list_ = nullptr;
    QList<store::Step> rows_;
    QString included_;
};

}  // namespace steps
