#pragma once

#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "core/section_header.h"
#include "sections/waste/destination_rules.h"
#include "sections/waste/destination_store.h"
#include "sections/waste/edit_task.h"
#include "sections/waste/screen_parts.h"

#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace core {
struct Context;
}

// What the storage and the treatment or disposal screens inside the
// establishment share; each twin says how it differs.
namespace waste {

class DestinationScreen : public WasteEditScreen {
    Q_OBJECT
public:
    bool prepare(const WasteTask& task) override;

protected:
    // The storage screen, or the treatment or disposal one.
    DestinationScreen(core::Context& ctx, core::ScreenId form, bool storage);

    void Form_Activate() override;

private:
    // What tells a twin apart.
    struct Kind {
        bool storage = true;
        WasteOperation include = WasteOperation::None;
        WasteOperation alter = WasteOperation::None;
        QString duplicate;        // a pick the waste already has
        QString heading;          // the destination frame
        QString wasteQuantity;    // caption of the waste's quantity
        QString utmE;             // caption of UTM-E
        QString quantity;         // caption of the destination quantity
        const char* hint;         // control names
        const char* unitSymbol;
        QString helpTopic;
        list_rules::Option option;  // the list's option the destinations show under
    };
    static Kind kindOf(bool storage);

    void buildControls();
    void connectRules();
    void Form_Load();
    bool fill(const WasteTask& task);
    bool including() const;
    bool altering() const;

    void lstRes_DblClick();
    bool quantityLeaves(QWidget* next);
    void changed();
    void cmdOk_Click();
    void include();
    void alter();
    destination_store::Values row() const;
    void Limpar_Campos();
    void cmdfechar_Click();

    Kind kind_;
    core::SectionHeader header;
    QGroupBox* pnlcresdu = nullptr;
    QLineEdit* txtcresdu = nullptr;
    QLineEdit* txtnresduident = nullptr;
    QLineEdit* txtdresdu = nullptr;
    QLineEdit* txtcestdofisco = nullptr;
    QLineEdit* txticlassresdu = nullptr;
    QLineEdit* txtqresdu = nullptr;
    QLineEdit* txtSigla = nullptr;
    QGroupBox* fraDestn = nullptr;
    QFrame* pnlcdestnresdu = nullptr;
    QFrame* pnlddestnresdu = nullptr;
    QLineEdit* txtcdestnresdu = nullptr;
    QLineEdit* txtddestnresdu = nullptr;
    QFrame* picqresduarmzn = nullptr;
    QLineEdit* txtqresduarmzn = nullptr;
    QGroupBox* pnldlocal = nullptr;
    QLineEdit* Txtqutmn = nullptr;
    QLineEdit* Txtqutme = nullptr;
    QGroupBox* pnlRes = nullptr;
    QLineEdit* txtRes = nullptr;
    QListWidget* lstRes = nullptr;
    QLabel* lblMsg = nullptr;
    QLineEdit* txtcuniddmedda1 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdfechar = nullptr;

    HandedWaste handed_;
    core::DraftBinder<destination_rules::Draft> binder_;
    core::EditCommands commands_;
};

}  // namespace waste
