/*
 * Drives the declaration screen through its own widgets and checks what reaches the database, the
 * session context and the next screen. A test opens the form, blank or on a stored key, answers
 * it, presses OK or leaves, and then reads the rows of EMPRS, EMPRSINVNT and EMPRSQUEST, which
 * share the key NMUNCP and NSEQNC. Message boxes are scripted: the expected box has to be queued
 * before the step that raises it. The key 100/0 stands for a company that has no registration
 * number yet, and many rules differ between that key and a numbered one.
 */
#include "declaration/frmObjtv.h"

#include "objtv_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>

#include <QMap>

#include <algorithm>
#include <functional>

using declaration::frmObjtv;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::focused;
using testing_support::type;
using testing_support::control;
using testing_support::controls;

namespace {

const QString kQDX = QStringLiteral("QDX");
const QString kPlastics = QStringLiteral("FABRICAÇÃO DE EMBALAGENS DE MATERIAL PLÁSTICO");
// Shared by several unanswered questions, so this text alone does not tell which check stopped the
// save. The tests tell them apart by the control that gets the focus.
const QString kEscolha = QStringLiteral("Selecionar uma das opções para este campo");
// Raised for a missing municipality and for a missing sequence alike; the focused box shows which
// half is empty.
const QString kNumeroObrigatorio = QStringLiteral("Preenchimento Obrigatório do Número do Cadastro na ORVALE");
const QString kNumeroInvalido = QStringLiteral("Número do Cadastro na ORVALE Inválido");
const QString kEscritorio = QStringLiteral("Escritório administrativo");  // situation 52
// A fixed past date. A save that creates rows stamps them with the current date, so finding this
// value afterwards shows that a stored date was kept.
const QDate kDate(2024, 3, 15);

// A declaration as the request save and the registration leave it.
struct Stored {
    // This number passes the form's checks. 1234567, which differs from it in the last digit
    // alone, is the one the tests use as a wrong number.
    qint32 nmuncp = 258;
    qint32 nseqnc = 1234560;
    QString dobjto = QStringLiteral("LI");
    // A chosen purpose is stored as its own number and an unchosen one as 0: 1 new establishment,
    // 2 existing building, 3 expansion, 4 reform, 5 equipment. Equipment is the default here, so a
    // test that wants another purpose must also set nequpmnovo to 0.
    int nestblnovo = 0, nedifcexist = 0, namplc = 0, nrefrmmodfc = 0, nequpmnovo = 5;
    // A variant, like the two fields after it, so that a test can store NULL as well as a number.
    // In the yes/no columns -1 means yes and 0 means no.
    QVariant nsitca = 0;
    QVariant smicroepp = 0;
    QVariant sendrcaltrd = 0;
    // Receives the same number as NSITCA when an expansion is saved with a situation, for example
    // 52 in both columns.
    int cclasforvale = 0;
    // Ten-digit activity codes do not fit 32 bits: 2222600000 is above 2147483647. Keep this 64
    // bits wide.
    qint64 cibge = 2222600000;
};

// Adds to the base fixture a way to seed a stored declaration, a form that is ready to save, and a
// shorthand for the usual message box.
class Request : public RequestTest {
protected:
    // Writes one row to each of the three tables under the same key. EMPRS refuses a repeated
    // NMUNCP and NSEQNC, so a test that stores several declarations must give each its own key.
    void storeDeclaration(const Stored& s)
    {
        // The activity text is deliberately unlike the description that belongs to the code, and
        // SMICROEMPRS starts as 'N'. Tests can then see whether a save rewrote the company header
        // or left it alone.
        db().execute(
            "INSERT INTO EMPRS (NMUNCP, NSEQNC, DRAZAOSOCIL, DLOGRD, CCEP, ACADST, SMICROEMPRS, CIBGE, DATIVD) "
            "VALUES (?, ?, 'INDÚSTRIA EXEMPLO LTDA', 'RUA A', 13050100, ?, 'N', ?, 'ANTIGA')",
            {s.nmuncp, s.nseqnc, kDate, s.cibge});
        db().execute("INSERT INTO EMPRSINVNT (NMUNCP, NSEQNC, AINFRM, CCLASFORVALE) VALUES (?, ?, ?, ?)",
                     {s.nmuncp, s.nseqnc, kDate, s.cclasforvale});
        // IPOTNCPOLDR is a literal 3, so the 12 bound values fill 13 columns: three key and date
        // values come before it and nine after. Keep the two lists aligned when adding a column.
        db().execute("INSERT INTO EMPRSQUEST (NMUNCP, NSEQNC, AINFRM, IPOTNCPOLDR, DOBJTO, NESTBLNOVO, NEDIFCEXIST, "
                     "NAMPLC, NREFRMMODFC, NEQUPMNOVO, NSITCA, SMICROEPP, SENDRCALTRD) "
                     "VALUES (?, ?, ?, 3, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {s.nmuncp, s.nseqnc, kDate, s.dobjto, s.nestblnovo, s.nedifcexist, s.namplc, s.nrefrmmodfc,
                      s.nequpmnovo, s.nsitca, s.smicroepp, s.sendrcaltrd});
    }

    // A new request of a numbered company that passes every check.
    frmObjtv* completeNewRequest()
    {
        // The form is handed back before OK is pressed, so a test can change one answer and see
        // the effect of that change alone. The activity comes first because it decides which
        // objectives are enabled.
        frmObjtv* f = open();
        choosePlastics(f);
        tick(control<QRadioButton>(f, "optobjto", 2));
        tick(control<QCheckBox>(f, "chkequpm"));
        // The third digit triggers the municipality check, and 258 passes it because it lies
        // between 150 and 794.
        type(control<QLineEdit>(f, "txtnmuncp"), "258");
        type(control<QLineEdit>(f, "txtnseqnc"), "1234560");
        tick(control<QRadioButton>(f, "optMEEPPN"));
        return f;
    }

    // Queues one box with a single OK button. Call it before the key, click or focus change that
    // raises the box, since the box is answered while that step is still running.
    void expectBox(const QString& text, Icon icon = Icon::Exclamation)
    {
        store.dialogs.expect(text, Answer::Ok, Buttons::Ok, icon, kQDX);
    }
};

// Saving

