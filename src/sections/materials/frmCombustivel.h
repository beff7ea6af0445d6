#pragma once

#include "core/draft_binder.h"
#include "sections/materials/fuels_rules.h"
#include "sections/materials/item_editor.h"
#include "sections/materials/fuels_store.h"
#include "sections/materials/storage_store.h"

#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace materials {

// One fuel of the chosen unit, or one storage of a fuel: a new fuel found
// in the dictionary (or registered under an own code), an alteration of a
// fuel's sulphur content and quantity, and the storages of a fuel.
class frmCombustivel : public ItemEditor {
    Q_OBJECT
public:
    explicit frmCombustivel(core::Context& ctx);

    // What the list opens the screen for; it loads the lists that needs.
    void prepare(ItemOperation operation);

    // What the list hands over before the screen is shown: the selected
    // fuel, and for a storage alteration the selected storage.
    void receiveFuel(const fuels::Fuel& fuel);
    void receiveStorage(const storage::Stored& stored);

    // Fills the unit list, the positions and, for an inclusion, the fuel
    // and storage-form lists.
    void Carrega_Combs();

private:
    QGroupBox* fraInstrucoes;
    QLabel* lblInstrucoes;
    QLabel* lblMsgCombs;
    QListWidget* lstdCombs;
    QListWidget* lstdcombs2;
    QListWidget* lstEstcgCombs;

    QGroupBox* fraCombs;
    QLineEdit* txtnCombs;
    QLineEdit* txtnCombsIdent;
    QLineEdit* txtdCombs;
    QGroupBox* fraCombs1;
    QLineEdit* txtpTeorEnxfr;
    QLineEdit* txtqCombs;

    QGroupBox* frmEstcg1;

    QLineEdit* txtdUniddMedda;
    QListWidget* lstdUniddMedda;

    QGroupBox* fraComandos;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void buildFuel();
    void buildStorage();
    void buildSearch();
    void connectStorage();
    void connectFuel();
    void connectSearch();
    void connectUnits();
    void Form_Load();
    void fillFuelList();
    bool fuelOperation() const;
    bool storageOperation() const override { return !fuelOperation(); }
    bool quickSearching() const override;
    bool is(ItemOperation operation) const;
    fuel_rules::Draft draft() const;
    storage::Owner owner() const override;
    void showUnitChooser(bool shown);

    void chooseQuick() override { lstdCombs_DblClick(); }
    void chooseKeyword() override { lstdcombs2_DblClick(); }
    void lstdCombs_DblClick();
    void lstdcombs2_DblClick();
    void chooseUnit();
    void txtdCombs_Change();
    bool txtpTeorEnxfr_LostFocus();
    bool txtqCombs_Validate();

    void cmdOk_Click();
    bool Incluir_Combs();
    void Checar_Combs();
    void Checar_CombsEstcg();
    bool Incluir_CombsEstcg();
    bool Alterar_Combs();
    bool Alterar_CombsEstcg();
    void cmdCancelar_Click();
    void cmdfechar_Click();

    // The fuel's fields; activation takes what an alteration compares with.
    core::DraftBinder<fuel_rules::Draft> binder_;
    bool bTeorEnxfrValido = false;
    // The stored letter, kept apart from the combo, which may not list it.
    QString storedPosition_;
    bool receiving_ = false;  // the list is filling the fields
};

}  // namespace materials
