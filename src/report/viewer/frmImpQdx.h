#pragma once

#include "core/screen.h"
#include "report/engine/page_list.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRubberBand;
class QTemporaryDir;
class QTimer;

namespace core {
class Balloon;
}
namespace platform {
class Browser;
}

namespace report {

class frmImpQdxGere;

// The report viewer: shows the declaration's report page by page, jumps to
// sections, and prints the page shown or the sections chosen in its options
// panel through the print manager. The home screen shows and activates it;
// the first activation builds the report. Its page files live in a folder
// of its own, removed when it closes.
class frmImpQdx : public core::Screen {
    Q_OBJECT
public:
    // What builds the report's pages into the output, after the cover's
    // placeholder: false when the declaration's company is missing.
    using Build = std::function<bool(frmImpQdx&, PageOutput&)>;
    // The build every new viewer starts with; none until the report's pages
    // are there.
    static Build& defaultBuild();

    explicit frmImpQdx(core::Context& ctx);
    ~frmImpQdx() override;

    Build build;
    // Runs the print manager once it is filled; modal unless replaced.
    std::function<void(frmImpQdxGere&)> runManager;

    // The load: page setup, the page build, options and the cover.
    void Form_Load();

    // The unit list: one item per unit (" " and its number), then "Todas
    // Unidades", chosen. A code of more than four digits is refused with a
    // message and left out; buildUnit runs for every unit listed.
    void carrega_unidades(const QList<qint64>& units, const std::function<void(qint32)>& buildUnit);

    // Navigation.
    void mostra(int index);
    void atu_pag();
    void cmdanterior_Click();
    void cmdproximo_Click();
    void birpara_Click();
    void bverindice_Click();
    void bver_Click(int index);

    // Options.
    void mont_ind();
    bool verifica_se_a(int secao);
    void cmbunidade_Click();
    void cmbunidade_Change() { cmbunidade_Click(); }
    void ccapin_Click();
    void chtodos_Click();
    void ck_Click(int index);
    void cmdfechar_Click();
    void cmdfechr_Click();
    void Form_Resize();

    // Keyboard.
    void padrao_tecla(qint16& KeyCode);
    void bteclado_Click();
    void bfechar2_Click();

    // Printing.
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void imprime_pag(int n);
    void coloca_pagina(int n);
    void IMPRIME_UND(const QString& unidade);
    void Carrega_conf_pag();
    void timer_vtmp_Timer();

    // The units of the unit list, in its order ("Todas Unidades" left out).
    QList<qint64> listedUnits() const;
    // The print manager, loaded at the first reference.
    frmImpQdxGere& gerenciador();

    PageList ord;
    PageOutput output;
    int atualizando_opcoes = 0;
    int percorrendo_unidades = 0;

private:
    // The report build shows its progress in the viewer's page.
    friend bool buildDeclarationReport(frmImpQdx& viewer, PageOutput& output);

    platform::Browser* web;
    QLabel* npag;

    QFrame* SSPanel1;
    QPushButton* cmdanterior;
    QPushButton* cmdproximo;
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* bteclado;
    QLabel* Label2;
    QLabel* NpagR;
    QPushButton* cmdfechr;

    QGroupBox* fr;
    QCheckBox* chtodos;
    QLabel* Label1;
    QComboBox* txtnvia;
    QCheckBox* ccapin;
    QPushButton* bverindice;
    std::array<QCheckBox*, 17> ck{};
    std::array<QPushButton*, 17> bver{};
    std::array<QLabel*, 8> digito{};
    QLabel* Label3;
    QComboBox* cmbunidade;
    QPushButton* Command3;
    QPushButton* birpara;
    QPushButton* cmdfechar;
    QLabel* lx;
    QLabel* ly;

    QGroupBox* frteclado;
    QWidget* Image1;
    QLabel* Label12;
    QPushButton* bfechar2;
    QLabel* l1;
    QLabel* l2;
    QLabel* l3;
    QLabel* l4;
    QLabel* l5;
    QLabel* l6;
    QLabel* l7;
    QLabel* l8;
    QLabel* lt;
    QLabel* lu;
    QLabel* li;
    QLabel* lo;
    QLabel* lp;
    QLabel* ls;
    QLabel* la4;
    QLabel* la6;
    core::Balloon* msn;

public:
    QTimer* tira_foc;
    QTimer* timer_vtmp;

private:
    // The user's margins and the report's, as read at the load.
    QLineEdit* txtbesquerda;
    QLineEdit* txtbdireita;
    QLineEdit* txtbtopo;
    QLineEdit* txtbbaixo;
    QLineEdit* txtbesquerda2;
    QLineEdit* txtbdireita2;
    QLineEdit* txtbtopo2;
    QLineEdit* txtbbaixo2;

protected:
    void Form_Activate() override;
    void Form_Unload() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildCommandBar();
    void buildOptions();
    void buildKeyboardHelp();
    void buildHiddenBoxes();
    void connectKeys();
    void connectDragging();
    void escolhe_unidade(int index);
    void tira_foc_Timer();

    std::unique_ptr<QTemporaryDir> pasta;
    QPointer<frmImpQdxGere> gere;
    QRubberBand* contorno = nullptr;
    bool carregado = false;
    bool arrastando = false;
};

}  // namespace report
