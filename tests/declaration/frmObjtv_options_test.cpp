/*
 * Checks how a licence request is filled in, from plain rules up to the screen that applies them.
 * The first tests call the rule functions directly on numbers and on a draft. The others work the
 * controls of frmObjtv in the order a user would, because its answers depend on earlier ones:
 * objectives, purposes and follow-up questions enable, hide or clear one another, and the activity
 * found by the search decides which objectives are offered. The outcome is read from the visible,
 * enabled and checked state of the controls and from selectedObjective().
 */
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
using testing_support::control;

namespace {

// An entry of cmbProcsIndstN. Choosing it makes the request one for both licences together, which
// moves the objective from 0 to 1.
const QString kEscritorio = QStringLiteral("Escritório administrativo");

TEST(RequestRules, RegistrationNumbers)
{
    using declaration::rules::municipalityValid;
    // 100 is accepted on its own, apart from the numbers that start at 150; 794 is the last one.
    // The list below takes the neighbours of these three values.
    for (int m : {100, 150, 794})
        EXPECT_TRUE(municipalityValid(m)) << m;
    for (int m : {0, 99, 101, 149, 795})
        EXPECT_FALSE(municipalityValid(m)) << m;
    using declaration::rules::checkDigitValid;
    EXPECT_TRUE(checkDigitValid("15"));        // 5·1 = 5
    EXPECT_TRUE(checkDigitValid("1234560"));   // 76 mod 11 is 10, counted as 0
    EXPECT_FALSE(checkDigitValid("0123456"));  // 55 mod 11 is 0
    // Has the same leading digits as "1234560" and so the same remainder 10, counted as 0. The
    // last digit 7 does not match it.
    EXPECT_FALSE(checkDigitValid("1234567"));
}

TEST(RequestRules, TheNameChangeQuestionMustBeAnswered)
{
    // The draft is complete except for the question about the name change, so the one problem
    // found can only come from that question.
    declaration::rules::RequestDraft d;
    d.activityText = "X";
    d.activityChosen = true;
    d.objective = declaration::rules::kRenovacao;
    d.nmuncp = "258";
    d.nseqnc = "1234560";
    d.microEppNao = true;
    const auto p = declaration::rules::firstProblem(d);
    // Fatal on failure, since the lines below read through p.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->control, "optAltrcS");
    EXPECT_EQ(p->message, "Selecionar uma das opções para este campo");
    d.alteracaoNao = true;
    // With the question answered no problem is left, which also shows that the draft had no other
    // gap.
    EXPECT_FALSE(declaration::rules::firstProblem(d));
}

// Helpers for the questions that hang on the purposes. The expect functions check visibility,
// answers and enabled state together, so that an answer left behind in a hidden control is
// noticed.
class Options : public RequestTest {
protected:
    // The expansion answered "Não" with a situation, on "Licença Prévia".
    frmObjtv* simplifiedExpansion()
    {
        // The order matters: ticking the expansion shows the question, its "Não" shows the list of
        // situations, and choosing one there turns objective 0 into objective 1.
        frmObjtv* f = open();
        tick(control<QRadioButton>(f, "optobjto", 0));
        tick(control<QCheckBox>(f, "chkamplc"));
        tick(control<QRadioButton>(f, "optProcsIndstN"));
        chooseSituation(f, kEscritorio);
        return f;
    }

