/*
 * Lists the store's tables and indexes and turns their declarations into CREATE statements.
 * createSchema walks both lists, tables first because an index needs its table, and runs the
 * result as one script. storeTables hands out the same list, which hasProgramSchema compares with
 * a store's catalogue, so a table added here is both created in new stores and required of
 * existing ones.
 */
#include "core/table_schema.h"

#include "core/tables/all.h"

namespace core {

namespace {

using namespace tables;

// A table declared in core/tables/ but not listed here is neither created nor checked.
// hasProgramSchema looks for each table first after the last one matched, so another order costs
// it comparisons but not correctness.
const TableDef* const kTables[] = {
    &AR::table,
    &ARFONTE::table,
    &ARFONTEMATRIPRIMA::table,
    &ARPOLNT::table,
    &ARECP::table,
    &ARCHAMN::table,
    &ARCHAMNPOLNT::table,
    &EMPRS::table,
    &EMPRSINVNT::table,
    &EMPRSQUEST::table,
    &ENTRG::table,
    &DICNRDESPJ::table,
    &DICNRTRATM::table,
    &DICNRDISPSFINAL::table,
    &DICNRMATRIPRIMA::table,
    &DICNRCOMBS::table,
    &DICNRFONTE::table,
    &DICNRPROCS::table,
    &DICNRUNIDDMEDDA::table,
    &DICNRESTCG::table,
    &DICNRECP::table,
    &DICNRPOLNT::table,
    &DICNRRESDU::table,
    &DICNRESTDOFISCO::table,
    &DICNRDESTNRESDU::table,
    &DICNRRECRSHIDRC::table,
    &DICNRPERDC::table,
    &DICNRQUEST::table,
    &AGUA::table,
    &AGUAPOLNT::table,
    &AGUATRATM::table,
    &MATRIPRIMAPRODT::table,
    &MATRIPRIMAPRODTESTCG::table,
    &COMBS::table,
    &COMBSESTCG::table,
    &EMPRSMONTR::table,
    &EMPRSMONTRPOLNT::table,
    &CNAE::table,
    &SITCAEMPRS::table,
    &MUNCP::table,
    &BACIA::table,
    &UGRHI::table,
    &MUNCPBACIA::table,
    &MUNCPUGRHI::table,
    &CEP::table,
    &REGNL::table,
    &SUGESTOES::table,
    &EMPRSUNIDD::table,
    &EMPRSPROCS::table,
    &MAQNAEQUPM::table,
    &RESDU::table,
    &RESDUDESTN::table,
    &RESDUDESTNFORA::table,
    &AGUABALNCHIDRC::table,
    &AGUABALNCCOMPM::table,
    &AGUAOUTRG::table,
};

const IndexDef* const kIndexes[] = {
    &ARFONTEMATRIPRIMA_CMATRIPRIMA,
    &ARECP_NSEQNCECP,
    &AGUA_NPROCS,
    &AGUAPOLNT_NPOLNT,
    &AGUATRATM_NTRATM,
    &MATRIPRIMAPRODT_CMATRIPRIMA,
    &COMBS_NCOMBS,
    &EMPRSPROCS_NPROCS,
    &MAQNAEQUPM_CFONTE,
};

QString typeSql(const ColumnType& type)
{
    using platform::ColumnKind;
    switch (type.kind) {
    case ColumnKind::YesNo: return QStringLiteral("YESNO");
    case ColumnKind::Byte: return QStringLiteral("TINYINT");
    case ColumnKind::Integer: return QStringLiteral("SMALLINT");
    case ColumnKind::Long: return QStringLiteral("INT");
    case ColumnKind::BigInt: return QStringLiteral("BIGINT");
    case ColumnKind::Double: return QStringLiteral("DOUBLE");
    case ColumnKind::Date: return QStringLiteral("DATE");
    case ColumnKind::Time: return QStringLiteral("TIME");
    // Texts compare and sort as the program's lists do.
    case ColumnKind::Text: return QStringLiteral("VARCHAR(%1) COLLATE NOCASE_PT").arg(type.size);
    case ColumnKind::Memo: return QStringLiteral("LONGTEXT COLLATE NOCASE_PT");
    default: break;
    }
    // A kind without a case above ends here, which is undefined behaviour: give a new kind its
    // case before a column uses it.
    Q_UNREACHABLE();
}

}  // namespace

std::span<const TableDef* const> storeTables()
{
    return kTables;
}

std::span<const IndexDef* const> storeIndexes()
{
    return kIndexes;
}

QString createTableSql(const TableDef& table)
{
    QStringList lines, key;
    for (const ColumnDef* c : table.columns) {
        QString line = QStringLiteral("    ") + c->name() + u' ' + typeSql(c->type);
        // SQLite lets nulls into a primary key column that is not INTEGER PRIMARY KEY, so key
        // columns need NOT NULL spelt out.
        if (c->flags & (column_types::Key | column_types::NotNull))
            line += QStringLiteral(" NOT NULL");
        if (c->flags & column_types::DefaultZero)
            line += QStringLiteral(" DEFAULT 0");
        lines << line;
        if (c->isKey())
            key << c->name();
    }
    if (!key.isEmpty())
        lines << QStringLiteral("    PRIMARY KEY (%1)").arg(key.join(QLatin1String(", ")));
    return QStringLiteral("CREATE TABLE %1 (\n%2\n)").arg(table.name(), lines.join(QLatin1String(",\n")));
}

QString createIndexSql(const IndexDef& index)
{
    QStringList columns;
    // The array has twelve places and the unused ones are null: ARECP_NSEQNCECP fills nine, so
    // three are skipped.
    for (const ColumnDef* c : index.columns)
        if (c)
            columns << c->name();
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), QLatin1String(index.id), index.table.name(),
             columns.join(QLatin1String(", ")));
}

// Expects a db with none of these tables, as a plain CREATE TABLE fails on one that exists.
// NOCASE_PT is not built into SQLite, so the connection must have it registered beforehand.
void createSchema(platform::Database& db)
{
    // As one script: the statements run once, and are not kept prepared.
    QStringList statements;
    for (const TableDef* t : kTables)
        statements << createTableSql(*t);
    for (const IndexDef* i : kIndexes)
        statements << createIndexSql(*i);
    db.executeScript(statements.join(QLatin1String(";\n")) + u';');
}

}  // namespace core
