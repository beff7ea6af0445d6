// The monitored point editor: how the list's point presets its frames and
// choosers, what each chooser offers, the checks of "&Ok", the saves with
// their tails, the refusals and failures, and the ways back to the list.
#include "core/context.h"
#include "core/navigator.h"
#include "sections/monitoring/edit_task.h"
#include "sections/monitoring/screens.h"
#include "support/section_test.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include <utility>
#include <vector>

using monitoring::MonitoringEditScreen;
using monitoring::MonitoringTask;
using monitoring::PointKey;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::DeclarationKey;
using testing_support::focused;

namespace {

constexpr core::Operation kIncluir = core::Operation::Include;
constexpr core::Operation kAlterar = core::Operation::Alter;
// The expected texts are compared with what the dialogs receive, so a change of wording in the
// editor has to be repeated here.
const QString kMais = QStringLiteral("Incluído com Sucesso. Deseja incluir mais?");
const QString kAlterado = QStringLiteral("Alterado com Sucesso.");
const QString kPoluente = QStringLiteral("Seleção Obrigatória do Poluente");
const QString kPeriodicidade = QStringLiteral("Seleção Obrigatória da Periodicidade");

// Points of the open declaration.
const PointKey kCooling{1, "AG", 100202, 1};  // unit 1, parameters 106 (Mensal) and 901 (Trimestral)
const PointKey kTwin{3, "AG", 100101, 1};     // unit 3, described as unit 1 is; flow not given
// The key's fields change meaning with the kind. For "AG" they are unit, effluent code and step;
// for "AR" the third is the chimney number, and unit and step are 0.
const PointKey kBoiler{0, "AR", 1, 0};        // chimney 1, parameter 503 (Semestral)
const PointKey kBare{0, "AR", 2, 0};          // chimney 2, no measure given

using Values = std::vector<std::pair<const char*, QVariant>>;

// The fixture's declaration and a second one of another company; the open
// one adds a unit with the first unit's description, more effluents (one of
// the company's own, one with the code 999000), a pollutant of its own, a
// bare chimney and a periodicity stored out of code order.
class MonitoringEditor : public testing_support::SectionTest {
protected:
    MonitoringEditor()
    {
        monitoring::registerScreens(store.navigator);
        host.standIn(QStringLiteral("frmMontrEmissConsl"));
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::DeclarationData second;
        // A different number keeps the second declaration's keys apart from the first; the rest of
        // its data is the same, so a query that forgets the declaration would find matching rows.
        second.nseqnc = 7654321;
        other = testing_support::fullDeclarationWithEverySection(store.db(), second);

        // Unit 3 takes the description of unit 1 on purpose: the two can be told apart by code but
        // not by text.
        put(key, "EMPRSUNIDD", {{"NUNIDD", 3}, {"DUNIDD", "LINHA DE EXTRUSÃO"}, {"IUNIDD", "P"}});
        effluent(key, 3, 1, 100101, {}, QVariant());
        pollutant(key, 3, 100101, 1, 203);
        point(key, kTwin, 203, 2);

        effluent(key, 1, 2, 100101, {}, 3.0);
        pollutant(key, 1, 100101, 2, 203);
        effluent(key, 1, 2, 999001, "Purga da torre", 1.5);
        pollutant(key, 1, 999001, 2, 204);
        effluent(key, 1, 3, 999000, "Código limite", 1.0);
        pollutant(key, 1, 999000, 3, 205);
        // The same code as "Purga da torre" with another text in unit 2. A text looked up by code
        // alone could then show the wrong one, which the chooser test would catch.
        effluent(key, 2, 1, 999001, "Purga da caldeira", 2.0);
        pollutant(key, 2, 999001, 1, 204);
        // A pollutant of the cooling water that has no parameter yet. The inclusion tests rely on
        // it as "Temperatura", free to be added.
        pollutant(key, 1, 100202, 1, 101);
        put(key, "AGUAPOLNT",
            {{"NUNIDD", 1}, {"NPROCS", 100202}, {"NPROCSIDENT", 1}, {"NPOLNT", 901}, {"DPOLNT", "Corante próprio"}});
        // The cooling point is already stored by the fixture, so this adds a parameter to it;
        // point would insert the point's own row a second time.
        parameter(key, kCooling, 901, 7);

        put(key, "ARCHAMN", {{"NCHAMNIDENT", 2}});
        put(key, "ARCHAMNPOLNT", {{"NCHAMNIDENT", 2}, {"NPOLNT", 501}});
        point(key, kBare, 501, 1);

        // The other declaration's rows must never show.
        put(other, "EMPRSUNIDD", {{"NUNIDD", 4}, {"DUNIDD", "OUTRA UNIDADE"}, {"IUNIDD", "P"}});
        effluent(other, 1, 2, 999001, "Texto de outra declaração", 1.0);
        pollutant(other, 1, 999001, 2, 204);
        put(other, "ARCHAMN", {{"NCHAMNIDENT", 7}});
        // Code 0 is inserted last, which makes the stored order differ from the code order.
        store.db().execute("INSERT INTO DICNRPERDC (NPERDC, DPERDC) VALUES (?, ?)", {0, "Sob demanda"});

        testing_support::openDeclaration(store.ctx, key);
    }

