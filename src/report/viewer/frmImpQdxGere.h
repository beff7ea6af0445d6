#pragma once

#include "report/engine/page_setup.h"

#include <QDialog>
#include <QList>
#include <QMarginsF>

#include <functional>
#include <memory>

class QEvent;
class QKeyEvent;
class QLabel;
class QPainter;
class QPrinter;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace core {
struct Context;
}

namespace shell {
class GuidancePanel;
}

namespace report {

// The print manager: prints a queue of page files, one a tick, each with its
// own footer, and puts the user's page setup back when the queue is done.
// A caller fills fila (and fila_pag), starts tempo_imp and shows the window:
// modal from the viewer (exec), without waiting from the home screen (show).
class frmImpQdxGere : public QDialog {
    Q_OBJECT
public:
    explicit frmImpQdxGere(core::Context& ctx, QWidget* parent = nullptr);
    ~frmImpQdxGere() override;

private:
    // The viewer and the home screen's guidance print through the queue.
    friend class shell::GuidancePanel;
    friend class frmImpQdx;

    // The queue: page files in print order, and the footer of each.
    QListWidget* fila;
    QListWidget* fila_pag;
public:
    QTimer* tempo_imp;

private:
    QLabel* Label1;
    QLabel* lest;
    QProgressBar* por;
    QPushButton* bcancel;

    // The run's state, as text: the next position in fila, "1" once the
    // page is loaded, "1" once "Cancelar" was pressed.
    QLabel* CNL;
    QLabel* webC;
    QLabel* lsair;

    // The user's margins as read at load, and the report's.
    QLineEdit* txtbesquerda;
    QLineEdit* txtbdireita;
    QLineEdit* txtbtopo;
    QLineEdit* txtbbaixo;
    QLineEdit* txtbesquerda2;
    QLineEdit* txtbdireita2;
    QLineEdit* txtbtopo2;
    QLineEdit* txtbbaixo2;

public:
    void Carrega_conf_pag();
    void Form_Activate();
    // One page a tick; the tick after the last one puts the page setup back
    // and closes the window.
    void tempo_imp_Timer();
    void bcancel_Click();

    // What each printed sheet got, for whoever records the run.
    struct PrintedSheet {
        QString file;
        int sheet = 0;  // 0 for a page's first sheet
        QString header;
        QString footer;
        page_setup::Margins margins;
    };
    std::function<void(const PrintedSheet&)> sheetPrinted;

    // The page text a footer shows: "5 / 12" for "&b 5 / 12" and its blanks.
    static QString pageText(const QString& footer);

    // The manual's page F1 opens here, at the manager's part of it.
    static QString helpTopic();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* event) override;
    // However the window closes, a run under way ends as "Cancelar" ends it.
    void done(int r) override;

private:
    void tick();
    bool makeFooterHold(const QString& footer);
    bool tryAgain();
    bool choosePrinter();
    void printPage(const QString& file, const QString& html);
    // The sheets of the queue as they will print: the counter's total.
    int sheetsToPrint();
    QString progressText() const;
    void endRun();
    void fim();

    core::Context& ctx;
    // Sheets each queued page takes (none when it cannot be read), counted
    // once the printer is known; and the sheets printed so far.
    QList<int> sheetCounts;
    int sheetsPrinted = 0;
    QString savedHeader;
    QString savedFooter;
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;
    QMarginsF minimumMargins;  // inches
    bool ticking = false;
    bool ended = false;
};

}  // namespace report
