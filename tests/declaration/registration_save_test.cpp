/*
 * Drives the registration form through a whole save and checks what is left in the database, in
 * the shared context and on the host. The form cases follow one path: put rows in the store, open
 * the form, fill or edit boxes, queue the dialogs to expect, then press OK. A new declaration
 * starts under the temporary code 100/0 and must end under the code of its municipality, with its
 * rows and the context's code and date moving together or not at all. Later cases call the store,
 * rule and record functions directly, without the form. The last ones type postal codes and pick
 * municipalities by key events.
 */
#include "registration_fixture.h"

#include "core/errors.h"
#include "core/text_boxes.h"
#include "declaration/registration_records.h"
#include "declaration/registration_rules.h"
#include "declaration/registration_store.h"
#include "core/tables/declaration.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QTime>

#include <limits>

using declaration::frmQDXCadast;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::DeclarationKey;
using testing_support::control;

namespace {


// Keeps the three steps the save cases share. Their order matters: `company()` has to run before
// the save that reads the highest number, `fill()` needs an open form, and the dialogs must be
// queued before `ok()`, because the click runs the save to its end before it returns.
class RegistrationSave : public RegistrationTest {
protected:
    // Companies already coded in a municipality.
    void company(qint32 nmuncp, qint32 nseqnc)
    {
        // Writes just the header row, with no inventory or questionnaire beside it. That is enough
        // to occupy a number in the municipality, which is all these cases need of the other
        // company.
        store.db().execute("INSERT INTO EMPRS (NMUNCP, NSEQNC, DRAZAOSOCIL, ACADST) VALUES (?, ?, 'OUTRA', ?)",
                           {nmuncp, nseqnc, kCreated});
    }

    // Every box filled as a user would, with Campinas picked.
    void fill(frmQDXCadast* f)
    {
        control<QLineEdit>(f, "txtdRazaoSocil")->setText("METALÚRGICA NOVA LTDA");
        control<QLineEdit>(f, "txtdLogrd")->setText("AVENIDA BRASIL");
        // Left empty on purpose. A new declaration stores null for this box, while a change to an
        // existing one stores an empty string; the cases below check both outcomes.
        control<QLineEdit>(f, "txtnlogrd")->setText("");
        control<QLineEdit>(f, "txtdlogrdcompm")->setText("KM 3");
        control<QLineEdit>(f, "txtdbairr")->setText("CENTRO");
        control<platform::MaskedEdit>(f, "txtccep")->setText("13100000");
        control<QLineEdit>(f, "txtdmuncp")->setText("Campinas");  // as the picker leaves it
        control<QLineEdit>(f, "txtnmuncp")->setText("258");
        control<QLineEdit>(f, "txtndddemprs")->setText("19");
        control<platform::MaskedEdit>(f, "txtntelfnemprs")->setText("3234-1111");
        control<platform::MaskedEdit>(f, "txtnfax")->setText("");
        // Blanks alone count as no address on a first save, which stores null. On a change to an
        // existing declaration the three blanks are stored as they are.
        control<QLineEdit>(f, "txtdemail")->setText("   ");
        control<QLineEdit>(f, "txtcCnpj")->setText("11222333000181");
        core::Formatar_Mascara(control<QLineEdit>(f, "txtcCnpj"));  // as leaving the box does
        // Decimal comma, as the user types it: the column must hold 1200.5. The empty open-air
        // area two lines down must come out as 0, not null.
        control<QLineEdit>(f, "txtqareaterrn")->setText("1200,5");
        control<QLineEdit>(f, "txtqareaconst")->setText("800");
        control<QLineEdit>(f, "txtqareaarlivre")->setText("");
        control<QLineEdit>(f, "Txtqutmn")->setText("7465000");
        control<QLineEdit>(f, "Txtqutme")->setText("290000");
        control<QLineEdit>(f, "txtqalttd")->setText("650");
        control<QComboBox>(f, "cmbIFuso")->setCurrentText("23");
        // With the 16 production workers below this makes 41 people, the total that the expected
        // answer in SQUEST01 rests on. Changing either box changes what that check means.
        control<QLineEdit>(f, "txtqfuncnadmns")->setText("25");
        control<QLineEdit>(f, "txtqfuncnprodt")->setText("16");
        control<platform::MaskedEdit>(f, "mskhInicProdc")->setText("0730");
        // A time of day has no 24:00, so the end of production is expected back as 23:59:59. The
        // start, typed as 0730, comes back as 07:30.
        control<platform::MaskedEdit>(f, "mskhFimProdc")->setText("2400");
        control<QLineEdit>(f, "txtnprodtmes")->setText("12");
        control<QLineEdit>(f, "txtnprodtdia")->setText("20");
        control<QCheckBox>(f, "chkSaznl", 0)->setChecked(true);
        // The blanks on both sides tell the two ways of saving apart: a first save keeps " Safra "
        // whole, a change to an existing declaration stores "Safra".
        control<QLineEdit>(f, "txtProdcSznl")->setText(" Safra ");
        control<QLineEdit>(f, "txtdrespn")->setText("MARIA SOUZA");
        control<QLineEdit>(f, "txtnDDDResps")->setText("19");
        control<platform::MaskedEdit>(f, "txtntelfnResps")->setText("99887766");
        control<QLineEdit>(f, "txtdcontt")->setText("AVENIDA BRASIL, KM 3");
        control<QRadioButton>(f, "optEsgtoPublc")->setChecked(true);
    }

