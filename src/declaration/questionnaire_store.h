#pragma once

#include "core/home.h"
#include "platform/database.h"

#include <QDate>

#include <optional>

// The questionnaire's reads and writes.
namespace declaration::questionnaire_store {

using core::CompanyCode;

struct Question {
    int nquest = 0;
    QString dquest;
    bool sco = false;
    bool sar = false;
    bool sag = false;
};

// The questions above 1, by number.
QList<Question> questions(platform::Database& db);
// The answer stored for each question number, or nothing without a request row.
std::optional<QHash<int, bool>> answers(platform::Database& db, CompanyCode code);
// Stores each answer in the column of its question number (2 to 20).
void saveAnswers(platform::Database& db, CompanyCode code, const QDate& ainfrm, const QList<QPair<int, bool>>& answers);
// The company's name, or nothing without a company row.
std::optional<QString> companyName(platform::Database& db, CompanyCode code);

}  // namespace declaration::questionnaire_store
