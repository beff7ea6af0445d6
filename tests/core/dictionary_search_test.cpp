/*
 * Checks the search of a typed text among dictionary entries and the user items of declarations,
 * and the offer of a new user code when nothing matches. A KindScreen row tells the fixture which
 * controls to build; open() makes that screen current, run() types a text and searches, and the
 * tests read the list, the fields and the shared context afterwards. open() has to come before
 * run(), entries() and field(). Answers are queued in store.dialogs before run(), since the
 * questions come up while it runs.
 */
#include "core/dictionary_search.h"

#include "core/list_search.h"
#include "core/search_frame.h"
#include "core/screen.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::TestStore;

namespace {

// The search starts from empty dictionaries: each case brings its own rows.
const char* const kEmptyDictionaries =
    "DELETE FROM DICNRMATRIPRIMA; DELETE FROM DICNRCOMBS; DELETE FROM DICNRFONTE; DELETE FROM DICNRPROCS;";

// The controls each kind's screen has, by name, and what the search does to them.
struct KindScreen {
    const char* kind;
    const char* form;
    const char* search;
    const char* list;
    bool sorted;
    const char* code;
    const char* ident;  // or empty
    const char* name;
    // Built disabled by open(), so finding them enabled after a Yes proves that the search
    // switched them on.
    QStringList enabled;
    // Expected to be out of sight once a new code is accepted. The prefix of a name picks the
    // widget that open() builds: lst a list, lbl a label, txt a line edit, and the rest, such as
    // fraPesquisa, a group box.
    QStringList hidden;
};

const KindScreen kMatriPrima{"MatriPrima", "frmMateriaPrima", "txtPesquisa", "lstdMatriPrima2", true,
                             "txtcmatriprima", "", "txtdMatriPrima", {"fraMatriPrima", "fraMatriPrima1"},
                             {"txtPesquisa", "lblMsgMatriPrima", "lstdMatriPrima", "lstdMatriPrima2", "fraPesquisa"}};
const KindScreen kMatriPrimaAr{"MatriPrimaAr", "frmfontepolucatmsf", "txtPesquisa", "lstdMatriPrima2", true,
                               "txtcmatriprima", "", "txtdMatriPrima", {"fraMatriPrima"},
                               {"txtPesquisa", "lblMsgMatriPrima", "lstdMatriPrima", "lstdMatriPrima2", "fraPesquisa"}};
const KindScreen kCombs{"Combs", "frmCombustivel", "txtPesquisa", "lstdcombs2", true, "txtnCombs", "txtnCombsIdent",
                        "txtdCombs", {"fraCombs", "fraCombs1"},
                        {"txtPesquisa", "lblMsgCombs", "lstdCombs", "lstdcombs2", "fraPesquisa"}};
const KindScreen kMaqnsEqupm{"MaqnsEqupm", "frmMaqnsEqptos", "txtdMaqEquConsl", "lstdMaqEqu", false, "txtcFonte",
                             "txtnFonteIdent", "txtdFonte", {"FrameIdDescr"},
                             {"lblMsgMaqnaEqupm", "txtdMaqEquConsl", "lstdMaqEqu", "fraPesquisa"}};
const KindScreen kFontes{"Fontes", "frmProcs", "txtdProces", "lstdProces2", true, "txtnprocs", "", "txtdProcs",
                         {"fraProces1"},
                         {"txtdProces", "lblMsgGeral", "lstdProces", "lstdProces2", "lblProcs", "fraPesquisa"}};

// Holds one store and one current screen per test. open() may be called again within a test: it
// replaces the screen and points search and list at the new controls, so a pointer taken from an
// earlier screen must not be used after it.
class DictionarySearch : public ::testing::Test {
public:  // the cases' fixture rows reach the helpers
    void SetUp() override
    {
        db().executeScript(kEmptyDictionaries);
    }

    platform::Database& db() { return store.db(); }

