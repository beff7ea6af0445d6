/*
 * Drives the list of wastes through real clicks and keys and checks what it shows, hands over,
 * deletes and demands before it lets the user leave. The fixture stores wastes and destinations
 * directly in the database, then registers fakes in place of the edit screens. The list passes a
 * task to a fake, which records it in static members that the test reads afterwards. Rows written
 * behind an open list show only after it is closed and opened again. Dialog answers must be queued
 * before the action that asks for them.
 */
#include "core/context.h"
#include "core/grid_keys.h"
#include "platform/grid.h"
#include "sections/waste/edit_task.h"
#include "sections/waste/frmResduConsl.h"
#include "sections/waste/screens.h"
#include "support/section_test.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using waste::frmResduConsl;
using waste::WasteTask;
using testing_support::control;
namespace list_rules = waste::list_rules;

namespace {

// Stands in for the six edit screens: keeps what it is handed and the form
// it was handed to, and answers as told.
class FakeEdit : public waste::WasteEditScreen {
    Q_OBJECT
public:
    // The found flag fixes the answer prepare will give. The class is defined in a source file and
    // uses Q_OBJECT, which is why the moc output is included at the end.
    FakeEdit(core::Context& ctx, const QString& form, bool found) : WasteEditScreen(ctx, form), found_(found) {}
    // Records the task before answering, so a refused hand-over is counted and remembered too.
    bool prepare(const WasteTask& task) override
    {
        handed = task;
        handedTo = formName();
        ++handings;
        return found_;
    }
    // Static because the navigator creates the screens through a factory and the tests never hold
    // the object. The fixture resets the counter and the form name but not this task, so it is
    // read only after an action that hands one over.
    static inline WasteTask handed;
    static inline QString handedTo;
    static inline int handings = 0;

private:
    bool found_;
};

// The spelling is the key under which each form is registered, including the capital F of
// FrmResduDispsFora, and the tests compare it exactly.
const char* const kEditors[] = {"frmResdu",      "frmResduArmzn",     "frmResduArmznFora",
                                "frmResduDisps", "FrmResduDispsFora", "frmResduCompl"};

// Unit 1 of a full declaration has the plastics A007/1 of the fixture
// (storage S04 inside, recycling R02 outside, in Campinas), plus: wood A009/1
// stored in S01 only, the flammables D001/1 with no destination, a second
// plastics A007/2, and A007/3 with a physical state the dictionary lacks.
// A007/1 also gets Z01, E01, B01, M01, R01, T01 and X01 inside and E02
// outside in another state (code 13). Unit 2 keeps the fixture's F130.
class WasteListTest : public testing_support::SectionTest {
protected:
    WasteListTest()
    {
        for (const char* form : {"frminvntaguar", "frmUniddProdtConsl", "frmBalancHidrc"})
            host.standIn(form);
        waste::registerScreens(store.navigator);
        // Must come after registerScreens: the fakes take over names that it has just registered,
        // and the other way round the real editors would be opened.
        registerEdits(true);
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
        store.ctx.gNUnidd = 1;
        store.ctx.gDUnidd = QStringLiteral("LINHA DE EXTRUSÃO");
        FakeEdit::handings = 0;
        FakeEdit::handedTo.clear();
        // X01 is put in the dictionary so that its first letter, and not an unknown code, is what
        // keeps it out of the four destination grids.
        store.db().execute("INSERT INTO DICNRDESTNRESDU (CDESTNRESDU, DDESTNRESDU) VALUES ('X01', 'X01 Outro')");
        waste("A009", 1, "S ");
        waste("D001", 1, "L ");
        waste("A007", 2, "S ");
        waste("A007", 3, "XX");
        inside("A009", 1, "S01");
        // With the S04 already there, A007/1 has eight destinations inside; the S01 of A009 makes
        // nine on unit 1. The deletion test counts from that nine, so a code added here changes
        // its figures.
        for (const char* code : {"Z01", "E01", "B01", "M01", "R01", "T01", "X01"})
            inside("A007", 1, code);
        // Municipality 13 makes this row the one outside the state, while the R02 already there
        // lies inside it. The alter test tells "Outrs" from "SP" by these two.
        insert("RESDUDESTNFORA", {{"NUNIDD", 1}, {"CRESDU", "A007"}, {"NRESDUIDENT", 1}, {"CDESTNRESDU", "E02"},
                                  {"QRESDU", 1.5}, {"CUNIDDMEDDA", 2103}, {"QUTMN", 0}, {"QUTME", 0},
                                  {"DRAZAOSOCIL", "ARMAZÉM MINEIRO"}, {"DLOGRD", "RUA A"}, {"NLOGRD", "1"},
                                  {"NMUNCPRESDU", 13}, {"DMUNCPRESDU", "UBERLÂNDIA"}, {"CCEP", 1310000},
                                  {"CCNPJ", QVariant()}, {"IDOCMN", 2}, {"NDOCMN", QVariant()}});
    }