    // Builds an INSERT from column and value pairs. Names go into the SQL text and values are
    // bound. {{"NCHAMNIDENT", 2}} for ARCHAMN becomes INSERT INTO ARCHAMN (NMUNCP, NSEQNC, AINFRM,
    // NCHAMNIDENT) VALUES (?, ?, ?, ?).
    void put(const DeclarationKey& k, const char* table, Values values)
    {
        // The declaration's key goes in front of each row, so callers give just the columns of
        // their table. The vector is taken by value, so the caller's list is not touched.
        values.insert(values.begin(), {{"NMUNCP", k.code.nmuncp}, {"NSEQNC", k.code.nseqnc}, {"AINFRM", k.ainfrm}});
        QStringList columns, marks;
        QVariantList params;
        for (const auto& [column, value] : values) {
            columns << column;
            marks << "?";
            params << value;
        }
        store.db().execute(
            QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", ")), params);
    }
    void effluent(const DeclarationKey& k, int unit, int step, int code, const QVariant& text, const QVariant& flow)
    {
        put(k, "AGUA",
            {{"NUNIDD", unit}, {"NPROCSIDENT", step}, {"NPROCS", code}, {"DDESPJ", text}, {"QVAZAO", flow}});
    }
    void pollutant(const DeclarationKey& k, int unit, int code, int step, int npolnt)
    {
        put(k, "AGUAPOLNT", {{"NUNIDD", unit}, {"NPROCS", code}, {"NPROCSIDENT", step}, {"NPOLNT", npolnt}});
    }
    void parameter(const DeclarationKey& k, const PointKey& p, int npolnt, int nperdc)
    {
        put(k, "EMPRSMONTRPOLNT",
            {{"NUNIDD", p.nunidd}, {"IMONTR", p.imontr}, {"NMONTR", p.nmontr}, {"NMONTRIDENT", p.nmontrident},
             {"NPOLNT", npolnt}, {"NPERDC", nperdc}});
    }
    // Stores a point together with its first parameter; further parameters of the same point go
    // through parameter alone.
    void point(const DeclarationKey& k, const PointKey& p, int npolnt, int nperdc)
    {
        put(k, "EMPRSMONTR",
            {{"NUNIDD", p.nunidd}, {"IMONTR", p.imontr}, {"NMONTR", p.nmontr}, {"NMONTRIDENT", p.nmontrident}});
        parameter(k, p, npolnt, nperdc);
    }

    // The stored periodicity of a parameter of the open declaration, -1 when there is no row.
    int stored(const PointKey& p, int npolnt)
    {
        const QVariant v = store.db().scalar(
            "SELECT NPERDC FROM EMPRSMONTRPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? "
            "AND IMONTR = ? AND NMONTR = ? AND NMONTRIDENT = ? AND NPOLNT = ?",
            id(key) + QVariantList{p.nunidd, p.imontr, p.nmontr, p.nmontrident, npolnt});
        // A null turned into a number would be 0, and 0 is a real periodicity in this fixture, so
        // a missing row is reported as -1.
        return v.isNull() ? -1 : v.toInt();
    }

    // Opens the editor as the list does; null when it would not open.
    MonitoringEditScreen* open(core::Operation operation, const PointKey& p, qint32 npolnt = 0)
    {
        const MonitoringTask task{operation, p, npolnt};
        // The screen is shown only if the callback returns true, so a task that prepare refuses
        // ends in a null pointer here.
        core::Screen* s = store.navigator.showIfPrepared("frmMontrEmiss", [&](core::Screen* screen) {
            auto* e = qobject_cast<MonitoringEditScreen*>(screen);
            return e && e->prepare(task);
        });
        // Casting a null screen gives null, so a refused opening also clears the editor left from
        // an earlier one.
        editor = qobject_cast<MonitoringEditScreen*>(s);
        if (editor)
            testing_support::showActive(editor);
        return editor;
    }

    // Finds a control of the open editor by its object name. The type defaults to QComboBox
    // because the choosers are asked for most; box and button name the other types.
    template <class W = QComboBox>
    W* w(const char* name)
    {
        W* found = editor->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QLineEdit* box(const char* name) { return w<QLineEdit>(name); }
    QPushButton* button(const char* name) { return w<QPushButton>(name); }

    // A chooser's items, "|" between them.
    static std::string texts(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out.join('|').toStdString();
    }
    // The codes behind the items, for cases where the text does not settle which row an item
    // stands for.
    static QList<int> codes(QComboBox* c)
    {
        QList<int> out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemData(i).toInt();
        return out;
    }

    // The user's choice of an item, with the keyboard.
    void pick(const char* name, const QString& text)
    {
        QComboBox* c = w(name);
        c->setFocus();
        // Keys are used so that the editor reacts as it does to a user. Only Down is pressed, so
        // the wanted item must lie below the current one. Starting from no choice, the last of 13
        // items takes 13 presses; the loop allows 14, and the assertion after it reports an item
        // that was not reached.
        for (int i = 0; i <= c->count() && c->currentText() != text; ++i)
            QTest::keyClick(c, Qt::Key_Down);
        ASSERT_EQ(c->currentText(), text);
    }

    // "&Ok", "&Cancelar", "&Fechar" enabled.
    QString commands()
    {
        // One digit per button in that order: "001" leaves only "&Fechar" enabled, "110" is its
        // opposite, with "&Ok" and "&Cancelar" enabled.
        QString out;
        for (const char* name : {"cmdOk", "cmdCancelar", "cmdfechar"})
            out += button(name)->isEnabled() ? '1' : '0';
        return out;
    }

    bool backOnTheList()
    {
        // Pending events run first, because a closed screen may be deleted only when they are
        // processed, and the next line needs editor to be null by then.
        testing_support::settle();
        return !editor && host.currentScreen() && host.currentScreen()->formName() == "frmMontrEmissConsl";
    }

    DeclarationKey key, other;
    // A QPointer becomes null when its screen is deleted. backOnTheList and the "if (editor)"
    // checks between cases depend on that; a plain pointer would dangle.
    QPointer<MonitoringEditScreen> editor;
};