    void ok(frmQDXCadast* f)
    {
        // The boxes were set from code, so the change check is called here by hand before the
        // click. The check on the dialogs comes last, since it can tell whether a queued one was
        // missed only after the save has run.
        f->Verificar_Alteracao();
        control<QPushButton>(f, "cmkOk")->click();
        store.dialogs.verifyDone();
    }
};

TEST_F(RegistrationSave, ANewDeclarationIsSavedUnderItsCompanyCode)
{
    newTemporary();
    company(258, 20);  // numbered 15 or above: not counted
    auto* f = open();
    ASSERT_TRUE(f);
    fill(f);
    store.dialogs.expect("Incluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, QStringLiteral("QDX"));
    ok(f);

    // Number 1 although the municipality already has company 20: numbers from 15 up do not take
    // part when a new declaration is coded.
    const core::CompanyCode code{258, 1};
    const QDate today = QDate::currentDate();
    // The context must follow the rows. Screens opened after this one would otherwise look under
    // 100/0, where nothing is left.
    EXPECT_EQ(store.ctx.gNMUNCP, 258);
    EXPECT_EQ(store.ctx.gNSEQNC, 1);
    EXPECT_EQ(store.ctx.gAINFRM, today);
    EXPECT_EQ(store.ctx.gRazaoSocial, "METALÚRGICA NOVA LTDA");
    EXPECT_EQ(store.ctx.gTipoMatriPrima, "M");
    EXPECT_EQ(host.shown.last(), "frmEntrg");

    // The temporary rows are gone, every column they held is carried over.
    for (const char* table : {"EMPRS", "EMPRSINVNT", "EMPRSQUEST"}) {
        EXPECT_EQ(rows(table, kTemporary), 0) << table;
        EXPECT_EQ(rows(table, code), 1) << table;
    }
    // The date is that of the save, not the temporary row's `kCreated`; the same day must stand in
    // the inventory and questionnaire rows, whose date is part of how they are found.
    EXPECT_EQ(value("EMPRS", "ACADST", code).toDate(), today);
    EXPECT_EQ(value("EMPRS", "SMICROEMPRS", code).toString(), "S");
    // `fill()` does not touch this value, so it shows a column carried over from the temporary
    // row. It is beyond a signed 32-bit integer, hence the 64-bit read.
    EXPECT_EQ(value("EMPRS", "CIBGE", code).toLongLong(), 2222600000);
    EXPECT_EQ(value("EMPRS", "DRAZAOSOCIL", code).toString(), "METALÚRGICA NOVA LTDA");
    EXPECT_TRUE(value("EMPRS", "NLOGRD", code).isNull());
    EXPECT_EQ(value("EMPRS", "CCEP", code).toInt(), 13100000);
    EXPECT_EQ(value("EMPRS", "NTELFN", code).toInt(), 32341111);
    EXPECT_TRUE(value("EMPRS", "NTELEX", code).isNull());
    // The mask put on by `fill()` must be gone again: the column holds the fourteen digits as one
    // number, too large for 32 bits.
    EXPECT_EQ(value("EMPRS", "CCGC", code).toLongLong(), 11222333000181);
    EXPECT_TRUE(value("EMPRS", "DEMAIL", code).isNull());
    EXPECT_EQ(value("EMPRS", "DDATUM", code).toString(), "SAD69");
    EXPECT_EQ(value("EMPRSINVNT", "AINFRM", code).toDate(), today);
    EXPECT_EQ(value("EMPRSINVNT", "CCLASFORVALE", code).toInt(), 52);
    EXPECT_DOUBLE_EQ(value("EMPRSINVNT", "QAREATERRN", code).toDouble(), 1200.5);
    EXPECT_DOUBLE_EQ(value("EMPRSINVNT", "QAREAARLIVRE", code).toDouble(), 0);
    EXPECT_EQ(value("EMPRSINVNT", "HINICIPRODT", code).toTime(), QTime(7, 30));
    EXPECT_EQ(value("EMPRSINVNT", "HTERMNPRODT", code).toTime(), QTime(23, 59, 59));
    EXPECT_EQ(value("EMPRSINVNT", "DPRODCSAZNL", code).toString(), " Safra ");
    EXPECT_TRUE(value("EMPRSINVNT", "NDDDCONTT", code).isNull());
    EXPECT_DOUBLE_EQ(value("EMPRSINVNT", "VCUSTO", code).toDouble(), 0);
    EXPECT_EQ(value("EMPRSQUEST", "AINFRM", code).toDate(), today);
    EXPECT_EQ(value("EMPRSQUEST", "DOBJTO", code).toString(), "LP");
    EXPECT_EQ(value("EMPRSQUEST", "SQUEST01", code).toInt(), -1);  // 41 people
    // The sanitary effluent of the new code, to the public network.
    EXPECT_EQ(store.db().scalar("SELECT NDISPSFINAL FROM AGUA WHERE NMUNCP = 258 AND NSEQNC = 1 AND "
                                "NPROCS = 999901 AND AINFRM = ?",
                                {today}).toInt(),
              81);
}

TEST_F(RegistrationSave, TheCreationNumberIsTheNextBelowFifteen)
{
    // Each case lists the numbers present in a municipality and the one expected next; an empty
    // optional means that no number is left.
    const struct {
        QList<int> present;
        std::optional<int> next;
    } cases[] = {
        {{}, 1}, {{1, 2, 5}, 6}, {{13}, 14}, {{14}, std::nullopt}, {{20}, 1}, {{3, 1234560}, 4},
    };
    for (const auto& c : cases) {
        // Works out the highest number below 15, staying null when there is none. For {3, 1234560}
        // the second number is passed over, the highest is 3 and the next is 4. For {20} nothing
        // qualifies, so the numbering starts at 1.
        QVariant highest;
        for (int n : c.present)
            if (n < 15 && (highest.isNull() || n > highest.toInt()))
                highest = n;
        EXPECT_EQ(declaration::registration_rules::creationSequence(highest), c.next);
    }
    // Recoding has no such ceiling: it takes the highest number of all and adds one, so 20 gives
    // 21, where the creation rule above gives 1 for the same municipality.
    EXPECT_EQ(declaration::registration_rules::recodingSequence(QVariant()), 1);
    EXPECT_EQ(declaration::registration_rules::recodingSequence(20), 21);
    EXPECT_EQ(declaration::registration_rules::recodingSequence(1234560), 1234561);
}

TEST_F(RegistrationSave, AMunicipalityWithFourteenCompaniesTakesNoMore)
{
    newTemporary();
    // A single row is enough to fill the municipality, because the rule looks at the highest
    // number and not at how many companies there are. With 14 taken, the next would be 15.
    company(258, 14);
    auto* f = open();
    fill(f);
    store.dialogs.expect("Não é possível cadastrar mais novos empreendimentos para este município", Answer::Ok,
                         Buttons::Ok, Icon::Exclamation, QStringLiteral("QDX"));
    ok(f);
    // A refusal must leave everything as before the click: the context on the temporary code, the
    // temporary row in place, no row numbered 15, no transaction marked as running and the form
    // still on screen.
    EXPECT_EQ(store.ctx.gNSEQNC, 0);
    EXPECT_EQ(rows("EMPRS", kTemporary), 1);
    EXPECT_EQ(value("EMPRS", "count(*)", {258, 15}).toInt(), 0);
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
    EXPECT_EQ(host.currentScreen(), f);
}

TEST_F(RegistrationSave, AFailedFirstSaveLeavesTheTemporaryCodeForTheNextTry)
{
    newTemporary();
    // Makes the save fail at the questionnaire row. SQLite's ABORT undoes the failing statement
    // alone and leaves the transaction open, so rows written earlier go away only if the save
    // itself rolls back. Being temporary, the trigger belongs to this connection.
    store.db().executeScript(
        "CREATE TEMP TRIGGER recusa BEFORE INSERT ON EMPRSQUEST BEGIN SELECT RAISE(ABORT, 'recusado'); END;");
    auto* f = open();
    fill(f);
    // 1811 is SQLite's extended code for a constraint raised by a trigger, and the text after it
    // is the trigger's own message.
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:recusado");
    ok(f);
    // The context has to be back on the old code and date as well as the rows. The second try
    // below reads them to find the temporary declaration, and it uses the boxes as they still
    // stand, without filling them again.
    EXPECT_EQ(store.ctx.gNMUNCP, 100);
    EXPECT_EQ(store.ctx.gNSEQNC, 0);
    EXPECT_EQ(store.ctx.gAINFRM, kCreated);
    EXPECT_EQ(rows("EMPRS", {258, 1}), 0);
    EXPECT_EQ(rows("EMPRS", kTemporary), 1);
    EXPECT_EQ(host.currentScreen(), f);

    store.db().executeScript("DROP TRIGGER recusa;");
    store.dialogs.expect("Incluído com Sucesso");
    ok(f);
    EXPECT_EQ(rows("EMPRS", {258, 1}), 1);
    EXPECT_EQ(rows("EMPRSQUEST", {258, 1}), 1);
    EXPECT_EQ(rows("EMPRS", kTemporary), 0);
}

TEST_F(RegistrationSave, ATemporaryDeclarationChangedAfterPickingItsMunicipalityIsCoded)
{
    // Opened for change and not as a new declaration, so the save asks for confirmation and
    // numbers the company by the recoding rule.
    newTemporary("Alterar", 0);
    company(258, 20);
    // Rows the declaration gathered under the temporary code go with it.
    store.db().execute("INSERT INTO ARCHAMN (NMUNCP, NSEQNC, AINFRM, NCHAMNIDENT) VALUES (100, 0, ?, 1)", {kCreated});
    auto* f = open();
    fill(f);
    // Setting the boxes from code does not run the picker, so the municipality the declaration
    // came from is given by hand. It differs from the 258 now in the box.
    f->nMuncpInicial = 100;  // as picking the municipality leaves it
    store.dialogs.expect("Confirma Alterações?", Answer::Yes, Buttons::YesNo, Icon::Question, QStringLiteral("QDX"))
        .expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information);
    ok(f);
    // Company 20 counts here, giving 20 + 1 = 21. The same rows gave number 1 to a new declaration
    // in the first case.
    const core::CompanyCode code{258, 21};
    EXPECT_EQ(store.ctx.gNSEQNC, 21);
    EXPECT_EQ(store.ctx.gAINFRM, QDate::currentDate());
    EXPECT_EQ(rows("EMPRS", code), 1);
    EXPECT_EQ(rows("EMPRS", kTemporary), 0);
    // The dependent row was stored with `kCreated`, so both its key and its date must have been
    // rewritten. Keeping the old date would cut it off from the coded declaration.
    EXPECT_EQ(value("ARCHAMN", "AINFRM", code).toDate(), QDate::currentDate());
    EXPECT_EQ(rows("ARCHAMN", kTemporary), 0);
    // The status of the coded declaration was worked out: a full one without sections is incomplete.
    EXPECT_EQ(value("EMPRS", "CSITCA", code).toInt(), 0);
    // A null also reads as 0, so the check above would pass with no status at all. This one proves
    // that a status was written.
    EXPECT_FALSE(value("EMPRS", "CSITCA", code).isNull());
    EXPECT_EQ(host.shown.last(), "frmChamnConsl");
}

TEST_F(RegistrationSave, AFailedRecodingLeavesTheDeclarationWhereItWasForTheNextTry)
{
    newTemporary("Alterar", 0);
    company(258, 20);
    store.db().execute("INSERT INTO ARCHAMN (NMUNCP, NSEQNC, AINFRM, NCHAMNIDENT) VALUES (100, 0, ?, 1)", {kCreated});
    // The sanitary effluent is the save's last write: every row before it was moved already.
    store.db().executeScript(
        "CREATE TEMP TRIGGER recusa BEFORE INSERT ON AGUA BEGIN SELECT RAISE(ABORT, 'recusado'); END;");
    auto* f = open();
    fill(f);
    f->nMuncpInicial = 100;
    store.dialogs.expect("Confirma Alterações?", Answer::Yes)
        .expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:recusado");
    ok(f);
    EXPECT_EQ(store.ctx.gNMUNCP, 100);
    EXPECT_EQ(store.ctx.gNSEQNC, 0);
    EXPECT_EQ(store.ctx.gAINFRM, kCreated);
    // All four tables are checked on both sides: one row back under the temporary code and none
    // under 258/21. A partial undo would show up as a missing row or as a duplicate.
    for (const char* table : {"EMPRS", "EMPRSINVNT", "EMPRSQUEST", "ARCHAMN"}) {
        EXPECT_EQ(rows(table, kTemporary), 1) << table;
        EXPECT_EQ(rows(table, {258, 21}), 0) << table;
    }
    EXPECT_EQ(value("ARCHAMN", "AINFRM", kTemporary).toDate(), kCreated);
    EXPECT_EQ(store.db().scalar("SELECT count(*) FROM AGUA").toInt(), 0);
    EXPECT_EQ(host.currentScreen(), f);

    // With the cause removed, the same form must succeed at once and get the same number, 21,
    // which shows that the failed try used up none.
    store.db().executeScript("DROP TRIGGER recusa;");
    store.dialogs.expect("Confirma Alterações?", Answer::Yes).expect("Alterado com Sucesso");
    ok(f);
    EXPECT_EQ(store.ctx.gNMUNCP, 258);
    EXPECT_EQ(store.ctx.gNSEQNC, 21);
    EXPECT_EQ(rows("EMPRS", {258, 21}), 1);
    EXPECT_EQ(rows("ARCHAMN", {258, 21}), 1);
    EXPECT_EQ(rows("EMPRS", kTemporary), 0);
}

TEST_F(RegistrationSave, AnExistingDeclarationSavesItsChanges)
{
    const DeclarationKey key = openExisting();
    const core::CompanyCode code = key.code;
    auto* f = open();
    // Unlike the first save, a change writes an emptied box as an empty string. The two checks on
    // NLOGRD further down are needed together, since a null would also read as an empty string.
    control<QLineEdit>(f, "txtnlogrd")->setText("");
    control<QLineEdit>(f, "txtdemail")->setText("   ");
    control<QLineEdit>(f, "txtqareaequpm")->setText("12,25");
    control<QLineEdit>(f, "txtqfuncnadmns")->setText("30");
    control<QLineEdit>(f, "txtqfuncnprodt")->setText("11");
    control<QLineEdit>(f, "txtProdcSznl")->setEnabled(true);
    control<QCheckBox>(f, "chkSaznl", 0)->setChecked(true);
    control<QLineEdit>(f, "txtProdcSznl")->setText(" Safra ");
    control<platform::MaskedEdit>(f, "mskhFimProdc")->setText("2400");
    store.dialogs.expect("Confirma Alterações?", Answer::Yes).expect("Alterado com Sucesso");
    ok(f);
    EXPECT_EQ(host.shown.last(), "frmEntrg");
    EXPECT_EQ(value("EMPRS", "NLOGRD", code).toString(), "");
    EXPECT_FALSE(value("EMPRS", "NLOGRD", code).isNull());
    EXPECT_EQ(value("EMPRS", "DEMAIL", code).toString(), "   ");
    EXPECT_DOUBLE_EQ(value("EMPRSINVNT", "QAREAEQUPMNOVO", code).toDouble(), 12.25);
    EXPECT_EQ(value("EMPRSINVNT", "DPRODCSAZNL", code).toString(), "Safra");
    EXPECT_EQ(value("EMPRSINVNT", "HTERMNPRODT", code).toTime(), QTime(23, 59, 59));
    EXPECT_EQ(value("EMPRSQUEST", "SQUEST01", code).toInt(), -1);
    // The creation date stays the declaration's own. Only a move from the temporary code to a
    // company code sets a new one.
    EXPECT_EQ(value("EMPRS", "ACADST", code).toDate(), key.ainfrm);
    // The sanitary effluent follows the staff: 41 people.
    EXPECT_DOUBLE_EQ(value("AGUA", "QVAZAO", code).toDouble(), 2.3);
    EXPECT_EQ(store.ctx.gNSEQNC, key.code.nseqnc);
    // A simplified declaration with its delivery is complete.
    EXPECT_EQ(value("EMPRS", "CSITCA", code).toInt(), 1);
}

TEST_F(RegistrationSave, ANewDeclarationWithItsRegistrationNumberKeepsItsRows)
{
    const DeclarationKey key = openExisting();
    const core::CompanyCode code = key.code;
    store.ctx.gModo = QStringLiteral("Incluir");
    // A stale date is left in the context on purpose. The save must replace it with the
    // declaration's own date, or the questionnaire row, found by date, would be missed.
    store.ctx.gAINFRM = QDate(2020, 5, 5);  // the date of the declaration opened before
    auto* f = open();
    control<QLineEdit>(f, "txtqfuncnprodt")->setText("40");  // 43 people
    store.dialogs.expect("Incluído com Sucesso");
    ok(f);
    // Adding mode alone does not bring a new code: a declaration that already has its number keeps
    // it, and its rows are updated in place.
    EXPECT_EQ(store.ctx.gNSEQNC, key.code.nseqnc);
    EXPECT_EQ(store.ctx.gAINFRM, key.ainfrm);
    EXPECT_EQ(rows("EMPRS", code), 1);
    EXPECT_EQ(value("EMPRSINVNT", "QFUNCNPRODT", code).toInt(), 40);
    // The questionnaire row is found by the declaration's own date.
    EXPECT_EQ(value("EMPRSQUEST", "SQUEST01", code).toInt(), -1);
    EXPECT_EQ(value("EMPRS", "ACADST", code).toDate(), key.ainfrm);
}

TEST_F(RegistrationSave, AChangeUndoneOrNotConfirmedWritesNothing)
{
    const DeclarationKey key = openExisting();
    auto* f = open();
    // The change is noticed first and then undone. The click must go by the boxes as they finally
    // stand, so no confirmation is queued and the form stays open.
    control<QLineEdit>(f, "txtdbairr")->setText("CENTRO");
    f->Verificar_Alteracao();
    control<QLineEdit>(f, "txtdbairr")->setText("DISTRITO INDUSTRIAL");
    control<QPushButton>(f, "cmkOk")->click();  // no box at all
    EXPECT_EQ(host.currentScreen(), f);

    control<QLineEdit>(f, "txtdbairr")->setText("CENTRO");
    store.dialogs.expect("Confirma Alterações?", Answer::No);
    ok(f);
    EXPECT_EQ(host.currentScreen(), f);
    // The stored district is still the old one after the answer No, though the box holds "CENTRO".
    EXPECT_EQ(value("EMPRS", "DBAIRR", key.code).toString(), "DISTRITO INDUSTRIAL");
}

TEST_F(RegistrationSave, TheCostIsWrittenOnlyWhereItsFrameShowsAndKeptBehindAHiddenOne)
{
    const DeclarationKey key = openExisting();
    const core::CompanyCode code = key.code;
    // An imported declaration whose activity declares no cost, and one without any.
    const QVariant costs[] = {1234567.89, 0.1 + 0.2, QVariant()};
    for (const QVariant& stored : costs) {
        SCOPED_TRACE(stored.toString().toStdString());
        store.db().execute("UPDATE EMPRSINVNT SET VCUSTO = ? WHERE NSEQNC = ?", {stored, code.nseqnc});
        auto* f = open();
        ASSERT_TRUE(control<QGroupBox>(f, "Frame1")->isHidden());
        // Another box has to change, or the save would find nothing to confirm. Using the cost in
        // the text makes it differ on each turn.
        control<QLineEdit>(f, "txtdbairr")->setText("BAIRRO " + stored.toString());
        store.dialogs.expect("Confirma Alterações?", Answer::Yes).expect("Alterado com Sucesso");
        ok(f);
        const QVariant kept = value("EMPRSINVNT", "VCUSTO", code);
        // Nullness is compared apart, because a null cost turned into 0 would pass the comparison
        // of numbers. That comparison is exact on purpose, with no tolerance.
        EXPECT_EQ(kept.isNull(), stored.isNull());
        EXPECT_EQ(kept.toDouble(), stored.toDouble());
    }

    // Under this activity code the cost box is written, so the typed 2500000,5 must reach the
    // column as 2500000.5.
    store.db().execute("UPDATE EMPRS SET CIBGE = 4100901000 WHERE NSEQNC = ?", {key.code.nseqnc});
    auto* f = open();
    control<QLineEdit>(f, "txtvcusto")->setText("2500000,5");
    store.dialogs.expect("Confirma Alterações?", Answer::Yes).expect("Alterado com Sucesso");
    ok(f);
    EXPECT_DOUBLE_EQ(value("EMPRSINVNT", "VCUSTO", code).toDouble(), 2500000.5);
}

// A value of the column's kind that no other column of the row holds.
QVariant sampleOf(const core::ColumnDef& c, int i)
{
    // The column's index goes into the value, so two columns swapped in a copy would show. Index 3
    // gives 3.5, 4 January 2020, 01:03, "T3" or 13, depending on the kind. The index serves as the
    // minute too, so a time column must stand before position 60. Texts are cut to the declared
    // size, or to 10 where none is declared.
    switch (c.kind()) {
    case platform::ColumnKind::YesNo: return -1;
    case platform::ColumnKind::Double: return i + 0.5;
    case platform::ColumnKind::Date: return QDate(2020, 1, 1).addDays(i);
    case platform::ColumnKind::Time: return QTime(1, i);
    case platform::ColumnKind::Text:
    case platform::ColumnKind::Memo: return QStringLiteral("T%1").arg(i).left(c.type.size > 0 ? c.type.size : 10);
    default: return 10 + i;
    }
}

// The temporary declaration's header row, every declared column holding a value.
void fillRow(platform::Database& db, const core::TableDef& table, core::CompanyCode code)
{
    // Names, marks and values grow together, one entry per column, so that each value binds to its
    // own column. The two key columns take the code given instead of a sample.
    QStringList names, marks;
    QVariantList values;
    for (int i = 0; i < int(table.columns.size()); ++i) {
        const core::ColumnDef& c = *table.columns[i];
        names << c.name();
        marks << "?";
        values << (c.name() == "NMUNCP" ? QVariant(code.nmuncp)
                   : c.name() == "NSEQNC" ? QVariant(code.nseqnc)
                                          : sampleOf(c, i));
    }
    // The row already there under this code goes first, so the insert cannot clash with it and one
    // row is left to copy from.
    db.execute(QStringLiteral("DELETE FROM %1 WHERE NMUNCP = ? AND NSEQNC = ?").arg(table.name()),
               {code.nmuncp, code.nseqnc});
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table.name(), names.join(", "), marks.join(", ")),
               values);
}

