#pragma once

#include <QString>
#include <QUrl>

// The agency's web site. Its host is a setting ("Agency/Host"); a host that
// is not a plain host name is refused.
namespace shell::agency {

QString host();
// "http://" + host + path; throws when the setting holds no valid host name.
QUrl page(const QString& path);

}  // namespace shell::agency
