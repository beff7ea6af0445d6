#pragma once

#include "core/dictionary_search_box.h"
#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "core/search_frame.h"
#include "core/section_header.h"
#include "sections/waste/edit_task.h"
#include "sections/waste/waste_rules.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace waste {

// One waste of the unit: a new one picked from the dictionary
// ("Incluir_Resdu") or the state, class and quantity of one the unit has
// ("Alterar_Resdu"). It leads on to the waste's complement.
class frmResdu : public WasteEditScreen {
    Q_OBJECT
public:
    explicit frmResdu(core::Context& ctx);
    bool prepare(const WasteTask& task) override;

private:
    core::SectionHeader header;
    core::SearchFrame search;
    QLabel* lblMsgResdu;
    QLineEdit* txtRes;
    QListWidget* lstRes;
    QPlainTextEdit* Text1;

    QGroupBox* pnlResdu;
    QLineEdit* txtcresdu;
    QLineEdit* txtnresduident;
    QLineEdit* txtdresdu;
    QComboBox* cbocestdofisco;
    QLineEdit* txtcestdofisco;
    QFrame* pnlCla;
    QLineEdit* txticlassresdu;
    QLineEdit* txtqresdu;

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
    bool altering() const;

    void fillOffered();
    void findByKeyword();
    void pick();
    void classRule();
    void destinationCheck();
    void changed();
    void cmdOk_Click();
    void Exibir_Complm();
    void toList();
    void cmdfechar_Click();

    qint32 unit_ = 0;
    core::DraftBinder<waste_rules::Draft> binder_;
    core::DictionarySearchBox dictionary_;
    core::EditCommands commands_;
};

}  // namespace waste