    // Registering a name again replaces its factory, so a test can call this with false to turn
    // all six fakes into screens that find nothing.
    void registerEdits(bool found)
    {
        // The lambda runs later, when a screen is opened, so it captures by value. The form
        // pointers stay good because they point to string literals.
        for (const char* form : kEditors)
            store.navigator.registerScreen(form, [form, found](core::Context& c) {
                return new FakeEdit(c, QString::fromLatin1(form), found);
            });
    }

    using Values = QList<std::pair<const char*, QVariant>>;
    // Puts the three key columns in front of the given ones, so callers name only the rest. Table
    // and column names are written into the statement, while the values are bound.
    void insert(const char* table, const Values& values)
    {
        QStringList columns = {"NMUNCP", "NSEQNC", "AINFRM"};
        QVariantList params = id(key);
        for (const auto& [c, v] : values) {
            columns << c;
            params << v;
        }
        // One mark for each column, the three key columns included: seven given values make ten
        // marks.
        QStringList marks(columns.size(), QStringLiteral("?"));
        store.db().execute(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", ")),
                           params);
    }
    // A function with the name of the namespace does no harm: C++ skips functions when it looks up
    // a name in front of ::, so waste::registerScreens still finds the namespace.
    void waste(const char* code, int ident, const char* state)
    {
        insert("RESDU", {{"NUNIDD", 1}, {"CRESDU", code}, {"NRESDUIDENT", ident}, {"QRESDU", 2.25},
                         {"ICLASSRESDU", 2}, {"CESTDOFISCO", state}, {"CUNIDDMEDDA", 2103}});
    }
    // The coordinates and quantity are the same for each row, as the tests tell these destinations
    // apart by their code alone.
    void inside(const char* code, int ident, const char* destination)
    {
        insert("RESDUDESTN", {{"NUNIDD", 1}, {"CRESDU", code}, {"NRESDUIDENT", ident}, {"CDESTNRESDU", destination},
                              {"QUTMN", 7465000}, {"QUTME", 290000}, {"QRESDU", 1.0}, {"CUNIDDMEDDA", 2103}});
    }

    // Counts one unit's rows in the table itself, whatever the grids show. An extra condition
    // begins with AND, and its values are bound after the unit.
    int count(const char* table, int unit, const QString& extra = {}, const QVariantList& more = {})
    {
        return store.db()
            .scalar(QString("SELECT count(*) FROM %1 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? %2")
                        .arg(table, extra),
                    id(key) + QVariantList{unit} + more)
            .toInt();
    }

    frmResduConsl* openList() { return open<frmResduConsl>("frmResduConsl"); }
    // The list as an edit screen brings it back after the operation, with
    // the row it included under the option.
    frmResduConsl* backFrom(const char* operation, list_rules::Option option, const char* included)
    {
        // Goes through the list's own return path, so the operation and the included code are in
        // place when the list chooses its rows.
        return open<frmResduConsl>("frmResduConsl",
                                   testing_support::cameBackFrom<frmResduConsl>(
                                       QString::fromLatin1(operation), option, QString::fromLatin1(included)));
    }

    // Starts at row 1 because row 0 holds the headers; a grid with headers only gives an empty
    // list.
    static QStringList column(platform::Grid* grid, int c)
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, c);
        return out;
    }
    static QStringList row(platform::Grid* grid, int r)
    {
        QStringList out;
        for (int c = 0; c < grid->Cols(); ++c)
            out << grid->TextMatrix(r, c);
        return out;
    }
    // Selects a waste by its grid row with a real click.
    void pickWaste(frmResduConsl* list, int r) { clickRow(control<platform::Grid>(list, "fgrResdu"), r); }

    // Assigned in the constructor before the first insert, since the insert helper puts it in
    // front of each row.
    testing_support::DeclarationKey key;
};

// The row of A007/1 in the waste grid: D001 (Inflamáveis), A009 (Madeira),
// A007/1, A007/2 (Plásticos).
constexpr int kPlastics = 3;

