#include "core/context.h"
#include "core/grid_keys.h"
#include "platform/grid.h"
#include "sections/monitoring/edit_task.h"
#include "sections/monitoring/frmMontrEmissConsl.h"
#include "sections/monitoring/screens.h"
#include "support/section_test.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using monitoring::frmMontrEmissConsl;
using monitoring::MonitoringTask;
using monitoring::PointKey;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::DeclarationKey;
using testing_support::control;
using testing_support::controls;

namespace {

// Stands in for the point editor: keeps what it is handed and answers as told.
class FakeEditor : public monitoring::MonitoringEditScreen {
    Q_OBJECT
public:
    FakeEditor(core::Context& ctx, bool found) : MonitoringEditScreen(ctx, QStringLiteral("frmMontrEmiss")), found_(found) {}
    bool prepare(const MonitoringTask& task) override
    {
        handed = task;
        ++handings;
        return found_;
    }
    static inline MonitoringTask handed;
    static inline int handings = 0;

private:
    bool found_;
};

const PointKey kChimney{0, "AR", 1, 0};
const PointKey kCooling{1, "AG", 100202, 1};
const PointKey kPainting{1, "AG", 999001, 2};

// Declaration A (the fixture's chimney 1 and cooling effluent 100202, plus
// the paint shop's own effluent 999001 on step 2 with its own pollutant 901)
// and declaration B, the fixture again under another code, whose effluent
// 999001 names pollutant 901 otherwise. Parameters whose periodicity the
// dictionary lacks (99) are stored but not listed: one on the cooling
// effluent, one on the paint effluent.
class MonitoringPointsTest : public testing_support::SectionTest {
protected:
    MonitoringPointsTest()
    {
        monitoring::registerScreens(store.navigator);
        store.navigator.registerScreen("frmMontrEmissConsl",
                                       [](core::Context& c) { return new frmMontrEmissConsl(c); });
        registerEditor(true);
        host.standIn("frmEntrg");
        // The monitoring question with its answer pair.
        store.navigator.registerScreen("frmMontrConsl", [](core::Context& ctx) {
            auto* screen = new core::Screen(ctx, "frmMontrConsl");
            for (int i = 0; i < 2; ++i)
                (new QCheckBox(screen))->setObjectName(QString("chkMontr(%1)").arg(i));
            return screen;
        });
        FakeEditor::handings = 0;

        a = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::DeclarationData other;
        other.nseqnc = 7654320;
        b = testing_support::fullDeclarationWithEverySection(store.db(), other);
        for (const DeclarationKey& k : {a, b}) {
            insert(k, "AGUA", {{"NUNIDD", 1}, {"NPROCSIDENT", 2}, {"NPROCS", 999001},
                               {"DDESPJ", k == a ? "EFLUENTE DA PINTURA" : "LAVAGEM"}});
            insert(k, "AGUAPOLNT", {{"NUNIDD", 1}, {"NPROCS", 999001}, {"NPROCSIDENT", 2}, {"NPOLNT", 901},
                                    {"DPOLNT", k == a ? "TINTA XYZ" : "SOLVENTE DE B"}});
        }
        // Pollutant 901 of another effluent of A names it otherwise too.
        insert(a, "AGUAPOLNT", {{"NUNIDD", 1}, {"NPROCS", 100202}, {"NPROCSIDENT", 1}, {"NPOLNT", 901},
                                {"DPOLNT", "OUTRO NOME"}});
        point(b, kPainting);
        parameter(b, kPainting, 901, 5);
        parameter(a, kCooling, 101, 99);
        point(a, kPainting);
        parameter(a, kPainting, 901, 5);
        parameter(a, kPainting, 106, 2);
        parameter(a, kPainting, 100, 99);
        testing_support::openDeclaration(store.ctx, a, "INDÚSTRIA EXEMPLO LTDA");
    }

    void registerEditor(bool found)
    {
        store.navigator.registerScreen("frmMontrEmiss",
                                       [found](core::Context& c) { return new FakeEditor(c, found); });
    }

