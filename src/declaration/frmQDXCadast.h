#pragma once

#include "core/draft_binder.h"
#include "core/field_layout.h"
#include "core/edit_commands.h"
#include "core/declaration_key.h"
#include "core/screen.h"
#include "declaration/registration_records.h"
#include "declaration/registration_rules.h"
#include "loads/sanitary.h"



class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace platform {
class MaskedEdit;
}

namespace declaration {

// The company registration of the open declaration: identification and
// address, contacts, location, areas, staff, working hours, the responsible
// person, the cost and the sanitary sewage. Its save gives a declaration
// created under the temporary code its company code.
class frmQDXCadast : public core::Screen {
    Q_OBJECT
public:
    explicit frmQDXCadast(core::Context& ctx);

    // The save's checks; dataConsistent() tells whether every one passed.
    void Consistir_Dados();
    bool dataConsistent() const { return dataConsistent_; }
    // What the checks leave for the record writers.
    registration_records::Checked checked() const;
    // Looks the postal code (as shown) up for the municipality: the empty
    // text and the office when found, "Cep Inválido" otherwise.
    QString consscep(const QString& cep, qint32 nmuncp, qint32& nregnl);
    // The sewage disposal chosen in the list.
    void cboOutraDisps_Click();
    // Upper-cases a box's text unless it is blank.
    void Converter_Maiusculo(QLineEdit* ctl);
    // The rows of a declaration that receives the key's code and date from
    // the temporary one, and of one that keeps its code.
    void Incluir_Empresa(const core::DeclarationKey& key);
    void Incluir_EmprsInvnt(const core::DeclarationKey& key);
    void Incluir_EmprsQuest(const core::DeclarationKey& key);
    void Alterar_Empresa(const core::DeclarationKey& key);
    void Alterar_EmprsInvnt(const core::DeclarationKey& key);
    // The company's sanitary effluent follows its staff and sewage choice.
    void Incluir_Despejo(const core::DeclarationKey& key);
    void Alterar_Despejo(const core::DeclarationKey& key);
    // Compares the fields with the snapshot and sets the three commands.
    void Verificar_Alteracao();
    // The boxes as the checks and the writers read them.
    registration_rules::Boxes boxes() const;
    // Fills the bound fields, a column at a time in the order they were bound.
    void loadFields(const std::function<QVariant(const QString& column)>& shown) { binder_.load(shown); }

private:
    // The load fills the screen's controls.
    friend void Carregar_Cadastro(core::Context& ctx, frmQDXCadast& f);
    friend void restoreSewage(core::Context& ctx, frmQDXCadast& f);

