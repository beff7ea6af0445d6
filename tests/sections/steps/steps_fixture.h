/*
 * Gives the tests of this section a common base: a store, a host for the screens, and helpers that
 * open screens, insert rows and count them. A test first prepares its declaration, then calls
 * openOn to put declaration and unit into the context, and then openList, from which the edit
 * screen is reached by its buttons. Screens are taken from the host and cast to the expected type,
 * so a null pointer means that another screen is showing. The row helpers go straight to the
 * database, which keeps the checks independent of the screens.
 */
#pragma once

#include "core/context.h"
#include "core/grid_keys.h"
#include "platform/grid.h"
#include "sections/steps/frmProcs.h"
#include "sections/steps/frmProcsConsl.h"
#include "sections/steps/screens.h"
#include "support/fixtures.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace steps_testing {

using core::DeclarationKey;

// A store with the screens of the section registered, the screens around
// them standing in, and a declaration open on one of its units.
class StepsTest : public ::testing::Test {
protected:
    StepsTest()
    {
        for (const char* form : {"frmMaqnsEqptosConsl", "frmMateriaPrimaConsl"})
            host.standIn(form);
        steps::registerScreens(store.navigator);
    }

    platform::Database& db() { return store.db(); }

    // Only fills the context and shows nothing, so it must run before openList. The unit name is
    // given by the caller and not read from the database.
    void openOn(const DeclarationKey& key, int unit, const QString& unitName = QStringLiteral("LINHA"))
    {
        testing_support::openDeclaration(store.ctx, key);
        store.ctx.gNUnidd = unit;
        store.ctx.gDUnidd = unitName;
    }

    // included: the step number an edit screen hands the list back.
    steps::frmProcsConsl* openList(const QString& included = {})
    {
        // The callback passes the step number to the list while the navigator is showing it. By
        // default the text is empty, as when no edit screen has handed a number back.
        store.navigator.showPrepared(QStringLiteral("frmProcsConsl"), [&](core::Screen* s) {
            if (auto* list = qobject_cast<steps::frmProcsConsl*>(s))
                list->selectIncluded(included);
        });
        auto* list = qobject_cast<steps::frmProcsConsl*>(host.currentScreen());
        if (list)
            testing_support::showActive(list);
        return list;
    }

    steps::frmProcs* editScreen() { return qobject_cast<steps::frmProcs*>(host.currentScreen()); }

    // Rows of a table that belong to one declaration.
    int rows(const char* table, const DeclarationKey& k, const QString& more = {}, const QVariantList& params = {})
    {
        // The table name and the extra condition are pasted into the SQL, while values are bound.
        // The three key values come first and params follow, so params must match the question
        // marks of the extra condition in their order. "NUNIDD = ? AND NPROCSIDENT = ?" with {1,
        // 3} binds as the fourth and fifth values.
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?%2")
                        .arg(QLatin1String(table), more.isEmpty() ? QString() : QStringLiteral(" AND ") + more),
                    QVariantList{k.code.nmuncp, k.code.nseqnc, k.ainfrm} + params)
            .toInt();
    }

    // Every row the declaration has, over the tables that carry a declaration.
    int allRows(const DeclarationKey& k)
    {
        int n = 0;
        for (const QString& table : db().tables()) {
            int keyed = 0;
            // Each key column adds 1, whatever the case of its name, so 2 means that the table has
            // both. Tables with only one or neither are passed over, since the count below would
            // fail on them. AINFRM is not part of the condition, so rows of all its values are
            // counted.
            for (const platform::Column& c : db().columns(table))
                keyed += c.name.compare(QLatin1String("NSEQNC"), Qt::CaseInsensitive) == 0 ||
                         c.name.compare(QLatin1String("NMUNCP"), Qt::CaseInsensitive) == 0;
            if (keyed == 2)
                n += db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE NSEQNC = ? AND NMUNCP = ?").arg(table),
                                 {k.code.nseqnc, k.code.nmuncp})
                         .toInt();
        }
        return n;
    }

    // Inserts a step directly, without the checks of the edit screen. The number is the step's
    // place in the unit, and the process is the code of what is done there.
    void step(const DeclarationKey& k, int unit, int number, int process, const QString& name,
              const QString& description = QStringLiteral("Descrição da etapa"))
    {
        db().execute("INSERT INTO EMPRSPROCS (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, DPROCS, "
                     "DPROCSCOMPL) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {k.code.nmuncp, k.code.nseqnc, k.ainfrm, unit, number, process, name, description});
    }

    // The sanitary effluent's monitoring point with one parameter, and a
    // treatment of the effluent, where the effluent stands.
    void sanitaryPointAndTreatment(const DeclarationKey& k, int unit, int stepNumber)
    {
        // The four values common to the three inserts. Each insert adds the step number at the
        // end, so the question mark for it must come last in the statement.
        const QVariantList key{k.code.nmuncp, k.code.nseqnc, k.ainfrm, unit};
        db().execute("INSERT INTO EMPRSMONTR (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT) "
                     "VALUES (?, ?, ?, ?, 'AG', 999901, ?)",
                     key + QVariantList{stepNumber});
        db().execute("INSERT INTO EMPRSMONTRPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT, "
                     "NPOLNT, NPERDC) VALUES (?, ?, ?, ?, 'AG', 999901, ?, 201, 5)",
                     key + QVariantList{stepNumber});
        db().execute("INSERT INTO AGUATRATM (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, NTRATM, "
                     "NSEQNCTRATM) VALUES (?, ?, ?, ?, 999901, ?, 20, 1)",
                     key + QVariantList{stepNumber});
    }

    // Moves just the AGUA row numbered 999901. Its monitoring point and treatments are not moved
    // along, so they have to be placed on the same unit and step separately.
    void attachSanitary(const DeclarationKey& k, int unit, int stepNumber)
    {
        db().execute("UPDATE AGUA SET NUNIDD = ?, NPROCSIDENT = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? "
                     "AND NPROCS = 999901",
                     {unit, stepNumber, k.code.nmuncp, k.code.nseqnc, k.ainfrm});
    }

    // Makes a grid row current as a click on it does.
    static void clickRow(platform::Grid* grid, int row)
    {
        // Grid rows count the fixed ones and model rows do not: with one header row, grid row 1 is
        // model row 0. The click goes to the middle of column 1, in viewport coordinates.
        const QRect cell = grid->visualRect(grid->model()->index(row - grid->FixedRows(), 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // The order of these two members matters: the host is built from the store's navigator, so the
    // store must be constructed first, and it is destroyed last.
    testing_support::TestStore store;
    testing_support::TestHost host{store.navigator};
};

}  // namespace steps_testing