    using Values = QList<std::pair<const char*, QVariant>>;
    void insert(const DeclarationKey& k, const char* table, const Values& values)
    {
        QStringList columns = {"NMUNCP", "NSEQNC", "AINFRM"};
        QVariantList params = id(k);
        for (const auto& [c, v] : values) {
            columns << c;
            params << v;
        }
        QStringList marks(columns.size(), QStringLiteral("?"));
        store.db().execute(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", ")),
                           params);
    }
    static Values keyValues(const PointKey& p)
    {
        return {{"NUNIDD", p.nunidd}, {"IMONTR", p.imontr}, {"NMONTR", p.nmontr}, {"NMONTRIDENT", p.nmontrident}};
    }
    void point(const DeclarationKey& k, const PointKey& p) { insert(k, "EMPRSMONTR", keyValues(p)); }
    void parameter(const DeclarationKey& k, const PointKey& p, int npolnt, int nperdc)
    {
        insert(k, "EMPRSMONTRPOLNT", keyValues(p) + Values{{"NPOLNT", npolnt}, {"NPERDC", nperdc}});
    }

    // Rows of a point, or of its parameters.
    int stored(const char* table, const DeclarationKey& k, const PointKey& p)
    {
        return store.db()
            .scalar(QString("SELECT count(*) FROM %1 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? "
                            "AND IMONTR = ? AND NMONTR = ? AND NMONTRIDENT = ?")
                        .arg(table),
                    id(k) + QVariantList{p.nunidd, p.imontr, p.nmontr, p.nmontrident})
            .toInt();
    }
    QString summary(const DeclarationKey& k)
    {
        const QVariant v = store.db().scalar(
            "SELECT IMONTR FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?", id(k));
        return v.isNull() ? QStringLiteral("null") : v.toString();
    }

    frmMontrEmissConsl* openList() { return open<frmMontrEmissConsl>("frmMontrEmissConsl"); }

    static QStringList row(platform::Grid* grid, int r)
    {
        QStringList out;
        for (int c = 0; c < grid->Cols(); ++c)
            out << grid->TextMatrix(r, c);
        return out;
    }
    static QStringList column(platform::Grid* grid, int c)
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, c);
        return out;
    }
    static QString option(frmMontrEmissConsl* list)
    {
        for (QRadioButton* o : controls<QRadioButton>(list, "optOperacao"))
            if (o->isChecked())
                return o->text();
        return {};
    }
    // The enabled commands, as "IAE" with a dash for each disabled one.
    static QString commands(frmMontrEmissConsl* list)
    {
        return QString(control<QPushButton>(list, "cmdIncluir")->isEnabled() ? "I" : "-") +
            (control<QPushButton>(list, "cmdAlterar")->isEnabled() ? "A" : "-") +
            (control<QPushButton>(list, "cmdExcluir")->isEnabled() ? "E" : "-");
    }
    static void doubleClickRow(platform::Grid* grid, int r)
    {
        const QRect cell = grid->visualRect(grid->model()->index(r - 1, 0));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // An empty list: the fixture's points of A go.
    void emptyA()
    {
        store.db().execute("DELETE FROM EMPRSMONTRPOLNT WHERE NSEQNC = ?", QVariantList{a.code.nseqnc});
        store.db().execute("DELETE FROM EMPRSMONTR WHERE NSEQNC = ?", QVariantList{a.code.nseqnc});
    }

    DeclarationKey a, b;
};

