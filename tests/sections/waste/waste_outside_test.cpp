// The outside receivers of a waste: the checks in both location modes, the
// postal-code lookup, the stored value forms, the include series, the
// alteration and what the screens are handed.
#include "core/context.h"
#include "core/navigator.h"
#include "platform/masked_edit.h"
#include "sections/waste/FrmResduDispsFora.h"
#include "sections/waste/frmResduArmznFora.h"
#include "sections/waste/outside_rules.h"
#include "sections/waste/outside_store.h"
#include "sections/waste/screens.h"
#include "support/section_test.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::DeclarationKey;
using testing_support::focused;
using testing_support::type;
using waste::OutsideScreen;
using waste::WasteKey;
using waste::WasteTask;
using testing_support::control;
namespace rules = waste::outside_rules;
namespace store = waste::outside_store;

namespace {

// The question put after a successful inclusion. Yes keeps the screen open on the same waste with
// the receiver emptied; No leads back to the list.
const QString kMais = QStringLiteral("Incluído com Sucesso. Deseja incluir mais?");

// ---- The checks, as pure rules ----

rules::Draft inStateDraft()
{
    // The starting draft for an in-state receiver. It passes the checks as it stands, so a case
    // that spoils one field shows the failure of that field alone. The storage flag is left to the
    // caller.
    rules::Draft d;
    d.narmzn = "S04";
    d.drazaosocil = "DEPOSITO";
    d.ndocmn = "1234";
    // The two check digits fit the twelve digits before them: the first weighted sum is 214,
    // remainder 5 by 11, giving 6; the second is 230, remainder 10, giving 1.
    d.cnpj = "11.444.777/0001-61";
    d.dlogrd = "Rua A";
    // The postal code travels in two forms: the shown one with its hyphen goes to the lookup, and
    // the bare digits are what the length check sees.
    d.cepShown = "13060-000";
    d.cepDigits = "13060000";
    d.nmuncp = "258";
    d.dmuncp = "Campinas";
    // Both positions lie inside the in-state ranges, 7190000 to 7850000 and 50000 to 850000.
    d.qutmn = "7466000";
    d.qutme = "291000";
    d.qresdu = "1,5";
    d.lblMuncpEst = "Município";
    return d;
}

rules::Draft otherStateDraft()
{
    // Starts from the in-state draft, so the name, licence, CNPJ, street and quantity stay valid
    // and only the location fields differ.
    rules::Draft d = inStateDraft();
    d.inState = false;
    // An untouched mask still shows its placeholders, so the shown text is not empty although no
    // digit was entered.
    d.cepShown = "_____-___";
    d.cepDigits.clear();
    // In another state this field carries the number of the state, and the municipality is free
    // text in dmuncpoutrs.
    d.nmuncp = "13";
    d.dmuncp = "Minas Gerais";
    d.dmuncpoutrs = "Uberlândia";
    // One is far below both in-state ranges, so this draft passes only while the bounds are left
    // out for other states.
    d.qutmn = "1";
    d.qutme = "1";
    d.lblMuncpEst = "Estado";
    return d;
}

// One row of the check table: which draft to start from, what to spoil in it, and the control and
// message expected in return.
struct CheckCase {
    const char* name;
    // Chooses the starting draft; it is not copied into the draft, which already carries its own
    // flag.
    bool inState;
    bool storage;
    std::function<void(rules::Draft&)> change;
    const char* control;  // empty: passes
    QString message;
};

// Runs the checks on plain drafts without any screen. The message wording depends on both flags:
// storage speaks of "Armazenamento" and disposal of "Destino", in-state asks for "Município" and
// another state for "Estado".
TEST(OutsideChecks, EachFailureInOrderWithItsFocus)
{
    // An empty answer from the lookup means the postal code is accepted, so no case in this table
    // can fail on the lookup.
    const auto acceptAll = [](const QString&, qint32) { return QString(); };
    // Cases with two faults pin the order of the checks: with the licence missing and the CNPJ
    // "1", the licence must be reported. The UTM limits themselves pass, so 7190000 and 7850000
    // are valid while 7189999 and 7850001 are not, although the message says "superior" and
    // "inferior".
    const CheckCase cases[] = {
        {"valid in-state", true, true, [](rules::Draft&) {}, "", ""},
        {"valid other state", false, false, [](rules::Draft&) {}, "", ""},
        {"no destination", true, true, [](rules::Draft& d) { d.narmzn.clear(); d.drazaosocil.clear(); }, "txtRes",
         "Preenchimento Obrigatório do código do destino do resíduo"},
        {"no name, storage", true, true, [](rules::Draft& d) { d.drazaosocil.clear(); }, "txtdRazaoSocil",
         "Preenchimento Obrigatório da Razão Social ou Local do Armazenamento"},
        {"no name, disposal", true, false, [](rules::Draft& d) { d.drazaosocil.clear(); }, "txtdRazaoSocil",
         "Preenchimento Obrigatório da Razão Social ou Local do Destino"},
        {"no licence before a bad CNPJ", true, false, [](rules::Draft& d) { d.ndocmn.clear(); d.cnpj = "1"; },
         "Txtndocmn", "Preenchimento Obrigatório do Número da LO do Destino"},
        {"storage needs no licence", true, true, [](rules::Draft& d) { d.ndocmn.clear(); }, "", ""},
        {"blank CNPJ passes", true, true, [](rules::Draft& d) { d.cnpj = "   "; }, "", ""},
        {"short CNPJ", true, true, [](rules::Draft& d) { d.cnpj = "1.444.777/0001-6"; }, "txtcCnpj",
         "Preenchimento Incorreto do Código de CNPJ"},
        {"wrong check digits", true, true, [](rules::Draft& d) { d.cnpj = "11.444.777/0001-62"; }, "txtcCnpj",
         "Preenchimento Incorreto do Código de CNPJ"},
        {"no street, disposal", true, false, [](rules::Draft& d) { d.dlogrd.clear(); }, "txtdLogrd",
         "Preenchimento Obrigatório do Logradouro do Local do Destino"},
        {"seven CEP digits", true, true, [](rules::Draft& d) { d.cepDigits = "1306000"; }, "txtccep",
         "Preenchimento Obrigatório do CEP"},
        {"no municipality in-state", true, true, [](rules::Draft& d) { d.nmuncp.clear(); d.dmuncp.clear(); },
         "LSTMUNCP", "Preenchimento Obrigatório do Município do Local do Armazenamento"},
        {"no state", false, true, [](rules::Draft& d) { d.nmuncp.clear(); d.dmuncp.clear(); }, "LSTMUNCP",
         "Preenchimento Obrigatório do Estado do Local do Armazenamento"},
        {"no typed municipality", false, false, [](rules::Draft& d) { d.dmuncpoutrs.clear(); }, "txtdmuncpoutrs",
         "Preenchimento Obrigatório do Município do Local do Destino"},
        {"no UTM-N", false, true, [](rules::Draft& d) { d.qutmn.clear(); }, "Txtqutmn",
         "Preenchimento Obrigatório da Quantidade UTM-N"},
        {"UTM-N low bound", true, true, [](rules::Draft& d) { d.qutmn = "7190000"; }, "", ""},
        {"UTM-N high bound", true, true, [](rules::Draft& d) { d.qutmn = "7850000"; }, "", ""},
        {"UTM-N below", true, true, [](rules::Draft& d) { d.qutmn = "7189999"; }, "Txtqutmn",
         "Quantidade de UTM-N Inválida. Valor deve ser superior a 7190000 e inferior a 7850000"},
        {"UTM-N above", true, true, [](rules::Draft& d) { d.qutmn = "7850001"; }, "Txtqutmn",
         "Quantidade de UTM-N Inválida. Valor deve ser superior a 7190000 e inferior a 7850000"},
        {"no UTM-E", true, true, [](rules::Draft& d) { d.qutme.clear(); }, "Txtqutme",
         "Preenchimento Obrigatório da Quantidade UTM-E"},
        {"UTM-E bounds", true, true, [](rules::Draft& d) { d.qutme = "50000"; }, "", ""},
        {"UTM-E below", true, true, [](rules::Draft& d) { d.qutme = "49999"; }, "Txtqutme",
         "Quantidade de UTM-E Inválida. Valor deve ser superior a 50000 e inferior a 850000"},
        {"UTM-E above", true, true, [](rules::Draft& d) { d.qutme = "850001"; }, "Txtqutme",
         "Quantidade de UTM-E Inválida. Valor deve ser superior a 50000 e inferior a 850000"},
        {"other state: any position", false, true, [](rules::Draft& d) { d.qutmn = "9999999"; d.qutme = "0"; }, "",
         ""},
        {"no quantity", true, true, [](rules::Draft& d) { d.qresdu.clear(); }, "txtqresduarmzn",
         "Preenchimento Obrigatório da Quantidade"},
    };
    for (const CheckCase& c : cases) {
        // A fresh draft for each case keeps one case's damage out of the next.
        rules::Draft d = c.inState ? inStateDraft() : otherStateDraft();
        d.storage = c.storage;
        // The change runs after the storage flag is set, so it works on the draft exactly as the
        // check will see it.
        c.change(d);
        const rules::Outcome out = rules::check(d, acceptAll);
        // An empty control name marks a case that must pass. The failure's message is read only
        // when the expectation breaks, because the streamed text is not evaluated otherwise.
        if (!*c.control) {
            EXPECT_FALSE(out.failure) << c.name << ": " << out.failure->message.toStdString();
            continue;
        }
        // Must be an ASSERT, since the lines below read through the failure. It ends the whole
        // test, so the cases after a broken one do not run.
        ASSERT_TRUE(out.failure) << c.name;
        EXPECT_EQ(out.failure->control, c.control) << c.name;
        EXPECT_EQ(out.failure->message, c.message) << c.name;
        EXPECT_EQ(out.failure->icon, Icon::Critical) << c.name;
        EXPECT_EQ(out.failure->title, "QDX") << c.name;
    }
}

// Follows what the check hands to the lookup and what it makes of the CNPJ. One draft is spoiled
// step by step, so the order of the blocks matters.
TEST(OutsideChecks, TheCnpjDigitsAndThePostalCodeLookup)
{
    QString askedCep;
    qint32 askedMuncp = 0;
    // Refuses whatever it is asked and records the arguments, which shows both that the lookup was
    // called and with which values.
    const auto refuseAll = [&](const QString& cep, qint32 muncp) {
        askedCep = cep;
        askedMuncp = muncp;
        return QStringLiteral("Cep Inválido");
    };
    rules::Draft d = inStateDraft();
    rules::Outcome out = rules::check(d, refuseAll);
    ASSERT_TRUE(out.failure);
    EXPECT_EQ(out.failure->control, "txtccep");
    // The lookup's own text, "Cep Inválido", is not what the user sees: the check puts its own
    // sentence in its place.
    EXPECT_EQ(out.failure->message, "Preenchimento Incorreto do CEP para este Município");
    // This failure carries neither icon nor title, unlike the failures in the table above, which
    // are critical and titled "QDX".
    EXPECT_EQ(out.failure->icon, Icon::None);
    EXPECT_TRUE(out.failure->title.isEmpty());
    EXPECT_EQ(askedCep, "13060-000");
    // The municipality is text in the draft, "258", and reaches the lookup as a number.
    EXPECT_EQ(askedMuncp, 258);
    // The CNPJ digits come back even though the check failed later on, at the postal code.
    EXPECT_EQ(out.gCNPJ, "11444777000161");

    // Without a municipality name the lookup is skipped for the missing municipality.
    askedCep.clear();
    // The recorded postal code was emptied just before, so if it is still empty after the next
    // check, the lookup was not called.
    d.dmuncp.clear();
    d.nmuncp.clear();
    out = rules::check(d, refuseAll);
    EXPECT_TRUE(askedCep.isEmpty());
    EXPECT_EQ(out.failure->control, "LSTMUNCP");
    // Other states neither need nor look up a postal code.
    out = rules::check(otherStateDraft(), refuseAll);
    EXPECT_FALSE(out.failure);
    EXPECT_TRUE(askedCep.isEmpty());

    rules::Draft bad = inStateDraft();
    bad.cnpj = "11.444.777/0001-62";
    // With a wrong check digit (62 where 61 is due) the outcome holds the literal text "null", not
    // an empty string.
    EXPECT_EQ(rules::check(bad, refuseAll).gCNPJ, "null");
}

class OutsideStore : public testing_support::SectionTest {};

// The stored codes may end in asterisks that stand for any digits, so a full code is matched by
// its beginning. The characters typed by the user must not act as wildcards in turn.
TEST_F(OutsideStore, PostalCodesMatchTheirPrefixesLiterally)
{
    platform::Database& db = store.db();
    // Adds a full five-digit code and a four-digit prefix for municipality 258, beside the
    // three-digit "130**" it already has. The three lengths are then each hit by one case.
    db.execute("INSERT INTO CEP (NMUNCP, CCEP, NREGNL) VALUES (258, '13099', 6), (258, '1398*', 6)");
    // "13985-000" is found through "1398*", its first four digits. "13_%_-000" must be refused:
    // taken as SQL wildcards, its underscores and percent sign would match a stored code such as
    // "13099".
    const struct {
        const char* cep;
        int muncp;
        const char* message;
    } cases[] = {
        {"13060-000", 258, ""},             // "130**"
        {"13099-123", 258, ""},             // five digits
        {"13985-000", 258, ""},             // "1398*"
        {"13060-000", 259, "Cep Inválido"}, // another municipality
        {"14000-000", 258, "Cep Inválido"},
        {"130**-000", 258, ""},             // the asterisks are plain characters
        {"13_%_-000", 258, "Cep Inválido"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store::consscep(db, c.cep, c.muncp), QString::fromUtf8(c.message)) << c.cep << " " << c.muncp;
}

// The same table of codes serves both screens, and the flag decides which part is listed: true
// gives the storage codes, false the disposal ones.
TEST_F(OutsideStore, TheListsSplitTheCodesByTheirLetter)
{
    QStringList storage, disposal;
    for (const store::Entry& e : store::destinations(store.db(), true))
        storage << e.code;
    for (const store::Entry& e : store::destinations(store.db(), false))
        disposal << e.code;
    // Storage by the description after its code, then by the code.
    EXPECT_EQ(storage.mid(0, 3), (QStringList{"Z02", "S02", "S03"}));
    // The counts catch a code that is dropped from a list, which the checks on order and letters
    // would let through.
    EXPECT_EQ(storage.size(), 12);
    for (const QString& c : disposal)
        EXPECT_TRUE(QString("BTMR").contains(c.at(0))) << c.toStdString();
    EXPECT_EQ(disposal.size(), 18);
    const auto states = store::places(store.db(), false);
    // The loop below would pass without checking anything on an empty list.
    ASSERT_FALSE(states.isEmpty());
    // States are numbered below 98 and in-state municipalities from 100 up. The ranges do not
    // meet, so the one column NMUNCPRESDU can hold either: 258 for Campinas, 13 for Minas Gerais.
    for (const store::Place& p : states)
        EXPECT_LT(p.nmuncp, 98);
    for (const store::Place& p : store::places(store.db(), true))
        EXPECT_GE(p.nmuncp, 100);
}

// ---- The screens ----

class OutsideScreens : public testing_support::SectionTest {
protected:
    // Each test starts with a filled declaration opened in the context and unit 1 chosen. The
    // context must be set before a screen is opened, so a test that needs another unit changes it
    // first.
    OutsideScreens()
    {
        waste::registerScreens(store.navigator);
        // The list would take up the pending code on showing; these screens hand
        // it over, and the list's own tests take it up.
        host.standIn(QStringLiteral("frmResduConsl"));
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
        store.ctx.gNUnidd = 1;
        store.ctx.gDUnidd = QStringLiteral("Extrusão");
    }

    // Opens a waste screen through the navigator and returns null if it could not be prepared. An
    // inclusion leaves the destination empty; an alteration names the code of the stored row. The
    // local is "SP" for in-state and "Outrs" for another state.
    OutsideScreen* openScreen(const char* form, const QString& operation, const QString& local,
                              const QString& destination = {}, WasteKey w = {"A007", 1})
    {
        const WasteTask task{operation, w, destination, local};

        // The task is handed over inside the callback, so the screen has its data before it is
        // shown. A false result, from a wrong type or a refused task, means it is not shown at
        // all.
        core::Screen* s = store.navigator.showIfPrepared(form, [&](core::Screen* screen) {
            auto* e = qobject_cast<waste::WasteEditScreen*>(screen);
            return e && e->prepare(task);
        });
        // The cast also takes a null screen and gives null back, so a refused opening needs no
        // separate branch.
        auto* edit = qobject_cast<OutsideScreen*>(s);
        if (edit)
            testing_support::showActive(edit);
        return edit;
    }

    // The destination picked from its list with Enter.
    static void pickDestination(OutsideScreen* s, const QString& code)
    {
        // The codes and the descriptions sit in two lists in the same order. The row is found by
        // code in lstCodRes and then used to select in lstRes, so sorting one list alone would
        // pick a wrong destination.
        int row = -1;
        for (int i = 0; i < control<QListWidget>(s, "lstCodRes")->count(); ++i)
            if (control<QListWidget>(s, "lstCodRes")->item(i)->text() == code)
                row = i;
        // A fatal failure here leaves only this helper, and the calling test goes on to its own
        // checks.
        ASSERT_GE(row, 0);
        // Down in the search box moves the focus to the list; Enter there takes the highlighted
        // row.
        QTest::keyClick(control<QLineEdit>(s, "txtRes"), Qt::Key_Down);
        ASSERT_EQ(focused(), control<QListWidget>(s, "lstRes"));
        control<QListWidget>(s, "lstRes")->setCurrentRow(row);
        QTest::keyClick(control<QListWidget>(s, "lstRes"), Qt::Key_Return);
    }

    // Picks a municipality or a state by the first letters of its name, so "Minas" is enough for
    // Minas Gerais. Enter confirms and moves the focus on, which some callers then rely on.
    static void pickPlace(OutsideScreen* s, const QString& beginning)
    {
        control<QLineEdit>(s, "Txtmuncp")->setFocus();
        type(control<QLineEdit>(s, "Txtmuncp"), beginning);
        QTest::keyClick(control<QLineEdit>(s, "Txtmuncp"), Qt::Key_Return);
    }

    // Taking the focus first makes the previous field run its leaving code, as it would for a
    // user. The text is added to what the box already holds; nothing is cleared.
    static void typeInto(QWidget* w, const QString& text)
    {
        w->setFocus();
        type(w, text);
    }

    // Reads a receiver straight from the table, so the tests check what was written and not what
    // the screen shows. It is empty when there is no such row.
    std::optional<platform::Row> stored(const QString& code, int unit = 1, const QString& cresdu = "A007")
    {
        // The declaration key supplies the first three values; unit, waste and destination follow
        // in the order of the placeholders. The waste's sequence number is fixed at 1.
        return store.db().first("SELECT * FROM RESDUDESTNFORA WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND "
                                "NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = 1 AND CDESTNRESDU = ?",
                                id(key) + QVariantList{unit, cresdu, code});
    }

    DeclarationKey key;
};

// Walks an in-state storage from the empty screen through a refused postal code to the stored row,
// then checks that the screen is ready for another receiver.
TEST_F(OutsideScreens, AnInStateStorageIsIncludedWithItsValueForms)
{
    OutsideScreen* s = openScreen("frmResduArmznFora", "Incluir_ResduArmznFora", "SP");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), " Armazenamento de Resíduos Fora da Indústria");
    EXPECT_EQ(control<QLineEdit>(s, "txtcresdu")->text(), "A007");
    EXPECT_EQ(control<QLineEdit>(s, "txtnresduident")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(s, "txtqresdu")->text(), "12,5");
    EXPECT_FALSE(control<QLineEdit>(s, "txtcSiglaUnidd")->text().isEmpty());
    EXPECT_TRUE(control<QLabel>(s, "LblSP")->isVisible());
    EXPECT_FALSE(control<QLabel>(s, "LblOutrs")->isVisible());
    EXPECT_FALSE(control<QLineEdit>(s, "txtdmuncpoutrs")->isVisible());
    EXPECT_EQ(control<QLabel>(s, "LblMuncpEst")->text(), "Município");
    EXPECT_TRUE(control<QGroupBox>(s, "pnlRes")->isVisible());
    EXPECT_EQ(focused(), control<QLineEdit>(s, "txtRes"));
    // OK and Close are opposites: nothing to save at first, so only Close is open. Picking a
    // destination swaps them, and a completed inclusion swaps them back.
    EXPECT_FALSE(control<QPushButton>(s, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(s, "cmdfechar")->isEnabled());

    pickDestination(s, "S04");
    EXPECT_EQ(control<QLineEdit>(s, "txtnarmzn")->text(), "S04");
    EXPECT_EQ(control<QLineEdit>(s, "txtdresduarmzn")->text(), "Caçambas");
    EXPECT_EQ(focused(), control<QLineEdit>(s, "txtdRazaoSocil"));
    EXPECT_TRUE(control<QPushButton>(s, "cmdOk")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(s, "cmdfechar")->isEnabled());
    type(control<QLineEdit>(s, "txtdRazaoSocil"), "dep'osito");
    QTest::keyClick(control<QLineEdit>(s, "txtdRazaoSocil"), Qt::Key_Tab);
    // The name is put in capitals and its apostrophe becomes a backtick, and the row is stored in
    // that form.
    EXPECT_EQ(control<QLineEdit>(s, "txtdRazaoSocil")->text(), "DEP`OSITO");
    EXPECT_EQ(focused(), control<QLineEdit>(s, "txtcCnpj"));
    type(control<QLineEdit>(s, "txtcCnpj"), "1144477700016199");  // the fifteenth digit on is refused
    EXPECT_EQ(control<QLineEdit>(s, "txtcCnpj")->text(), "11444777000161");
    QTest::keyClick(control<QLineEdit>(s, "txtcCnpj"), Qt::Key_Tab);
    // The punctuation is added when the field is left; while typing, the box holds bare digits.
    EXPECT_EQ(control<QLineEdit>(s, "txtcCnpj")->text(), "11.444.777/0001-61");
    typeInto(control<QLineEdit>(s, "txtdLogrd"), "Rua das Flores");
    typeInto(control<platform::MaskedEdit>(s, "txtccep"), "01306000");
    EXPECT_EQ(control<platform::MaskedEdit>(s, "txtccep")->text(), "01306-000");
    pickPlace(s, "Campinas");
    EXPECT_EQ(control<QLineEdit>(s, "txtnmuncp")->text(), "258");
    EXPECT_EQ(control<QLineEdit>(s, "txtdmuncp")->text(), "Campinas");
    EXPECT_EQ(control<QLineEdit>(s, "Txtuf")->text(), "SP");
    // In-state, Enter goes straight to the UTM-N box, since the typed municipality is hidden.
    EXPECT_EQ(focused(), control<QLineEdit>(s, "Txtqutmn"));
    type(control<QLineEdit>(s, "Txtqutmn"), "746x6000");
    // The letter is refused as it is typed and the digits around it stay.
    EXPECT_EQ(control<QLineEdit>(s, "Txtqutmn")->text(), "7466000");
    typeInto(control<QLineEdit>(s, "Txtqutme"), "291000");
    // A typed point is turned into the decimal comma at once.
    typeInto(control<QLineEdit>(s, "txtqresduarmzn"), "2.5");
    EXPECT_EQ(control<QLineEdit>(s, "txtqresduarmzn")->text(), "2,5");

    // The postal code starting 013 is no postal code of Campinas.
    store.dialogs.expect("Preenchimento Incorreto do CEP para este Município", Answer::Ok, Buttons::Ok, Icon::None);
    // The remaining fields are valid, so the save is stopped by the lookup alone and the focus
    // goes back to the postal code.
    click(control<QPushButton>(s, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<platform::MaskedEdit>(s, "txtccep"));
    EXPECT_FALSE(stored("S04"));
    EXPECT_TRUE(s->included().code.isEmpty());

    // The mask is emptied first, so that the eight new digits fill it from the start.
    control<platform::MaskedEdit>(s, "txtccep")->setText("");
    type(control<platform::MaskedEdit>(s, "txtccep"), "13060000");
    // A dialog's answer must be queued before the click that raises it, because the click does not
    // return until the dialog has been answered.
    store.dialogs.expect(kMais, Answer::Yes, Buttons::YesNo, Icon::Information, "QDX");
    click(control<QPushButton>(s, "cmdOk"));
    store.dialogs.verifyDone();
    const auto row = stored("S04");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["DRAZAOSOCIL"].toString(), "DEP`OSITO");
    // CNPJ and postal code are stored as numbers without punctuation: "11.444.777/0001-61" becomes
    // 11444777000161.
    EXPECT_EQ((*row)["CCNPJ"].toLongLong(), 11444777000161LL);
    EXPECT_EQ((*row)["CCEP"].toLongLong(), 13060000);
    // The blank fields are not stored alike: the house number is compared with empty text, while
    // the municipality of another state and the licence are expected to be null.
    EXPECT_EQ((*row)["NLOGRD"], QVariant(QString()));
    EXPECT_TRUE((*row)["DMUNCPRESDU"].isNull());
    EXPECT_TRUE((*row)["IDOCMN"].isNull());
    EXPECT_TRUE((*row)["NDOCMN"].isNull());
    EXPECT_EQ((*row)["NMUNCPRESDU"].toInt(), 258);
    EXPECT_EQ((*row)["QUTMN"].toInt(), 7466000);
    // The comma text "2,5" must reach the table as the number 2.5.
    EXPECT_DOUBLE_EQ((*row)["QRESDU"].toDouble(), 2.5);
    EXPECT_EQ((*row)["CUNIDDMEDDA"].toInt(), 2103);
    // The screen keeps the code it has just stored for the list to pick up; after the refused save
    // above it was still empty.
    EXPECT_EQ(s->included().code, "S04");
    // Yes: the same waste, the receiver emptied.
    EXPECT_EQ(host.currentScreen(), s);
    EXPECT_EQ(control<QLineEdit>(s, "txtcresdu")->text(), "A007");
    for (QLineEdit* box : {control<QLineEdit>(s, "txtnarmzn"), control<QLineEdit>(s, "txtdRazaoSocil"),
                           control<QLineEdit>(s, "txtcCnpj"), control<QLineEdit>(s, "txtnmuncp"),
                           control<QLineEdit>(s, "Txtqutmn"), control<QLineEdit>(s, "txtqresduarmzn")})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(control<platform::MaskedEdit>(s, "txtccep")->text(), "_____-___");
    EXPECT_FALSE(control<QPushButton>(s, "cmdOk")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(s, "cmdfechar")->isEnabled());
    EXPECT_EQ(focused(), control<QLineEdit>(s, "txtRes"));
}

// Covers what differs for a disposal in another state: the duplicate check, the required licence,
// the typed municipality, and the return to the list on No.
TEST_F(OutsideScreens, AnotherStateDisposalTakesItsLicenceAndReturnsOnNo)
{
    OutsideScreen* s = openScreen("FrmResduDispsFora", "Incluir_ResduDispsFora", "Outrs");
    ASSERT_TRUE(s);
    EXPECT_FALSE(control<QLabel>(s, "LblSP")->isVisible());
    EXPECT_TRUE(control<QLabel>(s, "LblOutrs")->isVisible());
    EXPECT_TRUE(control<QLineEdit>(s, "txtdmuncpoutrs")->isVisible());
    EXPECT_EQ(control<QLabel>(s, "LblMuncpEst")->text(), "Estado");

    // The waste already goes to R02 outside.
    QTest::keyClick(control<QLineEdit>(s, "txtRes"), Qt::Key_Down);
    // The row is searched here because picking R02 raises a dialog, whose answer has to be queued
    // before Enter is pressed.
    int r02 = -1;
    for (int i = 0; i < control<QListWidget>(s, "lstCodRes")->count(); ++i)
        if (control<QListWidget>(s, "lstCodRes")->item(i)->text() == "R02")
            r02 = i;
    control<QListWidget>(s, "lstRes")->setCurrentRow(r02);
    store.dialogs.expect("Disposto já Cadastrado", Answer::Ok, std::nullopt, Icon::Critical, "QDX");
    QTest::keyClick(control<QListWidget>(s, "lstRes"), Qt::Key_Return);
    store.dialogs.verifyDone();
    // The refused code leaves nothing behind: the focus is back in the search box and the
    // destination stays blank.
    EXPECT_EQ(focused(), control<QLineEdit>(s, "txtRes"));
    EXPECT_TRUE(control<QLineEdit>(s, "txtnarmzn")->text().isEmpty());

    pickDestination(s, "T01");
    type(control<QLineEdit>(s, "txtdRazaoSocil"), "incineradora");
    QTest::keyClick(control<QLineEdit>(s, "txtdRazaoSocil"), Qt::Key_Tab);
    // A disposal stops at the licence after the name, where a storage goes straight to the CNPJ.
    EXPECT_EQ(focused(), control<QLineEdit>(s, "Txtndocmn"));
    store.dialogs.expect("Preenchimento Obrigatório do Número da LO do Destino", Answer::Ok, Buttons::Ok,
                         Icon::Critical, "QDX");
    // The street, place and quantity are still blank too, but the licence is checked before them
    // and is the one reported.
    click(control<QPushButton>(s, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QLineEdit>(s, "Txtndocmn"));
    // The letter is dropped here as well, and the licence is stored as the number 98765.
    type(control<QLineEdit>(s, "Txtndocmn"), "98a765");
    typeInto(control<QLineEdit>(s, "txtdLogrd"), "Rodovia BR-050");
    typeInto(control<QLineEdit>(s, "txtnlogrd"), "12");
    pickPlace(s, "Minas");
    // The state number is shown with three digits, "013", but stored as 13.
    EXPECT_EQ(control<QLineEdit>(s, "txtnmuncp")->text(), "013");
    EXPECT_EQ(control<QLineEdit>(s, "Txtuf")->text(), "MG");
    EXPECT_EQ(focused(), control<QLineEdit>(s, "txtdmuncpoutrs"));
    type(control<QLineEdit>(s, "txtdmuncpoutrs"), "Uberaba");
    typeInto(control<QLineEdit>(s, "Txtqutmn"), "5");
    typeInto(control<QLineEdit>(s, "Txtqutme"), "5");
    typeInto(control<QLineEdit>(s, "txtqresduarmzn"), "1");

    store.dialogs.expect(kMais, Answer::No);
    click(control<QPushButton>(s, "cmdOk"));
    store.dialogs.verifyDone();
    const auto row = stored("T01");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["DRAZAOSOCIL"].toString(), "INCINERADORA");
    EXPECT_EQ((*row)["IDOCMN"].toInt(), 2);
    EXPECT_EQ((*row)["NDOCMN"].toInt(), 98765);
    EXPECT_EQ((*row)["NMUNCPRESDU"].toInt(), 13);
    // The municipality keeps its typed capitals, unlike the name, which was stored as
    // INCINERADORA.
    EXPECT_EQ((*row)["DMUNCPRESDU"].toString(), "Uberaba");
    // A postal code or CNPJ that was never entered is stored as null, not as zero.
    EXPECT_TRUE((*row)["CCEP"].isNull());
    EXPECT_TRUE((*row)["CCNPJ"].isNull());
    EXPECT_EQ((*row)["NLOGRD"].toString(), "12");
    EXPECT_EQ(s->included().code, "T01");
    // The change of screen is completed by pending events, so they have to run before the current
    // screen is read.
    testing_support::settle();
    EXPECT_EQ(host.currentScreen()->formName(), "frmResduConsl");
}

// An alteration fills the fields from the stored row and writes them back under the same code.
// Changing one field must leave the others as they were.
TEST_F(OutsideScreens, AnAlterationShowsTheRowAndRewritesIt)
{
    OutsideScreen* s = openScreen("FrmResduDispsFora", "Alterar_ResduDispsFora", "SP", "R02");
    ASSERT_TRUE(s);
    // The panel for picking a destination is hidden, so the code that identifies the row cannot be
    // changed here.
    EXPECT_FALSE(control<QGroupBox>(s, "pnlRes")->isVisible());
    EXPECT_EQ(control<QLineEdit>(s, "txtnarmzn")->text(), "R02");
    EXPECT_EQ(control<QLineEdit>(s, "txtdresduarmzn")->text(), "Reciclagem");
    EXPECT_EQ(control<QLineEdit>(s, "txtcCnpj")->text(), "11.444.777/0001-61");
    EXPECT_EQ(control<platform::MaskedEdit>(s, "txtccep")->text(), "13060-000");
    EXPECT_EQ(control<QLineEdit>(s, "txtnmuncp")->text(), "258");
    EXPECT_EQ(control<QLineEdit>(s, "txtdmuncp")->text(), "Campinas");
    EXPECT_EQ(control<QLineEdit>(s, "Txtuf")->text(), "SP");
    EXPECT_EQ(control<QLineEdit>(s, "Txtndocmn")->text(), "12345678");
    EXPECT_EQ(control<QLineEdit>(s, "txtqresduarmzn")->text(), "12,5");
    EXPECT_EQ(focused(), control<QLineEdit>(s, "txtdRazaoSocil"));
    EXPECT_FALSE(control<QPushButton>(s, "cmdOk")->isEnabled());

    // An erased CNPJ clears the stored one.
    typeInto(control<QLineEdit>(s, "txtcCnpj"), "");
    control<QLineEdit>(s, "txtcCnpj")->selectAll();
    QTest::keyClick(control<QLineEdit>(s, "txtcCnpj"), Qt::Key_Backspace);
    QTest::keyClick(control<QLineEdit>(s, "txtcCnpj"), Qt::Key_Tab);
    EXPECT_TRUE(control<QPushButton>(s, "cmdOk")->isEnabled());
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(s, "cmdOk"));
    store.dialogs.verifyDone();
    const auto row = stored("R02");
    ASSERT_TRUE(row);
    EXPECT_TRUE((*row)["CCNPJ"].isNull());
    // Licence and postal code were not touched on the screen, so their values must survive the
    // trip through their shown forms.
    EXPECT_EQ((*row)["NDOCMN"].toInt(), 12345678);
    EXPECT_EQ((*row)["IDOCMN"].toInt(), 2);
    EXPECT_EQ((*row)["CCEP"].toInt(), 13060000);
    testing_support::settle();
    EXPECT_EQ(host.currentScreen()->formName(), "frmResduConsl");
}