    // The screen of a kind, in search mode.
    core::Screen* open(const KindScreen& k)
    {
        // Assigning deletes the previous screen with its child widgets, so search and list dangle
        // until they are set again below.
        screen = std::make_unique<core::Screen>(store.ctx, k.form);
        auto add = [&](auto* w, const QString& name) {
            w->setParent(screen.get());
            w->setObjectName(name);
            return w;
        };
        for (const QString& frame : k.enabled)
            add(new QGroupBox, frame)->setEnabled(false);
        // A name already on the screen is passed over, so no control is built twice.
        for (const QString& name : k.hidden)
            if (!screen->findChild<QWidget*>(name))
                add(name.startsWith("lst") ? static_cast<QWidget*>(new QListWidget)
                    : name.startsWith("lbl") ? static_cast<QWidget*>(new QLabel)
                    : name.startsWith("txt") ? static_cast<QWidget*>(new QLineEdit)
                                             : static_cast<QWidget*>(new QGroupBox),
                    name);
        for (const char* field : {k.code, k.ident, k.name})
            if (*field)
                add(new QLineEdit, field)->setReadOnly(true);
        // Ok and Cancelar off with Fechar on is the state before any editing; accepting a new code
        // has to turn all three round.
        add(new QPushButton("&Ok"), "cmdOk")->setEnabled(false);
        add(new QPushButton("&Cancelar"), "cmdCancelar")->setEnabled(false);
        add(new QPushButton("&Fechar"), "cmdfechar");
        search = screen->findChild<QLineEdit*>(k.search);
        if (!search)
            search = add(new QLineEdit, k.search);
        list = screen->findChild<QListWidget*>(k.list);
        if (!list)
            list = add(new QListWidget, k.list);
        core::setSorted(list, k.sorted);
        store.ctx.gTipoPesquisa = QString(k.kind);
        // A child of a window that is not shown reports isVisible() as false, so without this the
        // checks on hidden controls would pass without any hiding. The focus checks need an active
        // window too.
        testing_support::showActive(screen.get());
        return screen.get();
    }

    void run(const QString& text)
    {
        search->setText(text);
        core::Pesquisar_Dicionario(store.ctx, search, list);
    }

    QList<QPair<QString, int>> entries() const
    {
        QList<QPair<QString, int>> e;
        for (int i = 0; i < list->count(); ++i)
            e.append({list->item(i)->text(), list->item(i)->data(core::kItemData).toInt()});
        return e;
    }

    QLineEdit* field(const char* name) { return testing_support::find<QLineEdit>(screen.get(), name); }

    void material(int nmuncp, qint64 code, const QString& name, const char* table = "MATRIPRIMAPRODT")
    {
        // Compared through QString because comparing two char pointers would compare addresses.
        // Any name other than the default goes to ARFONTEMATRIPRIMA.
        if (QString(table) == "MATRIPRIMAPRODT")
            db().execute("INSERT INTO MATRIPRIMAPRODT (NMUNCP, NSEQNC, AINFRM, NUNIDD, CMATRIPRIMA, IMATRIPRIMAPRODT, "
                         "DMATRIPRIMA, QMATRIPRIMA, CUNIDDMEDDA) VALUES (?, 1, '2024-01-10', 1, ?, 'M', ?, 10, 2103)",
                         {nmuncp, code, name});
        else
            db().execute("INSERT INTO ARFONTEMATRIPRIMA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, "
                         "NFONTEIDENT, CMATRIPRIMA, QMATRIPRIMA, CUNIDDMEDDA, DMATRIPRIMA) VALUES (?, 1, '2024-01-10', "
                         "1, 1, 500, 7, 1, ?, 5, 1201, ?)",
                         {nmuncp, code, name});
    }
    void fuel(qint64 code, const QString& name)
    {
        db().execute("INSERT INTO COMBS (NMUNCP, NSEQNC, AINFRM, NUNIDD, NCOMBS, NCOMBSIDENT, QCOMBS, CUNIDDMEDDA, "
                     "PTEORENXFR, DCOMBS) VALUES (1, 1, '2024-01-10', 1, ?, 1, 100, 2103, NULL, ?)",
                     {code, name});
    }
    void machine(qint64 code, const QString& name)
    {
        db().execute("INSERT INTO MAQNAEQUPM (NMUNCP, NSEQNC, AINFRM, NUNIDD, CFONTE, NFONTEIDENT, QFONTE, QPOTNC, "
                     "CUNIDDMEDDA, QCAPCD, CUNIDDMEDDA1, DFONTE, NPROCSIDENT, ISITCA) VALUES (1, 1, '2024-01-10', 1, "
                     "?, 1, 2, NULL, NULL, NULL, 3406, ?, 1, '')",
                     {code, name});
    }
    void step(int ident, qint64 code, const QString& name)
    {
        db().execute("INSERT INTO EMPRSPROCS (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, DPROCS, "
                     "DPROCSCOMPL) VALUES (1, 1, '2024-01-10', 1, ?, ?, ?, 'etapa')",
                     {ident, code, name});
    }

