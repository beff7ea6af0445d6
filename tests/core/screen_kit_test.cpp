// The screen kit as a user meets it: fields checked as they are left,
// refusals, clicks, list grids and the fields bound to their columns.
#include "core/draft_binder.h"
#include "core/field_binder.h"
#include "core/row_columns.h"
#include "core/list_kit.h"
#include "core/record_list_screen.h"
#include "core/screen.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/masked_edit.h"
#include "support/test_host.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

using platform::Answer;
using testing_support::click;
using testing_support::focused;
using testing_support::control;

// A small edit screen: a code that must be two digits, a name and a command.
class KitScreen : public core::Screen {
public:
    explicit KitScreen(core::Context& ctx) : core::Screen(ctx, QStringLiteral("frmKit"))
    {
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{code = new QLineEdit(this), name = new QLineEdit(this),
                                                          phone = new platform::MaskedEdit(QStringLiteral("####-####"), this),
                                                          yes = new QRadioButton(QStringLiteral("Sim"), this),
                                                          no = new QRadioButton(QStringLiteral("Não"), this),
                                                          ok = new QPushButton(QStringLiteral("&Ok"), this)})
            layout->addWidget(w);
        code->setObjectName(QStringLiteral("txtCode"));
        name->setObjectName(QStringLiteral("txtName"));
        fields().rule(code, {[this] { ++entered; },
                             [this](QWidget*) {
                                 return code->text().size() == 2 ||
                                        refuse(core::CheckFailure{QString(), QStringLiteral("Código inválido")});
                             },
                             [this] { ++left; }});
        // Leaving the name sends the focus on to the code, unless the user clicked elsewhere.
        fields().onLeave(name, [this] {
            if (!fields().leavingByClick())
                code->setFocus();
        });
        onClick(ok, [this] { ++saves; });
    }

    QLineEdit* code;
    QLineEdit* name;
    platform::MaskedEdit* phone;
    QRadioButton* yes;
    QRadioButton* no;
    QPushButton* ok;
    int entered = 0;
    int left = 0;
    int saves = 0;
};

class ScreenKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = new KitScreen(store.ctx);
        screen->name->setFocus();
        testing_support::showActive(screen);
    }
    void TearDown() override
    {
        delete screen;
        store.dialogs.verifyDone();
    }

    testing_support::TestStore store;
    KitScreen* screen = nullptr;
};

TEST_F(ScreenKit, ARefusedFieldKeepsTheFocusWithItsTextSelectedAndStopsTheClick)
{
    auto* s = screen;
    s->code->setFocus();
    QTest::keyClicks(s->code, "1");
    store.dialogs.expect("Código inválido", Answer::Ok, platform::Buttons::Ok, platform::Icon::Critical, "QDX");
    click(s->ok);
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), s->code);
    EXPECT_EQ(s->code->selectedText(), "1");
    EXPECT_EQ(s->saves, 0);
    EXPECT_EQ(s->left, 0);

    // Typed over, the next click is the user's and runs the command.
    QTest::keyClicks(s->code, "12");
    click(s->ok);
    EXPECT_EQ(s->code->text(), "12");
    EXPECT_EQ(s->left, 1);
    EXPECT_EQ(s->saves, 1);

    // Refused on Tab, then mended: the first click on the command counts.
    s->code->setFocus();
    s->code->setText("3");
    store.dialogs.expect("Código inválido");
    QTest::keyClick(s->code, Qt::Key_Tab);
    EXPECT_EQ(focused(), s->code);
    QTest::keyClicks(s->code, "34");
    click(s->ok);
    EXPECT_EQ(s->saves, 2);

    // The command run by the program checks the field as well.
    s->code->setFocus();
    s->code->setText("9");
    store.dialogs.expect("Código inválido");
    s->ok->click();
    EXPECT_EQ(s->saves, 2);
}

TEST_F(ScreenKit, RulesMoveTheFocusByTabButAClickLandsWhereItIsMade)
{
    auto* s = screen;
    const int enteredBefore = s->entered;
    s->code->setText("12");
    s->name->setFocus();
    QTest::keyClick(s->name, Qt::Key_Tab);
    EXPECT_EQ(focused(), s->code);
    EXPECT_EQ(s->entered, enteredBefore + 1);  // the field the rule chose is entered

    s->name->setFocus();
    click(s->phone);
    EXPECT_EQ(focused(), s->phone);
}

TEST_F(ScreenKit, EnterOnAFocusedCommandClicksIt)
{
    QPushButton* command = platform::form::button(screen, "cmdGo", QStringLiteral("&Ir"), 0, 0, 900, 345);
    command->show();
    int clicks = 0;
    QObject::connect(command, &QPushButton::clicked, [&] { ++clicks; });
    command->setFocus();
    QTest::keyClick(command, Qt::Key_Return);
    QTest::keyClick(command, Qt::Key_Enter);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScreenKit, AFieldFocusedAsTheScreenOpensIsEntered)
{
    auto* other = new KitScreen(store.ctx);
    other->code->setFocus();
    testing_support::showActive(other);
    EXPECT_EQ(other->entered, 1);
    // A message box coming and going does not enter it again.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(other->code, &out);
    QApplication::sendEvent(other->code, &in);
    EXPECT_EQ(other->entered, 1);
    // Closing checks nothing.
    other->code->setText("1");
    other->close();
    testing_support::settle();
}

