/*
 * Reads and writes the rows behind a request: EMPRSQUEST for the answers, EMPRS for the company
 * and EMPRSINVNT for the inventory, all keyed by municipality and sequence. It also looks up
 * activities and situations. The column maps at the top supply both the SQL text and the reading
 * or binding of values, so that names and order stay in step. createDeclaration and
 * updateDeclaration each run several statements without opening a transaction, so the caller has
 * to wrap them in one, as RequestSave does with Salvar.
 */
#include "declaration/request_store.h"

#include "core/declaration_key.h"
#include "core/row_columns.h"
#include "core/row_values.h"
#include "declaration/declaration_rules.h"
#include "core/tables/declaration.h"
#include "core/tables/reference.h"
#include "platform/text_fold.h"

#include <QTime>

using namespace core::tables;

namespace declaration::store {

namespace {

// NSEQNC is borrowed from EMPRSQUEST for its column name only; the queries using this map read the
// column of that name in CNAE.
const core::RowColumns<ActivityRow> kActivityColumns{
    core::column(CNAE::CCNAE, &ActivityRow::ccnae), core::column(EMPRSQUEST::NSEQNC, &ActivityRow::nseqnc),
    core::column(CNAE::DCNAE, &ActivityRow::dcnae), core::column(CNAE::SPREVICONCM, &ActivityRow::spreviconcm),
    core::column(CNAE::W, &ActivityRow::w),
};
const core::RowColumns<Situation> kSituationColumns{
    core::column(EMPRSQUEST::NSITCA, &Situation::nsitca),
    core::column(SITCAEMPRS::DSITCA, &Situation::dsitca),
};
// Used for reading only. Writing goes through kRequestColumns, so an answer added to the request
// has to be entered in both maps.
const core::RowColumns<StoredRequest> kStoredRequestColumns{
    core::column(EMPRSQUEST::DOBJTO, &StoredRequest::dobjto),           core::column(EMPRSQUEST::NESTBLNOVO, &StoredRequest::nestblnovo),
    core::column(EMPRSQUEST::NEDIFCEXIST, &StoredRequest::nedifcexist), core::column(EMPRSQUEST::NAMPLC, &StoredRequest::namplc),
    core::column(EMPRSQUEST::NSITCA, &StoredRequest::nsitca),           core::column(EMPRSQUEST::NREFRMMODFC, &StoredRequest::nrefrmmodfc),
    core::column(EMPRSQUEST::NEQUPMNOVO, &StoredRequest::nequpmnovo),   core::column(EMPRSQUEST::SMICROEPP, &StoredRequest::smicroepp),
    core::column(EMPRSQUEST::SENDRCALTRD, &StoredRequest::sendrcaltrd),
};
// The request's answers, as the request screen writes them.
const core::RowColumns<rules::RequestValues> kRequestColumns{
    core::column(EMPRSQUEST::DOBJTO, &rules::RequestValues::dobjto),
    core::column(EMPRSQUEST::NESTBLNOVO, &rules::RequestValues::nestblnovo),
    core::column(EMPRSQUEST::NEDIFCEXIST, &rules::RequestValues::nedifcexist),
    core::column(EMPRSQUEST::NAMPLC, &rules::RequestValues::namplc),
    core::column(EMPRSQUEST::NREFRMMODFC, &rules::RequestValues::nrefrmmodfc),
    core::column(EMPRSQUEST::NEQUPMNOVO, &rules::RequestValues::nequpmnovo),
    core::column(EMPRSQUEST::NSITCA, &rules::RequestValues::nsitca),
    core::column(EMPRSQUEST::SMICROEPP, &rules::RequestValues::smicroepp),
    core::column(EMPRSQUEST::SENDRCALTRD, &rules::RequestValues::sendrcaltrd),
};

const QString kCompanyActivity = QStringLiteral(R"(SELECT CIBGE FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?)");
// CNAE is filtered by level as well as by code and sequence, so a row of another level is not
// found here.
const QString kActivity =
    QStringLiteral(R"(SELECT %1 FROM CNAE WHERE NNIVEL = 4 AND CCNAE = ? AND NSEQNC = ?)").arg(kActivityColumns.list());
// The description as the user may type it, accents and case aside, or the
// start of the activity key (its ten digits, the code's seven first).
const QString kSearchActivities = QStringLiteral(
    R"(SELECT %1 FROM CNAE WHERE NNIVEL = 4
       AND (FOLDED(DCNAE) LIKE ? ESCAPE '\' OR SUBSTR('0000000000' || (CCNAE * 1000 + NSEQNC), -10) LIKE ?)
       ORDER BY DCNAE, CCNAE, NSEQNC)").arg(kActivityColumns.list());
// Offers situation 4 and those from 50 to 59, sorted by their text; 60 is already outside.
const QString kSituations = QStringLiteral(
    R"(SELECT %1 FROM SITCAEMPRS WHERE NSITCA = 4 OR (NSITCA >= 50 AND NSITCA < 60) ORDER BY DSITCA)")
                                .arg(kSituationColumns.list());
const QString kStoredRequest =
    QStringLiteral(R"(SELECT %1 FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?)").arg(kStoredRequestColumns.list());
const QString kInventoryExists = QStringLiteral(R"(SELECT 1 FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ?)");
// The join drops an inventory row whose class has no entry in SITCAEMPRS, so such a class reads as
// none.
const QString kStoredClass = QStringLiteral(
    R"(SELECT E.CCLASFORVALE, S.DSITCA FROM EMPRSINVNT E, SITCAEMPRS S
       WHERE E.NMUNCP = ? AND E.NSEQNC = ? AND S.NSITCA = E.CCLASFORVALE)");

// Both placeholders come from the same map, which keeps names and question marks aligned. The
// values must be bound as key, answers, date; IPOTNCPOLDR and ISITCA are fixed in the text and
// take no parameter.
const QString kInsertRequest = QStringLiteral(
    R"(INSERT INTO EMPRSQUEST (NMUNCP, NSEQNC, IPOTNCPOLDR, %1, ISITCA, AINFRM) VALUES (?, ?, 3, %2, NULL, ?))")
                                   .arg(kRequestColumns.list(), kRequestColumns.placeholders());
const QString kInsertCompany = QStringLiteral(
    R"(INSERT INTO EMPRS (NMUNCP, NSEQNC, DRAZAOSOCIL, DLOGRD, CCEP, ACADST, SMICROEMPRS, CIBGE, DATIVD)
       VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?))");
const QString kInsertInventory = QStringLiteral(
    R"(INSERT INTO EMPRSINVNT (NMUNCP, NSEQNC, QAREATERRN, QFUNCNADMNS, QFUNCNPRODT, HINICIPRODT, HTERMNPRODT,
                               NPRODTMES, NPRODTDIA, CCLASFORVALE, AINFRM)
       VALUES (?, ?, 0, 0, 0, ?, ?, 0, 0, ?, ?))");

// The assignments stand before the WHERE clause, so the answers are bound first and the key last,
// the reverse of the insert.
const QString kUpdateRequest =
    QStringLiteral(R"(UPDATE EMPRSQUEST SET %1 WHERE NMUNCP = ? AND NSEQNC = ?)").arg(kRequestColumns.assignments());
const QString kUpdateCompanyActivity = QStringLiteral(R"(UPDATE EMPRS SET CIBGE = ? WHERE NMUNCP = ? AND NSEQNC = ?)");
const QString kUpdateCompany = QStringLiteral(
    R"(UPDATE EMPRS SET CIBGE = ?, DATIVD = ?, SMICROEMPRS = ? WHERE NMUNCP = ? AND NSEQNC = ?)");
const QString kUpdateInventory =
    QStringLiteral(R"(UPDATE EMPRSINVNT SET CCLASFORVALE = ? WHERE NMUNCP = ? AND NSEQNC = ?)");

// A ten-digit key such as 2222600001 exceeds 32 bits, hence the 64-bit conversion. An empty or
// unreadable key gives a null value instead of 0. Leading zeros are lost in the number, so
// "0111301002" is stored as 111301002.
QVariant keyValue(const QString& activityKey)
{
    bool ok = false;
    const qlonglong n = activityKey.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

QString letterOf(bool yes)
{
    return yes ? QStringLiteral("S") : QStringLiteral("N");
}

// Descriptions were kept with backquotes for apostrophes.
QString storedText(QString text)
{
    // The text was passed by value, so the replacement leaves the caller's string as it was.
    return text.replace(u'\'', u'`');
}

}  // namespace

// Two kinds of absence are kept apart: no optional value means that the company row is missing,
// while a null inside it means that the row has no activity.
std::optional<QVariant> companyActivityKey(platform::Database& db, CompanyCode code)
{
    const platform::Rows rows = db.query(kCompanyActivity, core::keyParams(code));
    if (rows.isEmpty())
        return std::nullopt;
    return at(rows.first(), EMPRS::CIBGE);
}

std::optional<ActivityRow> activity(platform::Database& db, qint64 ccnae, qint64 nseqnc)
{
    const platform::Rows rows = db.query(kActivity, {qlonglong(ccnae), qlonglong(nseqnc)});
    if (rows.isEmpty())
        return std::nullopt;
    return kActivityColumns.read(rows.first());
}

// A row matches by description or by key. Text that reads as a code is still tried against the
// descriptions too.
QList<ActivityRow> searchActivities(platform::Database& db, const QString& pattern)
{
    QList<ActivityRow> result;
    // The pattern is folded because the query compares it with FOLDED(DCNAE). The asterisks on
    // both sides let it match anywhere in the description.
    const QString like =
        platform::Database::likePattern(QStringLiteral("*") + platform::folded(pattern) + QStringLiteral("*"));
    const QString code = rules::typedActivityCode(pattern);
    // "2222-6/00" becomes "2222600%" and finds the key 2222600001; the query pads keys to ten
    // digits, so codes with a leading zero match as well. Text that is no code binds null, which
    // makes this LIKE match nothing, whereas a bare "%" would return every activity of the level.
    const QVariant codeLike = code.isEmpty() ? QVariant() : QVariant(code + u'%');
    for (const platform::Row& r : db.query(kSearchActivities, {like, codeLike}))
        result.append(kActivityColumns.read(r));
    return result;
}

QList<Situation> requestSituations(platform::Database& db)
{
    QList<Situation> result;
    for (const platform::Row& r : db.query(kSituations))
        result.append(kSituationColumns.read(r));
    return result;
}

std::optional<StoredRequest> storedRequest(platform::Database& db, CompanyCode code)
{
    const platform::Rows rows = db.query(kStoredRequest, core::keyParams(code));
    if (rows.isEmpty())
        return std::nullopt;
    return kStoredRequestColumns.read(rows.first());
}

// Looks at EMPRSQUEST alone. A company or inventory row without its request does not count, and
// RequestSave would then create the declaration.
bool requestExists(platform::Database& db, CompanyCode code)
{
    return !db.query(kStoredRequest, core::keyParams(code)).isEmpty();
}

bool inventoryExists(platform::Database& db, CompanyCode code)
{
    return !db.query(kInventoryExists, core::keyParams(code)).isEmpty();
}

std::optional<Situation> storedClass(platform::Database& db, CompanyCode code)
{
    const platform::Rows rows = db.query(kStoredClass, core::keyParams(code));
    if (rows.isEmpty())
        return std::nullopt;
    const QVariant c = at(rows.first(), EMPRSINVNT::CCLASFORVALE);
    // A declaration saved without a situation holds 0 in this column, so 0 means no class, just
    // like null.
    if (c.isNull() || c.toInt() <= 0)
        return std::nullopt;
    return Situation{c.toInt(), at(rows.first(), SITCAEMPRS::DSITCA).toString()};
}

// The three rows share one code and one date. If an insert fails after the first, only the
// caller's transaction can take back the rows already written.
void createDeclaration(platform::Database& db, const NewDeclaration& d)
{
    const rules::RequestValues& v = d.request;
    db.execute(kInsertRequest, core::keyParams(d.code) + kRequestColumns.values(v) + QVariantList{d.date});
    // The name and DLOGRD both start with the same marker text, kUnregisteredName, since the
    // request screen supplies neither.
    db.execute(kInsertCompany, {d.code.nmuncp, d.code.nseqnc, rules::kUnregisteredName, rules::kUnregisteredName,
                                d.date, letterOf(v.smicroepp), keyValue(d.activityKey),
                                storedText(d.activityDescription)});
    // QTime(0, 0) is a valid midnight, unlike a default QTime, which is null. The situation is
    // stored here as the class besides its place in the request row, and storedClass reads this
    // copy.
    db.execute(kInsertInventory, {d.code.nmuncp, d.code.nseqnc, QTime(0, 0), QTime(0, 0), v.nsitca, d.date});
}

// Dates are left alone, and so is the company's name. An UPDATE that finds no row changes nothing,
// so the rows have to exist already.
void updateDeclaration(platform::Database& db, CompanyCode code, const RequestUpdate& u)
{
    // Works on a copy because the answer below may be cleared, while the caller's values stay
    // unchanged.
    rules::RequestValues v = u.request;
    // The name-change answer only means something for a renewal.
    v.sendrcaltrd = v.dobjto == rules::kObjectiveTags[rules::kRenovacao] && v.sendrcaltrd;
    db.execute(kUpdateRequest, kRequestColumns.values(v) + core::keyParams(code));
    // Without a description only CIBGE changes in the company row, so DATIVD and SMICROEMPRS keep
    // their values even when the micro-company answer in the request row is new.
    if (u.activityDescription)
        db.execute(kUpdateCompany, {keyValue(u.activityKey), storedText(*u.activityDescription),
                                    letterOf(v.smicroepp), code.nmuncp, code.nseqnc});
    else
        db.execute(kUpdateCompanyActivity, {keyValue(u.activityKey), code.nmuncp, code.nseqnc});
    // Keeps the inventory's class equal to the NSITCA just written to the request; leaving this
    // out would make storedClass return the old situation.
    db.execute(kUpdateInventory, {v.nsitca, code.nmuncp, code.nseqnc});
}

}  // namespace declaration::store
