#pragma once

#include "platform/browser.h"

#include <QAccessible>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {

class PrintChooser;

// The manual's page: a link to a page the manual lacks says so in place of a
// blank, and each link Tab reaches is told to a reader by its text.
class HelpPage : public Browser {
    Q_OBJECT
public:
    explicit HelpPage(QWidget* parent = nullptr);
    ~HelpPage() override;
    QVariant loadResource(int type, const QUrl& name) override;
    // The page's file name, as the screens name their topic.
    QString file() const;

protected:
    bool focusNextPrevChild(bool next) override;

private:
    // Qt moves its focus frame from link to link and tells a reader nothing.
    void tellLink();
    void forgetLink();

    QAccessible::Id link_ = 0;
};

// The program's window on the manual: contents, index and search beside
// the page, with the commands below.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The one window, made when first asked for (nullptr when not and none is open).
    static HelpWindow* instance(bool make = false);

    void setPrintChooser(PrintChooser* chooser) { printChooser_ = chooser; }
    // Shows the page (a file of the manual), at the anchor named when one
    // is; the window is raised.
    void open(const QString& file, const QString& anchor = {});

    QTabWidget* tabs;
    QTreeWidget* trvSumario;
    QLineEdit* txtIndice;
    QListWidget* lstIndice;
    QLineEdit* txtPesquisa;
    QPushButton* cmdPesquisar;
    QListWidget* lstResultados;
    QLabel* lblResultados;
    HelpPage* webPagina;
    QPushButton* cmdVoltar;
    QPushButton* cmdAvancar;
    QPushButton* cmdSumario;
    QPushButton* cmdImprimir;
    QPushButton* cmdFechar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HelpWindow();
    void fillContents();
    void fillIndex();
    void filterIndex(const QString& text);
    void openEntry(QListWidgetItem* item);
    void search();
    void pageShown(const QUrl& url);
    // The contents' entry of the page shown becomes their current one.
    void followPage();
    void print();

    PrintChooser* printChooser_ = nullptr;
    QStringList folded_;  // the index's words as the filter compares them
    QString shownFile_;
};

}  // namespace platform