TEST_F(ScreenKit, TheBinderLoadsDraftsAndTracksItsFields)
{
    auto* s = screen;
    core::FieldBinder binder;
    binder.text(s->code, core::named("NCODE"), [](const QVariant& v) { return v.isNull() ? QString() : v.toString().rightJustified(2, u'0'); })
        .text(s->name, core::named("DNAME"))
        .digits(s->phone, core::named("NTELFN"))
        .yesNo(s->yes, core::named("IANEXO"), s->no);
    QVariantMap stored{{"NCODE", 7}, {"DNAME", "ACME"}, {"NTELFN", "32345678"}, {"IANEXO", -1}};
    binder.load([&](const QString& c) { return stored.value(c); });
    EXPECT_EQ(s->code->text(), "07");
    EXPECT_EQ(s->phone->text(), "3234-5678");
    EXPECT_TRUE(s->yes->isChecked());
    binder.snapshot().take();

    // Text moved between two fields is a change.
    s->code->setText("0");
    s->name->setText("7ACME");
    EXPECT_TRUE(binder.snapshot().changed());
    s->no->setChecked(true);
    const QVariantMap draft = binder.draft();
    EXPECT_EQ(draft["NTELFN"].toString(), "32345678");
    EXPECT_EQ(draft["IANEXO"], QVariant(false));

    binder.clear();
    EXPECT_EQ(s->code->text(), "");
    EXPECT_TRUE(s->no->isChecked());  // answers stay
    binder.clearAnswers();
    EXPECT_TRUE(binder.draft()["IANEXO"].isNull());
}

// A field bound once: its draft lands in the screen's struct, and the row
// struct's one table gives the statement lists, the binds and the read.
struct TypedAnswer {
    QString code;
    QString name;
    QString phone;
    std::optional<bool> annex;
    int untouched = 5;
};
struct StoredRow {
    QString name;
    std::optional<int> quantity;
    bool annex = false;
    QDate date;
};

TEST_F(ScreenKit, ATypedBinderFillsTheScreensDraftAndAColumnTableItsStatements)
{
    auto* s = screen;
    core::DraftBinder<TypedAnswer> binder;
    binder.text(s->code, core::named("NCODE"), &TypedAnswer::code)
        .text(s->name, core::named("DNAME"), &TypedAnswer::name)
        .digits(s->phone, core::named("NTELFN"), &TypedAnswer::phone)
        .yesNo(s->yes, core::named("IANEXO"), &TypedAnswer::annex, s->no);
    binder.load([](const QString& c) { return c == "DNAME" ? QVariant("ACME") : QVariant(); });
    TypedAnswer a = binder.draft();
    EXPECT_EQ(a.name, "ACME");
    EXPECT_EQ(a.code, "");
    EXPECT_FALSE(a.annex.has_value());
    EXPECT_EQ(a.untouched, 5);
    s->no->setChecked(true);
    s->phone->setText("3234-5678");
    a = binder.draft();
    EXPECT_EQ(a.annex, std::optional<bool>(false));
    EXPECT_EQ(a.phone, "32345678");
    EXPECT_EQ(binder.values()["DNAME"].toString(), "ACME");

    const core::RowColumns<StoredRow> columns{
        core::column(core::named("DNAME"), &StoredRow::name),
        core::column(core::named("QTDE"), &StoredRow::quantity),
        core::column(core::named("IANEXO"), &StoredRow::annex, core::Stored::YesNo),
        core::column(core::named("ADATA"), &StoredRow::date),
    };
    EXPECT_EQ(columns.list(), "DNAME, QTDE, IANEXO, ADATA");
    EXPECT_EQ(columns.placeholders(), "?, ?, ?, ?");
    EXPECT_EQ(columns.assignments(), "DNAME = ?, QTDE = ?, IANEXO = ?, ADATA = ?");
    const QVariantList binds = columns.values({"ACME", std::nullopt, true, QDate(2026, 1, 2)});
    ASSERT_EQ(binds.size(), 4);
    EXPECT_EQ(binds[0], QVariant("ACME"));
    EXPECT_TRUE(binds[1].isNull());
    EXPECT_EQ(binds[2], QVariant(-1));
    EXPECT_EQ(binds[3], QVariant(QDate(2026, 1, 2)));

    // Read back by name; any number but 0 is yes, and a null is none.
    const QVariantMap row{{"DNAME", "X"}, {"QTDE", 12}, {"IANEXO", 1}, {"ADATA", QVariant()}};
    const StoredRow r = columns.read(row);
    EXPECT_EQ(r.name, "X");
    EXPECT_EQ(r.quantity, std::optional<int>(12));
    EXPECT_TRUE(r.annex);
    EXPECT_FALSE(r.date.isValid());
    EXPECT_FALSE(columns.read(QVariantMap{{"QTDE", QVariant()}, {"IANEXO", 0}}).quantity.has_value());
}

