#include "registration_fixture.h"

#include <QFocusEvent>
#include <QKeyEvent>

using declaration::frmQDXCadast;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::focused;
using testing_support::type;

namespace {

class RegistrationFields : public RegistrationTest {
protected:
    void SetUp() override
    {
        openExisting();
        f = open();
        ASSERT_TRUE(f);
    }

    // Replaces a box's text with typed keys.
    void retype(QLineEdit* box, const QString& text)
    {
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
        box->setText(valid);
        for (int i = 0; i < 3 && focused() != f->txtdemail; ++i)
            f->txtdemail->setFocus();
    }

    frmQDXCadast* f = nullptr;
};

TEST_F(RegistrationFields, KeysEachBoxAccepts)
{
    retype(f->txtdRazaoSocil, "D'AVILA");
    EXPECT_EQ(f->txtdRazaoSocil->text(), "D`AVILA");
    retype(f->txtnlogrd, "1a2-3");
    EXPECT_EQ(f->txtnlogrd->text(), "123");
    retype(f->txtqareaterrn, "12.5,3x");
    EXPECT_EQ(f->txtqareaterrn->text(), "12,53");
    retype(f->Txtqutmn, "74,6.5a0");
    EXPECT_EQ(f->Txtqutmn->text(), "74650");
    retype(f->txtcCnpj, "112223330001819");
    EXPECT_EQ(f->txtcCnpj->text(), "11222333000181");
    f->txtcomplemento->show();
    retype(f->txtcomplemento, "Rio d'Ouro");
    EXPECT_EQ(f->txtcomplemento->text(), "Rio d`Ouro");
}

TEST_F(RegistrationFields, ADecimalKeepsTwoPlaces)
{
    store.dialogs.expect("Digitar apenas 2 casas decimais", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    retype(f->txtqareaconst, "1,234");
    testing_support::settle();
    store.dialogs.verifyDone();
    EXPECT_EQ(f->txtqareaconst->text(), "1,23");

    store.dialogs.expect("Digitar apenas 2 casas decimais");
    retype(f->txtvcusto, "7,891");
    testing_support::settle();
    EXPECT_EQ(f->txtvcusto->text(), "7,89");
    EXPECT_EQ(focused(), f->txtvcusto);
}

TEST_F(RegistrationFields, AreaCodesAreCheckedOnLeaving)
{
    const struct {
        QLineEdit* box;
        const char* text;
        const char* message;  // null: accepted
    } cases[] = {
        {f->txtndddemprs, "1", "Preenchimento Incorreto do Nº de DDD do Empreendimento."},
        {f->txtndddemprs, "09", "Preenchimento Incorreto do Nº de DDD da Empreendimento."},
        {f->txtndddemprs, "11", nullptr},
        {f->txtnDDDResps, "5", "Preenchimento Incorreto do Nº de DDD do Responsável."},
        {f->txtnDDDResps, "05", "Preenchimento Incorreto do Nº de DDD do Responsável."},
        {f->txtnDDDContt, "4", "Preenchimento Incorreto do Nº de DDD do Contato."},
        {f->txtnDDDContt, "04", "Preenchimento Incorreto do Nº de DDD."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        retype(c.box, c.text);
        if (c.message)
            store.dialogs.expect(QString::fromUtf8(c.message), Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        leaveTo(f->txtdemail);
        store.dialogs.verifyDone();
        EXPECT_EQ(focused(), c.message ? static_cast<QWidget*>(c.box) : f->txtdemail);
        restore(c.box, "19");
    }
    // An empty area code sends the user on to its telephone.
    retype(f->txtndddemprs, "");
    leaveTo(f->txtdemail);
    EXPECT_EQ(focused(), f->txtntelfnemprs);
}

TEST_F(RegistrationFields, TelephonesNeedSevenDigitsAndAreLaidOutOnLeaving)
{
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
        f->txtntelfnemprs->setFocus();
        f->txtntelfnemprs->setText(QString::fromLatin1(c.digits));
        if (!c.shown)
            store.dialogs.expect("Preenchimento Incorreto do Nº do Telefone", Answer::Ok, Buttons::Ok, Icon::Critical);
        leaveTo(f->txtdemail);
        store.dialogs.verifyDone();
        if (c.shown) {
            EXPECT_EQ(f->txtntelfnemprs->text().toStdString(), c.shown);
            EXPECT_EQ(focused(), f->txtnfax);  // the next field of the block
        } else {
            EXPECT_EQ(focused(), f->txtntelfnemprs);
        }
        restore(f->txtntelfnemprs, "");
    }
    // Digits typed with gaps come together at the left.
    f->txtntelfnResps->setFocus();
    f->txtntelfnResps->setFocus();
    f->txtntelfnResps->setText("123_-4567");
    leaveTo(f->txtdemail);
    EXPECT_EQ(f->txtntelfnResps->text(), "1234-567_");
    EXPECT_EQ(focused(), f->txtdcontt);

    f->txtnfax->setFocus();
    f->txtnfax->setText("12345");
    store.dialogs.expect("Preenchimento Incorreto do Nº do Fax");
    leaveTo(f->txtdemail);
    EXPECT_EQ(focused(), f->txtnfax);
}

TEST_F(RegistrationFields, ProductionHoursAreCheckedOnLeaving)
{
    const QString start = QStringLiteral("Preenchimento Incorreto do Horário de Início do Setor Produtivo ");
    const QString end = QStringLiteral("Preenchimento Incorreto do Horário de Término do Setor Produtivo ");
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
        platform::MaskedEdit* box = c.isEnd ? f->mskhFimProdc : f->mskhInicProdc;
        box->setFocus();
        box->setText(QString::fromLatin1(c.typed));
        if (!c.message.isEmpty())
            store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        leaveTo(f->txtdemail);
        store.dialogs.verifyDone();
        EXPECT_EQ(focused(), c.message.isEmpty() ? static_cast<QWidget*>(f->txtdemail) : box);
        restore(box, "");
    }
}

TEST_F(RegistrationFields, AreasCostAndStaffHaveTheirLimits)
{
    const struct {
        QLineEdit* box;
        const char* text;
        const char* message;
    } cases[] = {
        {f->txtqareaterrn, "100000000", "Área do Terreno Inválida. Deve ser inferior a 100000000"},
        {f->txtqareaterrn, "99999999,99", nullptr},
        {f->txtqareaconst, "100000000", "Área Construída Inválida. Deve ser inferior a 100000000"},
        {f->txtqareaarlivre, "100000000", "Área Livre Inválida. Deve ser inferior a 100000000"},
        {f->txtqareaequpm, "100000000", "Área de Equipamento Inválida. Deve ser inferior a 100000000"},
        {f->txtqarealavra, "100000000", "Área de Lavra Inválida. Deve ser inferior a 100000000"},
        {f->txtvcusto, "9999999999,99", nullptr},
        {f->txtvcusto, "10000000000", "Custo do Empeendimento Deve ser inferior a 100000000000"},
        {f->txtqfuncnprodt, "100000",
         "Nº de funcionários do Setor Produtivo Inválido. Deve ser inferior a 100000"},
        {f->txtqfuncnadmns, "100000",
         "Nº de funcionários do Setor Administrativo Inválido. Deve ser inferior a 100000"},
        {f->txtqfuncnadmns, "99999", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        retype(c.box, c.text);
        if (c.message)
            store.dialogs.expect(QString::fromUtf8(c.message), Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
        leaveTo(f->txtdemail);
        store.dialogs.verifyDone();
        EXPECT_EQ(focused(), c.message ? static_cast<QWidget*>(c.box) : f->txtdemail);
        restore(c.box, "");
    }
    // Without a company name the staff is not checked.
    f->txtdRazaoSocil->setText("");
    retype(f->txtqfuncnadmns, "100000");
    leaveTo(f->txtdemail);
    EXPECT_EQ(focused(), f->txtdemail);
}

TEST_F(RegistrationFields, ThePostalCodeIsCompleteOnceTheCompanyIsNamed)
{
    f->txtccep->setFocus();
    f->txtccep->setText("1305010");
    store.dialogs.expect("Preenchimento Incorreto do CEP", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    leaveTo(f->txtdemail);
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), f->txtccep);

    f->txtdRazaoSocil->setText("");
    leaveTo(f->txtdemail);
    EXPECT_EQ(focused(), f->txtdemail);
}

TEST_F(RegistrationFields, NamesAreUpperCasedAndPlaceholdersCleared)
{
    f->txtdLogrd->setFocus();
    f->txtdLogrd->setText(" rua são joão ");
    leaveTo(f->txtdemail);
    EXPECT_EQ(f->txtdLogrd->text(), " RUA SÃO JOÃO ");

    f->txtdRazaoSocil->setText(QString(QChar(0x00A0)));
    f->txtdRazaoSocil->setFocus();
    EXPECT_EQ(f->txtdRazaoSocil->text(), "");
}

TEST_F(RegistrationFields, TheCnpjIsEditedBareAndShownFormatted)
{
    f->txtcCnpj->setFocus();
    EXPECT_EQ(f->txtcCnpj->text(), "11222333000181");
    retype(f->txtcCnpj, "1122233300018");
    QTest::keyClick(f->txtcCnpj, Qt::Key_1);
    leaveTo(f->txtdemail);
    EXPECT_EQ(f->txtcCnpj->text(), "11.222.333/0001-81");
    f->txtcCnpj->setFocus();
    f->txtcCnpj->clear();
    leaveTo(f->txtdemail);
    EXPECT_EQ(f->txtcCnpj->text(), "");
}

// The activity and its factor come from the request: typing changes neither.
TEST_F(RegistrationFields, TheActivityAndItsFactorAreShownNotTyped)
{
    for (QLineEdit* box : {f->txtdativd, f->txtnw}) {
        const QString shown = box->text();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "9");
        EXPECT_EQ(box->text(), shown) << box->objectName().toStdString();
    }
    EXPECT_TRUE(unchanged(f));
}

TEST_F(RegistrationFields, TheMunicipalityBoxClearsWithBackspaceAndIgnoresModifiers)
{
    f->FraMunic->setEnabled(true);
    f->txtdmuncp->setFocus();
    const QPair<Qt::Key, Qt::KeyboardModifier> alone[] = {
        {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Alt, Qt::AltModifier}};
    for (const auto& [key, modifier] : alone) {
        QKeyEvent press(QEvent::KeyPress, key, modifier);
        QApplication::sendEvent(f->txtdmuncp, &press);
    }
    QTest::keyClick(f->txtdmuncp, Qt::Key_Return);
    EXPECT_EQ(f->txtdmuncp->text(), "Campinas");  // no picker came up
    QTest::keyClick(f->txtdmuncp, Qt::Key_Backspace);
    EXPECT_EQ(f->txtdmuncp->text(), "");
    EXPECT_EQ(f->txtnmuncp->text(), "");
}

TEST_F(RegistrationFields, TabAndClicksFromTheTelephonesLandWhereTheUserGoes)
{
    // Tab from the fax goes on to the e-mail, as the screen shows them.
    f->txtnfax->setFocus();
    f->txtnfax->setText("32345670");
    QTest::keyClick(f->txtnfax, Qt::Key_Tab);
    EXPECT_EQ(focused(), f->txtdemail);

    // A click on the e-mail from an empty fax lands there, and what is typed stays.
    f->txtnfax->setFocus();
    f->txtnfax->setText("");
    testing_support::click(f->txtdemail);
    EXPECT_EQ(focused(), f->txtdemail);
    f->txtdemail->selectAll();
    QTest::keyClicks(f->txtdemail, "novo@exemplo.com.br");
    EXPECT_EQ(f->txtdemail->text(), "novo@exemplo.com.br");

    // Leaving an empty area code by a click goes where the click was, by Tab to its telephone.
    retype(f->txtndddemprs, "");
    testing_support::click(f->txtdemail);
    EXPECT_EQ(focused(), f->txtdemail);
    retype(f->txtndddemprs, "");
    QTest::keyClick(f->txtndddemprs, Qt::Key_Tab);
    EXPECT_EQ(focused(), f->txtntelfnemprs);
}

TEST_F(RegistrationFields, ARefusedFieldHasItsTextSelectedForRetyping)
{
    retype(f->txtndddemprs, "1");
    store.dialogs.expect("Preenchimento Incorreto do Nº de DDD do Empreendimento.");
    QTest::keyClick(f->txtndddemprs, Qt::Key_Tab);
    store.dialogs.verifyDone();
    ASSERT_EQ(focused(), f->txtndddemprs);
    EXPECT_EQ(f->txtndddemprs->selectedText(), "1");
    QTest::keyClicks(f->txtndddemprs, "19");
    EXPECT_EQ(f->txtndddemprs->text(), "19");
    // Ctrl+A passes the digit filter and selects the whole box.
    QTest::keyClick(f->txtndddemprs, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f->txtndddemprs->selectedText(), "19");
}

TEST_F(RegistrationFields, AMessageOnLeavingDoesNotLeaveTheFieldTheUserWasGoingTo)
{
    f->txtccep->setText("1305");  // would be refused if the postal code were left
    retype(f->txtndddemprs, "1");
    // The window system hands the focus back to the window's focus field as the box closes.
    store.dialogs.expect("Preenchimento Incorreto do Nº de DDD do Empreendimento.").whenShown([this] {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(f->txtccep, &out);
        QApplication::sendEvent(f->txtccep, &in);
    });
    leaveTo(f->txtccep);
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), f->txtndddemprs);
}