TEST_F(Request, EachCheckOfOkStopsWithItsMessageAndFocus)
{
    // The rows follow the order of the checks. Several answers may be missing at once, and the
    // first missing one decides the message: "no objective" also leaves the purpose and the number
    // open, yet the box speaks of the objective. A check added to the form needs its row at the
    // matching place.
    const struct {
        const char* name;
        std::function<void(frmObjtv*)> setup;
        QString message;
        const char* focus;
    } cases[] = {
        {"no activity", [](frmObjtv* f) { tick(control<QRadioButton>(f, "optobjto", 2)); },
         "Preencher a atividade da empresa", "txtCNAEbusca"},
        {"no objective", [](frmObjtv* f) { choosePlastics(f); }, "Selecionar esta opção", "optobjto(0)"},
        {"no objective, Licença Prévia disabled", [](frmObjtv* f) { chooseFuels(f); }, "Selecionar esta opção",
         "optobjto(1)"},
        {"no purpose",
         [](frmObjtv* f) {
             // Activity and objective are enough to reach the purpose check, and the focus goes to
             // the first purpose box.
             choosePlastics(f);
             tick(control<QRadioButton>(f, "optobjto", 2));
         },
         kEscolha, "chknovoestbl"},
        {"no building",
         [](frmObjtv* f) {
             // A new establishment raises a further question, whether the building exists, which
             // must be answered before the save goes on.
             choosePlastics(f);
             tick(control<QRadioButton>(f, "optobjto", 2));
             tick(control<QCheckBox>(f, "chknovoestbl"));
         },
         "Selecionar uma das opções para Novo Estabelecimento", "optEdifcExistS"},
        {"expansion unanswered",
         [](frmObjtv* f) {
             // An expansion raises its own yes/no question. Ticking the purpose without answering
             // it stops here.
             choosePlastics(f);
             tick(control<QRadioButton>(f, "optobjto", 2));
             tick(control<QCheckBox>(f, "chkamplc"));
         },
         kEscolha, "optProcsIndstS"},
        {"no situation",
         [](frmObjtv* f) {
             // Answering "N" to the expansion question makes the situation list mandatory, so the
             // focus goes to the list and not back to the option.
             choosePlastics(f);
             tick(control<QRadioButton>(f, "optobjto", 2));
             tick(control<QCheckBox>(f, "chkamplc"));
             tick(control<QRadioButton>(f, "optProcsIndstN"));
         },
         kEscolha, "cmbProcsIndstN"},
        {"no municipality",
         [](frmObjtv* f) {
             // Equipment has no follow-up question, so the next check is the number. Only the new
             // establishment is saved without one in these tests.
             choosePlastics(f);
             tick(control<QRadioButton>(f, "optobjto", 2));
             tick(control<QCheckBox>(f, "chkequpm"));
         },
         kNumeroObrigatorio, "txtnmuncp"},
        {"no sequence",
         [](frmObjtv* f) {
             choosePlastics(f);
             tick(control<QRadioButton>(f, "optobjto", 2));
             tick(control<QCheckBox>(f, "chkequpm"));
             type(control<QLineEdit>(f, "txtnmuncp"), "258");
         },
         kNumeroObrigatorio, "txtnseqnc"},
        {"no ME/EPP answer",
         [](frmObjtv* f) {
             choosePlastics(f);
             tick(control<QRadioButton>(f, "optobjto", 2));
             tick(control<QCheckBox>(f, "chkequpm"));
             type(control<QLineEdit>(f, "txtnmuncp"), "258");
             type(control<QLineEdit>(f, "txtnseqnc"), "1234560");
         },
         kEscolha, "optMEEPPS"},
    };
    // A fresh form for each row keeps answers of one case from satisfying the checks of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmObjtv* f = open();
        c.setup(f);
        expectBox(c.message);
        pressOk(f);
        // Verified inside the loop so that a box that never came is reported under the name of its
        // own case.
        store.dialogs.verifyDone();
        // An assertion rather than an expectation, because the next line dereferences the pointer.
        ASSERT_TRUE(focused());
        EXPECT_EQ(focused()->objectName(), c.focus);
        // An option that takes the focus is not answered by it.
        if (auto* option = qobject_cast<QRadioButton*>(focused())) {
            EXPECT_FALSE(option->isChecked());
        }
        EXPECT_EQ(host.currentScreen(), f);
        EXPECT_EQ(rows("EMPRSQUEST"), 0);
    }
}

// With a new establishment the two number boxes may stay empty. The save then files the
// declaration under 100/0, and the context must carry that key on to the next screen.
TEST_F(Request, ANewEstablishmentWithoutNumberGetsTheTemporaryCode)
{
    frmObjtv* f = open();
    choosePlastics(f);
    tick(control<QRadioButton>(f, "optobjto", 0));
    tick(control<QCheckBox>(f, "chknovoestbl"));
    tick(control<QRadioButton>(f, "optEdifcExistN"));
    tick(control<QRadioButton>(f, "optMEEPPN"));
    pressOk(f);

    const QDate today = QDate::currentDate();
    const platform::Row q = row("EMPRSQUEST", 100, 0);
    EXPECT_EQ(q["IPOTNCPOLDR"], 3);
    EXPECT_EQ(q["DOBJTO"], "LP");
    EXPECT_EQ(q["NESTBLNOVO"], 1);
    // "No existing building" leaves NESTBLNOVO at 1 and NEDIFCEXIST at 0. The remaining purposes
    // and yes/no answers are written as 0, not left NULL.
    for (const char* c : {"NEDIFCEXIST", "NAMPLC", "NREFRMMODFC", "NEQUPMNOVO", "NSITCA", "SMICROEPP", "SENDRCALTRD"})
        EXPECT_EQ(q[c], 0) << c;
    // ISITCA is the exception: with no situation chosen it stays NULL.
    EXPECT_TRUE(q["ISITCA"].isNull());
    EXPECT_EQ(q["AINFRM"], today);
    const platform::Row e = row("EMPRS", 100, 0);
    // The name and address of the unnumbered company hold a single no-break space, U+00A0, not an
    // empty string. Code that looks for a missing name has to compare with that character.
    EXPECT_EQ(e["DRAZAOSOCIL"], QString(QChar(0xA0)));
    EXPECT_EQ(e["DLOGRD"], QString(QChar(0xA0)));
    EXPECT_EQ(e["CCEP"], 0);
    EXPECT_EQ(e["ACADST"], today);
    EXPECT_EQ(e["SMICROEMPRS"], "N");
    EXPECT_EQ(e["CIBGE"], qlonglong(2222600000));
    EXPECT_EQ(e["DATIVD"], kPlastics);
    const platform::Row i = row("EMPRSINVNT", 100, 0);
    // The conversion to int makes a NULL read as 0 too, so this loop accepts either.
    for (const char* c : {"QAREATERRN", "QFUNCNADMNS", "QFUNCNPRODT", "NPRODTMES", "NPRODTDIA", "CCLASFORVALE"})
        EXPECT_EQ(i[c].toInt(), 0) << c;
    EXPECT_EQ(i["HINICIPRODT"], QTime(0, 0));
    EXPECT_EQ(i["AINFRM"], today);

    EXPECT_EQ(ctx().gNMUNCP, 100);
    EXPECT_EQ(ctx().gNSEQNC, 0);
    EXPECT_EQ(ctx().gAINFRM, today);
    // QString compares a null and an empty string as equal, so either passes. The value becomes
    // "sim" once a situation is chosen.
    EXPECT_EQ(ctx().gSimplificado, QString());
    EXPECT_EQ(ctx().gObjeto, "LP");
    EXPECT_EQ(ctx().gCodAtividade, "2222600000");
    EXPECT_EQ(ctx().gDescAtividade, kPlastics);
    EXPECT_EQ(ctx().gFatorW, 2.5);
    EXPECT_EQ(ctx().gMicroEPP, false);
    EXPECT_EQ(host.shown.last(), "frmQDXCadast");
}

