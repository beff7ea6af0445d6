#include "declaration/registration_records.h"

#include "core/errors.h"
#include "core/text_cleanup.h"
#include "platform/number_text.h"

#include <QTime>

#include <cmath>

namespace declaration::registration_records {

using core::trimBlanks;
using registration_rules::leadingNumber;
using registration_rules::wholeOrOverflow;

namespace {

[[noreturn]] void mismatch()
{
    core::typeMismatch();
}

// A box of digits as the number it holds.
QVariant number(const QString& text)
{
    const auto value = platform::parseRegional(text);
    if (!value)
        mismatch();
    if (std::trunc(*value) == *value)
        return registration_rules::wholeOrOverflow(*value);
    return *value;
}

QVariant numberOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : number(text);
}

QVariant numberOrZero(const QString& text)
{
    return text.isEmpty() ? QVariant(qint64(0)) : number(text);
}

// Areas and the cost, typed with the regional decimal comma.
QVariant decimal(const QString& text)
{
    QString t = text;
    return core::Limpar_Numero(t);
}

QVariant decimalOrZero(const QString& text)
{
    return trimBlanks(text).isEmpty() ? QVariant(0.0) : decimal(text);
}

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant typedOrNull(const QString& text, const QString& test)
{
    return test.isEmpty() ? QVariant() : QVariant(text);
}

// A production hour as its box shows it, "hh:mm"; an end of 24:00 is the
// last second of the day.
QVariant hour(const QString& shown, bool end)
{
    if (end && shown == QLatin1String("24:00"))
        return QTime(23, 59, 59);
    const QTime t = QTime::fromString(shown, QStringLiteral("HH:mm"));
    if (!t.isValid())
        mismatch();
    return t;
}

}  // namespace

Empresa empresa(const Boxes& b, const Checked& checked, bool insert)
{
    Empresa e;
    e.DRAZAOSOCIL = trimBlanks(insert ? checked.gRazaoSocial : b.txtdRazaoSocil);
    e.DLOGRD = trimBlanks(b.txtdLogrd);
    e.NLOGRD = insert ? textOrNull(trimBlanks(b.txtnlogrd)) : QVariant(b.txtnlogrd);
    e.DLOGRDCOMPM = trimBlanks(b.txtdlogrdcompm);
    e.DBAIRR = trimBlanks(b.txtdbairr);
    e.CCEP = numberOrNull(b.txtccepDigits);
    e.NDDD = numberOrNull(b.txtndddemprs);
    e.NTELFN = numberOrNull(b.txtntelfnemprsDigits);
    e.NTELEX = numberOrNull(b.txtnfaxDigits);
    e.CCGC = checked.gCNPJ == QLatin1String("null") ? QVariant() : numberOrNull(checked.gCNPJ);
    e.NBACIA = numberOrNull(b.txtnBacia);
    e.NUGRHI = numberOrNull(b.txtnUGRHI);
    e.CIBGE = wholeOrOverflow(leadingNumber(b.txtcibge));
    e.DATIVD = trimBlanks(b.txtdativd);
    e.QUTMN = numberOrZero(b.Txtqutmn);
    e.QUTME = numberOrZero(b.Txtqutme);
    e.QALTTD = insert ? numberOrNull(b.txtqalttd) : numberOrZero(b.txtqalttd);
    e.IFUSO = numberOrZero(b.cmbIFuso);
    e.DDATUM = textOrNull(b.cmbDDatum);
    e.DEMAIL = typedOrNull(b.txtdemail, insert ? trimBlanks(b.txtdemail) : b.txtdemail);
    return e;
}

Inventario inventario(const Boxes& b, const Checked& checked, bool insert)
{
    Inventario i;
    i.QAREATERRN = decimal(b.txtqareaterrn);
    i.QAREACONST = decimalOrZero(b.txtqareaconst);
    i.QAREAARLIVRE = decimalOrZero(b.txtqareaarlivre);
    i.QAREAEQUPMNOVO = decimalOrZero(b.txtqareaequpm);
    i.QAREALAVRA = decimalOrZero(b.txtqarealavra);
    i.QFUNCNADMNS = trimBlanks(b.txtqfuncnadmns).isEmpty() ? QVariant(qint64(0)) : number(b.txtqfuncnadmns);
    i.QFUNCNPRODT = trimBlanks(b.txtqfuncnprodt).isEmpty() ? QVariant(qint64(0)) : number(b.txtqfuncnprodt);
    i.HINICIPRODT = hour(checked.gHoraInicioProducao, false);
    i.HTERMNPRODT = hour(checked.gHoraFimProducao, true);
    i.NPRODTMES = wholeOrOverflow(leadingNumber(b.txtnprodtmes));
    i.NPRODTDIA = wholeOrOverflow(leadingNumber(b.txtnprodtdia));
    i.DPRODCSAZNL = insert ? b.txtProdcSznl : trimBlanks(b.txtProdcSznl);
    i.DRESPN = trimBlanks(b.txtdrespn);
    i.NDDDRESPN = numberOrNull(b.txtnDDDResps);
    i.NTELFNRESPN = numberOrNull(b.txtntelfnRespsDigits);
    i.DCONTT = trimBlanks(b.txtdcontt);
    i.NDDDCONTT = numberOrNull(b.txtnDDDContt);
    i.NTELFNCONTT = numberOrNull(b.txtnTelfnConttDigits);
    i.DEMAILCONTT = typedOrNull(b.txtdemailcontt, trimBlanks(b.txtdemailcontt));
    // Only the activities that show the cost frame declare a cost; behind a
    // hidden frame the user cannot have changed it.
    i.VCUSTO = b.costShown ? decimalOrZero(b.txtvcusto) : b.storedCost;
    return i;
}

}  // namespace declaration::registration_records
