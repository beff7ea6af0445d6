#pragma once

#include "platform/database.h"

#include <QString>

#include <array>
#include <span>
#include <utility>

namespace core {

// A column's stored type as the store declares it.
struct ColumnType {
    platform::ColumnKind kind;
    int size = 0;  // the length of a text
};

// The declared types, named as the store's statements name them.
namespace column_types {
inline constexpr ColumnType Int{platform::ColumnKind::Long};
inline constexpr ColumnType SmallInt{platform::ColumnKind::Integer};
inline constexpr ColumnType TinyInt{platform::ColumnKind::Byte};
inline constexpr ColumnType BigInt{platform::ColumnKind::BigInt};
inline constexpr ColumnType Double{platform::ColumnKind::Double};
inline constexpr ColumnType Date{platform::ColumnKind::Date};
inline constexpr ColumnType Time{platform::ColumnKind::Time};
inline constexpr ColumnType YesNo{platform::ColumnKind::YesNo};
inline constexpr ColumnType LongText{platform::ColumnKind::Memo};
constexpr ColumnType Varchar(int size) { return {platform::ColumnKind::Text, size}; }

// What a column is besides its type.
enum ColumnFlag : unsigned {
    Key = 1,          // part of the table's primary key, in the columns' order; never null
    NotNull = 2,      // never null, outside the key
    DefaultZero = 4,  // 0 when an insert does not give it
};
}  // namespace column_types

// One column of a store table, declared once (core/tables/): the store's
// schema, its statements and the fields bound to it all take it from there,
// so that a misspelt column does not build.
struct ColumnDef {
    const char* table;
    const char* id;
    ColumnType type;
    unsigned flags = 0;

    QString name() const { return QLatin1String(id); }
    // "TABLE.COLUMN"
    QString qualified() const { return QLatin1String(table) + u'.' + QLatin1String(id); }
    platform::ColumnKind kind() const { return type.kind; }
    bool isKey() const { return flags & column_types::Key; }
};

// A store table: its columns in their order, which is also the transfer
// file's order of them.
struct TableDef {
    const char* id;
    std::span<const ColumnDef* const> columns;

    QString name() const { return QLatin1String(id); }
};

// What a field or a read's value goes by: a declared column, or, spelt out
// with named(), a name a statement gives a value it works out or takes
// from elsewhere ("SELECT ... AS CODE"), or one a screen makes up for a
// field no table holds.
class ColumnName {
public:
    ColumnName(const ColumnDef& column) : name_(column.name()), def_(&column) {}
    const QString& name() const { return name_; }
    operator QString() const { return name_; }
    // The declared column; none for a statement's own name.
    const ColumnDef* def() const { return def_; }

private:
    explicit ColumnName(QString name) : name_(std::move(name)) {}
    friend ColumnName named(const QString& name);

    QString name_;
    const ColumnDef* def_ = nullptr;
};

inline ColumnName named(const QString& name)
{
    return ColumnName(name);
}

// An index beside its table's primary key.
struct IndexDef {
    const char* id;
    const TableDef& table;
    std::array<const ColumnDef*, 12> columns;
    bool unique = false;
};

}  // namespace core

// Declares a table from its column list macro TAV_<T>(C), one C(NAME, Type)
// or C(NAME, Type, Flag) a column, as core::tables::T::NAME and
// core::tables::T::table.
#define TAV_COLUMN(n, type, ...)                                                                         \
    inline constexpr ::core::ColumnDef n{tableName, #n, ::core::column_types::type __VA_OPT__(, ) \
                                             __VA_OPT__(::core::column_types::__VA_ARGS__)};
#define TAV_COLUMN_REF(n, ...) &n,
#define TAV_TABLE(T)                                                                      \
    namespace T {                                                                         \
    inline constexpr char tableName[] = #T;                                               \
    TAV_##T(TAV_COLUMN) inline constexpr const ::core::ColumnDef* columnList[] = {TAV_##T(TAV_COLUMN_REF)}; \
    inline constexpr ::core::TableDef table{tableName, columnList};                       \
    }