// A field shown beside the struct's and a list whose position the struct
// takes stay in one chain; a joined read lists each column from its table,
// and a row loads the fields by column.
struct PickedAnswer {
    QString code;
    int position = -1;
};
TEST_F(ScreenKit, ATypedBinderTakesShownFieldsAndAPositionAndAJoinedReadNamesEachColumn)
{
    auto* s = screen;
    auto* methods = new QComboBox(screen);
    for (int code : {1, 2, 3})
        methods->addItem(QString::number(code), code);
    core::DraftBinder<PickedAnswer> binder;
    binder.text(s->code, core::named("NCODE"), &PickedAnswer::code)
        .text(s->name, core::named("DNAME"))
        .notCompared()
        .listed(methods, core::named("IMETHOD"), &PickedAnswer::position, [](const QVariant& v) { return v.isNull() ? -1 : v.toInt() - 1; });
    binder.snapshot().take();
    s->name->setText("shown only");
    EXPECT_FALSE(binder.snapshot().changed());

    const core::RowColumns<StoredRow> columns{
        core::column(core::named("DNAME"), &StoredRow::name),
        core::column(core::named("QTDE"), &StoredRow::quantity),
    };
    EXPECT_EQ(columns.listFrom("A", {{"DNAME", "D.DNOME"}}), "D.DNOME AS DNAME, A.QTDE");
    StoredRow stored;
    stored.name = "ACME";
    stored.quantity = 3;
    const QVariantMap row = columns.byColumn(stored);
    EXPECT_EQ(row.value("DNAME"), QVariant("ACME"));
    EXPECT_EQ(row.value("QTDE"), QVariant(3));

    binder.loadColumns({{"NCODE", 7}, {"IMETHOD", qint64(3)}});
    PickedAnswer a = binder.draft();
    EXPECT_EQ(a.code, "7");
    EXPECT_EQ(a.position, 2);
    EXPECT_EQ(binder.values().value("DNAME").toString(), "shown only");
    binder.loadColumns({{"IMETHOD", 9}});
    EXPECT_EQ(binder.draft().position, -1);
}

// What the snapshot compares is said where the fields are bound.
TEST_F(ScreenKit, TheBindersSnapshotComparesWhatTheBindingSays)
{
    auto* s = screen;
    auto* extra = new QLineEdit(screen);
    core::FieldBinder binder;
    binder.text(s->code, core::named("NCODE")).notCompared().text(s->name, core::named("DNAME")).compared(extra);
    binder.snapshot().take();
    s->code->setText("9");
    EXPECT_FALSE(binder.snapshot().changed());
    extra->setText("x");
    EXPECT_TRUE(binder.snapshot().changed());

    binder.compareOnly({core::named("NCODE")});
    binder.snapshot().take();
    s->name->setText("OUTRO");
    extra->setText("y");
    EXPECT_FALSE(binder.snapshot().changed());
    s->code->setText("8");
    EXPECT_TRUE(binder.snapshot().changed());
}

TEST_F(ScreenKit, TheBinderTellsWhichFieldChangedAndCarriesNumbersAndLongTexts)
{
    auto* quantity = new QLineEdit(screen);
    auto* name = new QLineEdit(screen);
    auto* origin = new QPlainTextEdit(screen);
    auto* io = new QComboBox(screen);
    io->setEditable(true);
    core::FieldBinder binder;
    binder.number(quantity, core::named("QRESDU"))
        .text(name, core::named("DNAME"))
        .plainText(origin, core::named("KORIGN"), [](const QVariant& v) { return v.toString().replace("\r\n", "\n"); })
        .editText(io, core::named("CIO"));
    QVariantMap stored{{"QRESDU", 12.5}, {"DNAME", "ACME"}, {"KORIGN", "a\r\nb"}, {"CIO", QVariant()}};
    binder.load([&](const QString& c) { return stored.value(c); });
    EXPECT_EQ(quantity->text(), "12,5");
    EXPECT_EQ(origin->toPlainText(), "a\nb");
    EXPECT_EQ(io->currentText(), "");
    binder.take();

    // A number is the same number however its decimals are typed.
    quantity->setText("12,50");
    EXPECT_FALSE(binder.changed(core::named("QRESDU")));
    quantity->setText("12,6");
    EXPECT_TRUE(binder.changed(core::named("QRESDU")));
    EXPECT_FALSE(binder.changed(core::named("DNAME")));
    io->setEditText("I/O");
    EXPECT_TRUE(binder.changed(core::named("CIO")));

    const QVariantMap draft = binder.draft();
    EXPECT_EQ(draft["QRESDU"].toString(), "12,6");
    EXPECT_EQ(draft["KORIGN"].toString(), "a\nb");
    EXPECT_EQ(draft["CIO"].toString(), "I/O");

    // Emptied, a number reads as none; a new take notes what is there now.
    binder.clear();
    EXPECT_EQ(origin->toPlainText(), "");
    EXPECT_EQ(io->currentText(), "");
    EXPECT_TRUE(binder.changed(core::named("QRESDU")));
    binder.take();
    EXPECT_FALSE(binder.changed(core::named("QRESDU")));
    EXPECT_FALSE(binder.snapshot().changed());
}

