/*
 * Checks what core::handled() does when the work passed to it throws: which message is shown,
 * whether the caller may go on, and what becomes of an open save. A save is recognised by the mark
 * kInicioTransacao in store.ctx.gTransacao, set right after begin(); a marked transaction is
 * rolled back and its mark cleared, an unmarked one is left open. Expected boxes are queued in
 * store.dialogs before handled() is called, since it shows them while it runs.
 */
#include "core/errors.h"

#include "platform/cursor.h"
#include "support/test_store.h"

#include <QCursor>
#include <QGuiApplication>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using platform::Answer;
using platform::Buttons;
using platform::EngineError;
using platform::Icon;
using testing_support::TestStore;

namespace {

class ErrorRoutine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A master row with one detail row depending on it is enough to provoke the duplicate,
        // missing-master and dependent-row errors.
        db().executeScript(R"(
            CREATE TABLE MASTR (NCOD INT PRIMARY KEY);
            CREATE TABLE DETLH (NCOD INT REFERENCES MASTR (NCOD), NITEM INT);
            INSERT INTO MASTR VALUES (1);
            INSERT INTO DETLH VALUES (1, 1);
        )");
    }

    platform::Database& db() { return store.db(); }

    // Opens a marked transaction with one write in it, as a save does.
    void beginMarkedSave()
    {
        // Row 50 is the write whose absence later proves the rollback. NCOD is the primary key, so
        // a second call in a loop works only if the save before it has been undone.
        db().begin();
        store.ctx.gTransacao = core::kInicioTransacao;
        db().execute("INSERT INTO MASTR VALUES (50)");
    }

    bool saveWasRolledBack() { return db().scalar("SELECT count(*) FROM MASTR WHERE NCOD = 50").toInt() == 0; }

    TestStore store;
};