TEST_F(RegistrationFields, TypingAndLeavingAFieldUpdateTheCommands)
{
    retype(f->txtdbairr, "CENTRO");
    EXPECT_TRUE(f->cmkOk->isEnabled());  // as it is typed, before any tick
    leaveTo(f->txtdemail);
    EXPECT_TRUE(f->cmkOk->isEnabled());
    EXPECT_TRUE(f->cmdCancelar->isEnabled());
    EXPECT_FALSE(f->cmdfechar->isEnabled());
}

}  // namespace

namespace {

TEST_F(RegistrationFields, ARefusedFieldStopsTheClickThatLeftIt)
{
    f->txtntelfnemprs->setFocus();
    f->txtntelfnemprs->setText("0123456");
    f->Verificar_Alteracao();
    ASSERT_TRUE(f->cmkOk->isEnabled());
    // Only the field's own refusal: the click on "&Ok" that took the focus does not happen.
    store.dialogs.expect("Preenchimento Incorreto do Nº do Telefone", Answer::Ok, Buttons::Ok, Icon::Critical);
    testing_support::click(f->cmkOk);
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), f->txtntelfnemprs);
}

}  // namespace

namespace {

// Shift+Tab walks back through the telephone blocks without being sent
// forward again by the fields' own rules (Fax -> Tel. -> Fax for ever).
TEST_F(RegistrationFields, ShiftTabWalksBackThroughTheTelephones)
{
    for (QWidget* start : {static_cast<QWidget*>(f->txtdemail), static_cast<QWidget*>(f->txtdemailcontt)}) {
        start->setFocus();
        QStringList walked;
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            walked << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(walked.size(), QSet<QString>(walked.begin(), walked.end()).size()) << walked.join(' ').toStdString();
    }
}

}  // namespace