TEST_F(ScreenKit, TheBinderShowsNumbersRegionallyAndPickListsByCode)
{
    auto* s = screen;
    auto* position = new QComboBox(s);
    position->addItems({"Aérea", "Enterrada", "Outras"});
    core::FieldBinder binder;
    binder.number(s->code, core::named("QCAPCD")).choice(position, core::named("IPOSCA"), {"A", "E", "O"});
    // Nothing taken yet: every field reads as null.
    EXPECT_TRUE(binder.taken(core::named("QCAPCD")).isNull());

    binder.load([](const QString& c) { return c == "QCAPCD" ? QVariant(2.5) : QVariant("E"); });
    EXPECT_EQ(s->code->text(), "2,5");
    EXPECT_EQ(position->currentIndex(), 1);
    binder.take();

    // A code the list lacks, or none, chooses no entry, and no entry drafts as "".
    for (const QVariant& code : {QVariant("X"), QVariant(), QVariant("")}) {
        position->setCurrentIndex(0);
        binder.load([&](const QString& c) { return c == "QCAPCD" ? QVariant() : code; });
        EXPECT_EQ(position->currentIndex(), -1) << code.toString().toStdString();
        EXPECT_EQ(binder.draft()["IPOSCA"].toString(), "");
        EXPECT_EQ(s->code->text(), "");
    }
    EXPECT_TRUE(binder.snapshot().changed());
    // What was taken stays until the next take.
    EXPECT_EQ(binder.taken(core::named("QCAPCD")).toString(), "2,5");
    EXPECT_EQ(binder.taken(core::named("IPOSCA")).toString(), "E");

    position->setCurrentIndex(2);
    EXPECT_EQ(binder.draft()["IPOSCA"].toString(), "O");
    binder.clear();
    EXPECT_EQ(position->currentIndex(), -1);
}

TEST_F(ScreenKit, TheBinderPicksListedEntriesByTheirItemData)
{
    auto* s = screen;
    auto* unit = new QComboBox(s);
    // Filled from the store: the codes are the entries' data, not their order.
    unit->addItem("Caldeiraria", 7);
    unit->addItem("Pintura", 3);
    core::FieldBinder binder;
    binder.listed(unit, core::named("NUNIDD"));
    binder.snapshot().take();

    binder.load([](const QString&) { return QVariant(3); });
    EXPECT_EQ(unit->currentIndex(), 1);
    EXPECT_EQ(binder.draft()["NUNIDD"], QVariant(3));
    EXPECT_TRUE(binder.snapshot().changed());
    binder.take();
    unit->setCurrentIndex(0);
    EXPECT_TRUE(binder.changed(core::named("NUNIDD")));

    // A code the list lacks, or none, chooses no entry, and no entry drafts as Null.
    for (const QVariant& code : {QVariant(5), QVariant()}) {
        unit->setCurrentIndex(0);
        binder.load([&](const QString&) { return code; });
        EXPECT_EQ(unit->currentIndex(), -1) << code.toString().toStdString();
        EXPECT_TRUE(binder.draft()["NUNIDD"].isNull());
    }
    unit->setCurrentIndex(0);
    binder.clear();
    EXPECT_EQ(unit->currentIndex(), -1);
}

TEST_F(ScreenKit, TheBinderFillsFieldsFromTwoRowsEachInTurn)
{
    auto* s = screen;
    auto* period = new QComboBox(s);
    period->addItems({"Mensal", "Anual"});
    core::FieldBinder binder;
    binder.text(s->code, core::named("NCHAMN")).text(s->name, core::named("DPOLNT")).yesNo(s->yes, core::named("MONITORADO"), s->no).choice(period, core::named("NPERDC"), {"1", "2"});

    // The second row's fill keeps what the first put in.
    binder.loadColumns({{"NCHAMN", 3}});
    binder.loadColumns({{"DPOLNT", "CO"}, {"MONITORADO", true}, {"NPERDC", 2}, {"NOTBOUND", "x"}});
    EXPECT_EQ(s->code->text(), "3");
    EXPECT_EQ(s->name->text(), "CO");
    EXPECT_TRUE(s->yes->isChecked());
    EXPECT_EQ(period->currentIndex(), 1);

    // A Null empties its field, answers and choices too; the rest stays.
    binder.loadColumns({{"DPOLNT", QVariant()}, {"MONITORADO", QVariant()}, {"NPERDC", QVariant()}});
    EXPECT_EQ(s->code->text(), "3");
    EXPECT_EQ(s->name->text(), "");
    EXPECT_FALSE(s->yes->isChecked());
    EXPECT_FALSE(s->no->isChecked());
    EXPECT_EQ(period->currentIndex(), -1);

    // Every field is still bound for the draft and the next full load.
    EXPECT_EQ(binder.draft().keys(), (QStringList{"DPOLNT", "MONITORADO", "NCHAMN", "NPERDC"}));
    binder.load([](const QString&) { return QVariant(); });
    EXPECT_EQ(s->code->text(), "");
}

