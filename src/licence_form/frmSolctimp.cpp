#include "licence_form/frmSolctimp.h"

#include "core/context.h"
#include "core/home.h"
#include "licence_form/licence_drawing.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/print_chooser.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

namespace licence_form {

namespace {

constexpr int kPreviewHeightTwips = 32000;  // page 1 from the top, page 2 from 300 mm
constexpr int kScrollMaxTwips = kPreviewHeightTwips - 4000;
constexpr int kPanelHeightTwips = 420;

int px(int twips)
{
    return twips / platform::form::kTwipsPerPixel;
}

// Runs one step of a handler; a failure ends that step only.
template <class F>
void step(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

// The file of the second copy, when the copies print into files: the
// first one's name with " (2)" before its extension, in the same folder.
QString secondCopyFile(const QString& path)
{
    const QFileInfo file(path);
    const QString suffix = file.suffix();
    const QString base = suffix.isEmpty() ? file.fileName() : file.completeBaseName();
    const QString name = base + QStringLiteral(" (2)") + (suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix);
    return file.dir().filePath(name);
}

}  // namespace

PreviewSurface::PreviewSurface(QWidget* parent) : QWidget(parent)
{
    // Before anything asks a screen reader's view of it.
    installPreviewAccess();
    setObjectName(QStringLiteral("ImgImp"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Formulário 'Solicitação de'"));
}

void PreviewSurface::keep(const QList<platform::CanvasItem>& drawn)
{
    last_ = drawn;
    ReadingText now = readingText(last_);
    // Drawn again every second: a reader hears only a change.
    const bool changed = now.text != reading_.text;
    const QString before = changed ? reading_.text : QString();
    reading_ = std::move(now);
    if (changed)
        readingChanged(this, before, reading_.text);
    update();
}

void PreviewSurface::resizeEvent(QResizeEvent*)
{
    if (picture_.width() >= width() && picture_.height() >= height())
        return;
    // A wider window widens the picture; what was drawn stays.
    QImage grown(qMax(width(), picture_.width()), qMax(height(), picture_.height()), QImage::Format_RGB32);
    grown.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    grown.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    grown.fill(Qt::white);
    if (!picture_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, picture_);
    }
    picture_ = grown;
}

void PreviewSurface::draw(const std::function<void(platform::PageCanvas&)>& drawing)
{
    if (picture_.isNull())
        resizeEvent(nullptr);
    // Redrawn every second: each drawing starts from a blank sheet, or the
    // smoothed edges of the texts would darken with every pass and a changed
    // value would show over the old one.
    picture_.fill(Qt::white);
    QPainter painter(&picture_);
    platform::PageCanvas canvas(painter);
    struct Keep {
        PreviewSurface* s;
        platform::PageCanvas& c;
        ~Keep() { s->keep(c.items()); }
    } keep{this, canvas};
    drawing(canvas);
}

void PreviewSurface::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, picture_);
}

frmSolctimp::frmSolctimp(core::Context& ctx) : core::Screen(ctx, core::ScreenId::frmSolctimp)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Impressão do Formulário 'Solicitação de' "));
    setOwnHelpTopic(QStringLiteral("impressao.htm"));
    // The design size; the window opens maximised and may be resized.
    resize(10800 / platform::form::kTwipsPerPixel, 7800 / platform::form::kTwipsPerPixel);

    ImgImp = new PreviewSurface(this);
    pnlopcao = new QWidget(this);
    pnlopcao->setObjectName(QStringLiteral("pnlopcao"));
    pnlopcao->setAutoFillBackground(true);
    bimp1 = platform::form::button(pnlopcao, "bimp1", QStringLiteral("&Imprimir 1 cópia"), 990, 45, 1560, 315);
    bimp2 = platform::form::button(pnlopcao, "bimp2", QStringLiteral("Imprimir &2 cópia"), 2655, 45, 1560, 315);
    cmdfechr = platform::form::button(pnlopcao, "cmdfechr", QStringLiteral("&Fechar"), 9495, 45, 970, 315);
    barraLateral = new QScrollBar(Qt::Vertical, this);
    barraLateral->setObjectName(QStringLiteral("barraLateral"));
    barraLateral->setFocusPolicy(Qt::StrongFocus);
    barraLateral->setMinimum(0);
    barraLateral->setSingleStep(300);
    barraLateral->setPageStep(4000);
    // Only a finished change moves the preview, not the dragging of the thumb.
    barraLateral->setTracking(false);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    tabOrder({ImgImp, bimp1, cmdfechr, barraLateral, bimp2});
    onClick(bimp1, &frmSolctimp::bimp1_Click);
    onClick(bimp2, &frmSolctimp::bimp2_Click);
    onClick(cmdfechr, &frmSolctimp::cmdfechr_Click);
    connect(barraLateral, &QScrollBar::valueChanged, this, &frmSolctimp::barraLateral_Change);
    connect(Timer1, &QTimer::timeout, this, &frmSolctimp::Timer1_Timer);