TEST_F(MonitoringPointsTest, ListsThePointsAndParametersOfTheOpenDeclaration)
{
    auto* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Monitoramento de Emissões de Poluentes");
    EXPECT_EQ(control<QLineEdit>(list, "txtQDX")->text(), "258 123456-0");
    EXPECT_TRUE(control<QLineEdit>(list, "txtdUniddProdt")->isHidden());
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrMontrEmiss"), 0),
              (QStringList{"Tipo", "Unidade", "Despejo/Chaminé", "Nº Etapa (se despejo)", "", ""}));
    // B's points are not listed; the hidden columns hold the point's code and unit.
    ASSERT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Rows(), 4);
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrMontrEmiss"), 1), (QStringList{"Chaminé", " ", "1", "", "1", ""}));
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrMontrEmiss"), 2), (QStringList{"Despejo", "LINHA DE EXTRUSÃO",
                                                        "Água de resfriamento sem contato", "1", "100202", "1"}));
    // An effluent the dictionary lacks shows the declaration's own text.
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrMontrEmiss"), 3),
              (QStringList{"Despejo", "LINHA DE EXTRUSÃO", "EFLUENTE DA PINTURA", "2", "999001", "1"}));
    EXPECT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->ColWidth(4), 0);
    EXPECT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->ColWidth(5), 0);

    EXPECT_EQ(row(control<platform::Grid>(list, "fgrEmissParmt"), 0), (QStringList{"Parâmetro", "Periodicidade", ""}));
    EXPECT_EQ(control<platform::Grid>(list, "fgrEmissParmt")->ColWidth(2), 0);
    ASSERT_EQ(control<platform::Grid>(list, "fgrEmissParmt")->Rows(), 2);
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrEmissParmt"), 1),
              (QStringList{"Óxidos de nitrogênio", "Semestral", "503"}));

    // The company's own pollutant is named by this effluent of this
    // declaration, once; an unknown periodicity is not listed.
    clickRow(control<platform::Grid>(list, "fgrMontrEmiss"), 3);
    ASSERT_EQ(control<platform::Grid>(list, "fgrEmissParmt")->Rows(), 3);
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrEmissParmt"), 1), (QStringList{"TINTA XYZ", "Mensal", "901"}));
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrEmissParmt"), 2),
              (QStringList{"Demanda bioquímica de oxigênio (DBO 5,20)", "Diária", "106"}));
    QTest::keyClick(control<platform::Grid>(list, "fgrMontrEmiss"), Qt::Key_Up);
    EXPECT_EQ(column(control<platform::Grid>(list, "fgrEmissParmt"), 2), (QStringList{"106"}));
    EXPECT_EQ(control<platform::Grid>(list, "fgrEmissParmt")->TextMatrix(0, 1), "Periodicidade");

    // Declaration B lists its own texts.
    list->close();
    testing_support::openDeclaration(store.ctx, b);
    list = openList();
    ASSERT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Rows(), 4);
    EXPECT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->TextMatrix(3, 2), "LAVAGEM");
    clickRow(control<platform::Grid>(list, "fgrMontrEmiss"), 3);
    EXPECT_EQ(column(control<platform::Grid>(list, "fgrEmissParmt"), 0), (QStringList{"SOLVENTE DE B"}));
}

TEST_F(MonitoringPointsTest, AnOwnEffluentIsNamedByItsPointsUnit)
{
    // A transfer file may use the paint shop's own code in another unit,
    // stored before the paint shop's row.
    store.db().execute("DELETE FROM AGUA WHERE NSEQNC = ? AND NPROCS = 999001", QVariantList{a.code.nseqnc});
    insert(a, "AGUA", {{"NUNIDD", 2}, {"NPROCSIDENT", 1}, {"NPROCS", 999001}, {"DDESPJ", "EFLUENTE DAS CALDEIRAS"}});
    insert(a, "AGUA", {{"NUNIDD", 1}, {"NPROCSIDENT", 2}, {"NPROCS", 999001}, {"DDESPJ", "EFLUENTE DA PINTURA"}});
    auto* list = openList();
    ASSERT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Rows(), 4);
    EXPECT_EQ(row(control<platform::Grid>(list, "fgrMontrEmiss"), 3),
              (QStringList{"Despejo", "LINHA DE EXTRUSÃO", "EFLUENTE DA PINTURA", "2", "999001", "1"}));
}