// The user ticks option 0, Licença Prévia, but the chosen situation moves the objective to option
// 1. The row must hold "LP/LI", the objective after that move and not the one that was clicked.
TEST_F(Request, AnExpansionWithASituationIsSavedAsASimplifiedDeclaration)
{
    frmObjtv* f = open();
    choosePlastics(f);
    tick(control<QRadioButton>(f, "optobjto", 0));
    tick(control<QCheckBox>(f, "chkamplc"));
    tick(control<QRadioButton>(f, "optProcsIndstN"));
    chooseSituation(f, kEscritorio);
    type(control<QLineEdit>(f, "txtnmuncp"), "258");
    type(control<QLineEdit>(f, "txtnseqnc"), "1234560");
    tick(control<QRadioButton>(f, "optMEEPPS"));
    pressOk(f);

    const platform::Row q = row("EMPRSQUEST", 258, 1234560);
    EXPECT_EQ(q["DOBJTO"], "LP/LI");  // the situation allows nothing else
    EXPECT_EQ(q["NAMPLC"], 3);
    // The situation is stored twice, here and as CCLASFORVALE in the inventory row, and both must
    // carry 52.
    EXPECT_EQ(q["NSITCA"], 52);
    // The same answer has two notations: -1 in the request row and "S" in the company header.
    EXPECT_EQ(q["SMICROEPP"], -1);
    EXPECT_EQ(row("EMPRSINVNT", 258, 1234560)["CCLASFORVALE"], 52);
    EXPECT_EQ(row("EMPRS", 258, 1234560)["SMICROEMPRS"], "S");
    EXPECT_EQ(ctx().gNMUNCP, 258);
    EXPECT_EQ(ctx().gNSEQNC, 1234560);
    EXPECT_EQ(ctx().gSimplificado, "sim");
    EXPECT_EQ(ctx().gMicroEPP, true);
    EXPECT_EQ(ctx().gObjeto, "LP/LI");
}

// The key 100/0 can hold one declaration. While it is taken, another new establishment without a
// number is refused and the form stays open with its answers.
TEST_F(Request, OnlyOneDeclarationAtATimeWaitsForItsNumber)
{
    storeDeclaration({.nmuncp = 100, .nseqnc = 0, .dobjto = "LP", .nestblnovo = 1, .nequpmnovo = 0});
    frmObjtv* f = open();
    choosePlastics(f);
    tick(control<QRadioButton>(f, "optobjto", 0));
    tick(control<QCheckBox>(f, "chknovoestbl"));
    tick(control<QRadioButton>(f, "optEdifcExistS"));
    tick(control<QRadioButton>(f, "optMEEPPN"));
    // The message prints the key with the sequence padded to seven digits, so 0 appears as
    // 0000000. This box has no icon, which is why the shorthand is not used.
    store.dialogs.expect(
        "Já existe cadastro com código '100 0000000' sem informações cadastrais do empreendimento. A inclusão do "
        "cadastro só é possível após a complementação ou exclusão do cadastro acima referido!",
        Answer::Ok, Buttons::Ok, Icon::None, kQDX);
    pressOk(f);
    EXPECT_EQ(rows("EMPRSQUEST"), 1);
    // The refused form answered that the building exists, which would have been stored as 2. The 0
    // shows that the waiting row was not overwritten.
    EXPECT_EQ(row("EMPRSQUEST", 100, 0)["NEDIFCEXIST"], 0);
    EXPECT_EQ(host.currentScreen(), f);
}

TEST_F(Request, TheTemporaryDeclarationChangesOnlyItsActivityInTheCompanyHeader)
{
    storeDeclaration({.nmuncp = 100, .nseqnc = 0, .dobjto = "LP", .nestblnovo = 1, .nequpmnovo = 0});
    frmObjtv* f = open(100, 0);
    // The temporary key is not shown as a number; the box stays empty although the form was opened
    // on 100/0.
    EXPECT_EQ(control<QLineEdit>(f, "txtnmuncp")->text(), "");
    chooseActivity(f, "EMBALAGENS DE PAPEL", "FABRICAÇÃO DE EMBALAGENS DE PAPEL");
    tick(control<QRadioButton>(f, "optEdifcExistS"));
    tick(control<QRadioButton>(f, "optMEEPPS"));
    pressOk(f);

    const platform::Row q = row("EMPRSQUEST", 100, 0);
    // An existing building moves the purpose from one column to the other: NESTBLNOVO goes from 1
    // to 0 and NEDIFCEXIST from 0 to 2. The two are never both set by this save.
    EXPECT_EQ(q["NESTBLNOVO"], 0);
    EXPECT_EQ(q["NEDIFCEXIST"], 2);
    EXPECT_EQ(q["SMICROEPP"], -1);
    const platform::Row e = row("EMPRS", 100, 0);
    // For the temporary company the header takes the new activity code, but its text and its
    // ME/EPP flag keep their old values. The new answer is found in the request row and in the
    // context.
    EXPECT_EQ(e["CIBGE"], qlonglong(1731100000));
    EXPECT_EQ(e["DATIVD"], "ANTIGA");
    EXPECT_EQ(e["SMICROEMPRS"], "N");
    EXPECT_EQ(ctx().gNMUNCP, 100);
    EXPECT_EQ(ctx().gNSEQNC, 0);
    EXPECT_EQ(ctx().gMicroEPP, true);
    EXPECT_EQ(host.shown.last(), "frmQDXCadast");
}

