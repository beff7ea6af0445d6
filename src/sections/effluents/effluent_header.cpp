#include "sections/effluents/effluent_header.h"

#include "platform/number_text.h"

namespace effluents {

namespace {

// The effluent with its name and its final disposal's name, as the list
// shows them: the row's own name for a user code, else the dictionary's.
constexpr const char* kHeader = R"(
SELECT A.IMETDOVAZAO, A.NPERDCLANCMDIA, A.QDESCTHORA, A.DDISPSFINALCOMPM, A.QVAZAORECRC, A.QVAZAOLANCM,
       A.QQ710, A.QEXPNTQ710, A.NPROCS, A.NPROCSIDENT,
       CASE WHEN A.NPROCS >= 999000 AND A.NPROCS <= 999900 THEN A.DDESPJ ELSE D.DDESPJ END,
       A.QVAZAO, A.QDESCT, A.NDISPSFINAL, F.DDISPSFINAL
  FROM AGUA A
  LEFT JOIN DICNRDESPJ D ON D.NDESPJ = A.NPROCS
  LEFT JOIN DICNRDISPSFINAL F ON F.NDISPSFINAL = A.NDISPSFINAL
 WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.NUNIDD = ? AND A.NPROCS = ? AND A.NPROCSIDENT = ?
)";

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

}  // namespace

QString Trata_Nulo(const QVariant& value)
{
    if (value.isNull())
        return QString();
    bool number = false;
    const double n = value.toDouble(&number);
    if (number && n == 0 && value.typeId() != QMetaType::QString)
        return QString();
    return shown(value);
}

QList<std::pair<const char*, QString>> EffluentHeader::boxes() const
{
    return {{"txtimetdovazao", txtimetdovazao},
            {"txtnperdclancmdia", txtnperdclancmdia},
            {"txtqdescthora", txtqdescthora},
            {"txtddispsfinalcompm", txtddispsfinalcompm},
            {"txtqvazaorecrc", txtqvazaorecrc},
            {"txtqvazaolancm", txtqvazaolancm},
            {"txtq710", txtq710},
            {"txtqexpntq710", txtqexpntq710},
            {"txtnprocs", txtnprocs},
            {"txtnProcsIdent", txtnProcsIdent},
            {"txtdProcs", txtdProcs},
            {"txtqVazao", txtqVazao},
            {"txtqdesct", txtqdesct},
            {"txtndispsfinal", txtndispsfinal},
            {"txtddispsresmdfinal", txtddispsresmdfinal}};
}

std::optional<EffluentHeader> readHeader(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                         const EffluentKey& effluent)
{
    const platform::Rows rows = db.query(kHeader, {key.code.nmuncp, key.code.nseqnc, unit, effluent.nprocs,
                                                   effluent.nprocsident});
    if (rows.isEmpty())
        return std::nullopt;
    const platform::Row& r = rows.first();
    EffluentHeader h;
    h.txtimetdovazao = Trata_Nulo(r.value(0));
    const QString period = Trata_Nulo(r.value(1));
    h.txtnperdclancmdia = period.isEmpty() ? QString() : QStringLiteral("%1/%2")
                                                              .arg(r.value(1).toLongLong() / 1000, 2, 10, QLatin1Char('0'))
                                                              .arg(r.value(1).toLongLong() % 1000, 3, 10, QLatin1Char('0'));
    h.txtqdescthora = Trata_Nulo(r.value(2));
    h.txtddispsfinalcompm = Trata_Nulo(r.value(3));
    h.txtqvazaorecrc = Trata_Nulo(r.value(4));
    h.txtqvazaolancm = Trata_Nulo(r.value(5));
    h.txtq710 = Trata_Nulo(r.value(6));
    h.txtqexpntq710 = Trata_Nulo(r.value(7));
    h.txtnprocs = shown(r.value(8));
    h.txtnProcsIdent = shown(r.value(9));
    h.txtdProcs = shown(r.value(10));
    h.txtqVazao = Trata_Nulo(r.value(11));
    h.txtqdesct = Trata_Nulo(r.value(12));
    h.txtndispsfinal = shown(r.value(13));
    h.txtddispsresmdfinal = shown(r.value(14));
    return h;
}

}  // namespace effluents
