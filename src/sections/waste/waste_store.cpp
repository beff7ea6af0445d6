#include "sections/waste/waste_store.h"

namespace waste::waste_store {

namespace {

constexpr const char* kOffered = R"(
SELECT CRESDU, DRESDU FROM DICNRRESDU
 WHERE IMATRLRESDU IS NOT NULL AND CRESDU <> ?
 ORDER BY DRESDU
)";

constexpr const char* kSearch = R"(
SELECT CRESDU, DRESDU FROM DICNRRESDU
 WHERE IMATRLRESDU IS NOT NULL AND DRESDU LIKE ? ESCAPE '\'
 ORDER BY DRESDU
)";

constexpr const char* kStates = R"(
SELECT CESTDOFISCO, DESTDOFISCORESMD FROM DICNRESTDOFISCO
 WHERE CESTDOFISCO <> ?
 ORDER BY DESTDOFISCORESMD
)";

constexpr const char* kMaxIdent = R"(
SELECT max(NRESDUIDENT) FROM RESDU
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND CRESDU = ?
)";

constexpr const char* kRead = R"(
SELECT R.CRESDU, R.NRESDUIDENT, D.DRESDU, R.CESTDOFISCO, R.ICLASSRESDU, R.QRESDU
  FROM RESDU R
  LEFT JOIN DICNRRESDU D ON D.CRESDU = R.CRESDU
 WHERE R.NMUNCP = ? AND R.NSEQNC = ? AND R.AINFRM = ? AND R.NUNIDD = ? AND R.CRESDU = ? AND R.NRESDUIDENT = ?
)";

constexpr const char* kInsert = R"(
INSERT INTO RESDU (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, QRESDU, ICLASSRESDU, CESTDOFISCO, CUNIDDMEDDA)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
)";

constexpr const char* kAlter = R"(
UPDATE RESDU SET QRESDU = ?, ICLASSRESDU = ?, CESTDOFISCO = ?
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
)";

constexpr const char* kUnknownDisposals = R"(
SELECT D.CDESTNRESDU FROM RESDUDESTN D
 WHERE D.NMUNCP = ? AND D.NSEQNC = ? AND D.AINFRM = ? AND D.NUNIDD = ? AND D.CRESDU = ? AND D.NRESDUIDENT = ?
   AND substr(D.CDESTNRESDU, 1, 1) IN ('B', 'M', 'R', 'T')
   AND D.CUNIDDMEDDA IN (SELECT CUNIDDMEDDA FROM DICNRUNIDDMEDDA)
   AND NOT EXISTS (SELECT 1 FROM DICNRDESTNRESDU X WHERE X.CDESTNRESDU = trim(D.CDESTNRESDU))
 ORDER BY D.CDESTNRESDU
)";

constexpr const char* kReadComplement = R"(
SELECT CIO, KRESDUORIGN, KCOMPS, KMETDO, KASPCT FROM RESDU
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
)";

constexpr const char* kWriteComplement = R"(
UPDATE RESDU SET CIO = ?, KRESDUORIGN = ?, KCOMPS = ?, KMETDO = ?, KASPCT = ?
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
)";

// Every waste row is kept in tonnes per year.
constexpr qint32 kTonnesPerYear = 2103;

QVariantList wasteKey(const core::DeclarationKey& key, qint32 unit, const WasteKey& waste)
{
    return core::keyParams(key) + QVariantList{unit, waste.cresdu, waste.nresduident};
}

QList<Entry> entries(const platform::Rows& rows)
{
    QList<Entry> out;
    for (const platform::Row& r : rows)
        out.append({r.value(0).toString(), r.value(1).toString()});
    return out;
}

}  // namespace

QList<Entry> offered(platform::Database& db)
{
    return entries(db.query(kOffered, {QStringLiteral("A199")}));
}

QList<Entry> search(platform::Database& db, const QString& keyword)
{
    return entries(db.query(kSearch, {u'%' + platform::Database::likePattern(keyword) + u'%'}));
}

QList<Entry> states(platform::Database& db)
{
    return entries(db.query(kStates, {QStringLiteral("G ")}));
}

qint32 nextIdent(platform::Database& db, const core::DeclarationKey& key, const QString& cresdu)
{
    const QVariant max = db.scalar(kMaxIdent, core::keyParams(key) + QVariantList{cresdu});
    return max.isNull() ? 1 : max.toInt() + 1;
}

std::optional<Waste> read(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                          const WasteKey& waste)
{
    const platform::Rows rows = db.query(kRead, wasteKey(key, unit, waste));
    if (rows.isEmpty())
        return std::nullopt;
    const platform::Row& r = rows.first();
    return Waste{r.value(0).toString(), r.value(1).toInt(), r.value(2).toString(),
                 r.value(3).toString(), r.value(4),         r.value(5)};
}

void include(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
             const Values& v)
{
    db.execute(kInsert, wasteKey(key, unit, waste) + QVariantList{v.qresdu, v.iclassresdu, v.cestdofisco,
                                                                  kTonnesPerYear});
}

void alter(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
           const Values& v)
{
    if (db.execute(kAlter, QVariantList{v.qresdu, v.iclassresdu, v.cestdofisco} + wasteKey(key, unit, waste)) == 0)
        platform::noCurrentRecord();
}

QStringList unknownDisposals(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                             const WasteKey& waste)
{
    QStringList out;
    for (const platform::Row& r : db.query(kUnknownDisposals, wasteKey(key, unit, waste)))
        out.append(r.value(0).toString());
    return out;
}

std::optional<Complement> readComplement(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                         const WasteKey& waste)
{
    const platform::Rows rows = db.query(kReadComplement, wasteKey(key, unit, waste));
    if (rows.isEmpty())
        return std::nullopt;
    const platform::Row& r = rows.first();
    return Complement{r.value(0), r.value(1), r.value(2), r.value(3), r.value(4)};
}

void writeComplement(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
                     const QString& cio, const QString& kresduorign, const QString& kcomps, const QString& kmetdo,
                     const QString& kaspct)
{
    if (db.execute(kWriteComplement,
                   QVariantList{cio, kresduorign, kcomps, kmetdo, kaspct} + wasteKey(key, unit, waste)) == 0)
        platform::noCurrentRecord();
}

}  // namespace waste::waste_store
