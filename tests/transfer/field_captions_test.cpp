// The captions a refused value is told by are the transfer tables' text
// columns, and read as the screens show them.
#include "declaration/frmEntrg.h"
#include "declaration/frmQDXCadast.h"
#include "sections/effluents/frminvntagua.h"
#include "sections/steps/frmProcs.h"
#include "sections/units/frmUniddProdt.h"
#include "sections/waste/FrmResduDispsFora.h"
#include "sections/waste/frmResduArmznFora.h"
#include "sections/water_balance/frmBalancHidrc.h"
#include "shell/shell_fixture.h"
#include "shell/suggestions_panel.h"
#include "support/fixtures.h"
#include "support/test_store.h"
#include "support/widgets.h"
#include "transfer/field_captions.h"
#include "transfer/transfer_format.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>

using testing_support::find;
using transfer::FieldCaption;
using testing_support::control;

namespace {

// A caption as the user reads it: no access-key mark, no blanks doubled or
// at the ends, no closing colon.
QString read(QString text)
{
    text.remove(u'&');
    text = text.simplified();
    if (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

QString captionOf(QWidget* w)
{
    if (!w)
        return {};
    if (auto* frame = qobject_cast<QGroupBox*>(w))
        return read(frame->title());
    if (auto* label = qobject_cast<QLabel*>(w))
        return read(label->text());
    ADD_FAILURE() << w->objectName().toStdString() << " is no caption";
    return {};
}

std::optional<FieldCaption> captionIn(const char* table, const char* column, const QVariantMap& row = {})
{
    return transfer::fieldCaption(table, column, [&row](const QString& name) { return row.value(name); });
}

// Every entry names a text column of a transfer table, and each column's
// last entry holds for any row, so that no row goes without a caption.
TEST(FieldCaptions, NameTextColumnsOfTheTransferTablesForEveryRow)
{
    testing_support::TestStore store;
    QHash<QString, bool> lastHoldsForAll;
    for (const transfer::CaptionedColumn& c : transfer::captionedColumns()) {
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        SCOPED_TRACE((table + u'.' + column).toStdString());
        EXPECT_TRUE(transfer::isSectionTable(table));
        std::optional<platform::ColumnKind> kind;
        for (const platform::Column& stored : store.db().columns(table))
            if (stored.name == column)
                kind = stored.kind;
        ASSERT_TRUE(kind.has_value());
        EXPECT_TRUE(*kind == platform::ColumnKind::Text || *kind == platform::ColumnKind::Memo);
        EXPECT_FALSE(QString::fromUtf8(c.screen).isEmpty() || QString::fromUtf8(c.field).isEmpty());
        lastHoldsForAll[table + u'.' + column] = !c.when;
    }
    for (auto it = lastHoldsForAll.cbegin(); it != lastHoldsForAll.cend(); ++it)
        EXPECT_TRUE(it.value()) << it.key().toStdString() << " has rows without a caption";
    // A column typed nowhere has none.
    EXPECT_FALSE(captionIn("EMPRS", "DATIVD"));
    EXPECT_FALSE(captionIn("SUGESTOES", "DRAZAOSOCIL"));
}

// What a screen shows: its title and the caption of one field.
struct Shown {
    QString screen;
    QString field;
};

class ScreenCaptions : public ::testing::Test {
protected:
    ScreenCaptions()
    {
        const auto key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
    }

    template <class S>
    Shown onScreen(const char* caption)
    {
        S screen(store.ctx);
        return {read(screen.windowTitle()), captionOf(find<QWidget>(&screen, caption))};
    }

    testing_support::TestStore store;
};

// For a few fields across the screens, the one a column is typed in by the
// kind of row among them, the table's captions are the screen's own.
TEST_F(ScreenCaptions, AreTheTitleAndTheLabelTheScreenShows)
{
    using namespace declaration;
    const struct {
        const char* table;
        const char* column;
        QVariantMap row;
        std::function<Shown()> shown;
    } cases[] = {
        {"EMPRS", "DRAZAOSOCIL", {}, [&] { return onScreen<frmQDXCadast>("lblRazaoSocial"); }},
        {"EMPRSINVNT", "DRESPN", {}, [&] { return onScreen<frmQDXCadast>("lblResponsavel"); }},
        {"ENTRG", "DNOME", {}, [&] { return onScreen<frmEntrg>("lblDNOME"); }},
        {"EMPRSUNIDD", "DUNIDD", {}, [&] { return onScreen<units::frmUniddProdt>("FramedUniddProdt"); }},
        {"EMPRSPROCS", "DPROCSCOMPL", {}, [&] { return onScreen<steps::frmProcs>("lbldProcsCompl"); }},
        {"AGUABALNCCOMPM", "DHIDRCCOMPM", {},
         [&] { return onScreen<water_balance::frmBalancHidrc>("Lblcabcl(0)"); }},
        {"AGUA", "DDISPSFINALCOMPM", {{"NPROCS", 999901}}, [&] { return onScreen<frmQDXCadast>("lblOutros"); }},
        {"AGUA", "DDISPSFINALCOMPM", {{"NPROCS", 100202}},
         [&] { return onScreen<effluents::frminvntagua>("Label20"); }},
        {"RESDUDESTNFORA", "DRAZAOSOCIL", {{"CDESTNRESDU", "S04"}},
         [&] { return onScreen<waste::frmResduArmznFora>("lblRazao"); }},
        {"RESDUDESTNFORA", "DRAZAOSOCIL", {{"CDESTNRESDU", "R02"}},
         [&] { return onScreen<waste::FrmResduDispsFora>("lblRazao"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const std::optional<FieldCaption> caption = captionIn(c.table, c.column, c.row);
        ASSERT_TRUE(caption);
        const Shown shown = c.shown();
        EXPECT_EQ(caption->screen.toStdString(), shown.screen.toStdString());
        EXPECT_EQ(caption->field.toStdString(), shown.field.toStdString());
    }
}

// The suggestions open from the home screen's entry; their box's only
// caption is the name it is read by.
class SuggestionCaption : public ShellTest {
protected:
    SuggestionCaption() : ShellTest(testing_support::TestStore::Start::WithStore) {}
};

TEST_F(SuggestionCaption, IsTheHomeEntryAndTheBoxName)
{
    shell::MDIForm1::load(store.ctx);
    shell::F1_TelaPrincipal* home = shell::F1_TelaPrincipal::existing();
    ASSERT_TRUE(home);
    const std::optional<FieldCaption> caption = captionIn("SUGESTOES", "SUGESTAO");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->screen.toStdString(), captionOf(find<QLabel>(home, "Label13")).toStdString());
    EXPECT_EQ(caption->field.toStdString(),
              control<QPlainTextEdit>(home->suggestionsPanel(), "Text1")->accessibleName().toStdString());
}

}  // namespace
