/*
 * Replays the way a user reaches each edit screen: a table names a list screen, the clicks to make
 * there and what the editor should then show, and a runner turns each click into input on the real
 * widgets. The database must already hold a full declaration, and the extra rows have to be added
 * before the lists are opened, since some entries alter or include against them. A caller sets the
 * unit, shows the list, announces the question if there is one, runs the steps in order and only
 * then looks at the frame's current screen. The steps share no state of their own: what one click
 * selects or ticks lives in the list's widgets, and the next click depends on it.
 */
#pragma once

// Every edit screen of a full declaration, opened in the frame as the user
// opens it: from its list, in each operation, by the steps taken there.
#include "platform/grid.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace editor_walk {

// What the user does on a list: tick an option, click a grid row, double
// click a grid where it has no row, or press a command.
struct Step {
    // The kind also fixes the widget type that run() looks for: a button for Tick, a
    // platform::Grid for Row and Blank, a QPushButton for Press. A new kind needs its own case in
    // run(), which has no default.
    enum Kind { Tick, Row, Blank, Press } kind;
    const char* control;
    // Counted from the top of the grid with the fixed rows included, so under one fixed row the
    // first data row is 1. Only Row reads it, and there it must be at least FixedRows(): the
    // default 0 under a heading would give model row -1, which is no cell.
    int row = 0;
};