TEST_F(MonitoringPointsTest, OperationChoiceAndCommandsFollowTheSelection)
{
    auto* list = openList();
    ASSERT_TRUE(list);
    // The first point is a chimney: its option, only "&Excluir".
    EXPECT_EQ(option(list), "Chaminé");
    EXPECT_EQ(commands(list), "--E");

    // A point option that is not the selected point's does not stay.
    tick(control<QRadioButton>(list, "optOperacao", 0));
    EXPECT_EQ(option(list), "Chaminé");
    clickRow(control<platform::Grid>(list, "fgrMontrEmiss"), 2);
    EXPECT_EQ(option(list), "Despejo");
    tick(control<QRadioButton>(list, "optOperacao", 1));
    EXPECT_EQ(option(list), "Despejo");
    EXPECT_EQ(commands(list), "--E");

    tick(control<QRadioButton>(list, "optOperacao", 2));
    EXPECT_EQ(commands(list), "-AE");
    // Back on a point, its option; a click on a parameter readies "&Excluir".
    clickRow(control<platform::Grid>(list, "fgrMontrEmiss"), 3);
    EXPECT_EQ(option(list), "Despejo");
    EXPECT_EQ(commands(list), "--E");
    clickRow(control<platform::Grid>(list, "fgrEmissParmt"), 2);
    EXPECT_EQ(option(list), "Parâmetro");
    EXPECT_EQ(commands(list), "-AE");
    EXPECT_TRUE(control<QPushButton>(list, "cmdExcluir")->hasFocus());
    // Moving through the parameters by key keeps "Parâmetro".
    control<platform::Grid>(list, "fgrEmissParmt")->setFocus();
    QTest::keyClick(control<platform::Grid>(list, "fgrEmissParmt"), Qt::Key_Up);
    EXPECT_EQ(control<platform::Grid>(list, "fgrEmissParmt")->Row(), 1);
    EXPECT_EQ(option(list), "Parâmetro");
    // Moving through the points by key follows each point's kind.
    control<platform::Grid>(list, "fgrMontrEmiss")->setFocus();
    QTest::keyClick(control<platform::Grid>(list, "fgrMontrEmiss"), Qt::Key_Up);
    QTest::keyClick(control<platform::Grid>(list, "fgrMontrEmiss"), Qt::Key_Up);
    EXPECT_EQ(option(list), "Chaminé");
    EXPECT_EQ(commands(list), "--E");
    list->close();

    // A point without parameters: under "Parâmetro" nothing to act on.
    point(a, {0, "AR", 7, 0});
    list = openList();
    clickRow(control<platform::Grid>(list, "fgrMontrEmiss"), 4);
    EXPECT_EQ(control<platform::Grid>(list, "fgrEmissParmt")->Rows(), 1);
    tick(control<QRadioButton>(list, "optOperacao", 2));
    EXPECT_EQ(commands(list), "---");
    list->close();

    // No point at all: nothing enabled, "Despejo" stays, and the parameter
    // grid asks for a point first.
    emptyA();
    list = openList();
    EXPECT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Rows(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "fgrEmissParmt")->Rows(), 1);
    EXPECT_EQ(option(list), "Despejo");
    EXPECT_EQ(commands(list), "---");
    tick(control<QRadioButton>(list, "optOperacao", 1));
    EXPECT_EQ(commands(list), "---");
    store.dialogs.expect("Cadastrar Emissão para Parâmetro", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    QTest::mouseDClick(control<platform::Grid>(list, "fgrEmissParmt")->viewport(), Qt::LeftButton, {}, QPoint(20, 40));
    store.dialogs.verifyDone();
    EXPECT_EQ(option(list), "Parâmetro");
    EXPECT_EQ(FakeEditor::handings, 0);
    EXPECT_EQ(host.currentScreen(), list);
}

TEST_F(MonitoringPointsTest, RemembersRowsAcrossOpeningsAndDeclarations)
{
    auto& remembered = store.ctx.gLinhaGrade;
    remembered[core::grid_keys::gLinhaGradeMontrEmiss] = 3;
    remembered[core::grid_keys::gLinhaGradeEmissParmt] = 2;
    auto* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Row(), 3);
    EXPECT_EQ(control<platform::Grid>(list, "fgrEmissParmt")->Row(), 2);
    EXPECT_EQ(control<platform::Grid>(list, "fgrEmissParmt")->TextMatrix(2, 2), "106");
    // Coming to the remembered parameter chose "Parâmetro".
    EXPECT_EQ(option(list), "Parâmetro");
    EXPECT_EQ(commands(list), "-AE");
    list->close();
    EXPECT_EQ(remembered[core::grid_keys::gLinhaGradeMontrEmiss], 3);
    EXPECT_EQ(remembered[core::grid_keys::gLinhaGradeEmissParmt], 2);

    // Another declaration with fewer rows: the last of each.
    store.db().execute("DELETE FROM EMPRSMONTRPOLNT WHERE NSEQNC = ? AND NPOLNT = 901", QVariantList{b.code.nseqnc});
    store.db().execute("DELETE FROM EMPRSMONTR WHERE NSEQNC = ? AND NMONTR = 999001", QVariantList{b.code.nseqnc});
    testing_support::openDeclaration(store.ctx, b);
    list = openList();
    EXPECT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Rows(), 3);
    EXPECT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Row(), 2);
    EXPECT_EQ(control<platform::Grid>(list, "fgrEmissParmt")->Row(), 1);
    EXPECT_EQ(option(list), "Despejo");
    list->close();

    // Nothing remembered: the first rows.
    remembered[core::grid_keys::gLinhaGradeMontrEmiss] = 0;
    remembered[core::grid_keys::gLinhaGradeEmissParmt] = 0;
    list = openList();
    EXPECT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Row(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "fgrEmissParmt")->Row(), 1);
    EXPECT_EQ(option(list), "Chaminé");
}

