#pragma once

#include "core/operation.h"
#include "core/record_list_screen.h"
#include "core/section_header.h"
#include "sections/chimneys/chimneys_store.h"

#include <QList>

class QGroupBox;
class QRadioButton;

namespace core {
class ListKit;
}

namespace platform {
class Grid;
}

namespace chimneys {

// The chimneys of the open declaration, the first section of a full one:
// where a chimney is entered, changed or deleted.
class frmChamnConsl : public core::RecordListScreen {
    Q_OBJECT
public:
    explicit frmChamnConsl(core::Context& ctx);

    // The chimney the edit screen has just included ("05" is chimney 5): the
    // list selects it once as it shows, while the include is the last
    // operation. Cleared once selected.
    void selectIncluded(const QString& number) { included_ = number; }
    const QString& included() const { return included_; }

    // What the edit screen did before it brought the list back.
    void cameBackFrom(core::Operation operation) { cameBackFrom_ = operation; }

private:
    core::SectionHeader header;

    QGroupBox* fraChamines;
    platform::Grid* fgrCham;
    QGroupBox* fraPoluentes;
    platform::Grid* fgrPolnt;  // never shown: what the deletion consults
    QList<QRadioButton*> optOperacao;  // hidden: the choice stays on "Chaminés"

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void Form_Load();
    void fillList();
    // The selected chimney's pollutants, for the deletion's check.
    void fgrCham_RowColChange();
    bool empty() const { return rows_.isEmpty(); }
    // The chimney of the current row; a type mismatch when there is none.
    const store::Chimney& currentChimney() const;

    void cmdIncluir_Click() override;
    void cmdAlterar_Click() override;
    void cmdExcluir_Click() override;
    bool Excluir_Chamine(qint32 nChamnExclusao);
    void cmdContinuar_Click() override;
    void cmdVoltar_Click() override;

    core::ListKit* list_ = nullptr;
    core::ListKit* pollutants_ = nullptr;
    QList<store::Chimney> rows_;
    QString included_;
    core::Operation cameBackFrom_ = core::Operation::None;
};

}  // namespace chimneys
