/*
 * Opens the registration form on stored rows and checks how their values appear in the boxes, how
 * one choice switches other controls, and what happens on a refused save or on leaving. Each test
 * starts with openExisting, and changes to the rows are made with SQL before the form is opened,
 * since the boxes are filled at opening. Expected messages are registered before the action that
 * raises them. Edits made with setText are not seen by the command buttons until a check runs, so
 * several tests run Verificar_Alteracao themselves.
 */
#include "registration_fixture.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QLabel>
#include <QTime>

using declaration::frmQDXCadast;
using testing_support::DeclarationKey;
using testing_support::control;

namespace {

TEST_F(RegistrationTest, OpensFilledFromTheStoredDeclaration)
{
    const DeclarationKey key = openExisting();
    auto* f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Informações Cadastrais");
    // Masked boxes are compared through their line edit base, mask characters included: an empty
    // phone box reads "____-____", while an empty plain box reads "".
    const QList<QPair<QLineEdit*, const char*>> boxes = {
        {control<QLineEdit>(f, "txtnmuncp"), "258"},
        {control<QLineEdit>(f, "txtnseqnc"), "1234560"},
        {control<QLineEdit>(f, "txtcibge"), "2222600000"},
        {control<QLineEdit>(f, "txtdativd"), "FABRICAÇÃO DE EMBALAGENS DE MATERIAL PLÁSTICO"},
        {control<QLineEdit>(f, "txtnw"), "2,5"},
        {control<QLineEdit>(f, "txtdRazaoSocil"), "INDÚSTRIA EXEMPLO LTDA"},
        {control<QLineEdit>(f, "txtdLogrd"), "RUA DAS INDÚSTRIAS"},
        {control<QLineEdit>(f, "txtnlogrd"), "100"},
        {control<QLineEdit>(f, "txtdlogrdcompm"), "GALPÃO 2"},
        {control<QLineEdit>(f, "txtdbairr"), "DISTRITO INDUSTRIAL"},
        {control<platform::MaskedEdit>(f, "txtccep"), "13050-100"},
        {control<QLineEdit>(f, "txtdmuncp"), "Campinas"},
        {control<QLineEdit>(f, "txtndddemprs"), "19"},
        {control<platform::MaskedEdit>(f, "txtntelfnemprs"), "3234-5678"},
        {control<platform::MaskedEdit>(f, "txtnfax"), "____-____"},
        {control<QLineEdit>(f, "txtdemail"), "contato@exemplo.com.br"},
        {control<QLineEdit>(f, "txtcCnpj"), "11.222.333/0001-81"},
        {control<QLineEdit>(f, "txtnBacia"), "9"},
        {control<QLineEdit>(f, "txtdBacia"), "Rio Piracicaba"},
        {control<QLineEdit>(f, "txtnUGRHI"), "5"},
        {control<QLineEdit>(f, "txtdUGRHI"), "Piracicaba, Capivari e Jundiaí"},
        {control<QLineEdit>(f, "Txtqutmn"), "7465000"},
        {control<QLineEdit>(f, "Txtqutme"), "290000"},
        {control<QLineEdit>(f, "txtqalttd"), "680"},
        {control<QLineEdit>(f, "txtqareaterrn"), "5000"},
        {control<QLineEdit>(f, "txtqareaconst"), "2500"},
        {control<QLineEdit>(f, "txtqareaarlivre"), "300"},
        {control<QLineEdit>(f, "txtqareaequpm"), ""},
        {control<QLineEdit>(f, "txtqarealavra"), ""},
        {control<QLineEdit>(f, "txtqfuncnadmns"), "3"},
        {control<QLineEdit>(f, "txtqfuncnprodt"), "5"},
        {control<platform::MaskedEdit>(f, "mskhInicProdc"), "07:00"},
        {control<platform::MaskedEdit>(f, "mskhFimProdc"), "17:00"},
        {control<QLineEdit>(f, "txtnprodtmes"), "12"},
        {control<QLineEdit>(f, "txtnprodtdia"), "22"},
        {control<QLineEdit>(f, "txtProdcSznl"), ""},
        {control<QLineEdit>(f, "txtdrespn"), "JOÃO DA SILVA"},
        {control<QLineEdit>(f, "txtnDDDResps"), "19"},
        {control<platform::MaskedEdit>(f, "txtntelfnResps"), "3234-5679"},
        {control<QLineEdit>(f, "txtdcontt"), "RUA DAS INDÚSTRIAS, 100"},
        {control<QLineEdit>(f, "txtnDDDContt"), "19"},
        {control<platform::MaskedEdit>(f, "txtnTelfnContt"), "3234-5670"},
        {control<QLineEdit>(f, "txtdemailcontt"), "joao@exemplo.com.br"},
        {control<QLineEdit>(f, "tmpDisps"), "81"},
    };
    for (const auto& [box, text] : boxes)
        EXPECT_EQ(box->text().toStdString(), text) << box->objectName().toStdString();
    EXPECT_EQ(control<QComboBox>(f, "cmbIFuso")->currentText(), "23");
    EXPECT_EQ(control<QComboBox>(f, "cmbDDatum")->currentText(), "SAD69");
    EXPECT_FALSE(control<QComboBox>(f, "cmbDDatum")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(f, "chkMEEPP")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(f, "chkSaznl", 0)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(f, "chkSaznl", 1)->isChecked());
    EXPECT_FALSE(control<QLineEdit>(f, "txtProdcSznl")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(f, "optEsgtoPublc")->isChecked());
    EXPECT_FALSE(control<QComboBox>(f, "cboOutraDisps")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(f, "txtcomplemento")->isHidden());
    EXPECT_TRUE(control<QGroupBox>(f, "Frame1")->isHidden());
    EXPECT_FALSE(control<QGroupBox>(f, "FraMunic")->isEnabled());  // a coded declaration keeps its municipality
    // The activity is the first seven digits of the ten in txtcibge: 2222600000 gives 2222600.
    EXPECT_EQ(store.ctx.gCodAtividade.toLongLong(), 2222600);
    EXPECT_TRUE(unchanged(f));
    EXPECT_EQ(control<QPushButton>(f, "cmdfechar")->text(), "Continua&r");
    (void)key;
}

TEST_F(RegistrationTest, TheLoaderShowsStoredValuesInTheBoxesForms)
{
    const DeclarationKey key = openExisting();
    // Numbers lose their leading zeros in the table, and the form restores or pads them: 1310100
    // shows as 01310-100, area code 5 as 05, and the seven digits 2345678 sit to the right in the
    // mask as _234-5678. The datum box keeps SAD69 whatever the row says.
    store.db().execute("UPDATE EMPRS SET CCEP = 1310100, NTELFN = 2345678, NTELEX = 32345678, DDATUM = 'WGS84', "
                       "QALTTD = 0, NDDD = 5 WHERE NSEQNC = ?",
                       {key.code.nseqnc});
    // The closing time 23:59:59 stands for the end of the day and shows as 24:00. Decimals take a
    // comma, so 2500.75 shows as 2500,75, and a null area code leaves its box empty. A stored
    // season text is what ticks the first box of the seasonal pair and enables the text box.
    store.db().execute("UPDATE EMPRSINVNT SET HINICIPRODT = '08:00:00', HTERMNPRODT = '23:59:59', "
                       "DPRODCSAZNL = 'Safra de cana', QAREACONST = 2500.75, NDDDRESPN = NULL WHERE NSEQNC = ?",
                       {key.code.nseqnc});
    auto* f = open();
    EXPECT_EQ(control<platform::MaskedEdit>(f, "txtccep")->text(), "01310-100");
    EXPECT_EQ(control<platform::MaskedEdit>(f, "txtntelfnemprs")->text(), "_234-5678");
    EXPECT_EQ(control<platform::MaskedEdit>(f, "txtnfax")->text(), "3234-5678");
    EXPECT_EQ(control<QLineEdit>(f, "txtndddemprs")->text(), "05");
    EXPECT_EQ(control<QComboBox>(f, "cmbDDatum")->currentText(), "SAD69");
    // A zero altitude is shown here because the row still has its northing; the next test takes
    // the northing away.
    EXPECT_EQ(control<QLineEdit>(f, "txtqalttd")->text(), "0");
    EXPECT_EQ(control<platform::MaskedEdit>(f, "mskhInicProdc")->text(), "08:00");
    EXPECT_EQ(control<platform::MaskedEdit>(f, "mskhFimProdc")->text(), "24:00");
    EXPECT_EQ(control<QLineEdit>(f, "txtqareaconst")->text(), "2500,75");
    EXPECT_EQ(control<QLineEdit>(f, "txtnDDDResps")->text(), "");
    EXPECT_TRUE(control<QCheckBox>(f, "chkSaznl", 0)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(f, "chkSaznl", 1)->isChecked());
    EXPECT_TRUE(control<QLineEdit>(f, "txtProdcSznl")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(f, "txtProdcSznl")->text(), "Safra de cana");
}

TEST_F(RegistrationTest, TheAltitudeShowsOnlyWithTheNorthing)
{
    const DeclarationKey key = openExisting();
    // Both are zeroed, so the blank altitude comes from the missing northing: the same zero shows
    // as "0" when a northing is stored.
    store.db().execute("UPDATE EMPRS SET QUTMN = 0, QALTTD = 0 WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* f = open();
    EXPECT_EQ(control<QLineEdit>(f, "Txtqutmn")->text(), "");
    EXPECT_EQ(control<QLineEdit>(f, "txtqalttd")->text(), "");
}

TEST_F(RegistrationTest, ANewDeclarationOpensWithItsPlaceholders)
{
    const DeclarationKey key = openExisting();
    // The key moves to 100 and 0 in all three remaining tables and in the context below, which
    // must agree for the form to find its rows.
    store.db().execute("UPDATE EMPRS SET NMUNCP = 100, NSEQNC = 0, CCEP = 0, "
                       "NDDD = NULL, NTELFN = NULL, CCGC = NULL, NBACIA = NULL, NUGRHI = NULL");
    store.db().execute("UPDATE EMPRSINVNT SET NMUNCP = 100, NSEQNC = 0, QAREATERRN = 0, QAREACONST = NULL, "
                       "QAREAARLIVRE = NULL, QFUNCNADMNS = 0, QFUNCNPRODT = 0, HINICIPRODT = '00:00:00', "
                       "HTERMNPRODT = '00:00:00', NPRODTMES = 0, NPRODTDIA = 0, DPRODCSAZNL = NULL, DRESPN = NULL, "
                       "NDDDRESPN = NULL, NTELFNRESPN = NULL");
    store.db().execute("UPDATE EMPRSQUEST SET NMUNCP = 100, NSEQNC = 0");
    // Without this row there is no stored sewage choice, which is why neither option is checked at
    // the end.
    store.db().execute("DELETE FROM AGUA");
    (void)key;
    // A no-break space is the stored placeholder for a name or street not yet given. It is bound
    // as a parameter, so it stays visible as a code point here rather than passing for an ordinary
    // space.
    const QString nbsp(QChar(0x00A0));
    store.db().execute("UPDATE EMPRS SET DRAZAOSOCIL = ?, DLOGRD = ?", {nbsp, nbsp});
    store.ctx.gNMUNCP = 100;
    store.ctx.gNSEQNC = 0;
    auto* f = open();
    // The screen opens with the focus in the name, which clears it for typing;
    // the street keeps its placeholder until it is entered.
    EXPECT_EQ(testing_support::focused(), control<QLineEdit>(f, "txtdRazaoSocil"));
    EXPECT_EQ(control<QLineEdit>(f, "txtdRazaoSocil")->text(), "");
    EXPECT_EQ(control<QLineEdit>(f, "txtdLogrd")->text(), nbsp);
    EXPECT_EQ(control<QLineEdit>(f, "txtdmuncp")->text(), "");
    EXPECT_TRUE(control<QGroupBox>(f, "FraMunic")->isEnabled());
    // Zero counts as not filled in: a postal code of 0 and times of 00:00:00 leave the bare masks.
    EXPECT_EQ(control<platform::MaskedEdit>(f, "txtccep")->text(), "_____-___");
    EXPECT_EQ(control<platform::MaskedEdit>(f, "mskhInicProdc")->text(), "__:__");
    EXPECT_EQ(control<platform::MaskedEdit>(f, "mskhFimProdc")->text(), "__:__");
    EXPECT_EQ(control<QLineEdit>(f, "txtqareaterrn")->text(), "");
    EXPECT_EQ(control<QLineEdit>(f, "txtcCnpj")->text(), "");
    EXPECT_TRUE(control<QCheckBox>(f, "chkSaznl", 1)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(f, "optEsgtoPublc")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(f, "optEsgtoOutro")->isChecked());
    EXPECT_EQ(control<platform::MaskedEdit>(f, "txtntelfnResps")->text(), "____-____");
}

TEST_F(RegistrationTest, ALockedMunicipalityKeepsItsCaption)
{
    openExisting();
    auto* f = open();
    // A precondition, since the caption checks mean something only while the frame is locked. Qt
    // disables the children of a disabled widget, so the caption can be enabled only if it lies
    // outside that frame.
    ASSERT_FALSE(control<QGroupBox>(f, "FraMunic")->isEnabled());
    auto* caption = testing_support::find<QLabel>(f, "lblMunicipio");
    ASSERT_TRUE(caption);
    EXPECT_TRUE(caption->isVisible());
    EXPECT_TRUE(caption->isEnabled());
}

TEST_F(RegistrationTest, ANameTypedAtOnceOrLeftAsThePlaceholderIsNeverStoredWithIt)
{
    openExisting();
    const QString nbsp(QChar(0x00A0));
    store.db().execute("UPDATE EMPRS SET DRAZAOSOCIL = ?", {nbsp});
    auto* f = open();
    // The keys go to whichever widget has the focus, with no click first, as a user typing
    // straight after opening would do. Entering the name has already removed the placeholder, so
    // it cannot end up in front of "ACME".
    QTest::keyClicks(testing_support::focused(), "ACME");
    EXPECT_EQ(control<QLineEdit>(f, "txtdRazaoSocil")->text(), "ACME");

    // A name still holding the placeholder is no name.
    control<QLineEdit>(f, "txtdRazaoSocil")->setText(nbsp);
    // Moves the focus out of the name, so that the placeholder put back above stays in the box
    // until the save looks at it.
    control<QLineEdit>(f, "txtdemail")->setFocus();
    // Run by hand so that the commands catch up with the new text now, not at the next tick;
    // QPushButton::click does nothing on a disabled button.
    f->Verificar_Alteracao();
    store.dialogs.expect("Preenchimento Obrigatório da Razão Social");
    control<QPushButton>(f, "cmkOk")->click();
    store.dialogs.verifyDone();
    // The refused save leaves the row as it was, and the focus goes back to the box that needs
    // filling.
    EXPECT_EQ(store.db().scalar("SELECT DRAZAOSOCIL FROM EMPRS").toString(), nbsp);
    EXPECT_EQ(testing_support::focused(), control<QLineEdit>(f, "txtdRazaoSocil"));
}

TEST_F(RegistrationTest, TheNameTakesOnlyWhatTheTransferFileCarries)
{
    openExisting();
    auto* f = open();
    control<QLineEdit>(f, "txtdRazaoSocil")->setFocus();
    control<QLineEdit>(f, "txtdRazaoSocil")->selectAll();
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::keyClicks(control<QLineEdit>(f, "txtdRazaoSocil"), "ACME");
    // The emoji lies outside the Basic Multilingual Plane and takes two UTF-16 units, so it is
    // sent as the text of a hand-made key event instead of through keyClicks.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, emoji);
    QApplication::sendEvent(control<QLineEdit>(f, "txtdRazaoSocil"), &typed);
    // Pasting has to be filtered like typing. The accented capital is kept, while the Greek letter
    // and the emoji are dropped without rejecting the rest, which leaves the trailing space in the
    // result.
    QApplication::clipboard()->setText(QString::fromUtf8(" IND\xC3\x9ASTRIA \xCE\xA9") + emoji);
    QTest::keyClick(control<QLineEdit>(f, "txtdRazaoSocil"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(control<QLineEdit>(f, "txtdRazaoSocil")->text(), QString::fromUtf8("ACME INDÚSTRIA "));
    // The clipboard is shared by the whole process, so the text must not linger for later tests.
    QApplication::clipboard()->clear();
}

TEST_F(RegistrationTest, TheCostFrameShowsForTheActivitiesThatDeclareACost)
{
    const DeclarationKey key = openExisting();
    // The W value alone does not decide: 9000099001 and 9000099002 share the activity 9000099 and
    // both have W 0, yet only the first shows the frame. The last three digits count as well.
    const struct {
        qint64 cibge;
        bool shown;
    } cases[] = {
        {4100901000, true},   // public water supply
        {4011800000, true},
        {9000099002, false},  // W 0, but this sequence declares no cost
        {9000099001, true},   // W 0
        {9000099003, false},  // W 2,5
        {2222600000, false},
        {410090100, false},   // a key of nine digits lost its leading zero: activity 0410090
    };
    for (const auto& c : cases) {
        store.db().execute("UPDATE EMPRS SET CIBGE = ? WHERE NSEQNC = ?", {c.cibge, key.code.nseqnc});
        auto* f = open();
        // isHidden reports the frame's own state, whereas isVisible would also be false whenever a
        // parent is not shown.
        EXPECT_EQ(!control<QGroupBox>(f, "Frame1")->isHidden(), c.shown) << c.cibge;
    }
    // Cutting seven digits from the nine as stored would give 2226000, so the zero has to be put
    // back before the cut.
    store.db().execute("UPDATE EMPRS SET CIBGE = 222600000 WHERE NSEQNC = ?", {key.code.nseqnc});
    open();
    EXPECT_EQ(store.ctx.gCodAtividade.toLongLong(), 222600);  // "0222600000": the first seven digits
}

TEST_F(RegistrationTest, AnActivityMissingFromTheDictionaryIsReported)
{
    const DeclarationKey key = openExisting();
    // The message comes up while the form is loading, hence the expectation before open. It names
    // the activity without the last three digits, 9012345 out of 9012345000. The form still opens,
    // with the cost frame hidden.
    store.db().execute("UPDATE EMPRS SET CIBGE = 9012345000 WHERE NSEQNC = ?", {key.code.nseqnc});
    store.dialogs.expect("Código da Atividade 9012345 Não Cadastrado", platform::Answer::Ok, platform::Buttons::Ok,
                         platform::Icon::None, QStringLiteral("QDX"));
    auto* f = open();
    ASSERT_TRUE(f);
    EXPECT_TRUE(control<QGroupBox>(f, "Frame1")->isHidden());
    EXPECT_EQ(control<QLineEdit>(f, "txtcCnpj")->text(), "11222333000181");  // left unpunctuated
}

TEST_F(RegistrationTest, AStoredRiverDisposalShowsItsComplement)
{
    const DeclarationKey key = openExisting();
    // 831 is not the 81 of the public sewer, so the other option is checked, the list shows the
    // entry for that code, and the stored complement appears beside it.
    store.db().execute("UPDATE AGUA SET NDISPSFINAL = 831, DDISPSFINALCOMPM = 'Ribeirão Anhumas' WHERE NSEQNC = ?",
                       {key.code.nseqnc});
    auto* f = open();
    EXPECT_TRUE(control<QRadioButton>(f, "optEsgtoOutro")->isChecked());
    EXPECT_TRUE(control<QComboBox>(f, "cboOutraDisps")->isEnabled());
    EXPECT_EQ(control<QComboBox>(f, "cboOutraDisps")->currentText(), "Rio, ribeirão ou córrego");
    EXPECT_FALSE(control<QLineEdit>(f, "txtcomplemento")->isHidden());
    EXPECT_EQ(control<QLineEdit>(f, "txtcomplemento")->text(), "Ribeirão Anhumas");
    EXPECT_EQ(control<QLineEdit>(f, "tmpDisps")->text(), "831");
}

TEST_F(RegistrationTest, TheObjectiveOfARenewalLocksTheEquipmentArea)
{
    const DeclarationKey key = openExisting();
    // The objective is read when the form opens, so each value needs a new open. RENOVAÇÃO locks
    // the box and LO leaves it free.
    store.db().execute("UPDATE EMPRSQUEST SET DOBJTO = 'RENOVAÇÃO' WHERE NSEQNC = ?", {key.code.nseqnc});
    EXPECT_FALSE(control<QLineEdit>(open(), "txtqareaequpm")->isEnabled());
    store.db().execute("UPDATE EMPRSQUEST SET DOBJTO = 'LO' WHERE NSEQNC = ?", {key.code.nseqnc});
    EXPECT_TRUE(control<QLineEdit>(open(), "txtqareaequpm")->isEnabled());
}

TEST_F(RegistrationTest, TheSewageChoiceKeepsListOptionsAndComplementInStep)
{
    openExisting();
    auto* f = open();
    QComboBox* list = control<QComboBox>(f, "cboOutraDisps");
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    // Comparing whole lists also checks the alphabetical order and rules out extra entries.
    EXPECT_EQ(entries, QStringList({"Fossa séptica com sumidouro", "Galeria de águas pluviais",
                                    "Infiltração no solo", "Irrigação de áreas agrícolas", "Outros",
                                    "Rede coletora particular", "Rio, ribeirão ou córrego"}));

    // Clicking "não" opens the list for a choice.
    testing_support::click(control<QRadioButton>(f, "optEsgtoOutro"));
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(list->view()->isVisible());
    // The open popup is a window of its own and holds the keyboard, so it is closed before the
    // focus is checked.
    list->hidePopup();
    EXPECT_EQ(testing_support::focused(), list);

    // Setting the index from code does not emit activated, which Qt reserves for a choice by the
    // user, so the signal is emitted by hand. An entry that is not in the list would give index
    // -1.
    const auto choose = [&](const char* entry) {
        list->setCurrentIndex(list->findText(QString::fromUtf8(entry)));
        emit list->activated(list->currentIndex());
    };
    choose("Rio, ribeirão ou córrego");
    EXPECT_FALSE(control<QLineEdit>(f, "txtcomplemento")->isHidden());
    // The complement appears on the same line as the list and to its right, without overlapping
    // it.
    EXPECT_EQ(control<QLineEdit>(f, "txtcomplemento")->geometry().top(), list->geometry().top());
    EXPECT_GE(control<QLineEdit>(f, "txtcomplemento")->geometry().left(), list->geometry().right());
    EXPECT_EQ(control<QLineEdit>(f, "tmpDisps")->text(), "831");
    control<QLineEdit>(f, "txtcomplemento")->setText("Rio Atibaia");
    // Choosing the current entry again leaves the index unchanged, so currentIndexChanged stays
    // silent and the emptying has to hang on activated.
    choose("Rio, ribeirão ou córrego");
    EXPECT_EQ(control<QLineEdit>(f, "txtcomplemento")->text(), "");  // every choice empties it
    choose("Infiltração no solo");
    EXPECT_TRUE(control<QLineEdit>(f, "txtcomplemento")->isHidden());
    EXPECT_EQ(control<QLineEdit>(f, "tmpDisps")->text(), "86");

    // Going back to the public sewer undoes the whole choice: the list loses its entry as well as
    // being disabled, and the code returns from 86 to 81.
    testing_support::click(control<QRadioButton>(f, "optEsgtoPublc"));
    EXPECT_TRUE(control<QRadioButton>(f, "optEsgtoPublc")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(f, "optEsgtoOutro")->isChecked());
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->currentText(), "");
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(control<QLineEdit>(f, "tmpDisps")->text(), "81");
}

TEST_F(RegistrationTest, MeEppMirrorsTheRequestAndTheSeasonalPairExcludesItself)
{
    openExisting();
    auto* f = open();
    // The box is already checked for this declaration. A click would normally clear a QCheckBox;
    // here it has to stay checked.
    testing_support::click(control<QCheckBox>(f, "chkMEEPP"));
    EXPECT_TRUE(control<QCheckBox>(f, "chkMEEPP")->isChecked());

    // The two boxes act like a pair of radio buttons. The season text belongs to the first one, so
    // choosing the second empties that text as well as disabling it.
    testing_support::click(control<QCheckBox>(f, "chkSaznl", 0));
    EXPECT_TRUE(control<QCheckBox>(f, "chkSaznl", 0)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(f, "chkSaznl", 1)->isChecked());
    EXPECT_TRUE(control<QLineEdit>(f, "txtProdcSznl")->isEnabled());
    control<QLineEdit>(f, "txtProdcSznl")->setText("Safra");
    testing_support::click(control<QCheckBox>(f, "chkSaznl", 1));
    EXPECT_FALSE(control<QCheckBox>(f, "chkSaznl", 0)->isChecked());
    EXPECT_EQ(control<QLineEdit>(f, "txtProdcSznl")->text(), "");
    EXPECT_FALSE(control<QLineEdit>(f, "txtProdcSznl")->isEnabled());
}

TEST_F(RegistrationTest, TheCommandsFollowTheChanges)
{
    const DeclarationKey key = openExisting();
    // All three area codes are stored as 5 and the boxes show 05, so typing 5 below changes the
    // text but not the number.
    store.db().execute("UPDATE EMPRS SET NDDD = 5 WHERE NSEQNC = ?", {key.code.nseqnc});
    store.db().execute("UPDATE EMPRSINVNT SET NDDDRESPN = 5, NDDDCONTT = 5 WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* f = open();
    EXPECT_TRUE(unchanged(f));
    control<QLineEdit>(f, "txtdbairr")->setText("CENTRO");
    EXPECT_FALSE(unchanged(f));
    // Changes are found by comparing contents, not by a flag set on editing, so typing the old
    // text back counts as unchanged.
    control<QLineEdit>(f, "txtdbairr")->setText("DISTRITO INDUSTRIAL");
    EXPECT_TRUE(unchanged(f));

    // The company and responsible area codes count by their number; the contact's by its text.
    control<QLineEdit>(f, "txtndddemprs")->setText("5");
    control<QLineEdit>(f, "txtnDDDResps")->setText("5");
    EXPECT_TRUE(unchanged(f));
    control<QLineEdit>(f, "txtnDDDContt")->setText("5");
    EXPECT_FALSE(unchanged(f));
    control<QLineEdit>(f, "txtnDDDContt")->setText("05");

    // Text moved from one box into the next is still a change.
    control<QLineEdit>(f, "txtdlogrdcompm")->setText("GALPÃO 2D");
    control<QLineEdit>(f, "txtdbairr")->setText("ISTRITO INDUSTRIAL");
    EXPECT_FALSE(unchanged(f));
    control<QLineEdit>(f, "txtdlogrdcompm")->setText("GALPÃO 2");
    control<QLineEdit>(f, "txtdbairr")->setText("DISTRITO INDUSTRIAL");

    // The complement is hidden for this declaration, yet a change to its text still counts. Each
    // box gets its old text back, so that one edit cannot hide behind the other.
    for (QLineEdit* box : {control<QLineEdit>(f, "txtcomplemento"), control<QLineEdit>(f, "txtvcusto")}) {
        const QString was = box->text();
        box->setText("1");
        EXPECT_FALSE(unchanged(f)) << box->objectName().toStdString();
        box->setText(was);
    }
    EXPECT_TRUE(unchanged(f));

    control<QLineEdit>(f, "txtdRazaoSocil")->setText("");
    f->Verificar_Alteracao();
    EXPECT_EQ(control<QPushButton>(f, "cmdfechar")->text(), "Fecha&r");
    // A single space is enough to change the caption back, as only an empty name counts as missing
    // for it.
    control<QLineEdit>(f, "txtdRazaoSocil")->setText(" ");
    f->Verificar_Alteracao();
    EXPECT_EQ(control<QPushButton>(f, "cmdfechar")->text(), "Continua&r");
}

TEST_F(RegistrationTest, TheFirstCheckCountsWhatTheFieldsHoldAsUnchanged)
{
    openExisting();
    // Shown through the navigator so that the edit below comes before any check has run.
    store.navigator.show("frmQDXCadast");
    auto* f = qobject_cast<frmQDXCadast*>(host.currentScreen());
    ASSERT_TRUE(f);
    control<QLineEdit>(f, "txtdbairr")->setText("CENTRO");  // before the first tick
    // The first check takes the snapshot, so CENTRO becomes the baseline although the row holds
    // another district.
    EXPECT_TRUE(unchanged(f));
    f->activate();  // handed back by another screen: a new snapshot
    // CENTRO was in the box when the form was handed back, so even the text stored in the row is
    // now a change.
    control<QLineEdit>(f, "txtdbairr")->setText("DISTRITO INDUSTRIAL");
    EXPECT_FALSE(unchanged(f));
}

// The user mends the last digit of a CNPJ the save refused, in the box as
// the refusal leaves it, and tabs on: the box shows the mended CNPJ.
TEST_F(RegistrationTest, ACnpjMendedAfterItsRefusalKeepsItsPunctuation)
{
    openExisting();
    auto* f = open();
    ASSERT_TRUE(f);
    // Entering and leaving the box is what removes and adds the punctuation, and those focus
    // events need an active window.
    testing_support::showActive(f);
    control<QLineEdit>(f, "txtcCnpj")->setFocus();
    control<QLineEdit>(f, "txtcCnpj")->selectAll();
    QTest::keyClick(control<QLineEdit>(f, "txtcCnpj"), Qt::Key_Delete);
    // The last check digit is wrong, 2 where 1 is right. Leaving the box only punctuates the
    // fourteen digits; the refusal comes with the save.
    QTest::keyClicks(control<QLineEdit>(f, "txtcCnpj"), "11222333000182");
    QTest::keyClick(control<QLineEdit>(f, "txtcCnpj"), Qt::Key_Tab);
    ASSERT_EQ(control<QLineEdit>(f, "txtcCnpj")->text(), "11.222.333/0001-82");

    // The box is a window of its own; the check then puts the focus in the
    // field, which enters it for editing as a click or Tab would.
    QWidget box;
    store.dialogs.expect("Preenchimento Incorreto do Código de CNPJ").whenShown([&] { testing_support::showActive(&box); });
    testing_support::click(control<QPushButton>(f, "cmkOk"));
    store.dialogs.verifyDone();
    box.hide();
    testing_support::showActive(f);
    ASSERT_EQ(testing_support::focused(), control<QLineEdit>(f, "txtcCnpj"));
    // Entering the field has removed the punctuation, so the correction works on bare digits.
    ASSERT_EQ(control<QLineEdit>(f, "txtcCnpj")->text(), "11222333000182");

    // End drops any selection and puts the caret after the last digit, so Backspace removes just
    // the 2.
    QTest::keyClick(control<QLineEdit>(f, "txtcCnpj"), Qt::Key_End);
    QTest::keyClick(control<QLineEdit>(f, "txtcCnpj"), Qt::Key_Backspace);
    QTest::keyClick(control<QLineEdit>(f, "txtcCnpj"), Qt::Key_1);
    QTest::keyClick(control<QLineEdit>(f, "txtcCnpj"), Qt::Key_Tab);
    EXPECT_EQ(control<QLineEdit>(f, "txtcCnpj")->text().toStdString(), "11.222.333/0001-81");
    // Leaving it again, unedited, changes nothing.
    control<QLineEdit>(f, "txtcCnpj")->setFocus();
    QTest::keyClick(control<QLineEdit>(f, "txtcCnpj"), Qt::Key_Tab);
    EXPECT_EQ(control<QLineEdit>(f, "txtcCnpj")->text().toStdString(), "11.222.333/0001-81");
}

TEST_F(RegistrationTest, LeavingWithoutSaving)
{
    openExisting();
    auto* f = open();
    control<QLineEdit>(f, "txtdbairr")->setText("CENTRO");
    f->Verificar_Alteracao();
    testing_support::click(control<QPushButton>(f, "cmdCancelar"));
    EXPECT_EQ(host.shown.last(), "frmQDX");

    // The name is looked at first: two spaces count as none and lead back to frmQDX even with
    // "sim". With a name, "sim" leads to frmEntrg and an empty value to frmChamnConsl.
    const struct {
        const char* name;
        const char* simplified;
        const char* next;
    } cases[] = {{"  ", "sim", "frmQDX"}, {"ALFA", "sim", "frmEntrg"}, {"ALFA", "", "frmChamnConsl"}};
    for (const auto& c : cases) {
        // Set before the form is opened again, so each case starts with its own value and a
        // freshly loaded name.
        store.ctx.gSimplificado = QString::fromLatin1(c.simplified);
        f = open();
        control<QLineEdit>(f, "txtdRazaoSocil")->setText(c.name);
        control<QPushButton>(f, "cmdfechar")->click();
        EXPECT_EQ(host.shown.last().toStdString(), c.next);
    }
    // Read after the last case, the one that goes on to frmChamnConsl.
    EXPECT_EQ(store.ctx.gTipoMatriPrima, "M");
    // CENTRO was typed at the start and then cancelled, so the row must still hold the old
    // district.
    EXPECT_EQ(value("EMPRS", "DBAIRR", {258, 1234560}).toString(), "DISTRITO INDUSTRIAL");
}

}  // namespace
