#pragma once

#include <QTextBrowser>

namespace platform {

// An embedded page viewer with the operations the screens use: navigate to
// an address, go back, read the current address, and hear when a page is in.
class Browser : public QTextBrowser {
    Q_OBJECT
public:
    explicit Browser(QWidget* parent = nullptr);

    // A local path, a resource path (":/...") or a URL.
    void Navigate(const QString& address);
    // Does nothing when there is no earlier page.
    void GoBack();
    QString LocationURL() const;

    // A page is read as the layout needs it (see browserHtml).
    QVariant loadResource(int type, const QUrl& name) override;

signals:
    void DocumentComplete(const QString& url);

protected:
    // Links to other sites open in the user's browser, not here.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
};

}  // namespace platform