// The order expected is Inflamáveis, Madeira, Plásticos, which is neither the order of the codes
// nor that of insertion. Two wastes of one code follow their number.
TEST_F(WasteListTest, ListsWastesByShortNameAndSplitsDestinationsByFirstLetter)
{
    auto* list = openList();
    ASSERT_TRUE(list);
    // By the type's short name, not the name shown; the unknown state is left out.
    EXPECT_EQ(column(control<platform::Grid>(list, "fgrResdu"), 0), (QStringList{"D001", "A009", "A007", "A007"}));
    EXPECT_EQ(column(control<platform::Grid>(list, "fgrResdu"), 1), (QStringList{"1", "1", "1", "2"}));
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrResdu"), kPlastics),
              (QStringList{"A007", "1", "Resíduos de plásticos polimerizados", "Sólido", "2", "12,5", "t"}));
    // Only the first six headers are compared. The seventh column holds the unit text seen at the
    // end of the plastics row and is hidden by its width of 0.
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrResdu"), 0).mid(0, 6),
              (QStringList{"Código", "Id.", "Descrição", "Estado Físico", "Classe", "Qtde. (t/ano)"}));
    EXPECT_EQ(control<platform::Grid>(list, "fgrResdu")->ColWidth(6), 0);
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 0)->isChecked());

    pickWaste(list, kPlastics);
    // E, S and Z go to storage, B, M, R and T to treatment, each sorted by code. X01 belongs to
    // neither group and appears in no grid.
    EXPECT_EQ(column(control<platform::Grid>(list, "fgrResduArmzn"), 0), (QStringList{"E01", "S04", "Z01"}));
    EXPECT_EQ(column(control<platform::Grid>(list, "fgrResduDisps"), 0), (QStringList{"B01", "M01", "R01", "T01"}));
    EXPECT_EQ(column(control<platform::Grid>(list, "fgrResduArmznFora"), 0), (QStringList{"E02"}));
    EXPECT_EQ(column(control<platform::Grid>(list, "fgrResduDispsFora"), 0), (QStringList{"R02"}));
    // The quantity stands one column further right in the outside grids, because they have the
    // company's name as column 2. Storage is measured in t, treatment in t a year.
    EXPECT_EQ(control<platform::Grid>(list, "fgrResduArmzn")->TextMatrix(0, 4), "Qtde. (t)");
    EXPECT_EQ(control<platform::Grid>(list, "fgrResduArmznFora")->TextMatrix(0, 5), "Qtde. (t)");
    EXPECT_EQ(control<platform::Grid>(list, "fgrResduDisps")->TextMatrix(0, 4), "Qtde. (t/ano)");
    EXPECT_EQ(control<platform::Grid>(list, "fgrResduDispsFora")->TextMatrix(0, 5), "Qtde. (t/ano)");
    EXPECT_EQ(control<platform::Grid>(list, "fgrResduArmznFora")->Cols(), 14);
    EXPECT_EQ(control<platform::Grid>(list, "fgrResduDispsFora")->Cols(), 15);
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrResduDispsFora"), 1),
              (QStringList{"R02", "R02 Reciclagem", "RECICLADORA EXEMPLO LTDA", "7466000", "291000", "12,5",
                           "11444777000161", "RUA DO COMÉRCIO", "250", "13060000", "258", "Campinas", "",
                           "CAMPINAS", "12345678"}));

    // Another waste brings its own destinations; none at all leaves headers only.
    pickWaste(list, 2);
    EXPECT_EQ(column(control<platform::Grid>(list, "fgrResduArmzn"), 0), (QStringList{"S01"}));
    // One row means the headers alone: A009 has only its S01, so the treatment grid of the waste
    // chosen before has been emptied.
    EXPECT_EQ(control<platform::Grid>(list, "fgrResduDisps")->Rows(), 1);
    pickWaste(list, 1);
    for (platform::Grid* g :
         {control<platform::Grid>(list, "fgrResduArmzn"), control<platform::Grid>(list, "fgrResduArmznFora"),
          control<platform::Grid>(list, "fgrResduDisps"), control<platform::Grid>(list, "fgrResduDispsFora")})
        EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "fgrResduArmzn")->TextMatrix(0, 0), "Código");
}

TEST_F(WasteListTest, UnitWithoutWastesOffersOnlyInclude)
{
    // The fixture puts no waste on unit 3, which gives an empty list without deleting anything.
    store.ctx.gNUnidd = 3;
    auto* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(control<platform::Grid>(list, "fgrResdu")->Rows(), 1);
    EXPECT_TRUE(control<QPushButton>(list, "cmdIncluir")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    // Nothing to check on the way out.
    click(control<QPushButton>(list, "cmdVoltar"));
    // Leaving asks for storage and treatment of each listed waste, so an empty list goes straight
    // through without a message.
    EXPECT_EQ(host.shown.last(), "frminvntaguar");
}

TEST_F(WasteListTest, ReselectsRowJustIncludedElseTheRememberedRows)
{
    // The remembered rows come back, beyond the last clamped to it.
    store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeResdu] = kPlastics;
    store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeResduArmzn] = 2;
    // The treatment grid has four rows, B01, M01, R01 and T01, so the remembered 9 comes back as
    // 4.
    store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeResduDisps] = 9;
    auto* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(control<platform::Grid>(list, "fgrResdu")->Row(), kPlastics);
    EXPECT_EQ(control<platform::Grid>(list, "fgrResduArmzn")->Row(), 2);
    EXPECT_EQ(control<platform::Grid>(list, "fgrResduDisps")->Row(), 4);
    list->close();

    // A storage row just included is selected and no longer pending; the
    // waste's code alone selects the first waste of that code.
    store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeResduArmzn] = 1;
    list = backFrom("Incluir_ResduArmzn", list_rules::Armazenado, "Z01");
    EXPECT_EQ(control<platform::Grid>(list, "fgrResdu")->Row(), kPlastics);
    EXPECT_EQ(control<platform::Grid>(list, "fgrResduArmzn")
                  ->TextMatrix(control<platform::Grid>(list, "fgrResduArmzn")->Row(), 0),
              "Z01");
    // Once its row is found the code is cleared, so it will not be looked for a second time.
    EXPECT_TRUE(list->included(list_rules::Armazenado).isEmpty());
    list->close();

    // Row 1 is D001, so ending on row 3 can come only from the search for A007. Rows 3 and 4 both
    // have that code and the first wins, whatever the number.
    store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeResdu] = 1;
    list = backFrom("Incluir_Resdu", list_rules::Resduos, "A007");
    EXPECT_EQ(control<platform::Grid>(list, "fgrResdu")->Row(), kPlastics);
    EXPECT_TRUE(list->included(list_rules::Resduos).isEmpty());
    list->close();

    // A code not found stays pending; another operation does not look for it.
    list = backFrom("Incluir_ResduDisps", list_rules::Disposto, "T06");
    EXPECT_EQ(list->included(list_rules::Disposto), "T06");
    list->close();
    store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeResduDisps] = 1;
    // T01 exists in row 4, but an alter does not look for it: the remembered row 1 stands and the
    // code is left pending.
    list = backFrom("Alterar_ResduDisps", list_rules::Disposto, "T01");
    EXPECT_EQ(control<platform::Grid>(list, "fgrResduDisps")->Row(), 1);
    EXPECT_EQ(list->included(list_rules::Disposto), "T01");
}