TEST_F(MonitoringPointsTest, HandsTheEditorThePointByItsHiddenKey)
{
    // A double click on a parameter alters it; the list makes way.
    auto* list = openList();
    ASSERT_TRUE(list);
    clickRow(control<platform::Grid>(list, "fgrMontrEmiss"), 3);
    doubleClickRow(control<platform::Grid>(list, "fgrEmissParmt"), 1);
    EXPECT_EQ(FakeEditor::handed.operation, core::Operation::Alter);
    EXPECT_EQ(FakeEditor::handed.point, kPainting);
    EXPECT_EQ(FakeEditor::handed.npolnt, 901);
    EXPECT_EQ(host.currentScreen()->formName(), "frmMontrEmiss");
    EXPECT_EQ(store.ctx.gLinhaGrade[core::grid_keys::gLinhaGradeMontrEmiss], 3);

    // "&Alterar" on the chimney's parameter.
    list = openList();
    clickRow(control<platform::Grid>(list, "fgrMontrEmiss"), 1);
    tick(control<QRadioButton>(list, "optOperacao", 2));
    click(control<QPushButton>(list, "cmdAlterar"));
    EXPECT_EQ(FakeEditor::handed.operation, core::Operation::Alter);
    EXPECT_EQ(FakeEditor::handed.point, kChimney);
    EXPECT_EQ(FakeEditor::handed.npolnt, 503);

    // A double click on the empty parameter grid of a point includes its first one.
    point(a, {0, "AR", 7, 0});
    list = openList();
    clickRow(control<platform::Grid>(list, "fgrMontrEmiss"), 4);
    QTest::mouseDClick(control<platform::Grid>(list, "fgrEmissParmt")->viewport(), Qt::LeftButton, {}, QPoint(20, 40));
    EXPECT_EQ(FakeEditor::handed.operation, core::Operation::Include);
    EXPECT_EQ(FakeEditor::handed.point, (PointKey{0, "AR", 7, 0}));
    EXPECT_EQ(FakeEditor::handed.npolnt, 0);
    EXPECT_EQ(FakeEditor::handings, 3);

    // An editor that finds nothing leaves the list where it was.
    registerEditor(false);
    list = openList();
    clickRow(control<platform::Grid>(list, "fgrMontrEmiss"), 2);
    store.dialogs.expect("Registro não encontrado.", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    doubleClickRow(control<platform::Grid>(list, "fgrEmissParmt"), 1);
    store.dialogs.verifyDone();
    EXPECT_EQ(FakeEditor::handed.point, kCooling);
    EXPECT_EQ(FakeEditor::handed.npolnt, 106);
    EXPECT_EQ(host.currentScreen(), list);
}

// One deletion: the option and rows it is made on, and the rows left of the
// three points of A: {point rows, parameter rows} each.
struct Deletion {
    const char* name;
    int option;
    int pointRow;
    int parameterRow;  // 0: none clicked
    int left[3][2];    // chimney, cooling, painting
    int listed;        // points listed after
};

void PrintTo(const Deletion& d, std::ostream* os)
{
    *os << d.name;
}

class MonitoringDeletions : public MonitoringPointsTest, public ::testing::WithParamInterface<Deletion> {};

TEST_P(MonitoringDeletions, LeaveTheRowsTheyShould)
{
    const Deletion& d = GetParam();
    auto* list = openList();
    ASSERT_TRUE(list);
    clickRow(control<platform::Grid>(list, "fgrMontrEmiss"), d.pointRow);
    if (d.parameterRow > 0)
        clickRow(control<platform::Grid>(list, "fgrEmissParmt"), d.parameterRow);
    tick(control<QRadioButton>(list, "optOperacao", d.option));
    store.dialogs.expect("Confirma Exclusão?", Answer::Yes, Buttons::YesNo, Icon::Question, "QDX");
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    const PointKey points[3] = {kChimney, kCooling, kPainting};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored("EMPRSMONTR", a, points[i]), d.left[i][0]);
        EXPECT_EQ(stored("EMPRSMONTRPOLNT", a, points[i]), d.left[i][1]);
        // B keeps everything.
        EXPECT_EQ(stored("EMPRSMONTR", b, points[i]), 1);
    }
    EXPECT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Rows() - 1, d.listed);
    // The list is back on the point option of the selected point.
    EXPECT_EQ(option(list),
              control<platform::Grid>(list, "fgrMontrEmiss")
                  ->TextMatrix(control<platform::Grid>(list, "fgrMontrEmiss")->Row(), 0));
    EXPECT_EQ(commands(list), "--E");
    // The user's effluent keeps its own text after the grids are read again.
    EXPECT_TRUE(
        control<platform::Grid>(list, "fgrMontrEmiss")->findItems("EFLUENTE DA PINTURA", Qt::MatchExactly).size() ==
        (d.left[2][0] ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Points, MonitoringDeletions,
    ::testing::Values(
        // A point goes with every parameter, the unlisted one too.
        Deletion{"painting point", 0, 3, 0, {{1, 1}, {1, 2}, {0, 0}}, 2},
        Deletion{"chimney point", 1, 1, 0, {{0, 0}, {1, 2}, {1, 3}}, 2},
        // One of several parameters: the point stays.
        Deletion{"painting parameter", 2, 3, 1, {{1, 1}, {1, 2}, {1, 2}}, 3},
        // The only listed parameter, with an unlisted one stored: the point stays.
        Deletion{"cooling parameter", 2, 2, 1, {{1, 1}, {1, 1}, {1, 3}}, 3},
        // The only parameter: the point goes with it.
        Deletion{"chimney parameter", 2, 1, 1, {{0, 0}, {1, 2}, {1, 3}}, 2}),
    [](const ::testing::TestParamInfo<Deletion>& info) {
        return QString::fromLatin1(info.param.name).replace(' ', '_').toStdString();
    });

TEST_F(MonitoringPointsTest, DeletionDeclinedOrFailedChangesNothing)
{
    auto* list = openList();
    ASSERT_TRUE(list);
    clickRow(control<platform::Grid>(list, "fgrMontrEmiss"), 2);
    clickRow(control<platform::Grid>(list, "fgrEmissParmt"), 1);
    ASSERT_EQ(option(list), "Parâmetro");
    // Declined: the selection comes back to the point and its option.
    store.dialogs.expect("Confirma Exclusão?", Answer::No, Buttons::YesNo, Icon::Question, "QDX");
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(stored("EMPRSMONTRPOLNT", a, kCooling), 2);
    EXPECT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Row(), 2);
    EXPECT_EQ(option(list), "Despejo");
    EXPECT_EQ(commands(list), "--E");

    // A refused statement takes the whole deletion back; the grids stay.
    store.db().executeScript(
        "CREATE TRIGGER refused BEFORE DELETE ON EMPRSMONTR BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    clickRow(control<platform::Grid>(list, "fgrMontrEmiss"), 3);
    store.dialogs.expect("Confirma Exclusão?", Answer::Yes);
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:refused", Answer::Ok);
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(stored("EMPRSMONTR", a, kPainting), 1);
    EXPECT_EQ(stored("EMPRSMONTRPOLNT", a, kPainting), 3);
    EXPECT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Rows(), 4);
    EXPECT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Row(), 3);
    store.db().executeScript("DROP TRIGGER refused;");

    // The last point deleted: its row is past the new end, the selection
    // stays on the first point and takes its option.
    store.dialogs.expect("Confirma Exclusão?", Answer::Yes);
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok);
    click(control<QPushButton>(list, "cmdExcluir"));
    store.dialogs.verifyDone();
    EXPECT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Rows(), 3);
    EXPECT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Row(), 1);
    EXPECT_EQ(option(list), "Chaminé");
    EXPECT_EQ(column(control<platform::Grid>(list, "fgrEmissParmt"), 2), (QStringList{"503"}));

    // Every point deleted: nothing is left to act on.
    for (int i = 0; i < 2; ++i) {
        store.dialogs.expect("Confirma Exclusão?", Answer::Yes);
        store.dialogs.expect("Excluído com Sucesso", Answer::Ok);
        click(control<QPushButton>(list, "cmdExcluir"));
    }
    store.dialogs.verifyDone();
    EXPECT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Rows(), 1);
    EXPECT_EQ(control<platform::Grid>(list, "fgrEmissParmt")->Rows(), 1);
    EXPECT_EQ(commands(list), "---");
    EXPECT_EQ(rows("EMPRSMONTR", a), 0);
    EXPECT_EQ(rows("EMPRSMONTRPOLNT", a), 0);
}

