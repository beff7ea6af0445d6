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
using testing_support::control;

namespace {

// A click on a check box's or an option's mark.
void tick(QAbstractButton* b)
{
    // Without a point QTest clicks the middle of the widget, which in a box stretched wider than
    // its label can miss the part that reacts. Six pixels in from the left, at half the height,
    // meets the mark.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Gives the current screen as the expected class, or null with a message naming the form that is
// there instead. A function that returns a value cannot use ASSERT, so each caller has to ASSERT
// the pointer before using it.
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
    // The forms are registered before show(), which asks for them by name.
    shell::registerScreens(store.navigator);
    store.navigator.show("frmQDX");

    // The list: a new declaration.
    auto* list = current<declaration::frmQDX>(host);
    ASSERT_TRUE(list);
    click(control<QPushButton>(list, "cmdIncluir"));

    // The request: an expansion of an office, so a simplified declaration.
    auto* request = current<declaration::frmObjtv>(host);
    ASSERT_TRUE(request);
    control<QLineEdit>(request, "txtCNAEbusca")->setText("EMBALAGENS DE MATERIAL PL");
    click(control<QPushButton>(request, "cmdBusca"));
    // With the popup closed, the clicks that follow go to the form and not to the list of
    // activities.
    control<QComboBox>(request, "cmbCNAEbusca")->hidePopup();
    // findText wants the exact text and gives -1 if the search did not bring this activity; index
    // -1 would leave the combo with nothing chosen.
    control<QComboBox>(request, "cmbCNAEbusca")->setCurrentIndex(
        control<QComboBox>(request, "cmbCNAEbusca")->findText("FABRICAÇÃO DE EMBALAGENS DE MATERIAL PLÁSTICO"));
    // The number after the name picks one control among those that share it.
    tick(control<QRadioButton>(request, "optobjto", 0));
    tick(control<QCheckBox>(request, "chkamplc"));
    tick(control<QRadioButton>(request, "optProcsIndstN"));
    control<QComboBox>(request, "cmbProcsIndstN")
        ->setCurrentIndex(control<QComboBox>(request, "cmbProcsIndstN")->findText("Escritório administrativo"));
    // These two numbers become the company's key. The database keeps them apart as 258 and
    // 1234560, and the list at the end shows them joined as 2581234560.
    type(control<QLineEdit>(request, "txtnmuncp"), "258");
    type(control<QLineEdit>(request, "txtnseqnc"), "1234560");
    tick(control<QRadioButton>(request, "optMEEPPN"));
    request->fAlterou();
    click(control<QPushButton>(request, "cmdOk"));

    // The registration of the company.
    auto* registration = current<declaration::frmQDXCadast>(host);
    ASSERT_TRUE(registration);
    // The answers given in the request decided this, and its OK left the decision in the shared
    // context before the registration came up.
    EXPECT_EQ(store.ctx.gSimplificado, "sim");
    registration->Verificar_Alteracao();  // the change timer's first tick, before the user types
    // setText changes a box without keys or a change of focus, so whatever a box does when the
    // user leaves it has to be called by hand, as for the CNPJ below.
    control<QLineEdit>(registration, "txtdRazaoSocil")->setText("METALÚRGICA NOVA LTDA");
    control<QLineEdit>(registration, "txtdLogrd")->setText("AVENIDA BRASIL");
    control<QLineEdit>(registration, "txtnlogrd")->setText("100");
    control<QLineEdit>(registration, "txtdbairr")->setText("CENTRO");
    control<platform::MaskedEdit>(registration, "txtccep")->setText("13100000");
    control<QLineEdit>(registration, "txtdmuncp")->setText("Campinas");  // as the picker leaves it
    control<QLineEdit>(registration, "txtndddemprs")->setText("19");
    control<platform::MaskedEdit>(registration, "txtntelfnemprs")->setText("3234-1111");
    control<QLineEdit>(registration, "txtcCnpj")->setText("11222333000181");
    core::Formatar_Mascara(control<QLineEdit>(registration, "txtcCnpj"));  // as leaving the box does
    // The area is written with a decimal comma, as a Brazilian user types it.
    control<QLineEdit>(registration, "txtqareaterrn")->setText("1200,5");
    control<QLineEdit>(registration, "txtqareaconst")->setText("800");
    control<QLineEdit>(registration, "Txtqutmn")->setText("7465000");
    control<QLineEdit>(registration, "Txtqutme")->setText("290000");
    control<QLineEdit>(registration, "txtqalttd")->setText("650");
    control<QComboBox>(registration, "cmbIFuso")->setCurrentText("23");
    control<QLineEdit>(registration, "txtqfuncnadmns")->setText("5");
    control<QLineEdit>(registration, "txtqfuncnprodt")->setText("10");
    control<platform::MaskedEdit>(registration, "mskhInicProdc")->setText("0800");
    control<platform::MaskedEdit>(registration, "mskhFimProdc")->setText("1800");
    control<QLineEdit>(registration, "txtnprodtmes")->setText("12");
    control<QLineEdit>(registration, "txtnprodtdia")->setText("22");
    control<QCheckBox>(registration, "chkSaznl", 1)->setChecked(true);
    control<QLineEdit>(registration, "txtdrespn")->setText("MARIA SOUZA");
    control<QLineEdit>(registration, "txtnDDDResps")->setText("19");
    control<platform::MaskedEdit>(registration, "txtntelfnResps")->setText("99887766");
    control<QLineEdit>(registration, "txtdcontt")->setText("AVENIDA BRASIL, 100");
    control<QRadioButton>(registration, "optEsgtoPublc")->setChecked(true);
    // The second look comes after the boxes were filled, so it finds them changed. Calling it
    // directly spares the test from waiting for the timer before cmkOk is checked.
    registration->Verificar_Alteracao();
    ASSERT_TRUE(control<QPushButton>(registration, "cmkOk")->isEnabled());
    // The answer is queued before the click because the box opens while click() is still running;
    // verifyDone then checks that it was asked.
    store.dialogs.expect("Incluído com Sucesso", Answer::Ok);
    control<QPushButton>(registration, "cmkOk")->click();
    store.dialogs.verifyDone();
    const core::CompanyCode code{258, 1234560};
    // After the registration alone the company's status is 0; the delivery is still to come.
    EXPECT_EQ(store.db().scalar("SELECT CSITCA FROM EMPRS WHERE NMUNCP = 258 AND NSEQNC = 1234560"), QVariant(0));

    // The delivery.
    auto* delivery = current<declaration::frmEntrg>(host);
    ASSERT_TRUE(delivery);
    click(control<QPushButton>(delivery, "cmdIncluir"));
    control<QLineEdit>(delivery, "txtDNOME")->setText("MARIA SOUZA");
    control<QLineEdit>(delivery, "txtDCARGO")->setText("DIRETORA");
    control<QLineEdit>(delivery, "txtNRG")->setText("123456789");
    control<QLineEdit>(delivery, "txtnDDD")->setText("19");
    control<platform::MaskedEdit>(delivery, "txtntelfn")->setText("32345678");
    control<QRadioButton>(delivery, "optANEXO", 1)->setChecked(true);
    store.dialogs.expect("Incluído com Sucesso.", Answer::Ok);
    click(control<QPushButton>(delivery, "cmdOk"));
    store.dialogs.verifyDone();
    // Saving the registration led on by itself, but the delivery stays open after its save until
    // cmdContinuar is clicked.
    click(control<QPushButton>(delivery, "cmdContinuar"));

    // Back on the list, complete.
    list = current<declaration::frmQDX>(host);
    // The list was fetched anew, since the screen behind the first pointer may be gone after the
    // road through the other forms.
    ASSERT_TRUE(list);
    // The store began empty, so two rows are the header and this one declaration. Without the
    // ASSERT a missing row would be read below.
    ASSERT_EQ(control<platform::Grid>(list, "fgrQDX")->Rows(), 2);
    EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->TextMatrix(1, 0), "2581234560");
    EXPECT_EQ(control<platform::Grid>(list, "fgrQDX")->TextMatrix(1, 3), "OK");
    // Counting the rows under the typed key shows that the delivery was written once: 0 would mean
    // a lost save and 2 a repeated one.
    EXPECT_EQ(store.db().scalar("SELECT count(*) FROM ENTRG WHERE NMUNCP = ? AND NSEQNC = ?",
                                {code.nmuncp, code.nseqnc})
                  .toInt(),
              1);
}

}  // namespace
