/*
 * Holds the behaviour that item edit screens share: it wires the search box, the pick lists and
 * the command buttons, and leaves to virtual methods what choosing an entry means. A derived
 * screen creates its controls, then calls buildCommands before buildStorageEditor, which copies
 * the button pointers. Typing searches a list, and Enter or a double click leads to chooseQuick,
 * chooseKeyword or the storage part. Edits switch the commands through setChanged, and backToList
 * closes the screen and tells the list what was done.
 */
#include "sections/materials/item_editor.h"
#include "sections/materials/item_list.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/navigator.h"
#include "core/search_frame.h"
#include "core/text_boxes.h"
#include "core/typed_change.h"
#include "platform/cursor.h"
#include "platform/events.h"
#include "platform/form.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace materials {

namespace form = platform::form;

ItemEditor::ItemEditor(core::Context& context, core::ScreenId form, core::ScreenId list)
    : core::Screen(context, form), list_(list)
{
}

void ItemEditor::buildWindow(int height)
{
    form::size(this, 11715, height);
    form::greyBackground(this);
    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);
}

QGroupBox* ItemEditor::buildCommands(const char* name, const QString& caption, int top, std::function<void()> ok,
                                     std::function<void()> cancel, std::function<void()> close)
{
    core::CommandFrame commands =
        core::editFrame(name, 8300, top,
                        {{&cmdOk, "cmdOk", QStringLiteral("&Ok"), std::move(ok)},
                         {&cmdCancelar, "cmdCancelar", QStringLiteral("&Cancelar"), std::move(cancel)},
                         {&cmdfechar, "cmdfechar", QStringLiteral("&Fechar"), std::move(close)}});
    commands.caption = caption;
    commands.highlighted = true;
    commands.at.setWidth(3300);
    commands.first.setWidth(900);
    commands.step = 1020;
    QGroupBox* frame = core::buildCommandFrame(*this, commands);
    // The buttons exist only once buildCommandFrame has filled the members whose addresses it was
    // given, so this has to follow it.
    commands_ = core::EditCommands(cmdOk, cmdCancelar, cmdfechar);
    commands_.changed(false);
    return frame;
}

void ItemEditor::buildStorageEditor(StorageEditor::Variant variant, QListWidget* forms, QWidget* strip)
{
    // The pointers are copied as they stand now, so the storage controls, the search box and the
    // buttons must exist already; a control created later would not reach the storage part.
    StorageEditor::Controls c;
    c.forms = forms;
    c.txtcEstcg = txtcEstcg;
    c.txtcEstcgIdent = txtcEstcgIdent;
    c.txtdEstcg = txtdEstcg;
    c.frmEstcg1 = strip;
    c.cboiPoscaEstcg = cboiPoscaEstcg;
    c.txtiposcaestcg = txtiposcaestcg;
    c.txtqCapcdNomnl = txtqCapcdNomnl;
    c.txtcUnidd1 = txtcUnidd1;
    c.txtcSiglaUnidd1 = txtcSiglaUnidd1;
    c.txtPesquisa = txtPesquisa;
    c.cmdOk = cmdOk;
    c.cmdCancelar = cmdCancelar;
    c.cmdfechar = cmdfechar;
    // The owner is passed as a function, so the storage part gets the item shown at the time of
    // the call, not the one shown while the window was built.
    storage_ = new StorageEditor(*this, variant, c, [this] { return owner(); });
}