    static void expectQuestion(frmObjtv* f, bool shown)
    {
        EXPECT_EQ(control<QLabel>(f, "lblProcsIndst")->isVisible(), shown);
        EXPECT_EQ(control<QRadioButton>(f, "optProcsIndstS")->isVisible(), shown);
        EXPECT_EQ(control<QRadioButton>(f, "optProcsIndstN")->isVisible(), shown);
    }
    static void expectCleared(frmObjtv* f)
    {
        // Hiding alone is not enough: the answers and the chosen situation have to go too, or they
        // would still count without being seen.
        expectQuestion(f, false);
        EXPECT_FALSE(control<QRadioButton>(f, "optProcsIndstS")->isChecked());
        EXPECT_FALSE(control<QRadioButton>(f, "optProcsIndstN")->isChecked());
        EXPECT_FALSE(control<QComboBox>(f, "cmbProcsIndstN")->isVisible());
        EXPECT_EQ(control<QComboBox>(f, "cmbProcsIndstN")->currentIndex(), -1);
    }
    // "Licença Prévia" selected, "Licença Prévia e Instalação" off.
    static void expectBackToLicencaPrevia(frmObjtv* f)
    {
        // Objective 1 is offered only for a simplified expansion or for an activity that requires
        // it, so undoing the expansion has to switch it off again.
        EXPECT_EQ(f->selectedObjective(), 0);
        EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 1)->isEnabled());
        EXPECT_TRUE(control<QRadioButton>(f, "optobjto", 0)->isEnabled());
        EXPECT_TRUE(control<QRadioButton>(f, "optobjto", 2)->isEnabled());
    }
    static void expectNumberOff(frmObjtv* f, bool off)
    {
        // A child reads as disabled whenever its frame is, so off means that all three are closed
        // and on means that neither the frame nor a box was left behind.
        EXPECT_EQ(control<QGroupBox>(f, "frameCadastro")->isEnabled(), !off);
        EXPECT_EQ(control<QLineEdit>(f, "txtnmuncp")->isEnabled(), !off);
        EXPECT_EQ(control<QLineEdit>(f, "txtnseqnc")->isEnabled(), !off);
    }
};

// Objectives and purposes

// By keys: Space on "Ampliação" shows its question, and Tab goes to it next,
// also once another question of the frame was answered and cleared.
TEST_F(Options, TheExpansionQuestionComesNextInTheTabChain)
{
    frmObjtv* f = open();
    tick(control<QRadioButton>(f, "optobjto", 0));
    tick(control<QCheckBox>(f, "chknovoestbl"));
    // Answers the other question of the frame. Ticking the expansion clears it later, and that
    // must not disturb the tab order.
    tick(control<QRadioButton>(f, "optEdifcExistS"));
    control<QCheckBox>(f, "chkamplc")->setFocus();
    // Uses the key and not tick(), as the focus has to stay on the check box for the Tab that
    // follows.
    QTest::keyClick(control<QCheckBox>(f, "chkamplc"), Qt::Key_Space);
    ASSERT_TRUE(control<QCheckBox>(f, "chkamplc")->isChecked());
    expectQuestion(f, true);
    QTest::keyClick(control<QCheckBox>(f, "chkamplc"), Qt::Key_Tab);
    EXPECT_EQ(testing_support::focused(), control<QRadioButton>(f, "optProcsIndstS"))
        << (testing_support::focused() ? testing_support::focused()->objectName().toStdString() : "none");
}

TEST_F(Options, ANewEstablishmentAskingForThePreliminaryLicenceHasNoNumber)
{
    frmObjtv* f = open();
    // Typed before the purpose is chosen, to show that the number is erased and not merely
    // disabled.
    type(control<QLineEdit>(f, "txtnmuncp"), "258");
    tick(control<QRadioButton>(f, "optobjto", 0));
    tick(control<QCheckBox>(f, "chknovoestbl"));
    EXPECT_TRUE(control<QRadioButton>(f, "optEdifcExistS")->isVisible());
    EXPECT_FALSE(control<QRadioButton>(f, "optEdifcExistS")->isChecked() ||
                 control<QRadioButton>(f, "optEdifcExistN")->isChecked());
    expectNumberOff(f, true);
    EXPECT_EQ(control<QLineEdit>(f, "txtnmuncp")->text(), "");

    // Either half of the combination lifts the block: with objective 2 the new establishment may
    // have a number again. The text erased before does not return, so it is typed anew.
    tick(control<QRadioButton>(f, "optobjto", 2));
    expectNumberOff(f, false);
    type(control<QLineEdit>(f, "txtnmuncp"), "258");
    tick(control<QRadioButton>(f, "optobjto", 0));
    expectNumberOff(f, true);
    EXPECT_EQ(control<QLineEdit>(f, "txtnmuncp")->text(), "");

    // A stored company keeps its number.
    RequestTest::host.unload();
    testing_support::fullDeclarationWithOneUnit(db());
    frmObjtv* stored = open(258, 1234560);
    // Here the purpose comes first and the objective second, the reverse of the steps above. The
    // number is disabled all the same but keeps its text.
    tick(control<QCheckBox>(stored, "chknovoestbl"));
    tick(control<QRadioButton>(stored, "optobjto", 0));
    expectNumberOff(stored, true);
    EXPECT_EQ(control<QLineEdit>(stored, "txtnmuncp")->text(), "258");
}

