// From the monitored points list on to the real delivery screen.
#include "core/context.h"
#include "declaration/frmEntrg.h"
#include "sections/monitoring/frmMontrEmissConsl.h"
#include "sections/monitoring/screens.h"
#include "support/section_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::control;

namespace {

class MonitoringToDelivery : public testing_support::SectionTest {
protected:
    MonitoringToDelivery()
    {
        monitoring::registerScreens(store.navigator);
        // Registering the real screen under this name lets "cmdContinuar" reach it through the
        // navigator.
        store.navigator.registerScreen("frmEntrg", [](core::Context& c) { return new declaration::frmEntrg(c); });
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key, "INDÚSTRIA EXEMPLO LTDA");
    }

    testing_support::DeclarationKey key;
};

TEST_F(MonitoringToDelivery, AnImportedAreaTheFeeCannotUseIsToldOnceAndTheDeliveryOpens)
{
    // A transfer file can hold a negative mining area; the registration cannot.
    store.db().execute("UPDATE EMPRSINVNT SET QAREALAVRA = -4 WHERE NMUNCP = ? AND NSEQNC = ?",
                       {key.code.nmuncp, key.code.nseqnc});
    auto* list = open<monitoring::frmMontrEmissConsl>("frmMontrEmissConsl");
    ASSERT_TRUE(list);
    // The message is queued once and before the click that leads to it, with its buttons, icon and
    // title spelled out.
    store.dialogs.expect("Preenchimento Incorreto da Área da Lavra em Informações Cadastrais", Answer::Ok,
                         Buttons::Ok, Icon::None, "QDX");
    testing_support::click(control<QPushButton>(list, "cmdContinuar"));
    // The change of screen may still be waiting in the event queue, so it is run before the
    // current screen is looked up.
    testing_support::settle();
    store.dialogs.verifyDone();

    auto* delivery = current<declaration::frmEntrg>();
    ASSERT_TRUE(delivery);
    // An area of -4 gives no amount, so this box stays empty while the labels around it are filled
    // as usual.
    EXPECT_TRUE(control<QLineEdit>(delivery, "txtvrecta")->text().isEmpty());
    EXPECT_EQ(control<QLabel>(delivery, "Label10")->text(), "UFESP");
    EXPECT_TRUE(control<QLabel>(delivery, "Label8")->text().contains("da Renovação da Licença de Operação , que"));
    // The rest of the screen works: its stored row is there to alter.
    EXPECT_TRUE(control<QPushButton>(delivery, "cmdAlterar")->isEnabled());
    // "cmdAlterar" is clicked as well, because an enabled button alone would not show that the
    // stored row can be edited after the message.
    testing_support::click(control<QPushButton>(delivery, "cmdAlterar"));
    EXPECT_TRUE(control<QPushButton>(delivery, "cmdOk")->isEnabled());
}

}  // namespace
