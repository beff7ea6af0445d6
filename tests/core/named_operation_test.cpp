// An operation handed from a list to its edit screen: its enum's value,
// read from and shown as the name the screens have always used.
#include "core/named_operation.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

enum class Probe { None, Include, Alter };
inline constexpr core::OperationName<Probe> kProbeNames[] = {{Probe::Include, "Incluir_X"}, {Probe::Alter, "X_A"}};
// The argument only selects the overload: its type lets the template, declared earlier in the
// header, find this table by argument-dependent lookup, so the function must stay in the enum's
// own namespace.
constexpr const auto& operationNames(Probe) { return kProbeNames; }
using Named = core::NamedOperation<Probe>;

// A name written in the code is looked up as the program builds.
static_assert(Named("Incluir_X").value() == Probe::Include);
static_assert(Named("X_A") == Probe::Alter);
static_assert(Named().isEmpty() && !Named(Probe::Alter).isEmpty());
// None has no row in the table, so its name comes out empty.
static_assert(Named::nameOf(Probe::Alter) == "X_A" && Named::nameOf(Probe::None).empty());

// Each of these tables breaks one rule: an operation listed twice, a name used twice, a name given
// to None, an empty name.
constexpr core::OperationName<Probe> kTwice[] = {{Probe::Include, "A"}, {Probe::Include, "B"}};
constexpr core::OperationName<Probe> kSameName[] = {{Probe::Include, "A"}, {Probe::Alter, "A"}};
constexpr core::OperationName<Probe> kNoneNamed[] = {{Probe::None, "A"}};
constexpr core::OperationName<Probe> kEmptyName[] = {{Probe::Include, ""}};
static_assert(core::namesEachOnce(kProbeNames));
static_assert(!core::namesEachOnce(kTwice) && !core::namesEachOnce(kSameName) && !core::namesEachOnce(kNoneNamed) &&
              !core::namesEachOnce(kEmptyName));

TEST(NamedOperation, TextReadAtRunTimeFindsItsOperationOrNone)
{
    // Only the whole, exact name matches: another case, a trailing space or a mere beginning such
    // as "Incluir" gives None.
    const struct {
        QString text;
        Probe operation;
    } cases[] = {
        {"Incluir_X", Probe::Include}, {"X_A", Probe::Alter}, {"", Probe::None},
        {"incluir_x", Probe::None},    {"X_A ", Probe::None}, {"Incluir", Probe::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Named fromText = c.text;
        EXPECT_EQ(fromText.value(), c.operation);
        // Starts from Alter so that text without a match must overwrite the old value with None,
        // not leave it.
        Named assigned(Probe::Alter);
        assigned = c.text;
        EXPECT_EQ(assigned.value(), c.operation);
        const char* latin = "Incluir_X";
        // A pointer variable is no constant expression, so this name is looked up at run time,
        // unlike a literal.
        assigned = latin;
        EXPECT_EQ(assigned.value(), Probe::Include);
    }
}

TEST(NamedOperation, ReadsAsItsNameAndComparesByIt)
{
    const Named alter = Probe::Alter;
    EXPECT_EQ(alter.name(), QString("X_A"));
    EXPECT_EQ(QString(alter), QString("X_A"));
    EXPECT_EQ(alter.toStdString(), "X_A");
    EXPECT_EQ("op " + alter, QString("op X_A"));
    EXPECT_TRUE(alter == "X_A");
    EXPECT_TRUE(alter == QString("X_A"));
    EXPECT_FALSE(alter == "Incluir_X");
    EXPECT_TRUE(alter == Probe::Alter);
    EXPECT_TRUE(alter != Named(Probe::Include));

    // None reads as empty, and text no operation has matches none.
    const Named none = QString("SUP_X");
    // Stricter than isEmpty(): a QString made from "" is empty yet not null.
    EXPECT_TRUE(none.name().isNull());
    EXPECT_TRUE(none.isEmpty());
    // The unmatched text is not kept, so even the text it was made from compares unequal.
    EXPECT_FALSE(none == "SUP_X");
    EXPECT_TRUE(none == "");

    std::ostringstream printed;
    printed << alter;
    EXPECT_EQ(printed.str(), "X_A");
}

}  // namespace
