#pragma once

#include "sections/materials/item_list.h"
#include "sections/materials/materials_store.h"

namespace materials {

// The raw materials (mode "M") or the products ("P") of the chosen unit,
// with the storages of the selected one. Every item needs a storage before
// the list can be left.
class frmMateriaPrimaConsl : public ItemList {
    Q_OBJECT
public:
    explicit frmMateriaPrimaConsl(core::Context& ctx);

    // The rows are loaded again with the key, as the list loads them when it
    // opens: the row is selected and the key forgotten; a key not found waits
    // for the next load.
    void selectIncluded(const IncludedKey& key) override;

private:
    QGroupBox* fraDescr;
    platform::Grid* fgrProdt;
    QGroupBox* Frame2;
    platform::Grid* fgrEstcg;

private:
    void buildControls();
    void Form_Load();
    void loadRows();
    bool products() const;
    core::DeclarationKey key() const;
    qint32 unit() const;
    storage::Owner owner(qint64 code) const;

    void fillItems();
    void fillStorages();
    void selectItem();
    void selectStorage();
    void fgrProdt_RowColChange();
    bool storageChosen() const;

    void optOperacao_Click() override;
    void choose(bool storageGrid);
    void gridClick(bool storageGrid);
    void gridDblClick(bool storageGrid);
    void cmdIncluir_Click() override;
    void cmdAlterar_Click() override;
    void cmdExcluir_Click() override;
    bool Consistir_Estocagem();
    void cmdContinuar_Click() override;
    void cmdVoltar_Click() override;

    core::ListKit* items_;
    QList<store::Material> rows_;
    int storagesOfRow_ = kNoRow;  // the item row the storage grid shows
    static constexpr int kNoRow = -2;
};

}  // namespace materials