// Each statement runs twice in one transaction: first directly, to learn the engine's number and
// description, then under handled(), whose message must quote both. SQLite undoes a failed
// statement by itself, so the marked transaction is still open for the second run.
TEST_F(ErrorRoutine, EngineErrorsShowTheirFirstLineAndAlwaysLeave)
{
    struct Case {
        const char* sql;
        const char* firstLine;
    } cases[] = {
        {"INSERT INTO MASTR VALUES (1)", "Tentativa de inserir um registro já existente."},
        {"DELETE FROM MASTR WHERE NCOD = 1", "Tentativa de excluir um registro que possui dependentes."},
        {"INSERT INTO DETLH VALUES (7, 1)",
         "Tentativa de inserir um registro que não possui um registro mestre correspondente."},
        {"INSERT INTO NOSUCH VALUES (1)", "Ocorreu um erro não previsto de DAO."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        beginMarkedSave();
        int number = 0;
        QString description;
        try {
            db().execute(c.sql);
        } catch (const EngineError& e) {
            number = e.number();
            description = e.description();
        }
        ASSERT_NE(number, 0);
        store.dialogs.expect(QString::fromUtf8(c.firstLine) + "\r\n\r\n" + QString::number(number) + ":" + description,
                             Answer::Ok, Buttons::Ok, Icon::Exclamation, QStringLiteral("-Fonte : DAO.Database"));
        // Put up so that the last check of the loop can show that the routine takes it down.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const bool goOn = core::handled(store.ctx, [&] { db().execute(c.sql); });
        EXPECT_FALSE(goOn);
        EXPECT_TRUE(core::truthy(store.ctx.gErro));
        EXPECT_FALSE(core::truthy(store.ctx.gRetomar));
        EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
        EXPECT_FALSE(db().inTransaction());
        EXPECT_TRUE(saveWasRolledBack());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// The causes the program can tell get its own words, naming the store, as
// at the start; the save is rolled back and the screen left as it was.
TEST_F(ErrorRoutine, AStoreHeldElsewhereFullOrReadOnlyIsToldInTheProgramsWords)
{
    const QString file = "O arquivo de dados " + db().path();
    struct Case {
        const char* why;
        std::function<void()> cause;
        std::function<void()> undo;
        QString message;
    };
    // Declared outside the cases because the second connection must keep its exclusive lock from
    // cause() to undo(), where closing it lets the lock go.
    std::unique_ptr<platform::Database> other;
    const Case cases[] = {
        {"another program writing",
         [&] {
             other = std::make_unique<platform::Database>(db().path());
             other->execute("BEGIN EXCLUSIVE");
         },
         [&] { other.reset(); },
         file + " está sendo usado por outro programa. Feche esse programa e inicie este novamente."},
        {"disk full",
         [&] {
             db().execute("PRAGMA max_page_count = " + db().scalar("PRAGMA page_count").toString());
         },
         [&] { db().execute("PRAGMA max_page_count = 1073741823"); },
         file + " não pode ser gravado, porque não há espaço no disco. Libere espaço no disco e tente novamente."},
        {"read-only", [&] { db().execute("PRAGMA query_only = 1"); }, [&] { db().execute("PRAGMA query_only = 0"); },
         file + " não pode ser gravado. Verifique se o arquivo e a sua pasta permitem gravação."},
    };
    // 50 rows of 3000 characters come to 150000, far more than the free room in the pages of these
    // small tables, so a file capped at its present page count has to grow and fails.
    const QString big(3000, u'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.cause();
        store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, QStringLiteral("QDX"));
        // begin() and commit() belong to the handled work too, as a lock or a full store may show
        // itself at either of them and not just at an insert.
        const bool goOn = core::handled(store.ctx, [&] {
            db().begin();
            store.ctx.gTransacao = core::kInicioTransacao;
            for (int i = 0; i < 50; ++i)
                db().execute("INSERT INTO DETLH VALUES (1, ?)", {big});
            db().commit();
        });
        store.dialogs.verifyDone();
        EXPECT_FALSE(goOn);
        EXPECT_FALSE(db().inTransaction());
        // Removed before the count, since an exclusive lock can keep this connection from reading
        // as well. The one row counted is that of SetUp(), so none of the 50 got through.
        c.undo();
        EXPECT_EQ(db().scalar("SELECT count(*) FROM DETLH").toInt(), 1);
    }
}

// The cases at 3101, 3150 and 3200 add the advice and ask Yes or No; 3100 and 3201, just outside,
// get Ok or Cancel, as do 13 and -5. The advice asks whether to cancel, so there Yes stops and No
// goes on, the reverse of the other box.
TEST_F(ErrorRoutine, OtherErrorsAskTheUserWhetherToGoOn)
{
    const QString advice =
        ". O que recomendamos neste caso é Anotar o Numero do Erro, Cancelar a Operacao e comunicar-se com o Depto "
        "de Informática. Voce deseja cancelar esta operação ?";
    struct Case {
        int number;
        Answer answer;
        Buttons buttons;
        bool advice;
        bool goesOn;
    } cases[] = {
        {13, Answer::Ok, Buttons::OkCancel, false, true},
        {13, Answer::Cancel, Buttons::OkCancel, false, false},
        {3150, Answer::Yes, Buttons::YesNo, true, false},
        {3150, Answer::No, Buttons::YesNo, true, true},
        {3100, Answer::Ok, Buttons::OkCancel, false, true},
        {3101, Answer::No, Buttons::YesNo, true, true},
        {3200, Answer::Yes, Buttons::YesNo, true, false},
        {3201, Answer::Cancel, Buttons::OkCancel, false, false},
        {-5, Answer::Ok, Buttons::OkCancel, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        beginMarkedSave();
        const QString text = "Anote este Numero : <" + QString::number(c.number) + "> : Tipos incompatíveis" +
                             (c.advice ? advice : QString());
        store.dialogs.expect(text, c.answer, c.buttons, Icon::Critical, QStringLiteral("Atenção"));
        const bool goOn = core::handled(store.ctx, [&] { throw core::ProgramError(c.number, "Tipos incompatíveis"); });
        EXPECT_EQ(goOn, c.goesOn);
        // gRetomar agrees with the return value, while gErro is set whatever the answer.
        EXPECT_EQ(core::truthy(store.ctx.gRetomar), c.goesOn);
        EXPECT_TRUE(core::truthy(store.ctx.gErro));
        EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
        EXPECT_TRUE(saveWasRolledBack());  // either way
    }
}

TEST_F(ErrorRoutine, AnErrorOutsideASaveRollsNothingBack)
{
    // A transaction that nobody marked is not the routine's to end.
    db().begin();
    db().execute("INSERT INTO MASTR VALUES (60)");
    store.dialogs.expect("Anote este Numero : <13> : x", Answer::Ok);
    core::handled(store.ctx, [] { throw core::ProgramError(13, "x"); });
    EXPECT_TRUE(db().inTransaction());
    db().commit();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM MASTR WHERE NCOD = 60").toInt(), 1);
}

TEST_F(ErrorRoutine, FailuresOfAnyKindReachTheRoutine)
{
    // An exception that is neither an EngineError nor a ProgramError is shown under number 5 with
    // its own text.
    store.dialogs.expect("Anote este Numero : <5> : boom", Answer::Cancel);
    EXPECT_FALSE(core::handled(store.ctx, [] { throw std::runtime_error("boom"); }));
    // With no database in the context, ctx.db() itself fails inside the handled work, and the
    // routine has to report that without a store to turn to.
    store.ctx.gDb.reset();
    store.dialogs.expect("Anote este Numero : <91> : Variável de objeto ou variável do bloco With não definida",
                         Answer::Cancel);
    EXPECT_FALSE(core::handled(store.ctx, [&] { store.ctx.db().execute("SELECT 1"); }));
}

}  // namespace