void ItemEditor::connectSearch(const Search& search)
{
    // Kept as a member because the handlers below run after the argument may be gone.
    search_ = search;
    dictionary_.connect(*this, {OptPesquisa, txtPesquisa, search.hint, search.quick, search.keyword},
                        search.dictionary);
    core::typing(txtPesquisa, core::Typing::Text);
    fields().onEnter(txtPesquisa, [this] { txtPesquisa->clear(); });
    connect(txtPesquisa, &QLineEdit::textChanged, this, [this] {
        if (quickSearching())
            core::Localizar_Lista(txtPesquisa, search_.quick);
        else if (search_.forms->isVisible())
            core::Localizar_Lista(txtPesquisa, search_.forms);
    });
    platform::onKeyDown(txtPesquisa, [this](QKeyEvent* key) {
        if (key->key() == Qt::Key_Down) {
            (storageOperation() ? search_.forms : search_.quick)->setFocus();
            return true;
        }
        if (!platform::isEnter(key))
            return false;
        core::handled(ctx, [this] { txtPesquisa_Enter(); });
        return true;
    });
    fields().onLeave(txtPesquisa, [this] {
        // txtPesquisa_Enter relies on this: with the keyword option it only moves the focus, and
        // the search starts from here.
        if (!storageOperation() && OptPesquisa[1]->isChecked())
            dictionary_.searchKeyword();
    });
    chooseBy(search_.quick, ChoosingKeys::Enter, [this] { chooseQuick(); });
    chooseBy(search_.keyword, ChoosingKeys::Any, [this] { chooseKeyword(); });
}

void ItemEditor::connectUnitSearch(QLineEdit* box, QListWidget* list, std::function<void()> choose)
{
    connect(box, &QLineEdit::textChanged, this, [box, list] { core::Localizar_Lista(box, list); });
    platform::onKeyDown(box, [this, list, choose](QKeyEvent* key) {
        if (key->key() == Qt::Key_Down) {
            list->setFocus();
            return true;
        }
        if (!platform::isEnter(key))
            return false;
        core::handled(ctx, choose);
        return true;
    });
}

void ItemEditor::chooseBy(QListWidget* list, ChoosingKeys keys, std::function<void()> choose)
{
    connect(list, &QListWidget::itemDoubleClicked, this, [this, choose] { core::handled(ctx, choose); });
    if (keys == ChoosingKeys::Any) {
        core::onKeyPress(list, [this, choose](qint16& key) {
            key = 0;
            core::handled(ctx, choose);
        });
        // Returning here keeps the two key handlers apart, so one press of Enter cannot choose
        // twice.
        return;
    }
    platform::onKeyDown(list, [this, choose](QKeyEvent* key) {
        if (!platform::isEnter(key))
            return false;
        core::handled(ctx, choose);
        return true;
    });
}

void ItemEditor::txtPesquisa_Enter()
{
    // A storage operation is tested first because the box then searches the storage forms,
    // whichever option button is checked.
    if (storageOperation()) {
        storage_->chooseForm();
        return;
    }
    if (OptPesquisa[0]->isChecked()) {
        chooseQuick();
        return;
    }
    // Leaving the box runs the keyword search.
    search_.keyword->setFocus();
}

void ItemEditor::alreadyIncluded(QListWidget* list, const QString& message)
{
    inform(message, platform::Icon::Critical);
    list->setCurrentRow(0);
    txtPesquisa->clear();
    txtPesquisa->setFocus();
}

void ItemEditor::setChanged(bool changed)
{
    commands_.changed(changed);
}

void ItemEditor::offerWhileTyped(QLineEdit* box, std::function<bool()> counts)
{
    // The state of cmdOk serves as the record of whether a change is already shown, so code that
    // switches the commands should go through setChanged, which keeps the three buttons in step.
    core::followTyping(box, {std::move(counts), [this] { return cmdOk->isEnabled(); },
                             [this](bool changed) { setChanged(changed); }});
}

void ItemEditor::backToList()
{
    platform::WaitCursor wait;
    // Field events are suspended before closing, so that losing the focus does not run leave
    // handlers such as the keyword search.
    fields().suspend(true);
    close();
    const ItemOperation done = operation_;
    ctx.navigator->showPrepared(list_, [&, done](core::Screen* s) {
        if (auto* list = qobject_cast<ItemList*>(s)) {
            // The operation is handed over before the key, because the list is meant to select the
            // included row only while the include is the last operation.
            list->cameBackFrom(done);
            list->selectIncluded(included_);
        }
    });
}

}  // namespace materials
