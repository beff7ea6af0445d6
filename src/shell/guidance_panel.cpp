/*
 * Shows the built-in guidance pages in an embedded browser and prints the one on view. Opening the
 * panel loads the entry page and starts a timer that keeps the back button in step with the page;
 * leaving it stops the timer and enables the home menus again. Printing is handed to a separate
 * window, which goes on by itself after the click.
 */
#include "shell/guidance_panel.h"

#include "core/context.h"
#include "core/errors.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
#include "report/viewer/frmImpQdxGere.h"
#include "shell/F1_TelaPrincipal.h"
#include "shell/agency.h"
#include "platform/form.h"
#include "shell/home_widgets.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace shell {

namespace {
const QString kFolder = QStringLiteral(":/templates");
const QString kEntryPage = QStringLiteral("OG.html");
}  // namespace

// Lists the entry page first and then the resource files that match the pattern. bimp_Click takes
// this as the set of printable pages, so a new page must follow the naming pattern to be printed.
QStringList guidancePages()
{
    QStringList pages{kFolder + u'/' + kEntryPage};
    for (const QString& name : QDir(kFolder).entryList({QStringLiteral("orientacoes_*.html")}, QDir::Files))
        pages << kFolder + u'/' + name;
    return pages;
}

GuidancePanel::GuidancePanel(F1_TelaPrincipal& h) : QFrame(&h), home(h)
{
    setObjectName(QStringLiteral("frmOG"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(215, 175, 55));
    setPalette(pal);
    platform::form::place(this, 3180, 1050, 7530, 5715);

    Label15 = new LinkLabel(QStringLiteral("Orientações Gerais"), this);
    Label15->setObjectName(QStringLiteral("Label15"));
    QFont f = Label15->font();
    f.setPointSizeF(9.75);
    f.setBold(true);
    Label15->setFont(f);
    Label15->setCursor(Qt::PointingHandCursor);
    platform::form::place(Label15, 45, 15, 2025, 240);
    connect(Label15, &LinkLabel::hovered, this, [this] { Label15->setUnderline(true); });
    connect(Label15, &LinkLabel::clicked, this, [this] { core::handled(home.ctx, [&] { Label15_Click(); }); });

    webOG = new platform::Browser(this);
    webOG->setObjectName(QStringLiteral("webOG"));
    platform::form::place(webOG, 15, 255, 7440, 5100);

    cmdOrintGerais = platform::form::button(this, "cmdOrintGerais", QStringLiteral("&Tela Inicial"), 15, 5385, 1815, 285);
    bimp = platform::form::button(this, "bimp", QStringLiteral("&Imprimir"), 2760, 5385, 1815, 285);
    bvoltar = platform::form::button(this, "bvoltar", QStringLiteral("<<&Voltar"), 5595, 5385, 1815, 285);
    bvoltar->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &GuidancePanel::Timer1_Timer);

    connect(cmdOrintGerais, &QPushButton::clicked, this,
            [this] { core::handled(home.ctx, [&] { cmdOrintGerais_Click(); }); });
    connect(bimp, &QPushButton::clicked, this, [this] { core::handled(home.ctx, [&] { bimp_Click(); }); });
    connect(bvoltar, &QPushButton::clicked, this, &GuidancePanel::bvoltar_Click);
    hide();
}

void GuidancePanel::open()
{
    // Each opening starts from the entry page again, whatever page was left on view.
    webOG->Navigate(kFolder + u'/' + kEntryPage);
    Timer1->start();
    platform::form::move(this, 3180, 1050);
    show();
    raise();
    home.desativamenu();
}

// The address is polled every 500 ms, so the back button can lag a page change by up to half a
// second. Both sides are put in upper case, which makes "og.html" count as the entry page too.
void GuidancePanel::Timer1_Timer()
{
    const bool onEntryPage = webOG->LocationURL().toUpper().contains(kEntryPage.toUpper());
    bvoltar->setVisible(!onEntryPage);
}

void GuidancePanel::bvoltar_Click()
{
    webOG->GoBack();
}

void GuidancePanel::bimp_Click()
{
    if (home.ctx.dialogs->msgBox(QStringLiteral("Deseja Imprimir ?"), platform::Buttons::YesNo, platform::Icon::None,
                                 {}) != platform::Answer::Yes)
        return;
    // Keeps what follows the last slash: ":/templates/OG.html" gives "OG.html". An address without
    // a slash gives itself, so constLast has an element to return.
    const QString piece = webOG->LocationURL().split(u'/').constLast();
    // Only the program's own pages are printed.
    const QString page = kFolder + u'/' + piece;
    // The name was put back under the program's own folder, so what prints is the built-in page,
    // even if the address on view lay elsewhere and merely ended in the same file name.
    if (!guidancePages().contains(page)) {
        home.ctx.dialogs->msgBox(QStringLiteral("Somente as páginas de orientação do programa podem ser impressas."),
                                 platform::Buttons::Ok, platform::Icon::Information, platform::kProgramTitle);
        return;
    }
    // Queued without a footer entry, so it prints with a blank footer; the
    // home screen stays usable while it prints.
    auto* manager = new report::frmImpQdxGere(home.ctx, window());
    // No pointer to the window is kept here, so it has to free itself when it closes.
    manager->setAttribute(Qt::WA_DeleteOnClose);
    // The page is put in the list before tempo_imp starts, so the queue is not empty when printing
    // begins.
    manager->fila->addItem(page);
    manager->show();
    manager->tempo_imp->start();
}

void GuidancePanel::cmdOrintGerais_Click()
{
    hide();
    Timer1->stop();
    home.ativamenu();
}

// When the host setting is malformed, page throws before open is called, and the exception goes to
// the core::handled wrapper around this click.
void GuidancePanel::Label15_Click()
{
    agency::open(home.ctx, agency::page(QStringLiteral("/licenciamento/cep.asp")));
}

}  // namespace shell
