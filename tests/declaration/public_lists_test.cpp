// The offices, the office serving each municipality and each municipality's
// management unit a new store knows, checked against the agency's and the
// state's public lists they are made from.

#include "public_lists.h"

#include "declaration/registration_rules.h"
#include "declaration/registration_store.h"
#include "support/test_store.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class PublicLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lists name a municipality by its IBGE code; the postal
        // service's list gives that code with the name the program spells.
        QHash<QString, qint32> byName;
        for (const platform::Row& r : db().query("SELECT NMUNCP, DMUNCP FROM MUNCP WHERE NMUNCP BETWEEN 150 AND 794"))
            byName.insert(matchKey(r["DMUNCP"].toString()), r["NMUNCP"].toInt());
        for (const QStringList& r : tsv(":/postal/cep-faixas-municipios-sp.tsv")) {
            ASSERT_TRUE(byName.contains(matchKey(r[1]))) << r[1].toStdString();
            byIbge.insert(r[0], byName.value(matchKey(r[1])));
        }
        ASSERT_EQ(byIbge.size(), 645);
    }

    platform::Database& db() { return store.db(); }

    QVariant office(const QString& name, const char* column)
    {
        return db().scalar(QString("SELECT %1 FROM REGNL WHERE DRESMDREGNL = ?").arg(column), {name});
    }

    testing_support::TestStore store;
    QHash<QString, qint32> byIbge;
};

TEST_F(PublicLists, EveryOfficeOfTheAgencysListIsListedWithItsPostalCodeAndNoOther)
{
    const QList<QStringList> offices = tsv(":/lists/agencias-ambientais-sp.tsv");
    ASSERT_EQ(offices.size(), 46);
    QSet<int> numbers;
    for (const QStringList& o : offices) {
        SCOPED_TRACE(o[0].toStdString());
        ASSERT_EQ(o.size(), 9);
        const platform::Rows rows =
            db().query("SELECT NREGNL, CCEP, ISITCA, DEMAIL FROM REGNL WHERE DRESMDREGNL = ?", {o[0]});
        ASSERT_EQ(rows.size(), 1);
        const int number = rows[0]["NREGNL"].toInt();
        EXPECT_EQ(number == 1, o[0] == "Sede");
        EXPECT_GE(number, 1);
        EXPECT_LT(number, 100);
        numbers.insert(number);
        EXPECT_EQ(rows[0]["CCEP"].toLongLong(), QString(o[6]).remove(u'-').toLongLong());
        EXPECT_TRUE(rows[0]["ISITCA"].isNull());
        EXPECT_TRUE(rows[0]["DEMAIL"].isNull());
    }
    EXPECT_EQ(numbers.size(), 46);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM REGNL WHERE NREGNL < 100 AND ISITCA IS NULL").toInt(), 46);
}

// An office keeps its number where its name is the same; an office the list
// no longer holds is still there, withdrawn, with no invented address.
TEST_F(PublicLists, OfficesKeepTheirNumbersAndTheOnesNoLongerListedAreWithdrawn)
{
    const struct {
        int number;
        const char* name;
    } kept[] = {
        {1, "Sede"},
        {2, "Agência Ambiental de Santos"},
        {6, "Agência Ambiental de Campinas"},
        {16, "Agência Ambiental de São José do Rio Preto"},
        {31, "Agência Ambiental de Avaré"},
        {45, "Agência Ambiental do Tatuapé"},
        {46, "Agência Ambiental de Pinheiros"},
    };
    for (const auto& k : kept)
        EXPECT_EQ(office(k.name, "NREGNL").toInt(), k.number) << k.name;

    const struct {
        int number;
        const char* name;
    } withdrawn[] = {
        {23, "Agência Ambiental de Santo André"},     {24, "Agência Ambiental de São Bernardo do Campo"},
        {30, "Agência Ambiental de Ourinhos"},        {33, "Agência Ambiental de Jaú"},
        {40, "Agência Ambiental de Caraguatatuba"},   {100, "Setor de Licenciamento (uso interno)"},
    };
    for (const auto& w : withdrawn) {
        SCOPED_TRACE(w.name);
        const platform::Rows rows = db().query("SELECT * FROM REGNL WHERE NREGNL = ?", {w.number});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0]["DRESMDREGNL"].toString(), w.name);
        EXPECT_FALSE(rows[0]["ISITCA"].isNull());
        for (const char* column : {"DLOGRD", "NLOGRD", "DBAIRR", "CCEP", "NTELFN", "NFAX", "DEMAIL"})
            EXPECT_TRUE(rows[0][column].isNull()) << column;
    }
    EXPECT_EQ(db().scalar("SELECT count(*) FROM REGNL").toInt(), 52);
}

