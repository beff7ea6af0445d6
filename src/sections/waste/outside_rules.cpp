/*
 * Decides whether the receiver typed on an outside screen may be saved, and turns an accepted
 * draft into the row to store. The caller runs check() first, then hands the same draft and the
 * outcome's gCNPJ to row(), which tests nothing again. Both read numbers through leadingNumber, so
 * a value is stored as it was tested. No state is kept, and the only outside knowledge, the
 * postal-code lookup, comes in as a function.
 */
#include "sections/waste/outside_rules.h"

#include "core/cgc.h"
#include "core/input_filters.h"
#include "platform/number_text.h"

namespace waste::outside_rules {

namespace {

core::CheckResult fail(const char* control, const QString& message)
{
    return core::CheckFailure{QString::fromLatin1(control), message};
}

// Characters 1-2, 4-6, 8-10, 12-15 and 17-18 of the masked CNPJ.
QString cnpjDigits(const QString& t)
{
    // The punctuation at indexes 2, 6, 10 and 15 is skipped, leaving 2 + 3 + 3 + 4 + 2 = 14
    // digits. The text must therefore carry its mask.
    return t.mid(0, 2) + t.mid(3, 3) + t.mid(7, 3) + t.mid(11, 4) + t.mid(16, 2);
}

}  // namespace

qint64 leadingNumber(const QString& text)
{
    qint64 n = 0;
    for (QChar c : text) {
        // Reading stops at the first character that is no digit, so "1234,5" gives 1234. The size
        // test keeps the number to 13 digits, far below the limit of qint64.
        if (!c.isDigit() || n > 999999999999LL)
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// Returns at the first failure, so the order of the tests decides which message is shown and which
// control is named.
Outcome check(const Draft& d, const CepLookup& cepMessage)
{
    Outcome out;
    const QString place = d.storage ? QStringLiteral("Armazenamento") : QStringLiteral("Destino");
    auto result = [&](core::CheckResult r) {
        out.failure = std::move(r);
        return out;
    };

    if (d.narmzn.isEmpty())
        return result(fail("txtRes", QStringLiteral("Preenchimento Obrigatório do código do destino do resíduo")));
    if (d.drazaosocil.isEmpty())
        return result(fail("txtdRazaoSocil",
                           QStringLiteral("Preenchimento Obrigatório da Razão Social ou Local do ") + place));
    if (!d.storage && d.ndocmn.isEmpty())
        return result(fail("Txtndocmn", QStringLiteral("Preenchimento Obrigatório do Número da LO do Destino")));

    // The CNPJ is optional: a blank one skips the test and leaves gCNPJ at "null". The digits are
    // kept only once they have passed.
    if (!d.cnpj.trimmed().isEmpty()) {
        const QString digits = cnpjDigits(d.cnpj);
        if (core::Contar_Pontos(digits) > 0 || !core::Validar_CGC(digits))
            return result(fail("txtcCnpj", QStringLiteral("Preenchimento Incorreto do Código de CNPJ")));
        out.gCNPJ = digits;
    }

    if (d.dlogrd.isEmpty())
        return result(
            fail("txtdLogrd", QStringLiteral("Preenchimento Obrigatório do Logradouro do Local do ") + place));

    if (d.inState) {
        if (d.cepDigits.size() != 8)
            return result(fail("txtccep", QStringLiteral("Preenchimento Obrigatório do CEP")));
        // The lookup needs a chosen municipality. Without one it is skipped, and the missing code
        // is refused further down.
        if (!d.dmuncp.isEmpty() &&
            !cepMessage(d.cepShown, static_cast<qint32>(leadingNumber(d.nmuncp))).isEmpty()) {
            core::CheckFailure f{QStringLiteral("txtccep"),
                                 QStringLiteral("Preenchimento Incorreto do CEP para este Município"),
                                 platform::Icon::None, QString()};
            return result(f);
        }
    }

    if (d.nmuncp.isEmpty()) {
        const QString what = d.lblMuncpEst == QStringLiteral("Município") ? d.lblMuncpEst : QStringLiteral("Estado");
        return result(fail("LSTMUNCP",
                           QStringLiteral("Preenchimento Obrigatório do ") + what + QStringLiteral(" do Local do ") +
                               place));
    }
    if (!d.inState && d.dmuncpoutrs.isEmpty())
        return result(fail("txtdmuncpoutrs",
                           QStringLiteral("Preenchimento Obrigatório do Município do Local do ") + place));

    const qint64 muncp = leadingNumber(d.nmuncp);
    if (d.qutmn.isEmpty())
        return result(fail("Txtqutmn", QStringLiteral("Preenchimento Obrigatório da Quantidade UTM-N")));
    // The limits apply in the state only. The lower one holds for any code, the upper one from
    // code 100: with 7850001, code 100 is refused and code 99 passes.
    if (d.inState) {
        const qint64 n = leadingNumber(d.qutmn);
        if (n < 7190000 || (n > 7850000 && muncp > 99))
            return result(fail("Txtqutmn", QStringLiteral("Quantidade de UTM-N Inválida. Valor deve ser superior a "
                                                          "7190000 e inferior a 7850000")));
    }
    if (d.qutme.isEmpty())
        return result(fail("Txtqutme", QStringLiteral("Preenchimento Obrigatório da Quantidade UTM-E")));
    if (d.inState) {
        const qint64 e = leadingNumber(d.qutme);
        if (e < 50000 || (e > 850000 && muncp > 99))
            return result(fail("Txtqutme", QStringLiteral("Quantidade de UTM-E Inválida. Valor deve ser superior a "
                                                          "50000 e inferior a 850000")));
    }
    if (d.qresdu.isEmpty())
        return result(fail("txtqresduarmzn", QStringLiteral("Preenchimento Obrigatório da Quantidade")));
    return out;
}

// Optional values that are empty become Null, not 0. CNPJ and CEP are stored as numbers and lose
// their zeros in front, which the screen adds again when it shows them.
outside_store::OutsideRow row(const Draft& d, const QString& gCNPJ)
{
    outside_store::OutsideRow r;
    r.cdestnresdu = d.narmzn;
    const auto q = platform::parseRegional(d.qresdu);
    r.qresdu = q ? QVariant(*q) : QVariant();
    r.qutmn = leadingNumber(d.qutmn);
    r.qutme = leadingNumber(d.qutme);
    r.drazaosocil = d.drazaosocil;
    r.dlogrd = d.dlogrd;
    r.nlogrd = d.nlogrd;
    r.nmuncpresdu = leadingNumber(d.nmuncp);
    r.dmuncpresdu = d.inState ? QVariant() : QVariant(d.dmuncpoutrs);
    r.ccep = d.cepDigits.isEmpty() ? QVariant() : QVariant(d.cepDigits.toLongLong());
    r.ccnpj = gCNPJ == QStringLiteral("null") ? QVariant() : QVariant(gCNPJ.toLongLong());
    // The two document fields are set for treatment or disposal alone; a storage row leaves them
    // as OutsideRow makes them.
    if (!d.storage) {
        r.idocmn = 2;
        r.ndocmn = leadingNumber(d.ndocmn);
    }
    return r;
}

}  // namespace waste::outside_rules
