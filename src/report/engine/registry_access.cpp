/*
 * Converts between QVariant and the raw bytes of registry values, and wraps that in calls that
 * open and close the key themselves. On a write the requested type picks asText or asLong, whose
 * result becomes Latin-1 bytes or four little-endian bytes; on a read the stored type picks the
 * reverse conversion. The single-value functions return a status code, which the functions that
 * open the key drop, while a failed conversion leaves all of them as an exception.
 */
#include "report/engine/registry_access.h"

#include "core/errors.h"
#include "platform/number_text.h"

#include <QtEndian>

#include <limits>

namespace core {

namespace Registry = platform::Registry;

namespace {

constexpr qint32 kAccess = 0x3F;  // query, set, create subkey, enumerate, notify, link

[[noreturn]] void invalidNull()
{
    throw ProgramError(94, QStringLiteral("Uso inválido de Null"));
}

// Floating-point numbers go through the regional form, Double and Float each by its own formatter,
// so a Float is not widened first; other types use Qt's own text.
QString asText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        invalidNull();
    if (v.typeId() == QMetaType::Double)
        return platform::regionalText(platform::doubleText(v.toDouble()));
    if (v.typeId() == QMetaType::Float)
        return platform::regionalText(platform::singleText(v.toFloat()));
    return v.toString();
}

// Text is parsed by the regional rules, and a Bool true becomes -1, not 1.
qint32 asLong(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        invalidNull();
    double number = 0;
    if (v.typeId() == QMetaType::QString) {
        const auto parsed = platform::parseRegional(v.toString());
        if (!parsed)
            typeMismatch();
        number = *parsed;
    } else if (v.typeId() == QMetaType::Bool) {
        number = v.toBool() ? -1 : 0;
    } else {
        bool ok = false;
        number = v.toDouble(&ok);
        if (!ok)
            typeMismatch();
    }
    // Rounding comes before the range check: 2.5 gives 2 and 3.5 gives 4, while 2147483647.4 still
    // fits and 2147483647.5 rounds up out of range and throws.
    number = platform::roundHalfEven(number);
    if (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        throw ProgramError(6, QStringLiteral("Estouro"));
    return qint32(number);
}

}  // namespace

qint32 Gravar_ValorReg(qint32 hKey, const QString& sNomeValor, qint32 lTipo, const QVariant& vValor)
{
    Registry::Value value;
    value.type = lTipo;
    if (lTipo == REG_SZ) {
        // Text travels in a one-byte code page; Latin-1 gives every byte back as it was read.
        value.data = asText(vValor).toLatin1();
    } else if (lTipo == REG_DWORD) {
        value.data.resize(4);
        qToLittleEndian<qint32>(asLong(vValor), value.data.data());
    } else {
        return 0;
    }
    return Registry::setValue(hKey, sNomeValor, value);
}

qint32 Ler_ValorReg(qint32 hKey, const QString& sNomeValor, QVariant& vValor)
{
    Registry::Value value;
    const int status = Registry::queryValue(hKey, sNomeValor, value);
    if (status != Registry::kSuccess)
        return status;
    if (value.type == REG_SZ) {
        vValor = QString::fromLatin1(value.data);
        return status;
    }
    if (value.type == REG_DWORD) {
        // Data of another size leaves vValor untouched, though the status returned is still
        // success.
        if (value.data.size() == 4)
            vValor = qFromLittleEndian<qint32>(value.data.constData());
        return status;
    }
    return -1;
}

void Gravar_ChaveReg(qint32 lChavePredef, const QString& sChave, const QString& sNomeValor, const QVariant& vValor,
                     qint32 lTipo)
{
    qint32 hKey = 0;
    Registry::openKey(lChavePredef, sChave, kAccess, hKey);
    // The key is closed also when the value cannot be converted.
    struct Close {
        qint32 key;
        ~Close() { Registry::closeKey(key); }
    } close{hKey};
    Gravar_ValorReg(hKey, sNomeValor, lTipo, vValor);
}

QVariant Ler_ChaveReg(qint32 lChavePredef, const QString& sChave, const QString& sNomeValor)
{
    qint32 hKey = 0;
    Registry::openKey(lChavePredef, sChave, kAccess, hKey);
    QVariant vValor;
    Ler_ValorReg(hKey, sNomeValor, vValor);
    Registry::closeKey(hKey);
    return vValor;
}

}  // namespace core