TEST_F(Options, TheExpansionQuestionAndItsSituation)
{
    frmObjtv* f = open();
    tick(control<QRadioButton>(f, "optobjto", 0));
    tick(control<QCheckBox>(f, "chkamplc"));
    expectQuestion(f, true);
    EXPECT_FALSE(control<QRadioButton>(f, "optProcsIndstS")->isChecked() ||
                 control<QRadioButton>(f, "optProcsIndstN")->isChecked());
    EXPECT_FALSE(control<QComboBox>(f, "cmbProcsIndstN")->isVisible());
    tick(control<QRadioButton>(f, "optProcsIndstN"));
    EXPECT_TRUE(control<QComboBox>(f, "cmbProcsIndstN")->isVisible());
    chooseSituation(f, kEscritorio);
    // The situation selects both licences by itself and closes the two separate ones.
    EXPECT_EQ(f->selectedObjective(), 1);
    EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 0)->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 2)->isEnabled());

    // Changing the answer to "Sim" undoes what the situation did: the list is hidden and emptied,
    // and the objective returns to 0.
    tick(control<QRadioButton>(f, "optProcsIndstS"));
    EXPECT_FALSE(control<QRadioButton>(f, "optProcsIndstN")->isChecked());
    EXPECT_FALSE(control<QComboBox>(f, "cmbProcsIndstN")->isVisible());
    EXPECT_EQ(control<QComboBox>(f, "cmbProcsIndstN")->currentIndex(), -1);
    expectBackToLicencaPrevia(f);
}

TEST_F(Options, AnActivityLicensedWithBothLicencesKeepsThemTogether)
{
    frmObjtv* f = open();
    // This activity offers objective 1 alone, so there is no separate licence to fall back to when
    // the answer changes to "Sim".
    chooseFuels(f);
    tick(control<QRadioButton>(f, "optobjto", 1));
    tick(control<QCheckBox>(f, "chkamplc"));
    tick(control<QRadioButton>(f, "optProcsIndstN"));
    chooseSituation(f, kEscritorio);
    tick(control<QRadioButton>(f, "optProcsIndstS"));
    EXPECT_EQ(f->selectedObjective(), 1);
    EXPECT_TRUE(control<QRadioButton>(f, "optobjto", 1)->isEnabled());
}

TEST_F(Options, ASituationWithoutObjectiveLeavesOnlyBothLicences)
{
    frmObjtv* f = open();
    tick(control<QCheckBox>(f, "chkamplc"));
    tick(control<QRadioButton>(f, "optProcsIndstN"));
    chooseSituation(f, kEscritorio);
    // With no objective chosen beforehand the situation does not choose one. It just leaves
    // objective 1 as the one on offer.
    EXPECT_EQ(f->selectedObjective(), -1);
    EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 0)->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 2)->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(f, "optobjto", 1)->isEnabled());
}

TEST_F(Options, UncheckingTheExpansionClearsItsQuestion)
{
    frmObjtv* f = simplifiedExpansion();
    // The box is already ticked, so this second tick() unchecks it.
    tick(control<QCheckBox>(f, "chkamplc"));
    expectCleared(f);
    expectBackToLicencaPrevia(f);
}

TEST_F(Options, ExpansionAndNewEquipmentGoTogether)
{
    frmObjtv* f = simplifiedExpansion();
    // Adding new equipment to an expansion already answered leaves the question, its answer and
    // the situation in place.
    tick(control<QCheckBox>(f, "chkequpm"));
    EXPECT_TRUE(control<QCheckBox>(f, "chkamplc")->isChecked());
    expectQuestion(f, true);
    EXPECT_TRUE(control<QRadioButton>(f, "optProcsIndstN")->isChecked());
    EXPECT_EQ(control<QComboBox>(f, "cmbProcsIndstN")->currentText(), kEscritorio);

    // The other way round the question waits until the equipment is unchecked.
    frmObjtv* g = open();
    tick(control<QCheckBox>(g, "chkequpm"));
    tick(control<QCheckBox>(g, "chkamplc"));
    expectCleared(g);
    // Unchecks the equipment. The expansion is still ticked, so its question appears now, without
    // an answer.
    tick(control<QCheckBox>(g, "chkequpm"));
    expectQuestion(g, true);
    EXPECT_FALSE(control<QRadioButton>(g, "optProcsIndstS")->isChecked() ||
                 control<QRadioButton>(g, "optProcsIndstN")->isChecked());
}

