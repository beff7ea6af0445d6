/*
 * Gives the unit screen tests a store with two full declarations and the sanitary effluent's rows
 * added to each, then opens the first of them. A test shows the unit list through openList, works
 * on it, and asks sanitaryPlaces where the effluent's rows now hang. The expected answer comes
 * from placedOn, which builds the same "TABLE unit/step" texts, so the two lists can be compared
 * directly. The second declaration holds the same unit, step and effluent numbers under its own
 * key, so a change that reaches past the open declaration shows up in its places.
 */
#pragma once

#include "core/context.h"
#include "platform/grid.h"
#include "sections/units/frmUniddProdt.h"
#include "sections/units/frmUniddProdtConsl.h"
#include "sections/units/screens.h"
#include "support/fixtures.h"
#include "support/section_test.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

// The sanitary effluent's rows and its point all on one "unit/step".
inline QStringList placedOn(const QString& unitAndStep)
{
    // The tables stand in the order in which sanitaryPlaces reads them; a change to one order
    // needs the same change in the other. "2/1" gives "AGUA 2/1", "AGUAPOLNT 2/1" and so on, five
    // entries.
    QStringList places;
    for (const char* table : {"AGUA", "AGUAPOLNT", "AGUATRATM", "EMPRSMONTR", "EMPRSMONTRPOLNT"})
        places << QString("%1 %2").arg(table, unitAndStep);
    return places;
}

// The unit screens with the screens around them standing in, and a full
// declaration open whose sanitary effluent hangs on unit 2, step 1, with its
// pollutant, its treatment and its monitoring point.
class UnitsTest : public testing_support::SectionTest {
protected:
    // Written to NPROCS in the effluent tables and to NMONTR in the monitoring tables, so one
    // number finds the rows in all five.
    static constexpr int kSanitary = 999901;

    UnitsTest()
    {
        for (const char* form : {"frmChamnConsl", "frmMateriaPrimaConsl"})
            host.standIn(form);
        units::registerScreens(store.navigator);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        // The rows carry the declaration's key, so they follow its creation.
        addSanitaryRows(key);
        other = testing_support::fullDeclarationWithEverySection(store.db(), {258, 7654320, QDate(2024, 3, 15), "OUTRA"});
        addSanitaryRows(other);
        testing_support::openDeclaration(store.ctx, key);
    }

    // What the sanitary effluent carries beside its AGUA row, where that row hangs.
    void addSanitaryRows(const testing_support::DeclarationKey& k)
    {
        // These three values lead every parameter list, and each call adds the rest in column
        // order: for AGUAPOLNT 3 + 13 values fill the 16 placeholders.
        const QVariantList id{k.code.nmuncp, k.code.nseqnc, k.ainfrm};
        auto exec = [&](const char* sql, const QVariantList& more) { store.db().execute(sql, id + more); };
        exec("INSERT INTO AGUAPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, NPOLNT, IFORMAOBTNC, "
             "QCONCNBRUTA, ISINALCONCNBRUTA, QEXPNTCONCNBRUTA, CUNIDDMEDDA, QCONCNFINAL, ISINALCONCNFINAL, "
             "QEXPNTCONCNFINAL, CUNIDDMEDDA1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {2, kSanitary, 1, 201, "C", 300.0, "+", 0, 9101, 60.0, "+", 0, 9101});
        exec("INSERT INTO AGUATRATM (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, NTRATM, NSEQNCTRATM) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {2, kSanitary, 1, 20, 1});
        exec("INSERT INTO EMPRSMONTR (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT) "
             "VALUES (?, ?, ?, ?, ?, ?, ?)",
             {2, "AG", kSanitary, 1});
        exec("INSERT INTO EMPRSMONTRPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT, NPOLNT, "
             "NPERDC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {2, "AG", kSanitary, 1, 201, 5});
    }

    // Where the sanitary effluent's rows stand, table by table: "unit/step".
    QStringList sanitaryPlaces(const testing_support::DeclarationKey& k)
    {
        QStringList places;
        const QVariantList id{k.code.nmuncp, k.code.nseqnc, k.ainfrm};
        // A table without a matching row adds nothing and one with two adds two, so a lost or
        // doubled row changes the list.
        for (const char* table : {"AGUA", "AGUAPOLNT", "AGUATRATM"})
            for (const platform::Row& r :
                 store.db().query(QString("SELECT NUNIDD, NPROCSIDENT FROM %1 WHERE NMUNCP = ? AND NSEQNC = ? "
                                          "AND AINFRM = ? AND NPROCS = ?")
                                      .arg(table),
                                  id + QVariantList{kSanitary}))
                places << QString("%1 %2/%3").arg(table, r["NUNIDD"].toString(), r["NPROCSIDENT"].toString());
        // Here the step stands in NMONTRIDENT, and IMONTR must match the "AG" that addSanitaryRows
        // writes.
        for (const char* table : {"EMPRSMONTR", "EMPRSMONTRPOLNT"})
            for (const platform::Row& r :
                 store.db().query(QString("SELECT NUNIDD, NMONTRIDENT FROM %1 WHERE NMUNCP = ? AND NSEQNC = ? "
                                          "AND AINFRM = ? AND IMONTR = ? AND NMONTR = ?")
                                      .arg(table),
                                  id + QVariantList{"AG", kSanitary}))
                places << QString("%1 %2/%3").arg(table, r["NUNIDD"].toString(), r["NMONTRIDENT"].toString());
        return places;
    }

    // included: the unit number an edit screen hands the list back.
    units::frmUniddProdtConsl* openList(const QString& included = {})
    {
        store.navigator.showPrepared("frmUniddProdtConsl", [&](core::Screen* s) {
            if (auto* list = qobject_cast<units::frmUniddProdtConsl*>(s))
                list->selectIncluded(included);
        });
        auto* list = qobject_cast<units::frmUniddProdtConsl*>(host.currentScreen());
        // Null when the screen now showing is not the unit list, so a caller checks the result
        // before using it.
        if (list)
            testing_support::showActive(list);
        return list;
    }

    testing_support::DeclarationKey key;
    // Stays unopened.
    testing_support::DeclarationKey other;
};
