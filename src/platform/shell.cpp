/*
 * Passes a URL to the recorder function when one is set, otherwise to QDesktopServices, and
 * returns the result of whichever took it.
 */
#include "platform/shell.h"

#include <QDesktopServices>

namespace platform::Shell {

namespace {
std::function<bool(const QUrl&)>& recorder()
{
    static std::function<bool(const QUrl&)> r;
    return r;
}
}  // namespace

bool openUrl(const QUrl& url)
{
    if (recorder())
        return recorder()(url);
    return QDesktopServices::openUrl(url);
}

void setRecorder(std::function<bool(const QUrl&)> r)
{
    recorder() = std::move(r);
}

}  // namespace platform::Shell
