/*
 * Exercises the storages of a material or fuel at three levels: the database functions of storage,
 * the checks and texts of storage_rules, and a StorageEditor driven by key presses. The database
 * tests write rows with put or storage::insert and read them back through the same namespace. The
 * editor tests seed their rows first, then build a StorageScreen, whose constructor fills the
 * controls before handing them to the editor, and show it before sending keys. An expected message
 * is queued in store.dialogs before the key that raises it and settled with verifyDone after it.
 */
#include "sections/materials/storage_rules.h"
#include "sections/materials/storage_store.h"
#include "support/fixtures.h"
#include "support/test_store.h"

#include "core/screen.h"
#include "sections/materials/storage_editor.h"
#include "support/widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace materials;
using storage_rules::Variant;

namespace {

struct StorageStore : ::testing::Test {
    testing_support::TestStore store;
    // Members are initialised in the order they are declared, so store must stay above key: this
    // initialiser already uses its database.
    core::DeclarationKey key = testing_support::fullDeclarationWithOneUnit(store.db());

    storage::Owner material(qint64 code = 1234) { return storage::Owner::material(key, 1, code, "M"); }
    // The ident tells apart two fuel rows with the same code: fuel(5, 2) is another owner than
    // fuel(), which is code 5 with ident 1.
    storage::Owner fuel(qint64 code = 5, qint32 ident = 1) { return storage::Owner::fuel(key, 1, code, ident); }
    // Each row written here has unit 2103, which the listing shows as "t"; a test that needs
    // another unit calls storage::insert itself.
    void put(const storage::Owner& o, qint32 form, qint32 ident, const QString& letter, double capacity = 10)
    {
        storage::insert(store.db(), o, {form, ident, capacity, 2103, letter});
    }
};

}  // namespace

TEST_F(StorageStore, TankIdentifiersFollowTheHighestOfTheItemAndForm)
{
    // Both owner tables go through the same steps on one database. The material's rows are still
    // stored when the fuel's turn comes, so the first expectation of 1 also shows that the two are
    // counted apart.
    for (const storage::Owner& o : {material(), fuel()}) {
        EXPECT_EQ(storage::nextIdent(store.db(), o, 1), 1);
        put(o, 1, 1, "A");
        put(o, 1, 2, "E");
        put(o, 2, 7, "A");  // another form counts apart
        storage::remove(store.db(), o, 1, 1);
        // Identifier 2 is the highest one left, so the next is 3. Filling the gap would give 1,
        // and counting the rows would give 2.
        EXPECT_EQ(storage::nextIdent(store.db(), o, 1), 3);
        // Another item of the same code and form: a product, another fuel row.
        const storage::Owner other = o.table == storage::Owner::Table::Fuel ? fuel(5, 2)
                                                                            : storage::Owner::material(key, 1, 1234, "P");
        EXPECT_EQ(storage::nextIdent(store.db(), other, 1), 1);
        EXPECT_TRUE(storage::positionUsed(store.db(), o, 1, "E"));
        EXPECT_FALSE(storage::positionUsed(store.db(), o, 1, "A"));  // went with identifier 1
        EXPECT_TRUE(storage::positionUsed(store.db(), o, 2, "A"));
        EXPECT_FALSE(storage::positionUsed(store.db(), other, 1, "E"));
        EXPECT_TRUE(storage::hasForm(store.db(), o, 2));
        EXPECT_FALSE(storage::hasForm(store.db(), other, 2));
    }
}

TEST_F(StorageStore, AStorageGoesByItsFullKeyWhateverItsLetter)
{
    const storage::Owner o = material();
    put(o, 10, 1, "X");  // a letter no position has
    put(o, 1, 1, "A");
    storage::remove(store.db(), o, 10, 1);
    // Both rows had identifier 1 and differed in form, so the one left shows that the form is part
    // of the key.
    ASSERT_EQ(storage::storages(store.db(), o).size(), 1);
    // Removing a row that is already gone is an error, not a silent success.
    EXPECT_THROW(storage::remove(store.db(), o, 10, 1), platform::EngineError);
    storage::removeAll(store.db(), o);
    EXPECT_TRUE(storage::storages(store.db(), o).isEmpty());
}

