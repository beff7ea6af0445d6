#pragma once

#include "core/navigator.h"
#include "core/screen.h"
#include "declaration/frmObjtv.h"
#include "support/fixtures.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using testing_support::control;

// The request screen in a store of its own, with stand-ins for the screens it
// leads to.
class RequestTest : public ::testing::Test {
protected:
    RequestTest()
    {
        for (const char* name : {"frmQDXCadast", "frmQuest", "frmQDX"})
            host.standIn(name);
        store.navigator.registerScreen("frmObjtv", [](core::Context& c) { return new declaration::frmObjtv(c); });
    }

    ~RequestTest() override
    {
        host.unload();
        testing_support::settle();
    }

    // Opens the screen as the declaration list does: "&Novo" with 0 / 0,
    // "&Alterar" with the declaration's code.
    declaration::frmObjtv* open(qint32 nmuncp = 0, qint32 nseqnc = 0)
    {
        ctx().gModo = nmuncp == 0 ? QStringLiteral("Incluir") : QStringLiteral("Alterar");
        ctx().gNMUNCP = nmuncp;
        ctx().gNSEQNC = nseqnc;
        auto* f = qobject_cast<declaration::frmObjtv*>(store.navigator.show("frmObjtv"));
        EXPECT_TRUE(f);
        return f;
    }

    core::Context& ctx() { return store.ctx; }
    platform::Database& db() { return store.db(); }

    // Searches and picks the entry with that description.
    static void chooseActivity(declaration::frmObjtv* f, const QString& search, const QString& description)
    {
        control<QLineEdit>(f, "txtCNAEbusca")->setText(search);
        testing_support::click(control<QPushButton>(f, "cmdBusca"));
        control<QComboBox>(f, "cmbCNAEbusca")->hidePopup();
        const int index = control<QComboBox>(f, "cmbCNAEbusca")->findText(description);
        ASSERT_GE(index, 0) << description.toStdString();
        control<QComboBox>(f, "cmbCNAEbusca")->setCurrentIndex(index);
    }
    static void choosePlastics(declaration::frmObjtv* f)
    {
        chooseActivity(f, "EMBALAGENS DE MATERIAL PL", "FABRICAÇÃO DE EMBALAGENS DE MATERIAL PLÁSTICO");
    }
    // An activity licensed with both licences at once.
    static void chooseFuels(declaration::frmObjtv* f)
    {
        chooseActivity(f, "FORMULAÇÃO DE COMB", "FORMULAÇÃO DE COMBUSTÍVEIS");
    }

    // A click where a user clicks a check box or an option: on its mark.
    static void tick(QAbstractButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    static void chooseSituation(declaration::frmObjtv* f, const QString& text)
    {
        const int index = control<QComboBox>(f, "cmbProcsIndstN")->findText(text);
        ASSERT_GE(index, 0);
        control<QComboBox>(f, "cmbProcsIndstN")->setCurrentIndex(index);
    }

    // "OK" once the focus has left the last changed control.
    void pressOk(declaration::frmObjtv* f)
    {
        f->fAlterou();
        ASSERT_TRUE(control<QPushButton>(f, "cmdOk")->isEnabled());
        testing_support::click(control<QPushButton>(f, "cmdOk"));
    }

    int rows(const char* table)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    platform::Row row(const char* table, qint32 nmuncp, qint32 nseqnc)
    {
        const platform::Rows r =
            db().query(QStringLiteral("SELECT * FROM %1 WHERE NMUNCP = ? AND NSEQNC = ?").arg(QLatin1String(table)),
                       {nmuncp, nseqnc});
        EXPECT_EQ(r.size(), 1) << table;
        return r.value(0, platform::Row(std::make_shared<platform::Row::Header>(), {}));
    }

    testing_support::TestStore store;
    testing_support::TestHost host{store.navigator};
};