TEST_F(WasteListTest, IncludeHandsTheSelectedWasteByOption)
{
    struct Case {
        int option;
        const char* form;
        const char* operation;
        const char* question;  // outside only
        Answer answer;
        const char* local;
    };
    // The outside kinds ask where the place is, and the answer sets the location: Yes gives "SP",
    // No gives "Outrs". The others ask nothing and hand over an empty location.
    const Case cases[] = {
        {0, "frmResdu", "Incluir_Resdu", nullptr, Answer::Ok, ""},
        {1, "frmResduArmzn", "Incluir_ResduArmzn", nullptr, Answer::Ok, ""},
        {2, "frmResduArmznFora", "Incluir_ResduArmznFora",
         "O Armazenamento do Resíduo é no Município do Estado de São Paulo?", Answer::Yes, "SP"},
        {3, "frmResduDisps", "Incluir_ResduDisps", nullptr, Answer::Ok, ""},
        {4, "FrmResduDispsFora", "Incluir_ResduDispsFora",
         "O Tratamento/Disposição do Resíduo é no Município do Estado de São Paulo?", Answer::No, "Outrs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        auto* list = openList();
        ASSERT_TRUE(list);
        pickWaste(list, kPlastics);
        // After the pick, because the click in the waste grid has just chosen option 0.
        tick(control<QRadioButton>(list, "optOperacao", c.option));
        if (c.question)
            store.dialogs.expect(QString::fromUtf8(c.question), c.answer, Buttons::YesNo, Icon::Information, "QDX");
        click(control<QPushButton>(list, "cmdIncluir"));
        store.dialogs.verifyDone();
        EXPECT_EQ(FakeEdit::handedTo, c.form);
        EXPECT_EQ(FakeEdit::handed.operation, c.operation);
        EXPECT_EQ(FakeEdit::handed.local, c.local);
        if (c.option == 0) {
            // A new waste has no key yet, so none may be handed over, even though a row is
            // selected in the grid.
            EXPECT_FALSE(FakeEdit::handed.waste.has_value());
        } else {
            ASSERT_TRUE(FakeEdit::handed.waste.has_value());
            EXPECT_EQ(FakeEdit::handed.waste->cresdu, "A007");
            EXPECT_EQ(FakeEdit::handed.waste->nresduident, 1);
        }
        EXPECT_EQ(host.currentScreen()->formName(), c.form);
        // Closes the fake so that the next round begins with a newly opened list.
        host.currentScreen()->close();
    }
}

TEST_F(WasteListTest, DestinationIncludeWithoutWasteIsRefusedAfterTheQuestion)
{
    store.ctx.gNUnidd = 3;
    struct Case {
        int option;
        const char* question;
        const char* refusal;
    };
    // The outside kinds ask for the location first and refuse only afterwards, so their two
    // dialogs are queued in that order.
    const Case cases[] = {
        {1, nullptr, "Cadastrar Resíduo para Armazenamento"},
        {2, "O Armazenamento do Resíduo é no Município do Estado de São Paulo?",
         "Cadastrar Resíduo para Armazenamento Fora da Empresa"},
        {3, nullptr, "Cadastrar Resíduo para Tratamento"},
        {4, "O Tratamento/Disposição do Resíduo é no Município do Estado de São Paulo?",
         "Cadastrar Resíduo para Tratamento Fora da Empresa"},
    };
    auto* list = openList();
    ASSERT_TRUE(list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        tick(control<QRadioButton>(list, "optOperacao", c.option));
        if (c.question)
            store.dialogs.expect(QString::fromUtf8(c.question), Answer::No, Buttons::YesNo, Icon::Information);
        store.dialogs.expect(QString::fromUtf8(c.refusal), Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        click(control<QPushButton>(list, "cmdIncluir"));
        store.dialogs.verifyDone();
        EXPECT_EQ(host.currentScreen(), list);
    }
    // The count shows that no editor was even prepared, which the current screen alone would not
    // tell.
    EXPECT_EQ(FakeEdit::handings, 0);
}

TEST_F(WasteListTest, AlterHandsTheSelectedRowsKeysAndTheLocation)
{
    struct Case {
        int option;
        const char* grid;
        int row;
        const char* form;
        const char* operation;
        const char* destination;
        const char* local;
    };
    // The row numbers follow the sorted grids: storage row 3 is Z01 after E01 and S04, and
    // treatment row 2 is M01 after B01. No question is queued for the outside kinds, since an
    // alter takes the location from the stored row.
    const Case cases[] = {
        {0, "fgrResdu", kPlastics, "frmResdu", "Alterar_Resdu", "", ""},
        {1, "fgrResduArmzn", 3, "frmResduArmzn", "Alterar_ResduArmzn", "Z01", ""},
        {2, "fgrResduArmznFora", 1, "frmResduArmznFora", "Alterar_ResduArmznFora", "E02", "Outrs"},
        {3, "fgrResduDisps", 2, "frmResduDisps", "Alterar_ResduDisps", "M01", ""},
        {4, "fgrResduDispsFora", 1, "FrmResduDispsFora", "Alterar_ResduDispsFora", "R02", "SP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        auto* list = openList();
        ASSERT_TRUE(list);
        pickWaste(list, kPlastics);
        platform::Grid* grid = control<platform::Grid>(list, c.grid);
        // A click on the row chooses the grid's option and readies "&Alterar".
        clickRow(grid, c.row);
        EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", c.option)->isChecked());
        EXPECT_TRUE(control<QPushButton>(list, "cmdAlterar")->hasFocus());
        click(control<QPushButton>(list, "cmdAlterar"));
        EXPECT_EQ(FakeEdit::handedTo, c.form);
        EXPECT_EQ(FakeEdit::handed.operation, c.operation);
        EXPECT_EQ(FakeEdit::handed.destination, c.destination);
        EXPECT_EQ(FakeEdit::handed.local, c.local);
        ASSERT_TRUE(FakeEdit::handed.waste.has_value());
        EXPECT_EQ(FakeEdit::handed.waste->cresdu, "A007");
        EXPECT_EQ(FakeEdit::handed.waste->nresduident, 1);
        host.currentScreen()->close();
    }

    // A double click on a row alters it; on an empty grid it includes.
    auto* list = openList();
    pickWaste(list, kPlastics);
    // The model counts data rows from 0 and the grid counts its headers as row 0, so index 0 is
    // grid row 1, here B01.
    const QRect cell = control<platform::Grid>(list, "fgrResduDisps")
                           ->visualRect(control<platform::Grid>(list, "fgrResduDisps")->model()->index(0, 1));
    QTest::mouseDClick(control<platform::Grid>(list, "fgrResduDisps")->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(FakeEdit::handed.operation, "Alterar_ResduDisps");
    EXPECT_EQ(FakeEdit::handed.destination, "B01");
    host.currentScreen()->close();

    list = openList();
    pickWaste(list, 2);
    tick(control<QRadioButton>(list, "optOperacao", 3));
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdIncluir")->hasFocus());
    // A009 has no treatment, so the point lies below the headers on empty ground. A double click
    // there has no row to alter and starts an include.
    QTest::mouseDClick(control<platform::Grid>(list, "fgrResduDisps")->viewport(), Qt::LeftButton, {}, QPoint(20, 40));
    EXPECT_EQ(FakeEdit::handed.operation, "Incluir_ResduDisps");
    EXPECT_EQ(FakeEdit::handed.waste->cresdu, "A009");
    host.currentScreen()->close();

    // "&Alterar" still enabled after the keyboard moved to a waste without
    // rows of the kind: no header text is taken for a key, it includes.
    list = openList();
    pickWaste(list, kPlastics);
    clickRow(control<platform::Grid>(list, "fgrResduDisps"), 1);
    ASSERT_TRUE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    control<platform::Grid>(list, "fgrResdu")->setFocus();
    // Up moves from A007/1 to A009, which empties the treatment grid without touching the option
    // or the buttons. The click below then meets an enabled button with no row behind it.
    QTest::keyClick(control<platform::Grid>(list, "fgrResdu"), Qt::Key_Up);
    ASSERT_EQ(control<platform::Grid>(list, "fgrResduDisps")->Rows(), 1);
    click(control<QPushButton>(list, "cmdAlterar"));
    EXPECT_EQ(FakeEdit::handed.operation, "Incluir_ResduDisps");
    // With headers only, reading the current row would give "Código" as destination. An empty text
    // shows that the header was not taken for a key.
    EXPECT_EQ(FakeEdit::handed.destination, "");
    EXPECT_EQ(FakeEdit::handed.waste->cresdu, "A009");
}

TEST_F(WasteListTest, HandOverThatFindsNothingStays)
{
    // Done before the list is used, so the fakes it opens refuse the task. The list must then show
    // the message and stay the current screen.
    registerEdits(false);
    auto* list = openList();
    ASSERT_TRUE(list);
    pickWaste(list, kPlastics);
    store.dialogs.expect("Registro não encontrado.", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(control<QPushButton>(list, "cmdAlterar"));
    store.dialogs.verifyDone();
    EXPECT_EQ(host.currentScreen(), list);
}

TEST_F(WasteListTest, DeletionsRemoveWhatTheyShouldInOneTransaction)
{
    // One sum over three tables is enough to show that nothing on unit 2 was touched, since no
    // step here adds a row there.
    const int otherUnit = count("RESDU", 2) + count("RESDUDESTN", 2) + count("RESDUDESTNFORA", 2);
    auto* list = openList();
    ASSERT_TRUE(list);
    pickWaste(list, kPlastics);

    // One destination row by its keys; the waste and its other rows stay.
    clickRow(control<platform::Grid>(list, "fgrResduArmzn"), 2);
    store.dialogs.expect("Confirma Exclusão?", Answer::No, Buttons::YesNo, Icon::Question, "QDX");
    click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(count("RESDUDESTN", 1), 9);
    store.dialogs.expect("Confirma Exclusão?", Answer::Yes);
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(list, "cmdExcluir"));
    EXPECT_EQ(count("RESDUDESTN", 1, "AND CDESTNRESDU = ?", {"S04"}), 0);
    EXPECT_EQ(count("RESDUDESTN", 1), 8);
    EXPECT_EQ(column(control<platform::Grid>(list, "fgrResduArmzn"), 0), (QStringList{"E01", "Z01"}));
    EXPECT_EQ(control<platform::Grid>(list, "fgrResdu")->Row(), kPlastics);

    // The only outside storage row: the commands follow its now empty grid.
    clickRow(control<platform::Grid>(list, "fgrResduArmznFora"), 1);
    store.dialogs.expect("Confirma Exclusão?", Answer::Yes);
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok);
    click(control<QPushButton>(list, "cmdExcluir"));
    // Of the two outside rows E02 is gone and R02 remains. The trigger below depends on that one,
    // because it fires only when a row is deleted.
    EXPECT_EQ(count("RESDUDESTNFORA", 1), 1);
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());

    // A refused statement takes the whole waste deletion back.
    clickRow(control<platform::Grid>(list, "fgrResdu"), kPlastics);
    store.db().executeScript(
        "CREATE TRIGGER refused BEFORE DELETE ON RESDUDESTNFORA BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    store.dialogs.expect("Confirma Exclusão?", Answer::Yes);
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:refused", Answer::Ok);
    click(control<QPushButton>(list, "cmdExcluir"));
    // Still five wastes and eight inside destinations: what the deletion had removed before the
    // refusal was put back.
    EXPECT_EQ(count("RESDU", 1), 5);
    EXPECT_EQ(count("RESDUDESTN", 1), 8);
    // The trigger has to go before the same deletion is repeated, or it would be refused again.
    store.db().executeScript("DROP TRIGGER refused;");

    // The waste with all its rows; A007/2 and the other unit keep theirs.
    store.dialogs.expect("Confirma Exclusão?", Answer::Yes);
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok);
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    const QVariantList plastics1{"A007", 1};
    EXPECT_EQ(count("RESDU", 1, "AND CRESDU = ? AND NRESDUIDENT = ?", plastics1), 0);
    EXPECT_EQ(count("RESDUDESTN", 1, "AND CRESDU = ? AND NRESDUIDENT = ?", plastics1), 0);
    EXPECT_EQ(count("RESDUDESTNFORA", 1, "AND CRESDU = ? AND NRESDUIDENT = ?", plastics1), 0);
    // Five less A007/1. A007/3, which the grid does not show, is among the four left, so the table
    // holds one waste more than the list.
    EXPECT_EQ(count("RESDU", 1), 4);
    // What is left is the S01 of A009, since the other inside rows belonged to A007/1.
    EXPECT_EQ(count("RESDUDESTN", 1), 1);
    EXPECT_EQ(count("RESDU", 2) + count("RESDUDESTN", 2) + count("RESDUDESTNFORA", 2), otherUnit);
    EXPECT_EQ(column(control<platform::Grid>(list, "fgrResdu"), 0), (QStringList{"D001", "A009", "A007"}));
}

// Enter after a deletion must not leave the screen: the focus goes to the
// grid while it has rows, else to "&Incluir".
TEST_F(WasteListTest, AfterADeletionTheFocusGoesToTheGridOrToInclude)
{
    using testing_support::focused;
    auto* list = openList();
    ASSERT_TRUE(list);
    pickWaste(list, kPlastics);
    // Deletes whatever row and option are current, so a row must be clicked first. Both dialogs
    // are checked off before the focus is looked at.
    const auto remove = [&] {
        store.dialogs.expect("Confirma Exclusão?", Answer::Yes);
        store.dialogs.expect("Excluído com Sucesso", Answer::Ok);
        click(control<QPushButton>(list, "cmdExcluir"));
        store.dialogs.verifyDone();
    };
    // E01 goes and two storage rows remain, so the focus has a row to stay on. The outside storage
    // deleted next has just the one row, which sends the focus to the include button.
    clickRow(control<platform::Grid>(list, "fgrResduArmzn"), 1);
    remove();
    EXPECT_EQ(focused(), control<platform::Grid>(list, "fgrResduArmzn"));
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 1)->isChecked());
    clickRow(control<platform::Grid>(list, "fgrResduArmznFora"), 1);
    remove();
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdIncluir"));
    clickRow(control<platform::Grid>(list, "fgrResdu"), kPlastics);
    remove();
    EXPECT_EQ(focused(), control<platform::Grid>(list, "fgrResdu"));

    // Declined, the focus stays on the command.
    store.dialogs.expect("Confirma Exclusão?", Answer::No);
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), control<QPushButton>(list, "cmdExcluir"));
}