TEST_F(Request, ARenewalChangedToAnotherObjectiveForgetsTheNameChange)
{
    // Stored as a renewal with the name change answered yes (-1) and no purpose, since a renewal
    // needs none.
    storeDeclaration({.dobjto = "RENOVAÇÃO", .nequpmnovo = 0, .sendrcaltrd = -1});
    frmObjtv* f = open(258, 1234560);
    EXPECT_TRUE(control<QRadioButton>(f, "optAltrcS")->isChecked());
    tick(control<QRadioButton>(f, "optobjto", 2));
    tick(control<QCheckBox>(f, "chkequpm"));
    tick(control<QRadioButton>(f, "optMEEPPS"));
    pressOk(f);

    const platform::Row q = row("EMPRSQUEST", 258, 1234560);
    EXPECT_EQ(q["DOBJTO"], "LI");
    EXPECT_EQ(q["NEQUPMNOVO"], 5);
    // The name change belongs to renewals. Moving to Licença de Instalação must reset it to 0, or
    // the row would keep an answer to a question the new objective does not ask.
    EXPECT_EQ(q["SENDRCALTRD"], 0);
    const platform::Row e = row("EMPRS", 258, 1234560);
    // Unlike the temporary company, a numbered one has its activity text and ME/EPP flag rewritten
    // by the save. Its registration date stays as stored.
    EXPECT_EQ(e["DATIVD"], kPlastics);
    EXPECT_EQ(e["SMICROEMPRS"], "S");
    EXPECT_EQ(e["ACADST"], kDate);
}

TEST_F(Request, ANewRenewalKeepsItsNameChangeAndNeedsNoPurpose)
{
    frmObjtv* f = completeNewRequest();
    // Choosing the renewal clears the equipment box ticked by the helper, so the save writes 0 to
    // NEQUPMNOVO and does not ask for a purpose.
    tick(control<QRadioButton>(f, "optobjto", 4));
    EXPECT_FALSE(control<QCheckBox>(f, "chkequpm")->isChecked());
    tick(control<QRadioButton>(f, "optAltrcS"));
    pressOk(f);
    const platform::Row q = row("EMPRSQUEST", 258, 1234560);
    EXPECT_EQ(q["DOBJTO"], "RENOVAÇÃO");
    EXPECT_EQ(q["SENDRCALTRD"], -1);
    EXPECT_EQ(q["NEQUPMNOVO"], 0);
}

// A new request must not overwrite a stored declaration with the same number. The save stops, the
// focus goes to the sequence, and the row counts stay at one.
TEST_F(Request, ARegisteredCompanyCannotBeCreatedAgain)
{
    testing_support::fullDeclarationWithOneUnit(db());
    frmObjtv* f = completeNewRequest();
    expectBox("Tentativa de Cadastrar Empresa Já Cadastrada");
    pressOk(f);
    EXPECT_EQ(focused(), control<QLineEdit>(f, "txtnseqnc"));
    EXPECT_EQ(rows("EMPRSQUEST"), 1);
    EXPECT_EQ(rows("EMPRS"), 1);
}

TEST_F(Request, TheTemporaryDeclarationCannotTakeTheNumberOfAnother)
{
    // Two declarations: the numbered one, whose key will be typed below, and the temporary one,
    // which the form opens.
    storeDeclaration({});
    storeDeclaration({.nmuncp = 100, .nseqnc = 0, .dobjto = "LP", .nestblnovo = 1, .nequpmnovo = 0});
    frmObjtv* f = open(100, 0);
    tick(control<QCheckBox>(f, "chknovoestbl"));  // off: a company without a new establishment needs its number
    tick(control<QCheckBox>(f, "chkequpm"));
    tick(control<QRadioButton>(f, "optMEEPPS"));
    expectBox(kNumeroObrigatorio);
    pressOk(f);
    // The boxes take the number now.
    EXPECT_EQ(focused(), control<QLineEdit>(f, "txtnmuncp"));
    // The boxes are read-only while the temporary declaration is a new establishment. Dropping
    // that purpose makes the number mandatory, so they have to open for typing.
    EXPECT_FALSE(control<QLineEdit>(f, "txtnmuncp")->isReadOnly());
    type(control<QLineEdit>(f, "txtnmuncp"), "258");
    type(control<QLineEdit>(f, "txtnseqnc"), "1234560");
    expectBox("Tentativa de alteração de código de cadastro da empresa");
    pressOk(f);
    // Neither row may change: the numbered one keeps its objective, and the temporary one does not
    // take the equipment purpose, which would have been stored as 5.
    EXPECT_EQ(row("EMPRSQUEST", 258, 1234560)["DOBJTO"], "LI");
    EXPECT_EQ(row("EMPRSQUEST", 100, 0)["NEQUPMNOVO"], 0);
    EXPECT_EQ(host.currentScreen(), f);
}

TEST_F(Request, AWrongCheckDigitOfAStoredNumberIsOnlyAWarning)
{
    // The last digit is wrong for this sequence. In a new request it is refused, but a stored
    // number cannot be edited on the form, so refusing here would make the declaration impossible
    // to save.
    storeDeclaration({.nseqnc = 1234567});
    frmObjtv* f = open(258, 1234567);
    tick(control<QRadioButton>(f, "optMEEPPS"));
    expectBox("Código de Cadastro Inválido");
    pressOk(f);
    EXPECT_EQ(row("EMPRSQUEST", 258, 1234567)["SMICROEPP"], -1);
    EXPECT_EQ(host.shown.last(), "frmQDXCadast");
}

// The request looks new because there is no EMPRSQUEST row, so the form's own check passes and the
// database refuses the header. Nothing of the request or the inventory may remain, and the context
// must keep its empty key.
TEST_F(Request, AFailedSaveLeavesNoRowOfTheDeclaration)
{
    // A company header left without its request and inventory.
    db().execute("INSERT INTO EMPRS (NMUNCP, NSEQNC, ACADST) VALUES (258, 1234560, ?)", {kDate});
    frmObjtv* f = completeNewRequest();
    // The second part is the database's own text. 1555 is SQLite's extended result code for a
    // primary key conflict.
    store.dialogs.expect("Tentativa de inserir um registro já existente.\r\n\r\n1555:UNIQUE constraint failed: "
                         "EMPRS.NMUNCP, EMPRS.NSEQNC");
    pressOk(f);
    EXPECT_EQ(rows("EMPRSQUEST"), 0);
    EXPECT_EQ(rows("EMPRSINVNT"), 0);
    EXPECT_EQ(host.currentScreen(), f);
    EXPECT_EQ(ctx().gNMUNCP, 0);
}

// The registration number boxes