// --- By keys alone -------------------------------------------------------------

// Entering a grid by Tab or Shift+Tab chooses its option as a click does, so
// that the access keys act on the grid the focus is in.
TEST_F(MonitoringPointsTest, EnteringAGridByTheKeysChoosesItsOption)
{
    using testing_support::focused;
    auto* list = openList();
    ASSERT_TRUE(list);
    control<platform::Grid>(list, "fgrMontrEmiss")->setFocus();
    QTest::keyClick(control<platform::Grid>(list, "fgrMontrEmiss"), Qt::Key_Down);
    QTest::keyClick(control<platform::Grid>(list, "fgrMontrEmiss"), Qt::Key_Down);
    ASSERT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Row(), 3);
    ASSERT_EQ(option(list), "Despejo");

    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), control<platform::Grid>(list, "fgrEmissParmt"));
    EXPECT_EQ(option(list), "Parâmetro");
    EXPECT_EQ(commands(list), "-AE");
    // Alt+E deletes the parameter, the point keeps the others.
    store.dialogs.expect("Confirma Exclusão?", Answer::Yes).expect("Excluído com Sucesso");
    QTest::keyClick(list->windowHandle(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.dialogs.done(); }));
    EXPECT_EQ(stored("EMPRSMONTR", a, kPainting), 1);
    EXPECT_EQ(stored("EMPRSMONTRPOLNT", a, kPainting), 2);

    // Back on the points, the selected point's option: Alt+E acts on it.
    ASSERT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Row(), 3);
    tick(control<QRadioButton>(list, "optOperacao", 2));
    control<platform::Grid>(list, "fgrEmissParmt")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), control<platform::Grid>(list, "fgrMontrEmiss"));
    EXPECT_EQ(option(list), "Despejo");
    EXPECT_EQ(commands(list), "--E");
    store.dialogs.expect("Confirma Exclusão?", Answer::No);
    QTest::keyClick(list->windowHandle(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.dialogs.done(); }));
    EXPECT_EQ(stored("EMPRSMONTRPOLNT", a, kPainting), 2);
    store.dialogs.verifyDone();
}

