#pragma once

#include "core/dictionary_search_box.h"
#include "core/edit_commands.h"
#include "core/list_search.h"
#include "core/screen.h"
#include "core/section_header.h"
#include "sections/materials/item_list.h"
#include "sections/materials/storage_editor.h"

#include <QList>
#include <QListWidget>
#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace materials {

// What the raw material and the fuel edit screens have in common: an item
// of the unit found in the dictionary (quick or by keyword) or one of its
// storages, the unit chooser, and the commands. Each screen builds its own
// controls at its own places and keeps its own fields and checks.
class ItemEditor : public core::Screen {
    Q_OBJECT
public:
    // The row included here last, which the list selects as it comes back.
    const IncludedKey& included() const { return included_; }

    ItemOperation operation() const { return operation_; }

protected:
    core::SectionHeader header;

    QGroupBox* fraPesquisa;
    QList<QRadioButton*> OptPesquisa;  // 0 "Pesquisa Rápida", 1 "Por Palavra-Chave"
    QLineEdit* txtPesquisa;

    QLineEdit* txtcSiglaUnidd;  // the item's unit symbol
    QLineEdit* txtcUnidd;       // and its code, hidden

    QGroupBox* frmEstcg;
    QLineEdit* txtcEstcg;
    QLineEdit* txtcEstcgIdent;
    QLineEdit* txtdEstcg;
    QLineEdit* txtcSiglaUnidd1;
    QLineEdit* txtcUnidd1;
    QLineEdit* txtiposcaestcg;
    QComboBox* cboiPoscaEstcg;
    QLineEdit* txtqCapcdNomnl;

    QLabel* lblMsgUniddMedda;

    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
    QPushButton* cmdfechar;

protected:
    // listName is the list screen the editor goes back to.
    ItemEditor(core::Context& ctx, core::ScreenId form, core::ScreenId list);

    // The window of that height, grey, under the header of the open declaration.
    void buildWindow(int height);

    // The frame of "&Ok", "&Cancelar" and "&Fechar", each running its
    // handler; the first two start off.
    QGroupBox* buildCommands(const char* name, const QString& caption, int top, std::function<void()> ok,
                             std::function<void()> cancel, std::function<void()> close);
    // The storage part over the storage controls, the forms list and the
    // strip that holds the position and the capacity.
    void buildStorageEditor(StorageEditor::Variant variant, QListWidget* forms, QWidget* strip);

    // The search: its hint, the dictionary lists and the storage forms, and
    // the screen's kind (gTipoPesquisa) and hooks around the keyword search.
    struct Search {
        QLabel* hint = nullptr;
        QListWidget* quick = nullptr;
        QListWidget* keyword = nullptr;
        QListWidget* forms = nullptr;
        core::DictionarySearchBox::Options dictionary;
    };
    void connectSearch(const Search& search);
    // The unit search box over its list: typing finds, Down goes to the
    // list, Enter chooses. The list's own keys are the screen's.
    void connectUnitSearch(QLineEdit* box, QListWidget* list, std::function<void()> choose);
    // A list whose entry a double click chooses, and Enter or any key typed on it.
    enum class ChoosingKeys { Enter, Any };
    void chooseBy(QListWidget* list, ChoosingKeys keys, std::function<void()> choose);

    template <typename Items>
    static void fillList(QListWidget* list, const Items& items)
    {
        list->clear();
        for (const auto& i : items)
            core::AddItem(list, i.text, i.code);
        if (list->count() > 0)
            list->setCurrentRow(0);
    }

    // A storage inclusion or alteration, else the item's.
    virtual bool storageOperation() const = 0;
    // The item the storages belong to, as the screen shows it.
    virtual storage::Owner owner() const = 0;
    // Whether typing in the search box finds in the quick list.
    virtual bool quickSearching() const = 0;
    virtual void chooseQuick() = 0;
    virtual void chooseKeyword() = 0;

    void txtPesquisa_Enter();
    // The entry chosen is in the declaration already: told, and the search starts again.
    void alreadyIncluded(QListWidget* list, const QString& message);

    // Changed: "&Ok" and "&Cancelar" on, "&Fechar" off; unchanged, the reverse.
    void setChanged(bool changed);
    // A box whose typed value counts as a change turns the commands on as it
    // is typed (see core::followTyping).
    void offerWhileTyped(QLineEdit* box, std::function<bool()> counts);
    void backToList();

    StorageEditor* storage_ = nullptr;
    core::EditCommands commands_;

    // Set as the list prepares the screen.
    ItemOperation operation_ = ItemOperation::None;

private:
    Search search_;
    // Leaving the search box with the keyword option runs it.
    core::DictionarySearchBox dictionary_;
    core::ScreenId list_;

protected:
    IncludedKey included_;
};

}  // namespace materials
