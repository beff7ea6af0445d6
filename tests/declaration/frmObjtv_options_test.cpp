#include "declaration/request_rules.h"

#include "objtv_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QWindow>

#include <functional>

using declaration::frmObjtv;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::focused;
using testing_support::type;

namespace {

const QString kEscritorio = QStringLiteral("Escritório administrativo");

TEST(RequestRules, RegistrationNumbers)
{
    using declaration::rules::municipalityValid;
    for (int m : {100, 150, 794})
        EXPECT_TRUE(municipalityValid(m)) << m;
    for (int m : {0, 99, 101, 149, 795})
        EXPECT_FALSE(municipalityValid(m)) << m;
    using declaration::rules::checkDigitValid;
    EXPECT_TRUE(checkDigitValid("15"));        // 5·1 = 5
    EXPECT_TRUE(checkDigitValid("1234560"));   // 76 mod 11 is 10, counted as 0
    EXPECT_FALSE(checkDigitValid("0123456"));  // 55 mod 11 is 0
    EXPECT_FALSE(checkDigitValid("1234567"));
}

TEST(RequestRules, TheNameChangeQuestionMustBeAnswered)
{
    declaration::rules::RequestDraft d;
    d.activityText = "X";
    d.activityChosen = true;
    d.objective = declaration::rules::kRenovacao;
    d.nmuncp = "258";
    d.nseqnc = "1234560";
    d.microEppNao = true;
    const auto p = declaration::rules::firstProblem(d);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->control, "optAltrcS");
    EXPECT_EQ(p->message, "Selecionar uma das opções para este campo");
    d.alteracaoNao = true;
    EXPECT_FALSE(declaration::rules::firstProblem(d));
}

class Options : public RequestTest {
protected:
    // The expansion answered "Não" with a situation, on "Licença Prévia".
    frmObjtv* simplifiedExpansion()
    {
        frmObjtv* f = open();
        tick(f->optobjto[0]);
        tick(f->chkamplc);
        tick(f->optProcsIndstN);
        chooseSituation(f, kEscritorio);
        return f;
    }

    static void expectQuestion(frmObjtv* f, bool shown)
    {
        EXPECT_EQ(f->lblProcsIndst->isVisible(), shown);
        EXPECT_EQ(f->optProcsIndstS->isVisible(), shown);
        EXPECT_EQ(f->optProcsIndstN->isVisible(), shown);
    }
    static void expectCleared(frmObjtv* f)
    {
        expectQuestion(f, false);
        EXPECT_FALSE(f->optProcsIndstS->isChecked());
        EXPECT_FALSE(f->optProcsIndstN->isChecked());
        EXPECT_FALSE(f->cmbProcsIndstN->isVisible());
        EXPECT_EQ(f->cmbProcsIndstN->currentIndex(), -1);
    }
    // "Licença Prévia" selected, "Licença Prévia e Instalação" off.
    static void expectBackToLicencaPrevia(frmObjtv* f)
    {
        EXPECT_EQ(f->selectedObjective(), 0);
        EXPECT_FALSE(f->optobjto[1]->isEnabled());
        EXPECT_TRUE(f->optobjto[0]->isEnabled());
        EXPECT_TRUE(f->optobjto[2]->isEnabled());
    }
    static void expectNumberOff(frmObjtv* f, bool off)
    {
        EXPECT_EQ(f->frameCadastro->isEnabled(), !off);
        EXPECT_EQ(f->txtnmuncp->isEnabled(), !off);
        EXPECT_EQ(f->txtnseqnc->isEnabled(), !off);
    }
};

// Objectives and purposes

// By keys: Space on "Ampliação" shows its question, and Tab goes to it next,
// also once another question of the frame was answered and cleared.
TEST_F(Options, TheExpansionQuestionComesNextInTheTabChain)
{
    frmObjtv* f = open();
    tick(f->optobjto[0]);
    tick(f->chknovoestbl);
    tick(f->optEdifcExistS);
    f->chkamplc->setFocus();
    QTest::keyClick(f->chkamplc, Qt::Key_Space);
    ASSERT_TRUE(f->chkamplc->isChecked());
    expectQuestion(f, true);
    QTest::keyClick(f->chkamplc, Qt::Key_Tab);
    EXPECT_EQ(testing_support::focused(), f->optProcsIndstS)
        << (testing_support::focused() ? testing_support::focused()->objectName().toStdString() : "none");
}

