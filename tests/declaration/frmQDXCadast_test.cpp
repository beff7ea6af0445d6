#include "registration_fixture.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QLabel>
#include <QTime>

using declaration::frmQDXCadast;
using testing_support::DeclarationKey;

namespace {

TEST_F(RegistrationTest, OpensFilledFromTheStoredDeclaration)
{
    const DeclarationKey key = openExisting();
    auto* f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Informações Cadastrais");
    const QList<QPair<QLineEdit*, const char*>> boxes = {
        {f->txtnmuncp, "258"},
        {f->txtnseqnc, "1234560"},
        {f->txtcibge, "2222600000"},
        {f->txtdativd, "FABRICAÇÃO DE EMBALAGENS DE MATERIAL PLÁSTICO"},
        {f->txtnw, "2,5"},
        {f->txtdRazaoSocil, "INDÚSTRIA EXEMPLO LTDA"},
        {f->txtdLogrd, "RUA DAS INDÚSTRIAS"},
        {f->txtnlogrd, "100"},
        {f->txtdlogrdcompm, "GALPÃO 2"},
        {f->txtdbairr, "DISTRITO INDUSTRIAL"},
        {f->txtccep, "13050-100"},
        {f->txtdmuncp, "Campinas"},
        {f->txtndddemprs, "19"},
        {f->txtntelfnemprs, "3234-5678"},
        {f->txtnfax, "____-____"},
        {f->txtdemail, "contato@exemplo.com.br"},
        {f->txtcCnpj, "11.222.333/0001-81"},
        {f->txtnBacia, "9"},
        {f->txtdBacia, "Rio Piracicaba"},
        {f->txtnUGRHI, "5"},
        {f->txtdUGRHI, "Piracicaba, Capivari e Jundiaí"},
        {f->Txtqutmn, "7465000"},
        {f->Txtqutme, "290000"},
        {f->txtqalttd, "680"},
        {f->txtqareaterrn, "5000"},
        {f->txtqareaconst, "2500"},
        {f->txtqareaarlivre, "300"},
        {f->txtqareaequpm, ""},
        {f->txtqarealavra, ""},
        {f->txtqfuncnadmns, "3"},
        {f->txtqfuncnprodt, "5"},
        {f->mskhInicProdc, "07:00"},
        {f->mskhFimProdc, "17:00"},
        {f->txtnprodtmes, "12"},
        {f->txtnprodtdia, "22"},
        {f->txtProdcSznl, ""},
        {f->txtdrespn, "JOÃO DA SILVA"},
        {f->txtnDDDResps, "19"},
        {f->txtntelfnResps, "3234-5679"},
        {f->txtdcontt, "RUA DAS INDÚSTRIAS, 100"},
        {f->txtnDDDContt, "19"},
        {f->txtnTelfnContt, "3234-5670"},
        {f->txtdemailcontt, "joao@exemplo.com.br"},
        {f->tmpDisps, "81"},
    };
    for (const auto& [box, text] : boxes)
        EXPECT_EQ(box->text().toStdString(), text) << box->objectName().toStdString();
    EXPECT_EQ(f->cmbIFuso->currentText(), "23");
    EXPECT_EQ(f->cmbDDatum->currentText(), "SAD69");
    EXPECT_FALSE(f->cmbDDatum->isEnabled());
    EXPECT_TRUE(f->chkMEEPP->isChecked());
    EXPECT_FALSE(f->chkSaznl[0]->isChecked());
    EXPECT_TRUE(f->chkSaznl[1]->isChecked());
    EXPECT_FALSE(f->txtProdcSznl->isEnabled());
    EXPECT_TRUE(f->optEsgtoPublc->isChecked());
    EXPECT_FALSE(f->cboOutraDisps->isEnabled());
    EXPECT_TRUE(f->txtcomplemento->isHidden());
    EXPECT_TRUE(f->Frame1->isHidden());
    EXPECT_FALSE(f->FraMunic->isEnabled());  // a coded declaration keeps its municipality
    EXPECT_EQ(store.ctx.gCodAtividade.toLongLong(), 2222600);
    EXPECT_TRUE(unchanged(f));
    EXPECT_EQ(f->cmdfechar->text(), "Continua&r");
    (void)key;
}

TEST_F(RegistrationTest, TheLoaderShowsStoredValuesInTheBoxesForms)
{
    const DeclarationKey key = openExisting();
    store.db().execute("UPDATE EMPRS SET CCEP = 1310100, NTELFN = 2345678, NTELEX = 32345678, DDATUM = 'WGS84', "
                       "QALTTD = 0, NDDD = 5 WHERE NSEQNC = ?",
                       {key.code.nseqnc});
    store.db().execute("UPDATE EMPRSINVNT SET HINICIPRODT = '08:00:00', HTERMNPRODT = '23:59:59', "
                       "DPRODCSAZNL = 'Safra de cana', QAREACONST = 2500.75, NDDDRESPN = NULL WHERE NSEQNC = ?",
                       {key.code.nseqnc});
    auto* f = open();
    EXPECT_EQ(f->txtccep->text(), "01310-100");
    EXPECT_EQ(f->txtntelfnemprs->text(), "_234-5678");
    EXPECT_EQ(f->txtnfax->text(), "3234-5678");
    EXPECT_EQ(f->txtndddemprs->text(), "05");
    EXPECT_EQ(f->cmbDDatum->currentText(), "SAD69");
    EXPECT_EQ(f->txtqalttd->text(), "0");
    EXPECT_EQ(f->mskhInicProdc->text(), "08:00");
    EXPECT_EQ(f->mskhFimProdc->text(), "24:00");
    EXPECT_EQ(f->txtqareaconst->text(), "2500,75");
    EXPECT_EQ(f->txtnDDDResps->text(), "");
    EXPECT_TRUE(f->chkSaznl[0]->isChecked());
    EXPECT_FALSE(f->chkSaznl[1]->isChecked());
    EXPECT_TRUE(f->txtProdcSznl->isEnabled());
    EXPECT_EQ(f->txtProdcSznl->text(), "Safra de cana");
}

TEST_F(RegistrationTest, TheAltitudeShowsOnlyWithTheNorthing)
{
    const DeclarationKey key = openExisting();
    store.db().execute("UPDATE EMPRS SET QUTMN = 0, QALTTD = 0 WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* f = open();
    EXPECT_EQ(f->Txtqutmn->text(), "");
    EXPECT_EQ(f->txtqalttd->text(), "");
}

TEST_F(RegistrationTest, ANewDeclarationOpensWithItsPlaceholders)
{
    const DeclarationKey key = openExisting();
    store.db().execute("UPDATE EMPRS SET NMUNCP = 100, NSEQNC = 0, CCEP = 0, "
                       "NDDD = NULL, NTELFN = NULL, CCGC = NULL, NBACIA = NULL, NUGRHI = NULL");
    store.db().execute("UPDATE EMPRSINVNT SET NMUNCP = 100, NSEQNC = 0, QAREATERRN = 0, QAREACONST = NULL, "
                       "QAREAARLIVRE = NULL, QFUNCNADMNS = 0, QFUNCNPRODT = 0, HINICIPRODT = '00:00:00', "
                       "HTERMNPRODT = '00:00:00', NPRODTMES = 0, NPRODTDIA = 0, DPRODCSAZNL = NULL, DRESPN = NULL, "
                       "NDDDRESPN = NULL, NTELFNRESPN = NULL");
    store.db().execute("UPDATE EMPRSQUEST SET NMUNCP = 100, NSEQNC = 0");
    store.db().execute("DELETE FROM AGUA");
    (void)key;
    const QString nbsp(QChar(0x00A0));
    store.db().execute("UPDATE EMPRS SET DRAZAOSOCIL = ?, DLOGRD = ?", {nbsp, nbsp});
    store.ctx.gNMUNCP = 100;
    store.ctx.gNSEQNC = 0;
    auto* f = open();
    // The screen opens with the focus in the name, which clears it for typing;
    // the street keeps its placeholder until it is entered.
    EXPECT_EQ(testing_support::focused(), f->txtdRazaoSocil);
    EXPECT_EQ(f->txtdRazaoSocil->text(), "");
    EXPECT_EQ(f->txtdLogrd->text(), nbsp);
    EXPECT_EQ(f->txtdmuncp->text(), "");
    EXPECT_TRUE(f->FraMunic->isEnabled());
    EXPECT_EQ(f->txtccep->text(), "_____-___");
    EXPECT_EQ(f->mskhInicProdc->text(), "__:__");
    EXPECT_EQ(f->mskhFimProdc->text(), "__:__");
    EXPECT_EQ(f->txtqareaterrn->text(), "");
    EXPECT_EQ(f->txtcCnpj->text(), "");
    EXPECT_TRUE(f->chkSaznl[1]->isChecked());
    EXPECT_FALSE(f->optEsgtoPublc->isChecked());
    EXPECT_FALSE(f->optEsgtoOutro->isChecked());
    EXPECT_EQ(f->txtntelfnResps->text(), "____-____");
}

TEST_F(RegistrationTest, ALockedMunicipalityKeepsItsCaption)
{
    openExisting();
    auto* f = open();
    ASSERT_FALSE(f->FraMunic->isEnabled());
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
    QTest::keyClicks(testing_support::focused(), "ACME");
    EXPECT_EQ(f->txtdRazaoSocil->text(), "ACME");

    // A name still holding the placeholder is no name.
    f->txtdRazaoSocil->setText(nbsp);
    f->txtdemail->setFocus();
    f->Verificar_Alteracao();
    store.dialogs.expect("Preenchimento Obrigatório da Razão Social");
    f->cmkOk->click();
    store.dialogs.verifyDone();
    EXPECT_EQ(store.db().scalar("SELECT DRAZAOSOCIL FROM EMPRS").toString(), nbsp);
    EXPECT_EQ(testing_support::focused(), f->txtdRazaoSocil);
}

TEST_F(RegistrationTest, TheNameTakesOnlyWhatTheTransferFileCarries)
{
    openExisting();
    auto* f = open();
    f->txtdRazaoSocil->setFocus();
    f->txtdRazaoSocil->selectAll();
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::keyClicks(f->txtdRazaoSocil, "ACME");
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, emoji);
    QApplication::sendEvent(f->txtdRazaoSocil, &typed);
    QApplication::clipboard()->setText(QString::fromUtf8(" IND\xC3\x9ASTRIA \xCE\xA9") + emoji);
    QTest::keyClick(f->txtdRazaoSocil, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->txtdRazaoSocil->text(), QString::fromUtf8("ACME INDÚSTRIA "));
    QApplication::clipboard()->clear();
}

TEST_F(RegistrationTest, TheCostFrameShowsForTheActivitiesThatDeclareACost)
{
    const DeclarationKey key = openExisting();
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
        EXPECT_EQ(!f->Frame1->isHidden(), c.shown) << c.cibge;
    }
    store.db().execute("UPDATE EMPRS SET CIBGE = 222600000 WHERE NSEQNC = ?", {key.code.nseqnc});
    open();
    EXPECT_EQ(store.ctx.gCodAtividade.toLongLong(), 222600);  // "0222600000": the first seven digits
}

