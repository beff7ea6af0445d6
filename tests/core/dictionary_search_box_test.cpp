// The quick and keyword search of the dictionary screens, driven through
// its options and its box as a user meets them.
#include "core/dictionary_search_box.h"

#include "core/list_search.h"
#include "core/screen.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using Box = core::DictionarySearchBox;
using testing_support::click;
using testing_support::focused;

// A screen with the two options, the box, its hint, two lists and a name.
class SearchScreen : public core::Screen {
public:
    explicit SearchScreen(core::Context& ctx) : core::Screen(ctx, QStringLiteral("frmSearch"))
    {
        resize(600, 400);
        for (int i = 0; i < 2; ++i) {
            options << new QRadioButton(i == 0 ? QStringLiteral("Pesquisa Rápida") : QStringLiteral("Palavra"), this);
            options[i]->move(10, 10 + i * 30);
            options[i]->adjustSize();  // a click lands on its caption
        }
        // Checked before show() connects the search, so a test's first click on options[1] is a
        // real change of option.
        options[0]->setChecked(true);
        box = new QLineEdit(this);
        box->setGeometry(10, 80, 200, 25);
        hint = new QLabel(core::kHintQuick, this);
        hint->setGeometry(220, 80, 300, 25);
        quick = new QListWidget(this);
        quick->setGeometry(10, 110, 200, 100);
        keyword = new QListWidget(this);
        keyword->setGeometry(10, 220, 300, 100);
        keyword->hide();
        name = new QLineEdit(this);
        name->setGeometry(10, 330, 200, 25);
        // One known row lets the tests tell a list left alone (count 1) from an emptied one (count
        // 0).
        core::AddItem(quick, QStringLiteral("AREIA"), 1);
    }

    // With oneList the quick list is handed over in both roles, so the keyword results share it
    // and the quick rows have to be put back afterwards.
    Box::Controls controls(bool oneList = false) const
    {
        return {options, box, hint, quick, oneList ? quick : keyword};
    }

    QList<QRadioButton*> options;
    QLineEdit* box;
    QLabel* hint;
    QListWidget* quick;
    QListWidget* keyword;
    QLineEdit* name;
    // Held by value, so it is destroyed before the base class deletes the child widgets it was
    // connected to.
    Box search;
};

class DictionarySearchBox : public ::testing::Test {
protected:
    // Takes the options by value, so a test can still read its own copy afterwards, as the
    // one-list test does with quickHint. Hooks that capture by reference need their variables to
    // outlive the clicks.
    void show(const Box::Controls& controls, Box::Options options)
    {
        screen->search.connect(*screen, controls, std::move(options));
        testing_support::showActive(screen.get());
    }
    void TearDown() override { store.dialogs.verifyDone(); }

    // Must stay declared before screen, whose initialiser already uses store.ctx; in this order
    // the store also outlives the screen.
    testing_support::TestStore store;
    std::unique_ptr<SearchScreen> screen = std::make_unique<SearchScreen>(store.ctx);
};

TEST_F(DictionarySearchBox, TheOptionsSwitchTheListsTheHintAndEmptyAndFocusTheBox)
{
    const struct {
        Box::KeywordList where;
        bool quickHidden;  // while searching by keyword
        bool moved;        // the keyword list takes the quick list's place
    } cases[] = {
        {Box::KeywordList::Over, false, false},
        {Box::KeywordList::Instead, true, false},
        {Box::KeywordList::InPlace, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.where));
        // A fresh screen for each case, so no moved or hidden list carries over. The reference to
        // it must be taken after this assignment, which destroys the previous screen.
        screen = std::make_unique<SearchScreen>(store.ctx);
        SearchScreen& s = *screen;
        Box::Options o;
        o.kind = QStringLiteral("Combs");
        o.keywordList = c.where;
        o.cleared = {s.name};
        show(s.controls(), o);
        // Taken before the click. Over and Instead must leave the list here, while InPlace must
        // give it the whole rectangle of the quick list, its size included: from 300 wide at y 220
        // to 200 wide at y 110.
        const QRect keywordPlace = s.keyword->geometry();
        core::AddItem(s.keyword, QStringLiteral("old"), 2);
        s.box->setText(QStringLiteral("are"));
        s.name->setText(QStringLiteral("typed"));
        // Emptied so that the "Combs" expected below can only have been written by the click.
        store.ctx.gTipoPesquisa = QString();

        click(s.options[1]);
        EXPECT_EQ(store.ctx.gTipoPesquisa, "Combs");
        EXPECT_EQ(s.hint->text(), core::kHintKeyword);
        EXPECT_TRUE(s.keyword->isVisible());
        EXPECT_EQ(s.keyword->count(), 0);
        EXPECT_EQ(s.quick->isHidden(), c.quickHidden);
        EXPECT_EQ(s.keyword->geometry(), c.moved ? s.quick->geometry() : keywordPlace);
        // With two lists the quick one keeps its rows even while hidden, so going back needs no
        // refill.
        EXPECT_EQ(s.quick->count(), 1);
        EXPECT_TRUE(s.box->text().isEmpty());
        EXPECT_TRUE(s.name->text().isEmpty());
        EXPECT_EQ(focused(), s.box);

        s.box->setText(QStringLiteral("x"));
        click(s.options[0]);
        EXPECT_EQ(s.hint->text(), core::kHintQuick);
        EXPECT_TRUE(s.keyword->isHidden());
        EXPECT_TRUE(s.quick->isVisible());
        EXPECT_TRUE(s.box->text().isEmpty());
        EXPECT_EQ(focused(), s.box);
    }
}