    // Declared before screen and so destroyed after it, because the screen is built with
    // store.ctx.
    TestStore store;
    std::unique_ptr<core::Screen> screen;
    QLineEdit* search = nullptr;
    QListWidget* list = nullptr;
};

using Entries = QList<QPair<QString, int>>;

// Dictionary rows and user items come out as one sequence, ordered by name without regard to
// letter case: reciclado (99990001) falls between OLEO DIESEL and OLEO DIESEL S10 (11), although
// it is stored in small letters. Where the names are equal, code 10 comes before 99990002.
TEST_F(DictionarySearch, ListsDictionaryEntriesAndEveryDeclarationsUserItemsOnce)
{
    db().executeScript(R"(
        INSERT INTO DICNRMATRIPRIMA (CMATRIPRIMA, DMATRIPRIMA)
        VALUES (10, 'OLEO DIESEL'), (11, 'OLEO DIESEL S10'), (12, 'DIESEL, OLEO'),
            (13, 'AREIA');)");
    material(1, 99990001, "oleo diesel reciclado");
    material(2, 99990001, "oleo diesel reciclado");  // another company's declaration: listed once
    material(3, 99990002, "OLEO DIESEL");            // one name, two codes: two entries
    material(3, 99990003, "Oleo Diesel Velho");
    material(3, 10, "");                             // a dictionary code in a declaration adds nothing
    open(kMatriPrima);
    run("OLEO DIESEL");
    EXPECT_EQ(entries(), Entries({{"OLEO DIESEL", 10},
                                  {"OLEO DIESEL", 99990002},
                                  {"oleo diesel reciclado", 99990001},
                                  {"OLEO DIESEL S10", 11},
                                  {"Oleo Diesel Velho", 99990003}}));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(search->text(), "OLEO DIESEL");
    EXPECT_EQ(store.ctx.gNovoCodigo, 0);

    // The comma is part of the text looked for, not a separator, so just code 12 fits. The five
    // earlier entries are gone: a search that finds something replaces the list.
    run("diesel,");
    EXPECT_EQ(entries(), Entries({{"DIESEL, OLEO", 12}}));
}

// The text is looked for anywhere in the name, with * standing for a run of characters and ? for
// one. GAS?NATURAL therefore finds codes 5 and 6, but GAS_NATURAL code 5 alone.
TEST_F(DictionarySearch, TheTextIsOnePatternWithTheUsersWildcards)
{
    db().executeScript(R"(
        INSERT INTO DICNRCOMBS (NCOMBS, DCOMBS)
        VALUES (1, 'ÓLEO COMBUSTÍVEL'), (2, 'OLEO DIESEL'), (3, 'ALCOOL 100%'),
            (4, 'ALCOOL 1000'), (5, 'GAS_NATURAL'), (6, 'GAS NATURAL'), (7, 'LENHA  SECA');)");
    fuel(42, "ignored: a dictionary code");  // only codes above 900 are user fuels
    fuel(905, "óleo de xisto");
    open(kCombs);
    const struct {
        const char* text;
        QStringList names;
    } cases[] = {
        {"óleo", {"ÓLEO COMBUSTÍVEL", "óleo de xisto"}},  // letter case ignored, accented letters too
        {"oleo", {"OLEO DIESEL"}},                         // accents are not
        {"O*DIESEL", {"OLEO DIESEL"}},
        {"GAS?NATURAL", {"GAS NATURAL", "GAS_NATURAL"}},
        {"GAS_NATURAL", {"GAS_NATURAL"}},                  // the store's wildcards are plain characters
        {"100%", {"ALCOOL 100%"}},
        {"  ", {"LENHA  SECA"}},                           // blanks are searched as typed
        {"'", {}},
    };
    for (const auto& c : cases) {
        // The quote is the one case that finds nothing. Getting the question, and not the silent
        // end of a failed search, shows that it is searched as a plain character.
        if (c.names.isEmpty())
            store.dialogs.expect("Combustível Inexistente Para Esta Procura. Cadastrar Combustível?", Answer::No);
        run(QString::fromUtf8(c.text));
        QStringList names;
        for (const auto& e : entries())
            names << e.first;
        EXPECT_EQ(names, c.names) << c.text;
    }
}

TEST_F(DictionarySearch, AnEmptyBoxOrAnotherKindChangesNothing)
{
    db().execute("INSERT INTO DICNRPROCS (NPROCS, DPROCS, NDESPJ) VALUES (1, 'PINTURA', NULL)");
    open(kFontes);
    run("PINT");
    // A row has to be there first; on an empty list the later counts could not tell an untouched
    // list from an emptied one.
    ASSERT_EQ(list->count(), 1);
    run("");
    EXPECT_EQ(list->count(), 1);
    // Under the kind of kFontes, xyz would find nothing and raise the question. Here no answer is
    // queued, and both the row and the text stay.
    store.ctx.gTipoPesquisa = QString("Outro");
    run("xyz");
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(search->text(), "xyz");
}

// The new code is one above the highest user code in the kind's own table, or the first of its
// range when there is none. Gaps are not filled: with 99990009 and 99990002 stored, the offer is
// 99990010. Codes below the range do not count, so 42 and 900 still give 901, and 500 gives
// 999001.
TEST_F(DictionarySearch, OffersTheNextUserCodeOfItsKindWhenNothingIsFound)
{
    const struct {
        const KindScreen* screen;
        const char* tipoMatriPrima;
        std::function<void(DictionarySearch&)> stored;
        const char* question;
        const char* code;
    } cases[] = {
        {&kMatriPrima, "M", [](DictionarySearch&) {},
         "Matéria Prima Inexistente Para Esta Procura. Cadastrar Matéria Prima?", "99990001"},
        {&kMatriPrima, "P", [](DictionarySearch& t) { t.material(4, 99990009, "X"); t.material(5, 99990002, "Y"); },
         "Produto Inexistente Para Esta Procura. Cadastrar Produto?", "99990010"},
        // The air-source screen numbers from its own materials alone.
        {&kMatriPrimaAr, "M", [](DictionarySearch& t) { t.material(4, 99990007, "X"); },
         "Material Inexistente Para Esta Procura. Cadastrar Material?", "99990001"},
        {&kMatriPrimaAr, "M", [](DictionarySearch& t) { t.material(4, 99990004, "X", "ARFONTEMATRIPRIMA"); },
         "Material Inexistente Para Esta Procura. Cadastrar Material?", "99990005"},
        {&kCombs, "M", [](DictionarySearch& t) { t.fuel(42, ""); t.fuel(900, ""); },
         "Combustível Inexistente Para Esta Procura. Cadastrar Combustível?", "901"},
        {&kCombs, "M", [](DictionarySearch& t) { t.fuel(905, "X"); },
         "Combustível Inexistente Para Esta Procura. Cadastrar Combustível?", "906"},
        {&kMaqnsEqupm, "M", [](DictionarySearch& t) { t.machine(999009, "X"); t.machine(120, ""); },
         "Equipamento Inexistente para esta procura. Cadastrar Equipamento?", "999010"},
        {&kFontes, "M", [](DictionarySearch& t) { t.step(1, 500, "X"); },
         "Processo Inexistente Para Esta Procura. Cadastrar Processo?", "999001"},
        {&kFontes, "M", [](DictionarySearch& t) { t.step(1, 999003, "X"); },
         "Processo Inexistente Para Esta Procura. Cadastrar Processo?", "999004"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen->kind) + " " + c.code);
        // The cases share one store, and the highest stored code decides the next one, so the rows
        // of the case before must go first.
        db().executeScript("DELETE FROM MATRIPRIMAPRODT; DELETE FROM ARFONTEMATRIPRIMA; DELETE FROM COMBS;"
                           "DELETE FROM MAQNAEQUPM; DELETE FROM EMPRSPROCS;");
        c.stored(*this);
        store.ctx.gTipoMatriPrima = c.tipoMatriPrima;
        // A Yes leaves -1 here, so without the reset the check below could pass on the value of
        // the case before.
        store.ctx.gNovoCodigo = 0;
        // Set on each screen, though the search copies it into the name field for kFontes alone;
        // the other kinds must leave the name empty.
        open(*c.screen)->setProperty("PalavraChave", "nova etapa");
        // The inner check runs while the question is open, which shows that the search box is
        // emptied before asking and not after the answer.
        store.dialogs.expect(c.question, Answer::Yes, Buttons::YesNo, Icon::Question, "QDX").whenShown([&] {
            EXPECT_EQ(search->text(), "");
        });
        run("nada assim");

        EXPECT_EQ(field(c.screen->code)->text().toStdString(), c.code);
        // -1 tells that a new code was taken; the value stays 0 after a find, a No or a used-up
        // range.
        EXPECT_EQ(store.ctx.gNovoCodigo, -1);
        if (*c.screen->ident) {
            EXPECT_EQ(field(c.screen->ident)->text(), "1");
        }
        QLineEdit* name = field(c.screen->name);
        EXPECT_EQ(testing_support::focused(), name);
        EXPECT_EQ(name->text(), c.screen == &kFontes ? "nova etapa" : "");
        if (c.screen != &kMaqnsEqupm) {
            EXPECT_FALSE(name->isReadOnly());
        }
        for (const QString& frame : c.screen->enabled)
            EXPECT_TRUE(testing_support::find<QWidget>(screen.get(), frame)->isEnabled()) << frame.toStdString();
        for (const QString& hidden : c.screen->hidden)
            EXPECT_FALSE(testing_support::find<QWidget>(screen.get(), hidden)->isVisible()) << hidden.toStdString();
        EXPECT_TRUE(testing_support::find<QWidget>(screen.get(), "cmdOk")->isEnabled());
        EXPECT_TRUE(testing_support::find<QWidget>(screen.get(), "cmdCancelar")->isEnabled());
        EXPECT_FALSE(testing_support::find<QWidget>(screen.get(), "cmdfechar")->isEnabled());
    }
}