TEST_F(ScreenKit, TheBinderShowsALongerStoredTextWholeAndCutsTypedOnes)
{
    auto* name = new QLineEdit(screen);
    auto* street = new QLineEdit(screen);
    name->setMaxLength(5);
    street->setMaxLength(5);
    core::FieldBinder binder;
    binder.wholeText(name, core::named("DRAZAOSOCIL")).text(street, core::named("DLOGRD"));
    binder.load([](const QString&) { return QVariant("ACME LTDA"); });
    EXPECT_EQ(name->text(), "ACME LTDA");
    EXPECT_EQ(name->maxLength(), 9);
    EXPECT_EQ(street->text(), "ACME ");  // a plain box keeps its limit
    EXPECT_EQ(binder.draft()["DRAZAOSOCIL"].toString(), "ACME LTDA");

    // A shorter text leaves the grown limit, and null empties the box.
    binder.load([](const QString& c) { return c == "DRAZAOSOCIL" ? QVariant() : QVariant("X"); });
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(name->maxLength(), 9);
    binder.clear();
    EXPECT_EQ(street->text(), "");
}

TEST_F(ScreenKit, TheBinderSelectsOptionsByCodeAndLoadsInSteps)
{
    auto* group = new QWidget(screen);
    QList<QAbstractButton*> options;
    int selections = 0;
    for (const char* caption : {"LP", "LI", "LO"}) {
        auto* option = new QRadioButton(caption, group);
        QObject::connect(option, &QRadioButton::toggled, [&](bool on) { selections += on; });
        options << option;
    }
    auto* name = new QLineEdit(screen);
    core::FieldBinder binder;
    binder.options(options, core::named("DOBJTO"), {"LP", "LI", "LO"}).text(name, core::named("DNAME"));
    const QVariantMap stored{{"DOBJTO", "LI"}, {"DNAME", "ACME"}};
    const auto value = [&](const QString& c) { return stored.value(c); };

    // A step fills only its own columns.
    binder.load(value, {core::named("DOBJTO")});
    EXPECT_TRUE(options[1]->isChecked());
    EXPECT_EQ(selections, 1);  // selected as a click would
    EXPECT_EQ(name->text(), "");
    binder.load(value, {core::named("DNAME")});
    EXPECT_EQ(name->text(), "ACME");
    binder.take();

    // Another option is a change; its group lets the first go.
    options[2]->setChecked(true);
    EXPECT_FALSE(options[1]->isChecked());
    EXPECT_TRUE(binder.changed(core::named("DOBJTO")));
    EXPECT_EQ(binder.draft()["DOBJTO"].toString(), "LO");

    // An unknown or empty code selects none, and none drafts as "".
    for (const QVariant& code : {QVariant("RENOVAÇÃO"), QVariant()}) {
        options[0]->setChecked(true);
        binder.load([&](const QString&) { return code; }, {core::named("DOBJTO")});
        for (QAbstractButton* option : options)
            EXPECT_FALSE(option->isChecked()) << code.toString().toStdString();
        EXPECT_EQ(binder.draft()["DOBJTO"].toString(), "");
    }
    options[0]->setChecked(true);
    binder.clearAnswers();
    EXPECT_FALSE(options[0]->isChecked());
}

TEST(ListKit, RemembersChoosesAndReselectsRows)
{
    testing_support::TestStore store;
    auto* screen = new core::Screen(store.ctx, QStringLiteral("frmList"));
    auto* grid = new platform::Grid(screen);
    auto* change = new QPushButton(QStringLiteral("&Alterar"), screen);
    grid->resize(300, 200);
    grid->setCols(2);
    auto& list = *new core::ListKit(*screen, grid, QStringLiteral("gLinhaGradeChamn"));
    list.setRowCommands({change});
    int chosen = 0;
    list.onChoose([&] { ++chosen; });
    testing_support::showActive(screen);

    // An empty list still answers a double click and Enter.
    grid->setRows(1);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(150, 150));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(chosen, 2);
    // The release of an Enter pressed elsewhere (closing a message box or
    // another screen) chooses nothing.
    QTest::keyRelease(grid, Qt::Key_Return);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(list.restore(0), 0);
    list.updateCommands(false);
    EXPECT_FALSE(change->isEnabled());

    const QStringList keys = {"A", "B", "C"};
    grid->setRows(4);
    store.ctx.gLinhaGrade["gLinhaGradeChamn"] = 9;  // beyond the last row
    EXPECT_EQ(list.restore(3), 3);
    EXPECT_EQ(list.reselect(3, [&](int i) { return keys[i] == "B"; }), 2);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(list.reselect(3, [&](int i) { return keys[i] == "Z"; }), 0);
    screen->close();  // the row is kept for the next visit
    EXPECT_EQ(store.ctx.gLinhaGrade.value("gLinhaGradeChamn"), 2);
    testing_support::settle();
}