TEST_F(StorageStore, ListsByFormNameAndLeavesOutUnknownFormsAndUnits)
{
    const storage::Owner o = fuel();
    put(o, 22, 1, "");   // SILO
    put(o, 10, 1, "");   // TAMBOR
    put(o, 999, 1, "");  // no such form
    storage::insert(store.db(), o, {11, 1, 5, 424242, ""});  // no such unit
    const QList<storage::Stored> listed = storage::storages(store.db(), o);
    // Four rows are stored and two are listed: form 999 and unit 424242 have nothing to take a
    // name or symbol from.
    ASSERT_EQ(listed.size(), 2);
    // SILO is form 22 and TAMBOR form 10, so this order can come from the names but not from the
    // codes.
    EXPECT_EQ(listed[0].formName, "SILO");
    EXPECT_EQ(listed[1].formName, "TAMBOR");
    EXPECT_EQ(listed[1].unitSymbol, "t");
    // One storage is still found to be altered or deleted.
    EXPECT_TRUE(storage::storage(store.db(), o, 999, 1).has_value());
}

TEST_F(StorageStore, AnUpdateKeepsTheLetterUnlessGivenOneAndFailsOnAMissingRow)
{
    const storage::Owner o = fuel();
    put(o, 1, 1, "A");
    // std::nullopt leaves the stored letter alone while capacity and unit change; the later call
    // with "S" replaces it.
    storage::update(store.db(), o, 1, 1, 12.5, 1201, std::nullopt);
    auto s = storage::storage(store.db(), o, 1, 1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->position, "A");
    EXPECT_DOUBLE_EQ(s->capacity.toDouble(), 12.5);
    EXPECT_EQ(s->unit.toInt(), 1201);
    storage::update(store.db(), o, 1, 1, 12.5, 1201, QString("S"));
    EXPECT_EQ(storage::storage(store.db(), o, 1, 1)->position, "S");
    // Form 1 has identifier 1 only, so this update matches no row and must throw instead of
    // changing nothing unnoticed.
    EXPECT_THROW(storage::update(store.db(), o, 1, 2, 1, 1201, std::nullopt), platform::EngineError);
}

TEST_F(StorageStore, UnitChangesReachEveryStorageOfTheItemOnly)
{
    const storage::Owner o = material();
    put(o, 10, 1, "");
    // A second form with a different unit, so that setUnit has to rewrite rows that did not agree
    // before.
    storage::insert(store.db(), o, {11, 1, 5, 1201, ""});
    put(material(99), 10, 1, "");
    EXPECT_TRUE(storage::anyWithUnit(store.db(), o, 1201));
    storage::setUnit(store.db(), o, 1001);
    EXPECT_FALSE(storage::anyWithUnit(store.db(), o, 2103));
    EXPECT_TRUE(storage::anyWithUnit(store.db(), material(99), 2103));
    // The result is a zero-based index into the list: items 0 and 1 have storages, material(7) at
    // index 2 has none. When each item has one, the result is std::nullopt.
    EXPECT_EQ(storage::firstWithout(store.db(), {o, material(99), material(7)}), 2);
    EXPECT_EQ(storage::firstWithout(store.db(), {o, material(99)}), std::nullopt);
}

