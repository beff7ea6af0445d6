// A mobile number typed on the registration and delivery screens, and the
// cost behind the registration's hidden frame, from the keys to the
// transfer file and the printed pages.
#include "core/context.h"
#include "declaration/frmEntrg.h"
#include "declaration/frmQDXCadast.h"
#include "platform/masked_edit.h"
#include "report/pages_fixture.h"
#include "shell/screens.h"
#include "support/fixtures.h"
#include "support/home.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"
#include "transfer/export.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::Answer;
using testing_support::click;
using testing_support::control;

namespace {

class MobileRoad : public ::testing::Test {
protected:
    MobileRoad()
    {
        shell::registerScreens(store.navigator);
        key = testing_support::simplifiedDeclaration(store.db());
        // Imported with a cost its activity shows no frame for.
        store.db().execute("UPDATE EMPRSINVNT SET VCUSTO = 1234567.89 WHERE NSEQNC = ?", {key.code.nseqnc});
        testing_support::openDeclaration(store.ctx, key);
        store.ctx.gModo = QStringLiteral("Alterar");
        store.ctx.gSimplificado = QStringLiteral("sim");
        store.ctx.gObjeto = QStringLiteral("LP/LI");
        store.ctx.gMicroEPP = true;
        store.ctx.gDescAtividade = QStringLiteral("FABRICAÇÃO DE EMBALAGENS DE MATERIAL PLÁSTICO");
        store.ctx.gFatorW = 2.5;
        store.ctx.gCodAtividade = QStringLiteral("2222600000");
    }

    template <class Screen>
    Screen* show(const char* form)
    {
        store.navigator.show(form);
        auto* s = qobject_cast<Screen*>(host.currentScreen());
        EXPECT_TRUE(s) << form;
        if (s)
            testing_support::showActive(s);
        return s;
    }

    // Everything in the box replaced by what the keys type, and the box left by Tab.
    static void retype(platform::MaskedEdit* box, const QString& keys)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, keys);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    // The box's text fits in the room its style gives it, none of it scrolled away.
    static bool showsWhole(const QLineEdit* box)
    {
        QStyleOptionFrame opt;
        opt.initFrom(box);
        opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
        const QMargins margins = box->textMargins();
        const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).width() -
                         margins.left() - margins.right() - 2 * 2;  // the line edit's own margin of 2 on each side
        return QFontMetrics(box->font()).horizontalAdvance(box->text()) <= room;
    }

    QVariant stored(const char* sql) { return store.db().scalar(sql, {key.code.nmuncp, key.code.nseqnc}); }

    // The line after the section's header.
    static QByteArray rowLine(const QByteArray& file, const QByteArray& table)
    {
        const QList<QByteArray> lines = file.split('\n');
        const qsizetype at = lines.indexOf("[" + table + "]\r");
        return at < 0 ? QByteArray() : lines.value(at + 1);
    }

    testing_support::TestStore store;
    testing_support::TestHost host{store.navigator};
    testing_support::DeclarationKey key;
};

TEST_F(MobileRoad, NineDigitsTypedAreStoredShownExportedAndPrintedWhole)
{
    auto* registration = show<declaration::frmQDXCadast>("frmQDXCadast");
    ASSERT_TRUE(registration);
    ASSERT_TRUE(control<QGroupBox>(registration, "Frame1")->isHidden());
    registration->Verificar_Alteracao();  // the change timer's first tick, before the user types
    auto* responsible = control<platform::MaskedEdit>(registration, "txtntelfnResps");
    retype(responsible, "991234567");
    EXPECT_EQ(responsible->text(), "99123-4567");
    EXPECT_TRUE(showsWhole(responsible));
    // A landline beside it stays as it always was.
    auto* company = control<platform::MaskedEdit>(registration, "txtntelfnemprs");
    retype(company, "32341111");
    EXPECT_EQ(company->text(), "3234-1111");
    registration->Verificar_Alteracao();
    store.dialogs.expect("Confirma Alterações?", Answer::Yes).expect("Alterado com Sucesso");
    click(control<QPushButton>(registration, "cmkOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(stored("SELECT NTELFNRESPN FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ?").toLongLong(), 991234567);
    EXPECT_EQ(stored("SELECT NTELFN FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?").toLongLong(), 32341111);
    EXPECT_EQ(stored("SELECT VCUSTO FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ?").toDouble(), 1234567.89);

    // The delivery, where the registration's save leads.
    auto* delivery = qobject_cast<declaration::frmEntrg*>(host.currentScreen());
    ASSERT_TRUE(delivery);
    testing_support::showActive(delivery);
    click(control<QPushButton>(delivery, "cmdAlterar"));
    auto* telephone = control<platform::MaskedEdit>(delivery, "txtntelfn");
    retype(telephone, "987654321");
    EXPECT_EQ(telephone->text(), "98765-4321");
    EXPECT_TRUE(showsWhole(telephone));
    store.dialogs.expect("Alterado com Sucesso.", Answer::Ok);
    click(control<QPushButton>(delivery, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(stored("SELECT NTELFN FROM ENTRG WHERE NMUNCP = ? AND NSEQNC = ?").toLongLong(), 987654321);

    // Opened again, both screens show them whole.
    registration = show<declaration::frmQDXCadast>("frmQDXCadast");
    ASSERT_TRUE(registration);
    EXPECT_EQ(control<platform::MaskedEdit>(registration, "txtntelfnResps")->text(), "99123-4567");
    EXPECT_EQ(control<platform::MaskedEdit>(registration, "txtntelfnemprs")->text(), "3234-1111");
    delivery = show<declaration::frmEntrg>("frmEntrg");
    ASSERT_TRUE(delivery);
    EXPECT_EQ(control<platform::MaskedEdit>(delivery, "txtntelfn")->text(), "98765-4321");

    // The transfer file carries the plain digits and the cost.
    QTemporaryDir out;
    core::Home& home = testing_support::homeOf(store.ctx);
    home.setVersion(QStringLiteral("1.4"));
    home.chooseForExport({QString::number(key.code.nmuncp), QString::number(key.code.nseqnc), "X",
                          stored("SELECT NSITCA FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?").toLongLong()});
    store.dialogs.expect("Exportação Concluída.", Answer::Ok);
    ASSERT_TRUE(transfer::Exportar_Tabelas(store.ctx, out.path()));
    QFile file(QDir(out.path()).filePath(transfer::transferFileName("1.4", "X", "258", "1234560")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QByteArray inventory = rowLine(bytes, "EMPRSINVNT");
    EXPECT_TRUE(inventory.contains("\xAC" "991234567\xAC")) << inventory.toStdString();
    EXPECT_TRUE(inventory.contains("\xAC" "1234567,89\xAC")) << inventory.toStdString();
    EXPECT_TRUE(rowLine(bytes, "ENTRG").contains("\xAC" "987654321\xAC"));

    // The company page and the delivery page print them with the hyphen before the last four.
    QTemporaryDir pages;
    report::PageList ord;
    report::PageOutput output;
    output.folder = pages.path();
    output.ord = &ord;
    output.show = [](const QString&) {};
    ASSERT_TRUE(pages_testing::buildWholeReport(store, key, output));
    QString printed;
    for (int n = 0; n < output.num_pagina; ++n)
        printed += QString::fromUtf8(pages_testing::readBytes(output.pagePath(n)));
    EXPECT_TRUE(printed.contains("99123-4567"));
    EXPECT_TRUE(printed.contains("98765-4321"));
    EXPECT_TRUE(printed.contains("3234-1111"));
}

}  // namespace