TEST_F(DictionarySearchBox, OneListIsEmptiedForTheKeywordAndFilledAgainForTheQuickSearch)
{
    SearchScreen& s = *screen;
    int refills = 0;
    Box::Options o;
    // A radio button that is already checked does not toggle when clicked again, so the repeated
    // click at the end of this test relies on a switch that answers clicks.
    o.switchOn = Box::SwitchOn::Clicked;
    o.quickHint = QStringLiteral("( Digite as letras iniciais ou selecione com duplo clique )");
    o.refill = [&] {
        ++refills;
        core::AddItem(s.quick, QStringLiteral("AREIA"), 1);
    };
    show(s.controls(true), o);
    store.ctx.gTipoPesquisa = QStringLiteral("Fontes");

    click(s.options[1]);
    EXPECT_EQ(s.quick->count(), 0);
    EXPECT_EQ(s.hint->text(), core::kHintKeyword);
    EXPECT_EQ(store.ctx.gTipoPesquisa, "Fontes");  // no kind given: left alone
    click(s.options[0]);
    EXPECT_EQ(s.quick->count(), 1);
    EXPECT_EQ(s.hint->text(), o.quickHint);
    // Clicked again, the quick search starts over.
    core::AddItem(s.quick, QStringLiteral("BRITA"), 2);
    click(s.options[0]);
    // The refill only adds AREIA, so a count of 1 shows that the list was emptied first; otherwise
    // AREIA, BRITA and a second AREIA would make 3.
    EXPECT_EQ(s.quick->count(), 1);
    // One refill for the return from the keyword search and one for the repeated click.
    EXPECT_EQ(refills, 2);
}

TEST_F(DictionarySearchBox, TheBoxTakesTheFocusOnlyAsItsScreenAllows)
{
    const struct {
        Box::Focus focus;
        bool enabled;
        bool expected;
    } cases[] = {
        {Box::Focus::WhenShownAndEnabled, true, true},
        {Box::Focus::WhenShownAndEnabled, false, false},
        {Box::Focus::WhenShown, false, false},  // a disabled box takes no focus anyway
        {Box::Focus::Always, true, true},
    };
    for (const auto& c : cases) {
        screen = std::make_unique<SearchScreen>(store.ctx);
        SearchScreen& s = *screen;
        Box::Options o;
        o.focus = c.focus;
        show(s.controls(), o);
        s.box->setEnabled(c.enabled);
        click(s.options[1]);
        // Where the box is not expected to have the focus, it does not matter which widget has it.
        EXPECT_EQ(focused() == s.box, c.expected) << int(c.focus);
    }
}

