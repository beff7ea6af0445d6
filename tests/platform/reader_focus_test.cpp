// What a screen reader hears as Tab moves: one focus event for each move, on
// the control that has the keys, and a grid's current cell when a grid is
// reached.
#include "platform/grid.h"
#include "platform/leave_check.h"
#include "support/heard.h"
#include "support/screen_reader.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using testing_support::Heard;

QString where(const QObject* o)
{
    return o ? o->objectName() : QStringLiteral("(none)");
}

// The controls the focus events name, in order.
QString told(const Heard& heard)
{
    QStringList names;
    for (const Heard::Event& e : heard.of(QAccessible::Focus))
        names << where(e.object);
    return names.join(u' ');
}

class ReaderFocus : public ::testing::Test {
protected:
    ReaderFocus() : layout(new QVBoxLayout(&screen)) {}

    template <class W>
    W* add(W* w, const char* name)
    {
        w->setObjectName(QLatin1String(name));
        layout->addWidget(w);
        return w;
    }

    void show()
    {
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    QWidget screen;
    QVBoxLayout* layout;
};

// A field whose rule sends the focus on as it is left or entered (a search
// box opened on the way): the reader hears the control the keys end in, once.
TEST_F(ReaderFocus, ARuleSendingTheFocusOnIsHeardOnceWhereTheKeysEnd)
{
    QLineEdit* quantity = add(new QLineEdit, "quantity");
    add(new QLineEdit, "unit");
    QLineEdit* search = add(new QLineEdit, "search");
    QLineEdit* list = add(new QLineEdit, "list");
    QLineEdit* after = add(new QLineEdit, "after");
    platform::LeaveChecks fields(&screen);
    fields.onLeave(quantity, [&] { search->setFocus(); });
    fields.onEnter(list, [&] { after->setFocus(); });
    show();

    const struct {
        QLineEdit* from;
        QLineEdit* lands;
    } moves[] = {{quantity, search}, {search, after}};
    for (const auto& m : moves) {
        SCOPED_TRACE(where(m.from).toStdString());
        m.from->setFocus();
        Heard heard;
        QTest::keyClick(m.from, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), m.lands);
        EXPECT_EQ(told(heard).toStdString(), where(m.lands).toStdString());
    }
}

// A group whose option ticked now is not the one that last had the focus
// (a list's grid, entered, ticks its option): Tab enters it at the ticked
// option in one move, told alone.
TEST_F(ReaderFocus, AnOptionGroupIsEnteredAtItsTickedOptionToldOnce)
{
    QLineEdit* before = add(new QLineEdit, "before");
    auto* group = add(new QGroupBox, "group");
    auto* inGroup = new QVBoxLayout(group);
    QRadioButton* options[3];
    for (int i = 0; i < 3; ++i) {
        inGroup->addWidget(options[i] = new QRadioButton(QStringLiteral("Opção")));
        options[i]->setObjectName(QStringLiteral("option%1").arg(i));
    }
    platform::LeaveChecks fields(&screen);
    options[0]->setChecked(true);
    show();
    for (int ticked : {0, 2, 1}) {
        SCOPED_TRACE(ticked);
        options[ticked]->setChecked(true);
        before->setFocus();
        Heard heard;
        const QList<QWidget*> moves = testing_support::movesOf(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), options[ticked]);
        EXPECT_EQ(moves.size(), 1);
        EXPECT_EQ(told(heard).toStdString(), where(options[ticked]).toStdString());
        heard.clear();
        QTest::keyClick(options[ticked], Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(told(heard).toStdString(), where(before).toStdString());
    }
}

// A grid reached by Tab tells the cell the keys are on, with its heading,
// once; one whose current cell is in a hidden column tells its row's first
// shown cell.
TEST_F(ReaderFocus, AGridReachedTellsItsCurrentCellAndItsHeading)
{
    QLineEdit* before = add(new QLineEdit, "before");
    auto* grid = add(new platform::Grid, "grid");
    grid->setAccessibleName(QStringLiteral("Matérias-primas"));
    grid->setCols(3);
    grid->setRows(3);
    const QString cells[3][3] = {{"Código", "Descrição", "Chave"},
                                 {"10", "Areia", "a"},
                                 {"20", "Cal virgem", "b"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid->setTextMatrix(r, c, cells[r][c]);
    grid->setColWidth(0, 900);
    grid->setColWidth(1, 3000);
    show();

    const struct {
        int row, col, hidden;
        const char* heading;
        const char* text;
    } cases[] = {
        {0, 0, -1, "Código", "10"},
        {2, 1, -1, "Descrição", "Cal virgem"},
        {1, 0, -1, "Código", "10"},
        {2, 2, 2, "Código", "20"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        grid->setColumnHidden(2, k.hidden == 2);
        // None yet: the view makes the first cell current as it takes the focus.
        if (k.row > 0)
            grid->setCurrentCell(k.row - 1, k.col);
        before->setFocus();
        Heard heard;
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), grid);
        const QList<Heard::Event> focus = heard.of(QAccessible::Focus);
        ASSERT_EQ(focus.size(), 1) << told(heard).toStdString();
        EXPECT_EQ(focus[0].object, grid);
        EXPECT_EQ(focus[0].role, QAccessible::Cell);
        EXPECT_EQ(focus[0].name.toStdString(), k.text);
        EXPECT_EQ(focus[0].headings.join(u'|').toStdString(), k.heading);
    }
}

}  // namespace
