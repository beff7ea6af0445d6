#include "platform/form.h"

#include "platform/grid.h"
#include "platform/masked_edit.h"
#include "platform/text_start.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace platform::form {

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

void move(QWidget* w, int left, int top)
{
    w->move(left / kTwipsPerPixel, top / kTwipsPerPixel);
}

void size(QWidget* w, int width, int height)
{
    w->setFixedSize(width / kTwipsPerPixel, height / kTwipsPerPixel);
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                 int height)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QLatin1String(name));
    place(f, left, top, width, height);
    return f;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Enter on the focused command clicks it, as Space does.
    b->setAutoDefault(true);
    place(b, left, top, width, height);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    place(l, left, top, width, height);
    return l;
}

QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width, int height, int maxLength)
{
    auto* box = make<QLineEdit>(parent, name, left, top, width, height);
    showTextStart(box);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QLineEdit* displayBox(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    QLineEdit* box = textBox(parent, name, left, top, width, height);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

MaskedEdit* maskedBox(QWidget* parent, const char* name, const QString& mask, int left, int top, int width,
                      int height)
{
    return make<MaskedEdit>(parent, name, left, top, width, height, mask);
}

Grid* grid(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* g = new Grid(parent);
    g->setObjectName(QLatin1String(name));
    place(g, left, top, width, height);
    return g;
}

namespace {

// The caption as drawn: "&" marks the access key.
QString shownCaption(QString text)
{
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(u'&');
    text.replace(QChar(0x1), u'&');
    return text;
}

// The width the control needs for its caption in its current font, or 0
// for a control this does not fit (rich or wrapped text, no caption).
int neededWidth(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->wordWrap() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()) ||
            l->text().trimmed().isEmpty())
            return 0;
        int text = 0;
        for (const QString& line : l->text().split(u'\n'))
            text = qMax(text, l->fontMetrics().horizontalAdvance(line));
        return text + l->width() - l->contentsRect().width() + 2 * l->margin() + qMax(0, l->indent());
    }
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b || shownCaption(b->text()).isEmpty())
        return 0;
    const int text = b->fontMetrics().horizontalAdvance(shownCaption(b->text()));
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    if (auto* push = qobject_cast<QPushButton*>(b)) {
        if (push->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        // A little room on either side, so the caption never touches the frame.
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) / 2;
        return text + 2 * margin + b->width() - b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
    }
    const QStyle::SubElement contents =
        qobject_cast<QRadioButton*>(b) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
    return text + b->width() - b->style()->subElementRect(contents, &opt, b).width();
}

// The span, in the container, that the control may grow into: up to its
// container's border and to the nearest control beside it on either side,
// `apart` pixels short of a caption and `yields` short of anything else. A
// caption already drawn closer than that gives up `yields` pixels at most.
QPair<int, int> freeSpan(const QWidget* w, int apart, int yields)
{
    const QWidget* parent = w->parentWidget();
    const QRect r = w->geometry();
    int border = 0;
    if (auto* f = qobject_cast<const QFrame*>(parent))
        border = f->frameWidth();
    else if (qobject_cast<const QGroupBox*>(parent))
        border = 4;  // its line, and as much again clear of it
    int lo = qMin(r.left(), border);
    int hi = qMax(r.right(), parent->width() - 1 - border);
    for (const QObject* o : parent->children()) {
        const auto* s = qobject_cast<const QWidget*>(o);
        if (!s || s == w || s->isWindow())
            continue;
        const QRect g = s->geometry();
        if (g.bottom() < r.top() || g.top() > r.bottom() || g.intersects(r))
            continue;
        // Only another caption is kept `apart`; a box, a blank from it.
        const int gap = qobject_cast<const QLabel*>(s) || qobject_cast<const QAbstractButton*>(s) ? apart : yields;
        if (g.right() < r.left())
            lo = qMax(lo, qMin(r.left() + yields, g.right() + gap));
        else if (g.left() > r.right())
            hi = qMin(hi, qMax(r.right() - yields, g.left() - gap));
    }
    return {lo, hi};
}

// Widens the control into the span and, for what the span cannot give,
// makes its font smaller; false when even the smallest does not fit.
bool fitInto(QWidget* w, int needed, QPair<int, int> span)
{
    const auto [lo, hi] = span;
    QRect r = w->geometry();
    Qt::Alignment align = Qt::AlignHCenter;
    if (auto* l = qobject_cast<QLabel*>(w))
        align = l->alignment() & Qt::AlignHorizontal_Mask;
    else if (!qobject_cast<QPushButton*>(w))
        align = Qt::AlignLeft;  // options and check boxes: the mark stays where it was
    const int width = qMin(needed, hi - lo + 1);
    int left = r.left();
    if (align & Qt::AlignHCenter)
        left = r.center().x() - width / 2;
    else if (align & Qt::AlignRight)
        left = r.right() - width + 1;
    left = qBound(lo, left, hi - width + 1);
    r.setLeft(left);
    r.setWidth(width);
    w->setGeometry(r);
    QFont font = w->font();
    while (neededWidth(w) > w->width() && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        w->setFont(font);
    }
    return neededWidth(w) <= w->width();
}

}  // namespace

void fitLines(QLabel* l)
{
    l->ensurePolished();
    QFont font = l->font();
    while (l->heightForWidth(l->width()) > l->height() && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        l->setFont(font);
    }
}

