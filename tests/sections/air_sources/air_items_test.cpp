// The lower levels of the air-source edit screen: a source's materials with
// their search and unit lists, its potential emissions and its control
// equipment; their saves, checks, hand-overs and dirty check.
#include "sections/air_sources/frmfontepolucatmsf.h"
#include "sections/air_sources/screens.h"
#include "core/context.h"
#include "core/list_search.h"
#include "core/search_frame.h"
#include "support/section_test.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using air_sources::EditTask;
using air_sources::frmfontepolucatmsf;
using air_sources::SourceKey;
using air_sources::StepKey;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::find;
using testing_support::focused;
using testing_support::control;

namespace {

// Typed with key events; text with letters the test keyboard lacks is
// inserted as a paste would.
void type(QWidget* box, const QString& text)
{
    // Focus moves here before any text arrives, so the box that had it is left first and whatever
    // runs on leaving that box runs. The text goes in at the cursor and replaces only a selection,
    // so a caller that wants to replace a value clears or selects it beforehand.
    box->setFocus();
    // The test is made on the whole text: "verniz" goes in key by key, while "dióx" holds ó (243,
    // above 127) and goes in with one insert, so no key event is sent for it. That branch casts
    // without a check, so text with such letters may only be given for a QLineEdit.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    if (plain)
        QTest::keyClicks(box, text);
    else
        static_cast<QLineEdit*>(box)->insert(text);
}

const char* const kEdit = "frmfontepolucatmsf";
const char* const kList = "frmFontesPolucArConsl";
const char* const kIncluded = "Incluído com Sucesso. Deseja incluir mais?";

// Unit 1 of a full declaration: its paint step (2, process 1034) has the
// paint booth 1030 as source, which processes solvent paint 13000001, emits
// VOC 506 and has the equipment 17 in sequence 1.
class AirItems : public testing_support::SectionTest {
protected:
    // Each test starts from a freshly filled declaration that is already open, with unit 1 and
    // mode "P" set in the context. The screen takes unit and mode from there and not from the
    // task, so a test that needs others sets them before it opens the screen.
    AirItems()
    {
        air_sources::registerScreens(store.navigator);
        host.standIn(kList);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
        store.ctx.gNUnidd = 1;
        store.ctx.gDUnidd = QStringLiteral("PRODUÇÃO");
        store.ctx.gTipoMatriPrima = QStringLiteral("P");
    }

    // The keys name the paint booth: step 2 with process 1034, source 1030 with number 1. They
    // must agree with the literals in boothRow, or a save would be looked for at another source.
    // An inclusion leaves item at 0; an alteration passes the code of the material, pollutant or
    // equipment.
    static EditTask task(const char* operation, qint64 item = 0)
    {
        EditTask t;
        t.operation = operation;
        t.step = StepKey{2, 1034};
        t.source = SourceKey{1030, 1};
        t.item = item;
        return t;
    }

    // The edit screen as the list opens it: prepared, then shown.
    frmfontepolucatmsf* openEdit(const EditTask& t)
    {
        // prepare runs on the screen before it is shown. When it answers false nothing is shown
        // and the result is null, which AHandOverOfARowNotThereShowsNothing relies on. The cast
        // holds because kEdit is registered for this class.
        core::Screen* s = store.navigator.showIfPrepared(kEdit, [&](core::Screen* screen) {
            return static_cast<frmfontepolucatmsf*>(screen)->prepare(t);
        });
        if (!s)
            return nullptr;
        // The screen is looked up again by its type. It has to be activated as well, because Qt
        // gives keyboard focus only within an active window, and nearly all the tests here compare
        // focused() with a box.
        auto* e = current<frmfontepolucatmsf>();
        if (e)
            testing_support::showActive(e);
        return e;
    }

    // Without a template argument the lookup is for a line edit, so w(e, "txtcPolnt") is enough
    // for a text box; lists, groups, labels and combo boxes name their class.
    template <class W = QLineEdit>
    static W* w(frmfontepolucatmsf* e, const char* name)
    {
        return find<W>(e, name);
    }

    // The boiler of unit 2: step 1 (process 1090), source 1002.
    static EditTask boilerTask(const char* operation, qint64 item = 0)
    {
        // Only step and source are replaced. The task carries no unit, so a test using it must
        // also set gNUnidd to 2 before opening the screen; otherwise the keys would be looked up
        // in unit 1.
        EditTask t = task(operation, item);
        t.step = StepKey{1, 1090};
        t.source = SourceKey{1002, 1};
        return t;
    }

    // id(key) fills the first three placeholders and the code the fourth, so their order must
    // stay. An absent row comes back as nullopt, which lets a test assert that nothing was saved;
    // a test that calls value() on it gets an exception instead of an empty row.
    std::optional<platform::Row> boilerMaterial(qint64 code)
    {
        const platform::Rows r = store.db().query(
            "SELECT * FROM ARFONTEMATRIPRIMA WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = 2 AND "
            "NPROCSIDENT = 1 AND CFONTE = 1002 AND NFONTEIDENT = 1 AND CMATRIPRIMA = ?",
            id(key) + QVariantList{code});
        if (r.isEmpty())
            return std::nullopt;
        return r.first();
    }

    // A row of the booth's table, by its last key column.
    std::optional<platform::Row> boothRow(const char* table, const char* column, qint64 value)
    {
        // Table and column are put into the SQL text because names cannot be bound; the value is
        // bound. The column has to complete the key, such as CMATRIPRIMA, NPOLNT or NECP, since
        // just the first row found is returned.
        const platform::Rows r = store.db().query(
            QString("SELECT * FROM %1 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = 1 AND "
                    "NPROCSIDENT = 2 AND CFONTE = 1030 AND NFONTEIDENT = 1 AND %2 = ?")
                .arg(table, column),
            id(key) + QVariantList{value});
        if (r.isEmpty())
            return std::nullopt;
        return r.first();
    }

    // Writes past the screen, to set up rows or to play another user's save. Unit and step can
    // vary, but process 1034, source 1030, quantity 2.5 and unit 2101 (kg) are fixed, so it cannot
    // make a row for the boiler. A null description stands for a listed material, a text for a
    // user's own one.
    void addMaterial(qint64 code, const QVariant& description, int unit = 1, int step = 2)
    {
        store.db().execute("INSERT INTO ARFONTEMATRIPRIMA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, "
                           "CFONTE, NFONTEIDENT, CMATRIPRIMA, QMATRIPRIMA, CUNIDDMEDDA, DMATRIPRIMA) "
                           "VALUES (?, ?, ?, ?, ?, 1034, 1030, 1, ?, 2.5, 2101, ?)",
                           id(key) + QVariantList{unit, step, code, description});
    }

