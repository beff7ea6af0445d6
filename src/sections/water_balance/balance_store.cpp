/*
 * Moves a declaration's water balance between the database and the screen's draft. The two column
 * lists near the top serve both directions: they name the columns of each statement, supply the
 * values an insert binds and turn a row read back into fields. A save goes through fromDraft, then
 * remove when it replaces a balance, then insert; these functions open no transaction, so grouping
 * them is up to the caller. The remaining queries look up figures and flags that the balance
 * screen needs from other tables.
 */
#include "sections/water_balance/balance_store.h"

#include "core/row_columns.h"
#include "core/row_values.h"
#include "core/tables/declaration.h"
#include "core/tables/effluents.h"
#include "sections/water_balance/balance_rules.h"
#include "core/sql_number.h"
#include "core/tables/water_balance.h"

using namespace core::tables;

namespace water_balance::balance_store {

namespace {

using core::column;

// A field's text as the statement's number: null when empty.
QVariant flowValue(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QString point = core::Troca_Virgula(text);
    return point.toDouble();
}

// A flow field's column: stored as a number, shown in its regional form.
core::RowColumns<FlowRow>::Column flow(const char* name, Field field)
{
    const auto text = textOf(field);
    // The lambdas keep their own copy of the member pointer, because they outlive this call inside
    // the column list.
    return {QString::fromLatin1(name), [text](const FlowRow& r) { return flowValue(r.fields.*text); },
            [text](FlowRow& r, const QVariant& v) {
                r.fields.*text = v.isNull() ? QString() : balance_rules::generalForm(v.toDouble());
            }};
}

// A period's column: kept as its box showed it.
core::RowColumns<FlowRow>::Column period(const char* name, Field field)
{
    const auto text = textOf(field);
    return {QString::fromLatin1(name), [text](const FlowRow& r) { return core::storedOf(r.fields.*text); },
            [text](FlowRow& r, const QVariant& v) { core::assignFrom(v, r.fields.*text); }};
}

// The order here is the order of the column names, the placeholders and the bound values alike, so
// a column is added or moved in this one place. The list must stay above the statements, which are
// built from it when the program starts.
const core::RowColumns<FlowRow> kFlowColumns{
    column(AGUABALNCCOMPM::NRECRSHIDRC, &FlowRow::code),
    flow("QCONSMMEDIA", Field::Mean),
    flow("QCONSMMAXMA", Field::Maximum),
    flow("QCONSMMINMA", Field::Minimum),
    period("DEPOCAMAXMA", Field::MaxPeriod),
    period("DEPOCAMINMA", Field::MinPeriod),
};

const core::RowColumns<DescriptionRow> kDescriptionColumns{
    column(AGUABALNCCOMPM::NRECRSHIDRC, &DescriptionRow::code),
    column(AGUABALNCCOMPM::DHIDRCCOMPM, &DescriptionRow::text),
};

const QString kFlows = QStringLiteral(R"(
SELECT %1 FROM AGUABALNCHIDRC
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?)").arg(kFlowColumns.list());

const QString kDescriptions = QStringLiteral(R"(
SELECT %1 FROM AGUABALNCCOMPM
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?)").arg(kDescriptionColumns.list());

const QString kInsertFlow = QStringLiteral(R"(
INSERT INTO AGUABALNCHIDRC (NMUNCP, NSEQNC, AINFRM, %1)
VALUES (?, ?, ?, %2))").arg(kFlowColumns.list(), kFlowColumns.placeholders());

// The class is a literal after the placeholders, so this statement takes the same bound values as
// kInsertDescription.
const QString kInsertRiver = QStringLiteral(R"(
INSERT INTO AGUABALNCCOMPM (NMUNCP, NSEQNC, AINFRM, %1, NCLASS)
VALUES (?, ?, ?, %2, 0))").arg(kDescriptionColumns.list(), kDescriptionColumns.placeholders());

const QString kInsertDescription = QStringLiteral(R"(
INSERT INTO AGUABALNCCOMPM (NMUNCP, NSEQNC, AINFRM, %1)
VALUES (?, ?, ?, %2))").arg(kDescriptionColumns.list(), kDescriptionColumns.placeholders());

const QString kDeleteDescriptions =
    QStringLiteral("DELETE FROM AGUABALNCCOMPM WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?");
const QString kDeleteFlows =
    QStringLiteral("DELETE FROM AGUABALNCHIDRC WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?");

const QString kSanitaryFlow =
    QStringLiteral("SELECT QVAZAO FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND NPROCS = 999901");
const QString kEmployees =
    QStringLiteral("SELECT QFUNCNADMNS, QFUNCNPRODT FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ?");

const QString kGrantPoints =
    QStringLiteral("SELECT NLOCAL FROM AGUAOUTRG WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? LIMIT 1");
const QString kChimneys = QStringLiteral(R"(
SELECT NCHAMNIDENT FROM ARCHAMN WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?
ORDER BY NCHAMNIDENT LIMIT 1)");

}  // namespace

Balance read(platform::Database& db, const core::DeclarationKey& declaration)
{
    Balance b;
    for (const platform::Row& r : db.query(kFlows, core::keyParams(declaration)))
        b.flows << kFlowColumns.read(r);
    for (const platform::Row& r : db.query(kDescriptions, core::keyParams(declaration)))
        b.descriptions << kDescriptionColumns.read(r);
    return b;
}

Balance fromDraft(const BalanceDraft& draft)
{
    Balance b;
    for (int row = 0; row < kRows; ++row) {
        if (isTotal(row))
            continue;
        const BalanceRow& r = draft.rows[row];
        // A row with only a period filled in counts as empty, and its period is not stored. A flow
        // typed as 0 is text, so that row is kept.
        if (r.mean.isEmpty() && r.maximum.isEmpty() && r.minimum.isEmpty())
            continue;
        BalanceRow fields = r;
        fields.description.clear();
        // The flows are still text here; flowValue turns them into numbers when insert binds the
        // row.
        b.flows << FlowRow{codeOfRow(row), fields};
    }
    for (int row : kDescriptionRows) {
        // Read apart from the flows, so a row with a description but no flow still gets its
        // description stored.
        const QString& text = draft.rows[row].description;
        if (!text.isEmpty())
            b.descriptions << DescriptionRow{codeOfRow(row), text.toUpper()};
    }
    return b;
}

void insert(platform::Database& db, const core::DeclarationKey& declaration, const Balance& balance)
{
    const QVariantList key = core::keyParams(declaration);
    // The three key values come first because the statements put NMUNCP, NSEQNC and AINFRM ahead
    // of the listed columns. Nothing is deleted here: replacing a balance needs remove first, or
    // the old rows are still there.
    for (const FlowRow& f : balance.flows)
        db.execute(kInsertFlow, key + kFlowColumns.values(f));
    const int river = codeOfRow(kDescriptionRows.front());
    for (const DescriptionRow& d : balance.descriptions)
        db.execute(d.code == river ? kInsertRiver : kInsertDescription, key + kDescriptionColumns.values(d));
}

void remove(platform::Database& db, const core::DeclarationKey& declaration)
{
    db.execute(kDeleteDescriptions, core::keyParams(declaration));
    db.execute(kDeleteFlows, core::keyParams(declaration));
}

std::optional<double> sanitaryFlow(platform::Database& db, core::CompanyCode code)
{
    const std::optional<platform::Row> r = db.first(kSanitaryFlow, core::keyParams(code));
    // No row gives nullopt, which the screen tells apart from a flow of 0: it then leaves its box
    // as it is.
    if (!r)
        return std::nullopt;
    return at(r, AGUA::QVAZAO).toDouble();
}

std::optional<double> employees(platform::Database& db, core::CompanyCode code)
{
    const std::optional<platform::Row> r = db.first(kEmployees, core::keyParams(code));
    if (!r)
        return std::nullopt;
    // Two columns of the one row are added, so 12 and 30 give 42.
    return at(r, EMPRSINVNT::QFUNCNADMNS).toDouble() + at(r, EMPRSINVNT::QFUNCNPRODT).toDouble();
}

bool hasGrantPoints(platform::Database& db, const core::DeclarationKey& declaration)
{
    return db.first(kGrantPoints, core::keyParams(declaration)).has_value();
}

bool hasChimney(platform::Database& db, const core::DeclarationKey& declaration)
{
    return db.first(kChimneys, core::keyParams(declaration)).has_value();
}

}  // namespace water_balance::balance_store
