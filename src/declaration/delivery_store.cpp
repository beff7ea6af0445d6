/*
 * Keeps the delivery row of a company in ENTRG and reads the figures that go with it. One column
 * list, kColumns, builds the SELECT, the INSERT and the values of storedRow, so their order
 * agrees. To save, storedRow first converts the fields and its result then goes to replace.
 */
#include "declaration/delivery_store.h"

#include "core/declaration_key.h"
#include "core/context.h"
#include "core/field_columns.h"
#include "core/tables/declaration.h"

using namespace core::tables;

namespace declaration::delivery_store {

namespace {

namespace rules = delivery_rules;

// The delivery row's own columns, after the declaration's key, each
// stored from the field bound to it.
const core::RowColumns<core::FieldValues> kColumns = core::fieldColumnsAfter(
    ENTRG::table, ENTRG::AINFRM, {.number = rules::wholeStored, .own = {{ENTRG::NQUANT, rules::quantityStored}}});

const QString kEntrega =
    QStringLiteral("SELECT %1 FROM ENTRG WHERE NMUNCP = ? AND NSEQNC = ?").arg(kColumns.list());
const QString kDelete = QStringLiteral("DELETE FROM ENTRG WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kInsert = QStringLiteral("INSERT INTO ENTRG (NMUNCP, NSEQNC, AINFRM, %1) VALUES (?, ?, ?, %2)")
                            .arg(kColumns.list(), kColumns.placeholders());
const QString kMonitored = QStringLiteral(
    "SELECT count(NPOLNT) AS ITEM FROM EMPRSMONTRPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?");


}  // namespace

std::optional<platform::Row> entrega(platform::Database& db, CompanyCode code)
{
    return db.first(kEntrega, core::keyParams(code));
}

// Throws when a numeric draft is no whole number. As it runs before replace, such a draft fails
// while the old row is still there.
QVariantList storedRow(const core::FieldValues& fields)
{
    return kColumns.values(fields);
}

// The delete ignores the date, so a row stored under another date goes too and the company keeps
// one row. The values must follow kColumns, after the three key values.
void replace(platform::Database& db, CompanyCode code, const QDate& ainfrm, const QVariantList& row)
{
    db.execute(kDelete, core::keyParams(code));
    db.execute(kInsert, QVariantList{code.nmuncp, code.nseqnc, ainfrm} + row);
}

void remove(platform::Database& db, CompanyCode code)
{
    db.execute(kDelete, core::keyParams(code));
}

// SQL's count passes over null NPOLNT values and gives 0 when no row matches.
int monitoredParameters(platform::Database& db, CompanyCode code, const QDate& ainfrm)
{
    return db.scalar(kMonitored, {code.nmuncp, code.nseqnc, ainfrm}).toInt();
}

fee::Inputs feeInputs(platform::Database& db, CompanyCode code)
{
    return core::fee::readInputs(db, code.nmuncp, code.nseqnc);
}

}  // namespace declaration::delivery_store
