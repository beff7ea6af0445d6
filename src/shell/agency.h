#pragma once

#include <QString>
#include <QUrl>

namespace core {
struct Context;
}

// The agency's web site. Its host is a setting ("Agency/Host"); a host that
// is not a plain host name is refused.
namespace shell::agency {

QString host();
// "http://" + host + path; throws when the setting holds no valid host name.
QUrl page(const QString& path);
// Hands the page to the user's browser; one that cannot be handed over is
// told in plain words, and nothing else changes.
void open(core::Context& ctx, const QUrl& url);

}  // namespace shell::agency