TEST_F(Request, TheNumberBoxesTakeDigitsOnlyTypedOrPasted)
{
    frmObjtv* f = open();
    // Characters other than digits are dropped one at a time as they are typed, so "1a-5," leaves
    // "15". Backspace must still get through the filter.
    type(control<QLineEdit>(f, "txtnseqnc"), "1a-5,");
    EXPECT_EQ(control<QLineEdit>(f, "txtnseqnc")->text(), "15");
    QTest::keyClick(control<QLineEdit>(f, "txtnseqnc"), Qt::Key_Backspace);
    EXPECT_EQ(control<QLineEdit>(f, "txtnseqnc")->text(), "1");
    // A paste is taken whole or not at all. "23 4" contains a space and changes nothing, while
    // "234" is appended to the 1 already there and gives 1234.
    QApplication::clipboard()->setText("23 4");
    control<QLineEdit>(f, "txtnseqnc")->paste();
    EXPECT_EQ(control<QLineEdit>(f, "txtnseqnc")->text(), "1");
    QApplication::clipboard()->setText("234");
    control<QLineEdit>(f, "txtnseqnc")->paste();
    EXPECT_EQ(control<QLineEdit>(f, "txtnseqnc")->text(), "1234");
}

TEST_F(Request, TheMunicipalityIsCheckedAtItsThirdDigit)
{
    // The samples sit on the edges of the accepted values: 100 by itself, then 150 to 794.
    for (const char* accepted : {"100", "150", "794"}) {
        SCOPED_TRACE(accepted);
        frmObjtv* f = open();
        type(control<QLineEdit>(f, "txtnmuncp"), accepted);
        EXPECT_EQ(focused(), control<QLineEdit>(f, "txtnseqnc"));  // a new number goes on to its sequence
    }
    // Just outside those edges: 101 and 149 lie in the gap, 795 is above the top, and 050 is too
    // low although it has three digits.
    for (const char* refused : {"050", "101", "149", "795"}) {
        SCOPED_TRACE(refused);
        frmObjtv* f = open();
        // Queued before typing, because the third keystroke itself raises the box.
        expectBox(kNumeroInvalido);
        type(control<QLineEdit>(f, "txtnmuncp"), refused);
        store.dialogs.verifyDone();
        EXPECT_EQ(focused(), control<QLineEdit>(f, "txtnmuncp"));
    }
}

TEST_F(Request, TheSequenceIsCheckedWhenItsBoxIsLeft)
{
    frmObjtv* f = open();
    type(control<QLineEdit>(f, "txtnseqnc"), "15");
    // Moving the focus is what runs the check. A good sequence is padded to seven digits, 15
    // becoming 0000015, and the focus is allowed to go on.
    control<QRadioButton>(f, "optMEEPPN")->setFocus();
    EXPECT_EQ(control<QLineEdit>(f, "txtnseqnc")->text(), "0000015");
    EXPECT_EQ(focused(), control<QRadioButton>(f, "optMEEPPN"));
    // One sequence with a wrong last digit and one of zeros; 0 is also the sequence of the
    // temporary key.
    for (const char* refused : {"0123456", "0000000"}) {
        SCOPED_TRACE(refused);
        control<QLineEdit>(f, "txtnseqnc")->clear();
        type(control<QLineEdit>(f, "txtnseqnc"), refused);
        // Queued after typing, unlike the municipality: the sequence is checked when its box loses
        // the focus, not at its last digit.
        expectBox(kNumeroInvalido);
        control<QRadioButton>(f, "optMEEPPN")->setFocus();
        store.dialogs.verifyDone();
        EXPECT_EQ(focused(), control<QLineEdit>(f, "txtnseqnc"));
    }
}

TEST_F(Request, ARefusedNumberStopsTheClickOnOk)
{
    frmObjtv* f = completeNewRequest();
    // OK is disabled until the dirty check has run, and a click on a disabled button would do
    // nothing.
    f->fAlterou();
    control<QLineEdit>(f, "txtnseqnc")->clear();
    type(control<QLineEdit>(f, "txtnseqnc"), "1234567");
    expectBox(kNumeroInvalido);
    // A real click takes the focus from the sequence box first. The check refuses the number and
    // brings the focus back, and the save behind the click must not run.
    click(control<QPushButton>(f, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(f, "txtnseqnc"));
    EXPECT_EQ(rows("EMPRSQUEST"), 0);
    // Corrected, the next click saves.
    control<QLineEdit>(f, "txtnseqnc")->clear();
    type(control<QLineEdit>(f, "txtnseqnc"), "1234560");
    click(control<QPushButton>(f, "cmdOk"));
    EXPECT_EQ(rows("EMPRSQUEST"), 1);
}

// Loading, the dirty check and leaving

TEST_F(Request, ANewRequestStartsWithNothingChosen)
{
    frmObjtv* f = open();
    EXPECT_EQ(f->windowTitle(), "Motivo da Solicitação");
    EXPECT_TRUE(control<QComboBox>(f, "cmbCNAEbusca")->isHidden());
    EXPECT_EQ(control<QLineEdit>(f, "txtCNAEbusca")->text(),
              "(Digite trecho da descrição da Atividade da sua Empresa e Clique em Buscar)");
    // Options 0 to 3 are enabled before any activity is chosen. Option 3 is enabled too but
    // hidden, so being enabled does not mean the user can reach it.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(control<QRadioButton>(f, "optobjto", i)->isEnabled()) << i;
    EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 3)->isVisible());
    EXPECT_EQ(f->selectedObjective(), -1);
    EXPECT_FALSE(control<QCheckBox>(f, "chkrefrmmodfc")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(f, "optMEEPPS")->isChecked() ||
                 control<QRadioButton>(f, "optMEEPPN")->isChecked());
    EXPECT_TRUE(control<QGroupBox>(f, "frameAltrc")->isHidden());
    // The name change starts as "no" even while its frame is hidden, so a request that never shows
    // the question still has an answer to store.
    EXPECT_TRUE(control<QRadioButton>(f, "optAltrcN")->isChecked());
    EXPECT_EQ(control<QPushButton>(f, "cmdfechr")->text(), "Fechar");
    EXPECT_TRUE(control<QPushButton>(f, "cmdfechr")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(f, "cmdOk")->isEnabled() || control<QPushButton>(f, "cmdCancl")->isEnabled());
    // Situation 4 and 50 to 59, by description, each with its code.
    ASSERT_EQ(control<QComboBox>(f, "cmbProcsIndstN")->count(), 11);
    EXPECT_EQ(control<QComboBox>(f, "cmbProcsIndstN")->itemText(0), "Ampliação sem alteração da atividade fim");
    // The list is sorted by text, so a row's position says nothing about its code: the first row
    // carries 59. Read the code from the item data.
    EXPECT_EQ(control<QComboBox>(f, "cmbProcsIndstN")->itemData(0), 59);
    EXPECT_EQ(control<QComboBox>(f, "cmbProcsIndstN")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(f, "cmbProcsIndstN")->findText("Atividade em análise pela agência"), -1);
}

