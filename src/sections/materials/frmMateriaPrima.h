#pragma once

#include "core/draft_binder.h"
#include "sections/materials/item_editor.h"
#include "sections/materials/materials_rules.h"
#include "sections/materials/materials_store.h"
#include "sections/materials/storage_store.h"

#include <QList>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace materials {

// One raw material or product of the unit, or one storage of it, included
// or altered as the list's task says.
class frmMateriaPrima : public ItemEditor {
    Q_OBJECT
public:
    explicit frmMateriaPrima(core::Context& ctx);

    // What the list hands over: the item (and the storage) chosen there,
    // and the help topic in force.
    struct Task {
        ItemOperation operation = ItemOperation::None;
        qint64 code = 0;
        qint32 form = 0;
        qint32 ident = 0;
        QString help;
    };
    void prepare(const Task& task);
    // The load for the operation alone, before any row is shown.
    void prepare(ItemOperation operation);

private:
    QGroupBox* fraMatriPrima;
    QLabel* lblIdentForm;
    QLabel* Label19;
    QLineEdit* txtcmatriprima;
    QLineEdit* txtdMatriPrima;
    QFrame* fraMatriPrima1;
    QLineEdit* txtqMatriPrima;

    QLabel* Label7;
    QFrame* frmEstcg1;

    QLabel* lblMsgMatriPrima;
    QListWidget* lstdMatriPrima;
    QListWidget* lstdMatriPrima2;
    QListWidget* lstEstcg;
    QLineEdit* txtPesquisa_Medidas;
    QListWidget* lstUniddMedda;

    QGroupBox* Frame1;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void buildSearch();
    void connectMaterial();
    void connectUnits();
    void Form_Load();
    QString kind() const;
    bool storageOperation() const override;
    bool quickSearching() const override;
    core::DeclarationKey key() const;
    qint32 unit() const;
    storage::Owner owner() const override;

    void Carrega_Combos();
    void Exibir_MatriPrima(qint64 code);
    void Exibir_Estocagem(qint64 code, qint32 form, qint32 ident);

    void chooseQuick() override { chooseMaterial(lstdMatriPrima); }
    void chooseKeyword() override { chooseMaterial(lstdMatriPrima2); }
    void chooseMaterial(QListWidget* list);
    bool quantityLeaves(QWidget* next);
    void openUnitList();
    void chooseUnit();

    void cmdOk_Click();
    rules::Draft draft() const;
    void Incluir_MateriaPrima();
    void Alterar_MateriaPrima();
    void Incluir_EstocagemMP();
    void Alterar_Estocagem();
    void readyForNext();
    void cmdfechar_Click() { backToList(); }

    // The material's fields; activation takes what an alteration compares with.
    core::DraftBinder<rules::Draft> binder_;
    Task task_;
    // The unit as loaded: a new one takes the storages along on saving.
    QString sCUniddAnterior;
};

}  // namespace materials