// Moving a declaration to its company code carries over every declared
// column of its header rows but the key, the date and what the move
// writes: a column declared later is not lost.
TEST_F(RegistrationSave, MovingToTheCompanyCodeCarriesEveryDeclaredColumn)
{
    namespace moves = declaration::registration_store;
    using namespace core::tables;
    newTemporary();
    for (const core::TableDef* table : {&EMPRS::table, &EMPRSINVNT::table, &EMPRSQUEST::table})
        fillRow(store.db(), *table, kTemporary);
    const core::CompanyCode code{258, 1};
    const QDate day(2025, 3, 4);
    // A value passed in the list wins over the one in the temporary row, while the columns not
    // named are copied. These calls leave the temporary rows standing, which the comparison below
    // relies on.
    moves::insertCompany(store.db(), code, kTemporary, day, {{"DRAZAOSOCIL", "NOVA"}});
    moves::insertInventory(store.db(), code, kTemporary, day, {{"DRESPN", "MARIA"}});
    moves::copyRequest(store.db(), code, kTemporary, day, false);

    const struct {
        const core::TableDef& table;
        // The columns the move writes itself, left out of the comparison because they differ from
        // the temporary row by design. A column that the move starts to write must be added here.
        QStringList given;  // besides the key
    } copies[] = {{EMPRS::table, {"ACADST", "DRAZAOSOCIL"}},
                 {EMPRSINVNT::table, {"AINFRM", "DRESPN"}},
                 {EMPRSQUEST::table, {"AINFRM", "SQUEST01"}}};
    for (const auto& m : copies) {
        const char* table = m.table.id;
        for (const core::ColumnDef* c : m.table.columns) {
            const QByteArray column = c->name().toLatin1();
            if (c->name() == "NMUNCP" || c->name() == "NSEQNC" || m.given.contains(c->name()))
                continue;
            EXPECT_EQ(value(table, column.constData(), code), value(table, column.constData(), kTemporary))
                << table << "." << column.constData();
            // Two nulls would count as equal, so the copy must also hold a value. This catches a
            // column that was never filled.
            EXPECT_FALSE(value(table, column.constData(), code).isNull()) << table << "." << column.constData();
        }
    }
    EXPECT_EQ(value("EMPRS", "DRAZAOSOCIL", code).toString(), "NOVA");
    EXPECT_EQ(value("EMPRS", "ACADST", code).toDate(), day);
    EXPECT_EQ(value("EMPRSINVNT", "DRESPN", code).toString(), "MARIA");
    EXPECT_EQ(value("EMPRSINVNT", "AINFRM", code).toDate(), day);
    EXPECT_EQ(value("EMPRSQUEST", "AINFRM", code).toDate(), day);
    EXPECT_EQ(value("EMPRSQUEST", "SQUEST01", code).toInt(), 0);
}