TEST_F(Request, AStoredSimplifiedRequestIsShownAsSaved)
{
    testing_support::simplifiedDeclaration(db());
    frmObjtv* f = open(258, 1234560);
    EXPECT_EQ(control<QLineEdit>(f, "txtCNAEbusca")->text(),
              "(Para alterar a Atividade, digite parte da descrição da Atividade da sua Empresa e Clique em Buscar)");
    EXPECT_TRUE(control<QComboBox>(f, "cmbCNAEbusca")->isVisible());
    EXPECT_EQ(control<QComboBox>(f, "cmbCNAEbusca")->currentText(), kPlastics);
    EXPECT_EQ(ctx().gDescAtividade, kPlastics);
    // After loading, the context holds the seven-digit code. Going on with the continue button
    // replaces it with the ten-digit one, 2222600 becoming 2222600000.
    EXPECT_EQ(ctx().gCodAtividade, "2222600");
    EXPECT_EQ(f->selectedObjective(), 1);
    // The stored situation allows both licences together and nothing else, so options 0 and 2 are
    // closed.
    EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 0)->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 2)->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(f, "chkamplc")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(f, "optProcsIndstN")->isChecked());
    EXPECT_EQ(control<QComboBox>(f, "cmbProcsIndstN")->currentText(), kEscritorio);
    EXPECT_EQ(control<QLineEdit>(f, "txtnmuncp")->text(), "258");
    EXPECT_EQ(control<QLineEdit>(f, "txtnseqnc")->text(), "1234560");
    EXPECT_TRUE(control<QLineEdit>(f, "txtnmuncp")->isReadOnly());
    EXPECT_FALSE(control<QLineEdit>(f, "txtnseqnc")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(f, "optMEEPPS")->isChecked());
    EXPECT_EQ(control<QPushButton>(f, "cmdfechr")->text(), "Continuar");
    EXPECT_FALSE(control<QPushButton>(f, "cmdOk")->isEnabled());

    // Cleared on purpose: the value found after the click must have been set by the button and
    // cannot be left over from loading.
    ctx().gNMUNCP = 0;
    click(control<QPushButton>(f, "cmdfechr"));
    EXPECT_EQ(host.shown.last(), "frmQDXCadast");
    EXPECT_EQ(ctx().gNMUNCP, 258);
    EXPECT_EQ(ctx().gNSEQNC, 1234560);
    EXPECT_EQ(ctx().gCodAtividade, "2222600000");
    EXPECT_EQ(ctx().gFatorW, 2.5);
    EXPECT_EQ(ctx().gMicroEPP, true);
    EXPECT_EQ(ctx().gObjeto, "LP/LI");
    EXPECT_EQ(ctx().gSimplificado, "sim");
    EXPECT_EQ(rows("EMPRSQUEST"), 1);
}

// What is typed into the search box of a stored request replaces its prompt.
TEST_F(Request, TheSearchPromptOfAStoredRequestIsReplacedByWhatIsTyped)
{
    testing_support::simplifiedDeclaration(db());
    frmObjtv* f = open(258, 1234560);
    testing_support::settle();
    // The way the focus arrives matters. QLineEdit selects its whole text when entered with Tab,
    // and typing then replaces it; a plain setFocus would leave the prompt unselected. Hence the
    // step to the previous widget and the Tab key.
    if (testing_support::focused() != control<QLineEdit>(f, "txtCNAEbusca")) {
        control<QLineEdit>(f, "txtCNAEbusca")->previousInFocusChain()->setFocus();
        QTest::keyClick(testing_support::focused(), Qt::Key_Tab);
    }
    ASSERT_EQ(testing_support::focused(), control<QLineEdit>(f, "txtCNAEbusca"));
    QTest::keyClicks(control<QLineEdit>(f, "txtCNAEbusca"), "tinta");
    EXPECT_EQ(control<QLineEdit>(f, "txtCNAEbusca")->text(), "tinta");
}

TEST_F(Request, StoredValuesAreShownThroughTheirRules)
{
    {
        // A sequence stored as the number 15 must be shown with its leading zeros. The NULL tests
        // how a missing ME/EPP answer is displayed.
        storeDeclaration({.nseqnc = 15, .dobjto = "LP", .smicroepp = QVariant()});
        frmObjtv* f = open(258, 15);
        EXPECT_TRUE(control<QRadioButton>(f, "optobjto", 0)->isChecked());
        EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 1)->isEnabled());
        EXPECT_EQ(control<QLineEdit>(f, "txtnseqnc")->text(), "0000015");
        EXPECT_TRUE(control<QRadioButton>(f, "optMEEPPN")->isChecked());  // no answer reads as "Não"
    }
    {
        // The operating licence is only ever a stored value; it still counts.
        storeDeclaration({.nseqnc = 1234560, .dobjto = "LO"});
        frmObjtv* f = open(258, 1234560);
        EXPECT_EQ(f->selectedObjective(), 3);
        EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 3)->isVisible());
        // Leaving the hidden option 3 for option 2 must count as a change, which shows that the
        // dirty check also knows the hidden option.
        tick(control<QRadioButton>(f, "optobjto", 2));
        f->fAlterou();
        EXPECT_TRUE(control<QPushButton>(f, "cmdOk")->isEnabled());
    }
    {
        // "Sim" to the expansion question turns a preliminary-and-installation request back.
        storeDeclaration({.nmuncp = 100, .nseqnc = 0, .dobjto = "LP/LI", .namplc = 3, .nequpmnovo = 0});
        frmObjtv* f = open(100, 0);
        EXPECT_TRUE(control<QRadioButton>(f, "optProcsIndstS")->isChecked());
        EXPECT_EQ(f->selectedObjective(), 0);
        EXPECT_FALSE(control<QRadioButton>(f, "optobjto", 1)->isEnabled());
        EXPECT_EQ(control<QLineEdit>(f, "txtnmuncp")->text(), "");
        EXPECT_TRUE(control<QLineEdit>(f, "txtnmuncp")->isReadOnly());
        EXPECT_FALSE(control<QLineEdit>(f, "txtnmuncp")->isEnabled());
        // The number boxes are empty here, so the key handed on has to come from the loaded
        // declaration and not from their text.
        click(control<QPushButton>(f, "cmdfechr"));
        EXPECT_EQ(ctx().gNMUNCP, 100);
        EXPECT_EQ(ctx().gNSEQNC, 0);
    }
}

