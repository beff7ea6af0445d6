// The edit commands set together: which are on in each state, and where the
// focus goes when the focused Ok goes off.
#include "core/edit_commands.h"
#include "support/widgets.h"

#include <QLineEdit>
#include <array>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Commands : QWidget {
    Commands()
    {
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{box = new QLineEdit(this), ok = new QPushButton("&Ok", this),
                                                          cancel = new QPushButton("&Cancelar", this),
                                                          close = new QPushButton("&Fechar", this)})
            layout->addWidget(w);
    }
    // Ok, Cancelar, Fechar.
    std::array<bool, 3> on() const { return {ok->isEnabled(), cancel->isEnabled(), close->isEnabled()}; }

    QLineEdit* box;
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* close;
};

using On = std::array<bool, 3>;

TEST(EditCommands, EachStateSetsTheButtonsTogether)
{
    Commands w;
    const core::EditCommands withClose(w.ok, w.cancel, w.close);
    EXPECT_TRUE(withClose.changed(true));
    EXPECT_EQ(w.on(), (On{true, true, false}));
    EXPECT_FALSE(withClose.changed(false));
    EXPECT_EQ(w.on(), (On{false, false, true}));

    // Typing leaves Fechar as it is, on or off.
    withClose.typed(true);
    EXPECT_EQ(w.on(), (On{true, true, true}));
    withClose.changed(true);
    withClose.typed(false);
    EXPECT_EQ(w.on(), (On{false, false, false}));

    // A screen with no Fechar of its own leaves any other button alone.
    const core::EditCommands noClose(w.ok, w.cancel);
    noClose.changed(true);
    EXPECT_EQ(w.on(), (On{true, true, false}));
    noClose.changed(false);
    EXPECT_EQ(w.on(), (On{false, false, false}));
}

TEST(EditCommands, NothingToSaveTakesOkAloneOff)
{
    // Cancelar and Fechar stay as the state before left them.
    Commands w;
    const core::EditCommands commands(w.ok, w.cancel, w.close);
    commands.changed(true);
    commands.nothingToSave();
    EXPECT_EQ(w.on(), (On{false, true, false}));
    commands.changed(false);
    commands.typed(true);
    commands.nothingToSave();
    EXPECT_EQ(w.on(), (On{false, true, true}));
}

TEST(EditCommands, FocusedOkGoingOffPassesFechar)
{
    // Fechar comes back only after Ok and Cancelar are off, so the focus they
    // hand on skips it and goes round to the box.
    Commands w;
    testing_support::showActive(&w);
    const core::EditCommands commands(w.ok, w.cancel, w.close);
    commands.changed(true);
    w.ok->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.ok);
    commands.changed(false);
    EXPECT_EQ(QApplication::focusWidget(), w.box);
}

}  // namespace
