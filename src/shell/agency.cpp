/*
 * Reads the agency's host from the settings on every call, checks its form, builds page addresses
 * on it and passes them to the browser. A caller gets its address from page and then gives it to
 * open, so a malformed host ends in an exception before the browser is involved.
 */
#include "shell/agency.h"

#include "core/context.h"
#include "core/errors.h"
#include "platform/dialogs.h"
#include "platform/shell.h"

#include <QRegularExpression>
#include <QSettings>

namespace shell::agency {

namespace {
// A sample address; the real one is set in the settings file.
const char* const kDefaultHost = "www.orvale.sp.gov.br";
}

QString host()
{
    return QSettings().value(QStringLiteral("Agency/Host"), QString::fromLatin1(kDefaultHost)).toString().trimmed();
}

QUrl page(const QString& path)
{
    // Dot-separated labels of 1 to 63 letters, digits or inner hyphens, with an optional port:
    // "a-b.example:8080" matches, while an empty host, "-a.example" or "a.example/x" does not.
    static const QRegularExpression valid(QStringLiteral(
        R"(^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*(?::\d{1,5})?$)"));
    const QString h = host();
    if (!valid.match(h).hasMatch())
        throw core::ProgramError(5, QStringLiteral("O endereço da agência nas configurações não é válido: ") + h);
    return QUrl(QStringLiteral("http://") + h + path);
}

void open(core::Context& ctx, const QUrl& url)
{
    if (!platform::Shell::openUrl(url))
        ctx.dialogs->msgBox(QStringLiteral("Não foi possível abrir o endereço ") + url.toString() + u'.',
                            platform::Buttons::Ok, platform::Icon::Exclamation, platform::kProgramTitle);
}

}  // namespace shell::agency