TEST_F(Request, TheHiddenReformIsKeptUntilAnotherPurposeIsChosen)
{
    // The reform can come from a stored row, while the form keeps its box disabled on a new
    // request. Saving some other change must not lose the 4.
    storeDeclaration({.nrefrmmodfc = 4, .nequpmnovo = 0});
    frmObjtv* f = open(258, 1234560);
    EXPECT_TRUE(control<QCheckBox>(f, "chkrefrmmodfc")->isChecked());
    tick(control<QRadioButton>(f, "optMEEPPS"));
    pressOk(f);
    EXPECT_EQ(row("EMPRSQUEST", 258, 1234560)["NREFRMMODFC"], 4);

    frmObjtv* again = open(258, 1234560);
    // Choosing another purpose drops the reform: the columns go from 4 and 0 to 0 and 5.
    tick(control<QCheckBox>(again, "chkequpm"));
    EXPECT_FALSE(control<QCheckBox>(again, "chkrefrmmodfc")->isChecked());
    pressOk(again);
    EXPECT_EQ(row("EMPRSQUEST", 258, 1234560)["NREFRMMODFC"], 0);
    EXPECT_EQ(row("EMPRSQUEST", 258, 1234560)["NEQUPMNOVO"], 5);
}

// The buttons are updated when the focus moves, not on the click itself. OK and Cancel are enabled
// together, and the close button is enabled when they are not.
TEST_F(Request, TheButtonsFollowTheValuesWhenTheFocusMoves)
{
    frmObjtv* f = open();
    tick(control<QCheckBox>(f, "chkequpm"));
    EXPECT_FALSE(control<QPushButton>(f, "cmdOk")->isEnabled());  // not before the focus leaves
    control<QCheckBox>(f, "chkamplc")->setFocus();
    EXPECT_TRUE(control<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(f, "cmdCancl")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(f, "cmdfechr")->isEnabled());
    // A second tick restores the opening value, and the form counts as unchanged again. The check
    // compares values and does not remember that something was touched.
    tick(control<QCheckBox>(f, "chkequpm"));
    control<QCheckBox>(f, "chkamplc")->setFocus();
    EXPECT_FALSE(control<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(f, "cmdCancl")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(f, "cmdfechr")->isEnabled());
}

TEST_F(Request, LeavingWithoutSaving)
{
    {
        // A new request has nothing to go on with, so both closing and cancelling lead back to
        // frmQDX.
        frmObjtv* f = open();
        click(control<QPushButton>(f, "cmdfechr"));
        EXPECT_EQ(host.shown.last(), "frmQDX");
    }
    {
        frmObjtv* f = open();
        tick(control<QCheckBox>(f, "chkequpm"));
        f->fAlterou();
        click(control<QPushButton>(f, "cmdCancl"));
        EXPECT_EQ(host.shown.last(), "frmQDX");
    }
    {
        // A stored request goes on to the questionnaire, with the factor it was loaded with.
        storeDeclaration({});
        frmObjtv* f = open(258, 1234560);
        // Changes the activity and the objective without saving. After cancelling, the context
        // must still have the factor 2.5 of the stored activity, and the row its old objective.
        chooseFuels(f);
        tick(control<QRadioButton>(f, "optobjto", 1));
        f->fAlterou();
        click(control<QPushButton>(f, "cmdCancl"));
        EXPECT_EQ(host.shown.last(), "frmQuest");
        EXPECT_EQ(ctx().gFatorW, 2.5);
        EXPECT_EQ(row("EMPRSQUEST", 258, 1234560)["DOBJTO"], "LI");
    }
}

// The objective by keys alone

// The options the user can reach, in their order on the screen.
QList<int> reachableObjectives(const frmObjtv* f)
{
    QList<int> reachable;
    // Both tests are needed: option 3 is hidden but can be enabled, and an option can be visible
    // yet disabled by the activity or the situation.
    for (int i = 0; i < 5; ++i)
        if (control<QRadioButton>(f, "optobjto", i)->isVisible() && control<QRadioButton>(f, "optobjto", i)->isEnabled())
            reachable << i;
    return reachable;
}

QString nameOf(const QWidget* w)
{
    // Accepts null so that a lost focus shows up as "none" in a failed comparison instead of
    // crashing the test.
    return w ? w->objectName() : QStringLiteral("none");
}