TEST_F(Options, ANewEstablishmentAskingForThePreliminaryLicenceHasNoNumber)
{
    frmObjtv* f = open();
    type(f->txtnmuncp, "258");
    tick(f->optobjto[0]);
    tick(f->chknovoestbl);
    EXPECT_TRUE(f->optEdifcExistS->isVisible());
    EXPECT_FALSE(f->optEdifcExistS->isChecked() || f->optEdifcExistN->isChecked());
    expectNumberOff(f, true);
    EXPECT_EQ(f->txtnmuncp->text(), "");

    tick(f->optobjto[2]);
    expectNumberOff(f, false);
    type(f->txtnmuncp, "258");
    tick(f->optobjto[0]);
    expectNumberOff(f, true);
    EXPECT_EQ(f->txtnmuncp->text(), "");

    // A stored company keeps its number.
    RequestTest::host.unload();
    testing_support::fullDeclarationWithOneUnit(db());
    frmObjtv* stored = open(258, 1234560);
    tick(stored->chknovoestbl);
    tick(stored->optobjto[0]);
    expectNumberOff(stored, true);
    EXPECT_EQ(stored->txtnmuncp->text(), "258");
}

TEST_F(Options, TheExpansionQuestionAndItsSituation)
{
    frmObjtv* f = open();
    tick(f->optobjto[0]);
    tick(f->chkamplc);
    expectQuestion(f, true);
    EXPECT_FALSE(f->optProcsIndstS->isChecked() || f->optProcsIndstN->isChecked());
    EXPECT_FALSE(f->cmbProcsIndstN->isVisible());
    tick(f->optProcsIndstN);
    EXPECT_TRUE(f->cmbProcsIndstN->isVisible());
    chooseSituation(f, kEscritorio);
    EXPECT_EQ(f->selectedObjective(), 1);
    EXPECT_FALSE(f->optobjto[0]->isEnabled());
    EXPECT_FALSE(f->optobjto[2]->isEnabled());

    tick(f->optProcsIndstS);
    EXPECT_FALSE(f->optProcsIndstN->isChecked());
    EXPECT_FALSE(f->cmbProcsIndstN->isVisible());
    EXPECT_EQ(f->cmbProcsIndstN->currentIndex(), -1);
    expectBackToLicencaPrevia(f);
}

TEST_F(Options, AnActivityLicensedWithBothLicencesKeepsThemTogether)
{
    frmObjtv* f = open();
    chooseFuels(f);
    tick(f->optobjto[1]);
    tick(f->chkamplc);
    tick(f->optProcsIndstN);
    chooseSituation(f, kEscritorio);
    tick(f->optProcsIndstS);
    EXPECT_EQ(f->selectedObjective(), 1);
    EXPECT_TRUE(f->optobjto[1]->isEnabled());
}

TEST_F(Options, ASituationWithoutObjectiveLeavesOnlyBothLicences)
{
    frmObjtv* f = open();
    tick(f->chkamplc);
    tick(f->optProcsIndstN);
    chooseSituation(f, kEscritorio);
    EXPECT_EQ(f->selectedObjective(), -1);
    EXPECT_FALSE(f->optobjto[0]->isEnabled());
    EXPECT_FALSE(f->optobjto[2]->isEnabled());
    EXPECT_TRUE(f->optobjto[1]->isEnabled());
}

TEST_F(Options, UncheckingTheExpansionClearsItsQuestion)
{
    frmObjtv* f = simplifiedExpansion();
    tick(f->chkamplc);
    expectCleared(f);
    expectBackToLicencaPrevia(f);
}

TEST_F(Options, ExpansionAndNewEquipmentGoTogether)
{
    frmObjtv* f = simplifiedExpansion();
    tick(f->chkequpm);
    EXPECT_TRUE(f->chkamplc->isChecked());
    expectQuestion(f, true);
    EXPECT_TRUE(f->optProcsIndstN->isChecked());
    EXPECT_EQ(f->cmbProcsIndstN->currentText(), kEscritorio);

    // The other way round the question waits until the equipment is unchecked.
    frmObjtv* g = open();
    tick(g->chkequpm);
    tick(g->chkamplc);
    expectCleared(g);
    tick(g->chkequpm);
    expectQuestion(g, true);
    EXPECT_FALSE(g->optProcsIndstS->isChecked() || g->optProcsIndstN->isChecked());
}