TEST_F(WasteListTest, LeavingChecksEveryWasteInGridOrder)
{
    auto* list = openList();
    ASSERT_TRUE(list);
    // D001, first in the grid, has nothing: storage is reported first.
    store.dialogs.expect("Preechimento Obrigatório do Armazenado.", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    // Both ways out make this check; the next step goes through cmdVoltar instead and gets the
    // message about treatment.
    click(control<QPushButton>(list, "cmdContinuar"));
    store.dialogs.verifyDone();
    // The list moves to the waste at fault and chooses the option that is lacking, so the user can
    // include it at once.
    EXPECT_EQ(control<platform::Grid>(list, "fgrResdu")->Row(), 1);
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 1)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 1)->hasFocus());
    EXPECT_EQ(host.currentScreen(), list);

    // With its storage in place, its treatment is missing.
    inside("D001", 1, "S02");
    list->close();
    list = openList();
    store.dialogs.expect("Preechimento Obrigatório do Recuperado / Tratado / Disposto.", Answer::Ok, Buttons::Ok,
                         Icon::Information, "QDX");
    click(control<QPushButton>(list, "cmdVoltar"));
    store.dialogs.verifyDone();
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 3)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 3)->hasFocus());

    // Storage outside only and treatment inside only pass.
    store.db().execute("DELETE FROM RESDUDESTN WHERE CRESDU = 'D001'");
    // Storage outside counts as much as storage inside: D001 now has E01 outside and T01 inside,
    // and that is enough.
    insert("RESDUDESTNFORA", {{"NUNIDD", 1}, {"CRESDU", "D001"}, {"NRESDUIDENT", 1}, {"CDESTNRESDU", "E01"},
                              {"QRESDU", 1.0}, {"CUNIDDMEDDA", 2103}, {"NMUNCPRESDU", 258}});
    inside("D001", 1, "T01");
    // Completes the others: A009 had only its S01, and A007/2 had nothing. A007/3 still has no
    // destination, but it is not in the grid and does not hold the user back.
    inside("A009", 1, "B01");
    inside("A007", 2, "S01");
    inside("A007", 2, "T01");
    list->close();
    list = openList();
    // Once the checks pass, going on asks where to: No leads to the next screen, Yes back to the
    // list of units. The other way out asks nothing.
    store.dialogs.expect("Deseja Retornar À Lista das Unidades Produtivas da Empresa?", Answer::No, Buttons::YesNo,
                         Icon::Information, "QDX");
    click(control<QPushButton>(list, "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmBalancHidrc");
    list = openList();
    store.dialogs.expect("Deseja Retornar À Lista das Unidades Produtivas da Empresa?", Answer::Yes);
    click(control<QPushButton>(list, "cmdContinuar"));
    EXPECT_EQ(host.shown.last(), "frmUniddProdtConsl");
    list = openList();
    click(control<QPushButton>(list, "cmdVoltar"));
    EXPECT_EQ(host.shown.last(), "frminvntaguar");
    store.dialogs.verifyDone();
}