TEST(ListKit, FillsFromItsLayoutAndPlacesTheRowAfterARefill)
{
    testing_support::TestStore store;
    auto* screen = new core::Screen(store.ctx, QStringLiteral("frmList"));
    auto* grid = new platform::Grid(screen);
    grid->resize(300, 120);
    grid->setCols(3);
    auto& list = *new core::ListKit(*screen, grid, QStringLiteral("gLinhaGradeChamn"));
    testing_support::showActive(screen);
    QSignalSpy moved(grid, &platform::Grid::RowColChange);

    const core::ListLayout layout{{"Código", "Nome", ""}, {600, 3000, 0}, 1};
    QList<QStringList> rows;
    for (int i = 1; i <= 30; ++i)
        rows << QStringList{QString::number(i), QStringLiteral("Item %1").arg(i), QStringLiteral("oculto")};
    list.fill(layout, rows);
    EXPECT_EQ(grid->Rows(), 31);
    EXPECT_EQ(grid->TextMatrix(0, 1), "Nome");
    EXPECT_EQ(grid->TextMatrix(30, 1), "Item 30");
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->ColWidth(2), 0);  // a hidden column stays hidden
    EXPECT_EQ(moved.count(), 0);      // the screen loads what depends on the row itself

    // Back to a row, scrolled to the top; a key that matches nothing moves nothing.
    store.ctx.gLinhaGrade["gLinhaGradeChamn"] = 20;
    EXPECT_EQ(list.restoreAtTop(30), 20);
    EXPECT_EQ(grid->rowAt(0), 19);
    EXPECT_EQ(list.reselectAtTop(30, [](int i) { return i == 24; }), 25);
    EXPECT_EQ(grid->rowAt(0), 24);
    EXPECT_EQ(list.reselectAtTop(30, [](int) { return false; }), 0);
    EXPECT_EQ(grid->Row(), 25);

    // After a deletion the row stays, within what is left.
    list.fill(layout, rows.mid(0, 3));
    EXPECT_EQ(list.keepRow(25, 3), 3);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(list.keepRow(2, 3), 2);
    list.fill(layout, {});
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(list.keepRow(2, 0), 0);
    EXPECT_EQ(list.currentOf(rows), nullptr);  // no row current
    delete screen;
}

TEST(ListKit, OptionsAreTickedWithoutTheirHandlers)
{
    QWidget box;
    QList<QRadioButton*> options;
    int toggles = 0;
    for (int i = 0; i < 3; ++i) {
        options << new QRadioButton(&box);
        QObject::connect(options[i], &QRadioButton::toggled, [&] { ++toggles; });
    }
    EXPECT_EQ(core::tickedOption(options, 9), 9);
    core::tickQuietly(options, 2);
    EXPECT_TRUE(options[2]->isChecked());
    EXPECT_EQ(core::tickedOption(options, 9), 2);
    core::tickQuietly(options, 0);
    EXPECT_EQ(core::tickedOption(options, 9), 0);
    EXPECT_FALSE(options[2]->isChecked());
    EXPECT_EQ(toggles, 0);
    // The options answer the user again afterwards.
    options[1]->click();
    EXPECT_EQ(toggles, 2);
}

// Two grids whose options say which one the commands act on, then the
// include command and the exit, in that order for Tab.
class LevelScreen : public core::Screen {
public:
    explicit LevelScreen(core::Context& ctx) : core::Screen(ctx, QStringLiteral("frmLevels"))
    {
        resize(400, 420);
        for (int i = 0; i < 2; ++i) {
            grids[i] = new platform::Grid(this);
            grids[i]->setGeometry(0, i * 120, 300, 100);
            grids[i]->setCols(1);
            grids[i]->setRows(3);
            lists[i] = new core::ListKit(*this, grids[i], QStringLiteral("gLinhaGradeChamn"));
            options << new QRadioButton(QStringLiteral("Nível %1").arg(i), this);
            options[i]->setGeometry(0, 250 + i * 30, 100, 25);
        }
        options[0]->setChecked(true);
        include = new QPushButton(QStringLiteral("&Incluir"), this);
        include->setGeometry(120, 250, 80, 25);
        exit = new QPushButton(QStringLiteral("&Voltar"), this);
        exit->setGeometry(220, 250, 80, 25);
        tabOrder({grids[0], grids[1], options[0], options[1], include, exit});
        core::chooseOptionOnEntry({{lists[0], 0}, {lists[1], 1}}, [this](int option) {
            chosen << option;
            core::tickQuietly(options, option);
        });
    }

