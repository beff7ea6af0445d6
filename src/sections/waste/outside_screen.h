/*
 * Declares one edit form that serves two screens; the constructor's storage flag tells them apart.
 * prepare() receives the task from the waste list. The receiver being edited travels as an
 * outside_rules::Draft: draft() returns it, and include() and alter() take it together with a CNPJ
 * text.
 */
#pragma once

#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "core/section_header.h"
#include "sections/waste/edit_task.h"
#include "sections/waste/screen_parts.h"
#include "sections/waste/outside_rules.h"

class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {
class MaskedEdit;
}

namespace waste {

// The twin screens of an outside receiver of a waste: storage, and
// treatment or disposal, which also carries the receiver's licence number.
class OutsideScreen : public WasteEditScreen {
    Q_OBJECT
public:
    OutsideScreen(core::Context& ctx, core::ScreenId form, bool storage);
    bool prepare(const WasteTask& task) override;

protected:
    // These pointers have no initialiser, so reading one before it is assigned is undefined.
    // Txtndocmn is the exception: it starts null, and code shared by both screens must test it
    // before use.
    QLineEdit *txtcresdu, *txtnresduident, *txtdresdu, *txtcestdofisco, *txticlassresdu, *txtqresdu;
    QLineEdit *txtcSiglaUnidd, *txtcuniddmedda;
    QLineEdit *txtnarmzn, *txtdresduarmzn, *txtdRazaoSocil, *Txtndocmn = nullptr, *txtcCnpj;
    QLineEdit *txtdLogrd, *txtnlogrd;
    platform::MaskedEdit* txtccep;
    QLineEdit *txtnmuncp, *txtdmuncp, *Txtuf, *txtdmuncpoutrs;
    QLineEdit *Txtqutmn, *Txtqutme, *txtqresduarmzn;
    QLineEdit *txtRes, *Txtmuncp;
    QListWidget *lstRes, *lstCodRes, *LSTMUNCP, *LstUf;
    QLabel *LblSP, *LblOutrs, *LblMuncpEst, *LblMuncp, *lblMsgResduArmzn;
    QGroupBox *pnlRes, *pnlmuncp, *pnldlocal, *fraOperacao;
    QPushButton *cmdOk, *cmdCancelar, *cmdfechar;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void connectRules();
    void Form_Load();
    void setLocation();
    bool fill(const WasteTask& task);
    WasteOperation includeOperation() const;
    WasteOperation alterOperation() const;
    bool inState() const;

    void lstRes_DblClick();
    void LSTMUNCP_DblClick();
    bool quantityLeft();
    void Verificar_Alteracao();
    void picked();
    void cmdOk_Click();
    void include(const outside_rules::Draft& d, const QString& cnpj);
    void alter(const outside_rules::Draft& d, const QString& cnpj);
    outside_rules::Draft draft() const;
    void emptyReceiver();
    void cmdfechar_Click();

    bool storage_;
    // Members are constructed in the order declared here, whatever the order of a constructor's
    // initialiser list.
    core::SectionHeader header;
    core::DraftBinder<outside_rules::Draft> binder_;
    core::EditCommands commands_;
    // Unit and key of the waste being edited; it keeps unit 0 and an empty code until a task hands
    // one over.
    HandedWaste handed_;
    QString local_;  // "SP" or "Outrs": where the receiver is; empty reads as in the state
};

}  // namespace waste