TEST_F(Options, ANewEstablishmentExcludesThePurposesOfAnExistingOne)
{
    {
        frmObjtv* f = open();
        tick(f->optobjto[0]);
        tick(f->chknovoestbl);
        tick(f->optEdifcExistS);
        tick(f->chkamplc);
        EXPECT_FALSE(f->chknovoestbl->isChecked());
        EXPECT_FALSE(f->optEdifcExistS->isVisible());
        EXPECT_FALSE(f->optEdifcExistS->isChecked());
        expectQuestion(f, true);
        EXPECT_FALSE(f->optProcsIndstS->isChecked() || f->optProcsIndstN->isChecked());
        expectNumberOff(f, false);
    }
    {
        frmObjtv* f = simplifiedExpansion();
        type(f->txtnmuncp, "258");
        tick(f->chknovoestbl);
        EXPECT_FALSE(f->chkamplc->isChecked());
        expectCleared(f);
        EXPECT_EQ(f->selectedObjective(), 0);
        expectNumberOff(f, true);
        EXPECT_EQ(f->txtnmuncp->text(), "");
    }
    {
        frmObjtv* f = open();
        tick(f->chkequpm);
        tick(f->chknovoestbl);
        EXPECT_FALSE(f->chkequpm->isChecked());
        tick(f->chkequpm);
        EXPECT_FALSE(f->chknovoestbl->isChecked());
        EXPECT_TRUE(f->chkequpm->isChecked());
    }
}

TEST_F(Options, TheRenewalClearsThePurposesAndAsksAboutTheName)
{
    frmObjtv* f = simplifiedExpansion();
    tick(f->chkequpm);
    tick(f->optobjto[4]);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             f->chknovoestbl, f->chkamplc, f->chkequpm, f->chkrefrmmodfc, f->optEdifcExistS, f->optEdifcExistN,
             f->optProcsIndstS, f->optProcsIndstN})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_EQ(f->cmbProcsIndstN->currentIndex(), -1);
    EXPECT_FALSE(f->framefinld->isEnabled());
    EXPECT_FALSE(f->optobjto[0]->isEnabled());
    EXPECT_FALSE(f->optobjto[2]->isEnabled());
    EXPECT_TRUE(f->frameAltrc->isVisible());
    EXPECT_TRUE(f->optAltrcN->isChecked());

    tick(f->optobjto[1]);
    EXPECT_TRUE(f->framefinld->isEnabled());
    EXPECT_FALSE(f->frameAltrc->isVisible());
    EXPECT_FALSE(f->chkamplc->isChecked());
}

// The activity picker

class Picker : public RequestTest {
protected:
    Picker()
    {
        db().execute("INSERT INTO CNAE (NNIVEL, CCNAE, NSEQNC, DCNAE, SPREVICONCM, W) VALUES "
                     "(4, 1111111, 2, 'ZZTESTE BETA', 0, 1.0), (4, 1111111, 1, 'ZZTESTE BETA', 0, 2.0), "
                     "(4, 1000001, 0, 'ZZTESTE ALFA', NULL, NULL), (4, 1000002, 0, 'zzteste beta', 0, 3.0), "
                     "(3, 1111112, 0, 'ZZTESTE NÍVEL', 0, 1.0)");
    }

    static QStringList entries(const frmObjtv* f)
    {
        QStringList e;
        for (int i = 0; i < f->cmbCNAEbusca->count(); ++i)
            e << f->cmbCNAEbusca->itemText(i) + " " + f->lstCNAEbusca->item(i)->text();
        return e;
    }
    static void search(frmObjtv* f, const QString& text)
    {
        f->txtCNAEbusca->setText(text);
        click(f->cmdBusca);
        f->cmbCNAEbusca->hidePopup();
    }
};

TEST_F(Picker, FindsActivitiesByDescriptionCodeAndSequence)
{
    frmObjtv* f = open();
    search(f, "zzteste");
    EXPECT_TRUE(f->cmbCNAEbusca->isVisible());
    EXPECT_EQ(entries(f), QStringList({"ZZTESTE ALFA 1000001000", "zzteste beta 1000002000",
                                       "ZZTESTE BETA 1111111001", "ZZTESTE BETA 1111111002"}));
    EXPECT_EQ(f->cmbCNAEbusca->currentIndex(), -1);
    search(f, "ZZ*BETA");
    ASSERT_EQ(entries(f).size(), 3);

    f->cmbCNAEbusca->setCurrentIndex(2);
    EXPECT_EQ(f->lstCNAEbusca->currentItem()->text(), "1111111002");
    EXPECT_EQ(f->txtCNAEbusca->text(), "ZZTESTE BETA");
    EXPECT_EQ(f->vFatorWAtual, 1.0);
    EXPECT_EQ(f->vFatorW, QString());  // only the loaded activity's

    f->cmbCNAEbusca->setCurrentIndex(0);
    search(f, "ZZTESTE ALFA");
    f->cmbCNAEbusca->setCurrentIndex(0);
    EXPECT_EQ(f->vFatorWAtual, QString());  // no factor
}

