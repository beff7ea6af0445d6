#include "report/viewer/frmImpQdxGere.h"

#include "core/context.h"
#include "core/screen.h"
#include "core/text_cleanup.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/text_guard.h"
#include "platform/print_chooser.h"
#include "platform/registry.h"
#include "report/viewer/page_print.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace report {

namespace {

const QChar kNoBreakSpace(0x00A0);

const QString kSetupMissing = QStringLiteral(
    "Erro!!!\r\n Como solucionar seu problema: \r\n1° abra o Internet Explorer .\r\n2° arquivo>comfigurar "
    "pagina...\r\n3° Clique em OK");
const QString kTryAgain = QStringLiteral("Deseja tentar imprimir novamente?");

// A footer that does not hold after this many writes is reported as missing.
constexpr int kFooterWrites = 3;

// Blanks only: the no-break spaces of a footer are part of it.
using core::trimBlanks;

int val(const QLabel* label)
{
    return label->text().trimmed().toInt();
}

QString entry(const QListWidget* list, int i)
{
    return i >= 0 && i < list->count() ? list->item(i)->text() : QString();
}

QLineEdit* marginBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    platform::guardText(box);
    box->hide();
    return box;
}

QLabel* stateLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(QLatin1String(name));
    label->hide();
    return label;
}

}  // namespace

frmImpQdxGere::frmImpQdxGere(core::Context& ctx, QWidget* parent)
    : QDialog(parent),
      fila(new QListWidget(this)),
      fila_pag(new QListWidget(this)),
      tempo_imp(new QTimer(this)),
      Label1(new QLabel(QStringLiteral("Imprimindo:"), this)),
      lest(new QLabel(QStringLiteral("0/0"), this)),
      por(new QProgressBar(this)),
      bcancel(new QPushButton(QStringLiteral("Cancelar"), this)),
      ctx(ctx)
{
    setObjectName(QStringLiteral("frmImpQdxGere"));
    setWindowTitle(QStringLiteral("Gerenciador de impressão "));
    fila->setObjectName(QStringLiteral("fila"));
    fila_pag->setObjectName(QStringLiteral("fila_pag"));
    fila->hide();
    fila_pag->hide();
    tempo_imp->setObjectName(QStringLiteral("tempo_imp"));
    tempo_imp->setInterval(1000);

    Label1->setObjectName(QStringLiteral("Label1"));
    lest->setObjectName(QStringLiteral("lest"));
    por->setObjectName(QStringLiteral("por"));
    por->setTextVisible(false);
    Label1->setBuddy(por);
    bcancel->setObjectName(QStringLiteral("bcancel"));
    platform::form::size(this, 4680, 1335);
    platform::form::place(Label1, 120, 120, 1095, 255);
    platform::form::place(lest, 1260, 120, 3300, 255);
    platform::form::place(por, 120, 480, 4440, 255);
    platform::form::place(bcancel, 1680, 870, 1320, 345);

    CNL = stateLabel(this, "CNL");
    webC = stateLabel(this, "webC");
    lsair = stateLabel(this, "lsair");
    txtbesquerda = marginBox(this, "txtbesquerda");
    txtbdireita = marginBox(this, "txtbdireita");
    txtbtopo = marginBox(this, "txtbtopo");
    txtbbaixo = marginBox(this, "txtbbaixo");
    txtbesquerda2 = marginBox(this, "txtbesquerda2");
    txtbdireita2 = marginBox(this, "txtbdireita2");
    txtbtopo2 = marginBox(this, "txtbtopo2");
    txtbbaixo2 = marginBox(this, "txtbbaixo2");

    connect(tempo_imp, &QTimer::timeout, this, &frmImpQdxGere::tempo_imp_Timer);
    connect(bcancel, &QPushButton::clicked, this, &frmImpQdxGere::bcancel_Click);

    // Load: the page setup in force before any caller touches it. The key is
    // made when missing, so that what the run writes can be read back.
    por->setMaximum(100);
    por->setValue(0);
    platform::Registry::createKey(platform::Registry::kCurrentUser, page_setup::kKey);
    savedHeader = page_setup::read(page_setup::kHeader);
    savedFooter = page_setup::read(page_setup::kFooter);
    Carrega_conf_pag();
}

frmImpQdxGere::~frmImpQdxGere()
{
    // Destroyed mid-run: the user's page setup still comes back.
    if (!ended)
        endRun();
}