TEST_F(DictionarySearchBox, TheKeywordSearchRunsBetweenItsScreensHooksAndTellsWhatItFound)
{
    SearchScreen& s = *screen;
    QStringList calls;
    Box::Searched seen;
    Box::Options o;
    o.kind = QStringLiteral("MaqnsEqupm");
    // Logging the kind here shows that it is already set when the hook runs, since each case
    // empties it before the search.
    o.before = [&](const Box::Searched& b) {
        calls << "before " + b.kept + " " + store.ctx.gTipoPesquisa;
    };
    o.search = [&](QLineEdit* box, QListWidget* list) {
        calls << "search " + box->text();
        // The replaced search empties the list itself. What it leaves there decides the hint: only
        // "oleo" leaves a row, and only it gets the longer text.
        list->clear();
        if (box->text() == "oleo")
            core::AddItem(list, QStringLiteral("OLEO"), 3);
        if (box->text() == "novo")
            box->hide();  // a registration takes the box away
    };
    o.after = [&](const Box::Searched& a) { seen = a; };
    show(s.controls(), o);
    click(s.options[1]);

    const struct {
        const char* typed;
        // Differs from the typed text for the two blanks: the hook sees an empty kept word, while
        // the search and keyword still get the blanks as typed.
        const char* kept;
        bool hidden;
        const char* hint;
    } cases[] = {
        {"nada", "nada", false, "( Digite a palavra-chave e tecle <ENTER> )"},
        {"  ", "", false, "( Digite a palavra-chave e tecle <ENTER> )"},
        {"oleo", "oleo", false, "( Digite a palavra-chave e tecle <ENTER> ou selecione com duplo clique )"},
        {"novo", "novo", true, "( Digite a palavra-chave e tecle <ENTER> )"},
    };
    for (const auto& c : cases) {
        // Put back for each case, or the longer hint left by "oleo" would still stand when "novo"
        // finds nothing.
        s.hint->setText(core::kHintKeyword);
        calls.clear();
        store.ctx.gTipoPesquisa = QString();
        s.box->setText(c.typed);
        s.search.searchKeyword();
        EXPECT_EQ(calls, QStringList({QStringLiteral("before %1 MaqnsEqupm").arg(c.kept),
                                      QStringLiteral("search %1").arg(c.typed)}));
        EXPECT_EQ(seen.keyword, c.typed);
        EXPECT_EQ(seen.kept, c.kept);
        EXPECT_EQ(seen.boxHidden, c.hidden);
        EXPECT_EQ(s.hint->text(), c.hint) << c.typed;
    }
    // Once hidden, the box hid nothing more.
    s.box->setText("novo");
    s.search.searchKeyword();
    // boxHidden reports a change made during this search, not the state of the box, which was
    // already hidden when the search began.
    EXPECT_FALSE(seen.boxHidden);
}

TEST_F(DictionarySearchBox, BlankKeywordsAndTheKindAtTheSearchAsTheScreenSays)
{
    SearchScreen& s = *screen;
    int searches = 0;
    Box::Options o;
    o.kind = QStringLiteral("Fontes");
    o.kindOnSearch = false;
    o.skipBlank = true;
    o.foundHint.clear();
    o.search = [&](QLineEdit*, QListWidget* list) {
        ++searches;
        core::AddItem(list, QStringLiteral("FORNO"), 4);
    };
    show(s.controls(), o);
    click(s.options[1]);
    // The click has just written "Fontes". A different kind is put in its place so that the last
    // checks can show the search did not write it again.
    store.ctx.gTipoPesquisa = QStringLiteral("Combs");
    s.box->setText("   ");
    s.search.searchKeyword();
    // Three blanks stop before the search hook when skipBlank is set; in the test above, without
    // it, two blanks still reached the hook.
    EXPECT_EQ(searches, 0);
    s.box->setText("forno");
    s.search.searchKeyword();
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(store.ctx.gTipoPesquisa, "Combs");
    // The search did add a row, but with foundHint empty the hint stays as the click left it.
    EXPECT_EQ(s.hint->text(), core::kHintKeyword);  // no found hint given
}

TEST_F(DictionarySearchBox, WithoutASearchOfItsOwnItSearchesTheDictionary)
{
    // Leaves two known rows, of which only OLEO DIESEL contains the word. Typing "diesel" must
    // find it in spite of the lower case and although the name does not begin with it.
    store.db().executeScript(
        "DELETE FROM DICNRCOMBS; INSERT INTO DICNRCOMBS (NCOMBS, DCOMBS) VALUES (1, 'OLEO DIESEL'), (2, 'LENHA');");
    SearchScreen& s = *screen;
    Box::Options o;
    o.kind = QStringLiteral("Combs");
    show(s.controls(), o);
    click(s.options[1]);
    store.ctx.gTipoPesquisa = QString();
    s.box->setText("diesel");
    s.search.searchKeyword();
    // An assertion that stops the test, because item(0) of an empty list is null and is
    // dereferenced next.
    ASSERT_EQ(s.keyword->count(), 1);
    EXPECT_EQ(s.keyword->item(0)->text(), "OLEO DIESEL");
    EXPECT_EQ(s.keyword->currentRow(), 0);
    EXPECT_EQ(s.hint->text(), core::kHintKeywordFound);
}

}  // namespace