// The three blocks open the screen anew and cover the exclusion in both directions. Ticking a
// purpose of the other kind does not meet a refusal: it unticks the earlier one and clears the
// question that belonged to it.
TEST_F(Options, ANewEstablishmentExcludesThePurposesOfAnExistingOne)
{
    {
        frmObjtv* f = open();
        tick(control<QRadioButton>(f, "optobjto", 0));
        tick(control<QCheckBox>(f, "chknovoestbl"));
        tick(control<QRadioButton>(f, "optEdifcExistS"));
        tick(control<QCheckBox>(f, "chkamplc"));
        EXPECT_FALSE(control<QCheckBox>(f, "chknovoestbl")->isChecked());
        EXPECT_FALSE(control<QRadioButton>(f, "optEdifcExistS")->isVisible());
        EXPECT_FALSE(control<QRadioButton>(f, "optEdifcExistS")->isChecked());
        expectQuestion(f, true);
        EXPECT_FALSE(control<QRadioButton>(f, "optProcsIndstS")->isChecked() ||
                     control<QRadioButton>(f, "optProcsIndstN")->isChecked());
        // The new establishment had closed the registration number, so dropping it has to open the
        // number again.
        expectNumberOff(f, false);
    }
    {
        frmObjtv* f = simplifiedExpansion();
        type(control<QLineEdit>(f, "txtnmuncp"), "258");
        tick(control<QCheckBox>(f, "chknovoestbl"));
        EXPECT_FALSE(control<QCheckBox>(f, "chkamplc")->isChecked());
        expectCleared(f);
        // The situation had raised the objective to 1. Clearing the expansion brings it back to 0,
        // and together with the new establishment that closes and erases the number.
        EXPECT_EQ(f->selectedObjective(), 0);
        expectNumberOff(f, true);
        EXPECT_EQ(control<QLineEdit>(f, "txtnmuncp")->text(), "");
    }
    {
        frmObjtv* f = open();
        tick(control<QCheckBox>(f, "chkequpm"));
        tick(control<QCheckBox>(f, "chknovoestbl"));
        EXPECT_FALSE(control<QCheckBox>(f, "chkequpm")->isChecked());
        tick(control<QCheckBox>(f, "chkequpm"));
        EXPECT_FALSE(control<QCheckBox>(f, "chknovoestbl")->isChecked());
        EXPECT_TRUE(control<QCheckBox>(f, "chkequpm")->isChecked());
    }
}

TEST_F(Options, TheRenewalClearsThePurposesAndAsksAboutTheName)
{
    frmObjtv* f = simplifiedExpansion();
    tick(control<QCheckBox>(f, "chkequpm"));
    tick(control<QRadioButton>(f, "optobjto", 4));
    // The element type is written out because the list mixes check boxes and radio buttons, from
    // which no common type could be deduced.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             control<QCheckBox>(f, "chknovoestbl"), control<QCheckBox>(f, "chkamplc"),
             control<QCheckBox>(f, "chkequpm"), control<QCheckBox>(f, "chkrefrmmodfc"),
             control<QRadioButton>(f, "optEdifcExistS"), control<QRadioButton>(f, "optEdifcExistN"),
             control<QRadioButton>(f, "optProcsIndstS"), control<QRadioButton>(f, "optProcsIndstN")})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_EQ(control<QComboBox>(f, "cmbProcsIndstN")->currentIndex(), -1);
    EXPECT_FALSE(control<QGroupBox>(f, "framefinld")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 0)->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 2)->isEnabled());
    EXPECT_TRUE(control<QGroupBox>(f, "frameAltrc")->isVisible());
    // "No change of name" is preset when the frame appears.
    EXPECT_TRUE(control<QRadioButton>(f, "optAltrcN")->isChecked());

    // Leaving the renewal opens the purposes again and hides the name question, but the purposes
    // cleared before stay cleared.
    tick(control<QRadioButton>(f, "optobjto", 1));
    EXPECT_TRUE(control<QGroupBox>(f, "framefinld")->isEnabled());
    EXPECT_FALSE(control<QGroupBox>(f, "frameAltrc")->isVisible());
    EXPECT_FALSE(control<QCheckBox>(f, "chkamplc")->isChecked());
}

