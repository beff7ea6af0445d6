#pragma once

#include <QFrame>

class QPushButton;
class QTimer;

namespace platform {
class Browser;
}

namespace shell {

class F1_TelaPrincipal;
class LinkLabel;

// The guidance panel ("frmOG"): the program's guidance pages in a browser.
class GuidancePanel : public QFrame {
    Q_OBJECT
public:
    explicit GuidancePanel(F1_TelaPrincipal& home);

    void open();
    void Timer1_Timer();

private:
    LinkLabel* Label15;
    platform::Browser* webOG;
    QPushButton* cmdOrintGerais;
    QPushButton* bimp;
    QPushButton* bvoltar;
public:
    QTimer* Timer1;

private:
    void bimp_Click();
    void bvoltar_Click();
    void cmdOrintGerais_Click();
    void Label15_Click();

    F1_TelaPrincipal& home;
};

// The program's own guidance pages (resource paths), the entry page first.
QStringList guidancePages();

}  // namespace shell
