#pragma once

#include "core/screen.h"
#include "core/section_header.h"
#include "sections/materials/materials_store.h"
#include "sections/materials/storage_store.h"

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

namespace materials {

// The raw materials (mode "M") or the products ("P") of the chosen unit,
// with the storages of the selected one. Every item needs a storage before
// the list can be left.
class frmMateriaPrimaConsl : public core::Screen {
    Q_OBJECT
public:
    explicit frmMateriaPrimaConsl(core::Context& ctx);

    core::SectionHeader header;

    QGroupBox* fraDescr;
    platform::Grid* fgrProdt;
    QGroupBox* Frame2;
    platform::Grid* fgrEstcg;
    QGroupBox* Frame3;
    QList<QRadioButton*> optOperacao;  // 0 the items, 1 "Estocagem"
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QGroupBox* Frame4;
    QPushButton* cmdVoltar;
    QPushButton* cmdContinuar;

private:
    void buildControls();
    void Form_Load();
    bool products() const;
    core::DeclarationKey key() const;
    qint32 unit() const;
    storage::Owner owner(qint64 code) const;

    void fillItems();
    void fillStorages();
    void setHeadings();
    void selectItem();
    void selectStorage();
    void fgrProdt_RowColChange();
    bool storageChosen() const;

    void optOperacao_Click();
    void choose(bool storageGrid);
    void gridClick(bool storageGrid);
    void gridDblClick(bool storageGrid);
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    bool Consistir_Estocagem();
    void cmdContinuar_Click();
    void cmdVoltar_Click();

    core::ListKit* items_;
    core::ListKit* storageList_;
    QList<store::Listed> rows_;
    QList<storage::Stored> storages_;
    int storagesOfRow_ = kNoRow;  // the item row the storage grid shows
    static constexpr int kNoRow = -2;
};

}  // namespace materials