TEST_F(RegistrationTest, AnActivityMissingFromTheDictionaryIsReported)
{
    const DeclarationKey key = openExisting();
    store.db().execute("UPDATE EMPRS SET CIBGE = 9012345000 WHERE NSEQNC = ?", {key.code.nseqnc});
    store.dialogs.expect("Código da Atividade 9012345 Não Cadastrado", platform::Answer::Ok, platform::Buttons::Ok,
                         platform::Icon::None, QStringLiteral("QDX"));
    auto* f = open();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->Frame1->isHidden());
    EXPECT_EQ(f->txtcCnpj->text(), "11222333000181");  // left unpunctuated
}

TEST_F(RegistrationTest, AStoredRiverDisposalShowsItsComplement)
{
    const DeclarationKey key = openExisting();
    store.db().execute("UPDATE AGUA SET NDISPSFINAL = 831, DDISPSFINALCOMPM = 'Ribeirão Anhumas' WHERE NSEQNC = ?",
                       {key.code.nseqnc});
    auto* f = open();
    EXPECT_TRUE(f->optEsgtoOutro->isChecked());
    EXPECT_TRUE(f->cboOutraDisps->isEnabled());
    EXPECT_EQ(f->cboOutraDisps->currentText(), "Rio, ribeirão ou córrego");
    EXPECT_FALSE(f->txtcomplemento->isHidden());
    EXPECT_EQ(f->txtcomplemento->text(), "Ribeirão Anhumas");
    EXPECT_EQ(f->tmpDisps->text(), "831");
}

