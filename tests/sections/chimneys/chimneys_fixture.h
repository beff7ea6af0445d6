/*
 * Sets up the store, host and context in which the chimney tests run, and offers helpers that
 * write rows straight into the tables. A test usually adds its rows first and then calls openList,
 * so that the screen finds them when it is shown. The helpers fill the key columns from the
 * declaration opened by the constructor, and stored reads a single column back to check what a
 * screen wrote.
 */
#pragma once

#include "core/context.h"
#include "platform/grid.h"
#include "sections/chimneys/frmChamn.h"
#include "sections/chimneys/frmChamnConsl.h"
#include "sections/chimneys/screens.h"
#include "support/fixtures.h"
#include "support/section_test.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

// The chimney screens with the screens around them standing in, and two
// full declarations, the first one open. Each has chimney 1, which the
// boiler discharges through, with its pollutant and its monitored point.
class ChimneysTest : public testing_support::SectionTest {
protected:
    ChimneysTest()
    {
        for (const char* form : {"frmQDX", "frmUniddProdtConsl", "frmChamnPolntConsl"})
            host.standIn(form);
        chimneys::registerScreens(store.navigator);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        // Several tests filter on NSEQNC alone, so the two declarations must differ in it. The
        // second one shows whether a screen touches rows outside the open declaration.
        other = testing_support::fullDeclarationWithEverySection(store.db(), {258, 7654320, QDate(2024, 3, 15), "OUTRA"});
        testing_support::openDeclaration(store.ctx, key);
    }

    // A chimney of the open declaration with its geometry only.
    void addChimney(int number, const testing_support::DeclarationKey* k = nullptr)
    {
        // Without k the row goes to the open declaration. The chimney gets no source, pollutant or
        // point.
        store.db().execute("INSERT INTO ARCHAMN (NMUNCP, NSEQNC, AINFRM, NCHAMNIDENT, QUTMN, QUTME, QALTTD, QALTRA, "
                           "QDIAMT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           id(k ? *k : key) + QVariantList{number, 7400000, 300000, 700, 20, 1.5});
    }
    void addPollutant(int chimney, int npolnt = 503)
    {
        store.db().execute("INSERT INTO ARCHAMNPOLNT (NMUNCP, NSEQNC, AINFRM, NCHAMNIDENT, NPOLNT, QEMISS, "
                           "CUNIDDMEDDA) VALUES (?, ?, ?, ?, ?, ?, ?)",
                           id(key) + QVariantList{chimney, npolnt, 2.0, 2412});
    }
    // Adds two rows that belong together: the point, numbered after its chimney, and one parameter
    // of it. The key values, including the 0s and 'AR', must agree in both inserts.
    void addPoint(int chimney, int npolnt = 503)
    {
        store.db().execute("INSERT INTO EMPRSMONTR (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT) "
                           "VALUES (?, ?, ?, 0, 'AR', ?, 0)",
                           id(key) + QVariantList{chimney});
        store.db().execute("INSERT INTO EMPRSMONTRPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, "
                           "NMONTRIDENT, NPOLNT, NPERDC) VALUES (?, ?, ?, 0, 'AR', ?, 0, ?, 9)",
                           id(key) + QVariantList{chimney, npolnt});
    }

    QVariant stored(int chimney, const char* column)
    {
        // A placeholder can bind values but not a column name, so the name is put into the text.
        // Pass literal column names.
        return store.db().scalar(QString("SELECT %1 FROM ARCHAMN WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? "
                                         "AND NCHAMNIDENT = ?")
                                     .arg(column),
                                 id(key) + QVariantList{chimney});
    }

    // Gives null when another screen is current, so callers assert the result before using it.
    chimneys::frmChamnConsl* openList()
    {
        store.navigator.show("frmChamnConsl");
        auto* list = current<chimneys::frmChamnConsl>();
        if (list)
            testing_support::showActive(list);
        return list;
    }

    testing_support::DeclarationKey key;
    testing_support::DeclarationKey other;
};