// The activity picker

class Picker : public RequestTest {
protected:
    // Rows made to tell the rules apart: one code with two sequences and different factors, a
    // description in lower case, a row without a factor, and one of level 3 that must not be
    // found. They are inserted out of order, so the order of the results comes from the search.
    Picker()
    {
        db().execute("INSERT INTO CNAE (NNIVEL, CCNAE, NSEQNC, DCNAE, SPREVICONCM, W) VALUES "
                     "(4, 1111111, 2, 'ZZTESTE BETA', 0, 1.0), (4, 1111111, 1, 'ZZTESTE BETA', 0, 2.0), "
                     "(4, 1000001, 0, 'ZZTESTE ALFA', NULL, NULL), (4, 1000002, 0, 'zzteste beta', 0, 3.0), "
                     "(3, 1111112, 0, 'ZZTESTE NÍVEL', 0, 1.0)");
    }

    // The combo box holds the descriptions and the list the codes, matched by index. Joining them
    // row by row shows whether the two still run in parallel.
    static QStringList entries(const frmObjtv* f)
    {
        QStringList e;
        for (int i = 0; i < control<QComboBox>(f, "cmbCNAEbusca")->count(); ++i)
            e << control<QComboBox>(f, "cmbCNAEbusca")->itemText(i) + " " +
                    control<QListWidget>(f, "lstCNAEbusca")->item(i)->text();
        return e;
    }
    static void search(frmObjtv* f, const QString& text)
    {
        // Set from the program, so the text goes past the key filter as pasted text would.
        control<QLineEdit>(f, "txtCNAEbusca")->setText(text);
        click(control<QPushButton>(f, "cmdBusca"));
        // A search opens the list. It is closed here so that it does not take the input of the
        // next step.
        control<QComboBox>(f, "cmbCNAEbusca")->hidePopup();
    }
};

TEST_F(Picker, FindsActivitiesByDescriptionCodeAndSequence)
{
    frmObjtv* f = open();
    search(f, "zzteste");
    EXPECT_TRUE(control<QComboBox>(f, "cmbCNAEbusca")->isVisible());
    // Sorted by description without regard to case, then by code. The ten digits are the code
    // followed by the sequence in three places: 1111111 with sequence 1 gives 1111111001.
    EXPECT_EQ(entries(f), QStringList({"ZZTESTE ALFA 1000001000", "zzteste beta 1000002000",
                                       "ZZTESTE BETA 1111111001", "ZZTESTE BETA 1111111002"}));
    EXPECT_EQ(control<QComboBox>(f, "cmbCNAEbusca")->currentIndex(), -1);
    // The asterisk stands for any run of characters, so the three BETA rows match and ALFA does
    // not.
    search(f, "ZZ*BETA");
    ASSERT_EQ(entries(f).size(), 3);

    // Index 2 is the second row of code 1111111, whose factor is 1.0. The first one has 2.0, so
    // the code alone would not be enough to pick the factor.
    control<QComboBox>(f, "cmbCNAEbusca")->setCurrentIndex(2);
    EXPECT_EQ(control<QListWidget>(f, "lstCNAEbusca")->currentItem()->text(), "1111111002");
    EXPECT_EQ(control<QLineEdit>(f, "txtCNAEbusca")->text(), "ZZTESTE BETA");
    EXPECT_EQ(f->vFatorWAtual, 1.0);
    EXPECT_EQ(f->vFatorW, QString());  // only the loaded activity's

    // Selects a row with factor 3.0 first, so that the empty factor expected at the end proves a
    // reset and not just a value that was never set.
    control<QComboBox>(f, "cmbCNAEbusca")->setCurrentIndex(0);
    search(f, "ZZTESTE ALFA");
    control<QComboBox>(f, "cmbCNAEbusca")->setCurrentIndex(0);
    EXPECT_EQ(f->vFatorWAtual, QString());  // no factor
}

