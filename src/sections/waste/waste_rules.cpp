/*
 * Checks the entries of a waste and of its complement, and converts line ends between screen and
 * storage. A check returns nothing when the entry passes, otherwise the control at fault and the
 * message to show. save() and requiredComplement() stop at the first failure, so the order of
 * their tests decides which message the user sees.
 */
#include "sections/waste/waste_rules.h"

#include "platform/number_text.h"

namespace waste::waste_rules {

namespace {

core::CheckFailure fail(const char* control, const char* message)
{
    core::CheckFailure f;
    f.control = QString::fromLatin1(control);
    f.message = QString::fromUtf8(message);
    return f;
}

}  // namespace

bool classFixed(const QString& cresdu)
{
    // Looks at the first letter only and is case-sensitive: "F100" is fixed, "A100" and "f100" are
    // not.
    return !cresdu.isEmpty() && QStringLiteral("CDGFKPU").contains(cresdu.front());
}

core::CheckResult classRange(const QString& iclassresdu)
{
    // Empty text passes here; save() refuses it before calling this check.
    if (!iclassresdu.isEmpty() && iclassresdu != u"2" && iclassresdu != u"3")
        return fail("txticlassresdu", "Classe Resíduo deve ser 2 ou 3");
    return std::nullopt;
}

core::CheckResult quantityLimit(const QString& qresdu)
{
    // The whole part as typed: more than eight digits is too much.
    QString whole = qresdu.section(u',', 0, 0).section(u'.', 0, 0);
    // Leading zeros do not count: "0012345678,90" is reduced to "12345678", eight digits, and
    // passes, while "123456789" fails.
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.size() > 8)
        return fail("txtqresdu", "Quantidade Inválida. Valor tem de ser inferior a 100000000");
    return std::nullopt;
}

core::CheckResult save(const Draft& d)
{
    if (d.cresdu.isEmpty())
        return fail("txtRes", "Código do resíduo deve ser preenchido");
    if (d.nresduident.isEmpty())
        return fail("txtnresduident", "Número de Identificação deve ser preenchido");
    if (d.cestdofisco.isEmpty())
        return fail("cbocestdofisco", "Estado Físico deve ser preenchido");
    if (d.iclassresdu.isEmpty())
        return fail("txticlassresdu", "Classe Resíduo deve ser preenchida");
    // A code with a fixed class is accepted with class 1 alone; other codes go through
    // classRange().
    if (!classFixed(d.cresdu)) {
        if (auto r = classRange(d.iclassresdu))
            return r;
    } else if (d.iclassresdu != u"1") {
        return fail("txticlassresdu", "Classe Resíduo deve ser 2 ou 3");
    }
    if (d.qresdu.isEmpty())
        return fail("txtqresdu", "Quantidade deve ser preenchida");
    if (auto r = quantityLimit(d.qresdu))
        return r;
    // Text that cannot be read as a number counts as zero and is refused with the same message.
    if (platform::parseRegional(d.qresdu).value_or(0) == 0)
        return fail("txtqresdu", "Quantidade não pode ser zero");
    return std::nullopt;
}

QString storedText(const QString& shown)
{
    QString s = shown;
    // Existing pairs are reduced to "\n" first, otherwise the next step would turn "\r\n" into
    // "\r\r\n". "a\nb\r\nc" ends as "a\r\nb\r\nc".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\n', QStringLiteral("\r\n"));
    return s;
}

QString shownText(const QString& stored)
{
    QString s = stored;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

qsizetype storedLength(const QString& shown)
{
    // Each line break counts as two characters: "a\nb" is 3 on screen and 4 here.
    return storedText(shown).size();
}

core::CheckResult requiredComplement(const Complement& c)
{
    // Tests for empty text without trimming, so a field holding only spaces passes.
    if (c.kresduorign.isEmpty())
        return fail("txtkresduorign", "Preenchimento Obrigatório do campo Descrição/Origem do Resíduo.");
    if (c.kcomps.isEmpty())
        return fail("txtkcomps", "Preechimento Obrigatório do campo Composição.");
    if (c.kmetdo.isEmpty())
        return fail("txtkmetdo", "Preenchimento Obrigatório do campo Método Utilizado.");
    if (c.kaspct.isEmpty())
        return fail("txtkaspct", "Preenchimento Obrigatório do campo Cor, Cheiro, Aspecto.");
    return std::nullopt;
}

}  // namespace waste::waste_rules
