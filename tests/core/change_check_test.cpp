// An edit screen's change check follows what the user types and chooses,
// so its commands are there at once, also for an access key.
#include "core/field_binder.h"
#include "core/screen.h"
#include "core/typed_change.h"
#include "platform/masked_edit.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using platform::Answer;
using testing_support::focused;

// A code that must be two digits, a name, a telephone, a state and a
// note, all compared; "&Ok" saves, "&Cancelar" and "&Fechar" follow.
class EditScreen : public core::Screen {
public:
    explicit EditScreen(core::Context& ctx) : core::Screen(ctx, QStringLiteral("frmEdit"))
    {
        auto* layout = new QVBoxLayout(this);
        code = new QLineEdit(this);
        name = new QLineEdit(this);
        phone = new platform::MaskedEdit(QStringLiteral("####-####"), this);
        state = new QComboBox(this);
        state->addItems({"Sólido", "Líquido"});
        state->setCurrentIndex(-1);
        note = new QPlainTextEdit(this);
        ok = new QPushButton(QStringLiteral("&Ok"), this);
        cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
        close = new QPushButton(QStringLiteral("&Fechar"), this);
        for (QWidget* w : std::initializer_list<QWidget*>{code, name, phone, state, note, ok, cancel, close})
            layout->addWidget(w);
        fields().add(code, [this](QWidget*) {
            return code->text().size() == 2 ||
                   refuse(core::CheckFailure{QString(), QStringLiteral("Código inválido")});
        });
        onClick(ok, [this] { ++saves; });
        binder.text(code, core::named("NCODE")).text(name, core::named("DNAME")).digits(phone, core::named("NTELFN")).listed(state, core::named("CESTDO")).plainText(note, core::named("KNOTE"));
        binder.snapshot().followEdits([this] { ++checks, binder.snapshot().apply(ok, cancel, close); });
        binder.load([](const QString& c) { return c == "NCODE" ? QVariant("12") : QVariant(); });
        binder.snapshot().take();
        binder.snapshot().apply(ok, cancel, close);
    }

    bool changedShown() const { return ok->isEnabled() && cancel->isEnabled() && !close->isEnabled(); }
    bool unchangedShown() const { return !ok->isEnabled() && !cancel->isEnabled() && close->isEnabled(); }

    core::FieldBinder binder;
    QLineEdit* code;
    QLineEdit* name;
    platform::MaskedEdit* phone;
    QComboBox* state;
    QPlainTextEdit* note;
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* close;
    int checks = 0;
    int saves = 0;
};

class ChangeCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = new EditScreen(store.ctx);
        screen->name->setFocus();
        testing_support::showActive(screen);
    }
    void TearDown() override
    {
        delete screen;
        store.dialogs.verifyDone();
    }

    void altO() { QTest::keyClick(screen->windowHandle(), Qt::Key_O, Qt::AltModifier); }

    testing_support::TestStore store;
    EditScreen* screen = nullptr;
};

// Each kind of field, edited and put back, without leaving it.
TEST_F(ChangeCheck, TheCommandsFollowEachEditOfAComparedField)
{
    EditScreen* s = screen;
    const struct {
        const char* field;
        QWidget* w;
        std::function<void()> edit;
        std::function<void()> undo;
    } cases[] = {
        {"text box", s->name, [&] { QTest::keyClicks(s->name, "A"); }, [&] { QTest::keyClick(s->name, Qt::Key_Backspace); }},
        {"masked box", s->phone, [&] { QTest::keyClicks(s->phone, "3"); },
         [&] { QTest::keyClick(s->phone, Qt::Key_Backspace); }},
        {"multi-line box", s->note, [&] { QTest::keyClicks(s->note, "x"); },
         [&] { QTest::keyClick(s->note, Qt::Key_Backspace); }},
        {"pick list", s->state, [&] { QTest::keyClick(s->state, Qt::Key_Down); }, [&] { s->state->setCurrentIndex(-1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        c.w->setFocus();
        c.edit();
        EXPECT_TRUE(s->changedShown());
        EXPECT_EQ(focused(), c.w);
        c.undo();
        if (c.w == s->state)  // the program's own change runs no check
            EXPECT_TRUE(s->changedShown());
        else
            EXPECT_TRUE(s->unchangedShown());
    }
    // What the program writes is left to the screen's own checks.
    const int checks = s->checks;
    s->name->setText("ACME");
    s->binder.load([](const QString&) { return QVariant("99"); });
    EXPECT_EQ(s->checks, checks);
}

// Alt+O right after typing presses "&Ok", and the field's check runs
// first: its refusal stops the command.
TEST_F(ChangeCheck, AnAccessKeyRightAfterTypingFindsTheCommand)
{
    EditScreen* s = screen;
    s->code->setFocus();
    s->code->selectAll();
    QTest::keyClicks(s->code, "1");
    store.dialogs.expect("Código inválido", Answer::Ok, platform::Buttons::Ok, platform::Icon::Critical, "QDX");
    altO();
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.dialogs.shown().size() == 1; }));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), s->code);
    EXPECT_EQ(s->saves, 0);

    QTest::keyClicks(s->code, "3");
    altO();
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->saves == 1; }));
}

// A screen whose change, once found, stays found: typing turns the commands
// on at once and typing back before leaving returns them; a change found
// before is kept, and leaving the box ends the typing.
TEST_F(ChangeCheck, TypingFollowsAChangeThatStaysFound)
{
    EditScreen* s = screen;
    bool on = false;
    core::followTyping(s->name, {[s] { return s->name->text() != "AB"; }, [&] { return on; }, [&](bool v) { on = v; }});
    s->name->setText("AB");
    s->name->setFocus();
    QTest::keyClick(s->name, Qt::Key_End);
    QTest::keyClick(s->name, Qt::Key_Backspace);
    EXPECT_TRUE(on);
    QTest::keyClicks(s->name, "B");
    EXPECT_FALSE(on);

    // Found before the typing: typing back keeps it.
    on = true;
    QTest::keyClick(s->name, Qt::Key_Backspace);
    QTest::keyClicks(s->name, "B");
    EXPECT_TRUE(on);

    // Left changed: typing back afterwards does not undo what the leaving found.
    on = false;
    QTest::keyClick(s->name, Qt::Key_Backspace);
    s->code->setFocus();
    s->name->setFocus();
    QTest::keyClicks(s->name, "B");
    EXPECT_TRUE(on);
}

}  // namespace
