#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace core {
struct Context;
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

    // The queue: page files in print order, and the footer of each.
    QListWidget* fila;
    QListWidget* fila_pag;
    QTimer* tempo_imp;

    QLabel* Label1;
    QLabel* lest;
    QProgressBar* por;
    QPushButton* bcancel;

private:
    core::Context& ctx;
};

}  // namespace report