TEST_F(RegistrationTest, TheObjectiveOfARenewalLocksTheEquipmentArea)
{
    const DeclarationKey key = openExisting();
    store.db().execute("UPDATE EMPRSQUEST SET DOBJTO = 'RENOVAÇÃO' WHERE NSEQNC = ?", {key.code.nseqnc});
    EXPECT_FALSE(open()->txtqareaequpm->isEnabled());
    store.db().execute("UPDATE EMPRSQUEST SET DOBJTO = 'LO' WHERE NSEQNC = ?", {key.code.nseqnc});
    EXPECT_TRUE(open()->txtqareaequpm->isEnabled());
}

TEST_F(RegistrationTest, TheSewageChoiceKeepsListOptionsAndComplementInStep)
{
    openExisting();
    auto* f = open();
    QComboBox* list = f->cboOutraDisps;
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    EXPECT_EQ(entries, QStringList({"Fossa séptica com sumidouro", "Galeria de águas pluviais",
                                    "Infiltração no solo", "Irrigação de áreas agrícolas", "Outros",
                                    "Rede coletora particular", "Rio, ribeirão ou córrego"}));

    // Clicking "não" opens the list for a choice.
    testing_support::click(f->optEsgtoOutro);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(list->view()->isVisible());
    list->hidePopup();
    EXPECT_EQ(testing_support::focused(), list);

    const auto choose = [&](const char* entry) {
        list->setCurrentIndex(list->findText(QString::fromUtf8(entry)));
        emit list->activated(list->currentIndex());
    };
    choose("Rio, ribeirão ou córrego");
    EXPECT_FALSE(f->txtcomplemento->isHidden());
    EXPECT_EQ(f->txtcomplemento->geometry().top(), list->geometry().top());
    EXPECT_GE(f->txtcomplemento->geometry().left(), list->geometry().right());
    EXPECT_EQ(f->tmpDisps->text(), "831");
    f->txtcomplemento->setText("Rio Atibaia");
    choose("Rio, ribeirão ou córrego");
    EXPECT_EQ(f->txtcomplemento->text(), "");  // every choice empties it
    choose("Infiltração no solo");
    EXPECT_TRUE(f->txtcomplemento->isHidden());
    EXPECT_EQ(f->tmpDisps->text(), "86");

    testing_support::click(f->optEsgtoPublc);
    EXPECT_TRUE(f->optEsgtoPublc->isChecked());
    EXPECT_FALSE(f->optEsgtoOutro->isChecked());
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->currentText(), "");
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(f->tmpDisps->text(), "81");
}

