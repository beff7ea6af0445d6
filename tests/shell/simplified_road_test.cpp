// A simplified declaration from the list to "OK", through every screen of its road.
#include "core/context.h"
#include "core/text_boxes.h"
#include "declaration/frmEntrg.h"
#include "declaration/frmObjtv.h"
#include "declaration/frmQDX.h"
#include "declaration/frmQDXCadast.h"
#include "platform/grid.h"
#include "platform/masked_edit.h"
#include "shell/screens.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using platform::Answer;
using testing_support::click;
using testing_support::type;

namespace {

// A click on a check box's or an option's mark.
void tick(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

template <class Screen>
Screen* current(testing_support::TestHost& host)
{
    auto* s = qobject_cast<Screen*>(host.currentScreen());
    EXPECT_TRUE(s) << "now on " << (host.currentScreen() ? host.currentScreen()->formName().toStdString() : "nothing");
    return s;
}

TEST(SimplifiedRoad, FromTheListThroughRequestRegistrationAndDeliveryToOk)
{
    testing_support::TestStore store;
    testing_support::TestHost host(store.navigator);
    shell::registerScreens(store.navigator);
    store.navigator.show("frmQDX");

    // The list: a new declaration.
    auto* list = current<declaration::frmQDX>(host);
    ASSERT_TRUE(list);
    click(list->cmdIncluir);

    // The request: an expansion of an office, so a simplified declaration.
    auto* request = current<declaration::frmObjtv>(host);
    ASSERT_TRUE(request);
    request->txtCNAEbusca->setText("EMBALAGENS DE MATERIAL PL");
    click(request->cmdBusca);
    request->cmbCNAEbusca->hidePopup();
    request->cmbCNAEbusca->setCurrentIndex(
        request->cmbCNAEbusca->findText("FABRICAÇÃO DE EMBALAGENS DE MATERIAL PLÁSTICO"));
    tick(request->optobjto[0]);
    tick(request->chkamplc);
    tick(request->optProcsIndstN);
    request->cmbProcsIndstN->setCurrentIndex(request->cmbProcsIndstN->findText("Escritório administrativo"));
    type(request->txtnmuncp, "258");
    type(request->txtnseqnc, "1234560");
    tick(request->optMEEPPN);
    request->fAlterou();
    click(request->cmdOk);

    // The registration of the company.
    auto* registration = current<declaration::frmQDXCadast>(host);
    ASSERT_TRUE(registration);
    EXPECT_EQ(store.ctx.gSimplificado, "sim");
    registration->Verificar_Alteracao();  // the change timer's first tick, before the user types
    registration->txtdRazaoSocil->setText("METALÚRGICA NOVA LTDA");
    registration->txtdLogrd->setText("AVENIDA BRASIL");
    registration->txtnlogrd->setText("100");
    registration->txtdbairr->setText("CENTRO");
    registration->txtccep->setText("13100000");
    registration->txtdmuncp->setText("Campinas");  // as the picker leaves it
    registration->txtndddemprs->setText("19");
    registration->txtntelfnemprs->setText("3234-1111");
    registration->txtcCnpj->setText("11222333000181");
    core::Formatar_Mascara(registration->txtcCnpj);  // as leaving the box does
    registration->txtqareaterrn->setText("1200,5");
    registration->txtqareaconst->setText("800");
    registration->Txtqutmn->setText("7465000");
    registration->Txtqutme->setText("290000");
    registration->txtqalttd->setText("650");
    registration->cmbIFuso->setCurrentText("23");
    registration->txtqfuncnadmns->setText("5");
    registration->txtqfuncnprodt->setText("10");
    registration->mskhInicProdc->setText("0800");
    registration->mskhFimProdc->setText("1800");
    registration->txtnprodtmes->setText("12");
    registration->txtnprodtdia->setText("22");
    registration->chkSaznl[1]->setChecked(true);
    registration->txtdrespn->setText("MARIA SOUZA");
    registration->txtnDDDResps->setText("19");
    registration->txtntelfnResps->setText("99887766");
    registration->txtdcontt->setText("AVENIDA BRASIL, 100");
    registration->optEsgtoPublc->setChecked(true);
    registration->Verificar_Alteracao();
    ASSERT_TRUE(registration->cmkOk->isEnabled());
    store.dialogs.expect("Incluído com Sucesso", Answer::Ok);
    registration->cmkOk->click();
    store.dialogs.verifyDone();
    const core::CompanyCode code{258, 1234560};
    EXPECT_EQ(store.db().scalar("SELECT CSITCA FROM EMPRS WHERE NMUNCP = 258 AND NSEQNC = 1234560"), QVariant(0));

    // The delivery.
    auto* delivery = current<declaration::frmEntrg>(host);
    ASSERT_TRUE(delivery);
    click(delivery->cmdIncluir);
    delivery->txtDNOME->setText("MARIA SOUZA");
    delivery->txtDCARGO->setText("DIRETORA");
    delivery->txtNRG->setText("123456789");
    delivery->txtnDDD->setText("19");
    delivery->txtntelfn->setText("32345678");
    delivery->optANEXO[1]->setChecked(true);
    store.dialogs.expect("Incluído com Sucesso.", Answer::Ok);
    click(delivery->cmdOk);
    store.dialogs.verifyDone();
    click(delivery->cmdContinuar);

    // Back on the list, complete.
    list = current<declaration::frmQDX>(host);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->fgrQDX->Rows(), 2);
    EXPECT_EQ(list->fgrQDX->TextMatrix(1, 0), "2581234560");
    EXPECT_EQ(list->fgrQDX->TextMatrix(1, 3), "OK");
    EXPECT_EQ(store.db().scalar("SELECT count(*) FROM ENTRG WHERE NMUNCP = ? AND NSEQNC = ?",
                                {code.nmuncp, code.nseqnc})
                  .toInt(),
              1);
}

}  // namespace
