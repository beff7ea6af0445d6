#pragma once

#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "core/operation.h"
#include "core/screen.h"
#include "core/section_header.h"
#include "sections/chimney_pollutants/chimney_pollutants_rules.h"
#include "sections/chimney_pollutants/chimney_pollutants_store.h"

#include <optional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace chimney_pollutants {

// One pollutant sampled at one chimney: a new one for the chimney the list
// hands over, or the emission and monitoring of one it has. Every way out
// leads back to the pollutant list.
class frmChamnPolnt : public core::Screen {
    Q_OBJECT
public:
    explicit frmChamnPolnt(core::Context& ctx);

    // What the list opens the screen for, before it hands the rows over.
    void prepare(core::Operation operation);
    core::Operation operation() const { return operation_; }

    // The list's chimney, and in an alteration its pollutant with the
    // periodicity of its monitoring row (none: not monitored).
    void Exibir_Chamine(const store::Chimney& chimney);
    void Exibir_Poluente(const store::Pollutant& pollutant, const std::optional<QVariant>& nperdc);
    // The pollutant included here last, which the list selects as it comes
    // back; empty when none was.
    const QString& included() const { return included_; }

private:
    core::SectionHeader header;

    QGroupBox* fraChamnPolnt;
    QLineEdit* txtnChamnIdent;
    QLineEdit* Txtqutmn;
    QLineEdit* Txtqutme;
    QLineEdit* txtqalttd;
    QLineEdit* txtqAltra;
    QLineEdit* txtqdiamt;
    QLineEdit* txtqTempr;
    QLineEdit* txtqVazao;

    QGroupBox* fraPolnt;
    QLineEdit* txtnPolnt;
    QLineEdit* txtdPolnt;
    QLineEdit* txtcSiglaPolnt;
    QFrame* picPolnt;
    QLineEdit* txtqEmiss;
    QLineEdit* txtcUnidd;
    QLineEdit* txtcSiglaUnidd;
    QRadioButton* optMontr;
    QRadioButton* optnmontr;
    QLabel* Label25;
    QComboBox* cmbPerdc;

    QGroupBox* fraPolnt1;
    QLabel* lblMsgPolnt;
    QLineEdit* txtdPolntConsl;
    QListWidget* lstdPolnt;

    QGroupBox* fraOperacao;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
    QPushButton* cmdfechar;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void connectRules();
    void Form_Load();
    void Carrega_ListFontes();
    bool altering() const;
    rules::Draft draft() const;
    store::Save saveOf(const rules::Draft& d) const;

    void lstdPolnt_DblClick();
    void answerChosen();
    void Verificar_Alteracao();
    void cmdOk_Click();
    void Incluir_Poluente(const rules::Draft& d);
    void Alterar_Poluente(const rules::Draft& d);
    void resetForNext();
    void cmdfechar_Click();

    core::DraftBinder<rules::Draft> binder_;
    core::EditCommands commands_;
    bool activated_ = false;
    QString included_;
    core::Operation operation_ = core::Operation::None;
};

}  // namespace chimney_pollutants