TEST_F(RegistrationTest, MeEppMirrorsTheRequestAndTheSeasonalPairExcludesItself)
{
    openExisting();
    auto* f = open();
    testing_support::click(f->chkMEEPP);
    EXPECT_TRUE(f->chkMEEPP->isChecked());

    testing_support::click(f->chkSaznl[0]);
    EXPECT_TRUE(f->chkSaznl[0]->isChecked());
    EXPECT_FALSE(f->chkSaznl[1]->isChecked());
    EXPECT_TRUE(f->txtProdcSznl->isEnabled());
    f->txtProdcSznl->setText("Safra");
    testing_support::click(f->chkSaznl[1]);
    EXPECT_FALSE(f->chkSaznl[0]->isChecked());
    EXPECT_EQ(f->txtProdcSznl->text(), "");
    EXPECT_FALSE(f->txtProdcSznl->isEnabled());
}

TEST_F(RegistrationTest, TheCommandsFollowTheChanges)
{
    const DeclarationKey key = openExisting();
    store.db().execute("UPDATE EMPRS SET NDDD = 5 WHERE NSEQNC = ?", {key.code.nseqnc});
    store.db().execute("UPDATE EMPRSINVNT SET NDDDRESPN = 5, NDDDCONTT = 5 WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* f = open();
    EXPECT_TRUE(unchanged(f));
    f->txtdbairr->setText("CENTRO");
    EXPECT_FALSE(unchanged(f));
    f->txtdbairr->setText("DISTRITO INDUSTRIAL");
    EXPECT_TRUE(unchanged(f));

    // The company and responsible area codes count by their number; the contact's by its text.
    f->txtndddemprs->setText("5");
    f->txtnDDDResps->setText("5");
    EXPECT_TRUE(unchanged(f));
    f->txtnDDDContt->setText("5");
    EXPECT_FALSE(unchanged(f));
    f->txtnDDDContt->setText("05");

    // Text moved from one box into the next is still a change.
    f->txtdlogrdcompm->setText("GALPÃO 2D");
    f->txtdbairr->setText("ISTRITO INDUSTRIAL");
    EXPECT_FALSE(unchanged(f));
    f->txtdlogrdcompm->setText("GALPÃO 2");
    f->txtdbairr->setText("DISTRITO INDUSTRIAL");

    for (QLineEdit* box : {f->txtcomplemento, f->txtvcusto}) {
        const QString was = box->text();
        box->setText("1");
        EXPECT_FALSE(unchanged(f)) << box->objectName().toStdString();
        box->setText(was);
    }
    EXPECT_TRUE(unchanged(f));

    f->txtdRazaoSocil->setText("");
    f->Verificar_Alteracao();
    EXPECT_EQ(f->cmdfechar->text(), "Fecha&r");
    f->txtdRazaoSocil->setText(" ");
    f->Verificar_Alteracao();
    EXPECT_EQ(f->cmdfechar->text(), "Continua&r");
}

TEST_F(RegistrationTest, TheFirstCheckCountsWhatTheFieldsHoldAsUnchanged)
{
    openExisting();
    store.navigator.show("frmQDXCadast");
    auto* f = qobject_cast<frmQDXCadast*>(host.currentScreen());
    ASSERT_TRUE(f);
    f->txtdbairr->setText("CENTRO");  // before the first tick
    EXPECT_TRUE(unchanged(f));
    f->activate();  // handed back by another screen: a new snapshot
    f->txtdbairr->setText("DISTRITO INDUSTRIAL");
    EXPECT_FALSE(unchanged(f));
}

// The user mends the last digit of a CNPJ the save refused, in the box as
// the refusal leaves it, and tabs on: the box shows the mended CNPJ.
TEST_F(RegistrationTest, ACnpjMendedAfterItsRefusalKeepsItsPunctuation)
{
    openExisting();
    auto* f = open();
    ASSERT_TRUE(f);
    testing_support::showActive(f);
    f->txtcCnpj->setFocus();
    f->txtcCnpj->selectAll();
    QTest::keyClick(f->txtcCnpj, Qt::Key_Delete);
    QTest::keyClicks(f->txtcCnpj, "11222333000182");
    QTest::keyClick(f->txtcCnpj, Qt::Key_Tab);
    ASSERT_EQ(f->txtcCnpj->text(), "11.222.333/0001-82");

    // The box is a window of its own; the check then puts the focus in the
    // field, which enters it for editing as a click or Tab would.
    QWidget box;
    store.dialogs.expect("Preenchimento Incorreto do Código de CNPJ").whenShown([&] { testing_support::showActive(&box); });
    testing_support::click(f->cmkOk);
    store.dialogs.verifyDone();
    box.hide();
    testing_support::showActive(f);
    ASSERT_EQ(testing_support::focused(), f->txtcCnpj);
    ASSERT_EQ(f->txtcCnpj->text(), "11222333000182");

    QTest::keyClick(f->txtcCnpj, Qt::Key_End);
    QTest::keyClick(f->txtcCnpj, Qt::Key_Backspace);
    QTest::keyClick(f->txtcCnpj, Qt::Key_1);
    QTest::keyClick(f->txtcCnpj, Qt::Key_Tab);
    EXPECT_EQ(f->txtcCnpj->text().toStdString(), "11.222.333/0001-81");
    // Leaving it again, unedited, changes nothing.
    f->txtcCnpj->setFocus();
    QTest::keyClick(f->txtcCnpj, Qt::Key_Tab);
    EXPECT_EQ(f->txtcCnpj->text().toStdString(), "11.222.333/0001-81");
}

TEST_F(RegistrationTest, LeavingWithoutSaving)
{
    openExisting();
    auto* f = open();
    f->txtdbairr->setText("CENTRO");
    f->Verificar_Alteracao();
    testing_support::click(f->cmdCancelar);
    EXPECT_EQ(host.shown.last(), "frmQDX");

    const struct {
        const char* name;
        const char* simplified;
        const char* next;
    } cases[] = {{"  ", "sim", "frmQDX"}, {"ALFA", "sim", "frmEntrg"}, {"ALFA", "", "frmChamnConsl"}};
    for (const auto& c : cases) {
        store.ctx.gSimplificado = QString::fromLatin1(c.simplified);
        f = open();
        f->txtdRazaoSocil->setText(c.name);
        f->cmdfechar->click();
        EXPECT_EQ(host.shown.last().toStdString(), c.next);
    }
    EXPECT_EQ(store.ctx.gTipoMatriPrima, "M");
    EXPECT_EQ(value("EMPRS", "DBAIRR", {258, 1234560}).toString(), "DISTRITO INDUSTRIAL");
}

}  // namespace