TEST_F(DictionarySearch, AnsweringNoKeepsSearching)
{
    open(kMatriPrima);
    // The field starts empty, so it needs some text first for the clearing after the No to be
    // seen.
    field("txtdMatriPrima")->setText("antes");
    store.dialogs.expect("Matéria Prima Inexistente Para Esta Procura. Cadastrar Matéria Prima?", Answer::No);
    store.ctx.gTipoMatriPrima = "M";
    run("nada");
    EXPECT_EQ(search->text(), "");
    EXPECT_EQ(field("txtdMatriPrima")->text(), "");
    EXPECT_EQ(field("txtcmatriprima")->text(), "");
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(store.ctx.gNovoCodigo, 0);
    EXPECT_EQ(testing_support::focused(), search);
    EXPECT_TRUE(search->isVisible());
}

// One row at the top of the range is enough: the next code is the highest plus one, and 999 + 1 =
// 1000 lies outside 901 to 999, just as 99999999 + 1 lies outside the range of the materials. The
// refusal comes after the Yes, as a second box.
TEST_F(DictionarySearch, ARangeUsedUpIsRefusedInsteadOfGoingBeyondIt)
{
    const struct {
        const KindScreen* screen;
        std::function<void(DictionarySearch&)> stored;
        const char* question;
        const char* message;
    } cases[] = {
        {&kMatriPrima, [](DictionarySearch& t) { t.material(1, 99999999, "X"); },
         "Matéria Prima Inexistente Para Esta Procura. Cadastrar Matéria Prima?",
         "Não é possível cadastrar mais Matérias Primas: todos os códigos de 99990001 a 99999999 já foram usados."},
        {&kCombs, [](DictionarySearch& t) { t.fuel(999, "X"); },
         "Combustível Inexistente Para Esta Procura. Cadastrar Combustível?",
         "Não é possível cadastrar mais Combustíveis: todos os códigos de 901 a 999 já foram usados."},
        {&kMaqnsEqupm, [](DictionarySearch& t) { t.machine(999999, "X"); },
         "Equipamento Inexistente para esta procura. Cadastrar Equipamento?",
         "Não é possível cadastrar mais Equipamentos: todos os códigos de 999001 a 999999 já foram usados."},
        {&kFontes, [](DictionarySearch& t) { t.step(1, 999999, "X"); },
         "Processo Inexistente Para Esta Procura. Cadastrar Processo?",
         "Não é possível cadastrar mais Processos: todos os códigos de 999001 a 999999 já foram usados."},
    };
    store.ctx.gTipoMatriPrima = "M";
    // No tables are emptied between these cases, because each of the four kinds numbers from its
    // own table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen->kind);
        c.stored(*this);
        open(*c.screen);
        store.dialogs.expect(c.question, Answer::Yes);
        store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Exclamation, "QDX");
        run("nada assim");
        // The refusal leaves no half-made entry behind: no code, gNovoCodigo at 0 and Fechar still
        // on.
        EXPECT_EQ(field(c.screen->code)->text(), "");
        EXPECT_EQ(store.ctx.gNovoCodigo, 0);
        EXPECT_TRUE(testing_support::find<QWidget>(screen.get(), "cmdfechar")->isEnabled());
    }
}

