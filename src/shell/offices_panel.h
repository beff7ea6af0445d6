#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace platform {
class Grid;
}

namespace shell {

class F1_TelaPrincipal;

// The agency-office panel ("PnAviso(1)"): the head office and the active
// regional agencies.
class OfficesPanel : public QFrame {
    Q_OBJECT
public:
    explicit OfficesPanel(F1_TelaPrincipal& home);

    // Clears and fills the list from the store, then shows it.
    void open();

private:
    QLabel* Label4;
    platform::Grid* fgr1;
    QPushButton* Command1_3;

private:
    void fill();
    void header();
    void Command1_Click();

    F1_TelaPrincipal& home;
};

}  // namespace shell