TEST_F(MonitoringEditor, AnEffluentPointIsPresetByItsKeyAndLocked)
{
    // Unit 3 shares unit 1's description: chosen by text, the editor would sit on unit 1.
    ASSERT_TRUE(open(kIncluir, kTwin));
    EXPECT_FALSE(w<QGroupBox>("fraDespjEmiss")->isHidden());
    EXPECT_FALSE(w<QGroupBox>("fraDespjEmiss")->isEnabled());
    EXPECT_TRUE(w<QGroupBox>("fraChamnEmiss")->isHidden());
    EXPECT_FALSE(w<QGroupBox>("fraEmissParmt")->isHidden());
    EXPECT_EQ(texts(w("cmbUnidd")), "LINHA DE EXTRUSÃO|CASA DE CALDEIRAS|LINHA DE EXTRUSÃO");
    // The first and third items read the same, so the code is what proves that unit 3 is selected.
    EXPECT_EQ(w("cmbUnidd")->currentData().toInt(), 3);
    EXPECT_EQ(texts(w("cmbDespj")), "Lavagem de pisos e equipamentos");
    EXPECT_EQ(w("cmbDespj")->currentData().toInt(), 100101);
    EXPECT_EQ(w("cmbID")->currentText(), "1");
    EXPECT_EQ(box("txtqVazao")->text(), "");  // the flow is not given
    EXPECT_EQ(texts(w("cmbPolnt")), "Óleos e graxas");
    // An inclusion presets the point but not the parameter: with a single pollutant on offer, it
    // is still left to the user.
    EXPECT_EQ(w("cmbPolnt")->currentIndex(), -1);
    EXPECT_TRUE(w("cmbPolnt")->isEnabled());
    EXPECT_EQ(w("cmbPerdc")->currentIndex(), -1);
    EXPECT_EQ(commands(), "001");
    EXPECT_EQ(box("txtQDX")->text(), "258 123456-0");

    // Only the parameter's choosers and "&Fechar" take the focus.
    w("cmbPolnt")->setFocus();
    // Tab passes over disabled controls, so after the periodicity it skips "&Ok" and "&Cancelar",
    // both disabled at this stage.
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), w("cmbPerdc"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), button("cmdfechar"));
}

