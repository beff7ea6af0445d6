/*
 * Builds the report window, fills it with pages and moves between them. The constructor only lays
 * out the controls; the first activation runs the load, which calls the build callback and then
 * shows the cover. The page list `ord` is the state the navigation shares: its index is the page
 * on screen, entry 0 is the cover, and an empty entry means there is no page to go to. Closing
 * stops the timers, brings the home screen back and clears the page files.
 */
#include "report/viewer/frmImpQdx.h"

#include "core/Balloon.h"
#include "core/context.h"
#include "core/errors.h"
#include "core/home.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "report/viewer/frmImpQdxGere.h"
#include "report/viewer/page_print.h"
#include "report/viewer/viewer_rules.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace report {

namespace form = platform::form;
namespace rules = viewer_rules;

namespace {

constexpr int kBarHeight = 540;  // twips

// Rounds to the nearest pixel instead of cutting down. At 15 twips to a pixel, 540 gives (540 + 7)
// / 15 = 36. The rounding holds for lengths of zero or more.
int px(int twips)
{
    return (twips + form::kTwipsPerPixel / 2) / form::kTwipsPerPixel;
}

// Runs a step whose failure the viewer ignores.
template <class F>
void ignoring(F&& step)
{
    // A throw skips the rest of the same lambda, so steps that must run independently need a call
    // each.
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

frmImpQdx::Build& frmImpQdx::defaultBuild()
{
    // One instance shared by all viewers, handed out by reference so that a caller can assign it.
    // The constructor copies it, so a later change reaches only viewers created afterwards.
    static Build build;
    return build;
}

frmImpQdx::frmImpQdx(core::Context& context) : core::Screen(context, core::ScreenId::frmImpQdx)
{
    setWindowTitle(QStringLiteral("Impressão do Plavendo - QDX"));
    setOwnHelpTopic(QStringLiteral("impressao.htm"));
    // The design size; the window opens maximised and may be resized.
    resize(12000 / form::kTwipsPerPixel, 8600 / form::kTwipsPerPixel);
    setWindowState(Qt::WindowMaximized);
    build = defaultBuild();
    runManager = [](frmImpQdxGere& manager) { manager.exec(); };

    web = new platform::Browser(this);
    web->setObjectName(QStringLiteral("web"));
    web->setAccessibleName(QStringLiteral("Página do relatório"));
    // On screen as on paper, in the pages' own face.
    web->setFont(page_print::pageFont(web->font()));
    npag = form::label(this, "npag", QStringLiteral("..."), 0, 0, 600, 255);
    npag->hide();

    buildCommandBar();
    buildHiddenBoxes();
    buildOptions();
    buildKeyboardHelp();
    form::fitCaptions(this);

    tira_foc = new QTimer(this);
    tira_foc->setObjectName(QStringLiteral("tira_foc"));
    tira_foc->setInterval(500);
    connect(tira_foc, &QTimer::timeout, this, &frmImpQdx::tira_foc_Timer);
    timer_vtmp = new QTimer(this);
    timer_vtmp->setObjectName(QStringLiteral("timer_vtmp"));
    timer_vtmp->setInterval(1000);
    connect(timer_vtmp, &QTimer::timeout, this, &frmImpQdx::timer_vtmp_Timer);

    connectKeys();
    connectDragging();

    // The page files of this viewer only; gone with the window.
    pasta = std::make_unique<QTemporaryDir>();
    // An empty folder name tells that the temporary folder could not be created.
    output.folder = pasta->isValid() ? pasta->path() : QString();
    // The output points into this viewer, here and in the callback below, so a copy of it must not
    // be used after the window is gone.
    output.ord = &ord;
    output.show = [this](const QString& path) { web->Navigate(path); };
}

frmImpQdx::~frmImpQdx()
{
    // The pointer is a QPointer, so it is null if the manager was never made or is already gone,
    // and the delete then does nothing. Deleting a manager in the middle of a run makes its
    // destructor put the user's page setup back.
    delete gere.data();
}

void frmImpQdx::buildCommandBar()
{
    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    form::place(SSPanel1, 0, 8600 - kBarHeight, 12000, kBarHeight);
    cmdanterior = form::button(SSPanel1, "cmdanterior", QStringLiteral("<<Anterior"), 90, 90, 1125, 360);
    cmdproximo = form::button(SSPanel1, "cmdproximo", QStringLiteral("Próximo>>"), 1260, 90, 1125, 360);
    Command1 = form::button(SSPanel1, "Command1", QStringLiteral("Imprimir &Somente esta página"), 2430, 90, 2550,
                            360);
    Command4 = form::button(SSPanel1, "Command4", QStringLiteral("&Opções de impressão"), 5025, 90, 1950, 360);
    bteclado = form::button(SSPanel1, "bteclado", QStringLiteral("&Teclas de atalho"), 7020, 90, 1650, 360);
    Label2 = form::label(SSPanel1, "Label2", QStringLiteral("N° de Pag.:"), 8760, 150, 900, 255);
    NpagR = form::label(SSPanel1, "NpagR", QStringLiteral("0"), 9750, 150, 840, 255);
    cmdfechr = form::button(SSPanel1, "cmdfechr", QStringLiteral("Fechar  (Esc)"), 10620, 90, 1290, 360);

    onClick(cmdanterior, &frmImpQdx::cmdanterior_Click);
    onClick(cmdproximo, &frmImpQdx::cmdproximo_Click);
    onClick(Command1, &frmImpQdx::Command1_Click);
    onClick(Command4, &frmImpQdx::Command4_Click);
    onClick(bteclado, &frmImpQdx::bteclado_Click);
    onClick(cmdfechr, &frmImpQdx::cmdfechr_Click);
}

void frmImpQdx::buildHiddenBoxes()
{
    auto hidden = [this](const char* name) {
        QLineEdit* box = form::textBox(this, name, 0, 0, 900, 285);
        box->hide();
        return box;
    };
    txtbesquerda = hidden("txtbesquerda");
    txtbdireita = hidden("txtbdireita");
    txtbtopo = hidden("txtbtopo");
    txtbbaixo = hidden("txtbbaixo");
    txtbesquerda2 = hidden("txtbesquerda2");
    txtbdireita2 = hidden("txtbdireita2");
    txtbtopo2 = hidden("txtbtopo2");
    txtbbaixo2 = hidden("txtbbaixo2");
}

void frmImpQdx::Form_Activate()
{
    // Activation comes each time the window regains focus, but the report is built once. The flag
    // is set before the load because the load itself shows the window and processes events, which
    // can activate it again.
    if (carregado)
        return;
    carregado = true;
    Form_Load();
}

void frmImpQdx::Form_Load()
{
    Carrega_conf_pag();
    // Events are processed during the build, so the window is disabled to keep the user's clicks
    // and keys out until the list is complete.
    setEnabled(false);
    for (QLabel* hot : {lu, li, lo, lp, lt, ls, la4, la6, l1, l2, l3, l4, l5, l6, l7, l8})
        msn->AddTip(hot);
    fecha_ab();
    txtnvia->clear();
    for (int i = 1; i <= 9; ++i)
        txtnvia->addItem(QString::number(i));
    txtnvia->setCurrentIndex(0);
    output.num_pagina = 0;
    apaga_tmp(output);
    const core::CompanyCode printed = ctx.home ? ctx.home->chosenForPrinting() : core::CompanyCode{};
    ctx.gNMUNCP = printed.nmuncp;
    ctx.gNSEQNC = printed.nseqnc;
    web->Navigate(QStringLiteral(":/templates/report/carregando.html"));
    show();
    QApplication::processEvents();
    ord.Clear();
    // The cover's entry takes index 0, so the first report page gets index 1 and list indexes
    // match page numbers.
    ord.AddItem(QStringLiteral("capa"));

    // A build that fails midway has told the user through the error routine;
    // the viewer then closes, which deletes its pages and shows the home
    // screen again.
    bool empresa = true;
    // With no build there is nothing to fail, so the load counts as complete. Otherwise this turns
    // true only after the build returns, and an exception leaves it false.
    bool completo = !build;
    if (build)
        core::handled(ctx, [&] {
            empresa = build(*this, output);
            completo = true;
        });
    // Tested before the company result, which is still true after a failed build and would let the
    // load go on.
    if (!completo) {
        close();
        return;
    }
    if (!empresa) {
        inform(QStringLiteral("Error Fatal!"), platform::Icon::None);
        close();
        return;
    }

    // From here on a failing step is passed over. The total is counted once
    // pages that wrote no file have left the list.
    ignoring([&] { mont_ind(); });
    ignoring([&] { ord.tira_branco_lista(); });
    // The cover is not counted: a list of 6 entries gives a total of 5.
    ignoring([&] { npag->setText(QString::number(ord.ListCount() - 1)); });
    // Must come before the focus step at the end, since Qt gives no focus to a widget in a
    // disabled window.
    setEnabled(true);
    ignoring([&] {
        ord.setListIndex(0);
        web->Navigate(ord.List(0));
    });
    ignoring([&] { cmdanterior->setEnabled(false); });
    ignoring([&] { cmdproximo->setEnabled(!ord.List(1).isEmpty()); });
    ignoring([&] { cmbunidade_Change(); });
    ignoring([&] { atu_pag(); });
    // The window was off while the pages were built and lost its focus: the
    // first command the keys can reach takes it, and a reader hears where
    // the keys are.
    ignoring([&] {
        // The previous button was just disabled, so focus normally lands on the next button, or on
        // Command1 when the cover is the only page.
        for (QPushButton* command : {cmdanterior, cmdproximo, Command1, Command4, bteclado, cmdfechr})
            if (command->isEnabled()) {
                command->setFocus(Qt::OtherFocusReason);
                break;
            }
    });
}

void frmImpQdx::carrega_unidades(const QList<qint64>& units, const std::function<void(qint32)>& buildUnit)
{
    // Raised around each change the code makes to the unit box and lowered again before buildUnit
    // or pending events run.
    atualizando_opcoes = 1;
    cmbunidade->clear();
    atualizando_opcoes = 0;
    for (qint64 u : units) {
        // Accepts 0 to 9999, which also keeps the narrowing to qint32 below lossless. A refused
        // unit is skipped and the rest still run.
        if (u < 0 || u > 9999) {
            ctx.dialogs->msgBox(QStringLiteral("Código da Unidade está incorreto ! Ele tem que ser < 9999."),
                                platform::Buttons::Ok, platform::Icon::None, QString());
            continue;
        }
        atualizando_opcoes = 1;
        cmbunidade->addItem(QStringLiteral(" ") + QString::number(u));
        atualizando_opcoes = 0;
        if (buildUnit)
            buildUnit(qint32(u));
        QApplication::processEvents();
    }
    atualizando_opcoes = 1;
    cmbunidade->addItem(rules::kTodasUnidades);
    cmbunidade->setCurrentIndex(cmbunidade->count() - 1);
    atualizando_opcoes = 0;
}

QList<qint64> frmImpQdx::listedUnits() const
{
    QList<qint64> units;
    // Stops one short of the end to leave out the "Todas Unidades" item. With 3 items it reads 0
    // and 1; an empty box gives an empty list.
    for (int i = 0; i + 1 < cmbunidade->count(); ++i)
        units << rules::unitOf(cmbunidade->itemText(i));
    return units;
}

// Changes page only if the entry exists; otherwise the current page and buttons stay as they are.
// The neighbour tests count on the list giving an empty string outside its range, as for index -1
// at the cover.
void frmImpQdx::mostra(int index)
{
    const QString page = ord.List(index);
    if (!page.isEmpty()) {
        ord.setListIndex(index);
        web->Navigate(page);
        cmdanterior->setEnabled(!ord.List(index - 1).isEmpty());
        cmdproximo->setEnabled(!ord.List(index + 1).isEmpty());
    }
    atu_pag();
}

void frmImpQdx::atu_pag()
{
    const int i = ord.ListIndex();
    // Page 3 of 12 reads "3 / 12"; the cover, at index 0, shows just "12".
    NpagR->setText(i != 0 ? QString::number(i) + QStringLiteral(" / ") + npag->text() : npag->text());
}

void frmImpQdx::cmdanterior_Click()
{
    const int i = ord.ListIndex();
    if (i >= 0 && !ord.List(i - 1).isEmpty())
        mostra(i - 1);
    else
        atu_pag();
}

void frmImpQdx::cmdproximo_Click()
{
    const int i = ord.ListIndex();
    // Without the test for a negative index, a list with nothing selected would move to the cover,
    // since -1 + 1 is 0.
    if (i >= 0 && !ord.List(i + 1).isEmpty())
        mostra(i + 1);
    else
        atu_pag();
}

void frmImpQdx::birpara_Click()
{
    std::optional<int> page;
    for (;;) {
        const QString answer = ctx.dialogs
                                   ->inputBox(QStringLiteral("Digite o número da página que deseja ver :"),
                                              QStringLiteral("Ir para página..."), QStringLiteral("0"))
                                   .trimmed();
        // An empty or blank answer is the way out of the loop; an answer that names no existing
        // page asks again.
        if (answer.isEmpty())
            return;
        page = rules::pageAnswer(answer);
        if (page && !ord.List(*page).isEmpty())
            break;
    }
    ignoring([&] {
        web->Navigate(ord.List(*page));
        ord.setListIndex(*page);
    });
    // Read back from the list rather than taken from the answer, so the buttons match the real
    // position if the step above failed.
    const int i = ord.ListIndex();
    cmdanterior->setEnabled(!ord.List(i - 1).isEmpty());
    cmdproximo->setEnabled(!ord.List(i + 1).isEmpty());
    // On the last page the next button is disabled and cannot keep the focus, so it goes to the
    // previous button.
    if (!cmdproximo->isEnabled() && cmdanterior->isEnabled())
        cmdanterior->setFocus();
    atu_pag();
}

void frmImpQdx::bverindice_Click()
{
    mostra(0);
}

void frmImpQdx::bver_Click(int index)
{
    const SectionTables& t = secoes();
    if (index < rules::kFirstUnitSection) {
        // Sections of the whole report sit in row 0, shifted by one column: button 0 reads column
        // 1. Unit sections below use the unit's own row, counted from column 0.
        mostra(t.pagina_secao[0][index + 1]);
        return;
    }
    // A unit section has a page per unit, so with all units chosen there is no single page to
    // open.
    if (cmbunidade->currentText() == rules::kTodasUnidades)
        return;
    const qint64 u = rules::unitOf(cmbunidade->currentText());
    // The unit number is used directly as a row index, so it must stay below kUnits.
    if (u < 0 || u >= SectionTables::kUnits)
        return;
    mostra(t.pagina_secao[u][index - rules::kFirstUnitSection]);
}

void frmImpQdx::cmdfechar_Click()
{
    // Hides the options panel only; cmdfechr_Click, with nearly the same name, closes the whole
    // viewer.
    fr->hide();
}

void frmImpQdx::cmdfechr_Click()
{
    close();
}

void frmImpQdx::resizeEvent(QResizeEvent* event)
{
    // Qt holds back resize events while a window is hidden, so the size set in the constructor
    // arrives here only after the panels exist.
    core::Screen::resizeEvent(event);
    Form_Resize();
}

void frmImpQdx::Form_Resize()
{
    if (isMinimized())
        return;
    const int w = width();
    const int h = height();
    const int bar = px(kBarHeight);
    SSPanel1->setGeometry(0, h - bar, w, bar);
    // The clamp keeps the page area from getting a negative size when the window is smaller than
    // the bar and margins.
    web->setGeometry(0, 0, std::max(0, w - px(120)), std::max(0, h - bar - px(340)));
    fr->move(w / 2 - fr->width() / 2, h / 2 - fr->height() / 2);
    frteclado->move(w / 2 - frteclado->width() / 2, h / 2 - frteclado->height() / 2);
    ignoring([&] { msn->Refresh(); });
}

void frmImpQdx::Form_Unload()
{
    // Stopped first, so that no tick reaches a viewer that is closing.
    tira_foc->stop();
    timer_vtmp->stop();
    // The home screen comes back whatever else fails.
    ignoring([&] {
        // The cast gives null when there is no home screen or it is not a widget, and the step is
        // then skipped.
        if (auto* home = dynamic_cast<QWidget*>(ctx.home))
            home->show();
    });
    ignoring([&] { apaga_tmp(output); });
}

void frmImpQdx::keyPressEvent(QKeyEvent* event)
{
    // Keys the page itself let through are not shortcuts.
    QWidget* focus = QApplication::focusWidget();
    if (!(focus && (focus == web || web->isAncestorOf(focus)))) {
        // padrao_tecla takes its code by reference, so it needs a variable; whatever it writes
        // back is not used here. A code of 0 goes on to the base class.
        qint16 code = qint16(rules::virtualKey(*event));
        if (code != 0) {
            padrao_tecla(code);
            event->accept();
            return;
        }
    }
    core::Screen::keyPressEvent(event);
}

}  // namespace report
