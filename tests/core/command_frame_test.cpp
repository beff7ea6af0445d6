// A screen's commands built from their description: where each stands, the
// order Tab takes and what a click runs.
#include "core/command_frame.h"
#include "core/screen.h"
#include "platform/form.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using testing_support::click;
using testing_support::focused;

// A box that refuses to be left while empty, a frame of three commands (the
// last wider and placed on its own, the second wired by the screen) and two
// commands straight on the screen.
class CommandScreen : public core::Screen {
public:
    explicit CommandScreen(core::Context& ctx) : core::Screen(ctx, QStringLiteral("frmCommands"))
    {
        platform::form::size(this, 9000, 3000);
        box = platform::form::textBox(this, "txtBox", 120, 120, 1500, 315);
        fields().rule(box, {{}, [this](QWidget*) { return !box->text().isEmpty(); }, {}});
        frame = core::buildCommandFrame(*this, {.name = "fraCommands",
                                                .caption = QStringLiteral("Operação"),
                                                .at = {120, 600, 4500, 780},
                                                .highlighted = true,
                                                .first = {150, 300, 900, 345},
                                                .step = 1050,
                                                .commands = {{&ok, "cmdOk", QStringLiteral("&Ok"), [this] { ++oks; }},
                                                             {&cancel, "cmdCancel", QStringLiteral("&Cancelar")},
                                                             {&close, "cmdClose", QStringLiteral("&Fechar"),
                                                              [this] { ++closes; }, 3300, 1050}}});
        bare = core::buildCommandFrame(*this, {.first = {6000, 2400, 1200, 375},
                                               .step = 1350,
                                               .commands = {{&back, "cmdBack", QStringLiteral("&Voltar")},
                                                            {&on, "cmdOn", QStringLiteral("C&ontinuar")}}});
    }

    QLineEdit* box = nullptr;
    QGroupBox* frame = nullptr;
    QGroupBox* bare = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* close = nullptr;
    QPushButton* back = nullptr;
    QPushButton* on = nullptr;
    int oks = 0;
    int closes = 0;
};

class CommandFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = new CommandScreen(store.ctx);
        testing_support::showActive(screen);
    }
    void TearDown() override { delete screen; }

    testing_support::TestStore store;
    CommandScreen* screen = nullptr;
};

TEST_F(CommandFrame, EachCommandStandsWhereItsRowPutsItInTheOrderTabTakes)
{
    CommandScreen* s = screen;
    ASSERT_TRUE(s->frame);
    EXPECT_EQ(s->frame->objectName(), "fraCommands");
    EXPECT_EQ(s->frame->title(), "Operação");
    EXPECT_EQ(s->frame->geometry(), QRect(8, 40, 300, 52));
    EXPECT_FALSE(s->bare);

    const struct {
        QPushButton* command;
        QWidget* parent;
        const char* name;
        const char* caption;
        QRect at;
    } expected[] = {
        {s->ok, s->frame, "cmdOk", "&Ok", {10, 20, 60, 23}},
        {s->cancel, s->frame, "cmdCancel", "&Cancelar", {80, 20, 60, 23}},
        {s->close, s->frame, "cmdClose", "&Fechar", {220, 20, 70, 23}},
        {s->back, s, "cmdBack", "&Voltar", {400, 160, 80, 25}},
        {s->on, s, "cmdOn", "C&ontinuar", {490, 160, 80, 25}},
    };
    for (const auto& e : expected) {
        ASSERT_TRUE(e.command) << e.name;
        EXPECT_EQ(e.command->objectName(), e.name);
        EXPECT_EQ(e.command->text(), e.caption);
        EXPECT_EQ(e.command->parentWidget(), e.parent) << e.name;
        EXPECT_EQ(e.command->geometry(), e.at) << e.name;
        // Enter on the focused command clicks it, as on every form command.
        EXPECT_TRUE(e.command->autoDefault()) << e.name;
    }

    s->box->setText(QStringLiteral("x"));
    s->box->setFocus();
    for (const auto& e : expected) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_EQ(focused(), e.command) << e.name;
    }
}

TEST_F(CommandFrame, AClickRunsItsHandlerOnceTheFieldLetsTheFocusGo)
{
    CommandScreen* s = screen;
    s->box->setFocus();
    // The empty box keeps the focus: nothing runs.
    click(s->ok);
    EXPECT_EQ(s->oks, 0);
    EXPECT_EQ(focused(), s->box);

    testing_support::type(s->box, QStringLiteral("x"));
    click(s->ok);
    click(s->close);
    EXPECT_EQ(s->oks, 1);
    EXPECT_EQ(s->closes, 1);
    // A command without a handler is the screen's to wire: its click runs none.
    click(s->cancel);
    EXPECT_EQ(s->oks + s->closes, 2);
}

}  // namespace