// The rows' numbers are 64-bit whole numbers; a box holding more overflows
// as the runtime's conversion did, and never wraps round.
TEST(RegistrationRecords, NumbersBeyondSixtyFourBitsOverflow)
{
    namespace records = declaration::registration_records;
    const records::Checked checked{"METALÚRGICA NOVA LTDA", "null", "07:30", "24:00"};
    // Builds fresh boxes on each call, so the bad text of one case cannot reach the next.
    const auto sample = [] {
        declaration::registration_rules::Boxes b;
        b.txtcibge = "1234567890";
        b.txtccepDigits = "-9223372036854775808";  // the lowest that fits
        b.txtqareaterrn = "1200,5";
        b.txtnprodtmes = "12";
        return b;
    };
    // The unchanged sample must convert without error. Only then does a failure in the cases below
    // point to the one box that was altered.
    const records::Empresa e = records::empresa(sample(), checked, true);
    EXPECT_EQ(e.value("CIBGE"), QVariant(qint64(1234567890)));
    EXPECT_EQ(e.value("CCEP"), QVariant(std::numeric_limits<qint64>::min()));
    EXPECT_EQ(records::inventario(sample(), checked, true).value("NPRODTMES"), QVariant(qint64(12)));

    const struct {
        const char* box;
        // A pointer to the member lets one loop alter a different box in each case. The texts lie
        // on both sides of the range: 9223372036854775808 is one above the highest 64-bit number,
        // and 1E+300 fits a floating-point number but not a whole one.
        QString declaration::registration_rules::Boxes::*member;
        const char* text;
    } cases[] = {
        {"txtcibge", &declaration::registration_rules::Boxes::txtcibge, "99999999999999999999"},
        {"txtccep", &declaration::registration_rules::Boxes::txtccepDigits, "9223372036854775808"},
        {"txtntelfnemprs", &declaration::registration_rules::Boxes::txtntelfnemprsDigits, "-99999999999999999999"},
        {"txtqfuncnadmns", &declaration::registration_rules::Boxes::txtqfuncnadmns, "1E+300"},
        {"txtnprodtmes", &declaration::registration_rules::Boxes::txtnprodtmes, "123456789012345678901234567890"},
        {"txtnprodtdia", &declaration::registration_rules::Boxes::txtnprodtdia, "-9300000000000000000"},
    };
    for (const auto& c : cases) {
        auto b = sample();
        b.*c.member = c.text;
        try {
            // The boxes are spread over the two records, so both are built; whichever reads the
            // altered box must throw. Reaching the next line means that the number was accepted.
            records::empresa(b, checked, true);
            records::inventario(b, checked, true);
            ADD_FAILURE() << "no error for " << c.box;
        } catch (const core::ProgramError& error) {
            EXPECT_EQ(error.number(), 6) << c.box;
            EXPECT_EQ(error.description(), "Estouro") << c.box;
        }
    }
}

