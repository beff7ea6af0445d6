/*
 * Drives the municipality picker with key presses and clicks against a test database, then checks
 * its list, the two boxes it writes to and whether it has closed. The fixture lends its own name
 * and code boxes to each picker, so a choice is read from them after the picker hides, and an
 * abandoned picker leaves them alone. Two further tests open the registration form, where the
 * picker appears from within the form and a choice can lead to a postal code message. The last
 * test calls the postal code lookup directly, with a table of patterns and expected offices.
 */
#include "registration_fixture.h"

#include "declaration/frmPesqs.h"

#include <QCollator>
#include <QListWidget>
#include <QTimer>

#include <functional>

using declaration::frmPesqs;
using testing_support::focused;
using testing_support::control;

namespace {

class MunicipalityPicker : public RegistrationTest {
protected:
    // Each call builds a new picker over the same two boxes, so a choice made in one picker is
    // still there when the next opens. The window is activated before the search box gets the
    // focus, as Qt gives keyboard focus only within the active window.
    std::unique_ptr<frmPesqs> show()
    {
        auto picker = std::make_unique<frmPesqs>(store.ctx, &name, &code);
        testing_support::showActive(picker.get());
        control<QLineEdit>(picker.get(), "txt_Pesquisas")->setFocus();
        return picker;
    }