// Outside the capital every postal code of a municipality names the office
// the agency's list gives it, the municipality found by its IBGE code even
// where the list spells its name otherwise.
TEST_F(PublicLists, EachMunicipalityIsServedByTheOfficeTheAgencysListNames)
{
    const QList<QStringList> serving = tsv(":/lists/agencias-municipios-sp.tsv");
    ASSERT_EQ(serving.size(), 645);
    for (const QStringList& s : serving) {
        SCOPED_TRACE(s[0].toStdString() + " " + s[1].toStdString());
        ASSERT_TRUE(byIbge.contains(s[0]));
        const qint32 nmuncp = byIbge.value(s[0]);
        QStringList names;
        for (const platform::Row& r :
             db().query("SELECT DISTINCT r.DRESMDREGNL FROM CEP c JOIN REGNL r ON r.NREGNL = c.NREGNL "
                        "WHERE c.NMUNCP = ? ORDER BY 1",
                        {nmuncp}))
            names << r.value(0).toString();
        if (nmuncp == 714)
            EXPECT_TRUE(names.contains(s[2])) << names.join(", ").toStdString();
        else
            EXPECT_EQ(names, QStringList{s[2]});
    }

    // As the registration finds them.
    const struct {
        qint32 nmuncp;
        const char* cep;
        const char* office;
    } cases[] = {
        {150, "17800-000", "Agência Ambiental de Dracena"},          // Adamantina
        {463, "14210-000", "Agência Ambiental de Jaboticabal"},      // Luís Antônio, "Luiz" in the list
        {711, "12140-000", "Agência Ambiental de Taubaté"},          // São Luiz do Paraitinga, "Luiz" too
        {686, "09010-000", "Agência Ambiental do ABC I"},            // Santo André, its own office withdrawn
        {696, "09750-000", "Agência Ambiental do ABC II"},           // São Bernardo do Campo
        {542, "19900-001", "Agência Ambiental de Assis"},            // Ourinhos
        {714, "01310-100", "Sede"},
        {714, "03063-000", "Agência Ambiental do Tatuapé"},
        {714, "05459-900", "Agência Ambiental de Pinheiros"},
    };
    for (const auto& c : cases) {
        const auto number = declaration::registration_store::postalOffice(
            db(), c.nmuncp, declaration::registration_rules::postalPatterns(c.cep));
        ASSERT_TRUE(number) << c.cep;
        EXPECT_EQ(db().scalar("SELECT DRESMDREGNL FROM REGNL WHERE NREGNL = ?", {*number}).toString(), c.office)
            << c.cep;
    }
}

TEST_F(PublicLists, EveryMunicipalityLiesInTheUnitOfItsSeatUnderTheProgramsName)
{
    const QList<QStringList> units = tsv(":/lists/ugrhi-municipios-sp.tsv");
    ASSERT_EQ(units.size(), 645);
    for (const QStringList& u : units) {
        SCOPED_TRACE(u[0].toStdString() + " " + u[1].toStdString());
        const platform::Rows rows =
            db().query("SELECT NUGRHI FROM MUNCPUGRHI WHERE NMUNCP = ?", {byIbge.value(u[0])});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0]["NUGRHI"].toInt(), u[2].toInt());
    }
    EXPECT_EQ(db().scalar("SELECT count(*) FROM MUNCPUGRHI").toInt(), 645);

    const struct {
        qint32 nmuncp;
        const char* unit;
    } cases[] = {
        {150, "Peixe"},                           // Adamantina
        {258, "Piracicaba, Capivari e Jundiaí"},  // Campinas
        {711, "Paraíba do Sul"},                  // São Luiz do Paraitinga, "Luís" in the list
        {714, "Alto Tietê"},                      // São Paulo
    };
    for (const auto& c : cases)
        EXPECT_EQ(db().scalar("SELECT u.DUGRHI FROM MUNCPUGRHI m JOIN UGRHI u ON u.NUGRHI = m.NUGRHI "
                              "WHERE m.NMUNCP = ?",
                              {c.nmuncp})
                      .toString(),
                  c.unit)
            << c.nmuncp;
}

}  // namespace
