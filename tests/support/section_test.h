#pragma once

#include "core/navigator.h"
#include "core/screen.h"
#include "platform/grid.h"
#include "support/fixtures.h"
#include "support/handover.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QAbstractButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace testing_support {

// What the section screens' tests share: a store, a host that shows the
// screens, and the lookups and clicks on the screen shown.
class SectionTest : public ::testing::Test {
protected:
    // The screen shown now, as the form expected.
    template <class S>
    S* current()
    {
        auto* s = qobject_cast<S*>(host.currentScreen());
        EXPECT_TRUE(s) << "now on "
                       << (host.currentScreen() ? host.currentScreen()->formName().toStdString() : "nothing");
        return s;
    }

    // Shows a form and makes it the active window.
    // With prepare, it runs first as the screen that opens the form runs it.
    template <class S>
    S* open(const char* form, const std::function<void(core::Screen*)>& prepare = {})
    {
        if (prepare)
            store.navigator.showPrepared(form, prepare);
        else
            store.navigator.show(form);
        S* s = current<S>();
        if (s)
            showActive(s);
        return s;
    }

    static QVariantList id(const DeclarationKey& k) { return {k.code.nmuncp, k.code.nseqnc, k.ainfrm}; }

    // Rows of a table for a declaration.
    int rows(const QString& table, const DeclarationKey& k)
    {
        return store.db()
            .scalar(QString("SELECT count(*) FROM %1 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?").arg(table),
                    id(k))
            .toInt();
    }

    // A click on an option's mark.
    static void tick(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

    // A click on a row of a grid (rows counted as the grid counts them).
    static void clickRow(platform::Grid* grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row - grid->FixedRows(), 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    TestStore store;
    TestHost host{store.navigator};
};

}  // namespace testing_support