TEST(StorageRules, CapacityOnLeavingInEachVariantsOrder)
{
    // The cases sit on the edges of the rule: an empty text passes but a zero does not,
    // 99999999,99 is the last value let through, and the comma is the decimal sign, so "1.000,5"
    // is refused. Both variants decide alike here and differ in their messages for a zero and for
    // a malformed number.
    const struct {
        Variant v;
        const char* text;
        const char* message;  // "" passes
    } cases[] = {
        {Variant::Material, "", ""},
        {Variant::Material, "99999999,99", ""},
        {Variant::Material, "100000000", "Capacidade Não Pode Ser Superior a 99999999,99"},
        {Variant::Material, "0", "A Capacidade Nominal é campo obrigatório, não pode ser nulo ou igual a zero."},
        {Variant::Material, "0,00", "A Capacidade Nominal é campo obrigatório, não pode ser nulo ou igual a zero."},
        {Variant::Material, "1.000,5", "Entrada Incorreta"},
        {Variant::Fuel, "", ""},
        {Variant::Fuel, "99999999,99", ""},
        {Variant::Fuel, "100000000", "Capacidade Não Pode Ser Superior a 99999999,99"},
        {Variant::Fuel, "0,00", "Preenchimento Obrigatório da Capacidade Nominal"},
        {Variant::Fuel, "1.000,5", "Preenchimento Incorreto"},
    };
    for (const auto& c : cases) {
        const core::CheckResult r = storage_rules::capacityLeave(c.v, QString::fromUtf8(c.text));
        // A passing check returns no result, which is compared as an empty string; that is why ""
        // in the table stands for a pass.
        EXPECT_EQ(r ? r->message : QString(), QString::fromUtf8(c.message)) << c.text;
        if (r) {
            EXPECT_EQ(r->control, "txtqCapcdNomnl");
            EXPECT_EQ(r->icon, platform::Icon::Critical);
        }
    }
}

TEST(StorageRules, PositionsAndTheirTexts)
{
    EXPECT_EQ(storage_rules::comboEntries(Variant::Material),
              QStringList({"A - Aérea", "E - Enterrada", "P - Apoiada", "S - Semi-Enterrada", "O - Outras"}));
    EXPECT_EQ(storage_rules::comboEntries(Variant::Fuel),
              QStringList({"Aérea", "Enterrada", "Apoiada", "Semi-Enterrada", "Outras"}));
    EXPECT_EQ(storage_rules::positionText("S"), "S - Semi-Enterrada");
    EXPECT_EQ(storage_rules::positionText(""), "");
    EXPECT_EQ(storage_rules::positionText("X"), "");
    EXPECT_EQ(storage_rules::letterOf(Variant::Fuel, "Outras"), "O");
    // A material's entry carries its letter in front, so the bare fuel text is unknown to that
    // variant and gives an empty letter.
    EXPECT_EQ(storage_rules::letterOf(Variant::Material, "Outras"), "");
    // "1,5" and "1,50" are the same number written differently: a change for a material, none for
    // a fuel.
    EXPECT_TRUE(storage_rules::capacityChanged(Variant::Material, "1,5", "1,50"));
    EXPECT_FALSE(storage_rules::capacityChanged(Variant::Fuel, "1,5", "1,50"));
}

// The editor on a bare screen with the storage controls, driven by keys.
namespace {

class StorageScreen : public core::Screen {
public:
    StorageScreen(core::Context& ctx, Variant v, storage::Owner owner)
        : core::Screen(ctx, QStringLiteral("frmStorage")), owner_(owner)
    {
        resize(600, 400);
        auto* lay = new QVBoxLayout(this);
        const auto box = [&](const char* name) {
            auto* e = new QLineEdit(this);
            e->setObjectName(name);
            lay->addWidget(e);
            return e;
        };
        c.txtPesquisa = box("txtPesquisa");
        c.forms = new QListWidget(this);
        lay->addWidget(c.forms);
        c.txtcEstcg = box("txtcEstcg");
        c.txtcEstcgIdent = box("txtcEstcgIdent");
        c.txtdEstcg = box("txtdEstcg");
        c.txtiposcaestcg = box("txtiposcaestcg");
        c.frmEstcg1 = new QWidget(this);
        auto* strip = new QVBoxLayout(c.frmEstcg1);
        c.cboiPoscaEstcg = new QComboBox(c.frmEstcg1);
        strip->addWidget(c.cboiPoscaEstcg);
        c.txtqCapcdNomnl = new QLineEdit(c.frmEstcg1);
        strip->addWidget(c.txtqCapcdNomnl);
        lay->addWidget(c.frmEstcg1);
        c.cmdOk = new QPushButton("&Ok", this);
        c.cmdCancelar = new QPushButton("&Cancelar", this);
        c.cmdfechar = new QPushButton("&Fechar", this);
        for (QPushButton* b : {c.cmdOk, c.cmdCancelar, c.cmdfechar})
            lay->addWidget(b);
        // Both start disabled and "&Fechar" enabled, so the tests can see the editor switch them
        // when a form is chosen or a value changes.
        c.cmdOk->setEnabled(false);
        c.cmdCancelar->setEnabled(false);
        // The controls in c must all be set by now, as the editor gets them here. The owner is
        // passed as a function that reads owner_ through this, so the screen has to outlive the
        // editor's use of it.
        editor = new StorageEditor(*this, v, c, [this] { return owner_; });
        editor->fillPositions();
        editor->fillForms();
    }
    StorageEditor::Controls c;
    StorageEditor* editor = nullptr;

private:
    storage::Owner owner_;
};

struct StorageEditorTest : StorageStore {
    void select(StorageScreen& s, const QString& name)
    {
        const auto found = s.c.forms->findItems(name, Qt::MatchExactly);
        // This assertion leaves the helper, not the test that called it, so a wrong name also
        // shows up in the caller's next expectations.
        ASSERT_EQ(found.size(), 1);
        s.c.forms->setCurrentItem(found.first());
        s.c.forms->setFocus();
        // The Return key makes the choice as a user would; the callers then look at what the
        // editor did with the form.
        QTest::keyClick(s.c.forms, Qt::Key_Return);
    }
};

}  // namespace