TEST_F(WasteListTest, GridClicksChooseTheirOption)
{
    auto* list = openList();
    ASSERT_TRUE(list);
    // D001 has no destinations, so all four grids below are empty and the click must fall on bare
    // ground.
    pickWaste(list, 1);
    // An empty grid chooses its option and readies "&Incluir" alone.
    QTest::mouseClick(control<platform::Grid>(list, "fgrResduArmznFora")->viewport(), Qt::LeftButton, {},
                      QPoint(20, 40));
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 2)->isChecked());
    EXPECT_TRUE(control<QPushButton>(list, "cmdIncluir")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(list, "cmdExcluir")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdIncluir")->hasFocus());

    // Choosing the waste option by key comes back to all three.
    control<QRadioButton>(list, "optOperacao", 0)->setFocus();
    // Space chooses a radio button as a user at the keyboard would; setting the focus by code does
    // not choose it.
    QTest::keyClick(control<QRadioButton>(list, "optOperacao", 0), Qt::Key_Space);
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 0)->isChecked());
    EXPECT_TRUE(control<QPushButton>(list, "cmdAlterar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(list, "cmdAlterar")->hasFocus());

    // The tips over the columns that have one.
    pickWaste(list, kPlastics);
    // The rows for one grid follow each other so that a column without a tip comes after one with
    // a tip, which shows that the old text is cleared.
    const struct {
        platform::Grid* grid;
        int col;
        const char* tip;
    } tips[] = {
        {control<platform::Grid>(list, "fgrResdu"), 1, "Identificação do Resíduo"},
        {control<platform::Grid>(list, "fgrResdu"), 5, "Quantidade Gerada de Resíduo"},
        {control<platform::Grid>(list, "fgrResdu"), 2, ""},
        {control<platform::Grid>(list, "fgrResduArmzn"), 4, "Quantidade de Resíduo Armazenado"},
        {control<platform::Grid>(list, "fgrResduArmznFora"), 5, "Quantidade de Resíduo Armazenado"},
        {control<platform::Grid>(list, "fgrResduArmznFora"), 4, ""},
        {control<platform::Grid>(list, "fgrResduDisps"), 4, "Quantidade de Resíduo Disposto"},
        {control<platform::Grid>(list, "fgrResduDispsFora"), 5, "Quantidade de Resíduo Disposto"},
        {control<platform::Grid>(list, "fgrResduDispsFora"), 2, ""},
    };
    for (const auto& c : tips) {
        QWidget* cells = c.grid->viewport();
        // The grids are wider than their view, so the column is brought into sight first;
        // otherwise its centre would lie outside the visible cells.
        c.grid->scrollTo(c.grid->model()->index(0, c.col));
        const QPointF at = c.grid->visualRect(c.grid->model()->index(0, c.col)).center();
        // Built by hand with no button held, as a plain hover is. sendEvent delivers it at once,
        // so the tip can be read on the next line.
        QMouseEvent move(QEvent::MouseMove, at, cells->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(cells, &move);
        EXPECT_EQ(c.grid->toolTip(), c.tip) << c.grid->objectName().toStdString() << " " << c.col;
    }
}

TEST_F(WasteListTest, TheFocusEnteringAGridByTheKeyboardChoosesItsOption)
{
    using testing_support::focused;
    auto* list = openList();
    ASSERT_TRUE(list);
    pickWaste(list, kPlastics);
    // Put there by code, the focus chooses nothing; Tab and Shift+Tab do.
    control<platform::Grid>(list, "fgrResdu")->setFocus();
    const struct {
        Qt::KeyboardModifiers modifiers;
        platform::Grid* grid;
        int option;
    } moves[] = {{Qt::NoModifier, control<platform::Grid>(list, "fgrResduArmzn"), 1},
                 {Qt::NoModifier, control<platform::Grid>(list, "fgrResduArmznFora"), 2},
                 {Qt::ShiftModifier, control<platform::Grid>(list, "fgrResduArmzn"), 1},
                 {Qt::NoModifier, control<platform::Grid>(list, "fgrResduArmznFora"), 2},
                 {Qt::NoModifier, control<platform::Grid>(list, "fgrResduDisps"), 3}};
    for (const auto& m : moves) {
        QTest::keyClick(focused(), Qt::Key_Tab, m.modifiers);
        ASSERT_EQ(focused(), m.grid);
        EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", m.option)->isChecked()) << m.option;
        // The buttons follow the grid just entered: altering is possible only if it has a row
        // besides its headers.
        EXPECT_EQ(control<QPushButton>(list, "cmdAlterar")->isEnabled(), m.grid->Rows() > 1) << m.option;
    }
    // The commands act on the grid the user is in.
    click(control<QPushButton>(list, "cmdIncluir"));
    EXPECT_EQ(FakeEdit::handedTo, "frmResduDisps");
    EXPECT_EQ(FakeEdit::handed.operation, "Incluir_ResduDisps");
    host.currentScreen()->close();

    // An arrow on the last command goes round to the wastes.
    list = openList();
    pickWaste(list, kPlastics);
    // Option 4 is ticked first so that the change to 0 at the end can come only from the arrow
    // key.
    tick(control<QRadioButton>(list, "optOperacao", 4));
    control<QPushButton>(list, "cmdContinuar")->setFocus();
    // The focus reaches the grid by a key here, so it counts as the user's move and chooses the
    // option, unlike a focus set by code.
    QTest::keyClick(control<QPushButton>(list, "cmdContinuar"), Qt::Key_Right);
    ASSERT_EQ(focused(), control<platform::Grid>(list, "fgrResdu"));
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 0)->isChecked());

    // The focus coming back with the window chooses nothing.
    tick(control<QRadioButton>(list, "optOperacao", 3));
    // Option 3 and the focus in the waste grid are set apart on purpose. If the return of the
    // window counted as entering the grid, the option would jump to 0.
    control<platform::Grid>(list, "fgrResdu")->setFocus();
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(list);
    ASSERT_EQ(focused(), control<platform::Grid>(list, "fgrResdu"));
    EXPECT_TRUE(control<QRadioButton>(list, "optOperacao", 3)->isChecked());
}

}  // namespace

#include "waste_list_test.moc"
