#pragma once

#include "sections/materials/fuels_store.h"
#include "sections/materials/item_list.h"

namespace materials {

// The fuels the chosen unit burns, with the storages of the selected one:
// included and altered through the edit screen, deleted from here, between
// the unit's machines and its air sources.
class frmCombustivelConsl : public ItemList {
    Q_OBJECT
public:
    explicit frmCombustivelConsl(core::Context& ctx);

    // Kept for the list's next activation, which selects the row and
    // forgets the key; a key kept under another operation waits.
    void selectIncluded(const IncludedKey& key) override { included_ = key; }

private:
    QGroupBox* fraCombs;
    platform::Grid* fgrCombs;
    QGroupBox* fraCombsEstcg;
    platform::Grid* fgrCombsEstcg;
    QGroupBox* fraOperacao;
    QGroupBox* fraComandos;
    QGroupBox* fraSaida;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void Form_Load();
    void fillFuels();
    void fillStorages();
    const fuels::Fuel* currentFuel() const;
    const storage::Stored* currentStorage() const;
    storage::Owner owner(const fuels::Fuel& f) const;
    core::DeclarationKey key() const;
    qint32 unit() const;
    bool storageChosen() const;
    void setCommands();
    // The chosen option's help topic and commands.
    void showOption();

    void optOperacao_Click() override;
    void fgrCombs_Click();
    void fgrCombs_DblClick();
    void fgrCombsEstcg_Click();
    void fgrCombsEstcg_DblClick();
    void cmdIncluir_Click() override;
    void cmdAlterar_Click() override;
    void cmdExcluir_Click() override;
    void cmdContinuar_Click() override;
    void cmdVoltar_Click() override;
    bool Consistir_Estocagem();

    core::ListKit* fuelList_;
    QList<fuels::Fuel> fuels_;
};

}  // namespace materials