// "Tratado / Disposto": the code's box, then the dictionary's name without
// the code it begins with.
TEST_F(OutsideScreens, TheNameBesideTheCodeDoesNotRepeatIt)
{
    OutsideScreen* s = openScreen("FrmResduDispsFora", "Incluir_ResduDispsFora", "SP");
    ASSERT_TRUE(s);
    pickDestination(s, "B03");
    EXPECT_EQ(control<QLineEdit>(s, "txtnarmzn")->text(), "B03");
    EXPECT_EQ(control<QLineEdit>(s, "txtdresduarmzn")->text().toStdString(), "Aterro industrial de terceiros");
    // The first screen is closed and its events are run before the next one opens, so the second
    // half starts from a fresh alteration.
    s->close();
    testing_support::settle();
    s = openScreen("FrmResduDispsFora", "Alterar_ResduDispsFora", "SP", "R02");
    ASSERT_TRUE(s);
    EXPECT_EQ(control<QLineEdit>(s, "txtnarmzn")->text(), "R02");
    EXPECT_EQ(control<QLineEdit>(s, "txtdresduarmzn")->text().toStdString(), "Reciclagem");
}

TEST_F(OutsideScreens, AnotherStateRowOpensInItsMode)
{
    // The R03 row belongs to unit 2, so the unit has to be changed before the screen looks for it.
    store.ctx.gNUnidd = 2;
    OutsideScreen* s = openScreen("FrmResduDispsFora", "Alterar_ResduDispsFora", "Outrs", "R03", {"F130", 1});
    ASSERT_TRUE(s);
    EXPECT_EQ(control<QLabel>(s, "LblMuncpEst")->text(), "Estado");
    EXPECT_TRUE(control<QLineEdit>(s, "txtdmuncpoutrs")->isVisible());
    EXPECT_TRUE(control<QLabel>(s, "LblOutrs")->isVisible());
    EXPECT_FALSE(control<QLabel>(s, "LblSP")->isVisible());
    // A stored row shows the state with its full name here, whereas a state picked from the list
    // shows just "MG".
    EXPECT_EQ(control<QLineEdit>(s, "Txtuf")->text(), "MG - MINAS GERAIS");
    EXPECT_EQ(control<QLineEdit>(s, "txtdmuncpoutrs")->text(), "UBERLÂNDIA");
    EXPECT_TRUE(control<QLineEdit>(s, "txtcCnpj")->text().isEmpty());
    // A postal code already stored is still shown, although another state does not require one.
    EXPECT_EQ(control<platform::MaskedEdit>(s, "txtccep")->text(), "38400-000");
    EXPECT_FALSE(control<QPushButton>(s, "cmdOk")->isEnabled());
    // Zero positions pass in another state.
    typeInto(control<QLineEdit>(s, "txtdLogrd"), "X");
    QTest::keyClick(control<QLineEdit>(s, "txtdLogrd"), Qt::Key_Tab);
    ASSERT_TRUE(control<QPushButton>(s, "cmdOk")->isEnabled());
    store.dialogs.expect("Alterado com Sucesso");
    click(control<QPushButton>(s, "cmdOk"));
    store.dialogs.verifyDone();
    // The X was added at the end of the street already in the box, so the old text followed by X
    // proves that the row was rewritten from the screen.
    EXPECT_EQ((*stored("R03", 2, "F130"))["DLOGRD"].toString(), "AVENIDA DOS TRABALHADORESX");
}

