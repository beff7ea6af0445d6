#pragma once

#include "core/dictionary_search_box.h"
#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "core/operation.h"
#include "core/screen.h"
#include "core/section_header.h"
#include "sections/steps/steps_rules.h"

#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace steps {

// One process step of the chosen unit: included with a process found in
// the dictionary (or registered as the user's own), or altered in its name
// and complete description.
class frmProcs : public core::Screen {
    Q_OBJECT
    Q_PROPERTY(QString PalavraChave MEMBER PalavraChave)
public:
    explicit frmProcs(core::Context& ctx);

    // What the list opens the screen for: an include fills the search lists.
    void prepare(core::Operation operation);
    core::Operation operation() const { return operation_; }

    // What the list hands over before the screen is activated: the step
    // number and, when altering, the step's name and complete description.
    void Receber(const QString& number, const QString& name = {}, const QString& description = {},
                 bool nameEnabled = true);

    // Fills both search lists when including.
    void Carrega_Processos();

    // The step number the list selects as it comes back: the one included
    // last, or the next one while the user goes on including.
    const QString& included() const { return included_; }

    // The last keyword typed in the keyword search.
    QString PalavraChave;

private:
    core::SectionHeader header;

    QLabel* Label18;
    QGroupBox* FramenProcs;
    QLineEdit* txtnProcsIdent;
    QGroupBox* FramedProcs;
    QLineEdit* txtdProcs;
    QPlainTextEdit* txtdProcsCompl;
    QLineEdit* txtnprocs;

    QGroupBox* fraProces1;
    QLabel* lblProcs;
    QLineEdit* txtdProces;
    QLabel* lblMsgGeral;
    QGroupBox* fraPesquisa;
    QList<QRadioButton*> OptPesquisa;  // 0 "Pesquisa Rápida", 1 "Por Palavra-Chave"
    QListWidget* lstdProces;
    QListWidget* lstdProces2;
    QGroupBox* Frame2;
    QLabel* Label20;

    QGroupBox* Frame1;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
    QPushButton* cmdfechar;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void connectRules();
    void Form_Load();
    bool including() const;
    bool keywordMode() const;
    core::DeclarationKey key() const;
    qint32 unit() const;

    void txtdProces_KeyPress(qint16& KeyAscii);
    void lstdProces_DblClick();
    void lstdProces2_DblClick();
    // After a choice, accepted or refused: the step can be saved.
    void afterChoice();
    void Verificar_Alteracao();

    void cmdOk_Click();
    void incluir();
    void alterar();
    void cmdfechar_Click();

    core::DraftBinder<rules::Draft> binder_;
    core::EditCommands commands_;
    core::DictionarySearchBox dictionary_;
    QString included_;
    core::Operation operation_ = core::Operation::None;
};

}  // namespace steps
