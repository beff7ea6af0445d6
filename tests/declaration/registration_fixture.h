/*
 * Sets up what the registration screen needs in a test: a store with a declaration in it, the
 * globals the screen works from, and a host that shows screens. A test first calls openExisting or
 * newTemporary, which write the declaration and fill the globals, and then open, which shows the
 * screen and hands back a pointer to it. The remaining helpers read the result, either from the
 * screen's buttons or from the database. The picker helper stands apart from the class and has to
 * be armed before the action that opens the picker.
 */
#pragma once

#include "core/context.h"
#include "declaration/frmPesqs.h"
#include "declaration/frmQDXCadast.h"
#include "declaration/request_store.h"
#include "support/fixtures.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include "platform/masked_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using testing_support::control;

// Acts on the picker once it is up as the modal window; closes it after,
// so a test that forgets cannot hang.
inline void whenPickerShows(std::function<void(declaration::frmPesqs*)> act)
{
    // A modal window can keep its caller waiting, so the picker is handled from a timer that looks
    // for it every 10 ms. The timer has no parent and goes on polling until a picker appears.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* picker = qobject_cast<declaration::frmPesqs*>(QApplication::activeModalWidget());
        if (!picker)
            return;
        // Stopped before act runs, since act may process events and a further tick would call it a
        // second time. deleteLater is used because this code is running inside the timer's own
        // signal.
        timer->stop();
        timer->deleteLater();
        act(picker);
        // act may already have closed the picker by making a choice.
        if (picker->isVisible())
            picker->close();
    });
    timer->start();
}

// newTemporary writes the same 100 and 0 into the globals, and kCreated as the date; change them
// together or the screen will look for another declaration.
inline const core::CompanyCode kTemporary{100, 0};
inline const QDate kCreated(2024, 1, 10);

// The registration screen opened as the request screen leaves it: a
// declaration with its globals, the screens that follow standing in.
class RegistrationTest : public ::testing::Test {
protected:
    RegistrationTest()
    {
        for (const char* form : {"frmQDX", "frmEntrg", "frmChamnConsl"})
            host.standIn(form);
        store.navigator.registerScreen("frmQDXCadast",
                                       [](core::Context& ctx) { return new declaration::frmQDXCadast(ctx); });
    }

    // The sample declaration, opened to be changed.
    testing_support::DeclarationKey openExisting(const testing_support::DeclarationData& data = {})
    {
        const testing_support::DeclarationKey key = testing_support::simplifiedDeclaration(store.db(), data);
        // The individual globals are assigned after this call, so their values are the ones that
        // hold when the screen opens.
        testing_support::openDeclaration(store.ctx, key);
        store.ctx.gModo = QStringLiteral("Alterar");
        store.ctx.gSimplificado = QStringLiteral("sim");
        store.ctx.gObjeto = QStringLiteral("LP/LI");
        store.ctx.gMicroEPP = true;
        store.ctx.gDescAtividade = QStringLiteral("FABRICAÇÃO DE EMBALAGENS DE MATERIAL PLÁSTICO");
        store.ctx.gFatorW = 2.5;
        store.ctx.gCodAtividade = QStringLiteral("2222600000");
        return key;
    }

    // A declaration just created by the request screen without a
    // registration number, opened as the request screen leaves it.
    void newTemporary(const char* mode = "Incluir", int situation = 52)
    {
        declaration::rules::RequestValues request;
        request.dobjto = QStringLiteral("LP");
        request.nsitca = situation;
        request.smicroepp = true;
        declaration::store::createDeclaration(
            store.db(), {kTemporary, kCreated, request, QStringLiteral("2222600000"),
                         QStringLiteral("FABRICAÇÃO DE EMBALAGENS DE MATERIAL PLÁSTICO")});
        store.ctx.gModo = QString::fromLatin1(mode);
        store.ctx.gNMUNCP = 100;
        store.ctx.gNSEQNC = 0;
        store.ctx.gAINFRM = kCreated;
        // A situation of 0 leaves this global a null string; any other value, such as the default
        // 52, makes it sim.
        store.ctx.gSimplificado = situation ? QStringLiteral("sim") : QString();
        store.ctx.gObjeto = QStringLiteral("LP");
        store.ctx.gMicroEPP = true;
        store.ctx.gDescAtividade = QStringLiteral("FABRICAÇÃO DE EMBALAGENS DE MATERIAL PLÁSTICO");
        store.ctx.gFatorW = 2.5;
        store.ctx.gCodAtividade = QStringLiteral("2222600000");
    }

    // Shows the screen; its first change check has run, as the timer's
    // first tick would before the user types.
    declaration::frmQDXCadast* open()
    {
        store.navigator.show("frmQDXCadast");
        // The cast gives null when another screen is in front, and callers are expected to check
        // for that.
        auto* f = qobject_cast<declaration::frmQDXCadast*>(host.currentScreen());
        if (f)
            f->Verificar_Alteracao();
        return f;
    }

    // Runs the change check itself, so the answer does not depend on a timer tick. The three
    // buttons must agree: OK enabled with cancel disabled, for example, is neither state, so it
    // fails the test and returns false.
    bool unchanged(declaration::frmQDXCadast* f)
    {
        f->Verificar_Alteracao();
        const bool clean = !control<QPushButton>(f, "cmkOk")->isEnabled() &&
            !control<QPushButton>(f, "cmdCancelar")->isEnabled() && control<QPushButton>(f, "cmdfechar")->isEnabled();
        const bool dirty = control<QPushButton>(f, "cmkOk")->isEnabled() &&
            control<QPushButton>(f, "cmdCancelar")->isEnabled() && !control<QPushButton>(f, "cmdfechar")->isEnabled();
        EXPECT_TRUE(clean || dirty);
        return clean;
    }

    QVariant value(const char* table, const char* column, core::CompanyCode code)
    {
        // Table and column are pasted into the text because SQL cannot bind identifiers; the key
        // values are bound.
        return store.db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE NMUNCP = ? AND NSEQNC = ?")
                                     .arg(QLatin1String(column), QLatin1String(table)),
                                 {code.nmuncp, code.nseqnc});
    }

    int rows(const char* table, core::CompanyCode code)
    {
        // Passes count(*) in place of a column, so a key with no rows gives 0.
        return value(table, "count(*)", code).toInt();
    }

    // store must stay declared before host: members are built in this order, and host takes
    // store's navigator.
    testing_support::TestStore store;
    testing_support::TestHost host{store.navigator};
};