TEST_F(Picker, SaysSoWhenNothingMatches)
{
    frmObjtv* f = open();
    // A pasted apostrophe is only text to look for.
    store.dialogs.expect("Não há atividade para esta busca", Answer::Ok, Buttons::Ok, Icon::Exclamation, "QDX");
    search(f, "D'ÁGUA%");
    EXPECT_EQ(f->cmbCNAEbusca->count(), 0);
    EXPECT_EQ(f->lstCNAEbusca->count(), 0);
    EXPECT_EQ(focused(), f->txtCNAEbusca);
    EXPECT_EQ(f->txtCNAEbusca->selectedText(), "D'ÁGUA%");

    // The old prompt is not searched for.
    search(f, "(Digite parte da descrição da Atividade da sua Empresa e clique em Buscar)");
    EXPECT_TRUE(f->cmbCNAEbusca->isVisible());
    EXPECT_EQ(focused(), f->cmbCNAEbusca);

    f->txtCNAEbusca->clear();
    type(f->txtCNAEbusca, "d'a");
    EXPECT_EQ(f->txtCNAEbusca->text(), "d`a");
}

// Whichever way the search box takes the focus, what is typed replaces
// its whole text: the prompt on opening, the last search afterwards.
TEST_F(Picker, TheSearchBoxSelectsItsWholeTextAsItTakesTheFocus)
{
    frmObjtv* f = open();
    QLineEdit* box = f->txtCNAEbusca;
    QWindow* window = f->windowHandle();
    const auto typeKeys = [window](const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window, *c);
    };
    // The screen opens with the focus in the box.
    ASSERT_EQ(focused(), box);
    typeKeys("moveis");
    EXPECT_EQ(box->text(), "moveis");

    const struct {
        const char* how;
        std::function<void()> enter;
    } ways[] = {
        {"Shift+Tab from Buscar", [&] { QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier); }},
        // A click where the caret would go at the end, and one at the start.
        {"click after the text", [&] { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, 8)); }},
        {"click on the text", [&] { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 8)); }},
        {"the program", [&] { box->setFocus(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        const QString before = box->text();
        QTest::keyClick(window, Qt::Key_Tab);
        ASSERT_EQ(focused(), f->cmdBusca);
        w.enter();
        ASSERT_EQ(focused(), box);
        EXPECT_EQ(box->selectedText(), before);
        typeKeys("papel");
        EXPECT_EQ(box->text(), "papel");
        box->setText(before + "x");
    }
    // A second click in the box it is already in places the caret.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_FALSE(box->hasSelectedText());
}

TEST_F(Picker, TheActivityDecidesWhichObjectivesAreOffered)
{
    frmObjtv* f = open();
    tick(f->optobjto[0]);
    chooseFuels(f);
    EXPECT_EQ(f->selectedObjective(), -1);
    EXPECT_FALSE(f->optobjto[0]->isEnabled());
    EXPECT_FALSE(f->optobjto[2]->isEnabled());
    EXPECT_TRUE(f->optobjto[1]->isEnabled());
    tick(f->optobjto[1]);
    choosePlastics(f);
    EXPECT_EQ(f->selectedObjective(), -1);
    EXPECT_TRUE(f->optobjto[0]->isEnabled());
    EXPECT_TRUE(f->optobjto[2]->isEnabled());
    EXPECT_FALSE(f->optobjto[1]->isEnabled());
}

TEST_F(Picker, SearchingAgainDropsTheStoredActivity)
{
    testing_support::fullDeclarationWithOneUnit(db());
    frmObjtv* f = open(258, 1234560);
    ASSERT_EQ(f->cmbCNAEbusca->count(), 1);
    EXPECT_EQ(f->vFatorW, 2.5);
    store.dialogs.expect("Não há atividade para esta busca");
    click(f->cmdBusca);  // the change prompt matches nothing
    EXPECT_EQ(f->cmbCNAEbusca->count(), 0);
    tick(f->optMEEPPS);
    store.dialogs.expect("Preencher a atividade da empresa");
    pressOk(f);
    EXPECT_EQ(focused(), f->txtCNAEbusca);
}

// The list a search opens has nothing chosen: the first Down shows the first
// activity, which Enter takes.
TEST_F(Picker, TheFirstDownInTheOpenedListIsTheFirstActivity)
{
    frmObjtv* f = open();
    type(f->txtCNAEbusca, "zzteste");
    click(f->cmdBusca);
    QAbstractItemView* view = f->cmbCNAEbusca->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible() && view->hasFocus(); }));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    testing_support::settle();
    EXPECT_EQ(f->cmbCNAEbusca->currentIndex(), 0);
    EXPECT_EQ(f->txtCNAEbusca->text(), "ZZTESTE ALFA");
    EXPECT_EQ(f->lstCNAEbusca->currentItem()->text(), "1000001000");
}

}  // namespace