TEST_F(StorageEditorTest, ATankGetsItsIdentifierFromAFreePosition)
{
    const storage::Owner o = material();
    put(o, 1, 1, "A");
    StorageScreen s(store.ctx, Variant::Material, o);
    testing_support::showActive(&s);
    select(s, "TANQUE");
    EXPECT_EQ(s.c.txtcEstcg->text(), "1");
    EXPECT_EQ(s.c.txtdEstcg->text(), "TANQUE");
    // Choosing a tank fills its code and name but no identifier yet: that waits until a free
    // position is chosen.
    EXPECT_EQ(s.c.txtcEstcgIdent->text(), "");
    EXPECT_TRUE(s.c.cboiPoscaEstcg->hasFocus());
    EXPECT_TRUE(s.c.cmdOk->isEnabled());
    EXPECT_FALSE(s.c.cmdfechar->isEnabled());
    EXPECT_TRUE(s.editor->isTank());

    // "A - Aérea" is taken: refused, the entry stays, no identifier.
    store.dialogs.expect("Posição já Cadastrada");
    // No position is chosen yet, so the first Down lands on the first entry, the one stored for
    // identifier 1.
    QTest::keyClick(s.c.cboiPoscaEstcg, Qt::Key_Down);
    store.dialogs.verifyDone();
    EXPECT_EQ(s.c.cboiPoscaEstcg->currentText(), "A - Aérea");
    EXPECT_EQ(s.c.txtcEstcgIdent->text(), "");
    QTest::keyClick(s.c.cboiPoscaEstcg, Qt::Key_Down);
    EXPECT_EQ(s.c.cboiPoscaEstcg->currentText(), "E - Enterrada");
    // Identifier 1 is stored, so the first accepted position gets 1 + 1 = 2.
    EXPECT_EQ(s.c.txtcEstcgIdent->text(), "2");
    EXPECT_EQ(s.editor->positionLetter(), "E");
    // Typed keys choose nothing.
    QTest::keyClicks(s.c.cboiPoscaEstcg, "O");
    // A combo box normally jumps to the entry that starts with the typed letter, here "O -
    // Outras"; the editor must hold that back.
    EXPECT_EQ(s.c.cboiPoscaEstcg->currentText(), "E - Enterrada");
}

