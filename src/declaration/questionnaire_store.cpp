/*
 * Reads the questionnaire's questions, a company's stored answers and its name, and writes answers
 * back, through the database handle given to each call and with no state kept in between. A
 * question's number decides its column: answers() and saveAnswers() both get the name from
 * answerColumn(), so they stay on the same columns. Reading looks a company up by its two-part
 * code, while writing also matches AINFRM.
 */
#include "declaration/questionnaire_store.h"

#include "core/errors.h"
#include "core/row_columns.h"
#include "core/row_values.h"
#include "core/tables/declaration.h"
#include "core/tables/dictionaries.h"

using namespace core::tables;

namespace declaration::questionnaire_store {

namespace {

const core::RowColumns<Question> kQuestionColumns{
    core::column(DICNRQUEST::NQUEST, &Question::nquest), core::column(DICNRQUEST::DQUEST, &Question::dquest),
    core::column(DICNRQUEST::SCO, &Question::sco),       core::column(DICNRQUEST::SAR, &Question::sar),
    core::column(DICNRQUEST::SAG, &Question::sag),
};
// Uses kQuestionColumns, so it must stay below it: constants in one source file are initialised
// from top to bottom.
const QString kQuestions = QStringLiteral("SELECT %1 FROM DICNRQUEST WHERE NQUEST > 1 ORDER BY NQUEST")
                               .arg(kQuestionColumns.list());
const QString kRequest = QStringLiteral("SELECT * FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kCompanyName = QStringLiteral("SELECT DRAZAOSOCIL FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?");

constexpr int kFirst = 2;
constexpr int kLast = 20;

// The answer columns are the program's own names, one per question number.
QString answerColumn(int nquest)
{
    // Pads to two digits in base ten: 2 gives SQUEST02 and 20 gives SQUEST20.
    return QStringLiteral("SQUEST%1").arg(nquest, 2, 10, QChar(u'0'));
}

}  // namespace

QList<Question> questions(platform::Database& db)
{
    QList<Question> result;
    for (const platform::Row& r : db.query(kQuestions))
        result.append(kQuestionColumns.read(r));
    return result;
}

std::optional<QHash<int, bool>> answers(platform::Database& db, CompanyCode code)
{
    const platform::Rows rows = db.query(kRequest, {code.nmuncp, code.nseqnc});
    if (rows.isEmpty())
        return std::nullopt;
    QHash<int, bool> result;
    // Fills an entry for each number from 2 to 20; a value that converts to 0 reads as no.
    for (int n = kFirst; n <= kLast; ++n)
        result.insert(n, rows.first()[answerColumn(n)].toInt() != 0);
    return result;
}

void saveAnswers(platform::Database& db, CompanyCode code, const QDate& ainfrm, const QList<QPair<int, bool>>& answers)
{
    // Without answers the SET clause would be empty, which is no valid SQL.
    if (answers.isEmpty())
        return;
    QStringList sets;
    QVariantList params;
    // The statement runs after the loop, so one number out of range means that nothing is written.
    for (const auto& [nquest, yes] : answers) {
        // A question outside 2..20 has no column of its own.
        if (nquest < kFirst || nquest > kLast)
            throw core::ProgramError(9, QStringLiteral("Subscrito fora do intervalo: questão %1").arg(nquest));
        sets << answerColumn(nquest) + QStringLiteral(" = ?");
        params << yes;
    }
    // Placeholders are matched by position: the answers first, then the keys in the order of the
    // WHERE clause.
    params << code.nmuncp << code.nseqnc << ainfrm;
    db.execute(QStringLiteral("UPDATE EMPRSQUEST SET %1 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?")
                   .arg(sets.join(QStringLiteral(", "))),
               params);
}

std::optional<QString> companyName(platform::Database& db, CompanyCode code)
{
    const platform::Rows rows = db.query(kCompanyName, {code.nmuncp, code.nseqnc});
    if (rows.isEmpty())
        return std::nullopt;
    return at(rows.first(), EMPRS::DRAZAOSOCIL).toString();
}

}  // namespace declaration::questionnaire_store