    // Identification and address.
    QGroupBox* fraIdentificacao;
    QLineEdit* txtdRazaoSocil;
    QLineEdit* txtdLogrd;
    QLineEdit* txtnlogrd;
    QLineEdit* txtdlogrdcompm;
    QLineEdit* txtdbairr;
    QGroupBox* FraMunic;
    QLineEdit* txtdmuncp;
    platform::MaskedEdit* txtccep;
    QLineEdit* txtndddemprs;
    platform::MaskedEdit* txtntelfnemprs;
    platform::MaskedEdit* txtnfax;
    QLineEdit* txtdemail;
    QLineEdit* txtcCnpj;
    QCheckBox* chkMEEPP;
    // Activity and hydrographic location.
    QGroupBox* fraAtividade;
    QLineEdit* txtdativd;
    QLineEdit* txtnw;
    QGroupBox* fraLocalizacao;
    QGroupBox* fraBacia;
    QLineEdit* txtdBacia;
    QGroupBox* fraUGRHI;
    QLineEdit* txtdUGRHI;
    // Geographic position.
    QGroupBox* fraPosicoes;
    QComboBox* cmbDDatum;
    QComboBox* cmbIFuso;
    QLineEdit* Txtqutmn;
    QLineEdit* Txtqutme;
    QLineEdit* txtqalttd;
    // Areas, staff, hours and the production period.
    QGroupBox* fraArea;
    QLineEdit* txtqareaterrn;
    QLineEdit* txtqareaconst;
    QLineEdit* txtqareaarlivre;
    QLineEdit* txtqareaequpm;
    QLineEdit* txtqarealavra;
    QGroupBox* fraFuncionarios;
    QLineEdit* txtqfuncnprodt;
    QLineEdit* txtqfuncnadmns;
    QGroupBox* fraHorario;
    platform::MaskedEdit* mskhInicProdc;
    platform::MaskedEdit* mskhFimProdc;
    QGroupBox* fraMeses;
    QLineEdit* txtnprodtmes;
    QGroupBox* fraDias;
    QLineEdit* txtnprodtdia;
    QGroupBox* fraPeriodo;
    QList<QCheckBox*> chkSaznl;  // 0 "Sim", 1 "Não"
    QLineEdit* txtProdcSznl;
    // The responsible person and the contact.
    QGroupBox* fraNome;
    QLineEdit* txtdrespn;
    QLineEdit* txtnDDDResps;
    platform::MaskedEdit* txtntelfnResps;
    QLineEdit* txtdcontt;
    QLineEdit* txtnDDDContt;
    platform::MaskedEdit* txtnTelfnContt;
    QLineEdit* txtdemailcontt;
    // The cost and the sanitary sewage.
    QGroupBox* Frame1;
    QLineEdit* txtvcusto;
    QGroupBox* fraEsgotos;
    QRadioButton* optEsgtoPublc;
    QRadioButton* optEsgtoOutro;
    QComboBox* cboOutraDisps;
    QLineEdit* txtcomplemento;
    QLineEdit* tmpDisps;
    // Commands.
    QPushButton* cmkOk;
    QPushButton* cmdCancelar;
    QPushButton* cmdfechar;
    // Hidden: the company code, the basin and UGRHI codes, the activity code.
    QLineEdit* txtnmuncp;
    QLineEdit* txtnseqnc;
    QLineEdit* txtnBacia;
    QLineEdit* txtnUGRHI;
    QLineEdit* txtcibge;
public:
    QTimer* timerFAlterou;

    // 100 once the municipality was picked for a declaration under the
    // temporary code: the save then gives it its company code.
    int nMuncpInicial = 0;

protected:
    void Form_Activate() override;
    void Form_Unload() override;

private:
    // The fields as data rows: the visible ones, and those kept out of sight.
    static const core::FieldLayout<frmQDXCadast, registration_rules::Boxes>& layout();
    static const core::FieldLayout<frmQDXCadast, registration_rules::Boxes>& hiddenLayout();
    void buildControls();
    void wireFields();
    void wireSewage();
    void Form_Load();
    void trackChanges();

    void cmkOk_Click();
    void cmdCancelar_Click();
    void cmdfechar_Click();
    void chkMEEPP_Click();
    void chkSaznl_Click(int index);
    void optEsgtoPublc_Click();
    void optEsgtoOutro_Click();
    void cboOutraDisps_GotFocus();
    void txtdmuncp_Click();
    void txtdmuncp_KeyDown(int key, Qt::KeyboardModifiers shift);

    // The two branches of the save.
    void saveNew();
    void saveChanges();
    // Writes the declaration under its new key, or keeps the code.
    void writeRecoded(const core::DeclarationKey& key);
    void writeKept(const core::DeclarationKey& key);
    void sanitaryEffluent(const core::DeclarationKey& key);

    loads::CaixasCadastro caixas() const;

    inline static const core::ColumnName kSeasonal = core::named(QStringLiteral("SAZONAL"));
    core::DraftBinder<registration_rules::Boxes> binder_;
    core::EditCommands commands_;
    bool bInicialTomado = false;
    // Kept by the last checks for the save that follows them.
    bool dataConsistent_ = false;
    QString cnpj_;
    QString productionStart_;
    QString productionEnd_;
    // The stored cost, which the save keeps while the frame is hidden.
    QVariant storedCost_;
};

}  // namespace declaration
