/*
 * Gives the machine tests a filled declaration with unit 1 selected, and shortcuts to its screens
 * and rows. The constructor registers the screens, stores the declaration, opens it and then picks
 * the unit. From there a test opens the list, reaches the edit screen through the list's own
 * buttons, and checks the outcome in MAQNAEQUPM. The context in store holds the chosen unit that
 * the tests and screens share.
 */
#pragma once

#include "core/context.h"
#include "platform/grid.h"
#include "sections/machines/frmMaqnsEqptos.h"
#include "sections/machines/frmMaqnsEqptosConsl.h"
#include "sections/machines/screens.h"
#include "support/fixtures.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using testing_support::control;

namespace machines_testing {

// A full declaration with unit 1 chosen: "Cabine de pintura" (1030, step 2,
// an air source, no power) and "Extrusora" (1060, step 1, 150 kW, 500 kg/h).
class MachinesTest : public ::testing::Test {
protected:
    MachinesTest()
    {
        for (const char* form : {"frmProcsConsl", "frmCombustivelConsl"})
            host.standIn(form);
        machines::registerScreens(store.navigator);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
        chooseUnit(1, "LINHA DE EXTRUSÃO");
    }

    void chooseUnit(int number, const QString& name)
    {
        store.ctx.gNUnidd = number;
        store.ctx.gDUnidd = name;
    }

    // included: the machine an edit screen hands the list back.
    machines::frmMaqnsEqptosConsl* openList(const machines::frmMaqnsEqptosConsl::Included& included = {})
    {
        // The machine to select is handed over inside the callback, and the cast skips that step
        // when the screen is of another class.
        store.navigator.showPrepared("frmMaqnsEqptosConsl", [&](core::Screen* s) {
            if (auto* list = qobject_cast<machines::frmMaqnsEqptosConsl*>(s))
                list->selectIncluded(included);
        });
        // The result is null when another screen is current, so a test has to check it before use.
        auto* list = qobject_cast<machines::frmMaqnsEqptosConsl*>(host.currentScreen());
        if (list)
            testing_support::showActive(list);
        return list;
    }

    machines::frmMaqnsEqptos* editScreen()
    {
        auto* edit = qobject_cast<machines::frmMaqnsEqptos*>(host.currentScreen());
        if (edit)
            testing_support::showActive(edit);
        return edit;
    }

    // The edit screen opened by the list's include, or its alter on a row.
    machines::frmMaqnsEqptos* openInclude()
    {
        auto* list = openList();
        testing_support::click(control<QPushButton>(list, "cmdIncluir"));
        return editScreen();
    }
    machines::frmMaqnsEqptos* openAlter(int row)
    {
        auto* list = openList();
        // The row is set before the click because cmdAlterar acts on the grid's current row.
        control<platform::Grid>(list, "fgrMaqnaEqupm")->setRow(row);
        testing_support::click(control<QPushButton>(list, "cmdAlterar"));
        return editScreen();
    }

    // The where text is pasted into the SQL and params fill its question marks in order; the
    // default counts the machines of all declarations.
    int count(const QString& where = "1 = 1", const QVariantList& params = {})
    {
        return store.db().scalar("SELECT count(*) FROM MAQNAEQUPM WHERE " + where, params).toInt();
    }

    platform::Row machine(int unit, qint64 code, int ident)
    {
        return store.db().current(
            "SELECT * FROM MAQNAEQUPM WHERE NSEQNC = ? AND NUNIDD = ? AND CFONTE = ? AND NFONTEIDENT = ?",
            {key.code.nseqnc, unit, code, ident});
    }

    // The host is built from store.navigator, so store has to stay declared before it.
    testing_support::TestStore store;
    testing_support::TestHost host{store.navigator};
    testing_support::DeclarationKey key;
};

}  // namespace machines_testing