// The ASSERT macros return from this function alone, which is why it is void. After a failure the
// caller's loop goes on to the next step, so callers check the screen they end up with as well.
inline void run(QWidget* list, const Step& s)
{
    using testing_support::find;
    switch (s.kind) {
    case Step::Tick:
        // click() does nothing on a disabled button and no check is made here, so an option that
        // is turned off shows up only later, as the wrong operation or a command that is not
        // enabled.
        find<QAbstractButton>(list, s.control)->click();
        break;
    case Step::Row: {
        auto* grid = find<platform::Grid>(list, s.control);
        // Rows() is compared with the row counted from the top, fixed rows included: row 2 needs
        // at least three rows in all.
        ASSERT_GT(grid->Rows(), s.row);
        // The model leaves the fixed rows out, so they are subtracted: row 2 under one fixed row
        // is model row 1. The cell is taken in model column 1, and visualRect() answers in
        // viewport coordinates, hence the click on the viewport below. Nothing scrolls the grid,
        // so the row has to be in sight already.
        const QRect cell = grid->visualRect(grid->model()->index(s.row - grid->FixedRows(), 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        break;
    }
    case Step::Blank:
        // The point is fixed, 20 pixels across and 40 down the viewport, and counts as blank only
        // while no row reaches it. The grid must therefore be empty or nearly so.
        QTest::mouseDClick(find<platform::Grid>(list, s.control)->viewport(), Qt::LeftButton, {}, QPoint(20, 40));
        break;
    case Step::Press: {
        auto* command = find<QPushButton>(list, s.control);
        // A disabled button swallows a click silently; checking first names the command at fault
        // instead of leaving a puzzling missing editor.
        ASSERT_TRUE(command->isEnabled()) << s.control;
        testing_support::click(command);
        break;
    }
    }
    testing_support::settle();
}

// An edit screen as its list opens it: the list (and the unit it is on),
// the steps there, the operation the editor gets, the control it opens on
// and the question the list asks first, if any.
struct Opening {
    const char* list;
    // Decimal text that the caller turns into a number with toInt(), so "" becomes unit 0; the
    // lists that go by unit need a real one.
    const char* unit;
    std::vector<Step> steps;
    // Compared as exact text with what the editor reports, so it follows each editor's own
    // wording: "Incluir_MP" for one, "IC" or "SUP_I" for others.
    const char* operation;
    const char* focus;
    // Null when the list asks nothing. Otherwise it must be announced before the steps run,
    // because the box appears during the press of the command.
    const char* question;
};

// The rows of the full declaration the walk also alters: a treatment
// inside and a storage outside, and an effluent point without a parameter
// to include one.
inline void addRowsToOpen(platform::Database& db)
{
    // Copies the 'S04' rows with only the destination code changed, so the new row keeps valid
    // keys and quantities. With no 'S04' row the statement inserts nothing and raises no error;
    // the failure would appear only when the alteration finds no row.
    db.execute(
        "INSERT INTO RESDUDESTN (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, CDESTNRESDU, QUTMN, QUTME, "
        "QRESDU, CUNIDDMEDDA) SELECT NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, 'T01', "
        "QUTMN, QUTME, QRESDU, CUNIDDMEDDA FROM RESDUDESTN WHERE CDESTNRESDU = 'S04'");
    db.execute(
        "INSERT INTO RESDUDESTNFORA (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, CDESTNRESDU, QRESDU, "
        "CUNIDDMEDDA, QUTMN, QUTME, DRAZAOSOCIL, DLOGRD, NLOGRD, NMUNCPRESDU, DMUNCPRESDU, CCEP, CCNPJ, IDOCMN, "
        "NDOCMN, ISITCA) SELECT NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, "
        "'E02', QRESDU, CUNIDDMEDDA, QUTMN, QUTME, DRAZAOSOCIL, DLOGRD, NLOGRD, NMUNCPRESDU, "
        "DMUNCPRESDU, CCEP, CCNPJ, IDOCMN, NDOCMN, ISITCA FROM RESDUDESTNFORA WHERE CDESTNRESDU = 'R02'");
    // Has no declaration in its condition, so it clears the 'AG' parameters of the whole database.
    // That leaves the second grid empty for the opening that double clicks its blank area.
    db.execute("DELETE FROM EMPRSMONTRPOLNT WHERE IMONTR = 'AG'");
}

// Built once, at the first call, and shared by reference from then on; callers may keep the
// reference but cannot change the entries.
inline const std::vector<Opening>& everyOpening()
{
    // These texts carry accents and are decoded as UTF-8 by the caller, unlike the plain names,
    // which are read as Latin-1. They must match the list's question to the letter.
    static const char* const kInside = "O Armazenamento do Resíduo é no Município do Estado de São Paulo?";
    static const char* const kDisposedInside = "O Tratamento/Disposição do Resíduo é no Município do Estado de São Paulo?";
    // The same command can open different editors, depending on the step before it: on
    // frminvntaguar, cmdInclr alone gives "IC", but after a click in grdDespj, grdPolnt or
    // grdTratm it gives "ID", "IP" or "IT". Elsewhere the ticked optOperacao decides. An
    // alteration with no Row step counts on the list having a row to alter without a click.
    static const std::vector<Opening> openings{
        {"frmChamnConsl", "", {{Step::Press, "cmdIncluir"}}, "Incluir_Chamine", "txtnChamnIdent", nullptr},
        {"frmChamnConsl", "", {{Step::Press, "cmdAlterar"}}, "Alterar_Chamine", "Txtqutmn", nullptr},
        {"frmUniddProdtConsl", "", {{Step::Press, "cmdIncluir"}}, "Incluir_UniddProdt", "txtnUniddProdt", nullptr},
        // The number is locked: the description is the first field that can change.
        {"frmUniddProdtConsl", "", {{Step::Press, "cmdAlterar"}}, "Alterar_UniddProdt", "txtdUniddProdt", nullptr},
        {"frmMateriaPrimaConsl", "1", {{Step::Tick, "optOperacao(0)"}, {Step::Press, "cmdIncluir"}}, "Incluir_MP",
         "txtPesquisa", nullptr},
        {"frmMateriaPrimaConsl", "1", {{Step::Tick, "optOperacao(0)"}, {Step::Press, "cmdAlterar"}}, "Alterar_MP",
         "txtdMatriPrima", nullptr},
        {"frmMateriaPrimaConsl", "1", {{Step::Tick, "optOperacao(1)"}, {Step::Press, "cmdIncluir"}}, "Incluir_Estcg",
         "txtPesquisa", nullptr},
        {"frmMateriaPrimaConsl", "1", {{Step::Tick, "optOperacao(1)"}, {Step::Press, "cmdAlterar"}}, "Alterar_Estcg",
         "txtqCapcdNomnl", nullptr},
        {"frmProcsConsl", "1", {{Step::Press, "cmdIncluir"}}, "Incluir_Procs", "txtdProces", nullptr},
        {"frmProcsConsl", "1", {{Step::Press, "cmdAlterar"}}, "Alterar_Procs", "txtdProcsCompl", nullptr},
        {"frmMaqnsEqptosConsl", "1", {{Step::Press, "cmdIncluir"}}, "Incluir_MaqnsEqupm", "txtdMaqEquConsl", nullptr},
        {"frmMaqnsEqptosConsl", "1", {{Step::Press, "cmdAlterar"}}, "Alterar_MaqnsEqupm", "txtqFonte", nullptr},
        {"frmCombustivelConsl", "2", {{Step::Tick, "optOperacao(0)"}, {Step::Press, "cmdIncluir"}}, "Incluir_Combs",
         "txtPesquisa", nullptr},
        {"frmCombustivelConsl", "2", {{Step::Tick, "optOperacao(0)"}, {Step::Press, "cmdAlterar"}}, "Alterar_Combs",
         "txtpTeorEnxfr", nullptr},
        {"frmCombustivelConsl", "2", {{Step::Tick, "optOperacao(1)"}, {Step::Press, "cmdIncluir"}},
         "Incluir_CombsEstcg", "txtPesquisa", nullptr},
        {"frmCombustivelConsl", "2", {{Step::Tick, "optOperacao(1)"}, {Step::Press, "cmdAlterar"}},
         "Alterar_CombsEstcg", "cboiPoscaEstcg", nullptr},
        {"frmFontesPolucArConsl", "1", {{Step::Tick, "optOperacao(0)"}, {Step::Press, "cmdIncluir"}},
         "Incluir_Processo", "txtdetapa", nullptr},
        // The source level's focus is given as the list hands the source over.
        {"frmFontesPolucArConsl", "1", {{Step::Tick, "optOperacao(1)"}, {Step::Press, "cmdIncluir"}}, "Incluir_Fonte",
         "cmbdfonte", nullptr},
        {"frmFontesPolucArConsl", "1", {{Step::Tick, "optOperacao(1)"}, {Step::Press, "cmdAlterar"}}, "Alterar_Fonte",
         "txtqPerdoFuncmHora", nullptr},
        {"frmFontesPolucArConsl", "1", {{Step::Tick, "optOperacao(2)"}, {Step::Press, "cmdIncluir"}},
         "Incluir_Material", "txtPesquisa", nullptr},
        {"frmFontesPolucArConsl", "1", {{Step::Tick, "optOperacao(2)"}, {Step::Press, "cmdAlterar"}},
         "Alterar_Material", "txtqMatriPrima", nullptr},
        {"frmFontesPolucArConsl", "1", {{Step::Tick, "optOperacao(3)"}, {Step::Press, "cmdIncluir"}}, "Incluir_Polnt",
         "txtdPolntConsl", nullptr},
        {"frmFontesPolucArConsl", "1", {{Step::Tick, "optOperacao(3)"}, {Step::Press, "cmdAlterar"}}, "Alterar_Polnt",
         "txtnconcn", nullptr},
        {"frmFontesPolucArConsl", "1", {{Step::Tick, "optOperacao(4)"}, {Step::Press, "cmdIncluir"}}, "Incluir_ECP",
         "txtdECPConsl", nullptr},
        {"frmFontesPolucArConsl", "1", {{Step::Tick, "optOperacao(4)"}, {Step::Press, "cmdAlterar"}}, "Alterar_ECP",
         "txtqECP", nullptr},
        {"frminvntaguar", "1", {{Step::Press, "cmdInclr"}}, "IC", "cmdfechr", nullptr},
        {"frminvntaguar", "1", {{Step::Row, "grdDespj", 1}, {Step::Press, "cmdInclr"}}, "ID", "txtDesp", nullptr},
        {"frminvntaguar", "1", {{Step::Row, "grdDespj", 1}, {Step::Press, "cmdAltrr"}}, "AD", "txtqVazao", nullptr},
        {"frminvntaguar", "1", {{Step::Row, "grdPolnt", 1}, {Step::Press, "cmdInclr"}}, "IP", "txtPol", nullptr},
        {"frminvntaguar", "1", {{Step::Row, "grdPolnt", 1}, {Step::Press, "cmdAltrr"}}, "AP", "cboiformaobtnc",
         nullptr},
        {"frminvntaguar", "1", {{Step::Row, "grdTratm", 1}, {Step::Press, "cmdInclr"}}, "IT", "txtTrat", nullptr},
        {"frminvntaguar", "1", {{Step::Row, "grdTratm", 1}, {Step::Press, "cmdAltrr"}}, "AT", "TXTSREPTCTRATM",
         nullptr},
        {"frmResduConsl", "1", {{Step::Tick, "optOperacao(0)"}, {Step::Press, "cmdIncluir"}}, "Incluir_Resdu",
         "txtRes", nullptr},
        {"frmResduConsl", "1", {{Step::Tick, "optOperacao(0)"}, {Step::Press, "cmdAlterar"}}, "Alterar_Resdu",
         "cbocestdofisco", nullptr},
        {"frmResduConsl", "1", {{Step::Tick, "optOperacao(1)"}, {Step::Press, "cmdIncluir"}}, "Incluir_ResduArmzn",
         "txtRes", nullptr},
        {"frmResduConsl", "1", {{Step::Tick, "optOperacao(1)"}, {Step::Press, "cmdAlterar"}}, "Alterar_ResduArmzn",
         "txtqresduarmzn", nullptr},
        {"frmResduConsl", "1", {{Step::Tick, "optOperacao(2)"}, {Step::Press, "cmdIncluir"}},
         "Incluir_ResduArmznFora", "txtRes", kInside},
        {"frmResduConsl", "1", {{Step::Tick, "optOperacao(2)"}, {Step::Press, "cmdAlterar"}},
         "Alterar_ResduArmznFora", "txtdRazaoSocil", nullptr},
        {"frmResduConsl", "1", {{Step::Tick, "optOperacao(3)"}, {Step::Press, "cmdIncluir"}}, "Incluir_ResduDisps",
         "txtRes", nullptr},
        {"frmResduConsl", "1", {{Step::Tick, "optOperacao(3)"}, {Step::Press, "cmdAlterar"}}, "Alterar_ResduDisps",
         "txtqresduarmzn", nullptr},
        {"frmResduConsl", "1", {{Step::Tick, "optOperacao(4)"}, {Step::Press, "cmdIncluir"}},
         "Incluir_ResduDispsFora", "txtRes", kDisposedInside},
        {"frmResduConsl", "1", {{Step::Tick, "optOperacao(4)"}, {Step::Press, "cmdAlterar"}},
         "Alterar_ResduDispsFora", "txtdRazaoSocil", nullptr},
        {"FrmOutrgConsl", "", {{Step::Tick, "optOperacao(0)"}, {Step::Press, "cmdIncluir"}}, "SUP_I", "Txtnlocal",
         nullptr},
        {"FrmOutrgConsl", "", {{Step::Tick, "optOperacao(1)"}, {Step::Press, "cmdIncluir"}}, "SUB_I", "Txtnlocal",
         nullptr},
        {"FrmOutrgConsl", "", {{Step::Tick, "optOperacao(2)"}, {Step::Press, "cmdIncluir"}}, "EFL_I", "Txtnlocal",
         nullptr},
        // The point's number is locked: the grant's number comes first.
        {"FrmOutrgConsl", "", {{Step::Row, "fgrOutrg", 1}, {Step::Press, "cmdAlterar"}}, "SUP_A", "Txtnoutrg",
         nullptr},
        // The point's choosers and the pollutant are locked: the periodicity.
        {"frmMontrEmissConsl", "", {{Step::Row, "fgrEmissParmt", 1}, {Step::Press, "cmdAlterar"}},
         "Alterar_EmissParmt", "cmbPerdc", nullptr},
        {"frmMontrEmissConsl", "", {{Step::Row, "fgrMontrEmiss", 2}, {Step::Blank, "fgrEmissParmt"}},
         "Incluir_EmissParmt", "cmbPolnt", nullptr},
        {"frmChamnPolntConsl", "", {{Step::Press, "cmdIncluir"}}, "Incluir_Poluente", "txtdPolntConsl", nullptr},
        {"frmChamnPolntConsl", "", {{Step::Press, "cmdAlterar"}}, "Alterar_Poluente", "txtqEmiss", nullptr},
    };
    return openings;
}

}  // namespace editor_walk
