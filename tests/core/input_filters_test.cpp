/*
 * Checks the key filters and the limits on decimal places, both as plain functions and attached to
 * real line edits. A filter receives each key by reference and changes it, or sets it to 0 to drop
 * it, before the box takes it. The limit on places works later, on the changed text, by showing a
 * message and taking the extra digit back. Messages go to the test store's scripted dialogs, so
 * each expected one is registered before the change that raises it.
 */
#include "core/input_filters.h"

#include "core/key_press.h"
#include "core/text_boxes.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

using platform::Buttons;
using platform::Icon;
using testing_support::settle;
using testing_support::TestStore;
using testing_support::type;

namespace {

class KeyFilters : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 80);
        testing_support::showActive(&window);
    }

    // Each box gets its filter at creation and belongs to the window. The filter is moved in, so
    // anything a lambda captures by reference must outlive the typing.
    QLineEdit* box(core::KeyPress filter)
    {
        auto* b = new QLineEdit(&window);
        b->show();
        core::onKeyPress(b, std::move(filter));
        return b;
    }

    // Declared before the window so that it is destroyed after it: the boxes' handlers use the
    // store's context.
    TestStore store{TestStore::Start::EmptyFolder};
    QWidget window;
};

// Somente_Numeros_Virgula drops the point and does not turn it into a comma, so "1a2.3,4 5-" gives
// "123,45". It also drops Return, which the other two let through, while Backspace passes all
// three.
TEST_F(KeyFilters, DropTheKeysTheyDoNotKeep)
{
    const struct {
        const char* filter;
        core::KeyPress keyPress;
        const char* typed;
        const char* shown;
        bool enterPasses;
    } cases[] = {
        {"Somente_Numeros", core::Somente_Numeros, "1a2.3,4 5-", "12345", true},
        {"Somente_Numeros_Virgula", core::Somente_Numeros_Virgula, "1a2.3,4 5-", "123,45", false},
        {"Troca_Apostrofo", core::Troca_Apostrofo, "d'agua 'x'", "d`agua `x`", true},
    };
    for (const auto& c : cases) {
        QLineEdit* b = box(c.keyPress);
        QSignalSpy enter(b, &QLineEdit::returnPressed);
        type(b, c.typed);
        EXPECT_EQ(b->text().toStdString(), c.shown) << c.filter;
        QTest::keyClick(b, Qt::Key_Backspace);
        EXPECT_EQ(b->text().toStdString(), std::string(c.shown).substr(0, strlen(c.shown) - 1)) << c.filter;
        QTest::keyClick(b, Qt::Key_Return);
        EXPECT_EQ(enter.count(), c.enterPasses ? 1 : 0) << c.filter;
    }
}

TEST_F(KeyFilters, ACtrlKeyReachesTheFilterAsItsControlCode)
{
    QList<qint16> seen;
    QLineEdit* b = box([&](qint16& k) {
        seen << k;
        core::Somente_Numeros(k);
    });
    // With the text selected, a cut that got through would empty the box. Ctrl+X arrives as 24, X
    // being the 24th letter, and the digit filter drops it, so "12" stays.
    b->setText("12");
    b->selectAll();
    QTest::keyClick(b, Qt::Key_X, Qt::ControlModifier);  // a cut, dropped like any other letter
    EXPECT_EQ(seen, QList<qint16>{24});
    EXPECT_EQ(b->text(), "12");
}

