#pragma once

#include "core/screen.h"
#include "core/section_header.h"
#include "sections/materials/fuels_rules.h"
#include "sections/materials/fuels_store.h"
#include "sections/materials/storage_store.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace materials {

class StorageEditor;

// One fuel of the chosen unit, or one storage of a fuel: a new fuel found
// in the dictionary (or registered under an own code), an alteration of a
// fuel's sulphur content and quantity, and the storages of a fuel.
class frmCombustivel : public core::Screen {
    Q_OBJECT
public:
    explicit frmCombustivel(core::Context& ctx);

    // What the list hands over before the screen is shown: the selected
    // fuel, and for a storage alteration the selected storage.
    void receiveFuel(const fuels::Fuel& fuel);
    void receiveStorage(const storage::Stored& stored);

    // Fills the unit list, the positions and, for an inclusion, the fuel
    // and storage-form lists.
    void Carrega_Combs();

    core::SectionHeader header;

    QGroupBox* fraPesquisa;
    QList<QRadioButton*> OptPesquisa;  // 0 "Pesquisa Rápida", 1 "Por Palavra-Chave"
    QGroupBox* fraInstrucoes;
    QLabel* lblInstrucoes;
    QLineEdit* txtPesquisa;
    QLabel* lblMsgCombs;
    QListWidget* lstdCombs;
    QListWidget* lstdcombs2;
    QListWidget* lstEstcgCombs;

    QGroupBox* fraCombs;
    QLineEdit* txtnCombs;
    QLineEdit* txtnCombsIdent;
    QLineEdit* txtdCombs;
    QLineEdit* txtcSiglaUnidd;
    QLineEdit* txtcUnidd;
    QGroupBox* fraCombs1;
    QLineEdit* txtpTeorEnxfr;
    QLineEdit* txtqCombs;

    QGroupBox* frmEstcg;
    QLineEdit* txtcEstcg;
    QLineEdit* txtcEstcgIdent;
    QLineEdit* txtdEstcg;
    QLineEdit* txtcSiglaUnidd1;
    QLineEdit* txtcUnidd1;
    QLineEdit* txtiposcaestcg;
    QGroupBox* frmEstcg1;
    QComboBox* cboiPoscaEstcg;
    QLineEdit* txtqCapcdNomnl;

    QLineEdit* txtdUniddMedda;
    QListWidget* lstdUniddMedda;
    QLabel* lblMsgUniddMedda;

    QGroupBox* fraComandos;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
    QPushButton* cmdfechar;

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
    bool is(const char* operation) const;
    fuel_rules::Draft draft() const;
    storage::Owner owner() const;
    void setChanged(bool changed);
    void showUnitChooser(bool shown);

    void OptPesquisa_Click(int index);
    void txtPesquisa_Enter();
    void keywordSearch();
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
    void backToList();

    StorageEditor* storage_ = nullptr;

    // What an alteration compares with, taken on activation.
    QString sPTeorEnxfrAnterior;
    double dQCombsAnterior = 0;
    qint32 iCUniddAnterior = 0;
    QString sNCombsAnterior;
    QString sDCombsAnterior;
    bool bTeorEnxfrValido = false;
    QString storedPosition_;  // the letter of the storage being altered
    bool receiving_ = false;  // the list is filling the fields
};

}  // namespace materials
