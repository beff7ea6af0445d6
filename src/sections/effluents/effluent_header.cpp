/*
 * Reads an effluent's AGUA row and turns it into the texts of the edit screens' header boxes. The
 * table kBoxes drives all of it: selectList builds the query's columns from it, readHeader formats
 * the fetched values into the members it points to, and boxes and byColumn hand the same texts out
 * by box name or by column. A new box therefore needs a member and a table entry, and no change to
 * these functions.
 */
#include "sections/effluents/effluent_header.h"

#include "platform/number_text.h"

namespace effluents {

namespace {

// Null gives an empty text, but an integer zero stays visible as "0", which is how this differs
// from Trata_Nulo. Floating values take the regional format.
QString shown(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return platform::regionalText(platform::doubleText(value.toDouble()));
    default:
        return value.toString();
    }
}

// "nn/ddd" of a stored nn x 1000 + ddd; empty for none.
QString periodShown(const QVariant& value)
{
    // Trata_Nulo serves here as the test for Null or zero, so a missing period does not show as
    // "00/000".
    if (Trata_Nulo(value).isEmpty())
        return QString();
    // A stored 5030 gives 5030 / 1000 = 5 and 5030 % 1000 = 30, shown as "05/030".
    return QStringLiteral("%1/%2")
        .arg(value.toLongLong() / 1000, 2, 10, QLatin1Char('0'))
        .arg(value.toLongLong() % 1000, 3, 10, QLatin1Char('0'));
}

// Each box once: its name on the screens, the column it shows (read from
// the AGUA row unless its expression says otherwise) and how it shows it,
// in the order the list fills them.
struct HeaderBox {
    const char* box;
    // Also the alias in the query and the key in byColumn, so two entries must not share a column.
    const char* column;
    QString EffluentHeader::*member;
    QString (*show)(const QVariant&);
    const char* expression = nullptr;
};

const HeaderBox kBoxes[] = {
    {"txtimetdovazao", "IMETDOVAZAO", &EffluentHeader::txtimetdovazao, Trata_Nulo},
    {"txtnperdclancmdia", "NPERDCLANCMDIA", &EffluentHeader::txtnperdclancmdia, periodShown},
    {"txtqdescthora", "QDESCTHORA", &EffluentHeader::txtqdescthora, Trata_Nulo},
    {"txtddispsfinalcompm", "DDISPSFINALCOMPM", &EffluentHeader::txtddispsfinalcompm, Trata_Nulo},
    {"txtqvazaorecrc", "QVAZAORECRC", &EffluentHeader::txtqvazaorecrc, Trata_Nulo},
    {"txtqvazaolancm", "QVAZAOLANCM", &EffluentHeader::txtqvazaolancm, Trata_Nulo},
    {"txtq710", "QQ710", &EffluentHeader::txtq710, Trata_Nulo},
    {"txtqexpntq710", "QEXPNTQ710", &EffluentHeader::txtqexpntq710, Trata_Nulo},
    {"txtnprocs", "NPROCS", &EffluentHeader::txtnprocs, shown},
    {"txtnProcsIdent", "NPROCSIDENT", &EffluentHeader::txtnProcsIdent, shown},
    // The row's own name for a user code, else the dictionary's.
    {"txtdProcs", "DDESPJ", &EffluentHeader::txtdProcs, shown,
     "CASE WHEN A.NPROCS >= 999000 AND A.NPROCS <= 999900 THEN A.DDESPJ ELSE D.DDESPJ END"},
    {"txtqVazao", "QVAZAO", &EffluentHeader::txtqVazao, Trata_Nulo},
    {"txtqdesct", "QDESCT", &EffluentHeader::txtqdesct, Trata_Nulo},
    {"txtndispsfinal", "NDISPSFINAL", &EffluentHeader::txtndispsfinal, shown},
    {"txtddispsresmdfinal", "DDISPSFINAL", &EffluentHeader::txtddispsresmdfinal, shown, "F.DDISPSFINAL"},
};

// Runs while kHeader is being initialised, so kBoxes must stay defined above kHeader. An entry
// without an expression becomes "A.QVAZAO AS QVAZAO"; one with an expression keeps it and takes
// the column as alias.
QString selectList()
{
    QStringList list;
    for (const HeaderBox& b : kBoxes) {
        const QString column = QLatin1String(b.column);
        list << (b.expression ? QLatin1String(b.expression) : QLatin1String("A.") + column) + QLatin1String(" AS ") +
                    column;
    }
    return list.join(QLatin1String(", "));
}

// The effluent with its name and its final disposal's name, as the list
// shows them.
const QString kHeader = QStringLiteral("SELECT %1 FROM AGUA A"
                                       " LEFT JOIN DICNRDESPJ D ON D.NDESPJ = A.NPROCS"
                                       " LEFT JOIN DICNRDISPSFINAL F ON F.NDISPSFINAL = A.NDISPSFINAL"
                                       " WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.NUNIDD = ? AND A.NPROCS = ?"
                                       " AND A.NPROCSIDENT = ?")
                            .arg(selectList());

}  // namespace

QString Trata_Nulo(const QVariant& value)
{
    if (value.isNull())
        return QString();
    bool number = false;
    const double n = value.toDouble(&number);
    // The type test keeps a text column holding "0" visible; a numeric zero gives an empty box.
    if (number && n == 0 && value.typeId() != QMetaType::QString)
        return QString();
    return shown(value);
}

QList<std::pair<const char*, QString>> EffluentHeader::boxes() const
{
    QList<std::pair<const char*, QString>> out;
    for (const HeaderBox& b : kBoxes)
        out.append({b.box, this->*b.member});
    return out;
}

QVariantMap EffluentHeader::byColumn() const
{
    QVariantMap out;
    for (const HeaderBox& b : kBoxes)
        out.insert(QLatin1String(b.column), this->*b.member);
    return out;
}

std::optional<EffluentHeader> readHeader(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                         const EffluentKey& effluent)
{
    // The values follow the order of the question marks in kHeader. Its left joins keep an
    // effluent whose code or disposal has no dictionary name, so no row means that AGUA has none
    // for this key.
    const std::optional<platform::Row> row =
        db.first(kHeader, {key.code.nmuncp, key.code.nseqnc, unit, effluent.nprocs, effluent.nprocsident});
    if (!row)
        return std::nullopt;
    EffluentHeader h;
    for (const HeaderBox& b : kBoxes)
        h.*b.member = b.show((*row)[QLatin1String(b.column)]);
    return h;
}

}  // namespace effluents