// After a deletion the next Enter keeps the user on the list: the focus is
// on the points the list comes back to, even when none is left.
TEST_F(MonitoringPointsTest, AfterADeletionEnterStaysOnTheList)
{
    using testing_support::focused;
    auto* list = openList();
    ASSERT_TRUE(list);
    const struct {
        int pointRow;
        int parameterRow;  // 0: the point is deleted
        int pointsLeft;
    } deletions[] = {{3, 1, 3}, {3, 0, 2}, {2, 0, 1}, {1, 0, 0}};
    for (const auto& d : deletions) {
        SCOPED_TRACE(d.pointsLeft);
        clickRow(control<platform::Grid>(list, "fgrMontrEmiss"), d.pointRow);
        if (d.parameterRow > 0)
            clickRow(control<platform::Grid>(list, "fgrEmissParmt"), d.parameterRow);
        store.dialogs.expect("Confirma Exclusão?", Answer::Yes).expect("Excluído com Sucesso");
        click(control<QPushButton>(list, "cmdExcluir"));
        store.dialogs.verifyDone();
        ASSERT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Rows() - 1, d.pointsLeft);
        EXPECT_EQ(focused(), control<platform::Grid>(list, "fgrMontrEmiss"));
        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_EQ(host.currentScreen(), list);
    }
    EXPECT_EQ(commands(list), "---");
}

