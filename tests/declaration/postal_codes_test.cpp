// The postal codes a new store knows for each place, checked against the
// postal service's ranges the table is made from, the way the registration
// looks a code up.

#include "public_lists.h"

#include "declaration/registration_rules.h"
#include "declaration/registration_store.h"
#include "support/test_store.h"

#include <QHash>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Range {
    qint32 nmuncp;
    QString name;
    qint64 first;
    qint64 last;
};

QString code(qint64 cep)
{
    return QStringLiteral("%1").arg(cep, 8, 10, QLatin1Char('0'));
}

class PostalCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        QHash<QString, qint32> byName;
        for (const platform::Row& r : db().query("SELECT NMUNCP, DMUNCP FROM MUNCP WHERE NMUNCP BETWEEN 150 AND 794"))
            byName.insert(matchKey(r["DMUNCP"].toString()), r["NMUNCP"].toInt());
        ASSERT_EQ(byName.size(), 645);
        for (const QStringList& r : tsv(":/postal/cep-faixas-municipios-sp.tsv")) {
            ASSERT_EQ(r.size(), 4);
            ASSERT_TRUE(byName.contains(matchKey(r[1]))) << r[1].toStdString();
            municipalities.append({byName.value(matchKey(r[1])), r[1], r[2].toLongLong(), r[3].toLongLong()});
        }
        QHash<QString, qint32> byState;
        for (const platform::Row& r : db().query("SELECT NMUNCP, DRESMDMUNCP FROM MUNCP WHERE NMUNCP < 98"))
            byState.insert(r["DRESMDMUNCP"].toString().left(2), r["NMUNCP"].toInt());
        ASSERT_EQ(byState.size(), 26);
        for (const QStringList& r : tsv(":/postal/cep-faixas-uf.tsv"))
            if (byState.contains(r[0]))
                states.append({byState.value(r[0]), r[0], r[1].toLongLong(), r[2].toLongLong()});
    }

    platform::Database& db() { return store.db(); }

    bool found(qint32 nmuncp, qint64 cep)
    {
        return declaration::registration_store::postalOffice(
                   db(), nmuncp, declaration::registration_rules::postalPatterns(code(cep)))
            .has_value();
    }

    // The municipality whose range holds the code, 0 for none.
    qint32 owner(qint64 cep) const
    {
        for (const Range& r : municipalities)
            if (cep >= r.first && cep <= r.last)
                return r.nmuncp;
        return 0;
    }

    // The last code of another range before the code, and the first after it.
    qint64 lastBefore(qint64 cep) const
    {
        qint64 best = -1;
        for (const Range& r : municipalities)
            if (r.last < cep)
                best = std::max(best, r.last);
        return best;
    }
    qint64 firstAfter(qint64 cep) const
    {
        qint64 best = -1;
        for (const Range& r : municipalities)
            if (r.first > cep && (best < 0 || r.first < best))
                best = r.first;
        return best;
    }

    testing_support::TestStore store;
    QList<Range> municipalities;
    QList<Range> states;
};

TEST_F(PostalCodes, EveryMunicipalityKnowsItsWholeRangeAndNoCodeBeyondIt)
{
    ASSERT_EQ(municipalities.size(), 646);
    QSet<qint32> seen;
    for (const Range& r : municipalities) {
        SCOPED_TRACE(r.name.toStdString() + " " + code(r.first).toStdString() + "-" + code(r.last).toStdString());
        seen.insert(r.nmuncp);
        for (const qint64 inside : {r.first, (r.first + r.last) / 2, r.last})
            EXPECT_TRUE(found(r.nmuncp, inside)) << code(inside).toStdString();
        // No two places share a five-digit prefix, so the code just outside
        // is never this place's when another place holds it.
        for (const qint64 next : {r.first - 1, r.last + 1}) {
            const qint32 other = owner(next);
            if (other && other != r.nmuncp)
                EXPECT_FALSE(found(r.nmuncp, next)) << code(next).toStdString();
        }
        // A range may start at a code ending in 001: the codes of its first
        // five-digit prefix belong to no other place, and count as its own.
        for (const qint64 outside : {lastBefore(r.first), firstAfter(r.last)}) {
            const qint32 other = owner(outside);
            if (!other || other == r.nmuncp)
                continue;  // none, or the capital's other range
            EXPECT_FALSE(found(r.nmuncp, outside)) << code(outside).toStdString();
            EXPECT_TRUE(found(other, outside)) << code(outside).toStdString();
        }
    }
    EXPECT_EQ(seen.size(), 645);
}

TEST_F(PostalCodes, TheCapitalKnowsBothItsRanges)
{
    for (const qint64 cep : {1000001, 1310100, 5999999, 8000000, 8490000, 8499999})
        EXPECT_TRUE(found(714, cep)) << cep;
    for (const qint64 cep : {6000000, 7999999, 8500000})
        EXPECT_FALSE(found(714, cep)) << cep;
}

TEST_F(PostalCodes, AnotherStatesEntryKnowsThatStatesCodesOnly)
{
    ASSERT_FALSE(states.isEmpty());
    for (const Range& r : states) {
        SCOPED_TRACE(r.name.toStdString());
        EXPECT_TRUE(found(r.nmuncp, r.first));
        EXPECT_TRUE(found(r.nmuncp, r.last));
        EXPECT_FALSE(found(r.nmuncp, 13083970));  // a code of the state's own municipalities
    }
    // Abroad and unknown places know no code.
    EXPECT_FALSE(found(98, 13083970));
    EXPECT_FALSE(found(99, 13083970));
}

// The offices that served a municipality before keep serving it, one per
// municipality outside the capital.
TEST_F(PostalCodes, EachMunicipalityIsServedByOneListedOffice)
{
    EXPECT_EQ(db().scalar("SELECT count(*) FROM (SELECT NMUNCP FROM CEP WHERE NMUNCP <> 714 "
                          "GROUP BY NMUNCP HAVING count(DISTINCT NREGNL) > 1)")
                  .toInt(),
              0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM CEP c LEFT JOIN REGNL r ON r.NREGNL = c.NREGNL "
                          "WHERE r.NREGNL IS NULL OR r.NREGNL >= 100 OR r.ISITCA IS NOT NULL")
                  .toInt(),
              0);
    const struct {
        qint32 nmuncp;
        qint64 cep;
        qint32 office;
    } kept[] = {{258, 13083970, 6}, {714, 1310100, 1}, {714, 3100000, 45}, {714, 4500000, 46}, {714, 8490000, 45}};
    for (const auto& k : kept)
        EXPECT_EQ(declaration::registration_store::postalOffice(
                      db(), k.nmuncp, declaration::registration_rules::postalPatterns(code(k.cep))),
                  k.office)
            << k.nmuncp << " " << k.cep;
}

}  // namespace
