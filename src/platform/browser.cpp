/*
 * Shows pages whose HTML is adapted and laid out by the html_layout functions. Navigate and
 * followed links both arrive at doSetSource, which hands web and mail addresses to the system and
 * loads the rest through loadResource.
 */
#include "platform/browser.h"

#include "platform/html_layout.h"
#include "platform/shell.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace platform {

namespace {

QUrl toUrl(const QString& address)
{
    // A resource path such as ":/a.html" becomes "qrc:/a.html".
    if (address.startsWith(u':'))
        return QUrl(QStringLiteral("qrc") + address);
    // A one-letter scheme is a drive: "C:/a.html" parses with scheme "c" and must go on as a file
    // path.
    const QUrl url(address);
    if (url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath());
}

}  // namespace

Browser::Browser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(true);
    // Left off so that outside links reach doSetSource, which decides where they open.
    setOpenExternalLinks(false);
    // A word wider than its cell widens the cell (see layOutAsBrowser).
    setWordWrapMode(QTextOption::WordWrap);
}

void Browser::Navigate(const QString& address)
{
    setSource(toUrl(address));
}

void Browser::GoBack()
{
    if (isBackwardAvailable())
        backward();
}

QString Browser::LocationURL() const
{
    return source().toString();
}

QVariant Browser::loadResource(int type, const QUrl& name)
{
    QVariant data = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::HtmlResource)
        return data;
    QString html;
    if (data.userType() == QMetaType::QString) {
        html = data.toString();
    } else if (data.userType() == QMetaType::QByteArray) {
        // Read as the browser itself reads it: by the page's own charset, else UTF-8.
        const QByteArray bytes = data.toByteArray();
        QStringDecoder decoder(QStringConverter::encodingForHtml(bytes).value_or(QStringConverter::Utf8));
        html = decoder(bytes);
    } else {
        return data;
    }
    return browserHtml(html);
}

void Browser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    const QString scheme = name.scheme();
    // Returns before the base class acts, so the page shown and the history stay as they are and
    // DocumentComplete is not emitted.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
        Shell::openUrl(name);
        return;
    }
    QTextBrowser::doSetSource(name, type);
    // Shown as it prints.
    layOutAsBrowser(*document());
    // Emitted after the layout, so a listener finds the page in its final form.
    emit DocumentComplete(source().toString());
}

}  // namespace platform