    platform::Grid* grids[2];
    core::ListKit* lists[2];
    QList<QRadioButton*> options;
    QPushButton* include;
    QPushButton* exit;
    QList<int> chosen;
};

TEST(ListKit, EnteringAGridByTheUserChoosesItsOption)
{
    testing_support::TestStore store;
    LevelScreen screen(store.ctx);
    testing_support::showActive(&screen);
    // The focus put there by code chooses nothing.
    screen.grids[0]->setFocus();
    EXPECT_TRUE(screen.chosen.isEmpty());

    QTest::keyClick(screen.grids[0], Qt::Key_Tab);
    ASSERT_EQ(focused(), screen.grids[1]);
    EXPECT_TRUE(screen.options[1]->isChecked());
    QTest::keyClick(screen.grids[1], Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), screen.grids[0]);
    EXPECT_TRUE(screen.options[0]->isChecked());
    QTest::mouseClick(screen.grids[1]->viewport(), Qt::LeftButton, {}, QPoint(20, 40));
    // An arrow on the last command goes round to the first grid.
    screen.exit->setFocus();
    QTest::keyClick(screen.exit, Qt::Key_Right);
    ASSERT_EQ(focused(), screen.grids[0]);
    EXPECT_TRUE(screen.options[0]->isChecked());
    EXPECT_EQ(screen.chosen, QList<int>({1, 0, 1, 0}));

    // Nor does the focus coming back with the window.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&screen);
    ASSERT_EQ(focused(), screen.grids[0]);
    EXPECT_EQ(screen.chosen, QList<int>({1, 0, 1, 0}));
}

TEST(ListKit, AfterADeletionTheFocusIsOnTheGridWhileItHasRowsElseOnInclude)
{
    testing_support::TestStore store;
    LevelScreen screen(store.ctx);
    platform::Grid* grid = screen.grids[1];
    // Not shown, nothing moves.
    core::focusAfterRemoval(grid, screen.include);
    EXPECT_EQ(screen.focusWidget(), nullptr);

    testing_support::showActive(&screen);
    screen.exit->setFocus();
    screen.lists[1]->focusAfterRemoval(screen.include);
    EXPECT_EQ(focused(), grid);
    grid->setRows(1);
    screen.lists[1]->focusAfterRemoval(screen.include);
    EXPECT_EQ(focused(), screen.include);
    // Without an include to go to, the empty grid: Enter there keeps the user on the screen.
    screen.exit->setFocus();
    screen.include->setEnabled(false);
    screen.lists[1]->focusAfterRemoval(screen.include);
    EXPECT_EQ(focused(), grid);
    // A screen without a grid: its include.
    screen.include->setEnabled(true);
    core::focusAfterRemoval(nullptr, screen.include);
    EXPECT_EQ(focused(), screen.include);
    // The focus moved by code chooses no option.
    EXPECT_TRUE(screen.chosen.isEmpty());
}

TEST(ListKit, SpaceChoosesWhereAskedAsEnterAndTheDoubleClickDo)
{
    testing_support::TestStore store;
    LevelScreen screen(store.ctx);
    int chosen[2] = {0, 0};
    screen.lists[0]->onChoose([&] { ++chosen[0]; });
    screen.lists[1]->onChoose([&] { ++chosen[1]; }, core::ListKit::ChooseKeys::EnterAndSpace);
    testing_support::showActive(&screen);
    for (int i = 0; i < 2; ++i) {
        screen.grids[i]->setRows(i == 0 ? 3 : 1);  // also an empty grid
        screen.grids[i]->setFocus();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(screen.grids[i], key);
        QTest::mouseDClick(screen.grids[i]->viewport(), Qt::LeftButton, {}, QPoint(20, 40));
    }
    EXPECT_EQ(chosen[0], 3);
    EXPECT_EQ(chosen[1], 4);
}

// A list of records with the standard commands, logging what runs.
class RecordList : public core::RecordListScreen {
public:
    RecordList(core::Context& ctx, Operation order) : core::RecordListScreen(ctx, QStringLiteral("frmRecords"))
    {
        resize(800, 520);
        grid = new platform::Grid(this);
        grid->setGeometry(0, 0, 300, 200);
        grid->setCols(2);
        grid->setRows(1);
        auto* list = new core::ListKit(*this, grid, QStringLiteral("gLinhaGradeChamn"));
        buildRecordCommands(QStringLiteral("Registros"), 100);
        buildOperation(order);
        wireCommands();
        const auto any = [this] { return grid->Rows() >= 2; };
        focusCommandOnClick(*list, any, true);
        alterOrIncludeOnChoose(*list, any);
    }

    platform::Grid* grid;
    QStringList ran;

private:
    void cmdIncluir_Click() override { ran << "incluir"; }
    void cmdAlterar_Click() override { ran << "alterar"; }
    void cmdExcluir_Click() override { ran << "excluir"; }
    void cmdVoltar_Click() override { ran << "voltar"; }
    void cmdContinuar_Click() override { ran << "continuar"; }
};

