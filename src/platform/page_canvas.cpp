#include "platform/page_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <cmath>

namespace platform {

namespace {

QString mm(double value)
{
    // Ten significant digits hide the binary noise of sums like 5 + 102.2.
    return QString::number(value, 'g', 10);
}

QString kindName(CanvasItem::Kind kind)
{
    switch (kind) {
    case CanvasItem::Kind::Rule: return QStringLiteral("rule");
    case CanvasItem::Kind::Box: return QStringLiteral("box");
    case CanvasItem::Kind::Text: return QStringLiteral("text");
    case CanvasItem::Kind::Picture: return QStringLiteral("picture");
    case CanvasItem::Kind::NewPage: return QStringLiteral("newpage");
    }
    return {};
}

// The canvas's font for the device: where the named face is missing, one
// with its metrics keeps the texts as long as they were meant to be.
QFont canvasFont(const QString& name, double size, bool bold, bool italic, const QPaintDevice* device)
{
    QFont base(name);
    if (name.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0)
        base.setFamilies({name, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
                          QStringLiteral("Helvetica")});
    base.setPointSizeF(size);
    base.setBold(bold);
    base.setItalic(italic);
    return QFont(base, device);
}

// Where a canvas that only records measures its texts: a sheet at a
// printer's resolution.
const QImage& paperSample()
{
    static const QImage sample = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = qRound(1200 / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return sample;
}

}  // namespace

QString CanvasItem::describe() const
{
    QString line = kindName(kind);
    if (kind == Kind::NewPage)
        return line;
    line += QLatin1Char(' ') + mm(x) + QLatin1Char(' ') + mm(y);
    if (kind != Kind::Text)
        return line + QLatin1Char(' ') + mm(width) + QLatin1Char(' ') + mm(height);
    QString style;
    if (bold)
        style += QStringLiteral(" bold");
    if (italic)
        style += QStringLiteral(" italic");
    // The text is last and in brackets, so that its blanks show.
    return line + QStringLiteral(" | ") + fontName + QLatin1Char(' ') + mm(fontSize) + style + QStringLiteral(" | [") +
           text + QLatin1Char(']');
}

PageCanvas::PageCanvas() = default;

PageCanvas::PageCanvas(QPainter& painter) : painter_(&painter)
{
    dotsPerMmX_ = painter.device()->logicalDpiX() / 25.4;
    dotsPerMmY_ = painter.device()->logicalDpiY() / 25.4;
}

PageCanvas::PageCanvas(QPrinter& printer) : printer_(&printer) {}

PageCanvas::~PageCanvas()
{
    // A document that was never ended is not sent half-drawn.
    if (ownPainter_ && ownPainter_->isActive() && printer_) {
        printer_->abort();
        ownPainter_->end();
    }
}

QPainter* PageCanvas::ensurePainter()
{
    if (painter_ || !printer_)
        return painter_;
    ownPainter_ = std::make_unique<QPainter>();
    if (!ownPainter_->begin(printer_)) {
        ownPainter_.reset();
        throw PrintError();
    }
    painter_ = ownPainter_.get();
    dotsPerMmX_ = printer_->logicalDpiX() / 25.4;
    dotsPerMmY_ = printer_->logicalDpiY() / 25.4;
    return painter_;
}

void PageCanvas::line(double x, double y, double dx, double dy)
{
    CanvasItem item;
    item.kind = (dx == 0 || dy == 0) ? CanvasItem::Kind::Rule : CanvasItem::Kind::Box;
    item.x = x;
    item.y = y;
    item.width = dx;
    item.height = dy;
    if (QPainter* p = ensurePainter()) {
        // Width 0 is Qt's cosmetic pen: one device pixel at any scale.
        QPen pen(Qt::black, 0);
        pen.setCosmetic(true);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        if (item.kind == CanvasItem::Kind::Rule)
            p->drawLine(QPointF(toX(x), toY(y)), QPointF(toX(x + dx), toY(y + dy)));
        else
            p->drawRect(QRectF(QPointF(toX(x), toY(y)), QPointF(toX(x + dx), toY(y + dy))));
    }
    items_.append(item);
}

void PageCanvas::print(double x, double y, const QString& text)
{
    CanvasItem item;
    item.kind = CanvasItem::Kind::Text;
    item.x = x;
    item.y = y;
    item.fontName = fontName_;
    item.fontSize = fontSize_;
    item.bold = bold_;
    item.italic = italic_;
    item.text = text;
    if (QPainter* p = ensurePainter()) {
        const QFont font = canvasFont(fontName_, fontSize_, bold_, italic_, p->device());
        p->setFont(font);
        p->setPen(QPen(Qt::black));
        // Qt draws at the baseline; the old runtime placed the cell's top.
        const QFontMetricsF metrics(font, p->device());
        p->drawText(QPointF(toX(x), toY(y) + metrics.ascent()), text);
    }
    items_.append(item);
}

double PageCanvas::textWidth(const QString& text) const
{
    const QPaintDevice* device = painter_ ? painter_->device() : &paperSample();
    const QFontMetricsF metrics(canvasFont(fontName_, fontSize_, bold_, italic_, device), device);
    // A slanted last letter reaches past its advance.
    const double reach = qMax(metrics.horizontalAdvance(text), metrics.boundingRect(text).right());
    return reach * 25.4 / device->logicalDpiX();
}

void PageCanvas::printWithin(double x, double y, const QString& text, double right)
{
    const double asked = fontSize_;
    const double room = right - x;
    const double width = textWidth(text);
    if (width > room && room > 0) {
        const auto fits = [&](double tenths) {
            fontSize_ = tenths / 10;
            return textWidth(text) <= room;
        };
        // Widths grow nearly in step with the size: start from the size that
        // suggests, then settle on the largest tenth that fits.
        double tenths = std::floor(asked * 10 * room / width);
        while (tenths > 10 && !fits(tenths))
            --tenths;
        while (tenths + 1 < asked * 10 && fits(tenths + 1))
            ++tenths;
        fontSize_ = tenths / 10;
    }
    print(x, y, text);
    fontSize_ = asked;
}

void PageCanvas::paintPicture(const QImage& picture, double x, double y, double width, double height)
{
    CanvasItem item;
    item.kind = CanvasItem::Kind::Picture;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    if (QPainter* p = ensurePainter()) {
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->drawImage(QRectF(toX(x), toY(y), toX(width), toY(height)), picture);
    }
    items_.append(item);
}

bool PageCanvas::newPage()
{
    if (!printer_)
        return false;
    ensurePainter();
    CanvasItem item;
    item.kind = CanvasItem::Kind::NewPage;
    items_.append(item);
    if (!printer_->newPage())
        throw PrintError();
    return true;
}

bool PageCanvas::endDoc()
{
    if (!printer_ || !ownPainter_)
        return true;
    const bool ended = ownPainter_->end();
    ownPainter_.reset();
    painter_ = nullptr;
    return ended && printer_->printerState() != QPrinter::Error;
}

}  // namespace platform