// Tab from the activity box goes on to the objective, whatever option is
// ticked: the ticked one when the user can reach it, else the first the user
// can. The focus alone answers nothing; the arrows then go round the options
// the user can reach, ticking each as they do.
TEST_F(Request, TabAndTheArrowsReachTheObjectiveWhateverIsTicked)
{
    const qint64 plastics = 2222600000, fuels = 1922501000;  // fuels: both licences at once
    const struct {
        const char* name;
        std::function<frmObjtv*()> open;
        // The objective selected when the form opens. It may be one the user cannot reach, as with
        // a hidden or disabled option.
        int ticked;
        QList<int> reachable;
        // Where Tab must land: the ticked option if it is in the reachable list, otherwise the
        // first of that list. With 3 ticked and {0, 2, 4} reachable that is 0; with 2 ticked it is
        // 2.
        int entered;
    } cases[] = {
        {"stored LO (hidden)", [&] { storeDeclaration({.dobjto = "LO", .cibge = plastics}); return open(258, 1234560); },
         3, {0, 2, 4}, 0},
        {"stored LP, off by the activity",
         [&] { storeDeclaration({.dobjto = "LP", .cibge = fuels}); return open(258, 1234560); }, 0, {4}, 4},
        {"stored LP/LI, off by the activity",
         [&] { storeDeclaration({.dobjto = "LP/LI", .cibge = plastics}); return open(258, 1234560); }, 1, {2, 4}, 2},
        {"stored LI", [&] { storeDeclaration({.dobjto = "LI", .cibge = plastics}); return open(258, 1234560); }, 2,
         {0, 2, 4}, 2},
        {"stored RENOVAÇÃO",
         [&] { storeDeclaration({.dobjto = "RENOVAÇÃO", .cibge = plastics}); return open(258, 1234560); }, 4,
         {0, 2, 4}, 4},
        // The user's Licença Prévia, moved to both licences by the situation.
        {"LP/LI chosen by the situation",
         [&] {
             frmObjtv* f = open();
             choosePlastics(f);
             tick(control<QRadioButton>(f, "optobjto", 0));
             tick(control<QCheckBox>(f, "chkamplc"));
             tick(control<QRadioButton>(f, "optProcsIndstN"));
             chooseSituation(f, kEscritorio);
             return f;
         },
         1, {1, 4}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored cases reuse the key 258/1234560, so the rows of the previous case have to go
        // before the next insert.
        db().execute("DELETE FROM EMPRSQUEST");
        db().execute("DELETE FROM EMPRSINVNT");
        db().execute("DELETE FROM EMPRS");
        frmObjtv* f = c.open();
        ASSERT_EQ(f->selectedObjective(), c.ticked);
        ASSERT_EQ(reachableObjectives(f), c.reachable);
        f->fAlterou();
        // Remembers whether the form already counted as changed. The same value after tabbing
        // proves that moving the focus answered nothing.
        const bool changed = control<QPushButton>(f, "cmdOk")->isEnabled();

        control<QLineEdit>(f, "txtCNAEbusca")->setFocus();
        QStringList path;
        // Three steps: the search button, the activity list, then one option of the objective
        // group.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            path << nameOf(focused());
        }
        EXPECT_EQ(path.join(u' ').toStdString(),
                  QStringLiteral("cmdBusca cmbCNAEbusca optobjto(%1)").arg(c.entered).toStdString());
        EXPECT_EQ(f->selectedObjective(), c.ticked);
        f->fAlterou();
        EXPECT_EQ(control<QPushButton>(f, "cmdOk")->isEnabled(), changed);

        // Round the options once, each ticked as the focus comes to it.
        QList<int> visited;
        // One key press for each reachable option brings the focus back to its start. Entering {0,
        // 2, 4} at 0 visits 2, 4, 0, which sorted equals the reachable list.
        for (qsizetype i = 0; i < c.reachable.size(); ++i) {
            QTest::keyClick(focused(), Qt::Key_Down);
            const int index = int(controls<QRadioButton>(f, "optobjto").indexOf(qobject_cast<QRadioButton*>(focused())));
            // The cast gives null when the focus is not on a radio button, and the lookup then
            // gives -1. Stopping here avoids a chain of misleading failures.
            if (index < 0) {
                ADD_FAILURE() << "the arrow went to " << nameOf(focused()).toStdString();
                break;
            }
            visited << index;
            // With a single reachable option the arrow has nowhere to go, so it need not tick
            // anything and the selection is not checked.
            if (c.reachable.size() > 1)
                EXPECT_EQ(f->selectedObjective(), index);
        }
        std::sort(visited.begin(), visited.end());
        EXPECT_EQ(visited, c.reachable);
        EXPECT_EQ(nameOf(focused()).toStdString(), QStringLiteral("optobjto(%1)").arg(c.entered).toStdString());
        // Closes the form and lets pending events finish, so the next case starts without this
        // one's screen or focus.
        host.unload();
        testing_support::settle();
    }
}

// Each objective the user can see has an access key no other caption of the
// screen marks, and so has "Buscar".
TEST_F(Request, TheObjectivesAndBuscarHaveAccessKeysOfTheirOwn)
{
    frmObjtv* f = open();
    // The order also serves the keyboard part below: 2, 1, 0, 4 selects a different option at each
    // step, so no press can pass because the option was already ticked.
    const struct {
        const char* control;
        const char* caption;
        Qt::Key key;
    } keys[] = {
        {"optobjto(2)", "Licença de &Instalação", Qt::Key_I},
        {"optobjto(1)", "Licença Prévia &e Instalação", Qt::Key_E},
        {"optobjto(0)", "Licença &Prévia", Qt::Key_P},
        {"optobjto(4)", "&Renovação da Licença de Operação", Qt::Key_R},
        {"cmdBusca", "&Buscar", Qt::Key_B},
    };
    for (const auto& k : keys)
        EXPECT_EQ(control<QAbstractButton>(f, k.control)->text().toStdString(), k.caption);

    // Every caption of the screen, shown now or later, and the frame's menu ("&Arquivo", "A&juda").
    QMap<QChar, QStringList> marked{{u'a', {"menu"}}, {u'j', {"menu"}}};
    // Records the letter after the first "&" in a caption. Doubled ampersands are removed first
    // because Qt shows them as a plain "&", and the letter is lowered because access keys ignore
    // case: "Licença &Prévia" files under p.
    const auto mark = [&](const QString& caption, const QString& name) {
        const QString plain = QString(caption).replace(QLatin1String("&&"), QString());
        if (const qsizetype at = plain.indexOf(u'&'); at >= 0 && at + 1 < plain.size())
            marked[plain.at(at + 1).toLower()] << name;
    };
    // The search through the children ignores visibility, so captions that are hidden at the
    // moment are counted too.
    for (const QAbstractButton* b : f->findChildren<QAbstractButton*>())
        mark(b->text(), b->objectName());
    for (const QLabel* l : f->findChildren<QLabel*>())
        mark(l->text(), l->objectName());
    for (const QGroupBox* g : f->findChildren<QGroupBox*>())
        mark(g->title(), g->objectName());
    // Every recorded letter must have one owner. The menu's a and j were entered beforehand, so a
    // control that claims either of them makes the count 2.
    for (auto it = marked.cbegin(); it != marked.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << QString(it.key()).toStdString() << ": "
                                        << it.value().join(u' ').toStdString();

    // Alt with an objective's letter ticks it and focuses it.
    const QList<QRadioButton*> options = controls<QRadioButton>(f, "optobjto");
    for (const auto& k : keys) {
        auto* option = qobject_cast<QRadioButton*>(control<QAbstractButton>(f, k.control));
        // The search button is in the same table but is not a radio button, so its key is tried
        // separately at the end.
        if (!option)
            continue;
        // Sent to the window rather than to a widget, since shortcuts are resolved for the window.
        // The selection is then awaited, as it may follow after the key event returns.
        QTest::keyClick(f->windowHandle(), k.key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->selectedObjective() == options.indexOf(option); })) << k.control;
        EXPECT_EQ(nameOf(focused()).toStdString(), k.control);
    }
    // Alt+B searches.
    control<QLineEdit>(f, "txtCNAEbusca")->setText("EMBALAGENS DE VIDRO");
    QTest::keyClick(f->windowHandle(), Qt::Key_B, Qt::AltModifier);
    // The searched text matches a single activity, so a count of 1 shows that the search ran and
    // filled the list.
    EXPECT_TRUE(QTest::qWaitFor([&] { return control<QComboBox>(f, "cmbCNAEbusca")->count() == 1; }));
    // Closes the list if the search opened it, so that no popup is left holding the input when the
    // test ends.
    control<QComboBox>(f, "cmbCNAEbusca")->hidePopup();
}

}  // namespace