void frmImpQdxGere::Carrega_conf_pag()
{
    page_print::loadMarginBoxes({txtbesquerda, txtbdireita, txtbtopo, txtbbaixo},
                                {txtbesquerda2, txtbdireita2, txtbtopo2, txtbbaixo2});
}

QString frmImpQdxGere::pageText(const QString& footer)
{
    QString text = footer.mid(2);
    text.replace(kNoBreakSpace, u' ');
    return trimBlanks(text);
}

void frmImpQdxGere::Form_Activate()
{
    // Until the printer is known the sheets are not counted: nothing to show.
    lest->setText(progressText());
}

// The sheet that prints next and the run's total, counted alike: what the
// run prints, every copy and page without a footer included.
QString frmImpQdxGere::progressText() const
{
    if (!printer)
        return QString();
    int total = 0;
    for (int n : sheetCounts)
        total += n;
    return QStringLiteral("%1 / %2   Total a ser impresso:%2").arg(qMin(sheetsPrinted + 1, total)).arg(total);
}

int frmImpQdxGere::sheetsToPrint()
{
    // Pages queued while the run prints are counted as they come.
    const page_print::Setup setup{page_setup::read(page_setup::kHeader), page_setup::read(page_setup::kFooter),
                                  page_setup::readMargins()};
    while (sheetCounts.size() < fila->count()) {
        const QString file = entry(fila, int(sheetCounts.size()));
        const std::optional<QString> html = file.trimmed().isEmpty() ? std::nullopt : page_print::readPage(file);
        sheetCounts << (html ? page_print::sheetsOf(*printer, file, *html, setup, minimumMargins) : 0);
    }
    int total = 0;
    for (int n : sheetCounts)
        total += n;
    return total;
}

bool frmImpQdxGere::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}

QString frmImpQdxGere::helpTopic()
{
    return QStringLiteral("impressao.htm");
}

void frmImpQdxGere::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        core::showHelp(ctx, helpTopic(), objectName());
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmImpQdxGere::bcancel_Click()
{
    lsair->setText(QStringLiteral("1"));
}

void frmImpQdxGere::tempo_imp_Timer()
{
    // A tick waits for boxes and the print dialog; the timer's next shots
    // meanwhile are not ticks of their own.
    if (ticking || ended)
        return;
    QPointer<frmImpQdxGere> self(this);
    ticking = true;
    tick();
    if (self)
        ticking = false;
}

void frmImpQdxGere::tick()
{
    QPointer<frmImpQdxGere> self(this);
    // Lets pending events run; false when the window closed meanwhile.
    const auto yield = [&] {
        QCoreApplication::processEvents();
        return self && !ended;
    };

    if (val(lsair) == 1)
        return fim();

    if (!yield())
        return;
    page_setup::write(page_setup::kHeader, QString());
    page_setup::write(page_setup::kFooter, QString());
    page_setup::write(page_setup::kMarginLeft, txtbesquerda2->text());
    page_setup::write(page_setup::kMarginRight, txtbdireita2->text());
    page_setup::write(page_setup::kMarginTop, txtbtopo2->text());
    page_setup::write(page_setup::kMarginBottom, txtbbaixo2->text());
    if (!yield())
        return;

    const int i = val(CNL);
    const QString file = entry(fila, i);
    if (file.trimmed().isEmpty())
        return fim();
    const QString footerEntry = entry(fila_pag, i);
    const QString footer = footerEntry.startsWith(u'&') ? footerEntry : QStringLiteral(" ");
    if (!makeFooterHold(footer)) {
        if (self && !ended)
            fim();
        return;
    }
    // The printer first: the sheets the counter counts are its own.
    if (!choosePrinter()) {
        if (self && !ended)
            fim();
        return;
    }
    const int total = sheetsToPrint();
    lest->setText(progressText());

    webC->setText(QStringLiteral("0"));
    const std::optional<QString> html = page_print::readPage(file);
    if (!html) {
        // A page that cannot be read is told and left out; the queue goes on.
        ctx.dialogs->msgBox(QStringLiteral("Não foi possível ler a página ") + file +
                                QStringLiteral(". Ela não será impressa."),
                            platform::Buttons::Ok, platform::Icon::Exclamation, QString());
        if (!self || ended)
            return;
    } else {
        webC->setText(QStringLiteral("1"));
        printPage(file, *html);
    }
    if (!yield())
        return;

    CNL->setText(QString::number(val(CNL) + 1));
    if (!yield())
        return;
    por->setMaximum(qMax(1, total));
    por->setValue(qMin(sheetsPrinted, qMax(1, total)));
}

