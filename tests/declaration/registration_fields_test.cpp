/*
 * Drives the registration screen through real focus changes, keystrokes and clicks, and checks
 * what its boxes do with them: which characters get in, which values are refused when a box loses
 * the focus, and where the focus ends up. The shared fixture opens the sample declaration before
 * each test, so a test starts with a filled, unchanged screen held in f. A typical case puts text
 * in a box, queues the message it should raise, moves the focus away, and then checks the queue,
 * the focused widget and the text. The message has to be queued before the focus moves, because
 * leaving the box is what raises it. Table-driven tests put a passing value back between cases,
 * since a refused box would otherwise hold on to the focus.
 */
#include "registration_fixture.h"

#include <QFocusEvent>
#include <QKeyEvent>

using declaration::frmQDXCadast;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::focused;
using testing_support::type;
using testing_support::control;

namespace {

class RegistrationFields : public RegistrationTest {
protected:
    void SetUp() override
    {
        // The declaration and the globals have to exist before the screen is shown, so
        // openExisting comes before open.
        openExisting();
        f = open();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use f
        // without checking it again.
        ASSERT_TRUE(f);
    }

    // Replaces a box's text with typed keys.
    void retype(QLineEdit* box, const QString& text)
    {
        // The keys go through the box's own key handling, which setText would bypass. With empty
        // text the Delete key does the whole job and the box is left empty.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // Leaves the box for another field of the screen.
    void leaveTo(QWidget* next) { next->setFocus(); }

    // Puts a valid value back and leaves, so the next case starts afresh
    // (a field that passes may send the focus on to the next one).
    void restore(QLineEdit* box, const QString& valid)
    {
        // The new text goes in while the box may still hold the focus after a refusal; leaving
        // with the refused text would only bring the message up again.
        box->setText(valid);
        // One setFocus may not be enough: an accepted area code or telephone can pass the focus to
        // another box, which then has to be left as well. The limit of three stops the loop if the
        // focus never settles on txtdemail.
        for (int i = 0; i < 3 && focused() != control<QLineEdit>(f, "txtdemail"); ++i)
            control<QLineEdit>(f, "txtdemail")->setFocus();
    }

    // Set again by SetUp for each test; the tests use the pointer and do not delete it.
    frmQDXCadast* f = nullptr;
};

TEST_F(RegistrationFields, KeysEachBoxAccepts)
{
    // An apostrophe is not dropped but turned into a backtick, in this box and in txtcomplemento
    // below, where the lower case also stays as typed.
    retype(control<QLineEdit>(f, "txtdRazaoSocil"), "D'AVILA");
    EXPECT_EQ(control<QLineEdit>(f, "txtdRazaoSocil")->text(), "D`AVILA");
    retype(control<QLineEdit>(f, "txtnlogrd"), "1a2-3");
    EXPECT_EQ(control<QLineEdit>(f, "txtnlogrd")->text(), "123");
    // A typed point counts as the decimal comma and a second separator is dropped: 12.5,3x becomes
    // 12, then a comma, then 5 and 3, giving 12,53. Had the point merely been dropped, the result
    // would be 125,3.
    retype(control<QLineEdit>(f, "txtqareaterrn"), "12.5,3x");
    EXPECT_EQ(control<QLineEdit>(f, "txtqareaterrn")->text(), "12,53");
    // This box takes whole numbers, so here the comma and the point vanish along with the letter.
    retype(control<QLineEdit>(f, "Txtqutmn"), "74,6.5a0");
    EXPECT_EQ(control<QLineEdit>(f, "Txtqutmn")->text(), "74650");
    // Fifteen digits are typed and the last one, 9, finds the box full at fourteen.
    retype(control<QLineEdit>(f, "txtcCnpj"), "112223330001819");
    EXPECT_EQ(control<QLineEdit>(f, "txtcCnpj")->text(), "11222333000181");
    // A hidden widget cannot take the keyboard focus that retype asks for, so the box is shown
    // first.
    control<QLineEdit>(f, "txtcomplemento")->show();
    retype(control<QLineEdit>(f, "txtcomplemento"), "Rio d'Ouro");
    EXPECT_EQ(control<QLineEdit>(f, "txtcomplemento")->text(), "Rio d`Ouro");
}

TEST_F(RegistrationFields, ADecimalKeepsTwoPlaces)
{
    // The message comes from typing, not from leaving: in 1,234 the digit 4 would be a third
    // decimal, so it is refused and 1,23 stays. It is queued before the first key for that reason.
    store.dialogs.expect("Digitar apenas 2 casas decimais", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    retype(control<QLineEdit>(f, "txtqareaconst"), "1,234");
    testing_support::settle();
    store.dialogs.verifyDone();
    EXPECT_EQ(control<QLineEdit>(f, "txtqareaconst")->text(), "1,23");

    store.dialogs.expect("Digitar apenas 2 casas decimais");
    retype(control<QLineEdit>(f, "txtvcusto"), "7,891");
    testing_support::settle();
    EXPECT_EQ(control<QLineEdit>(f, "txtvcusto")->text(), "7,89");
    // The refusal of the third decimal must not push the user out of the box.
    EXPECT_EQ(focused(), control<QLineEdit>(f, "txtvcusto"));
}

TEST_F(RegistrationFields, AreaCodesAreCheckedOnLeaving)
{
    // The boxes are looked up here, inside the test, because f is only set once SetUp has run. For
    // each kind of area code one digit is too short and a leading zero is refused, while 11
    // passes; the messages differ from box to box and are compared as they stand.
    const struct {
        QLineEdit* box;
        const char* text;
        const char* message;  // null: accepted
    } cases[] = {
        {control<QLineEdit>(f, "txtndddemprs"), "1", "Preenchimento Incorreto do Nº de DDD do Empreendimento."},
        {control<QLineEdit>(f, "txtndddemprs"), "09", "Preenchimento Incorreto do Nº de DDD da Empreendimento."},
        {control<QLineEdit>(f, "txtndddemprs"), "11", nullptr},
        {control<QLineEdit>(f, "txtnDDDResps"), "5", "Preenchimento Incorreto do Nº de DDD do Responsável."},
        {control<QLineEdit>(f, "txtnDDDResps"), "05", "Preenchimento Incorreto do Nº de DDD do Responsável."},
        {control<QLineEdit>(f, "txtnDDDContt"), "4", "Preenchimento Incorreto do Nº de DDD do Contato."},
        {control<QLineEdit>(f, "txtnDDDContt"), "04", "Preenchimento Incorreto do Nº de DDD."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        retype(c.box, c.text);
        if (c.message)
            store.dialogs.expect(QString::fromUtf8(c.message), Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        // A plain setFocus carries Qt's OtherFocusReason, so this is leaving by neither Tab nor
        // mouse. Tests that depend on how the user left send the key or the click themselves.
        leaveTo(control<QLineEdit>(f, "txtdemail"));
        store.dialogs.verifyDone();
        // A refused box takes the focus back; an accepted area code lets it rest on the box the
        // user went to.
        EXPECT_EQ(focused(), c.message ? static_cast<QWidget*>(c.box) : control<QLineEdit>(f, "txtdemail"));
        // 19 is a valid area code, so restore can leave the box without a message.
        restore(c.box, "19");
    }
    // An empty area code sends the user on to its telephone.
    retype(control<QLineEdit>(f, "txtndddemprs"), "");
    leaveTo(control<QLineEdit>(f, "txtdemail"));
    EXPECT_EQ(focused(), control<platform::MaskedEdit>(f, "txtntelfnemprs"));
}

TEST_F(RegistrationFields, TelephonesNeedSevenDigitsAndAreLaidOutOnLeaving)
{
    // Seven digits are enough and are laid out from the left, so 1234567 shows as 1234-567_ with
    // one place still open. A leading zero is refused even when the length is right, as in 0123456
    // and 00000000. An empty number is accepted and shows the bare mask.
    const struct {
        const char* digits;
        const char* shown;  // null: refused
    } cases[] = {
        {"1234567", "1234-567_"},
        {"0123456", nullptr},
        {"00000000", nullptr},
        {"", "____-____"},
        {"98765432", "9876-5432"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        control<platform::MaskedEdit>(f, "txtntelfnemprs")->setFocus();
        control<platform::MaskedEdit>(f, "txtntelfnemprs")->setText(QString::fromLatin1(c.digits));
        // Only a refused number queues a message, so verifyDone then confirms that it really came
        // up.
        if (!c.shown)
            store.dialogs.expect("Preenchimento Incorreto do Nº do Telefone", Answer::Ok, Buttons::Ok, Icon::Critical);
        leaveTo(control<QLineEdit>(f, "txtdemail"));
        store.dialogs.verifyDone();
        if (c.shown) {
            EXPECT_EQ(control<platform::MaskedEdit>(f, "txtntelfnemprs")->text().toStdString(), c.shown);
            // The move was aimed at the e-mail box, but an accepted telephone sends the focus on
            // to the fax instead.
            EXPECT_EQ(focused(), control<platform::MaskedEdit>(f, "txtnfax"));  // the next field of the block
        } else {
            EXPECT_EQ(focused(), control<platform::MaskedEdit>(f, "txtntelfnemprs"));
        }
        // Empty is an accepted value that also forwards to the fax, as the fourth case shows, so
        // this is where restore needs its repeated attempts.
        restore(control<platform::MaskedEdit>(f, "txtntelfnemprs"), "");
    }
    // Digits typed with gaps come together at the left.
    control<platform::MaskedEdit>(f, "txtntelfnResps")->setFocus();
    control<platform::MaskedEdit>(f, "txtntelfnResps")->setFocus();
    // The mask's own characters are stripped before the digits are counted: 123_-4567 holds seven
    // digits, which close up to 1234-567_.
    control<platform::MaskedEdit>(f, "txtntelfnResps")->setText("123_-4567");
    leaveTo(control<QLineEdit>(f, "txtdemail"));
    EXPECT_EQ(control<platform::MaskedEdit>(f, "txtntelfnResps")->text(), "1234-567_");
    EXPECT_EQ(focused(), control<QLineEdit>(f, "txtdcontt"));

    control<platform::MaskedEdit>(f, "txtnfax")->setFocus();
    // Five digits fall short of the minimum, and the fax has a message of its own.
    control<platform::MaskedEdit>(f, "txtnfax")->setText("12345");
    store.dialogs.expect("Preenchimento Incorreto do Nº do Fax");
    leaveTo(control<QLineEdit>(f, "txtdemail"));
    EXPECT_EQ(focused(), control<platform::MaskedEdit>(f, "txtnfax"));
}

TEST_F(RegistrationFields, ProductionHoursAreCheckedOnLeaving)
{
    const QString start = QStringLiteral("Preenchimento Incorreto do Horário de Início do Setor Produtivo ");
    const QString end = QStringLiteral("Preenchimento Incorreto do Horário de Término do Setor Produtivo ");
    // Midnight written as 2400 may end the working day but not start it. 2401 and 2500 are past
    // the end of the day, and 2360 fails on its minutes. One or two digits count as incomplete and
    // get a different message, while an empty box and 0000 both pass. An empty message marks a
    // case that is accepted.
    const struct {
        bool isEnd;
        const char* typed;
        QString message;
    } cases[] = {
        {false, "2400", start},
        {true, "2400", {}},
        {true, "2401", end},
        {false, "2360", start},
        {true, "2360", end},
        {true, "2500", end},
        {false, "1", QStringLiteral("Preenchimento Incompleto do Horário de Início do Setor Produtivo ")},
        {true, "12", QStringLiteral("Preenchimento Incompleto do Horário de Término do Setor Produtivo ")},
        {false, "", {}},
        {false, "0000", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        platform::MaskedEdit* box = c.isEnd ? control<platform::MaskedEdit>(f, "mskhFimProdc")
                                            : control<platform::MaskedEdit>(f, "mskhInicProdc");
        box->setFocus();
        box->setText(QString::fromLatin1(c.typed));
        if (!c.message.isEmpty())
            store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        leaveTo(control<QLineEdit>(f, "txtdemail"));
        store.dialogs.verifyDone();
        EXPECT_EQ(focused(), c.message.isEmpty() ? static_cast<QWidget*>(control<QLineEdit>(f, "txtdemail")) : box);
        // An empty hour is accepted, so the box can be cleared and left without a message.
        restore(box, "");
    }
}

TEST_F(RegistrationFields, AreasCostAndStaffHaveTheirLimits)
{
    // The area limits are exclusive: 100000000 is refused, while 99999999,99, the largest value
    // with two decimals below it, passes. Staff numbers work the same way, with 99999 accepted and
    // 100000 refused.
    const struct {
        QLineEdit* box;
        const char* text;
        const char* message;
    } cases[] = {
        {control<QLineEdit>(f, "txtqareaterrn"), "100000000",
         "Área do Terreno Inválida. Deve ser inferior a 100000000"},
        {control<QLineEdit>(f, "txtqareaterrn"), "99999999,99", nullptr},
        {control<QLineEdit>(f, "txtqareaconst"), "100000000",
         "Área Construída Inválida. Deve ser inferior a 100000000"},
        {control<QLineEdit>(f, "txtqareaarlivre"), "100000000", "Área Livre Inválida. Deve ser inferior a 100000000"},
        {control<QLineEdit>(f, "txtqareaequpm"), "100000000",
         "Área de Equipamento Inválida. Deve ser inferior a 100000000"},
        {control<QLineEdit>(f, "txtqarealavra"), "100000000", "Área de Lavra Inválida. Deve ser inferior a 100000000"},
        {control<QLineEdit>(f, "txtvcusto"), "9999999999,99", nullptr},
        {control<QLineEdit>(f, "txtvcusto"), "10000000000", "Custo do Empeendimento Deve ser inferior a 100000000000"},
        {control<QLineEdit>(f, "txtqfuncnprodt"), "100000",
         "Nº de funcionários do Setor Produtivo Inválido. Deve ser inferior a 100000"},
        {control<QLineEdit>(f, "txtqfuncnadmns"), "100000",
         "Nº de funcionários do Setor Administrativo Inválido. Deve ser inferior a 100000"},
        {control<QLineEdit>(f, "txtqfuncnadmns"), "99999", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        retype(c.box, c.text);
        // These limits are reported with the Information icon, unlike the area codes and hours,
        // which use Critical.
        if (c.message)
            store.dialogs.expect(QString::fromUtf8(c.message), Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
        leaveTo(control<QLineEdit>(f, "txtdemail"));
        store.dialogs.verifyDone();
        EXPECT_EQ(focused(), c.message ? static_cast<QWidget*>(c.box) : control<QLineEdit>(f, "txtdemail"));
        restore(c.box, "");
    }
    // Without a company name the staff is not checked.
    control<QLineEdit>(f, "txtdRazaoSocil")->setText("");
    // The same 100000 was refused in the table above; the empty company name is the only thing
    // that makes it pass here.
    retype(control<QLineEdit>(f, "txtqfuncnadmns"), "100000");
    leaveTo(control<QLineEdit>(f, "txtdemail"));
    EXPECT_EQ(focused(), control<QLineEdit>(f, "txtdemail"));
}

TEST_F(RegistrationFields, ThePostalCodeIsCompleteOnceTheCompanyIsNamed)
{
    control<platform::MaskedEdit>(f, "txtccep")->setFocus();
    // Seven digits, one short of a full postal code. The sample declaration has a company name, so
    // the check applies.
    control<platform::MaskedEdit>(f, "txtccep")->setText("1305010");
    store.dialogs.expect("Preenchimento Incorreto do CEP", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    leaveTo(control<QLineEdit>(f, "txtdemail"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<platform::MaskedEdit>(f, "txtccep"));

    // The incomplete code stays in the box and the focus is still there, so clearing the name by
    // setText is the only difference between the two attempts to leave.
    control<QLineEdit>(f, "txtdRazaoSocil")->setText("");
    leaveTo(control<QLineEdit>(f, "txtdemail"));
    EXPECT_EQ(focused(), control<QLineEdit>(f, "txtdemail"));
}

TEST_F(RegistrationFields, NamesAreUpperCasedAndPlaceholdersCleared)
{
    control<QLineEdit>(f, "txtdLogrd")->setFocus();
    // Accented letters are raised too, and the blanks at both ends are kept rather than trimmed.
    control<QLineEdit>(f, "txtdLogrd")->setText(" rua são joão ");
    leaveTo(control<QLineEdit>(f, "txtdemail"));
    EXPECT_EQ(control<QLineEdit>(f, "txtdLogrd")->text(), " RUA SÃO JOÃO ");

    // A lone non-breaking space acts as the placeholder. It is set while the focus is elsewhere,
    // because it is the arrival of the focus that clears it.
    control<QLineEdit>(f, "txtdRazaoSocil")->setText(QString(QChar(0x00A0)));
    control<QLineEdit>(f, "txtdRazaoSocil")->setFocus();
    EXPECT_EQ(control<QLineEdit>(f, "txtdRazaoSocil")->text(), "");
}

TEST_F(RegistrationFields, TheCnpjIsEditedBareAndShownFormatted)
{
    control<QLineEdit>(f, "txtcCnpj")->setFocus();
    EXPECT_EQ(control<QLineEdit>(f, "txtcCnpj")->text(), "11222333000181");
    // Thirteen digits and then a fourteenth complete the number; the points, slash and dash appear
    // only after the box is left.
    retype(control<QLineEdit>(f, "txtcCnpj"), "1122233300018");
    QTest::keyClick(control<QLineEdit>(f, "txtcCnpj"), Qt::Key_1);
    leaveTo(control<QLineEdit>(f, "txtdemail"));
    EXPECT_EQ(control<QLineEdit>(f, "txtcCnpj")->text(), "11.222.333/0001-81");
    control<QLineEdit>(f, "txtcCnpj")->setFocus();
    // An empty number must stay empty and not turn into bare punctuation.
    control<QLineEdit>(f, "txtcCnpj")->clear();
    leaveTo(control<QLineEdit>(f, "txtdemail"));
    EXPECT_EQ(control<QLineEdit>(f, "txtcCnpj")->text(), "");
}

// The activity and its factor come from the request: typing changes neither.
TEST_F(RegistrationFields, TheActivityAndItsFactorAreShownNotTyped)
{
    for (QLineEdit* box : {control<QLineEdit>(f, "txtdativd"), control<QLineEdit>(f, "txtnw")}) {
        const QString shown = box->text();
        box->setFocus();
        // End drops any selection and puts the cursor last, so a 9 that got through would show up
        // as an extra character.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "9");
        EXPECT_EQ(box->text(), shown) << box->objectName().toStdString();
    }
    EXPECT_TRUE(unchanged(f));
}

TEST_F(RegistrationFields, TheMunicipalityBoxClearsWithBackspaceAndIgnoresModifiers)
{
    // Widgets inside a disabled group box are disabled with it and would get neither focus nor
    // keys.
    control<QGroupBox>(f, "FraMunic")->setEnabled(true);
    control<QLineEdit>(f, "txtdmuncp")->setFocus();
    const QPair<Qt::Key, Qt::KeyboardModifier> alone[] = {
        {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Alt, Qt::AltModifier}};
    for (const auto& [key, modifier] : alone) {
        // The modifier keys are sent as bare presses, with no other key following. sendEvent
        // delivers at once, so the event can live on the stack.
        QKeyEvent press(QEvent::KeyPress, key, modifier);
        QApplication::sendEvent(control<QLineEdit>(f, "txtdmuncp"), &press);
    }
    QTest::keyClick(control<QLineEdit>(f, "txtdmuncp"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(f, "txtdmuncp")->text(), "Campinas");  // no picker came up
    // One Backspace empties the whole box, not just its last letter, and takes the matching
    // txtnmuncp with it, so name and number cannot disagree.
    QTest::keyClick(control<QLineEdit>(f, "txtdmuncp"), Qt::Key_Backspace);
    EXPECT_EQ(control<QLineEdit>(f, "txtdmuncp")->text(), "");
    EXPECT_EQ(control<QLineEdit>(f, "txtnmuncp")->text(), "");
}

TEST_F(RegistrationFields, TabAndClicksFromTheTelephonesLandWhereTheUserGoes)
{
    // Tab from the fax goes on to the e-mail, as the screen shows them.
    control<platform::MaskedEdit>(f, "txtnfax")->setFocus();
    control<platform::MaskedEdit>(f, "txtnfax")->setText("32345670");
    QTest::keyClick(control<platform::MaskedEdit>(f, "txtnfax"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QLineEdit>(f, "txtdemail"));

    // A click on the e-mail from an empty fax lands there, and what is typed stays.
    control<platform::MaskedEdit>(f, "txtnfax")->setFocus();
    control<platform::MaskedEdit>(f, "txtnfax")->setText("");
    // The click's target wins over the rule that forwards from one box to the next.
    testing_support::click(control<QLineEdit>(f, "txtdemail"));
    EXPECT_EQ(focused(), control<QLineEdit>(f, "txtdemail"));
    control<QLineEdit>(f, "txtdemail")->selectAll();
    QTest::keyClicks(control<QLineEdit>(f, "txtdemail"), "novo@exemplo.com.br");
    EXPECT_EQ(control<QLineEdit>(f, "txtdemail")->text(), "novo@exemplo.com.br");

    // Leaving an empty area code by a click goes where the click was, by Tab to its telephone.
    retype(control<QLineEdit>(f, "txtndddemprs"), "");
    testing_support::click(control<QLineEdit>(f, "txtdemail"));
    EXPECT_EQ(focused(), control<QLineEdit>(f, "txtdemail"));
    // The same empty box is left twice, and only the way of leaving differs: the click above stays
    // on the e-mail, while Tab goes to the telephone.
    retype(control<QLineEdit>(f, "txtndddemprs"), "");
    QTest::keyClick(control<QLineEdit>(f, "txtndddemprs"), Qt::Key_Tab);
    EXPECT_EQ(focused(), control<platform::MaskedEdit>(f, "txtntelfnemprs"));
}

TEST_F(RegistrationFields, ARefusedFieldHasItsTextSelectedForRetyping)
{
    retype(control<QLineEdit>(f, "txtndddemprs"), "1");
    store.dialogs.expect("Preenchimento Incorreto do Nº de DDD do Empreendimento.");
    QTest::keyClick(control<QLineEdit>(f, "txtndddemprs"), Qt::Key_Tab);
    store.dialogs.verifyDone();
    ASSERT_EQ(focused(), control<QLineEdit>(f, "txtndddemprs"));
    // The selection is what lets the user simply type again: 19 replaces the selected 1, where an
    // unselected 1 would remain and mix with the new digits.
    EXPECT_EQ(control<QLineEdit>(f, "txtndddemprs")->selectedText(), "1");
    QTest::keyClicks(control<QLineEdit>(f, "txtndddemprs"), "19");
    EXPECT_EQ(control<QLineEdit>(f, "txtndddemprs")->text(), "19");
    // Ctrl+A passes the digit filter and selects the whole box.
    QTest::keyClick(control<QLineEdit>(f, "txtndddemprs"), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(control<QLineEdit>(f, "txtndddemprs")->selectedText(), "19");
}

TEST_F(RegistrationFields, AMessageOnLeavingDoesNotLeaveTheFieldTheUserWasGoingTo)
{
    control<platform::MaskedEdit>(f, "txtccep")->setText("1305");  // would be refused if the postal code were left
    retype(control<QLineEdit>(f, "txtndddemprs"), "1");
    // The window system hands the focus back to the window's focus field as the box closes.
    store.dialogs.expect("Preenchimento Incorreto do Nº de DDD do Empreendimento.").whenShown([this] {
        // Both events carry ActiveWindowFocusReason, as when a window loses and regains
        // activation. They are sent while the message is up, so the postal code box sees a focus
        // loss that is not the user leaving it.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(control<platform::MaskedEdit>(f, "txtccep"), &out);
        QApplication::sendEvent(control<platform::MaskedEdit>(f, "txtccep"), &in);
    });
    leaveTo(control<platform::MaskedEdit>(f, "txtccep"));
    // Just one message was queued. If the 1305 in the postal code were checked on that false
    // departure, a second refusal would follow.
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(f, "txtndddemprs"));
}

TEST_F(RegistrationFields, TypingAndLeavingAFieldUpdateTheCommands)
{
    retype(control<QLineEdit>(f, "txtdbairr"), "CENTRO");
    // The expected state after an edit is OK and cancel enabled and close disabled; OK must
    // already follow the typing, without an explicit call to Verificar_Alteracao.
    EXPECT_TRUE(control<QPushButton>(f, "cmkOk")->isEnabled());  // as it is typed, before any tick
    leaveTo(control<QLineEdit>(f, "txtdemail"));
    EXPECT_TRUE(control<QPushButton>(f, "cmkOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(f, "cmdCancelar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(f, "cmdfechar")->isEnabled());
}

}  // namespace

namespace {

TEST_F(RegistrationFields, ARefusedFieldStopsTheClickThatLeftIt)
{
    control<platform::MaskedEdit>(f, "txtntelfnemprs")->setFocus();
    control<platform::MaskedEdit>(f, "txtntelfnemprs")->setText("0123456");
    // The text was set from code, so the change check is run by hand to enable the button; a
    // disabled button could not be clicked.
    f->Verificar_Alteracao();
    ASSERT_TRUE(control<QPushButton>(f, "cmkOk")->isEnabled());
    // Only the field's own refusal: the click on "&Ok" that took the focus does not happen.
    store.dialogs.expect("Preenchimento Incorreto do Nº do Telefone", Answer::Ok, Buttons::Ok, Icon::Critical);
    testing_support::click(control<QPushButton>(f, "cmkOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<platform::MaskedEdit>(f, "txtntelfnemprs"));
}

}  // namespace

namespace {

// Shift+Tab walks back through the telephone blocks without being sent
// forward again by the fields' own rules (Fax -> Tel. -> Fax for ever).
TEST_F(RegistrationFields, ShiftTabWalksBackThroughTheTelephones)
{
    // The two starting points lie in different parts of the screen, so the walk back is tried from
    // each of them.
    for (QWidget* start : {static_cast<QWidget*>(control<QLineEdit>(f, "txtdemail")),
                           static_cast<QWidget*>(control<QLineEdit>(f, "txtdemailcontt"))}) {
        start->setFocus();
        QStringList walked;
        for (int i = 0; i < 8; ++i) {
            // The key goes to whichever widget has the focus at that moment, so every step
            // continues from where the previous one landed.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            walked << QApplication::focusWidget()->objectName();
        }
        // Eight steps must give eight different names. Bouncing between two boxes would still give
        // eight entries in the list but only two in the set.
        EXPECT_EQ(walked.size(), QSet<QString>(walked.begin(), walked.end()).size()) << walked.join(' ').toStdString();
    }
}

}  // namespace