    // Members of the fixture, so they outlive the pickers that hold their addresses.
    QLineEdit name;
    QLineEdit code;
};

TEST_F(MunicipalityPicker, OffersTheStatesMunicipalitiesInAlphabeticalOrder)
{
    auto picker = show();
    EXPECT_EQ(control<QGroupBox>(picker.get(), "fraPesqs")->title(), "Informe o Município");
    QListWidget* list = control<QListWidget>(picker.get(), "lstPesquisas");
    // Codes below 100 stay out of the list. Comparing with the table's own count catches a dropped
    // or doubled row without fixing a number here.
    EXPECT_EQ(list->count(), store.db().scalar("SELECT count(*) FROM MUNCP WHERE NMUNCP >= 100").toInt());
    // Brazilian collation puts accented letters beside their base letters, where a plain
    // comparison of code points would put them after z. Equal neighbours pass.
    QCollator order(QLocale(QLocale::Portuguese, QLocale::Brazil));
    order.setCaseSensitivity(Qt::CaseInsensitive);
    for (int i = 0; i < list->count(); ++i) {
        EXPECT_GE(list->item(i)->data(Qt::UserRole).toInt(), 100) << list->item(i)->text().toStdString();
        if (i > 0) {
            EXPECT_LE(order.compare(list->item(i - 1)->text(), list->item(i)->text()), 0);
        }
    }
    EXPECT_TRUE(list->findItems("Acre", Qt::MatchExactly).isEmpty());
    // With the name and code boxes empty there is nothing to preselect.
    EXPECT_EQ(list->currentRow(), -1);
}

TEST_F(MunicipalityPicker, TypingFindsTheNameAndEnterChoosesIt)
{
    auto picker = show();
    QTest::keyClicks(control<QLineEdit>(picker.get(), "txt_Pesquisas"), "camp");
    EXPECT_EQ(control<QLineEdit>(picker.get(), "txt_Pesquisas")->text(), "Campina do Monte Alegre");
    // The completed part stays selected, so the next key replaces it. After "camp" the selection
    // is "ina do Monte Alegre"; typing "inas" over it makes "campinas", which the box turns into
    // the listed "Campinas".
    EXPECT_EQ(control<QLineEdit>(picker.get(), "txt_Pesquisas")->selectedText(), "ina do Monte Alegre");
    QTest::keyClicks(control<QLineEdit>(picker.get(), "txt_Pesquisas"), "inas");
    EXPECT_EQ(control<QLineEdit>(picker.get(), "txt_Pesquisas")->text(), "Campinas");
    QTest::keyClick(control<QLineEdit>(picker.get(), "txt_Pesquisas"), Qt::Key_Return);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(name.text(), "Campinas");
    EXPECT_EQ(code.text(), "258");
}

TEST_F(MunicipalityPicker, AnApostropheIsSearchedAsABackquote)
{
    // Stored with a backquote but typed with an apostrophe. The row goes in before the picker
    // opens, so that the list includes it.
    store.db().execute("INSERT INTO MUNCP (NMUNCP, DMUNCP) VALUES (900, 'Pau d`Alho')");
    auto picker = show();
    QTest::keyClicks(control<QLineEdit>(picker.get(), "txt_Pesquisas"), "pau d'");
    EXPECT_EQ(control<QListWidget>(picker.get(), "lstPesquisas")->currentItem()->text(), "Pau d`Alho");
}

TEST_F(MunicipalityPicker, TheShownMunicipalityIsSelectedAndAnUntouchedBoxLeavesIt)
{
    // Filled before the picker is built, which then starts on this row; Enter without typing
    // confirms the same code.
    name.setText("Campinas");
    code.setText("258");
    auto picker = show();
    ASSERT_TRUE(control<QListWidget>(picker.get(), "lstPesquisas")->currentItem());
    EXPECT_EQ(control<QListWidget>(picker.get(), "lstPesquisas")->currentItem()->text(), "Campinas");
    QTest::keyClick(control<QLineEdit>(picker.get(), "txt_Pesquisas"), Qt::Key_Return);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(code.text(), "258");
}

TEST_F(MunicipalityPicker, TheListChoosesByEnterAndLeavesByEscape)
{
    auto picker = show();
    QTest::keyClicks(control<QLineEdit>(picker.get(), "txt_Pesquisas"), "ad");
    QTest::keyClick(control<QLineEdit>(picker.get(), "txt_Pesquisas"), Qt::Key_Down);
    EXPECT_EQ(focused(), control<QListWidget>(picker.get(), "lstPesquisas"));
    QTest::keyClick(control<QListWidget>(picker.get(), "lstPesquisas"), Qt::Key_Escape);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(name.text(), "");

    // The new picker is built before the assignment destroys the old, hidden one. Escape wrote
    // nothing, so the name is still empty here.
    picker = show();
    control<QListWidget>(picker.get(), "lstPesquisas")->setFocus();
    control<QListWidget>(picker.get(), "lstPesquisas")->setCurrentRow(0);
    QTest::keyClick(control<QListWidget>(picker.get(), "lstPesquisas"), Qt::Key_Return);
    EXPECT_EQ(name.text(), control<QListWidget>(picker.get(), "lstPesquisas")->item(0)->text());
    EXPECT_EQ(code.text(), control<QListWidget>(picker.get(), "lstPesquisas")->item(0)->data(Qt::UserRole).toString());

    picker = show();
    QTest::keyClick(control<QLineEdit>(picker.get(), "txt_Pesquisas"), Qt::Key_Escape);
    EXPECT_FALSE(picker->isVisible());
    picker = show();
    testing_support::click(control<QLineEdit>(picker.get(), "txt_Pesquisas"));  // a click in the empty box
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(MunicipalityPicker, PickingTheMunicipalityOfANewCompanyChecksItsPostalCode)
{
    newTemporary();
    auto* f = open();
    ASSERT_TRUE(f);
    EXPECT_TRUE(control<QGroupBox>(f, "FraMunic")->isEnabled());
    const auto pickCampinas = [](frmPesqs* p) {
        QTest::keyClicks(control<QLineEdit>(p, "txt_Pesquisas"), "campinas");
        QTest::keyClick(control<QLineEdit>(p, "txt_Pesquisas"), Qt::Key_Return);
    };
    // Registered before the key press, because the picker opens and is answered while that key is
    // being handled. The same goes for the expected message.
    whenPickerShows(pickCampinas);
    store.dialogs.expect("Preenchimento Incorreto do CEP para este Município", platform::Answer::Ok,
                         platform::Buttons::Ok, platform::Icon::None, "QDX");
    control<QLineEdit>(f, "txtdmuncp")->setFocus();
    QTest::keyClick(control<QLineEdit>(f, "txtdmuncp"), Qt::Key_C);
    store.dialogs.verifyDone();
    EXPECT_EQ(control<QLineEdit>(f, "txtdmuncp")->text(), "Campinas");
    EXPECT_EQ(control<QLineEdit>(f, "txtnmuncp")->text(), "258");
    // The context takes the chosen code at once, while nMuncpInicial keeps 100.
    EXPECT_EQ(store.ctx.gNMUNCP, 258);
    EXPECT_EQ(f->nMuncpInicial, 100);
    EXPECT_EQ(f->focusWidget(), control<platform::MaskedEdit>(f, "txtccep"));

    // A postal code of the municipality passes.
    control<platform::MaskedEdit>(f, "txtccep")->setText("13050100");
    whenPickerShows(pickCampinas);
    testing_support::click(control<QLineEdit>(f, "txtdmuncp"));
    store.dialogs.verifyDone();
    EXPECT_EQ(control<QLineEdit>(f, "txtnmuncp")->text(), "258");
}

TEST_F(MunicipalityPicker, ACodedDeclarationKeepsItsMunicipality)
{
    openExisting();
    auto* f = open();
    EXPECT_FALSE(control<QGroupBox>(f, "FraMunic")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(f, "txtdmuncp")->isEnabled());
}

TEST_F(RegistrationTest, ThePostalCodeIsLookedUpByItsThreePrefixes)
{
    openExisting();
    // The patterns cover five, four or three leading digits. 01311-000 misses '01310' but matches
    // '0131*' and '013**', and 01399-999 matches only '013**'. Every pattern belongs to one
    // municipality, so the same postal code gives a different office for 601, 602 and 603.
    store.db().execute("INSERT INTO CEP (NMUNCP, CCEP, NREGNL) VALUES (601, '01310', 11), (601, '0132*', 21), "
                       "(602, '0131*', 12), (603, '013**', 13)");
    auto* f = open();
    const struct {
        const char* cep;
        int nmuncp;
        int office;  // 0: not found
    } cases[] = {
        {"01310-100", 601, 11}, {"01310-100", 602, 12}, {"01310-100", 603, 13},
        {"01311-000", 601, 0},  {"01311-000", 602, 12}, {"01311-000", 603, 13},
        {"01399-999", 601, 0},  {"01399-999", 602, 0},  {"01399-999", 603, 13},
        {"13050-100", 601, 0},  {"_____-___", 603, 0},
    };
    for (const auto& c : cases) {
        // Starts at -1 to show that a failed lookup leaves the caller's variable untouched: cases
        // with office 0 expect -1 afterwards.
        qint32 office = -1;
        const QString erro = f->consscep(QString::fromLatin1(c.cep), c.nmuncp, office);
        EXPECT_EQ(erro, c.office ? "" : "Cep Inválido") << c.cep << " in " << c.nmuncp;
        EXPECT_EQ(office, c.office ? c.office : -1) << c.cep << " in " << c.nmuncp;
    }
}

}  // namespace
