/*
 * Reads and writes the database rows behind the company registration, with no state kept between
 * calls beyond the SQL texts. Lookups return an empty optional when no row matches, so the caller
 * decides what absence means. Writes come in two kinds: updates in place for a declaration that
 * keeps its code, and a re-coding that copies the three header rows to the new code, moves the
 * other tables' rows and then deletes the old headers. That order matters, because the copies read
 * the old rows. No transaction is opened here; the save runs the writes inside its own.
 */
#include "declaration/registration_store.h"

#include "core/declaration_key.h"
#include "core/row_copy.h"
#include "core/status_store.h"
#include "declaration/declaration_store.h"
#include "core/tables/declaration.h"

using namespace core::tables;

namespace declaration::registration_store {

using registration_records::Empresa;
using registration_records::Inventario;
using registration_records::Written;

namespace {

// Limits only what the list offers: sewageChoice joins the same dictionary without this
// restriction, so a stored disposal outside these numbers is still read back.
const QString kSewageDisposals = QStringLiteral(
    "SELECT NDISPSFINAL, DDISPSFINAL FROM DICNRDISPSFINAL WHERE NDISPSFINAL IN (831, 810, 89, 87, 86, 82, 886) "
    "ORDER BY DDISPSFINAL");
const QString kObjective = QStringLiteral("SELECT DOBJTO FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kMunicipalityName = QStringLiteral("SELECT DMUNCP FROM MUNCP WHERE NMUNCP = ?");
const QString kBasinName = QStringLiteral("SELECT DBACIA FROM BACIA WHERE NBACIA = ?");
const QString kUgrhiName = QStringLiteral("SELECT DUGRHI FROM UGRHI WHERE NUGRHI = ?");
// By the company code's key, not the NPROCS index that every declaration's
// sanitary effluent shares.
const QString kSewageChoice = QStringLiteral(
    "SELECT a.NDISPSFINAL, d.DDISPSFINAL, a.DDISPSFINALCOMPM FROM AGUA a INNER JOIN DICNRDISPSFINAL d "
    "ON a.NDISPSFINAL = d.NDISPSFINAL WHERE a.NMUNCP = ? AND a.NSEQNC = ? AND +a.NPROCS = ?");
const QString kActivityFactor =
    QStringLiteral("SELECT W FROM CNAE WHERE NNIVEL = 4 AND CCNAE = ? AND NSEQNC = ?");
const QString kMunicipalities = QStringLiteral("SELECT NMUNCP, DMUNCP FROM MUNCP WHERE NMUNCP >= 100");
// The prefixes are compared with =, so an asterisk is an ordinary character that CCEP must hold
// too. For "12345-678" the three values are "1234*", "123**" and "12345".
const QString kPostalOffice = QStringLiteral(
    "SELECT NMUNCP, CCEP, NREGNL FROM CEP WHERE NMUNCP = ? AND (CCEP = ? OR CCEP = ? OR CCEP = ?)");
// MAX over no rows gives NULL rather than no row, which the sequence rules turn into 1. With 13 as
// the highest the next is 14; with 14 there the rules give none.
const QString kHighestBelow15 = QStringLiteral("SELECT MAX(NSEQNC) FROM EMPRS WHERE NMUNCP = ? AND NSEQNC < 15");
const QString kHighest = QStringLiteral("SELECT MAX(NSEQNC) FROM EMPRS WHERE NMUNCP = ?");
const QString kDeclarationDate = QStringLiteral("SELECT ACADST FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?");

// The registration's fields read back: every column of the company and
// inventory rows, by its name.
QString registrationRead()
{
    QStringList columns;
    for (const core::ColumnDef* c : EMPRS::table.columns)
        columns << QStringLiteral("e.") + c->name();
    // The inventory's key columns are skipped so that a name shared with the company row is not
    // selected twice; the result is read by column name.
    for (const core::ColumnDef* c : EMPRSINVNT::table.columns)
        if (!c->isKey())
            columns << QStringLiteral("i.") + c->name();
    return QStringLiteral("SELECT %1 FROM EMPRS e INNER JOIN EMPRSINVNT i "
                          "ON e.NSEQNC = i.NSEQNC AND e.NMUNCP = i.NMUNCP WHERE e.NMUNCP = ? AND e.NSEQNC = ?")
        .arg(columns.join(QLatin1String(", ")));
}

const QString kRegistration = registrationRead();
const QString kByCompany = QStringLiteral("NMUNCP = ? AND NSEQNC = ?");

// The declared columns of a written row, in the table's order.
QList<const core::ColumnDef*> columnsOf(const core::TableDef& table, const Written& row)
{
    // Walks the table and not the row, so the order is fixed and a written name the table does not
    // declare is dropped. SQL text and bound values must both come from this one list, or the
    // placeholders would no longer line up.
    QList<const core::ColumnDef*> columns;
    for (const core::ColumnDef* c : table.columns)
        if (row.contains(c->name()))
            columns << c;
    return columns;
}

QVariantList valuesOf(const QList<const core::ColumnDef*>& columns, const Written& row)
{
    QVariantList values;
    for (const core::ColumnDef* c : columns)
        values << row.value(c->name());
    return values;
}

// A new row under the key `to` with the written values and the date; the
// columns the registration does not write are carried over from the row under `from`.
void insertCopy(platform::Database& db, const core::TableDef& table, const core::ColumnDef& date, CompanyCode to,
                CompanyCode from, const QDate& day, const Written& row)
{
    const QList<const core::ColumnDef*> written = columnsOf(table, row);
    // The first two columns of the table must be the municipality and the sequence number, in that
    // order, because keyParams(to) is bound to them.
    QList<const core::ColumnDef*> given{table.columns[0], table.columns[1]};
    given << written << &date;
    // Bound in the order of the statement: new key, written values, date, then the old key for the
    // WHERE. Copying from code (a, b) to (c, d) binds c, d, the values, the day, a, b.
    QVariantList params = core::keyParams(to) + valuesOf(written, row);
    params << day;
    params += core::keyParams(from);
    // Nothing inserted means there was no row under the old code to copy from, which must not pass
    // for a successful save.
    if (db.execute(core::copyStatement(table, given, kByCompany), params) == 0)
        platform::noCurrentRecord();
}

// Sets only the columns present in the row and leaves the others as stored. The row needs at least
// one declared column, since an empty SET list is not valid SQL.
void updateRow(platform::Database& db, const core::TableDef& table, CompanyCode code, const Written& row)
{
    const QList<const core::ColumnDef*> written = columnsOf(table, row);
    QStringList set;
    for (const core::ColumnDef* c : written)
        set << c->name() + QLatin1String(" = ?");
    db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE NMUNCP = ? AND NSEQNC = ?")
                   .arg(table.name(), set.join(QLatin1String(", "))),
               valuesOf(written, row) + core::keyParams(code));
}

// The request's answers carried over, SQUEST01 given.
const QString kCopyRequest = core::copyStatement(
    EMPRSQUEST::table, {&EMPRSQUEST::NMUNCP, &EMPRSQUEST::NSEQNC, &EMPRSQUEST::AINFRM, &EMPRSQUEST::SQUEST01},
    kByCompany);
const QString kDeleteCompany = QStringLiteral("DELETE FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kDeleteInventory = QStringLiteral("DELETE FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kDeleteRequest = QStringLiteral("DELETE FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?");

// The date is part of the match, so the caller has to pass the date the request row was stored
// with; another date updates nothing.
const QString kUpdateStaffAnswer =
    QStringLiteral("UPDATE EMPRSQUEST SET SQUEST01 = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?");

// Both writers of SQUEST01 use this pair, so the answer has the same form whether it was copied or
// updated.
constexpr int kYes = -1;
constexpr int kNo = 0;


std::optional<platform::Row> firstRow(platform::Database& db, const QString& sql, const QVariantList& params)
{
    const platform::Rows rows = db.query(sql, params);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// The column must be the one the statement selects. No row gives an empty optional, while a row
// whose name is NULL gives an empty string.
std::optional<QString> name(platform::Database& db, const QString& sql, const QString& column, const QVariant& code)
{
    const auto row = firstRow(db, sql, {code});
    return row ? std::optional((*row)[column].toString()) : std::nullopt;
}


}  // namespace

QList<Item> sewageDisposals(platform::Database& db)
{
    QList<Item> items;
    for (const platform::Row& r : db.query(kSewageDisposals))
        items.append({r["DDISPSFINAL"].toString(), r["NDISPSFINAL"].toInt()});
    return items;
}

std::optional<QString> objective(platform::Database& db, CompanyCode code)
{
    const auto row = firstRow(db, kObjective, core::keyParams(code));
    return row ? std::optional((*row)["DOBJTO"].toString()) : std::nullopt;
}

std::optional<platform::Row> registration(platform::Database& db, CompanyCode code)
{
    return firstRow(db, kRegistration, core::keyParams(code));
}

std::optional<QString> municipalityName(platform::Database& db, const QVariant& nmuncp)
{
    return name(db, kMunicipalityName, QStringLiteral("DMUNCP"), nmuncp);
}

std::optional<QString> basinName(platform::Database& db, const QVariant& nbacia)
{
    return name(db, kBasinName, QStringLiteral("DBACIA"), nbacia);
}

std::optional<QString> ugrhiName(platform::Database& db, const QVariant& nugrhi)
{
    return name(db, kUgrhiName, QStringLiteral("DUGRHI"), nugrhi);
}

std::optional<SewageChoice> sewageChoice(platform::Database& db, CompanyCode code)
{
    const auto row = firstRow(db, kSewageChoice, {code.nmuncp, code.nseqnc, core::status_store::kProcessoSanitario});
    if (!row)
        return std::nullopt;
    return SewageChoice{(*row)["NDISPSFINAL"].toInt(), (*row)["DDISPSFINAL"].toString(),
                        (*row)["DDISPSFINALCOMPM"]};
}

// Two kinds of absence stay apart: an empty optional when the activity has no row, and a null
// value inside it when the row has no W.
std::optional<QVariant> activityFactor(platform::Database& db, qint64 ccnae, qint64 nseqnc)
{
    const auto row = firstRow(db, kActivityFactor, {ccnae, nseqnc});
    return row ? std::optional((*row)["W"]) : std::nullopt;
}

QList<Item> municipalities(platform::Database& db)
{
    QList<Item> items;
    for (const platform::Row& r : db.query(kMunicipalities))
        items.append({r["DMUNCP"].toString(), r["NMUNCP"].toInt()});
    return items;
}

std::optional<qint32> postalOffice(platform::Database& db, qint32 nmuncp, const QStringList& patterns)
{
    // value() gives a default string for a missing position, so a list shorter than three does not
    // run out of range. Without an ORDER BY, which row comes first is up to the database when
    // several prefixes match.
    const auto row = firstRow(db, kPostalOffice, {nmuncp, patterns.value(0), patterns.value(1), patterns.value(2)});
    return row ? std::optional((*row)["NREGNL"].toInt()) : std::nullopt;
}

QVariant highestSequenceBelow15(platform::Database& db, qint32 nmuncp)
{
    return db.scalar(kHighestBelow15, {nmuncp});
}

QVariant highestSequence(platform::Database& db, qint32 nmuncp)
{
    return db.scalar(kHighest, {nmuncp});
}

QDate declarationDate(platform::Database& db, CompanyCode code)
{
    // A missing row or a NULL date becomes an invalid QDate; the save tests isValid() and
    // otherwise keeps the open declaration's date.
    return db.scalar(kDeclarationDate, core::keyParams(code)).toDate();
}

void insertCompany(platform::Database& db, CompanyCode to, CompanyCode from, const QDate& acadst, const Empresa& e)
{
    insertCopy(db, EMPRS::table, EMPRS::ACADST, to, from, acadst, e);
}

void insertInventory(platform::Database& db, CompanyCode to, CompanyCode from, const QDate& ainfrm,
                     const Inventario& i)
{
    insertCopy(db, EMPRSINVNT::table, EMPRSINVNT::AINFRM, to, from, ainfrm, i);
}

void copyRequest(platform::Database& db, CompanyCode to, CompanyCode from, const QDate& ainfrm, bool moreThan40)
{
    // Follows the column order of kCopyRequest: key, date, answer, then the old key. A column
    // added there needs its value at the same place here. Unlike the other two headers, a missing
    // source row is let through and copies nothing.
    QVariantList params = core::keyParams(to);
    params << ainfrm << (moreThan40 ? kYes : kNo);
    db.execute(kCopyRequest, params + core::keyParams(from));
}

void moveDeclarationRows(platform::Database& db, CompanyCode to, CompanyCode from, const QDate& ainfrm)
{
    // The headers already have their rows under the new code by now, written by the inserts, so
    // moving the old ones as well would put a second row under the same code.
    const QStringList headers = {QStringLiteral("EMPRS"), QStringLiteral("EMPRSINVNT"), QStringLiteral("EMPRSQUEST")};
    for (const QString& table : store::declarationTables()) {
        if (headers.contains(table))
            continue;
        // Whether a table carries the date is asked of the database itself, so dated rows take the
        // declaration's new date together with its code, and tables without the column get the
        // shorter statement.
        bool dated = false;
        for (const platform::Column& c : db.columns(table))
            dated = dated || c.name.compare(QLatin1String("AINFRM"), Qt::CaseInsensitive) == 0;
        // The table names are the program's own; every value is bound.
        if (dated)
            db.execute(QStringLiteral("UPDATE %1 SET NMUNCP = ?, NSEQNC = ?, AINFRM = ? WHERE NMUNCP = ? AND NSEQNC = ?")
                           .arg(table),
                       core::keyParams(to) + QVariantList{ainfrm} + core::keyParams(from));
        else
            db.execute(QStringLiteral("UPDATE %1 SET NMUNCP = ?, NSEQNC = ? WHERE NMUNCP = ? AND NSEQNC = ?").arg(table),
                       core::keyParams(to) + core::keyParams(from));
    }
}

// Runs last in a re-coding: the three copies read these rows, and once they are gone nothing can
// be carried over from the old code.
void deleteHeaders(platform::Database& db, CompanyCode code)
{
    db.execute(kDeleteCompany, core::keyParams(code));
    db.execute(kDeleteInventory, core::keyParams(code));
    db.execute(kDeleteRequest, core::keyParams(code));
}

void updateCompany(platform::Database& db, CompanyCode code, const Empresa& e)
{
    updateRow(db, EMPRS::table, code, e);
}

void updateStaffAnswer(platform::Database& db, CompanyCode code, const QDate& ainfrm, bool moreThan40)
{
    db.execute(kUpdateStaffAnswer, {moreThan40 ? kYes : kNo, code.nmuncp, code.nseqnc, ainfrm});
}

void updateInventory(platform::Database& db, CompanyCode code, const Inventario& i)
{
    updateRow(db, EMPRSINVNT::table, code, i);
}

}  // namespace declaration::registration_store
