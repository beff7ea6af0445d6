// The declaration's monitoring summary, folded from its parameter rows.
#include "chimney_pollutants_fixture.h"
#include "core/monitoring_summary.h"

namespace {

struct Summary {
    const char* name;
    bool effluent;  // the declaration keeps its effluent parameter
    bool chimney;   // ... and its chimney parameter
    // The same text is expected twice, as the return value and as the stored column. With no kind
    // left it is a single blank, not NULL and not an empty string.
    QString expected;
};

void PrintTo(const Summary& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class MonitoringSummary : public ChimneyPollutantsTest, public ::testing::WithParamInterface<Summary> {
protected:
    // Reads the stored summary by the three key columns, so the two declarations of the fixture
    // can be told apart.
    QVariant stored(const testing_support::DeclarationKey& k)
    {
        return db().scalar("SELECT IMONTR FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?", id(k));
    }
};

TEST_P(MonitoringSummary, ComesFromTheKindsOfTheParameterRows)
{
    const Summary& s = GetParam();
    // A point left without parameters counts for nothing.
    if (!s.effluent)
        db().execute("DELETE FROM EMPRSMONTRPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IMONTR = 'AG'",
                     id(key));
    if (!s.chimney)
        db().execute("DELETE FROM EMPRSMONTRPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IMONTR = 'AR'",
                     id(key));
    // NULL matches none of the four expected texts. A store that forgot to filter by the
    // declaration would therefore change this value and be noticed, even where both declarations
    // have the same kinds of rows.
    db().execute("UPDATE EMPRSINVNT SET IMONTR = NULL WHERE NSEQNC = ?", {other.code.nseqnc});
    const QVariant before = stored(other);

    EXPECT_EQ(core::storeMonitoringSummary(db(), {{key.code.nmuncp, key.code.nseqnc}, key.ainfrm}), s.expected);
    EXPECT_EQ(stored(key), QVariant(s.expected));
    EXPECT_EQ(stored(other), before) << "another declaration";
}

// The four cases cover both flags in both states. With the 'AG' and the 'AR' rows kept the result
// is "RG"; with one kind deleted it is the code of the other.
INSTANTIATE_TEST_SUITE_P(Kinds, MonitoringSummary,
                         ::testing::Values(Summary{"None", false, false, " "}, Summary{"EffluentOnly", true, false, "AG"},
                                           Summary{"ChimneyOnly", false, true, "AR"},
                                           Summary{"Both", true, true, "RG"}),
                         [](const ::testing::TestParamInfo<Summary>& p) { return std::string(p.param.name); });

TEST(MonitoringKindFold, IgnoresOrderAndUnknownKinds)
{
    using core::foldMonitoringKind;
    // The fold starts from the blank of "no kind yet" and takes one kind at a time. Here AR comes
    // before AG and the result is still RG.
    EXPECT_EQ(foldMonitoringKind(foldMonitoringKind(" ", "AR"), "AG"), "RG");
    // The spelled-out kinds are accepted as well as the codes, and the two together reach the same
    // RG.
    EXPECT_EQ(foldMonitoringKind(foldMonitoringKind(" ", "Despejo"), "Chaminé"), "RG");
    // RG already holds both kinds, so a further AG changes nothing.
    EXPECT_EQ(foldMonitoringKind("RG", "AG"), "RG");
    EXPECT_EQ(foldMonitoringKind("AG", "AG"), "AG");
    // An unknown kind leaves the value folded so far as it was, here the blank.
    EXPECT_EQ(foldMonitoringKind(" ", "XX"), " ");
}

}  // namespace