// Writes the footer until the store gives it back; false when the user
// gives up (or the window closed meanwhile).
bool frmImpQdxGere::makeFooterHold(const QString& footer)
{
    QPointer<frmImpQdxGere> self(this);
    int writes = 0;
    for (;;) {
        if (writes == kFooterWrites) {
            if (!tryAgain())
                return false;
            writes = 0;
        }
        page_setup::write(page_setup::kFooter, footer);
        ++writes;
        QCoreApplication::processEvents();
        if (!self || ended)
            return false;
        const QString back = page_setup::read(page_setup::kFooter);
        if (back.isEmpty()) {
            if (!tryAgain())
                return false;
            writes = 0;
            continue;
        }
        if (trimBlanks(back) == trimBlanks(footer))
            return true;
    }
}

bool frmImpQdxGere::tryAgain()
{
    QPointer<frmImpQdxGere> self(this);
    ctx.dialogs->msgBox(kSetupMissing, platform::Buttons::Ok, platform::Icon::None, QString());
    if (!self || ended)
        return false;
    const bool again = ctx.dialogs->msgBox(kTryAgain, platform::Buttons::YesNo, platform::Icon::None, QString()) ==
                       platform::Answer::Yes;
    return again && self && !ended;
}

// Asks for the printer at the run's first page; false when the user cancels
// the print dialog.
bool frmImpQdxGere::choosePrinter()
{
    if (painter)
        return true;
    QPointer<frmImpQdxGere> self(this);
    auto chosen = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const bool accepted = ctx.printChooser && ctx.printChooser->choose(*chosen, this);
    if (!self || ended || !accepted)
        return false;
    // What the printer cannot print stays the floor of every margin.
    QPageLayout layout = chosen->pageLayout();
    layout.setUnits(QPageLayout::Inch);
    minimumMargins = layout.minimumMargins();
    // The queue holds every copy already; the margins come from the page setup.
    chosen->setCopyCount(1);
    chosen->setFullPage(true);
    chosen->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
    chosen->setDocName(windowTitle().trimmed());
    printer = std::move(chosen);
    painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get())) {
        painter.reset();
        printer.reset();
        ctx.dialogs->msgBox(QStringLiteral("Não foi possível imprimir na impressora escolhida."),
                            platform::Buttons::Ok, platform::Icon::Exclamation, QString());
        return false;
    }
    return true;
}

// Prints one page into the run's job.
void frmImpQdxGere::printPage(const QString& file, const QString& html)
{
    const bool first = sheetsPrinted == 0;
    // Printed with what the store holds now, as the browser would.
    const page_print::Setup setup{page_setup::read(page_setup::kHeader), page_setup::read(page_setup::kFooter),
                                  page_setup::readMargins()};
    const int sheets = page_print::paint(*painter, *printer, file, html, setup, minimumMargins, first);
    sheetsPrinted += sheets;
    if (sheetPrinted)
        for (int s = 0; s < sheets; ++s)
            sheetPrinted({file, s, setup.header, setup.footer, setup.margins});
}

// The end of a run: the user's page setup back and the job sent.
void frmImpQdxGere::endRun()
{
    ended = true;
    tempo_imp->stop();
    sheetCounts.clear();
    sheetsPrinted = 0;
    platform::Registry::createKey(platform::Registry::kCurrentUser, page_setup::kKey);
    page_setup::write(page_setup::kHeader, savedHeader);
    page_setup::write(page_setup::kFooter, savedFooter);
    page_setup::write(page_setup::kMarginLeft, txtbesquerda->text());
    page_setup::write(page_setup::kMarginRight, txtbdireita->text());
    page_setup::write(page_setup::kMarginTop, txtbtopo->text());
    page_setup::write(page_setup::kMarginBottom, txtbbaixo->text());
    if (painter) {
        painter->end();
        painter.reset();
    }
    printer.reset();
}

void frmImpQdxGere::fim()
{
    endRun();
    done(QDialog::Accepted);
}

void frmImpQdxGere::done(int r)
{
    if (!ended)
        endRun();
    QDialog::done(r);
}

}  // namespace report