TEST_F(DictionarySearch, AFailedSearchEndsSilently)
{
    db().execute("INSERT INTO DICNRPROCS (NPROCS, DPROCS, NDESPJ) VALUES (1, 'PINTURA', NULL)");
    open(kFontes);
    run("PINT");
    db().execute("DROP TABLE DICNRPROCS");
    run("SOLDA");  // no box, not even the offer of a new process
    EXPECT_EQ(entries(), Entries({{"PINTURA", 1}}));
    EXPECT_EQ(search->text(), "SOLDA");

    // Repeated with an empty list, so that an error cannot be mistaken for a search without
    // results, which would offer a new code.
    list->clear();
    run("SOLDA");
    EXPECT_EQ(list->count(), 0);
}

}  // namespace

namespace {

// The note's last step keeps its number, on its own line or after the fourth.
TEST(SearchNote, EveryStepKeepsItsNumber)
{
    const QString ownLine = core::searchNote("Por Palavra-Chave");
    EXPECT_TRUE(ownLine.endsWith("essa nova descrição\n5. Complete a descrição.")) << ownLine.toStdString();
    EXPECT_TRUE(ownLine.contains("\n1. Clique na opção Por Palavra-Chave;\n2. ")) << ownLine.toStdString();
    // With false, a space takes the place of the line break before step 5.
    const QString shared = core::searchNote("Por Palavra-Chave", false);
    EXPECT_TRUE(shared.endsWith("essa nova descrição 5. Complete a descrição.")) << shared.toStdString();
}

}  // namespace