// A save that fails in the database must look like no save at all: the screen stays, the typed
// values stay, and no code is left for the list to pick up.
TEST_F(OutsideScreens, AFailedSaveKeepsTheFieldsAndSetsNoPendingCode)
{
    // The trigger makes the INSERT itself fail, after the checks have passed, and its text comes
    // back inside the error message.
    store.db().execute("CREATE TRIGGER no_outside BEFORE INSERT ON RESDUDESTNFORA "
                       "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    store.ctx.gResposta = Answer::No;  // a stale answer must not close the screen
    OutsideScreen* s = openScreen("frmResduArmznFora", "Incluir_ResduArmznFora", "Outrs");
    ASSERT_TRUE(s);
    pickDestination(s, "E01");
    type(control<QLineEdit>(s, "txtdRazaoSocil"), "ARMAZEM");
    typeInto(control<QLineEdit>(s, "txtdLogrd"), "Rua B");
    pickPlace(s, "Minas");
    type(control<QLineEdit>(s, "txtdmuncpoutrs"), "Uberaba");
    typeInto(control<QLineEdit>(s, "Txtqutmn"), "1");
    typeInto(control<QLineEdit>(s, "Txtqutme"), "1");
    typeInto(control<QLineEdit>(s, "txtqresduarmzn"), "3");
    store.dialogs.expect(QStringLiteral("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado"));
    click(control<QPushButton>(s, "cmdOk"));
    store.dialogs.verifyDone();
    // A close that was wrongly requested would take effect only once the events run, so they are
    // run before checking that the screen is still there.
    testing_support::settle();
    EXPECT_EQ(host.currentScreen(), s);
    EXPECT_EQ(control<QLineEdit>(s, "txtnarmzn")->text(), "E01");
    EXPECT_EQ(control<QLineEdit>(s, "txtdRazaoSocil")->text(), "ARMAZEM");
    EXPECT_EQ(control<QLineEdit>(s, "txtqresduarmzn")->text(), "3");
    EXPECT_TRUE(s->included().code.isEmpty());
    EXPECT_FALSE(stored("E01"));
}

// Covers what the quantity and CNPJ boxes do when they are left and entered again, apart from any
// save.
TEST_F(OutsideScreens, TheQuantityAndTheCnpjOnLeaving)
{
    OutsideScreen* s = openScreen("frmResduArmznFora", "Incluir_ResduArmznFora", "SP");
    ASSERT_TRUE(s);
    pickDestination(s, "S01");
    // The limit itself is refused: the value must be below 100000000, so 99999999,99 is accepted
    // further down.
    typeInto(control<QLineEdit>(s, "txtqresduarmzn"), "100000000");
    store.dialogs.expect("Quantidade Inválida. Valor tem de ser inferior a 100000000", Answer::Ok, std::nullopt,
                         Icon::Critical, "QDX");
    QTest::keyClick(control<QLineEdit>(s, "txtqresduarmzn"), Qt::Key_Tab);
    store.dialogs.verifyDone();
    // A refused quantity holds the focus, so the user cannot leave the box with it.
    EXPECT_EQ(focused(), control<QLineEdit>(s, "txtqresduarmzn"));
    control<QLineEdit>(s, "txtqresduarmzn")->clear();
    type(control<QLineEdit>(s, "txtqresduarmzn"), "99999999.9,9");  // the second separator is refused
    // The point becomes the comma, and the comma typed later is dropped while the 9 after it
    // stays: "99999999.9,9" gives 99999999,99.
    EXPECT_EQ(control<QLineEdit>(s, "txtqresduarmzn")->text(), "99999999,99");
    QTest::keyClick(control<QLineEdit>(s, "txtqresduarmzn"), Qt::Key_Tab);
    testing_support::settle();
    EXPECT_EQ(focused(), control<QPushButton>(s, "cmdOk"));

    typeInto(control<QLineEdit>(s, "txtcCnpj"), "11444777000161");
    QTest::keyClick(control<QLineEdit>(s, "txtcCnpj"), Qt::Key_Tab);
    EXPECT_EQ(control<QLineEdit>(s, "txtcCnpj")->text(), "11.444.777/0001-61");
    control<QLineEdit>(s, "txtcCnpj")->setFocus();
    // Entering the box again takes the punctuation off, so editing works on the fourteen digits
    // alone.
    EXPECT_EQ(control<QLineEdit>(s, "txtcCnpj")->text(), "11444777000161");
}

TEST_F(OutsideScreens, TabGoesThroughTheReceiverFields)
{
    OutsideScreen* s = openScreen("FrmResduDispsFora", "Alterar_ResduDispsFora", "SP", "R02");
    ASSERT_TRUE(s);
    ASSERT_EQ(focused(), control<QLineEdit>(s, "txtdRazaoSocil"));
    // The expected stops after the name, in order. The place box is followed by its list, so a
    // user can reach the list without Enter.
    for (QWidget* next : std::initializer_list<QWidget*>{
             control<QLineEdit>(s, "Txtndocmn"), control<QLineEdit>(s, "txtcCnpj"), control<QLineEdit>(s, "txtdLogrd"),
             control<QLineEdit>(s, "txtnlogrd"), control<platform::MaskedEdit>(s, "txtccep"),
             control<QLineEdit>(s, "Txtmuncp"), control<QListWidget>(s, "LSTMUNCP")}) {
        // Each Tab is sent to whatever has the focus, so one wrong stop also makes the later ones
        // fail; the first failure is the one to read.
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_EQ(focused(), next) << next->objectName().toStdString();
    }
}

// An alteration needs its stored receiver and an inclusion needs its waste; without them the
// preparation refuses and no screen appears.
TEST_F(OutsideScreens, AMissingRowOpensNothing)
{
    EXPECT_FALSE(openScreen("frmResduArmznFora", "Alterar_ResduArmznFora", "SP", "S99"));
    EXPECT_FALSE(openScreen("frmResduArmznFora", "Incluir_ResduArmznFora", "SP", {}, {"A007", 9}));
    // The same call with an existing waste opens, which shows that the refusal above came from the
    // missing waste number 9.
    EXPECT_TRUE(openScreen("frmResduArmznFora", "Incluir_ResduArmznFora", "SP"));
}

TEST_F(OutsideScreens, CancelWritesNothing)
{
    OutsideScreen* s = openScreen("frmResduArmznFora", "Incluir_ResduArmznFora", "SP");
    ASSERT_TRUE(s);
    pickDestination(s, "S01");
    // A destination has to be picked first, so that there is a started inclusion for Cancel to
    // throw away.
    ASSERT_TRUE(control<QPushButton>(s, "cmdCancelar")->isEnabled());
    click(control<QPushButton>(s, "cmdCancelar"));
    testing_support::settle();
    EXPECT_EQ(host.currentScreen()->formName(), "frmResduConsl");
    EXPECT_FALSE(stored("S01"));
}

}  // namespace
