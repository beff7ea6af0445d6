/*
 * Puts the texts of a drawing into reading order and offers them to screen readers through Qt's
 * accessibility interfaces. readingText builds the text and records a span for each drawn item;
 * PreviewAccessible answers from the surface's current reading and uses the spans to go between
 * character offsets and places on the screen. A span names its item by index, so the surface's
 * reading and last drawing must belong together. installPreviewAccess registers the factory that
 * creates the accessible object, and readingChanged announces a new text.
 */
#include "licence_form/preview_reading.h"

#include "licence_form/frmSolctimp.h"

#include <QAccessibleWidget>
#include <QFont>
#include <QFontMetricsF>

#include <algorithm>

namespace licence_form {

namespace {

using platform::CanvasItem;

// Texts whose tops lie this close stand on one row of the form.
constexpr double kSameRowMm = 1.0;

// The preview to a screen reader: a read-only document whose text is the
// reading of the last drawing, each character where it is drawn.
class PreviewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PreviewAccessible(PreviewSurface* surface) : QAccessibleWidget(surface, QAccessible::Document) {}

    using QAccessibleWidget::text;

    // The cast moves the pointer to the second base class; a plain this, passed as void*, would be
    // the wrong address.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }

    // A picture has nothing to select.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}

    // Clamped again on reading, since the text may have become shorter after the cursor was set.
    int cursorPosition() const override { return qMin(cursor_, characterCount()); }
    void setCursorPosition(int position) override { cursor_ = qBound(0, position, characterCount()); }

    QString text(int start, int end) const override { return reading().text.mid(start, end - start); }
    int characterCount() const override { return int(reading().text.size()); }

    QRect characterRect(int offset) const override
    {
        for (const ReadingText::Span& span : reading().spans)
            if (offset >= span.start && offset < span.start + span.length)
                return box(span, offset - span.start).toAlignedRect().translated(surface()->mapToGlobal(QPoint()));
        // The tabs and line breaks between texts belong to no span and have no rectangle.
        return {};
    }

    // Tests each character in reading order, so where two boxes overlap the earlier one wins.
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPointF at = surface()->mapFromGlobal(point);
        for (const ReadingText::Span& span : reading().spans)
            for (int k = 0; k < span.length; ++k)
                if (box(span, k).contains(at))
                    return span.start + k;
        return -1;
    }

    void scrollToSubstring(int, int) override {}

    // The whole text is reported as one run without attributes.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    PreviewSurface* surface() const { return static_cast<PreviewSurface*>(widget()); }
    const ReadingText& reading() const { return surface()->reading(); }

    // Character k of a span, in the surface's pixels, measured as the canvas
    // draws it.
    QRectF box(const ReadingText::Span& span, int k) const
    {
        const CanvasItem& item = surface()->lastDrawing().at(span.item);
        QFont font(item.fontName);
        font.setPointSizeF(item.fontSize);
        font.setBold(item.bold);
        font.setItalic(item.italic);
        const QImage& picture = surface()->picture();
        // Measured against the picture, so that the point size resolves at its resolution and not
        // at the screen's.
        const QFontMetricsF metrics(font, &picture);
        // The reading dropped the leading blanks: with two of them, character 0 of the span is
        // character 2 of the drawn text.
        const int at = span.leading + k;
        // Millimetres to pixels: at 96 dpi, an x of 25.4 lies 96 pixels in.
        const double left = item.x * picture.logicalDpiX() / 25.4 + metrics.horizontalAdvance(item.text.left(at));
        return QRectF(left, item.y * picture.logicalDpiY() / 25.4, metrics.horizontalAdvance(item.text.at(at)),
                      metrics.height());
    }

    int cursor_ = 0;
};

// Returning null for other classes leaves them to Qt's other factories.
QAccessibleInterface* previewAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(PreviewSurface::staticMetaObject.className()))
        if (auto* surface = qobject_cast<PreviewSurface*>(object))
            return new PreviewAccessible(surface);
    return nullptr;
}

}  // namespace

ReadingText readingText(const QList<CanvasItem>& drawing)
{
    QList<int> texts;
    for (int i = 0; i < drawing.size(); ++i)
        if (drawing[i].kind == CanvasItem::Kind::Text && !drawing[i].text.trimmed().isEmpty())
            texts << i;
    // Grouping into rows below relies on this order by top.
    std::stable_sort(texts.begin(), texts.end(), [&](int a, int b) { return drawing[a].y < drawing[b].y; });

    ReadingText reading;
    auto end = texts.begin();
    for (auto row = texts.begin(); row != texts.end(); row = end) {
        // The distance is taken from the row's topmost text, not from the previous one: tops at
        // 10.0, 10.8 and 11.5 make two rows, the last text standing alone.
        const double top = drawing[*row].y;
        end = std::find_if(row, texts.end(), [&](int i) { return drawing[i].y - top > kSameRowMm; });
        // Sorted only once the row's end is known, because this breaks the order by top within the
        // row.
        std::stable_sort(row, end, [&](int a, int b) { return drawing[a].x < drawing[b].x; });
        if (!reading.text.isEmpty())
            reading.text += QLatin1Char('\n');
        for (auto it = row; it != end; ++it) {
            if (it != row)
                reading.text += QLatin1Char('\t');
            const QString& drawn = drawing[*it].text;
            int leading = 0;
            // Needs no bound, since blank texts were left out above and a visible character is
            // sure to come.
            while (drawn.at(leading).isSpace())
                ++leading;
            const QString shown = drawn.trimmed();
            // Recorded before the text is appended, while the size of the reading is still the
            // start of this span.
            reading.spans.append({int(reading.text.size()), int(shown.size()), *it, leading});
            reading.text += shown;
        }
    }
    return reading;
}

void installPreviewAccess()
{
    // The static is initialised on the first call only, so later calls register nothing.
    static const bool installed = (QAccessible::installFactory(previewAccessible), true);
    Q_UNUSED(installed);
}

void readingChanged(PreviewSurface* surface, const QString& before, const QString& now)
{
    if (!QAccessible::isActive())
        return;
    // Reported as a replacement of the whole text from offset 0, not as single differences.
    QAccessibleTextUpdateEvent event(surface, 0, before, now);
    QAccessible::updateAccessibility(&event);
}

}  // namespace licence_form
