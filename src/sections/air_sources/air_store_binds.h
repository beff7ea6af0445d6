#pragma once

#include "core/declaration_key.h"
#include "core/row_columns.h"
#include "platform/database.h"
#include "sections/air_sources/air_edit_store.h"

#include <QHash>

// What the edit screen's two stores share: the keys their statements bind,
// the pick lists' entries, and the unit symbol a joined read takes.
namespace air_sources::edit_store::binds {

inline QVariantList unitParams(const core::DeclarationKey& key, qint32 unit)
{
    QVariantList p = core::keyParams(key);
    p << unit;
    return p;
}

// The source's whole key, NPROCS included: what updates and hand-overs match.
inline QVariantList sourceKey(const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                              const SourceKey& source)
{
    QVariantList p = unitParams(key, unit);
    p << step.nprocsident << step.nprocs << source.cfonte << source.nfonteident;
    return p;
}

// The source by step number alone: what the duplicate look-ups match.
inline QVariantList sourceByNumber(const core::DeclarationKey& key, qint32 unit, qint32 nprocsident,
                                   const SourceKey& source)
{
    QVariantList p = unitParams(key, unit);
    p << nprocsident << source.cfonte << source.nfonteident;
    return p;
}

// The binds of a read made of two halves with the same parameters.
inline QVariantList twice(const QVariantList& half)
{
    return half + half;
}

// An update that finds no row is a failure, not a silent success.
inline void updateOne(platform::Database& db, const QString& sql, const QVariantList& params)
{
    if (db.execute(sql, params) == 0)
        platform::noCurrentRecord();
}

// A pick list's entry, whatever its dictionary names the two.
inline const core::RowColumns<Item> kItemColumns{core::column(core::named("DITEM"), &Item::text),
                                                 core::column(core::named("CITEM"), &Item::code)};

// The SELECT list of a pick list from the columns of its text and its code.
inline QString itemList(const char* text, const char* code)
{
    return kItemColumns.listFrom(QString(), {{"DITEM", QString::fromLatin1(text)}, {"CITEM", QString::fromLatin1(code)}});
}

inline QList<Item> items(platform::Database& db, const QString& sql, const QVariantList& params = {})
{
    QList<Item> out;
    for (const platform::Row& r : db.query(sql, params))
        out.append(kItemColumns.read(r));
    return out;
}

// The unit's symbol of a joined read comes from the units' dictionary.
inline const QHash<QString, QString> kUnitSymbol{{"CSIGLAUNIDDMEDDA", "U.CSIGLAUNIDDMEDDA"}};

}  // namespace air_sources::edit_store::binds
