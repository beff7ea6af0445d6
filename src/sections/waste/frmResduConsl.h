#pragma once

#include "core/section_header.h"
#include "sections/waste/edit_task.h"
#include "sections/waste/list_rules.h"
#include "sections/waste/list_store.h"

#include <QList>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace platform {
class Grid;
}

namespace core {
class ListKit;
}

namespace waste {

// The wastes of the chosen unit and, for the one selected, where it is
// stored and treated or disposed of, inside and outside the establishment.
// Includes and alterations go to the edit screens; deletions are made here.
class frmResduConsl : public core::Screen {
    Q_OBJECT
public:
    explicit frmResduConsl(core::Context& ctx);

    // The code of a row an edit screen has just included under the option.
    // The grids are loaded again with it, as the list loads them when it
    // opens: while the include is the last operation the row is selected and
    // the code forgotten; a code not found waits for the next load.
    void selectIncluded(list_rules::Option option, const QString& code);
    const QString& included(list_rules::Option option) const { return included_[option]; }

    // What the edit screen did before it brought the list back: a row it
    // included comes back selected.
    void cameBackFrom(WasteTaskOperation operation);

private:
    core::SectionHeader header;

    QGroupBox* fraResdu;
    platform::Grid* fgrResdu;
    QGroupBox* fraArmzn;
    platform::Grid* fgrResduArmzn;
    QGroupBox* fraArmznFora;
    platform::Grid* fgrResduArmznFora;
    QGroupBox* fraDisps;
    platform::Grid* fgrResduDisps;
    QGroupBox* fraDispsFora;
    platform::Grid* fgrResduDispsFora;
    QGroupBox* fraOpcao;
    QList<QRadioButton*> optOperacao;  // by index: "Resíduos", "Armazenado", "Armazenado Fora", "Disposto", "Disposto Fora"
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QGroupBox* fraOperacao;
    QPushButton* cmdVoltar;
    QPushButton* cmdContinuar;

public:
    list_rules::Option option() const;

private:
    void buildControls();
    void Form_Load();
    list_store::Unit unit() const;

    void loadWastes();
    void Carrega_Destinos();
    void loadDestinations(int kind);
    const list_store::WasteRow* currentWaste() const;
    const list_store::DestinationRow* currentDestination(list_rules::Option o) const;
    int dataRows(list_rules::Option o) const;

    void chooseOption(list_rules::Option chosen, bool moveFocus);
    void optOperacao_Click(list_rules::Option chosen, bool moveFocus);
    void grid_Click(list_rules::Option o);
    void grid_DblClick(list_rules::Option o);
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    bool Verificar_Destinos();
    void cmdContinuar_Click();
    void cmdVoltar_Click();
    void openEdit(list_rules::Option o, const WasteTask& task);
    void leave(core::ScreenId next);

    platform::Grid* grids_[5] = {};
    core::ListKit* lists_[5] = {};
    QList<list_store::WasteRow> wastes_;
    QList<list_store::DestinationRow> destinations_[4];  // by option - 1
    int loadedWaste_ = -2;
    QString included_[5];  // by option
    // The list's last operation: what it handed over, or was told on the way back.
    WasteOperation lastOperation_ = WasteOperation::None;
};

}  // namespace waste