TEST_F(KeyFilters, ADecimalBoxTakesBackTheDigitBeyondItsPlaces)
{
    QLineEdit* b = box(core::Somente_Numeros_Virgula);
    // The limit listens to the text and not to the keys, as only the finished text shows how many
    // digits follow the comma: "12,345" has three and goes back to "12,34".
    QObject::connect(b, &QLineEdit::textChanged, [&] { core::Limitar_CasasDecimais(store.ctx, b, 2); });
    type(b, "12,34");
    store.dialogs.expect("Digitar apenas 2 casas decimais", platform::Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    type(b, "5");
    settle();
    EXPECT_EQ(b->text(), "12,34");
    EXPECT_TRUE(store.dialogs.done());

    // Without a comma nothing is limited.
    b->clear();
    type(b, "1234567");
    settle();
    EXPECT_EQ(b->text(), "1234567");
}

TEST(DecimalKey, APointIsACommaAndOneSeparatorAtMost)
{
    // An expected 0 means the key is dropped. A point is turned into a comma, but either key is
    // refused once the text has a separator. Backspace, 8, passes and Return, 13, does not.
    const struct {
        char key;
        const char* text;
        char expected;
    } keys[] = {{'5', "12", '5'}, {'.', "12", ','}, {',', "12", ','}, {',', "1,2", 0},  {'.', "1,2", 0},
                {'a', "", 0},     {'-', "", 0},     {8, "1,2", 8},    {13, "1", 0}};
    for (const auto& k : keys) {
        qint16 key = k.key;
        core::Tecla_Decimal(key, QString::fromLatin1(k.text));
        EXPECT_EQ(key, k.expected) << k.key << " after " << k.text;
    }
}

// The comma filter drops a comma only beside exactly one separator, where
// Tecla_Decimal drops it beside any.
TEST(DecimalKey, TheCommaFilterDropsACommaOnlyBesideOneSeparator)
{
    // A point already in the text counts as a separator too: a further point after "1.2" is
    // dropped. After "1,2,3", which has two, the comma is let through.
    const struct {
        char key;
        const char* text;
        char expected;
    } keys[] = {{'5', "12", '5'}, {'.', "12", ','}, {',', "1,2", 0}, {'.', "1.2", 0},
                {',', "1,2,3", ','}, {'a', "", 0},  {8, "1,2", 8},   {13, "1", 0}};
    for (const auto& k : keys) {
        qint16 key = k.key;
        core::Tecla_Decimal_Virgula(key, QString::fromLatin1(k.text));
        EXPECT_EQ(key, k.expected) << k.key << " after " << k.text;
    }
}

TEST_F(KeyFilters, ADecimalEntryFiltersItsKeysAndHoldsItsPlaces)
{
    auto* b = new QLineEdit(&window);
    b->show();
    core::decimalEntry(store.ctx, b, 2);
    // The letter is dropped, the point becomes the comma, and the typed comma is then refused as a
    // second separator, which leaves "12,34".
    type(b, "1a2.3,4");
    EXPECT_EQ(b->text(), "12,34");
    store.dialogs.expect("Digitar apenas 2 casas decimais", platform::Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    type(b, "5");
    settle();
    EXPECT_EQ(b->text(), "12,34");
    EXPECT_TRUE(store.dialogs.done());
}

// The options say which changes are held: what is typed only, or a value
// set by the program too; a screen may pause the check and hear of a refusal.
TEST_F(KeyFilters, ADecimalEntrysOptionsSayWhichChangesAreHeld)
{
    auto* typed = new QLineEdit(&window);
    auto* every = new QLineEdit(&window);
    // With the default options a value set by the program is not checked, so three places may
    // stay.
    core::decimalEntry(store.ctx, typed, core::DecimalOptions{});
    // Captured by reference and asked again at each change, so switching it off later takes effect
    // without attaching the box anew.
    bool checking = true;
    QList<bool> refusals;
    core::decimalEntry(store.ctx, every,
                       {.places = 3,
                        .check = core::DecimalCheck::OnEveryChange,
                        .checking = [&] { return checking; },
                        .after = [&](bool refused) { refusals << refused; }});

    typed->setText("1,234");  // a stored value shows as it is
    settle();
    EXPECT_EQ(typed->text(), "1,234");

    store.dialogs.expect("Digitar apenas 3 casas decimais", platform::Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    // Four places are one too many for a limit of 3. The refusal reports true, and removing the
    // last digit is itself a change, which reports false.
    every->setText("1,2345");
    settle();
    EXPECT_EQ(every->text(), "1,234");
    EXPECT_TRUE(store.dialogs.done());
    EXPECT_EQ(refusals, (QList<bool>{true, false}));  // the Backspace's change passes

    checking = false;
    every->setText("9,87654");
    settle();
    EXPECT_EQ(every->text(), "9,87654");
    // While the check is paused, the callback is not called either, so the count stays at the two
    // earlier reports.
    EXPECT_EQ(refusals.size(), 2);
}

TEST(Separators, AreCountedAndMoreThanOneIsRefused)
{
    TestStore store(TestStore::Start::EmptyFolder);
    const struct {
        const char* value;
        int separators;
        int points;
    } cases[] = {{"1.234,5", 2, 1}, {"1234,5", 1, 0}, {"", 0, 0}, {"12.345.678/0001-95", 2, 3}};
    // The two counts are not interchangeable. In "1.234,5" the comma is a separator but not a
    // point, and the last value gives 2 separators against 3 points.
    for (const auto& c : cases) {
        EXPECT_EQ(core::Contar_Separadores(c.value), c.separators) << c.value;
        EXPECT_EQ(core::Contar_Pontos(c.value), c.points) << c.value;
    }

    // Only one message is registered, for the value with two separators. The function returns the
    // count itself, not a yes or no, so a caller has to compare it with 1.
    store.dialogs.expect("Preenchimento Incorreto", platform::Answer::Ok, Buttons::Ok, Icon::None, "QDX");
    EXPECT_EQ(core::Verificar_Separador(store.ctx, "1.234,5"), 2);
    EXPECT_EQ(core::Verificar_Separador(store.ctx, "1234,5"), 1);  // silent
}

}  // namespace
