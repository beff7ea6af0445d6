/*
 * Checks core::Salvar, which runs a callback of database writes inside a transaction, commits, and
 * then shows the message for that kind of save. If the callback throws, the writes are rolled
 * back, an error box appears and the result is false. The context carries the state around this:
 * gTransacao is filled while the writes run and empty afterwards, and gResposta keeps the user's
 * answer. Expected boxes are set on store.dialogs before the call, since they open during it.
 */
#include "core/transaction.h"

#include "core/errors.h"
#include "support/test_store.h"

#include <gtest/gtest.h>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::TestStore;

namespace {

class Save : public ::testing::Test {
protected:
    void SetUp() override { db().executeScript("CREATE TABLE ITEM (NCOD INT PRIMARY KEY, DNOME VARCHAR(20));"); }

    platform::Database& db() { return store.db(); }
    int items() { return db().scalar("SELECT count(*) FROM ITEM").toInt(); }

    TestStore store;
};

TEST_F(Save, CommitsEveryWriteThenShowsItsMessage)
{
    store.dialogs.expect("Incluído com Sucesso. Deseja incluir mais?", Answer::No, Buttons::YesNo, Icon::Information,
                         QStringLiteral("QDX"))
        .whenShown([&] {
            // The box comes after the commit.
            EXPECT_FALSE(db().inTransaction());
            EXPECT_EQ(items(), 2);
        });
    // The result reports the commit and not the answer: the user says No to another entry and the
    // save still returns true.
    const bool saved = core::Salvar(
        store.ctx,
        [&] {
            EXPECT_EQ(store.ctx.gTransacao, "inicio transacao");
            db().execute("INSERT INTO ITEM VALUES (?, ?)", {1, "A"});
            db().execute("INSERT INTO ITEM VALUES (?, ?)", {2, "B"});
        },
        core::Success::Incluido);
    EXPECT_TRUE(saved);
    EXPECT_EQ(store.ctx.gResposta, Answer::No);
    EXPECT_FALSE(core::truthy(store.ctx.gErro));
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());

    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information);
    EXPECT_TRUE(core::Salvar(store.ctx, [&] { db().execute("UPDATE ITEM SET DNOME = 'C'"); }, core::Success::Alterado));
    store.dialogs.expect("Excluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information);
    EXPECT_TRUE(core::Salvar(store.ctx, [&] { db().execute("DELETE FROM ITEM"); }, core::Success::Excluido));
}

TEST_F(Save, DuplicateKeyInTheLastStatementRollsTheWholeSaveBack)
{
    db().execute("INSERT INTO ITEM VALUES (9, 'X')");
    // The same failure is provoked once outside the save to get the engine's own number and text,
    // so the expected box is not tied to a fixed wording.
    QString description;
    try {
        db().execute("INSERT INTO ITEM VALUES (9, 'X')");
    } catch (const platform::EngineError& e) {
        description = QString::number(e.number()) + ":" + e.description();
    }
    store.dialogs.expect("Tentativa de inserir um registro já existente.\r\n\r\n" + description, Answer::Ok);
    const bool saved = core::Salvar(
        store.ctx,
        [&] {
            db().execute("INSERT INTO ITEM VALUES (1, 'A')");
            db().execute("UPDATE ITEM SET DNOME = 'mudado' WHERE NCOD = 9");
            db().execute("INSERT INTO ITEM VALUES (9, 'dup')");
        },
        core::Success::Incluido);
    EXPECT_FALSE(saved);
    EXPECT_EQ(items(), 1);
    // One row is left, so this query without a key reads row 9; X shows that the update was undone
    // along with the insert.
    EXPECT_EQ(db().scalar("SELECT DNOME FROM ITEM").toString(), "X");
    // An engine error leaves gErro set, whereas the program error in the next test does not.
    EXPECT_TRUE(core::truthy(store.ctx.gErro));
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(Save, GoingOnAfterAProgramErrorSkipsTheRestAndTheCommit)
{
    // Ok on this box means going on, yet the insert made before the throw must not be committed.
    store.dialogs.expect("Anote este Numero : <13> : Tipos incompatíveis", Answer::Ok);
    bool restRan = false;
    const bool saved = core::Salvar(
        store.ctx,
        [&] {
            db().execute("INSERT INTO ITEM VALUES (1, 'A')");
            throw core::ProgramError(13, "Tipos incompatíveis");
            restRan = true;
        },
        core::Success::Alterado);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(restRan);
    EXPECT_EQ(items(), 0);
    EXPECT_FALSE(core::truthy(store.ctx.gErro));  // the save put it back
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
}

TEST_F(Save, WithoutAStoreTheSaveFailsAndSaysSo)
{
    // The callback below is empty, so error 91 comes from the absent store and not from a write.
    store.ctx.gDb.reset();
    store.dialogs.expect("Anote este Numero : <91> : Variável de objeto ou variável do bloco With não definida",
                         Answer::Cancel);
    EXPECT_FALSE(core::Salvar(store.ctx, [] {}, core::Success::Alterado));
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
}

}  // namespace
