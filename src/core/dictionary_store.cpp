/*
 * Turns a search type's text into a Kind and picks, for that Kind, the SQL that lists matching
 * names or the SQL that reads the highest user code. A caller resolves the text with kindOf first,
 * then passes the Kind to search or highestUserCode, which run the statement their companion
 * function returns. The statements are constants of this unit, so the returned references stay
 * valid while the program runs.
 */
#include "core/dictionary_store.h"

#include <QHash>

namespace core::dictionary {

namespace {

// Each half has its own placeholder. UNION drops a repeated pair of name and code, and the code
// threshold limits the second half to user items; kMaiorMaterial uses the same threshold, so the
// two must change together.
const QString kMateriais = QStringLiteral(R"(
SELECT DMATRIPRIMA AS NOME, CMATRIPRIMA AS CODIGO FROM DICNRMATRIPRIMA
 WHERE DMATRIPRIMA LIKE ? ESCAPE '\'
UNION
SELECT DMATRIPRIMA, CMATRIPRIMA FROM MATRIPRIMAPRODT
 WHERE CMATRIPRIMA > 99990000 AND DMATRIPRIMA LIKE ? ESCAPE '\'
ORDER BY 1 COLLATE NOCASE_PT, 2)");

const QString kCombustiveis = QStringLiteral(R"(
SELECT DCOMBS AS NOME, NCOMBS AS CODIGO FROM DICNRCOMBS
 WHERE DCOMBS LIKE ? ESCAPE '\'
UNION
SELECT DCOMBS, NCOMBS FROM COMBS
 WHERE NCOMBS > 900 AND DCOMBS LIKE ? ESCAPE '\'
ORDER BY 1 COLLATE NOCASE_PT, 2)");

const QString kEquipamentos = QStringLiteral(R"(
SELECT DFONTE AS NOME, CFONTE AS CODIGO FROM DICNRFONTE
 WHERE SFONTE = 'E' AND DFONTE LIKE ? ESCAPE '\'
UNION
SELECT DFONTE, CFONTE FROM MAQNAEQUPM
 WHERE CFONTE > 999000 AND DFONTE LIKE ? ESCAPE '\'
ORDER BY 1 COLLATE NOCASE_PT, 2)");

const QString kProcessos = QStringLiteral(R"(
SELECT DPROCS AS NOME, NPROCS AS CODIGO FROM DICNRPROCS
 WHERE DPROCS LIKE ? ESCAPE '\'
UNION
SELECT DPROCS, NPROCS FROM EMPRSPROCS
 WHERE NPROCS > 99000 AND DPROCS LIKE ? ESCAPE '\'
ORDER BY 1 COLLATE NOCASE_PT, 2)");

const QString kMaiorMaterial = QStringLiteral(
    "SELECT MAX(CMATRIPRIMA) FROM MATRIPRIMAPRODT WHERE CMATRIPRIMA > 99990000");
const QString kMaiorMaterialAr = QStringLiteral(
    "SELECT MAX(CMATRIPRIMA) FROM ARFONTEMATRIPRIMA WHERE CMATRIPRIMA > 99990000");
const QString kMaiorCombustivel = QStringLiteral("SELECT MAX(NCOMBS) FROM COMBS WHERE NCOMBS > 900");
const QString kMaiorEquipamento = QStringLiteral("SELECT MAX(CFONTE) FROM MAQNAEQUPM WHERE CFONTE > 999000");
const QString kMaiorProcesso = QStringLiteral("SELECT MAX(NPROCS) FROM EMPRSPROCS WHERE NPROCS > 99000");

}  // namespace

std::optional<Kind> kindOf(const QString& tipoPesquisa)
{
    static const QHash<QString, Kind> kinds = {
        {QStringLiteral("MatriPrima"), Kind::MatriPrima}, {QStringLiteral("MatriPrimaAr"), Kind::MatriPrimaAr},
        {QStringLiteral("Combs"), Kind::Combs},           {QStringLiteral("MaqnsEqupm"), Kind::MaqnsEqupm},
        {QStringLiteral("Fontes"), Kind::Fontes},
    };
    // The match is exact, letter case included: "Combs" finds a kind, "combs" gives nullopt.
    const auto it = kinds.constFind(tipoPesquisa);
    if (it == kinds.constEnd())
        return std::nullopt;
    return *it;
}

const QString& searchStatement(Kind kind)
{
    switch (kind) {
    case Kind::MatriPrima:
    case Kind::MatriPrimaAr: return kMateriais;
    case Kind::Combs: return kCombustiveis;
    case Kind::MaqnsEqupm: return kEquipamentos;
    // Fontes leaves the switch for the final return; with no default case, a compiler can warn
    // when a new Kind is not handled here.
    case Kind::Fontes: break;
    }
    return kProcessos;
}

platform::Rows search(platform::Database& db, Kind kind, const QString& text)
{
    const QString pattern = u'%' + platform::Database::likePattern(text) + u'%';
    return db.query(searchStatement(kind), {pattern, pattern});
}

const QString& highestStatement(Kind kind)
{
    switch (kind) {
    case Kind::MatriPrima: return kMaiorMaterial;
    // The two material kinds share one search statement but take their highest code from different
    // tables.
    case Kind::MatriPrimaAr: return kMaiorMaterialAr;
    case Kind::Combs: return kMaiorCombustivel;
    case Kind::MaqnsEqupm: return kMaiorEquipamento;
    case Kind::Fontes: break;
    }
    return kMaiorProcesso;
}

std::optional<qint64> highestUserCode(platform::Database& db, Kind kind)
{
    // MAX over no matching row still yields a row, holding NULL, which here means that no user
    // code exists yet.
    const QVariant highest = db.scalar(highestStatement(kind));
    if (highest.isNull())
        return std::nullopt;
    return highest.toLongLong();
}

}  // namespace core::dictionary
