/*
 * Checks the viewer's rules by calling each one directly with fixed input, without opening a
 * window or writing a page: footer text, page answers, unit list items, key codes and section
 * ranges. The tests that loop over a table put the input or its index in the failure text, so one
 * bad row is named while the rest still run. The range test fills section tables of its own
 * instead of the shared ones.
 */
#include "report/viewer/viewer_rules.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace rules = report::viewer_rules;

namespace {

TEST(ViewerRules, Footers)
{
    EXPECT_EQ(rules::rodape(0, "25"), " ");
    EXPECT_EQ(rules::rodape(3, "25"), QString("&b 3 / 25") + QString(12, QChar(0x00A0)));
}

TEST(ViewerRules, PageAnswers)
{
    // A comma is the decimal mark and a half goes to the even number, so "2,5" gives 2 and "3,5"
    // gives 4.
    const QList<std::pair<QString, std::optional<int>>> cases{
        {"3", 3}, {"2,5", 2}, {"3,5", 4}, {"0", 0}, {"abc", std::nullopt}, {"-1", std::nullopt}, {"4x", std::nullopt},
    };
    for (const auto& [answer, page] : cases)
        EXPECT_EQ(rules::pageAnswer(answer), page) << answer.toStdString();
}

TEST(ViewerRules, UnitItems)
{
    EXPECT_EQ(rules::unitOf(" 3"), 3);
    EXPECT_EQ(rules::unitOf(" 9999"), 9999);
    EXPECT_EQ(rules::unitOf("Todas Unidades"), 0);
}

TEST(ViewerRules, VirtualKeys)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_6, Qt::KeypadModifier, 102}, {Qt::Key_4, Qt::KeypadModifier, 100},
        {Qt::Key_1, Qt::NoModifier, 49},      {Qt::Key_8, Qt::NoModifier, 56},
        {Qt::Key_I, Qt::NoModifier, 73},      {Qt::Key_I, Qt::ShiftModifier, 73},
        {Qt::Key_I, Qt::AltModifier, 0},      {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Right, Qt::KeypadModifier, 39},
    };
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(rules::virtualKey(e), c.code) << c.key;
    }
}

TEST(ViewerRules, DeclarationSectionsEndWhereTheNextPartBegins)
{
    auto tables = std::make_unique<report::SectionTables>();
    // Company 1, chimneys 2-3, units 4, unit 7 at 5-8, unit 3 at 9, balance 10,
    // nothing for 4 to 7, delivery 11; 12 entries.
    const int starts[9] = {1, 2, 4, 10, 11, 11, 11, 11, 11};
    for (int s = 0; s < 9; ++s)
        tables->pagina_secao[0][s + 1] = qint16(starts[s]);
    tables->pagina_secao[7][0] = 5;
    tables->pagina_secao[3][0] = 9;
    const QList<qint64> units{7, 3};
    // Each pair is the first entry and one past the last: {2, 4} covers entries 2 and 3, and {11,
    // 11} is an empty section.
    const std::pair<int, int> expected[9] = {{1, 2}, {2, 4}, {4, 5}, {10, 11}, {11, 11},
                                             {11, 11}, {11, 11}, {11, 11}, {11, 12}};
    for (int s = 0; s < 9; ++s)
        EXPECT_EQ(rules::declarationRange(*tables, s, units, 12), expected[s]) << s;
    // Without units "Unidades" runs up to the water balance.
    EXPECT_EQ(rules::declarationRange(*tables, 2, {}, 12), std::make_pair(4, 10));
}

}  // namespace