// The parameter editor is reached by keys as by the double click: Enter or
// Space on the parameters alters the selected one, includes on an empty
// grid, and asks for a point when there is none.
TEST_F(MonitoringPointsTest, EnterAndSpaceOnTheParametersDoWhatTheDoubleClickDoes)
{
    point(a, {0, "AR", 7, 0});
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        auto* list = openList();
        ASSERT_TRUE(list);
        clickRow(control<platform::Grid>(list, "fgrMontrEmiss"), 3);
        control<platform::Grid>(list, "fgrEmissParmt")->setFocus();
        QTest::keyClick(control<platform::Grid>(list, "fgrEmissParmt"), Qt::Key_Down);
        ASSERT_EQ(control<platform::Grid>(list, "fgrEmissParmt")->Row(), 2);
        QTest::keyClick(control<platform::Grid>(list, "fgrEmissParmt"), key);
        ASSERT_EQ(host.currentScreen()->formName(), "frmMontrEmiss");
        EXPECT_EQ(FakeEditor::handed.operation, core::Operation::Alter);
        EXPECT_EQ(FakeEditor::handed.point, kPainting);
        EXPECT_EQ(FakeEditor::handed.npolnt, 106);

        list = openList();
        clickRow(control<platform::Grid>(list, "fgrMontrEmiss"), 4);
        ASSERT_EQ(control<platform::Grid>(list, "fgrEmissParmt")->Rows(), 1);
        control<platform::Grid>(list, "fgrEmissParmt")->setFocus();
        QTest::keyClick(control<platform::Grid>(list, "fgrEmissParmt"), key);
        ASSERT_EQ(host.currentScreen()->formName(), "frmMontrEmiss");
        EXPECT_EQ(FakeEditor::handed.operation, core::Operation::Include);
        EXPECT_EQ(FakeEditor::handed.point, (PointKey{0, "AR", 7, 0}));
    }
    EXPECT_EQ(FakeEditor::handings, 6);

    emptyA();
    auto* list = openList();
    control<platform::Grid>(list, "fgrEmissParmt")->setFocus();
    store.dialogs.expect("Cadastrar Emissão para Parâmetro", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    QTest::keyClick(control<platform::Grid>(list, "fgrEmissParmt"), Qt::Key_Space);
    store.dialogs.verifyDone();
    EXPECT_EQ(host.currentScreen(), list);
    EXPECT_EQ(FakeEditor::handings, 6);
}

TEST_F(MonitoringPointsTest, LeavingWritesTheSummaryFromTheStoredParameters)
{
    store.db().execute("UPDATE EMPRSINVNT SET IMONTR = NULL");
    // Only effluent parameters: "AG", then on to the delivery.
    store.db().execute("DELETE FROM EMPRSMONTRPOLNT WHERE IMONTR = 'AR' AND NSEQNC = ?", QVariantList{a.code.nseqnc});
    auto* list = openList();
    ASSERT_TRUE(list);
    click(control<QPushButton>(list, "cmdContinuar"));
    EXPECT_EQ(summary(a), "AG");
    EXPECT_EQ(summary(b), "null");
    EXPECT_EQ(host.shown.last(), "frmEntrg");

    // Back to the question, which keeps its own answer while points are listed.
    store.db().execute("DELETE FROM EMPRSMONTRPOLNT WHERE IMONTR = 'AG' AND NSEQNC = ?", QVariantList{a.code.nseqnc});
    list = openList();
    ASSERT_EQ(control<platform::Grid>(list, "fgrMontrEmiss")->Rows(), 4);
    click(control<QPushButton>(list, "cmdVoltar"));
    EXPECT_EQ(summary(a), " ");
    ASSERT_EQ(host.shown.last(), "frmMontrConsl");
    EXPECT_FALSE(testing_support::find<QCheckBox>(host.currentScreen(), "chkMontr(1)")->isChecked());

    // No point: the question comes back answered "não".
    emptyA();
    list = openList();
    click(control<QPushButton>(list, "cmdVoltar"));
    ASSERT_EQ(host.shown.last(), "frmMontrConsl");
    EXPECT_TRUE(testing_support::find<QCheckBox>(host.currentScreen(), "chkMontr(1)")->isChecked());
    EXPECT_FALSE(testing_support::find<QCheckBox>(host.currentScreen(), "chkMontr(0)")->isChecked());

    // A failed write keeps the list open, either way.
    store.db().executeScript(
        "CREATE TRIGGER refused BEFORE UPDATE ON EMPRSINVNT BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    list = openList();
    for (QPushButton* leave : {control<QPushButton>(list, "cmdContinuar"), control<QPushButton>(list, "cmdVoltar")}) {
        store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:refused", Answer::Ok);
        click(leave);
        store.dialogs.verifyDone();
        EXPECT_EQ(host.currentScreen(), list);
    }
}

}  // namespace

#include "monitoring_points_test.moc"