TEST_F(StorageEditorTest, AnotherFormOnceAndTheCapacityAsItIsLeft)
{
    const storage::Owner o = fuel();
    // TAMBOR is not a tank, so one stored row is enough to refuse the form a second time.
    put(o, 10, 1, "");
    StorageScreen s(store.ctx, Variant::Fuel, o);
    testing_support::showActive(&s);

    store.dialogs.expect("Estocagem já Cadastrada");
    select(s, "TAMBOR");
    store.dialogs.verifyDone();
    EXPECT_EQ(s.c.txtcEstcg->text(), "");
    EXPECT_TRUE(s.c.txtPesquisa->hasFocus());
    EXPECT_EQ(s.c.forms->currentRow(), 0);  // fuels go back to the first form
    EXPECT_FALSE(s.c.cmdOk->isEnabled());   // the buttons stay

    select(s, "SILO");
    // A form that is not a tank needs no position: it gets identifier 1 at once, the position box
    // is locked and the focus goes on to the capacity.
    EXPECT_EQ(s.c.txtcEstcgIdent->text(), "1");
    EXPECT_FALSE(s.c.cboiPoscaEstcg->isEnabled());
    ASSERT_TRUE(s.c.txtqCapcdNomnl->hasFocus());
    QTest::keyClicks(s.c.txtqCapcdNomnl, "1.5,7a");  // a point is a comma, a second one and letters drop
    EXPECT_EQ(s.c.txtqCapcdNomnl->text(), "1,57");
    // The selection makes the next keys replace "1,57" instead of adding to it.
    s.c.txtqCapcdNomnl->selectAll();
    QTest::keyClicks(s.c.txtqCapcdNomnl, "0,00");
    store.dialogs.expect("Preenchimento Obrigatório da Capacidade Nominal");
    // The capacity is checked when the focus leaves, and a refusal brings the focus back to the
    // box.
    QTest::keyClick(s.c.txtqCapcdNomnl, Qt::Key_Tab);
    store.dialogs.verifyDone();
    EXPECT_TRUE(s.c.txtqCapcdNomnl->hasFocus());
}

TEST_F(StorageEditorTest, AnAlterationTracksWhatChangesAndKeepsAnUnchosenLetter)
{
    const storage::Owner o = fuel();
    put(o, 1, 1, "P", 10);
    StorageScreen s(store.ctx, Variant::Fuel, o);
    s.editor->setIncluding(false);
    s.editor->show(*storage::storage(store.db(), o, 1, 1));
    // The snapshot comes after show, so that later edits are compared with the stored values and
    // not with an empty editor.
    s.editor->takeSnapshot();
    testing_support::showActive(&s);
    EXPECT_EQ(s.c.cboiPoscaEstcg->currentText(), "Apoiada");
    EXPECT_EQ(s.c.txtqCapcdNomnl->text(), "10");
    // The box shows the stored "P", but the user has not chosen it. The empty result fits
    // storage::update, where std::nullopt keeps the letter.
    EXPECT_EQ(s.editor->chosenPosition(), std::nullopt);

    s.c.txtqCapcdNomnl->setFocus();
    s.c.txtqCapcdNomnl->selectAll();
    QTest::keyClicks(s.c.txtqCapcdNomnl, "10,00");  // the same number
    QTest::keyClick(s.c.txtqCapcdNomnl, Qt::Key_Tab);
    // For a fuel the capacity is compared as a number, so 10,00 against 10 is no change and "&Ok"
    // stays disabled; 15 enables it.
    EXPECT_FALSE(s.c.cmdOk->isEnabled());
    s.c.txtqCapcdNomnl->setFocus();
    s.c.txtqCapcdNomnl->selectAll();
    QTest::keyClicks(s.c.txtqCapcdNomnl, "15");
    QTest::keyClick(s.c.txtqCapcdNomnl, Qt::Key_Tab);
    EXPECT_TRUE(s.c.cmdOk->isEnabled());

    // Its own position again is refused too.
    s.c.cboiPoscaEstcg->setFocus();
    store.dialogs.expect("Posição já Cadastrada");
    QTest::keyClick(s.c.cboiPoscaEstcg, Qt::Key_Down);
    // Down goes from Apoiada to Semi-Enterrada, which is free, and Up comes back to Apoiada, which
    // the row itself occupies. One message is therefore expected for the two keys.
    QTest::keyClick(s.c.cboiPoscaEstcg, Qt::Key_Up);
    store.dialogs.verifyDone();
    // The refused entry stays in the box and now counts as chosen, though the identifier is still
    // that of the stored row.
    EXPECT_EQ(s.editor->chosenPosition(), "P");
    EXPECT_EQ(s.c.txtcEstcgIdent->text(), "1");
}