// A company's real postal code typed and its municipality picked by keys,
// on the registration of a new declaration.
struct RealPlace {
    const char* name;
    qint32 nmuncp;
    const char* cep;
    // False when the postal code does not belong to the municipality, so that the save must be
    // refused.
    bool saved;
};

// Takes the parameter interface alone, since the fixture already derives from the test base and a
// second copy of it would make the class ambiguous.
class RegistrationPlace : public RegistrationSave, public ::testing::WithParamInterface<RealPlace> {};

TEST_P(RegistrationPlace, ARealPostalCodeIsSavedInItsOwnMunicipalityOnly)
{
    const RealPlace& place = GetParam();
    newTemporary();
    auto* f = open();
    ASSERT_TRUE(f);
    fill(f);
    control<QLineEdit>(f, "txtdmuncp")->setFocus();
    QTest::keyClick(control<QLineEdit>(f, "txtdmuncp"), Qt::Key_Backspace);
    // The code left by `fill()` is removed with keys, so that the digits typed next go into an
    // empty box and pass through the form's own key handling.
    control<platform::MaskedEdit>(f, "txtccep")->setFocus();
    control<platform::MaskedEdit>(f, "txtccep")->selectAll();
    QTest::keyClick(control<platform::MaskedEdit>(f, "txtccep"), Qt::Key_Delete);
    QTest::keyClicks(control<platform::MaskedEdit>(f, "txtccep"), place.cep);

    const QString refused = "Preenchimento Incorreto do CEP para este Município";
    // A mismatch is reported twice: here as soon as the municipality is picked, and again when the
    // save is tried. The check on the dialogs between the two keeps them apart.
    if (!place.saved)
        store.dialogs.expect(refused, Answer::Ok, Buttons::Ok, Icon::None, QStringLiteral("QDX"));
    // Must be set up before the Space key further down brings up the picker, which is then worked
    // from inside this callback.
    whenPickerShows([&place](declaration::frmPesqs* p) {
        // Letters beyond ASCII arrive as a keyboard layout sends them: as text.
        for (const QChar c : QString::fromUtf8(place.name)) {
            if (c.unicode() < 128) {
                QTest::keyClick(control<QLineEdit>(p, "txt_Pesquisas"), char(c.unicode()));
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(control<QLineEdit>(p, "txt_Pesquisas"), &press);
            QApplication::sendEvent(control<QLineEdit>(p, "txt_Pesquisas"), &release);
        }
        QTest::keyClick(control<QLineEdit>(p, "txt_Pesquisas"), Qt::Key_Return);
    });
    control<QLineEdit>(f, "txtdmuncp")->setFocus();
    QTest::keyClick(control<QLineEdit>(f, "txtdmuncp"), Qt::Key_Space);
    store.dialogs.verifyDone();
    // Stops the case if the wrong municipality was picked, as the checks after it look under this
    // number.
    ASSERT_EQ(control<QLineEdit>(f, "txtnmuncp")->text().toInt(), place.nmuncp);

    if (place.saved)
        store.dialogs.expect("Incluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, QStringLiteral("QDX"));
    else
        store.dialogs.expect(refused, Answer::Ok, Buttons::Ok, Icon::None, QStringLiteral("QDX"));
    ok(f);
    const core::CompanyCode code{place.nmuncp, 1};
    if (place.saved) {
        // The column holds a number, so leading zeros are lost: 01310100 is read back as 1310100.
        EXPECT_EQ(value("EMPRS", "CCEP", code).toString(), QString::fromLatin1(place.cep).remove(QRegularExpression("^0+")));
        EXPECT_EQ(rows("EMPRS", kTemporary), 0);
    } else {
        EXPECT_EQ(rows("EMPRS", code), 0);
        EXPECT_EQ(rows("EMPRS", kTemporary), 1);
    }
}

// The last row pairs the first one's municipality with a postal code from elsewhere, so the
// refusal comes from the pairing alone. The codes starting with 0 cover the lost zero, and "São
// Paulo" covers typing a letter beyond ASCII.
INSTANTIATE_TEST_SUITE_P(RealCodes, RegistrationPlace,
                         ::testing::Values(RealPlace{"Campinas", 258, "13083970", true},
                                           RealPlace{"São Paulo", 714, "01310100", true},
                                           RealPlace{"São Paulo", 714, "08490000", true},
                                           RealPlace{"Adamantina", 150, "17800000", true},
                                           RealPlace{"Campinas", 258, "13270000", false}));

}  // namespace