TEST_F(Picker, SaysSoWhenNothingMatches)
{
    frmObjtv* f = open();
    // A pasted apostrophe is only text to look for.
    store.dialogs.expect("Não há atividade para esta busca", Answer::Ok, Buttons::Ok, Icon::Exclamation, "QDX");
    search(f, "D'ÁGUA%");
    EXPECT_EQ(control<QComboBox>(f, "cmbCNAEbusca")->count(), 0);
    EXPECT_EQ(control<QListWidget>(f, "lstCNAEbusca")->count(), 0);
    EXPECT_EQ(focused(), control<QLineEdit>(f, "txtCNAEbusca"));
    // The whole text is selected, so the next key replaces the search that failed.
    EXPECT_EQ(control<QLineEdit>(f, "txtCNAEbusca")->selectedText(), "D'ÁGUA%");

    // The old prompt is not searched for.
    search(f, "(Digite parte da descrição da Atividade da sua Empresa e clique em Buscar)");
    EXPECT_TRUE(control<QComboBox>(f, "cmbCNAEbusca")->isVisible());
    EXPECT_EQ(focused(), control<QComboBox>(f, "cmbCNAEbusca"));

    control<QLineEdit>(f, "txtCNAEbusca")->clear();
    // Typed, the apostrophe becomes a grave accent, whereas the pasted one above stayed as it was.
    type(control<QLineEdit>(f, "txtCNAEbusca"), "d'a");
    EXPECT_EQ(control<QLineEdit>(f, "txtCNAEbusca")->text(), "d`a");
}

// Enter in the box searches, as "Buscar" does. The search takes a description
// with or without its accents, in either case, or a code, with its
// punctuation or without, whole or its start.
TEST_F(Picker, EnterSearchesByDescriptionAccentsAsideOrByCode)
{
    frmObjtv* f = open();
    QLineEdit* box = control<QLineEdit>(f, "txtCNAEbusca");
    // A text that looks like a code is reduced to its digits and compared with the start of the
    // ten: "1000-0" becomes 10000 and finds 1000001000 and 1000002000, and "1111111002" finds one
    // sequence. Spaces around it do not count.
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {
        {"fabricacao de embalagens de material plastico", {"FABRICAÇÃO DE EMBALAGENS DE MATERIAL PLÁSTICO 2222600000"}},
        {"Embalagens Metalicas", {"FABRICAÇÃO DE EMBALAGENS METÁLICAS 2591800000"}},
        {"EMBALAGENS DE *APEL", {"FABRICAÇÃO DE CHAPAS E DE EMBALAGENS DE PAPELÃO ONDULADO 1733800000",
                                 "FABRICAÇÃO DE EMBALAGENS DE CARTOLINA E PAPEL CARTÃO 1732000000",
                                 "FABRICAÇÃO DE EMBALAGENS DE PAPEL 1731100000"}},
        {"2222-6/00", {"FABRICAÇÃO DE EMBALAGENS DE MATERIAL PLÁSTICO 2222600000"}},
        {"2222600", {"FABRICAÇÃO DE EMBALAGENS DE MATERIAL PLÁSTICO 2222600000"}},
        {" 1111-1/11 ", {"ZZTESTE BETA 1111111001", "ZZTESTE BETA 1111111002"}},
        {"1111111002", {"ZZTESTE BETA 1111111002"}},
        {"1000-0", {"ZZTESTE ALFA 1000001000", "zzteste beta 1000002000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box->clear();
        type(box, QString::fromUtf8(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        // Compared as one joined standard string so that gtest prints readable text when it
        // differs.
        EXPECT_EQ(entries(f).join(" | ").toStdString(), c.found.join(" | ").toStdString());
        EXPECT_TRUE(control<QComboBox>(f, "cmbCNAEbusca")->view()->isVisible());
        control<QComboBox>(f, "cmbCNAEbusca")->hidePopup();
    }
    // A code looks at the activities as a description does: level 4 only.
    box->clear();
    // Gives 1111112, the code of the level 3 row, which exists in the table but must stay out of
    // the results.
    type(box, "1111-1/12");
    store.dialogs.expect("Não há atividade para esta busca", Answer::Ok, Buttons::Ok, Icon::Exclamation, "QDX");
    QTest::keyClick(box, Qt::Key_Return);
    store.dialogs.verifyDone();
    EXPECT_EQ(entries(f), QStringList());
    EXPECT_EQ(focused(), box);
}

// Whichever way the search box takes the focus, what is typed replaces
// its whole text: the prompt on opening, the last search afterwards.
TEST_F(Picker, TheSearchBoxSelectsItsWholeTextAsItTakesTheFocus)
{
    frmObjtv* f = open();
    QLineEdit* box = control<QLineEdit>(f, "txtCNAEbusca");
    QWindow* window = f->windowHandle();
    // Sends the keys to the window and not to the box, so they reach whatever has the focus, as
    // they would for a user.
    const auto typeKeys = [window](const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window, *c);
    };
    // The screen opens with the focus in the box.
    ASSERT_EQ(focused(), box);
    typeKeys("moveis");
    EXPECT_EQ(box->text(), "moveis");

    // The round starts with the focus on Buscar, and the entry brings it back into the box in its
    // own way.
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
        // Moves the focus out of the box first, since the selection happens on entering it.
        QTest::keyClick(window, Qt::Key_Tab);
        ASSERT_EQ(focused(), control<QPushButton>(f, "cmdBusca"));
        w.enter();
        ASSERT_EQ(focused(), box);
        EXPECT_EQ(box->selectedText(), before);
        typeKeys("papel");
        EXPECT_EQ(box->text(), "papel");
        // Gives the next round a text other than the one just typed: "moveisx", then "moveisxx". A
        // selection kept from an earlier round could not pass.
        box->setText(before + "x");
    }
    // A second click in the box it is already in places the caret.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_FALSE(box->hasSelectedText());
}

TEST_F(Picker, TheActivityDecidesWhichObjectivesAreOffered)
{
    frmObjtv* f = open();
    tick(control<QRadioButton>(f, "optobjto", 0));
    chooseFuels(f);
    // The new activity does not offer objective 0, so the choice is dropped and not replaced by
    // objective 1.
    EXPECT_EQ(f->selectedObjective(), -1);
    EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 0)->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 2)->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(f, "optobjto", 1)->isEnabled());
    tick(control<QRadioButton>(f, "optobjto", 1));
    // The opposite change: this activity offers 0 and 2 but not 1, so the choice is dropped again.
    choosePlastics(f);
    EXPECT_EQ(f->selectedObjective(), -1);
    EXPECT_TRUE(control<QRadioButton>(f, "optobjto", 0)->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(f, "optobjto", 2)->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 1)->isEnabled());
}

