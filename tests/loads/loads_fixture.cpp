/*
 * Writes and reads the rows that the load tests need, straight through SQL. The insert helpers
 * place pollutants, units, steps and treatments under a declaration key. The readers bring back
 * loads, places and balance flows after the code under test has run. Nothing is kept between
 * calls, and the declaration itself has to be created first by the shared fixtures.
 */
#include "loads_fixture.h"

#include <QStringList>

namespace loads_testing {

void insertPollutant(platform::Database& db, const DeclarationKey& k, int nunidd, int nprocs, int step,
                     const Pollutant& p)
{
    // The three kUntouched values at the end fill efficiency, raw load and final load, in column
    // order. A later -1 in one of them shows that the routine did not write it.
    db.execute("INSERT INTO AGUAPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, NPOLNT, IFORMAOBTNC, "
               "QCONCNBRUTA, ISINALCONCNBRUTA, QEXPNTCONCNBRUTA, CUNIDDMEDDA, QCONCNFINAL, ISINALCONCNFINAL, "
               "QEXPNTCONCNFINAL, CUNIDDMEDDA1, PEFICNTRATM, QCARGABRUTA, ISINALCARGABRUTA, QEXPNTCARGABRUTA, "
               "QCARGAFINAL, ISINALCARGAFINAL, QEXPNTCARGAFINAL) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, 'C', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '+', 0, ?, '+', 0)",
               {k.code.nmuncp, k.code.nseqnc, k.ainfrm, nunidd, nprocs, step, p.npolnt, p.rawMantissa, p.rawSign,
                p.rawExponent, p.rawUnit, p.finalMantissa, p.finalSign, p.finalExponent, p.finalUnit, kUntouched,
                kUntouched, kUntouched});
}

Stored stored(platform::Database& db, const DeclarationKey& k, int nprocs, int npolnt)
{
    const platform::Rows rows = db.query("SELECT QCARGABRUTA, QCARGAFINAL, PEFICNTRATM FROM AGUAPOLNT "
                                         "WHERE NMUNCP = ? AND NSEQNC = ? AND NPROCS = ? AND NPOLNT = ?",
                                         {k.code.nmuncp, k.code.nseqnc, nprocs, npolnt});
    // The step is not part of the search, so one pollutant on two steps of the same effluent gives
    // two rows. That case and a missing row both read back as zeros, which differ from kUntouched.
    if (rows.size() != 1)
        return {};
    return {rows[0]["QCARGABRUTA"].toDouble(), rows[0]["QCARGAFINAL"].toDouble(),
            rows[0]["PEFICNTRATM"].toDouble()};
}

void addUnit(platform::Database& db, const DeclarationKey& k, int nunidd, const char* type)
{
    db.execute("INSERT INTO EMPRSUNIDD (NMUNCP, NSEQNC, AINFRM, NUNIDD, DUNIDD, IUNIDD) VALUES (?, ?, ?, ?, ?, ?)",
               {k.code.nmuncp, k.code.nseqnc, k.ainfrm, nunidd, QStringLiteral("UNIDADE %1").arg(nunidd), type});
}

void addStep(platform::Database& db, const DeclarationKey& k, int nunidd, int step)
{
    // The process number is fixed, so steps of a unit differ by NPROCSIDENT alone.
    db.execute("INSERT INTO EMPRSPROCS (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, DPROCS) "
               "VALUES (?, ?, ?, ?, ?, 1050, 'Extrusão')",
               {k.code.nmuncp, k.code.nseqnc, k.ainfrm, nunidd, step});
}

void addTreatment(platform::Database& db, const DeclarationKey& k, int nunidd, int nprocs, int step, int ntratm)
{
    // The sequence number is fixed at 1, which suits one treatment per place.
    db.execute("INSERT INTO AGUATRATM (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, NTRATM, NSEQNCTRATM) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
               {k.code.nmuncp, k.code.nseqnc, k.ainfrm, nunidd, nprocs, step, ntratm});
}

SanitaryPlace sanitaryPlace(platform::Database& db, const DeclarationKey& k)
{
    // A table name cannot be bound as a parameter, so it is put into the text from the literals
    // below.
    const auto places = [&](const char* table) {
        QStringList list;
        // Rows at one place count once. A table whose rows are split gives several places, such as
        // "1/1 2/1", and a table without rows gives empty text.
        for (const platform::Row& row :
             db.query(QStringLiteral("SELECT DISTINCT NUNIDD, NPROCSIDENT FROM %1 WHERE NMUNCP = ? AND NSEQNC = ? "
                                     "AND NPROCS = 999901 ORDER BY 1, 2")
                          .arg(QString::fromLatin1(table)),
                      {k.code.nmuncp, k.code.nseqnc}))
            list << row.value(0).toString() + "/" + row.value(1).toString();
        return list.join(' ');
    };
    return {places("AGUA"), places("AGUAPOLNT"), places("AGUATRATM")};
}

QVariant balanceMean(platform::Database& db, const DeclarationKey& k, int nrecrshidrc)
{
    return db.scalar("SELECT QCONSMMEDIA FROM AGUABALNCHIDRC WHERE NMUNCP = ? AND NSEQNC = ? AND NRECRSHIDRC = ?",
                     {k.code.nmuncp, k.code.nseqnc, nrecrshidrc});
}

}  // namespace loads_testing
