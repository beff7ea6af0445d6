// Screens are named by their ids: the form names the program has always
// used come out of one table, and no source writes one as a string.
#include "core/screen_id.h"
#include "support/program_sources.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(ScreenId, FormNamesAreTheProgramsAndLookUpBothWays)
{
    const struct {
        core::ScreenId id;
        const char* name;
    } cases[] = {
        {core::ScreenId::frmQDX, "frmQDX"},
        {core::ScreenId::frmQDXCadast, "frmQDXCadast"},
        {core::ScreenId::frminvntaguar, "frminvntaguar"},
        {core::ScreenId::frmfontepolucatmsf, "frmfontepolucatmsf"},
        {core::ScreenId::FrmOutrgConsl, "FrmOutrgConsl"},
        {core::ScreenId::FrmResduDispsFora, "FrmResduDispsFora"},
        {core::ScreenId::frmImportacaoDir, "frmImportacaoDir"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::formName(c.id).toStdString(), c.name);
        EXPECT_EQ(core::screenIdOf(QString::fromLatin1(c.name)), c.id) << c.name;
    }
    QSet<QString> names;
    for (core::ScreenId id : core::allScreens()) {
        EXPECT_EQ(core::screenIdOf(core::formName(id)), id) << core::formName(id).toStdString();
        names.insert(core::formName(id));
    }
    EXPECT_EQ(names.size(), qsizetype(core::allScreens().size())) << "a form name given twice";
    // Names are told apart as the program always told them: by every letter and its case.
    for (const char* other : {"frmOutra", "frmoutrgconsl", "FrmQDX", "frmQDX ", ""})
        EXPECT_EQ(core::screenIdOf(QString::fromLatin1(other)), std::nullopt) << other;
}

// A form name written as a string would open, or fail to open, a screen
// the build never checked.
TEST(ScreenId, NoSourceWritesAFormNameAsAString)
{
    QSet<QString> names;
    for (core::ScreenId id : core::allScreens())
        names.insert(core::formName(id));
    static const QRegularExpression lineComment(QStringLiteral(R"(//.*$)"));
    static const QRegularExpression literal(QStringLiteral(R"-("((?:[^"\\]|\\.)*)")-"));
    const auto sources = testing_support::programSources();
    QStringList found;
    for (const auto& [path, text] : sources) {
        const QStringList lines = text.split(u'\n');
        for (int n = 0; n < lines.size(); ++n) {
            const QString code = QString(lines[n]).remove(lineComment);
            for (auto m = literal.globalMatch(code); m.hasNext();)
                if (names.contains(m.next().captured(1)))
                    found << QStringLiteral("%1:%2: %3").arg(path).arg(n + 1).arg(code.trimmed());
        }
    }
    EXPECT_GT(sources.size(), 100u) << "no sources under " << testing_support::programSourceDir().toStdString();
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

}  // namespace