TEST(RecordListScreen, BuildsItsCommandsInEitherOperationOrder)
{
    testing_support::TestStore store;
    using Operation = core::RecordListScreen::Operation;
    for (const Operation order : {Operation::BackThenContinue, Operation::ContinueThenBack}) {
        RecordList screen(store.ctx, order);
        EXPECT_EQ(control<QGroupBox>(&screen, "Frame3")->objectName(), "Frame3");
        EXPECT_EQ(control<QGroupBox>(&screen, "Frame3")->title(), "Registros");
        EXPECT_EQ(control<QGroupBox>(&screen, "Frame4")->title(), "Operação");
        const QList<QPushButton*> made = control<QGroupBox>(&screen, "Frame4")->findChildren<QPushButton*>();
        ASSERT_EQ(made.size(), 2);
        const bool backFirst = order == Operation::BackThenContinue;
        // Left to right, and made in that order, which is the order Tab takes.
        EXPECT_EQ(made[0],
                  backFirst ? control<QPushButton>(&screen, "cmdVoltar")
                            : control<QPushButton>(&screen, "cmdContinuar"));
        EXPECT_LT(made[0]->x(), made[1]->x());
        EXPECT_EQ(made[1]->text(), backFirst ? "&Continuar" : "&Voltar");
        for (QPushButton* b : {control<QPushButton>(&screen, "cmdIncluir"), control<QPushButton>(&screen, "cmdAlterar"),
                               control<QPushButton>(&screen, "cmdExcluir"), control<QPushButton>(&screen, "cmdVoltar"),
                               control<QPushButton>(&screen, "cmdContinuar")})
            b->click();
        EXPECT_EQ(screen.ran, QStringList({"incluir", "alterar", "excluir", "voltar", "continuar"}));
    }
}

TEST(RecordListScreen, AClickFocusesAndAChoiceRunsAlterOrInclude)
{
    testing_support::TestStore store;
    RecordList screen(store.ctx, core::RecordListScreen::Operation::BackThenContinue);
    testing_support::showActive(&screen);

    // An empty list: clicked where there is no row, then chosen.
    QTest::mouseClick(screen.grid->viewport(), Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(focused(), control<QPushButton>(&screen, "cmdIncluir"));
    QTest::mouseDClick(screen.grid->viewport(), Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(screen.ran, QStringList({"incluir"}));

    screen.grid->setRows(3);
    screen.grid->setRow(1);
    const QPoint cell = screen.grid->visualRect(screen.grid->model()->index(0, 0)).center();
    QTest::mouseClick(screen.grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(focused(), control<QPushButton>(&screen, "cmdAlterar"));
    screen.grid->setFocus();
    QTest::keyClick(screen.grid, Qt::Key_Return);
    EXPECT_EQ(screen.ran, QStringList({"incluir", "alterar"}));
    testing_support::settle();
}

}  // namespace

TEST(Navigator, AScreenThatCannotBePreparedIsNeverShown)
{
    testing_support::TestStore store;
    testing_support::TestHost host(store.navigator);
    host.standIn("frmList");
    host.standIn("frmEdit");
    store.navigator.show("frmList");
    EXPECT_EQ(store.navigator.showIfPrepared("frmEdit", [](core::Screen*) { return false; }), nullptr);
    EXPECT_EQ(host.currentScreen()->formName(), "frmList");
    core::Screen* edit = store.navigator.showIfPrepared("frmEdit", [](core::Screen*) { return true; });
    ASSERT_TRUE(edit);
    EXPECT_EQ(host.currentScreen(), edit);
    testing_support::settle();
}

namespace {

// A screen in the frame whose boxes are all closed until Incluir is
// pressed opens with its first command in focus, so Tab and Enter work
// at once; one with a box open opens in the box.
TEST(ScreenFocus, AScreenWithNoOpenFieldOpensOnItsFirstCommand)
{
    testing_support::TestStore store;
    for (const bool boxOpen : {false, true}) {
        SCOPED_TRACE(boxOpen ? "a box open" : "every box closed");
        // The frame is up before the screen comes into it, as in the program.
        QWidget frame;
        frame.resize(300, 200);
        testing_support::showActive(&frame);
        auto* screen = new core::Screen(store.ctx, QStringLiteral("frmBalance"), &frame);
        auto* layout = new QVBoxLayout(screen);
        auto* flow = new QLineEdit(screen);
        auto* include = new QPushButton(QStringLiteral("&Incluir"), screen);
        layout->addWidget(flow);
        layout->addWidget(include);
        flow->setEnabled(boxOpen);
        screen->show();
        screen->activate();
        EXPECT_EQ(QApplication::focusWidget(), boxOpen ? static_cast<QWidget*>(flow) : include);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(screen->isAncestorOf(QApplication::focusWidget()));
        screen->close();
        testing_support::settle();
    }
}

}  // namespace
