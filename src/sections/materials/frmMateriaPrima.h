#pragma once

#include "core/screen.h"
#include "core/section_header.h"
#include "sections/materials/materials_rules.h"
#include "sections/materials/materials_store.h"
#include "sections/materials/storage_store.h"

#include <QList>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace materials {

class StorageEditor;

// One raw material or product of the unit ("Incluir_MP", "Alterar_MP"), or
// one storage of it ("Incluir_Estcg", "Alterar_Estcg"), as gOperacao says.
class frmMateriaPrima : public core::Screen {
    Q_OBJECT
public:
    explicit frmMateriaPrima(core::Context& ctx);

    // What the list hands over: the item (and the storage) chosen there,
    // and the help topic in force.
    struct Task {
        qint64 code = 0;
        qint32 form = 0;
        qint32 ident = 0;
        QString help;
    };
    void prepare(const Task& task);

    core::SectionHeader header;

    QGroupBox* fraMatriPrima;
    QLabel* lblIdentForm;
    QLabel* Label19;
    QLineEdit* txtcmatriprima;
    QLineEdit* txtdMatriPrima;
    QLineEdit* txtcSiglaUnidd;
    QLineEdit* txtcUnidd;
    QFrame* fraMatriPrima1;
    QLineEdit* txtqMatriPrima;

    QGroupBox* frmEstcg;
    QLabel* Label7;
    QLineEdit* txtcEstcg;
    QLineEdit* txtcEstcgIdent;
    QLineEdit* txtdEstcg;
    QLineEdit* txtcSiglaUnidd1;
    QLineEdit* txtcUnidd1;
    QFrame* frmEstcg1;
    QComboBox* cboiPoscaEstcg;
    QLineEdit* txtqCapcdNomnl;
    QLineEdit* txtiposcaestcg;

    QGroupBox* fraPesquisa;
    QList<QRadioButton*> OptPesquisa;  // 0 "Pesquisa Rápida", 1 "Por Palavra-Chave"
    QLabel* lblMsgMatriPrima;
    QLineEdit* txtPesquisa;
    QListWidget* lstdMatriPrima;
    QListWidget* lstdMatriPrima2;
    QListWidget* lstEstcg;
    QLabel* lblMsgUniddMedda;
    QLineEdit* txtPesquisa_Medidas;
    QListWidget* lstUniddMedda;

    QGroupBox* Frame1;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
    QPushButton* cmdfechar;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void buildSearch();
    void connectMaterial();
    void connectUnits();
    void Form_Load();
    QString kind() const;
    bool storageOperation() const;
    core::DeclarationKey key() const;
    qint32 unit() const;
    storage::Owner owner() const;
    void changed();

    void Carrega_Combos();
    void Exibir_MatriPrima(qint64 code);
    void Exibir_Estocagem(qint64 code, qint32 form, qint32 ident);

    void OptPesquisa_Click(int index);
    void txtPesquisa_Enter();
    void keywordSearch();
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
    void cmdfechar_Click();

    StorageEditor* storage_ = nullptr;
    Task task_;
    QString sQMatriPrimaAnterior;
    QString sDMatriPrimaAnterior;
    QString sCUniddAnterior;
};

}  // namespace materials