TEST_F(Picker, SearchingAgainDropsTheStoredActivity)
{
    testing_support::fullDeclarationWithOneUnit(db());
    frmObjtv* f = open(258, 1234560);
    ASSERT_EQ(control<QComboBox>(f, "cmbCNAEbusca")->count(), 1);
    // Factor of the activity stored with the declaration, set as the screen loads it.
    EXPECT_EQ(f->vFatorW, 2.5);
    store.dialogs.expect("Não há atividade para esta busca");
    click(control<QPushButton>(f, "cmdBusca"));  // the change prompt matches nothing
    // The failed search empties the list, and with it the activity that was loaded. Ok then has to
    // ask for an activity although one is stored.
    EXPECT_EQ(control<QComboBox>(f, "cmbCNAEbusca")->count(), 0);
    tick(control<QRadioButton>(f, "optMEEPPS"));
    store.dialogs.expect("Preencher a atividade da empresa");
    pressOk(f);
    EXPECT_EQ(focused(), control<QLineEdit>(f, "txtCNAEbusca"));
}

// The list a search opens has nothing chosen: the first Down shows the first
// activity, which Enter takes.
TEST_F(Picker, TheFirstDownInTheOpenedListIsTheFirstActivity)
{
    frmObjtv* f = open();
    type(control<QLineEdit>(f, "txtCNAEbusca"), "zzteste");
    click(control<QPushButton>(f, "cmdBusca"));
    QAbstractItemView* view = control<QComboBox>(f, "cmbCNAEbusca")->view();
    // The list opens and takes the focus through the event loop, so keys sent at once could miss
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible() && view->hasFocus(); }));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    // Lets the closing of the list and the choice be processed before the controls are read.
    testing_support::settle();
    // A list that treated its first row as current on opening would have moved to index 1 on this
    // Down.
    EXPECT_EQ(control<QComboBox>(f, "cmbCNAEbusca")->currentIndex(), 0);
    EXPECT_EQ(control<QLineEdit>(f, "txtCNAEbusca")->text(), "ZZTESTE ALFA");
    EXPECT_EQ(control<QListWidget>(f, "lstCNAEbusca")->currentItem()->text(), "1000001000");
}

}  // namespace