void fitToText(QWidget* w)
{
    if (!w->parentWidget() || w->isWindow())
        return;
    w->ensurePolished();
    const int needed = neededWidth(w);
    const QRect r = w->geometry();
    // A label keeps two blanks from its neighbours, so that two captions
    // never read as one (a single blank is what parts the words of one
    // caption): one that fits its own width but runs that close is fitted
    // too. Where even the smallest font needs more, one blank, as an option
    // or a command keeps.
    const int blank = qMax(2, w->fontMetrics().horizontalAdvance(u' ') + 1);
    auto* label = qobject_cast<QLabel*>(w);
    const QPair<int, int> apart = label ? freeSpan(w, 2 * blank - 1, blank) : QPair<int, int>();
    bool crowded = false;
    if (label && needed > 0 && needed <= r.width()) {
        const Qt::Alignment align = label->alignment() & Qt::AlignHorizontal_Mask;
        int left = r.center().x() - needed / 2;
        if (align & (Qt::AlignLeft | Qt::AlignJustify))
            left = r.left();
        else if (align & Qt::AlignRight)
            left = r.right() - needed + 1;
        crowded = left < apart.first || left + needed - 1 > apart.second;
    }
    if (needed <= r.width() && !crowded)
        return;
    const QFont font = w->font();
    if (label && fitInto(w, needed, apart))
        return;
    w->setGeometry(r);
    w->setFont(font);
    fitInto(w, needed, freeSpan(w, blank, blank));
}

int spreadRow(const QList<QWidget*>& row, int gap)
{
    int right = -1;
    for (QWidget* w : row) {
        w->ensurePolished();
        QRect r = w->geometry();
        if (right >= 0 && r.left() < right + 1 + gap)
            r.moveLeft(right + 1 + gap);
        r.setWidth(qMax(r.width(), neededWidth(w)));
        w->setGeometry(r);
        right = r.right();
    }
    return right;
}

int spreadOptions(const QList<QWidget*>& row, int right)
{
    if (row.isEmpty())
        return -1;
    QWidget* first = row.first();
    first->ensurePolished();
    const int gap = 3 * first->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, first) / 2;
    // Where the row ends with each option as wide as its caption, moved
    // right only as far as the one before it needs, or (packed) each right
    // after the one before it.
    const auto end = [&](bool packed) {
        int last = -1;
        for (QWidget* w : row) {
            const int left = last < 0 ? w->x() : packed ? last + 1 + gap : qMax(w->x(), last + 1 + gap);
            last = left + neededWidth(w) - 1;
        }
        return last;
    };
    const bool packed = end(false) > right;
    // A row too long for its room even packed is set smaller as a whole, so
    // that its options keep one size.
    while (end(packed) > right && first->font().pointSizeF() > 6)
        for (QWidget* w : row) {
            QFont font = w->font();
            font.setPointSizeF(font.pointSizeF() - 0.25);
            w->setFont(font);
        }
    int last = -1;
    for (QWidget* w : row) {
        const int left = last < 0 ? w->x() : packed ? last + 1 + gap : qMax(w->x(), last + 1 + gap);
        w->setGeometry(left, w->y(), neededWidth(w), w->height());
        last = w->geometry().right();
    }
    return last;
}

namespace {

bool isCaption(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w);
}

void fitPart(QWidget* part);

// Fits a hidden part of a screen when it first shows: a caption is measured,
// and its font loaded, only once it can be seen.
class FitOnShow : public QObject {
public:
    explicit FitOnShow(QWidget* part) : QObject(part) { part->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* part = static_cast<QWidget*>(watched);
        part->removeEventFilter(this);
        setParent(nullptr);  // no longer waiting: a fit of the part from here on may wait again
        fitPart(part);
        delete this;
        return false;
    }
};

void fitPart(QWidget* part)
{
    if (isCaption(part))
        fitToText(part);
    fitCaptions(part);
}

}  // namespace

QWidget* hiddenPart(QWidget* w, const QWidget* screen)
{
    QWidget* part = nullptr;
    for (QWidget* p = w; p && p != screen && !p->isWindow(); p = p->parentWidget())
        if (p->isHidden())
            part = p;
    return part;
}

void fitCaptions(QWidget* screen)
{
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!isCaption(w) || w->isWindow())
            continue;
        if (QWidget* part = hiddenPart(w, screen)) {
            bool waiting = false;
            for (QObject* o : part->children())
                waiting = waiting || dynamic_cast<FitOnShow*>(o);
            if (!waiting)
                new FitOnShow(part);
            continue;
        }
        fitToText(w);
    }
}

void greyBackground(QWidget* w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    p.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
    // Disabled captions stay readable on the grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    w->setPalette(p);
}

void captionStyle(QGroupBox* frame, const QColor& colour, double points, bool bold)
{
    // A style sheet rule for this frame alone: its controls keep their own font and colour.
    // A style sheet gives the frame's controls the application's palette,
    // whose disabled grey vanishes on the screens' grey: keep the screens' one.
    frame->setStyleSheet(QStringLiteral("QGroupBox#%1 { color: %2; font-size: %3pt; font-weight: %4; }"
                                        " QGroupBox#%1 *:disabled { color: #808080; }")
                             .arg(frame->objectName(), colour.name())
                             .arg(points)
                             .arg(bold ? QStringLiteral("bold") : QStringLiteral("normal")));
}

}  // namespace platform::form