TEST_F(MonitoringEditor, TheChoosersOfferTheOpenDeclarationsRowsOnly)
{
    ASSERT_TRUE(open(kIncluir, kCooling));
    // By description; the user effluent by its text in this unit and
    // declaration; 999000 is neither kind and never offered.
    EXPECT_EQ(texts(w("cmbDespj")),
              "Água de resfriamento sem contato|Lavagem de pisos e equipamentos|Purga da torre");
    // The codes are not in ascending order, which confirms that the items are sorted by
    // description.
    EXPECT_EQ(codes(w("cmbDespj")), QList<int>({100202, 100101, 999001}));
    EXPECT_EQ(w("cmbDespj")->currentData().toInt(), 100202);
    EXPECT_EQ(texts(w("cmbID")), "1");
    EXPECT_EQ(box("txtqVazao")->text(), "12,5");
    // Dictionary pollutants only, by name; those already monitored too.
    EXPECT_EQ(texts(w("cmbPolnt")), "Demanda bioquímica de oxigênio (DBO 5,20)|Temperatura");
    // 106 comes before 101 because the names are sorted. The company's own 901 is missing although
    // it is stored for this effluent.
    EXPECT_EQ(codes(w("cmbPolnt")), QList<int>({106, 101}));
    // In the stored order: the code 0 came last.
    EXPECT_EQ(texts(w("cmbPerdc")), "Contínua|Diária|Semanal|Quinzenal|Mensal|Bimestral|Trimestral|Quadrimestral|"
                                    "Semestral|Anual|Bienal|Eventual|Sob demanda");
    EXPECT_EQ(w("cmbPerdc")->itemData(12).toInt(), 0);
}