    Form_Load();
    Timer1->start();
}

void frmSolctimp::Form_Load()
{
    step([&] { setWindowState(windowState() | Qt::WindowMaximized); });
    step([&] { ImgImp->resize(ImgImp->width(), px(kPreviewHeightTwips)); });
    step([&] { barraLateral->setMaximum(kScrollMaxTwips); });
    step([&] { ImgImp->move(0, 0); });
    gImprimindo.clear();
}

void frmSolctimp::resizeEvent(QResizeEvent* event)
{
    core::Screen::resizeEvent(event);
    Form_Resize();
}

void frmSolctimp::Form_Resize()
{
    if (!ImgImp)
        return;
    const QSize outer = frameGeometry().size();
    ImgImp->resize(outer.width(), px(kPreviewHeightTwips));
    const int panel = px(kPanelHeightTwips);
    pnlopcao->setGeometry(0, height() - panel, width(), panel);
    const int barHeight = outer.height() - px(830);
    barraLateral->move(outer.width() - barraLateral->sizeHint().width() - px(120), 0);
    // Too small a window keeps the bar's last height.
    if (barHeight >= 0)
        barraLateral->resize(barraLateral->sizeHint().width(), barHeight);
    pnlopcao->raise();
    barraLateral->raise();
}

QString& frmSolctimp::noteFlag()
{
    if (ctx.home)
        if (QString* flag = ctx.home->licenceNoteFlag())
            return *flag;
    return ownNoteFlag_;
}

void frmSolctimp::preview()
{
    if (drawing_)
        return;
    drawing_ = true;
    step([&] {
        ImgImp->draw([&](platform::PageCanvas& canvas) { Solicitaçãode(canvas, ctx, gImprimindo, noteFlag()); });
    });
    drawing_ = false;
}

void frmSolctimp::Timer1_Timer()
{
    if (gImprimindo.isEmpty())
        preview();
}

bool frmSolctimp::choosePrinter(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(false);
    printer.setDocName(QStringLiteral("Solicitação de"));
    return !ctx.printChooser || ctx.printChooser->choose(printer, this);
}

void frmSolctimp::printCopy(QPrinter& printer)
{
    bool printed = ctx.printChooser != nullptr;
    drawing_ = true;
    if (printed) {
        try {
            platform::PageCanvas canvas(printer);
            printed = Solicitaçãode(canvas, ctx, gImprimindo, noteFlag());
        } catch (const platform::PrintError&) {
            printed = false;
        } catch (...) {
            // A failure to read ends the drawing without a word, as the preview's does.
        }
    }
    drawing_ = false;
    if (!printed)
        step([&] {
            inform(QStringLiteral("Não foi possível imprimir o formulário 'Solicitação de'."), platform::Icon::Critical);
        });
}

void frmSolctimp::bimp1_Click()
{
    gImprimindo = QStringLiteral("sim");
    QPrinter printer(QPrinter::HighResolution);
    if (choosePrinter(printer))
        printCopy(printer);
    gImprimindo.clear();
    preview();
}

void frmSolctimp::bimp2_Click()
{
    gImprimindo = QStringLiteral("sim");
    // One choice of printer for both copies, each a document of its own; the
    // second of two printed into a file goes into a file of its own beside it.
    QPrinter printer(QPrinter::HighResolution);
    if (choosePrinter(printer)) {
        printCopy(printer);
        if (!printer.outputFileName().isEmpty())
            printer.setOutputFileName(secondCopyFile(printer.outputFileName()));
        printCopy(printer);
    }
    gImprimindo.clear();
    preview();
}

void frmSolctimp::barraLateral_Change(int value)
{
    ImgImp->move(0, -px(value));
}

void frmSolctimp::cmdfechr_Click()
{
    gImprimindo.clear();
    close();
}

}  // namespace licence_form