    // Types the beginning into a search box and presses Enter.
    static void pick(QLineEdit* box, const QString& beginning)
    {
        // The typing only moves the selection in the list or sets the keyword; it is Enter that
        // takes the item or starts the search. A message that the pick raises must therefore be
        // expected before this call.
        type(box, beginning);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The quantity, Tab to the unit list, the unit by its name's beginning.
    static void quantityAndUnit(frmfontepolucatmsf* e, const QString& quantity, const QString& unit)
    {
        // The unit list opens when the quantity is left, so the Tab has to come before the unit is
        // picked. The quantity must pass the check made on leaving, or the list stays hidden. The
        // box has to be empty at the start, since the text is inserted and not replaced.
        type(w(e, "txtqMatriPrima"), quantity);
        QTest::keyClick(w(e, "txtqMatriPrima"), Qt::Key_Tab);
        pick(w(e, "txtPesquisa_Medidas"), unit);
    }

    // One flag covers three buttons because they work against each other: with changes, Ok and
    // Cancelar are enabled and fechar is not; without changes it is the reverse.
    static void expectButtons(frmfontepolucatmsf* e, bool changed)
    {
        EXPECT_EQ(control<QPushButton>(e, "cmdOk")->isEnabled(), changed);
        EXPECT_EQ(control<QPushButton>(e, "cmdCancelar")->isEnabled(), changed);
        EXPECT_EQ(control<QPushButton>(e, "cmdfechar")->isEnabled(), !changed);
    }

    // Looks at the last screen shown only, so an earlier visit to the list does not count once
    // another screen has been shown. The empty check must come first, because last() may not be
    // called on an empty list.
    bool backOnList() const { return !host.shown.isEmpty() && host.shown.last() == kList; }

    testing_support::DeclarationKey key;
};

// ---- Materials ----------------------------------------------------------

TEST_F(AirItems, AMaterialIsFoundByItsBeginningAndIncludedAgainAndAgain)
{
    // Two rounds on one screen object: the first is answered Yes and must leave the level as it
    // was on opening, the second is answered No and must end on the list. Each round picks a
    // different material, since one the source already has would be refused.
    frmfontepolucatmsf* e = openEdit(task("Incluir_Material"));
    ASSERT_TRUE(e);
    EXPECT_EQ(focused(), w(e, "txtPesquisa"));
    EXPECT_FALSE(w<QGroupBox>(e, "fraMatriPrima")->isEnabled());
    EXPECT_TRUE(w<QGroupBox>(e, "fraPesquisa")->isVisible());
    expectButtons(e, false);

    auto* quick = w<QListWidget>(e, "lstdMatriPrima");
    type(w(e, "txtPesquisa"), "resina de poli");
    // Typing has only moved the selection in the list. The material's own boxes are filled by the
    // Enter further down.
    EXPECT_EQ(quick->currentItem()->text(), "Resina de polietileno");
    // Past every name the selection stays.
    type(w(e, "txtPesquisa"), "zzz");
    EXPECT_EQ(quick->currentItem()->text(), "Resina de polietileno");
    // Enter takes the list's selection and not the typed text: the box holds "resina de polizzz"
    // by now, which begins no name, and still yields 12000001.
    QTest::keyClick(w(e, "txtPesquisa"), Qt::Key_Return);
    EXPECT_EQ(w(e, "txtcmatriprima")->text(), "12000001");
    EXPECT_EQ(w(e, "txtdMatriPrima")->text(), "Resina de polietileno");
    EXPECT_FALSE(w<QGroupBox>(e, "fraPesquisa")->isVisible());
    EXPECT_EQ(focused(), w(e, "txtqMatriPrima"));
    expectButtons(e, true);

    // A full stop shows as a comma, a second separator is dropped.
    type(w(e, "txtqMatriPrima"), "1234.5,");
    // The stop typed after 1234 became the decimal comma, so the comma typed at the end was a
    // second separator and went. The same entry is later read from the table as the number 1234.5.
    EXPECT_EQ(w(e, "txtqMatriPrima")->text(), "1234,5");
    QTest::keyClick(w(e, "txtqMatriPrima"), Qt::Key_Tab);
    EXPECT_TRUE(w<QListWidget>(e, "lstUniddMedda")->isVisible());
    EXPECT_EQ(focused(), w(e, "txtPesquisa_Medidas"));
    // Three forms of one unit are in play: it is searched by its name, shown by its symbol "kg"
    // and stored as code 2101.
    pick(w(e, "txtPesquisa_Medidas"), "quilog");
    EXPECT_EQ(w(e, "txtcSiglaUnidd")->text(), "kg");

    // The question is asked within the click, so the expected message and its answer have to be
    // queued before it. verifyDone later makes sure that what was queued was also shown.
    store.dialogs.expect(kIncluded, Answer::Yes, Buttons::YesNo, Icon::Information, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    const auto row = boothRow("ARFONTEMATRIPRIMA", "CMATRIPRIMA", 12000001);
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ((*row)["QMATRIPRIMA"].toDouble(), 1234.5);
    EXPECT_EQ((*row)["CUNIDDMEDDA"].toInt(), 2101);
    // A material from the list is stored by its code alone, with a null description. Only a user's
    // own material carries its text in the row.
    EXPECT_TRUE((*row)["DMATRIPRIMA"].isNull());
    EXPECT_EQ(e->included().key, "12000001");

    // Yes: the level starts again.
    EXPECT_FALSE(backOnList());
    // All texts of the finished entry have to go, or the next inclusion would start with the old
    // quantity or unit. The list goes back to its first row, not to no selection.
    for (const char* box : {"txtcmatriprima", "txtdMatriPrima", "txtqMatriPrima", "txtcSiglaUnidd", "txtPesquisa"})
        EXPECT_TRUE(w(e, box)->text().isEmpty()) << box;
    EXPECT_TRUE(w<QGroupBox>(e, "fraPesquisa")->isVisible());
    EXPECT_TRUE(w<QRadioButton>(e, "OptPesquisa(0)")->isChecked());
    EXPECT_FALSE(w<QListWidget>(e, "lstUniddMedda")->isVisible());
    EXPECT_FALSE(w<QGroupBox>(e, "fraMatriPrima")->isEnabled());
    EXPECT_EQ(quick->currentRow(), 0);
    EXPECT_EQ(focused(), w(e, "txtPesquisa"));
    expectButtons(e, false);

    // The second round also shows that a quantity of 0 is accepted for a material, whereas the
    // pollutant's and the equipment's values must be above zero.
    pick(w(e, "txtPesquisa"), "verniz");
    quantityAndUnit(e, "0", "tonel");
    store.dialogs.expect(kIncluded, Answer::No);
    click(control<QPushButton>(e, "cmdOk"));
    EXPECT_DOUBLE_EQ(boothRow("ARFONTEMATRIPRIMA", "CMATRIPRIMA", 13000003).value()["QMATRIPRIMA"].toDouble(), 0.0);
    EXPECT_TRUE(backOnList());
    store.dialogs.verifyDone();
}

// A material is chosen by keyboard on every road to its lists, as by a
// double click: each key goes to the control that has the focus.
TEST_F(AirItems, AMaterialIsChosenByKeyboard)
{
    // Each road lists the keys after the search text and the control that must have the focus by
    // then. The texts are plain ASCII because they are sent with keyClicks directly: the type
    // helper would set the focus itself and so hide a wrong one.
    const struct Road {
        const char* name;
        bool keyword;
        const char* typed;
        QList<Qt::Key> keys;  // after the search text, before the Enter that chooses
        const char* enterOn;
        const char* code;
        const char* description;
    } roads[] = {
        {"Enter in the box", false, "resina de poli", {}, "txtPesquisa", "12000001", "Resina de polietileno"},
        {"Down, Enter on the list", false, "resina de poli", {Qt::Key_Down}, "lstdMatriPrima", "12000001",
         "Resina de polietileno"},
        {"Tab to the list, Enter", false, "resina de poli", {Qt::Key_Tab}, "lstdMatriPrima", "12000001",
         "Resina de polietileno"},
        {"keyword search by Enter, Enter on its list", true, "masterbatch", {Qt::Key_Return}, "lstdMatriPrima2",
         "99990001", "MASTERBATCH AZUL"},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        frmfontepolucatmsf* e = openEdit(task("Incluir_Material"));
        ASSERT_TRUE(e);
        // Ticking the second option switches from search by beginning to search by keyword. The
        // radio button must hand the focus back to the search box, as the next line demands before
        // any key is sent.
        if (r.keyword)
            tick(w<QRadioButton>(e, "OptPesquisa(1)"));
        ASSERT_EQ(focused(), w(e, "txtPesquisa"));
        QTest::keyClicks(focused(), r.typed);
        // On the keyword road the Return in this list only runs the search and moves the focus to
        // lstdMatriPrima2; the Return after the loop chooses. On the other roads the loop at most
        // moves the focus to the list.
        for (Qt::Key key : r.keys)
            QTest::keyClick(focused(), key);
        ASSERT_EQ(focused(), e->findChild<QWidget*>(r.enterOn));

        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_EQ(w(e, "txtcmatriprima")->text(), r.code);
        EXPECT_EQ(w(e, "txtdMatriPrima")->text(), r.description);
        EXPECT_EQ(focused(), w(e, "txtqMatriPrima"));
        expectButtons(e, true);
        // After a pick Cancelar is the enabled one. The choice keeps the round closing its screen
        // even if the check of the buttons just before has failed, as that check does not stop the
        // test.
        click(control<QPushButton>(e, "cmdCancelar")->isEnabled() ? control<QPushButton>(e, "cmdCancelar")
                                                                  : control<QPushButton>(e, "cmdfechar"));
        ASSERT_TRUE(backOnList());
    }
}

// A refused insert shows the error alone and keeps the entry to be put right.
TEST_F(AirItems, AFailedInsertKeepsTheEntryAndMarksNothingIncluded)
{
    // ABORT undoes the refused statement and gives it the text 'refused'. SQLite reports a
    // trigger's refusal with the extended result code 1811, which is why the message expected
    // below begins its last line with that number.
    store.db().executeScript("CREATE TRIGGER refused BEFORE INSERT ON ARFONTEMATRIPRIMA "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    frmfontepolucatmsf* e = openEdit(task("Incluir_Material"));
    ASSERT_TRUE(e);
    pick(w(e, "txtPesquisa"), "verniz");
    quantityAndUnit(e, "12", "quilog");
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:refused", Answer::Ok);
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_FALSE(boothRow("ARFONTEMATRIPRIMA", "CMATRIPRIMA", 13000003));
    // included() must name only a row that was really written. It is filled after a successful
    // save, as with "12000001" in the first test, and so has to stay empty here.
    EXPECT_TRUE(e->included().key.isEmpty());
    EXPECT_EQ(w(e, "txtcmatriprima")->text(), "13000003");
    EXPECT_EQ(w(e, "txtqMatriPrima")->text(), "12");
    EXPECT_EQ(w(e, "txtcSiglaUnidd")->text(), "kg");
    EXPECT_FALSE(backOnList());
}

// The pick's refusal of a material the source has is worded by the mode of
// the materials section; "&Ok" without a material in hand is refused.
TEST_F(AirItems, APickOfAMaterialTheSourceHasIsRefused)
{
    // The same refusal is worded "Produto" in mode P and "Matéria Prima" in mode M. The mode is
    // set before the screen opens, and each round opens a new one.
    for (const char* mode : {"P", "M"}) {
        SCOPED_TRACE(mode);
        store.ctx.gTipoMatriPrima = mode;
        frmfontepolucatmsf* e = openEdit(task("Incluir_Material"));
        ASSERT_TRUE(e);
        store.dialogs.expect(QString(mode) == "P" ? "Produto já Cadastrado" : "Matéria Prima já Cadastrada",
                             Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        // The beginning leads to "Tinta à base de solvente", code 13000001, which the booth
        // already processes. The refusal comes at the pick, before any quantity is asked for.
        pick(w(e, "txtPesquisa"), "tinta à base de s");
        EXPECT_TRUE(w(e, "txtcmatriprima")->text().isEmpty());
        EXPECT_TRUE(w(e, "txtPesquisa")->text().isEmpty());
        EXPECT_EQ(focused(), w(e, "txtPesquisa"));
        // A refused pick still leaves Ok enabled although no material is in hand. That is what
        // makes the next step possible, where Ok itself has to refuse.
        expectButtons(e, true);

        store.dialogs.expect("Seleção Obrigatória do Material", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        click(control<QPushButton>(e, "cmdOk"));
        EXPECT_EQ(focused(), w(e, "txtPesquisa"));
        EXPECT_FALSE(backOnList());
        store.dialogs.verifyDone();
        click(control<QPushButton>(e, "cmdfechar"));
        testing_support::settle();
    }
}

// One refusal of Ok for a material. A case with a unit also needs a quantity, because the unit's
// search box is reached only by leaving the quantity. An empty focus means that the focus is not
// compared.
struct MaterialCase {
    const char* name;
    const char* quantity;  // typed; nullptr: the box is not entered
    bool unit;             // a unit picked
    // The same material is written to the table after the pick and before Ok.
    bool recordedMeanwhile;
    const char* message;
    const char* focus;
    Icon icon;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct. A failure then prints the case's name in place of the raw bytes.
void PrintTo(const MaterialCase& c, std::ostream* os)
{
    *os << c.name;
}

class AirMaterialChecks : public AirItems, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(AirMaterialChecks, OkRefusesAndKeepsTheEntry)
{
    const MaterialCase& c = GetParam();
    frmfontepolucatmsf* e = openEdit(task("Incluir_Material"));
    ASSERT_TRUE(e);
    pick(w(e, "txtPesquisa"), "verniz");
    // A null quantity leaves the box unentered, so the unit list does not open either and Ok meets
    // an entry with just the material.
    if (c.quantity) {
        type(w(e, "txtqMatriPrima"), c.quantity);
        QTest::keyClick(w(e, "txtqMatriPrima"), Qt::Key_Tab);
    }
    if (c.unit)
        pick(w(e, "txtPesquisa_Medidas"), "quilog");
    // At the pick the source did not have 13000003 yet, so the pick let it through. The row added
    // now can only be caught by a second look at the table when Ok is clicked.
    if (c.recordedMeanwhile)
        addMaterial(13000003, QVariant());
    store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, c.icon);
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    // Reads the first character: for an empty string it is the terminating zero, and the
    // comparison is skipped.
    if (*c.focus) {
        EXPECT_EQ(focused()->objectName(), c.focus);
    }
    EXPECT_EQ(w(e, "txtcmatriprima")->text(), "13000003");
    EXPECT_FALSE(backOnList());
}

// The first case lacks the unit as well and still gets the quantity's message, so the quantity is
// checked before the unit. The lambda turns each name into part of the test's name, which is why
// the names must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, AirMaterialChecks,
    ::testing::Values(
        MaterialCase{"NoQuantity", nullptr, false, false, "Preenchimento Obrigatório da Quantidade de Material",
                     "txtqMatriPrima", Icon::Critical},
        MaterialCase{"NoUnit", "12", false, false, "Seleção Obrigatória da Unidade da Quantidade de Material",
                     "txtPesquisa_Medidas", Icon::Critical},
        MaterialCase{"RecordedSinceThePick", "12", true, true, "Material já cadastrado", "", Icon::None}),
    [](const ::testing::TestParamInfo<MaterialCase>& info) { return std::string(info.param.name); });

TEST_F(AirItems, TheQuantityIsBoundedAndTakesTwoDecimals)
{
    frmfontepolucatmsf* e = openEdit(task("Incluir_Material"));
    ASSERT_TRUE(e);
    pick(w(e, "txtPesquisa"), "verniz");
    QLineEdit* quantity = w(e, "txtqMatriPrima");
    store.dialogs.expect("Digitar apenas 2 casas decimais", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    // The letter is dropped, and the third decimal raises the message and is not taken: "1a,255"
    // leaves 1,25.
    type(quantity, "1a,255");
    QApplication::processEvents();
    EXPECT_EQ(quantity->text(), "1,25");
    quantity->clear();
    // The limit itself can be typed without a message; the refusal is expected only from the Tab.
    // It also keeps the focus in the box, so the unit list does not open. The largest value with
    // two decimals below the limit, 99999999,99, passes.
    type(quantity, "100000000");
    store.dialogs.expect("Quantidade de Matéria Prima Inválida. Valor tem de ser inferior a 100000000",
                         Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    QTest::keyClick(quantity, Qt::Key_Tab);
    EXPECT_EQ(focused(), quantity);
    EXPECT_FALSE(w<QListWidget>(e, "lstUniddMedda")->isVisible());
    quantity->clear();
    type(quantity, "99999999,99");
    QTest::keyClick(quantity, Qt::Key_Tab);
    EXPECT_EQ(focused(), w(e, "txtPesquisa_Medidas"));
    store.dialogs.verifyDone();
}

TEST_F(AirItems, TheUnitListOffersTheQuantityUnitsByName)
{
    frmfontepolucatmsf* e = openEdit(task("Incluir_Material"));
    ASSERT_TRUE(e);
    auto* units = w<QListWidget>(e, "lstUniddMedda");
    // The count is taken from the dictionary table with the same three code ranges, so it follows
    // the data. The check that it is above zero keeps an empty dictionary from passing, as the
    // loop below would then test nothing.
    const int expected = store.db()
                             .scalar("SELECT count(*) FROM DICNRUNIDDMEDDA WHERE (CUNIDDMEDDA BETWEEN 1201 AND 1299) "
                                     "OR (CUNIDDMEDDA BETWEEN 7450 AND 7455) OR (CUNIDDMEDDA BETWEEN 2101 AND 2199)")
                             .toInt();
    ASSERT_GT(expected, 0);
    EXPECT_EQ(units->count(), expected);
    for (int i = 0; i < units->count(); ++i) {
        const int code = units->item(i)->data(Qt::UserRole).toInt();
        EXPECT_TRUE((code >= 1201 && code <= 1299) || (code >= 7450 && code <= 7455) || (code >= 2101 && code <= 2199))
            << code;
        // Each name is compared with the one before it, so the first row is passed over. Case is
        // ignored, the order is that of the locale, and equal names are allowed.
        if (i > 0) {
            EXPECT_LE(units->item(i - 1)->text().toLower().localeAwareCompare(units->item(i)->text().toLower()), 0);
        }
    }
}

// A keyword that finds nothing registers a user material numbered from the
// highest own code of the air materials alone.
struct Numbering {
    // highestAirCode is the own code put into the table before the search, and expected the one
    // that the new material must get. With 0 no row is added.
    const char* name;
    qint64 highestAirCode;  // 0: none
    const char* expected;
};

void PrintTo(const Numbering& n, std::ostream* os)
{
    *os << n.name;
}

class AirMaterialNumbering : public AirItems, public ::testing::WithParamInterface<Numbering> {};

TEST_P(AirMaterialNumbering, AKeywordWithoutHitRegistersTheNextOwnCode)
{
    const Numbering& n = GetParam();
    // Another unit's own material counts; the raw materials' own 99990001 does not.
    if (n.highestAirCode)
        addMaterial(n.highestAirCode, "PÓ DE SERRA", 2, 1);
    frmfontepolucatmsf* e = openEdit(task("Incluir_Material"));
    ASSERT_TRUE(e);
    tick(w<QRadioButton>(e, "OptPesquisa(1)"));
    EXPECT_EQ(w<QLabel>(e, "lblMsgMatriPrima")->text(), core::kHintKeyword);
    store.dialogs.expect("Material Inexistente Para Esta Procura. Cadastrar Material?", Answer::Yes,
                         Buttons::YesNo, Icon::Question, "QDX");
    pick(w(e, "txtPesquisa"), "grafeno");
    // The new material gets its code and takes the search word as its description. The focus goes
    // to the description, not on to the quantity, so that the word can be completed first.
    EXPECT_EQ(w(e, "txtcmatriprima")->text(), n.expected);
    EXPECT_EQ(w(e, "txtdMatriPrima")->text(), "grafeno");
    EXPECT_EQ(focused(), w(e, "txtdMatriPrima"));
    EXPECT_FALSE(w(e, "txtPesquisa")->isVisible());
    expectButtons(e, true);

    // The text goes in after "grafeno", so the box holds "grafeno em pó " with a blank at the end.
    // The row read below has "grafeno em pó": the blank within stays, the one at the end is cut.
    type(w(e, "txtdMatriPrima"), " em pó ");
    QTest::keyClick(w(e, "txtdMatriPrima"), Qt::Key_Tab);
    EXPECT_EQ(focused(), w(e, "txtqMatriPrima"));
    quantityAndUnit(e, "3", "quilog");
    store.dialogs.expect(kIncluded, Answer::No);
    click(control<QPushButton>(e, "cmdOk"));
    EXPECT_EQ(boothRow("ARFONTEMATRIPRIMA", "CMATRIPRIMA", QString(n.expected).toLongLong()).value()["DMATRIPRIMA"].toString(),
              "grafeno em pó");
    EXPECT_TRUE(backOnList());
    store.dialogs.verifyDone();
}

// In the first case the numbering starts at 99990001, although the raw materials use that code
// already. In the second, 99990007 in unit 2 leads to 99990008 in unit 1, so the highest code is
// sought across units.
INSTANTIATE_TEST_SUITE_P(Cases, AirMaterialNumbering,
                         ::testing::Values(Numbering{"First", 0, "99990001"},
                                           Numbering{"AfterTheHighest", 99990007, "99990008"}),
                         [](const ::testing::TestParamInfo<Numbering>& info) { return std::string(info.param.name); });

TEST_F(AirItems, AKeywordFindsTheRawMaterialsOwnItemsAndANoKeepsSearching)
{
    frmfontepolucatmsf* e = openEdit(task("Incluir_Material"));
    ASSERT_TRUE(e);
    tick(w<QRadioButton>(e, "OptPesquisa(1)"));
    auto* found = w<QListWidget>(e, "lstdMatriPrima2");
    // The word is in lower case and the item in capitals, so case does not matter in a keyword
    // search. The count is asserted because item(0) would be null for an empty list and is used
    // right after.
    pick(w(e, "txtPesquisa"), "masterbatch");
    ASSERT_EQ(found->count(), 1);
    EXPECT_EQ(found->item(0)->text(), "MASTERBATCH AZUL");
    EXPECT_EQ(w<QLabel>(e, "lblMsgMatriPrima")->text(), core::kHintKeywordFound);
    // A double click as the window system sends it: a click, then the double click.
    const QPoint at = found->visualItemRect(found->item(0)).center();
    // Mouse events for an item view go to its viewport, and visualItemRect gives its rectangle in
    // the viewport's coordinates.
    QTest::mouseClick(found->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(found->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(w(e, "txtcmatriprima")->text(), "99990001");
    EXPECT_EQ(w(e, "txtdMatriPrima")->text(), "MASTERBATCH AZUL");

    // A later search that finds something leaves the material in hand.
    QTest::mouseClick(w(e, "txtPesquisa"), Qt::LeftButton);
    // The old keyword must be gone or selected when the box is entered again. With the new one
    // merely added behind it the search would hardly find three items.
    pick(w(e, "txtPesquisa"), "SOLVENTE");
    EXPECT_EQ(found->count(), 3);
    EXPECT_EQ(w(e, "txtdMatriPrima")->text(), "MASTERBATCH AZUL");

    // Finding nothing differs from finding something: after No, the material in hand is emptied
    // along with the search box, and the focus stays there for another word.
    store.dialogs.expect("Material Inexistente Para Esta Procura. Cadastrar Material?", Answer::No);
    QTest::mouseClick(w(e, "txtPesquisa"), Qt::LeftButton);
    pick(w(e, "txtPesquisa"), "grafeno");
    EXPECT_TRUE(w(e, "txtPesquisa")->text().isEmpty());
    EXPECT_TRUE(w(e, "txtdMatriPrima")->text().isEmpty());
    EXPECT_EQ(focused(), w(e, "txtPesquisa"));
    store.dialogs.verifyDone();
}

// The alteration: quantity and unit, and a user material's description.
TEST_F(AirItems, AlteringAMaterial)
{
    addMaterial(99990005, "PÓ DE SERRA");
    // A listed material and a user's own one take the same path; own decides whether the
    // description can be edited, is checked and is written.
    struct {
        qint64 code;
        bool own;
    } cases[] = {{13000001, false}, {99990005, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        frmfontepolucatmsf* e = openEdit(task("Alterar_Material", c.code));
        ASSERT_TRUE(e);
        QLineEdit* description = w(e, "txtdMatriPrima");
        // For 99990005 the text comes from its row. The row of 13000001 has no description, so the
        // name shown is that of the listed material, and the box is locked.
        EXPECT_EQ(description->isEnabled(), c.own);
        EXPECT_EQ(description->text(), c.own ? "PÓ DE SERRA" : "Tinta à base de solvente");
        EXPECT_FALSE(w(e, "txtcSiglaUnidd")->isEnabled());
        EXPECT_EQ(w(e, "txtcSiglaUnidd")->text(), "kg");
        EXPECT_FALSE(w(e, "txtPesquisa")->isVisible());
        expectButtons(e, false);

        QLineEdit* quantity = w(e, "txtqMatriPrima");
        if (c.own) {
            // An emptied description is refused.
            description->clear();
            // Leaving the emptied box raises no message. Only Ok refuses it, with the wording used
            // for a missing material, and leads back to the description.
            QTest::keyClick(description, Qt::Key_Tab);
            store.dialogs.expect("Seleção Obrigatória do Material", Answer::Ok, Buttons::Ok, Icon::Critical);
            click(control<QPushButton>(e, "cmdOk"));
            EXPECT_EQ(focused(), description);
            type(description, "PÓ DE SERRA FINO  ");
        }
        // The stored quantity is selected so that typing replaces it; the type helper alone would
        // add to it.
        quantity->selectAll();
        type(quantity, "7,25");
        QTest::keyClick(quantity, Qt::Key_Tab);
        pick(w(e, "txtPesquisa_Medidas"), "tonel");
        store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
        click(control<QPushButton>(e, "cmdOk"));
        const auto row = boothRow("ARFONTEMATRIPRIMA", "CMATRIPRIMA", c.code);
        ASSERT_TRUE(row);
        EXPECT_DOUBLE_EQ((*row)["QMATRIPRIMA"].toDouble(), 7.25);
        EXPECT_EQ((*row)["CUNIDDMEDDA"].toInt(), 2103);
        if (c.own) {
            EXPECT_EQ((*row)["DMATRIPRIMA"].toString(), "PÓ DE SERRA FINO");
        } else {
            // The name on show must not be written back: a listed material's description stays
            // null after an alteration too.
            EXPECT_TRUE((*row)["DMATRIPRIMA"].isNull());
        }
        EXPECT_TRUE(backOnList());
        store.dialogs.verifyDone();
        testing_support::settle();
    }
}

// The boiler of unit 2 has its capacity in t vapor/h. The source's box
// shows the machine's unit; the material's box shows only what is picked
// for the material, and "&Ok" without a pick is refused.
TEST_F(AirItems, AMaterialsUnitIsOnlyWhatIsPickedForIt)
{
    // The unit is set first because the boiler's task names only step and source. The screen then
    // has two unit boxes in use: txtcUnidd1 for the source's capacity and txtcSiglaUnidd for the
    // material.
    store.ctx.gNUnidd = 2;
    frmfontepolucatmsf* e = openEdit(boilerTask("Incluir_Material"));
    ASSERT_TRUE(e);
    EXPECT_EQ(w(e, "txtcUnidd1")->text(), "t vapor/h");
    EXPECT_TRUE(w(e, "txtcSiglaUnidd")->text().isEmpty());

    pick(w(e, "txtPesquisa"), "verniz");
    type(w(e, "txtqMatriPrima"), "12");
    QTest::keyClick(w(e, "txtqMatriPrima"), Qt::Key_Tab);
    ASSERT_EQ(focused(), w(e, "txtPesquisa_Medidas"));
    // Opening the unit list is not a pick: the material's box stays empty until Enter is pressed
    // in the search, and Ok refuses until then.
    EXPECT_TRUE(w(e, "txtcSiglaUnidd")->text().isEmpty());
    store.dialogs.expect("Seleção Obrigatória da Unidade da Quantidade de Material", Answer::Ok, Buttons::Ok,
                         Icon::Critical, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), w(e, "txtPesquisa_Medidas"));
    EXPECT_FALSE(boilerMaterial(13000003));

    pick(w(e, "txtPesquisa_Medidas"), "quilog");
    EXPECT_EQ(w(e, "txtcSiglaUnidd")->text(), "kg");
    EXPECT_EQ(w(e, "txtcUnidd1")->text(), "t vapor/h");
    store.dialogs.expect(kIncluded, Answer::Yes);
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    // The stored code is the picked kg. The machine's t vapor/h has not found its way into the
    // material's row.
    EXPECT_EQ(boilerMaterial(13000003).value()["CUNIDDMEDDA"].toInt(), 2101);

    // The next material starts without a unit, the source's stays.
    EXPECT_TRUE(w(e, "txtcSiglaUnidd")->text().isEmpty());
    EXPECT_EQ(w(e, "txtcUnidd1")->text(), "t vapor/h");
}

// Altered, a material shows its own unit beside the machine's, and the unit
// list opened on leaving the quantity starts on it: Enter keeps it.
TEST_F(AirItems, AlteringAMaterialKeepsItsUnitOnEnter)
{
    store.ctx.gNUnidd = 2;
    // The row is inserted by hand because addMaterial has the booth's process and source fixed,
    // while this one belongs to process 1090 and source 1002.
    store.db().execute("INSERT INTO ARFONTEMATRIPRIMA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, "
                       "NFONTEIDENT, CMATRIPRIMA, QMATRIPRIMA, CUNIDDMEDDA, DMATRIPRIMA) VALUES (?, ?, ?, 2, 1, "
                       "1090, 1002, 1, 99990005, 2.5, 2101, 'PÓ DE SERRA')",
                       id(key));
    frmfontepolucatmsf* e = openEdit(boilerTask("Alterar_Material", 99990005));
    ASSERT_TRUE(e);
    EXPECT_EQ(w(e, "txtcUnidd1")->text(), "t vapor/h");
    EXPECT_EQ(w(e, "txtcSiglaUnidd")->text(), "kg");

    // The description, then the quantity, each left by Tab.
    ASSERT_EQ(focused(), w(e, "txtdMatriPrima"));
    // The keys go in at the cursor, so the stored description must be unselected with the cursor
    // at its end when the screen opens. Otherwise "PÓ DE SERRA FINO" would not come out of it.
    QTest::keyClicks(focused(), " FINO");
    QTest::keyClick(focused(), Qt::Key_Tab);
    QLineEdit* quantity = w(e, "txtqMatriPrima");
    ASSERT_EQ(focused(), quantity);
    quantity->selectAll();
    QTest::keyClicks(quantity, "3");
    QTest::keyClick(quantity, Qt::Key_Tab);
    ASSERT_EQ(focused(), w(e, "txtPesquisa_Medidas"));
    // The list stands on the unit stored as 2101, so Enter in the empty search box takes that one.
    // With the equipment's search, by contrast, Enter in an empty box takes nothing.
    EXPECT_EQ(w<QListWidget>(e, "lstUniddMedda")->currentItem()->text(), "Quilograma");
    QTest::keyClick(w(e, "txtPesquisa_Medidas"), Qt::Key_Return);
    EXPECT_EQ(w(e, "txtcSiglaUnidd")->text(), "kg");
    EXPECT_EQ(w(e, "txtcUnidd1")->text(), "t vapor/h");

    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    const auto row = boilerMaterial(99990005);
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ((*row)["QMATRIPRIMA"].toDouble(), 3.0);
    EXPECT_EQ((*row)["CUNIDDMEDDA"].toInt(), 2101);
    EXPECT_EQ((*row)["DMATRIPRIMA"].toString(), "PÓ DE SERRA FINO");
    EXPECT_TRUE(backOnList());
}

TEST_F(AirItems, TheDirtyCheckComparesWithTheHandedOverRow)
{
    frmfontepolucatmsf* e = openEdit(task("Alterar_Material", 13000001));
    ASSERT_TRUE(e);
    QLineEdit* quantity = w(e, "txtqMatriPrima");
    const QString stored = quantity->text();
    EXPECT_EQ(stored, "45,5");
    // The digit is added to the stored value, giving "45,51", which counts as a change. Taking it
    // away again gives "45,5" and the buttons go back, so what counts is the value compared with
    // the row, not that something was typed.
    type(quantity, "1");
    QTest::keyClick(quantity, Qt::Key_Tab);
    expectButtons(e, true);
    quantity->setFocus();
    // setFocus without a reason does not select the text in a line edit, as a Tab into it would.
    // Backspace therefore removes just the added digit and not the whole quantity.
    QTest::keyClick(quantity, Qt::Key_Backspace);
    EXPECT_EQ(quantity->text(), stored);
    QTest::keyClick(quantity, Qt::Key_Tab);
    expectButtons(e, false);
}

// ---- Potential emissions ----------------------------------------------

TEST_F(AirItems, APollutantIsPickedAndIncluded)
{
    frmfontepolucatmsf* e = openEdit(task("Incluir_Polnt"));
    ASSERT_TRUE(e);
    EXPECT_TRUE(w<QGroupBox>(e, "fraEmissPotnc")->isVisible());
    EXPECT_TRUE(w<QGroupBox>(e, "fralstPolnt")->isVisible());
    EXPECT_EQ(focused(), w(e, "txtdPolntConsl"));
    auto* list = w<QListWidget>(e, "lstdPolnt");
    // The list holds the dictionary's pollutants with IINVNT = 1 only; the number is read from the
    // table so that the test follows the data.
    EXPECT_EQ(list->count(), store.db().scalar("SELECT count(*) FROM DICNRPOLNT WHERE IINVNT = 1").toInt());
    EXPECT_TRUE(core::isSorted(list));

    // The source already emits VOC.
    store.dialogs.expect("Poluente já Cadastrado", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    // This beginning leads to VOC, code 506. It is refused at the pick, with the code box still
    // empty and the focus kept for another search.
    pick(w(e, "txtdPolntConsl"), "compostos org");
    EXPECT_TRUE(w(e, "txtcPolnt")->text().isEmpty());
    EXPECT_EQ(focused(), w(e, "txtdPolntConsl"));

    pick(w(e, "txtdPolntConsl"), "dióx");
    EXPECT_EQ(w(e, "txtcPolnt")->text(), "502");
    EXPECT_EQ(w(e, "txtdsigla")->text(), "Dióxido de enxofre");
    EXPECT_EQ(focused(), w(e, "txtnconcn"));
    expectButtons(e, true);
    store.dialogs.expect("Digitar apenas 3 casas decimais", Answer::Ok);
    // The stop becomes a comma, and the fourth decimal raises the message and is not taken, which
    // leaves 1,234. Pending events are run before the text is read.
    type(w(e, "txtnconcn"), "1.2345");
    QApplication::processEvents();
    EXPECT_EQ(w(e, "txtnconcn")->text(), "1,234");
    w(e, "txtnconcn")->clear();
    type(w(e, "txtnconcn"), "9999.999");
    EXPECT_EQ(w(e, "txtnconcn")->text(), "9999,999");
    QTest::keyClick(w(e, "txtnconcn"), Qt::Key_Tab);

    // The method list widens over the boxes to its right while it has the focus.
    auto* method = w<QComboBox>(e, "txtdFormaObtnc");
    ASSERT_EQ(focused(), method);
    // The concentration box serves as the measure: the method list must be over three times as
    // wide while it has the focus, and less than twice as wide once it is left. The label it
    // covers is blanked for that time.
    const int rest = w(e, "txtnconcn")->width();
    EXPECT_GT(method->width(), 3 * rest);
    EXPECT_TRUE(w<QLabel>(e, "Label7")->text().isEmpty());
    // Nothing is chosen at first, index -1, so three Downs lead to index 2, the third method. It
    // is stored as 3: the column holds the index plus one.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(method, Qt::Key_Down);
    EXPECT_EQ(method->currentText(), "Estimado utilizando outros Padrões de Emissão");
    QTest::keyClick(method, Qt::Key_Tab);
    EXPECT_EQ(w<QLabel>(e, "Label7")->text(), "Taxa Emissão");
    EXPECT_LT(method->width(), 2 * rest);
    type(w(e, "txtnEmiss"), "0,35");

    store.dialogs.expect(kIncluded, Answer::Yes);
    click(control<QPushButton>(e, "cmdOk"));
    const auto row = boothRow("ARPOLNT", "NPOLNT", 502);
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ((*row)["QCONCN"].toDouble(), 9999.999);
    EXPECT_DOUBLE_EQ((*row)["QEMISSPOTNC"].toDouble(), 0.35);
    EXPECT_EQ((*row)["IFORMAOBTNC"].toInt(), 3);
    // The method was chosen once, for the concentration, and is written for the rate as well. The
    // two unit codes below are also written without any entry by the user.
    EXPECT_EQ((*row)["IFORMAOBTNC1"].toInt(), 3);
    EXPECT_EQ((*row)["CUNIDDMEDDA"].toInt(), 9107);
    EXPECT_EQ((*row)["CUNIDDMEDDA1"].toInt(), 2412);
    EXPECT_EQ(e->included().key, "502");

    for (const char* box : {"txtcPolnt", "txtdsigla", "txtnconcn", "txtnEmiss", "txtdPolntConsl"})
        EXPECT_TRUE(w(e, box)->text().isEmpty()) << box;
    EXPECT_EQ(method->currentIndex(), -1);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(focused(), w(e, "txtdPolntConsl"));
    expectButtons(e, false);
    EXPECT_FALSE(backOnList());
    store.dialogs.verifyDone();
}

// The values to be put into the boxes before Ok. method is the index in the list, with -1 for none
// chosen; focus names the box that the refusal must lead to.
struct PollutantCase {
    const char* name;
    const char* code;
    const char* concentration;
    int method;
    const char* rate;
    const char* message;
    const char* focus;
};

void PrintTo(const PollutantCase& c, std::ostream* os)
{
    *os << c.name;
}

class AirPollutantChecks : public AirItems, public ::testing::WithParamInterface<PollutantCase> {};

TEST_P(AirPollutantChecks, OkRefusesInTheirOrder)
{
    const PollutantCase& c = GetParam();
    frmfontepolucatmsf* e = openEdit(task("Incluir_Polnt"));
    ASSERT_TRUE(e);
    // The pick comes first so that the screen is in the state of a running entry with Ok enabled.
    // The boxes are then overwritten with setText, which sends no keys, so that values such as a
    // lone comma reach the checks of Ok whatever the boxes do while typing.
    pick(w(e, "txtdPolntConsl"), "dióx");
    w(e, "txtcPolnt")->setText(c.code);
    w(e, "txtnconcn")->setText(c.concentration);
    w<QComboBox>(e, "txtdFormaObtnc")->setCurrentIndex(c.method);
    w(e, "txtnEmiss")->setText(c.rate);
    store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused()->objectName(), c.focus);
    EXPECT_FALSE(boothRow("ARPOLNT", "NPOLNT", 502));
}

// A blank or a lone comma counts as missing, not as zero, and gets the message for a missing
// value. "0,000" is read as zero and refused as such. The upper limit is excluded: 10000 fails,
// while 9999,999 was saved in the test above.
INSTANTIATE_TEST_SUITE_P(
    Cases, AirPollutantChecks,
    ::testing::Values(
        PollutantCase{"NoPollutant", "", "1", 0, "1", "Seleção Obrigatória do Poluente", "txtdPolntConsl"},
        PollutantCase{"NoConcentration", "502", " ", 0, "1", "Preenchimento Obrigatório da Concentração do Poluente",
                      "txtnconcn"},
        PollutantCase{"LoneComma", "502", ",", 0, "1", "Preenchimento Obrigatório da Concentração do Poluente",
                      "txtnconcn"},
        PollutantCase{"ZeroConcentration", "502", "0,000", 0, "1",
                      "Preenchimento Incorreto da Concentração do Poluente. Tem de ser maior que zero.", "txtnconcn"},
        PollutantCase{"HugeConcentration", "502", "10000", 0, "1",
                      "Preenchimento Incorreto da Concentração do Poluente. Tem de ser menor que 10000.", "txtnconcn"},
        PollutantCase{"NoMethod", "502", "1,1", -1, "1",
                      "Preenchimento Obrigatório da Forma de Obtenção da Concentração do Poluente.", "txtdFormaObtnc"},
        PollutantCase{"NoRate", "502", "2,007", 0, "", "Preenchimento Obrigatório da Taxa de Emissão do Poluente",
                      "txtnEmiss"},
        PollutantCase{"ZeroRate", "502", "1", 0, "0",
                      "Preenchimento Incorreto da Taxa de Emissão do Poluente. Tem de ser maior que zero.", "txtnEmiss"},
        PollutantCase{"HugeRate", "502", "1", 0, "10000",
                      "Preenchimento Incorreto da Taxa de Emissão do Poluente. Tem de ser menor que 10000.", "txtnEmiss"}),
    [](const ::testing::TestParamInfo<PollutantCase>& info) { return std::string(info.param.name); });


TEST_F(AirItems, AlteringAPollutantKeepsOneMethodForBothValues)
{
    // The two methods are made to differ, so that the test can tell a kept value from an
    // overwritten one. Stored 1 and 4 show as index 0 and 3.
    store.db().execute("UPDATE ARPOLNT SET IFORMAOBTNC = 1, IFORMAOBTNC1 = 4 WHERE NPOLNT = 506");
    frmfontepolucatmsf* e = openEdit(task("Alterar_Polnt", 506));
    ASSERT_TRUE(e);
    EXPECT_FALSE(w<QGroupBox>(e, "fralstPolnt")->isVisible());
    EXPECT_EQ(w(e, "txtcPolnt")->text(), "506");
    EXPECT_EQ(w(e, "txtdsigla")->text(), "COV");
    EXPECT_EQ(w(e, "txtnconcn")->text(), "85,5");
    EXPECT_EQ(w<QComboBox>(e, "txtdFormaObtnc")->currentIndex(), 0);
    EXPECT_EQ(w<QComboBox>(e, "txtdFormaObtncEmiss")->currentIndex(), 3);
    EXPECT_EQ(focused(), w(e, "txtnconcn"));
    expectButtons(e, false);

    QLineEdit* conc = w(e, "txtnconcn");
    conc->selectAll();
    type(conc, "12,5");
    QTest::keyClick(conc, Qt::Key_Tab);
    // One Down moves from index 0 to 1, which is stored as 2. The save writes it to both columns,
    // so the rate's former 4 is lost, while the rate itself, not touched here, stays 0.35.
    QTest::keyClick(w<QComboBox>(e, "txtdFormaObtnc"), Qt::Key_Down);
    QTest::keyClick(w<QComboBox>(e, "txtdFormaObtnc"), Qt::Key_Tab);
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    const auto row = boothRow("ARPOLNT", "NPOLNT", 506);
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ((*row)["QCONCN"].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ((*row)["QEMISSPOTNC"].toDouble(), 0.35);
    EXPECT_EQ((*row)["IFORMAOBTNC"].toInt(), 2);
    EXPECT_EQ((*row)["IFORMAOBTNC1"].toInt(), 2);
    EXPECT_TRUE(backOnList());
    store.dialogs.verifyDone();
}

// The method list dropped down by keyboard with nothing chosen: the first
// Down is the first method, which Enter takes.
TEST_F(AirItems, TheFirstDownInTheOpenedMethodListIsTheFirstMethod)
{
    frmfontepolucatmsf* e = openEdit(task("Incluir_Polnt"));
    ASSERT_TRUE(e);
    pick(w(e, "txtdPolntConsl"), "dióx");
    type(w(e, "txtnconcn"), "5");
    QTest::keyClick(w(e, "txtnconcn"), Qt::Key_Tab);
    auto* method = w<QComboBox>(e, "txtdFormaObtnc");
    ASSERT_EQ(focused(), method);
    ASSERT_EQ(method->currentIndex(), -1);
    // Alt and Down opens the list without choosing anything. From then on the keys have to go to
    // the list's view and no longer to the combo box.
    QTest::keyClick(method, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = method->view();
    // The list opens with a delay on some platforms, so the test waits until the view is visible
    // and has the focus. Keys sent earlier could be lost.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible() && view->hasFocus(); }));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    testing_support::settle();
    EXPECT_EQ(method->currentText(), "Amostrado");
}

TEST_F(AirItems, AStoredRateMethodOutsideTheListIsRefused)
{
    // A stored 7 would be index 6, which the method list does not have, so the rate counts as
    // having no method.
    store.db().execute("UPDATE ARPOLNT SET IFORMAOBTNC1 = 7 WHERE NPOLNT = 506");
    frmfontepolucatmsf* e = openEdit(task("Alterar_Polnt", 506));
    ASSERT_TRUE(e);
    QLineEdit* conc = w(e, "txtnconcn");
    // The added digit makes a change, without which Ok would be disabled and the check could not
    // be reached. The method list itself is not touched, as a new choice there would replace the
    // stored 7.
    type(conc, "1");
    QTest::keyClick(conc, Qt::Key_Tab);
    store.dialogs.expect("Preenchimento Obrigatório da Forma de Obtenção da Taxa de Emissão do Poluente.", Answer::Ok,
                         Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    // The message is about the rate's method, but the focus goes to the concentration's list,
    // since the choice made there is the one written for both.
    EXPECT_EQ(focused(), w<QComboBox>(e, "txtdFormaObtnc"));
    EXPECT_EQ(boothRow("ARPOLNT", "NPOLNT", 506).value()["IFORMAOBTNC1"].toInt(), 7);
    EXPECT_FALSE(backOnList());
    store.dialogs.verifyDone();
}

// ---- Control equipment ------------------------------------------------

TEST_F(AirItems, AControlEquipmentIsPickedAndIncluded)
{
    frmfontepolucatmsf* e = openEdit(task("Incluir_ECP"));
    ASSERT_TRUE(e);
    EXPECT_TRUE(w<QGroupBox>(e, "fraECP")->isVisible());
    EXPECT_TRUE(w<QGroupBox>(e, "fralstECP")->isVisible());
    QLineEdit* search = w(e, "txtdECPConsl");
    EXPECT_EQ(focused(), search);
    // Enter in an empty box picks nothing; Down goes to the list.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(w(e, "txtnECP")->text().isEmpty());
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(focused(), w<QListWidget>(e, "lstdECP"));

    // The focus was on the list after the Down; pick takes it back to the search box before it
    // types. The Enter then takes the item found and leads on to the sequence.
    pick(search, "filtro de m");
    EXPECT_EQ(w(e, "txtnECP")->text(), "3");
    EXPECT_EQ(w(e, "txtdECP")->text(), "Filtro de mangas");
    EXPECT_EQ(focused(), w(e, "txtnSeqncECP"));
    expectButtons(e, true);
    // Sequence 1 belongs to equipment 17 of this source, so 2 is the first free one.
    type(w(e, "txtnSeqncECP"), "2");
    QTest::keyClick(w(e, "txtnSeqncECP"), Qt::Key_Tab);
    EXPECT_EQ(focused(), w(e, "txtsRecptECP"));
    // The mark is turned into a capital while it is typed. Ok accepts "R" or a blank only.
    type(w(e, "txtsRecptECP"), "r");
    EXPECT_EQ(w(e, "txtsRecptECP")->text(), "R");
    QTest::keyClick(w(e, "txtsRecptECP"), Qt::Key_Tab);
    type(w(e, "txtqECP"), "0.5");
    EXPECT_EQ(w(e, "txtqECP")->text(), "0,5");

    store.dialogs.expect(kIncluded, Answer::Yes, Buttons::YesNo, Icon::Information, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    const auto row = boothRow("ARECP", "NECP", 3);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["NSEQNCECP"].toInt(), 2);
    EXPECT_DOUBLE_EQ((*row)["QECP"].toDouble(), 0.5);
    EXPECT_EQ((*row)["SREPTCECP"].toString(), "R");
    EXPECT_EQ(e->included().key, "3");

    for (const char* box : {"txtnECP", "txtdECP", "txtnSeqncECP", "txtsRecptECP", "txtqECP", "txtdECPConsl"})
        EXPECT_TRUE(w(e, box)->text().isEmpty()) << box;
    EXPECT_EQ(w<QListWidget>(e, "lstdECP")->currentRow(), 0);
    EXPECT_EQ(focused(), search);
    expectButtons(e, false);
    EXPECT_FALSE(backOnList());
    store.dialogs.verifyDone();
}

// The values to be put into the boxes before Ok, each case with one fault, and the message, focus
// and icon that must follow.
struct EquipmentCase {
    const char* name;
    const char* code;
    const char* sequence;
    const char* quantity;
    const char* mark;
    const char* message;
    const char* focus;  // "": the focus stays on the button clicked
    Icon icon;
};

void PrintTo(const EquipmentCase& c, std::ostream* os)
{
    *os << c.name;
}

class AirEquipmentChecks : public AirItems, public ::testing::WithParamInterface<EquipmentCase> {};

TEST_P(AirEquipmentChecks, OkRefusesInTheirOrder)
{
    const EquipmentCase& c = GetParam();
    frmfontepolucatmsf* e = openEdit(task("Incluir_ECP"));
    ASSERT_TRUE(e);
    pick(w(e, "txtdECPConsl"), "filtro de m");
    // Set without keys, so that an equipment the source already has can be in hand without going
    // through the pick.
    w(e, "txtnECP")->setText(c.code);
    w(e, "txtnSeqncECP")->setText(c.sequence);
    w(e, "txtsRecptECP")->setText(c.mark);
    // The quantity is typed last, which also leaves the focus in its box. The click moves it to
    // Ok, and from there a refusal sends it to the box at fault.
    type(w(e, "txtqECP"), c.quantity);
    store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, c.icon);
    click(control<QPushButton>(e, "cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused()->objectName(), *c.focus ? c.focus : "cmdOk");
    // The declaration has one equipment row from the start, number 17; the count shows that no
    // refused entry was written.
    EXPECT_EQ(rows("ARECP", key), 1);
}

// Shared by two cases: a sequence of "0" and a letter get the same message, as a letter is not
// read as a number above zero.
const char* const kSequenceAboveZero = "Preenchimento Incorreto da Seqüência do ECP. Tem de ser maior que zero.";

// Two rules of uniqueness are checked apart. Equipment 17 with the free sequence 2 fails on the
// equipment; equipment 3 with sequence 1 fails on the sequence, which alone leads back to its box.
// A mark of one blank passes as no mark, where "x" is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, AirEquipmentChecks,
    ::testing::Values(
        EquipmentCase{"NoEquipment", "", "2", "1", "", "Seleção Obrigatória do ECP", "txtdECPConsl", Icon::Critical},
        EquipmentCase{"NoSequence", "3", " ", "1", "", "Preenchimento Obrigatório da Seqüência do ECP",
                      "txtnSeqncECP", Icon::Critical},
        EquipmentCase{"ZeroSequence", "3", "0", "1", "", kSequenceAboveZero, "txtnSeqncECP", Icon::Critical},
        EquipmentCase{"LetterSequence", "3", "a", "1", "", kSequenceAboveZero, "txtnSeqncECP", Icon::Critical},
        EquipmentCase{"NoQuantity", "3", "2", "", "", "Preenchimento Obrigatório da Quantidade de ECP", "txtqECP",
                      Icon::Critical},
        EquipmentCase{"ZeroQuantity", "3", "2", "0,00", "",
                      "Preenchimento Incorreto da Quantidade de ECP. Tem de ser maior que zero.", "txtqECP",
                      Icon::Critical},
        EquipmentCase{"OtherMark", "3", "2", "1", "x",
                      "Preenchimento Incorreto de Repetição. Repetição do ECP deve ser 'R' ou deixada em branco.",
                      "txtsRecptECP", Icon::Critical},
        EquipmentCase{"EquipmentTwice", "17", "2", "1", "", "ECP já cadastrado", "", Icon::None},
        EquipmentCase{"SequenceTwice", "3", "1", "1", " ", "Seqüência do ECP já cadastrado", "txtnSeqncECP",
                      Icon::None}),
    [](const ::testing::TestParamInfo<EquipmentCase>& info) { return std::string(info.param.name); });

TEST_F(AirItems, AlteringAnEquipmentChangesItsQuantityAndMark)
{
    store.db().execute("UPDATE ARECP SET SREPTCECP = NULL WHERE NECP = 17");
    // A second equipment at the same source, with quantity 4. It is read again at the end to show
    // that the alteration reached number 17 only.
    store.db().execute("INSERT INTO ARECP (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT, "
                       "NECP, NSEQNCECP, QECP, SREPTCECP) VALUES (?, ?, ?, 1, 2, 1034, 1030, 1, 3, 2, 4.0, 'R')",
                       id(key));
    frmfontepolucatmsf* e = openEdit(task("Alterar_ECP", 17));
    ASSERT_TRUE(e);
    EXPECT_FALSE(w<QGroupBox>(e, "fralstECP")->isVisible());
    EXPECT_EQ(w(e, "txtnECP")->text(), "17");
    EXPECT_EQ(w(e, "txtnSeqncECP")->text(), "1");
    // The sequence is shown but locked, so an alteration cannot collide with another equipment's
    // sequence. It has to come out of the save unchanged.
    EXPECT_FALSE(w(e, "txtnSeqncECP")->isEnabled());
    EXPECT_TRUE(w(e, "txtsRecptECP")->text().isEmpty());
    EXPECT_EQ(w(e, "txtqECP")->text(), "1");
    EXPECT_EQ(focused(), w(e, "txtqECP"));
    expectButtons(e, false);

    w(e, "txtqECP")->selectAll();
    type(w(e, "txtqECP"), "2,5");
    // Entering the mark's box by mouse leaves the quantity, so the buttons are checked after a
    // leave that was not a Tab.
    QTest::mouseClick(w(e, "txtsRecptECP"), Qt::LeftButton);
    expectButtons(e, true);
    type(w(e, "txtsRecptECP"), "r");
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(e, "cmdOk"));
    const auto row = boothRow("ARECP", "NECP", 17);
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ((*row)["QECP"].toDouble(), 2.5);
    EXPECT_EQ((*row)["SREPTCECP"].toString(), "R");
    EXPECT_EQ((*row)["NSEQNCECP"].toInt(), 1);
    EXPECT_DOUBLE_EQ(boothRow("ARECP", "NECP", 3).value()["QECP"].toDouble(), 4.0);
    EXPECT_TRUE(backOnList());
    store.dialogs.verifyDone();
}

// ---- Hand-overs -------------------------------------------------------

TEST_F(AirItems, AHandOverOfARowNotThereShowsNothing)
{
    // None of these is at the booth: it has material 13000001, pollutant 506 and equipment 17.
    // Each hand-over thus looks for a row that its table does not hold.
    const struct {
        const char* operation;
        qint64 item;
    } cases[] = {{"Alterar_Material", 12000001}, {"Alterar_Polnt", 501}, {"Alterar_ECP", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // Taken anew in each round, since the list of shown screens is common to the whole test.
        const qsizetype shown = host.shown.size();
        EXPECT_FALSE(openEdit(task(c.operation, c.item)));
        EXPECT_EQ(host.shown.size(), shown);
    }
}

// The pollutant's and the equipment's hand-overs leave "&Ok" usable
// themselves; the activation then compares with the row handed over.
TEST_F(AirItems, PollutantAndEquipmentHandOversEnableOk)
{
    const struct {
        const char* operation;
        qint64 item;
        bool enables;
    } cases[] = {{"Alterar_Polnt", 506, true}, {"Alterar_ECP", 17, true}, {"Alterar_Material", 13000001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // The screen is created and prepared without being shown, so that the buttons are seen as
        // the hand-over leaves them. Once shown, an unchanged pollutant or equipment has Ok
        // disabled, as the alteration tests expect. The pointer deletes the screen at the end of
        // the round.
        std::unique_ptr<core::Screen> s(store.navigator.create(kEdit));
        auto* e = static_cast<frmfontepolucatmsf*>(s.get());
        ASSERT_TRUE(e->prepare(task(c.operation, c.item)));
        expectButtons(e, c.enables);
    }
}

TEST_F(AirItems, TheDirtyCheckRunsWhenAPollutantOrEquipmentBoxIsTypedInOrLeft)
{
    frmfontepolucatmsf* e = openEdit(task("Alterar_ECP", 17));
    ASSERT_TRUE(e);
    QLineEdit* quantity = w(e, "txtqECP");
    type(quantity, "5");
    // Checked before the box is left: the typing alone must have enabled Ok. The stored 1 has
    // become 15 here.
    expectButtons(e, true);
    QTest::keyClick(quantity, Qt::Key_Tab);
    expectButtons(e, true);
    quantity->setFocus();
    // Backspace takes away the added 5, so the box holds 1 as in the row and the buttons must go
    // back to unchanged.
    QTest::keyClick(quantity, Qt::Key_Backspace);
    QTest::keyClick(quantity, Qt::Key_Tab);
    expectButtons(e, false);
}

}  // namespace