TEST_F(MonitoringEditor, AChimneyPointTakesTheDischargesPlace)
{
    struct Case {
        PointKey point;
        std::string measures;  // height, diameter, north, east
        std::string pollutants;
    };
    const Case cases[] = {
        {kBoiler, "25|0,8|7465010|290010", "Óxidos de nitrogênio"},
        {kBare, "|||", "Material particulado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.nmontr);
        // The previous case's editor is closed and its events are run before the next opening, so
        // that each case starts without an editor.
        if (editor)
            editor->close();
        testing_support::settle();
        ASSERT_TRUE(open(kIncluir, c.point));
        EXPECT_TRUE(w<QGroupBox>("fraDespjEmiss")->isHidden());
        EXPECT_TRUE(w<QGroupBox>("fraChamnEmiss")->isVisible());
        EXPECT_FALSE(w<QGroupBox>("fraChamnEmiss")->isEnabled());
        // The discharge frame is hidden and the chimney frame must move up into its place, so the
        // same y is expected, above the parameter frame.
        EXPECT_EQ(w<QGroupBox>("fraChamnEmiss")->y(), w<QGroupBox>("fraDespjEmiss")->y());
        EXPECT_LT(w<QGroupBox>("fraChamnEmiss")->y(), w<QGroupBox>("fraEmissParmt")->y());
        // Chimney 7 is stored for the other declaration and must be absent from the list.
        EXPECT_EQ(texts(w("cmbChamn")), "1|2");
        EXPECT_EQ(w("cmbChamn")->currentText(), QString::number(c.point.nmontr));
        EXPECT_EQ(QStringList({box("txtAltra")->text(), box("txtDiamt")->text(), box("txtUTMN")->text(),
                               box("txtUTME")->text()})
                      .join('|')
                      .toStdString(),
                  c.measures);
        // Each chimney offers its own pollutant, so this also shows that the chimney number
        // reaches the query.
        EXPECT_EQ(texts(w("cmbPolnt")), c.pollutants);
        EXPECT_EQ(commands(), "001");
    }
}

TEST_F(MonitoringEditor, AnAlterationShowsTheParameterWithThePollutantLocked)
{
    struct Case {
        PointKey point;
        int npolnt;
        QString pollutant, periodicity;
    };
    const Case cases[] = {
        {kCooling, 106, "Demanda bioquímica de oxigênio (DBO 5,20)", "Mensal"},
        {kCooling, 901, "Corante próprio", "Trimestral"},  // the company's own, above 900
        {kBoiler, 503, "Óxidos de nitrogênio", "Semestral"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.npolnt);
        if (editor)
            editor->close();
        testing_support::settle();
        ASSERT_TRUE(open(kAlterar, c.point, c.npolnt));
        EXPECT_EQ(w("cmbPolnt")->currentText(), c.pollutant);
        // The own pollutant 901 is not offered for an inclusion, but an alteration has to show it,
        // as its parameter is already stored.
        EXPECT_EQ(w("cmbPolnt")->currentData().toInt(), c.npolnt);
        EXPECT_FALSE(w("cmbPolnt")->isEnabled());
        EXPECT_EQ(w("cmbPerdc")->currentText(), c.periodicity);
        EXPECT_TRUE(w("cmbPerdc")->isEnabled());
        // An alteration opens with "&Ok" and "&Cancelar" enabled, whereas an inclusion opens with
        // "001".
        EXPECT_EQ(commands(), "110");
    }
}

TEST_F(MonitoringEditor, ThePointIsRefusedWhenARowItNeedsIsNotThere)
{
    struct Case {
        const char* why;
        core::Operation operation;
        PointKey point;
        int npolnt;
    };
    // Each key misses one thing: unit 4 and chimney 7 belong to the other declaration, unit 2 has
    // no effluent 100202, and step 5 is not stored. 101 and 501 are not among the parameters of
    // their points, which an alteration needs.
    const Case cases[] = {
        {"unit of another declaration", kIncluir, {4, "AG", 100202, 1}, 0},
        {"effluent without pollutants in the unit", kIncluir, {2, "AG", 100202, 1}, 0},
        {"step without pollutants", kIncluir, {1, "AG", 100202, 5}, 0},
        {"chimney of another declaration", kIncluir, {0, "AR", 7, 0}, 0},
        {"parameter not stored", kAlterar, kCooling, 101},
        {"chimney parameter not stored", kAlterar, kBoiler, 501},
        {"no operation", core::Operation::None, kCooling, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Cleared so that the emptiness checked below speaks for this case alone.
        host.shown.clear();
        EXPECT_FALSE(open(c.operation, c.point, c.npolnt));
        EXPECT_TRUE(host.shown.isEmpty());
    }
}

TEST_F(MonitoringEditor, OkChecksThePollutantFirstThenThePeriodicity)
{
    struct Case {
        const char* why;
        // In a fresh inclusion "&Ok" is disabled until a periodicity is chosen. Going through one
        // saved inclusion answered Yes is how the test reaches "&Ok" with both choosers empty.
        bool afterAnInclusion;  // both choosers emptied with "&Ok" enabled
        const char* pollutant;
        const char* periodicity;
        QString message;
        const char* focus;
    };
    const Case cases[] = {
        {"nothing chosen", true, nullptr, nullptr, kPoluente, "cmbPolnt"},
        {"periodicity only", false, nullptr, "Diária", kPoluente, "cmbPolnt"},
        {"pollutant only", true, "Temperatura", nullptr, kPeriodicidade, "cmbPerdc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // An earlier case may have stored this parameter, and the key would then refuse the
        // inclusion that prepares the next one.
        store.db().execute("DELETE FROM EMPRSMONTRPOLNT WHERE NPOLNT = 101");
        if (editor)
            editor->close();
        testing_support::settle();
        ASSERT_TRUE(open(kIncluir, kCooling));
        if (c.afterAnInclusion) {
            pick("cmbPolnt", "Temperatura");
            pick("cmbPerdc", "Anual");
            store.dialogs.expect(kMais, Answer::Yes);
            click(button("cmdOk"));
            store.dialogs.verifyDone();
        }
        if (c.pollutant)
            pick("cmbPolnt", c.pollutant);
        if (c.periodicity)
            pick("cmbPerdc", c.periodicity);
        // Counted after the preparing inclusion, so that a difference can come only from the
        // refused "&Ok".
        const int before = rows("EMPRSMONTRPOLNT", key);
        store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, QString("QDX"));
        click(button("cmdOk"));
        store.dialogs.verifyDone();
        EXPECT_EQ(rows("EMPRSMONTRPOLNT", key), before);
        EXPECT_EQ(focused(), w(c.focus));
        EXPECT_EQ(host.currentScreen(), editor);
    }
}

TEST_F(MonitoringEditor, AnInclusionAnsweredYesOffersAnotherAndNoLeavesOnlyFechar)
{
    ASSERT_TRUE(open(kIncluir, kCooling));
    // The periodicity is chosen first to show that it alone enables "&Ok" and "&Cancelar", with no
    // pollutant yet.
    pick("cmbPerdc", "Diária");
    EXPECT_EQ(commands(), "110");
    pick("cmbPolnt", "Temperatura");
    store.dialogs.expect(kMais, Answer::Yes, Buttons::YesNo, Icon::Information, QString("QDX"));
    click(button("cmdOk"));
    store.dialogs.verifyDone();
    // "Diária" is stored by its code, 2.
    EXPECT_EQ(stored(kCooling, 101), 2);
    EXPECT_EQ(w("cmbPolnt")->currentIndex(), -1);
    EXPECT_EQ(w("cmbPerdc")->currentIndex(), -1);
    EXPECT_EQ(focused(), w("cmbPolnt"));
    EXPECT_EQ(texts(w("cmbPolnt")), "Demanda bioquímica de oxigênio (DBO 5,20)|Temperatura");  // still offered
    EXPECT_EQ(commands(), "110");
    EXPECT_EQ(host.currentScreen(), editor);

    // The next one on the same point, answered No.
    store.db().execute("DELETE FROM EMPRSMONTRPOLNT WHERE NPOLNT = 106");
    // The row for 106 has just been deleted, because the fixture stores that parameter and one
    // pollutant can have only one per point.
    pick("cmbPolnt", "Demanda bioquímica de oxigênio (DBO 5,20)");
    pick("cmbPerdc", "Anual");
    store.dialogs.expect(kMais, Answer::No);
    click(button("cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(stored(kCooling, 106), 10);
    // After a No the parameter is saved, but the editor stays open with just "&Fechar" enabled;
    // the click below is what leads back to the list.
    EXPECT_EQ(commands(), "001");
    EXPECT_EQ(host.currentScreen(), editor);
    click(button("cmdfechar"));
    EXPECT_TRUE(backOnTheList());
}

TEST_F(MonitoringEditor, AChimneyParameterIsStoredWithUnitAndStepZero)
{
    // The chimney needs the pollutant stored before the editor opens, or the chooser would not
    // offer it.
    store.db().execute("INSERT INTO ARCHAMNPOLNT (NMUNCP, NSEQNC, AINFRM, NCHAMNIDENT, NPOLNT) VALUES (?, ?, ?, ?, ?)",
                       id(key) + QVariantList{1, 504});
    ASSERT_TRUE(open(kIncluir, kBoiler));
    pick("cmbPolnt", "Monóxido de carbono");
    pick("cmbPerdc", "Semanal");
    store.dialogs.expect(kMais, Answer::No);
    click(button("cmdOk"));
    store.dialogs.verifyDone();
    // The query finds the row by pollutant and declaration only, so the unit, kind, number and
    // step it returns are what the editor wrote and not what the test asked for.
    const auto row = store.db().first(
        "SELECT NUNIDD, IMONTR, NMONTR, NMONTRIDENT, NPERDC FROM EMPRSMONTRPOLNT WHERE NMUNCP = ? AND NSEQNC = ? "
        "AND AINFRM = ? AND NPOLNT = 504",
        id(key));
    ASSERT_TRUE(row);
    EXPECT_EQ(QStringList({row->value(0).toString(), row->value(1).toString(), row->value(2).toString(),
                           row->value(3).toString(), row->value(4).toString()})
                  .join('|')
                  .toStdString(),
              "0|AR|1|0|3");
}

TEST_F(MonitoringEditor, AnAlterationSavesThePeriodicityAndReturnsToTheList)
{
    struct Case {
        PointKey point;
        int npolnt;
    };
    // No closing between the cases is needed here, as each successful save already takes the
    // editor back to the list.
    for (const Case& c : {Case{kCooling, 106}, Case{kCooling, 901}, Case{kBoiler, 503}}) {
        SCOPED_TRACE(c.npolnt);
        ASSERT_TRUE(open(kAlterar, c.point, c.npolnt));
        pick("cmbPerdc", "Eventual");
        store.dialogs.expect(kAlterado, Answer::Ok, Buttons::Ok, Icon::Information, QString("QDX"));
        click(button("cmdOk"));
        store.dialogs.verifyDone();
        // "Eventual" has the code 12, and stored looks at exactly the parameter that was altered.
        EXPECT_EQ(stored(c.point, c.npolnt), 12);
        EXPECT_TRUE(backOnTheList());
    }
    // The other parameters keep theirs, in this declaration and the other.
    EXPECT_EQ(stored(kTwin, 203), 2);
    // stored reads the open declaration, so the other one is queried directly. Its parameter 106
    // has to keep 5, the "Mensal" of the fixture, even though the same pollutant was altered in
    // the open one.
    EXPECT_EQ(store.db()
                  .scalar("SELECT NPERDC FROM EMPRSMONTRPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? "
                          "AND NPOLNT = 106",
                          id(other))
                  .toInt(),
              5);
}

TEST_F(MonitoringEditor, ASecondParameterForOnePollutantIsRefusedByTheKey)
{
    ASSERT_TRUE(open(kIncluir, kCooling));
    pick("cmbPolnt", "Demanda bioquímica de oxigênio (DBO 5,20)");
    pick("cmbPerdc", "Anual");
    // 1555 is SQLite's extended code for a primary key conflict, and the text after it names the
    // key's columns in order, so a change to that key also changes this message.
    store.dialogs.expect("Tentativa de inserir um registro já existente.\r\n\r\n1555:UNIQUE constraint failed: "
                         "EMPRSMONTRPOLNT.NMUNCP, EMPRSMONTRPOLNT.NSEQNC, EMPRSMONTRPOLNT.AINFRM, "
                         "EMPRSMONTRPOLNT.NUNIDD, EMPRSMONTRPOLNT.IMONTR, EMPRSMONTRPOLNT.NMONTR, "
                         "EMPRSMONTRPOLNT.NMONTRIDENT, EMPRSMONTRPOLNT.NPOLNT");
    click(button("cmdOk"));
    store.dialogs.verifyDone();
    // The stored periodicity is still 5 and not the 10 of "Anual", while the choosers keep the
    // refused entry for another try.
    EXPECT_EQ(stored(kCooling, 106), 5);
    EXPECT_EQ(w("cmbPolnt")->currentData().toInt(), 106);
    EXPECT_EQ(w("cmbPerdc")->currentText(), "Anual");
    EXPECT_EQ(commands(), "110");
    EXPECT_EQ(host.currentScreen(), editor);
}

TEST_F(MonitoringEditor, AFailedSaveLeavesTheStoreAndTheEditor)
{
    struct Case {
        const char* why;
        core::Operation operation;
        int npolnt;
        // The script runs after the opening because the editor needs the row to open: deleted
        // earlier, parameter 106 would be refused by prepare and the save would not be reached.
        const char* sql;  // run once the editor is open
        QString message;
    };
    // The triggers make SQLite abort the write, which it reports as 1811 with the trigger's own
    // text. In the last case the UPDATE itself is valid but finds no row, and that must be
    // reported as an error too.
    const Case cases[] = {
        {"insert refused", kIncluir, 0,
         "CREATE TEMP TRIGGER bloqueio BEFORE INSERT ON EMPRSMONTRPOLNT BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;",
         "Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado"},
        {"update refused", kAlterar, 106,
         "CREATE TEMP TRIGGER bloqueio BEFORE UPDATE ON EMPRSMONTRPOLNT BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;",
         "Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado"},
        {"row gone", kAlterar, 106, "DELETE FROM EMPRSMONTRPOLNT WHERE NPOLNT = 106 AND NSEQNC = 1234560",
         "Ocorreu um erro não previsto de DAO.\r\n\r\n3021:Nenhum registro atual."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (editor)
            editor->close();
        testing_support::settle();
        ASSERT_TRUE(open(c.operation, kCooling, c.npolnt));
        store.db().executeScript(c.sql);
        if (c.operation == kIncluir)
            pick("cmbPolnt", "Temperatura");
        pick("cmbPerdc", "Bienal");
        // Counted after the script, as the last case deletes a row itself.
        const int before = rows("EMPRSMONTRPOLNT", key);
        store.dialogs.expect(c.message);
        click(button("cmdOk"));
        store.dialogs.verifyDone();
        EXPECT_EQ(rows("EMPRSMONTRPOLNT", key), before);
        EXPECT_EQ(stored(kCooling, 101), -1);
        EXPECT_EQ(w("cmbPerdc")->currentText(), "Bienal");
        EXPECT_EQ(commands(), "110");
        EXPECT_EQ(host.currentScreen(), editor);
        // The next case creates a trigger of the same name, which would fail if this one were
        // still there. IF EXISTS covers the case that creates none.
        store.db().executeScript("DROP TRIGGER IF EXISTS bloqueio;");
    }
    EXPECT_EQ(stored(kCooling, 106), -1);  // deleted by the last case itself
    EXPECT_EQ(stored(kCooling, 901), 7);
}

TEST_F(MonitoringEditor, FecharLeavesUntilAPeriodicityIsChosenThenCancelarAndEscape)
{
    ASSERT_TRUE(open(kIncluir, kCooling));
    // Escape works through "&Cancelar", so it does nothing while that button is disabled; once a
    // periodicity is chosen the same key leaves the editor.
    QTest::keyClick(w("cmbPolnt"), Qt::Key_Escape);  // "&Cancelar" is still disabled
    EXPECT_EQ(host.currentScreen(), editor);
    click(button("cmdfechar"));
    EXPECT_TRUE(backOnTheList());

    ASSERT_TRUE(open(kIncluir, kCooling));
    pick("cmbPerdc", "Mensal");
    // Choosing the periodicity has swapped the buttons, so this click has no effect and the way
    // out is now "&Cancelar" or Escape.
    click(button("cmdfechar"));  // disabled now
    EXPECT_EQ(host.currentScreen(), editor);
    QTest::keyClick(w("cmbPerdc"), Qt::Key_Escape);
    EXPECT_TRUE(backOnTheList());
    // The chosen "Mensal" was dropped with the editor, so no parameter may have been stored.
    EXPECT_EQ(stored(kCooling, 101), -1);

    ASSERT_TRUE(open(kAlterar, kCooling, 106));
    click(button("cmdCancelar"));
    EXPECT_TRUE(backOnTheList());
    // Leaving an alteration through "&Cancelar" keeps the stored periodicity, 5.
    EXPECT_EQ(stored(kCooling, 106), 5);
}

}  // namespace
