#include "sections/waste/outside_store.h"

namespace waste::outside_store {

namespace {

constexpr const char* kStorageList = R"(
SELECT CDESTNRESDU, DDESTNRESDU FROM DICNRDESTNRESDU
 WHERE substr(CDESTNRESDU, 1, 1) IN (?, ?, ?)
 ORDER BY substr(DDESTNRESDU, 4, 50), substr(DDESTNRESDU, 1, 3)
)";

constexpr const char* kDisposalList = R"(
SELECT CDESTNRESDU, DDESTNRESDU FROM DICNRDESTNRESDU
 WHERE substr(CDESTNRESDU, 1, 1) IN (?, ?, ?, ?)
 ORDER BY DDESTNRESDU
)";

constexpr const char* kInStatePlaces = R"(
SELECT NMUNCP, DMUNCP, DRESMDMUNCP FROM MUNCP WHERE NMUNCP >= ? ORDER BY DMUNCP
)";

constexpr const char* kOtherStates = R"(
SELECT NMUNCP, DMUNCP, DRESMDMUNCP FROM MUNCP WHERE NMUNCP < ? ORDER BY DMUNCP
)";

constexpr const char* kKey = R"(
 NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ? AND CDESTNRESDU = ?
)";

constexpr const char* kCount = "SELECT count(*) FROM RESDUDESTNFORA WHERE";

constexpr const char* kRead = R"(
SELECT F.CDESTNRESDU, F.QRESDU, F.QUTMN, F.QUTME, F.DRAZAOSOCIL, F.DLOGRD, F.NLOGRD, F.NMUNCPRESDU,
       F.DMUNCPRESDU, F.CCEP, F.CCNPJ, F.IDOCMN, F.NDOCMN, D.DDESTNRESDU, M.DMUNCP, M.DRESMDMUNCP
  FROM RESDUDESTNFORA F
  JOIN DICNRDESTNRESDU D ON D.CDESTNRESDU = F.CDESTNRESDU
  JOIN MUNCP M ON M.NMUNCP = F.NMUNCPRESDU
 WHERE F.NMUNCP = ? AND F.NSEQNC = ? AND F.AINFRM = ? AND F.NUNIDD = ? AND F.CRESDU = ? AND F.NRESDUIDENT = ?
   AND F.CDESTNRESDU = ?
)";

constexpr const char* kInsert = R"(
INSERT INTO RESDUDESTNFORA (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, CDESTNRESDU, QRESDU,
                            CUNIDDMEDDA, QUTMN, QUTME, DRAZAOSOCIL, DLOGRD, NLOGRD, NMUNCPRESDU, DMUNCPRESDU,
                            CCEP, CCNPJ, IDOCMN, NDOCMN, ISITCA)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)
)";

constexpr const char* kUpdate = R"(
UPDATE RESDUDESTNFORA SET QUTMN = ?, QUTME = ?, QRESDU = ?, DRAZAOSOCIL = ?, DLOGRD = ?, NLOGRD = ?,
       NMUNCPRESDU = ?, DMUNCPRESDU = ?, CCEP = ?, CCNPJ = ?
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
   AND CDESTNRESDU = ?
)";

constexpr const char* kUpdateWithDocument = R"(
UPDATE RESDUDESTNFORA SET QUTMN = ?, QUTME = ?, QRESDU = ?, DRAZAOSOCIL = ?, DLOGRD = ?, NLOGRD = ?,
       NMUNCPRESDU = ?, DMUNCPRESDU = ?, CCEP = ?, NDOCMN = ?, CCNPJ = ?
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
   AND CDESTNRESDU = ?
)";

constexpr const char* kCep = R"(
SELECT NREGNL FROM CEP WHERE NMUNCP = ? AND CCEP IN (?, ?, ?)
)";

constexpr qint32 kTonne = 2103;

QVariantList rowKey(const core::DeclarationKey& key, qint32 unit, const WasteKey& waste, const QString& code)
{
    return core::keyParams(key) + QVariantList{unit, waste.cresdu, waste.nresduident, code};
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

QList<Entry> destinations(platform::Database& db, bool storage)
{
    const platform::Rows rows = storage ? db.query(kStorageList, {"S", "Z", "E"})
                                        : db.query(kDisposalList, {"B", "T", "M", "R"});
    QList<Entry> entries;
    for (const platform::Row& r : rows)
        entries.append({text(r.value(0)), text(r.value(1))});
    return entries;
}

QList<Place> places(platform::Database& db, bool inState)
{
    const platform::Rows rows = inState ? db.query(kInStatePlaces, {100}) : db.query(kOtherStates, {98});
    QList<Place> list;
    for (const platform::Row& r : rows)
        list.append({r.value(0).toInt(), text(r.value(1)), text(r.value(2))});
    return list;
}

bool exists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
            const QString& cdestnresdu)
{
    return db.scalar(QString::fromUtf8(kCount) + QString::fromUtf8(kKey), rowKey(key, unit, waste, cdestnresdu))
               .toInt() > 0;
}

std::optional<StoredRow> read(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                              const WasteKey& waste, const QString& cdestnresdu)
{
    const auto r = db.first(kRead, rowKey(key, unit, waste, cdestnresdu));
    if (!r)
        return std::nullopt;
    StoredRow s;
    s.row = {text(r->value(0)), r->value(1), r->value(2), r->value(3), text(r->value(4)), text(r->value(5)),
             text(r->value(6)), r->value(7), r->value(8), r->value(9), r->value(10), r->value(11), r->value(12)};
    s.ddestnresdu = text(r->value(13));
    s.dmuncp = text(r->value(14));
    s.dresmdmuncp = text(r->value(15));
    return s;
}

void insert(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
            const OutsideRow& row)
{
    db.execute(kInsert, rowKey(key, unit, waste, row.cdestnresdu) +
                            QVariantList{row.qresdu, kTonne, row.qutmn, row.qutme, row.drazaosocil, row.dlogrd,
                                         row.nlogrd, row.nmuncpresdu, row.dmuncpresdu, row.ccep, row.ccnpj,
                                         row.idocmn, row.ndocmn});
}

void update(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
            const OutsideRow& row, bool rewriteDocument)
{
    QVariantList values{row.qutmn, row.qutme, row.qresdu, row.drazaosocil, row.dlogrd, row.nlogrd,
                        row.nmuncpresdu, row.dmuncpresdu, row.ccep};
    if (rewriteDocument)
        values << row.ndocmn;
    values << row.ccnpj;
    const int changed = db.execute(rewriteDocument ? kUpdateWithDocument : kUpdate,
                                   values + rowKey(key, unit, waste, row.cdestnresdu));
    if (changed == 0)
        platform::noCurrentRecord();
}

QString consscep(platform::Database& db, const QString& cep, qint32 nmuncp)
{
    const QVariantList params{nmuncp, cep.left(5), cep.left(4) + QStringLiteral("*"),
                              cep.left(3) + QStringLiteral("**")};
    return db.first(kCep, params) ? QString() : QStringLiteral("Cep Inválido");
}

}  // namespace waste::outside_store
