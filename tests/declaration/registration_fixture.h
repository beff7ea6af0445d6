#pragma once

#include "core/context.h"
#include "declaration/frmQDXCadast.h"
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

#include <gtest/gtest.h>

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

    // Shows the screen; its first change check has run, as the timer's
    // first tick would before the user types.
    declaration::frmQDXCadast* open()
    {
        store.navigator.show("frmQDXCadast");
        auto* f = qobject_cast<declaration::frmQDXCadast*>(host.currentScreen());
        if (f)
            f->Verificar_Alteracao();
        return f;
    }

    bool unchanged(declaration::frmQDXCadast* f)
    {
        f->Verificar_Alteracao();
        const bool clean = !f->cmkOk->isEnabled() && !f->cmdCancelar->isEnabled() && f->cmdfechar->isEnabled();
        const bool dirty = f->cmkOk->isEnabled() && f->cmdCancelar->isEnabled() && !f->cmdfechar->isEnabled();
        EXPECT_TRUE(clean || dirty);
        return clean;
    }

    QVariant value(const char* table, const char* column, core::CompanyCode code)
    {
        return store.db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE NMUNCP = ? AND NSEQNC = ?")
                                     .arg(QLatin1String(column), QLatin1String(table)),
                                 {code.nmuncp, code.nseqnc});
    }

    int rows(const char* table, core::CompanyCode code)
    {
        return value(table, "count(*)", code).toInt();
    }

    testing_support::TestStore store;
    testing_support::TestHost host{store.navigator};
};
