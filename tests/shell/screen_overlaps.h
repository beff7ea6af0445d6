#pragma once

// What on a screen, as it shows, stands on something else: a caption on a
// frame's border or title or on a control, captions on a row run together,
// an option's caption nearer the next control than its own mark, a frame
// with nothing in it. Everything is measured where it is drawn, in the
// screen's pixels: each caption and each frame is painted alone.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace screen_overlaps {

// Fainter than this, a pixel is the edge of a stroke's smoothing.
constexpr int kInk = 40;

// The caption as drawn: "&" marks the access key.
inline QString shown(QString text)
{
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(u'&');
    text.replace(QChar(0x1), u'&');
    return text;
}

inline QString where(const QWidget* w)
{
    return QStringLiteral("%1 \"%2\"").arg(w->objectName(), w->metaObject()->className());
}

// Shown on the screen: itself and every container up to the screen.
inline bool seen(const QWidget* w, const QWidget* screen)
{
    for (const QWidget* p = w; p && p != screen; p = p->parentWidget())
        if (p->isHidden())
            return false;
    return true;
}

inline bool isOption(const QWidget* w)
{
    return qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w);
}

// An option's mark, in the option.
inline QRect markOf(const QAbstractButton* b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const bool radio = qobject_cast<const QRadioButton*>(b);
    return b->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt,
                                      b);
}

// What a widget draws itself, without its background and its children, as
// a mask of the screen: where it is (in the screen) and its pixels.
struct Drawn {
    QWidget* w = nullptr;
    QPoint at;
    QImage pixels;
    QRect ink;  // the drawn part, in the screen; null when nothing is

    bool inks(QPoint p) const
    {
        const QPoint q = p - at;
        return pixels.rect().contains(q) && qAlpha(pixels.pixel(q)) > kInk;
    }
};

// Only what lies right of `fromX` (in the widget) counts: an option's
// caption without its mark.
inline Drawn drawnBy(QWidget* w, const QWidget* screen, int fromX = 0)
{
    Drawn d{w, w->mapTo(screen, QPoint()), QImage(w->size(), QImage::Format_ARGB32_Premultiplied), QRect()};
    d.pixels.fill(Qt::transparent);
    w->render(&d.pixels, QPoint(), QRegion(), QWidget::RenderFlags());
    // A widget that fills its own background: only what differs from it,
    // its commonest colour, is drawn.
    QRgb fill = 0;
    if (w->autoFillBackground()) {
        QHash<QRgb, int> counts;
        for (int y = 0; y < d.pixels.height(); ++y)
            for (int x = 0; x < d.pixels.width(); ++x)
                ++counts[d.pixels.pixel(x, y)];
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(fill))
                fill = it.key();
    }
    // What the containers cut away is not drawn.
    QRect visible = QRect(QPoint(), w->size());
    for (const QWidget* p = w; p != screen && p->parentWidget(); p = p->parentWidget())
        visible &= QRect(p->parentWidget()->mapTo(screen, QPoint()) - d.at, p->parentWidget()->size());
    for (int y = 0; y < d.pixels.height(); ++y)
        for (int x = 0; x < d.pixels.width(); ++x) {
            if (x < fromX || !visible.contains(x, y) || (w->autoFillBackground() && d.pixels.pixel(x, y) == fill)) {
                d.pixels.setPixel(x, y, 0);
                continue;
            }
            if (qAlpha(d.pixels.pixel(x, y)) > kInk)
                d.ink |= QRect(d.at.x() + x, d.at.y() + y, 1, 1);
        }
    return d;
}

// The captions a screen shows: labels, the captions of options and check
// boxes, and the frames' titles (a frame is drawn with its border).
inline QList<Drawn> captions(QWidget* screen)
{
    QList<Drawn> out;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (w->isWindow() || !seen(w, screen))
            continue;
        Drawn d;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().trimmed().isEmpty())
            d = drawnBy(w, screen);
        else if (isOption(w) && !shown(static_cast<QAbstractButton*>(w)->text()).trimmed().isEmpty())
            d = drawnBy(w, screen, markOf(static_cast<QAbstractButton*>(w)).right() + 1);
        if (!d.ink.isNull())
            out << d;
    }
    return out;
}

inline QList<Drawn> frames(QWidget* screen)
{
    QList<Drawn> out;
    for (QGroupBox* g : screen->findChildren<QGroupBox*>())
        if (seen(g, screen) && !g->isFlat())
            out << drawnBy(g, screen);
    return out;
}

// A frame's title as it draws it; nothing for an untitled one.
inline Drawn titleOf(const Drawn& frame)
{
    auto* g = static_cast<QGroupBox*>(frame.w);
    Drawn title{g, frame.at, frame.pixels, QRect()};
    if (shown(g->title()).trimmed().isEmpty())
        return title;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect room = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    for (int y = 0; y < title.pixels.height(); ++y)
        for (int x = 0; x < title.pixels.width(); ++x) {
            if (!room.contains(x, y))
                title.pixels.setPixel(x, y, 0);
            else if (qAlpha(title.pixels.pixel(x, y)) > kInk)
                title.ink |= QRect(frame.at.x() + x, frame.at.y() + y, 1, 1);
        }
    return title;
}

// Whether the two draw within a pixel of each other.
inline bool touch(const Drawn& a, const Drawn& b)
{
    const QRect both = a.ink.adjusted(-1, -1, 1, 1) & b.ink;
    for (int y = both.top(); y <= both.bottom(); ++y)
        for (int x = both.left(); x <= both.right(); ++x)
            if (b.inks({x, y}))
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (a.inks({x + dx, y + dy}))
                            return true;
    return false;
}

// Whether the caption draws within a pixel of the rectangle.
inline bool touches(const Drawn& a, const QRect& r)
{
    const QRect both = r.adjusted(-1, -1, 1, 1) & a.ink;
    for (int y = both.top(); y <= both.bottom(); ++y)
        for (int x = both.left(); x <= both.right(); ++x)
            if (a.inks({x, y}))
                return true;
    return false;
}

// The controls a caption may not stand on: fields, commands, lists, grids.
inline bool isControl(const QWidget* w)
{
    const QByteArray kind = w->metaObject()->className();
    return !qobject_cast<const QLabel*>(w) && !qobject_cast<const QGroupBox*>(w) && kind != "QFrame" &&
           kind != "QWidget" && w->focusPolicy() != Qt::NoFocus;
}

inline bool oneRow(const QRect& a, const QRect& b)
{
    const int shared = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top()) + 1;
    return shared >= qMin(a.height(), b.height()) / 2;
}

// Whether the caption shows on the screen at all: a panel stacked over it
// hides it, and then it stands on nothing.
inline bool showsOn(QWidget* screen, const Drawn& c)
{
    const QRect r = c.ink.adjusted(-1, -1, 1, 1);
    const QImage with = screen->grab(r).toImage();
    c.w->hide();
    const QImage without = screen->grab(r).toImage();
    c.w->show();
    return with != without;
}

// A caption on a frame, a frame's title or a control; two captions side by
// side with no more than a blank between them; an option's caption no
// farther from what follows it on its row than from its own mark.
inline QStringList overlaps(QWidget* screen)
{
    QStringList found;
    const QList<Drawn> texts = captions(screen);
    const QList<Drawn> boxes = frames(screen);
    QList<QWidget*> controls;
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (!w->isWindow() && isControl(w) && seen(w, screen))
            controls << w;

    for (const Drawn& c : texts) {
        QStringList on;
        for (const Drawn& f : boxes)
            if (f.w != c.w && !c.w->isAncestorOf(f.w) && touch(c, f))
                on << QStringLiteral("%1 stands on the border or title of %2").arg(where(c.w), where(f.w));
        for (QWidget* other : controls)
            if (other != c.w && !other->isAncestorOf(c.w) && !c.w->isAncestorOf(other) &&
                touches(c, QRect(other->mapTo(screen, QPoint()), other->size())))
                on << QStringLiteral("%1 stands on %2").arg(where(c.w), where(other));
        if (!on.isEmpty() && showsOn(screen, c))
            found << on;
    }
    // Frames' titles against the other frames' borders and titles.
    for (const Drawn& f : boxes) {
        const Drawn title = titleOf(f);
        for (const Drawn& other : boxes)
            if (!title.ink.isNull() && other.w != f.w && !f.w->isAncestorOf(other.w) && touch(title, other))
                found << QStringLiteral("the title of %1 stands on the border or title of %2")
                             .arg(where(f.w), where(other.w));
    }

    // Along a row, each caption against what stands next on its right in
    // its container.
    for (const Drawn& c : texts) {
        const int blank = QFontMetrics(c.w->font()).horizontalAdvance(u' ');
        auto* option = isOption(c.w) ? static_cast<QAbstractButton*>(c.w) : nullptr;
        const int ownMark = option ? c.ink.left() - (markOf(option).right() + 1 + c.at.x()) : 0;
        for (QWidget* other : c.w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == c.w || other->isWindow() || !seen(other, screen))
                continue;
            QRect next;
            const auto text = std::find_if(texts.cbegin(), texts.cend(), [&](const Drawn& o) { return o.w == other; });
            if (isOption(other))
                next = markOf(static_cast<QAbstractButton*>(other)).translated(other->mapTo(screen, QPoint()));
            else if (text != texts.cend())
                next = text->ink;
            else if (option && isControl(other))
                next = QRect(other->mapTo(screen, QPoint()), other->size());
            if (next.isNull() || !oneRow(c.ink, next) || next.left() <= c.ink.left())
                continue;
            const int gap = next.left() - c.ink.right() - 1;
            // An option's mark parts a caption from the option's own.
            const int wanted = option ? ownMark + 1 : isOption(other) ? blank + 1 : 2 * blank;
            if (gap < wanted)
                found << QStringLiteral("%1 \"%2\" and %3: %4 px apart, %5 wanted")
                             .arg(where(c.w), c.w->property("text").toString(), where(other))
                             .arg(gap)
                             .arg(wanted);
        }
    }
    return found;
}

// A frame that shows nothing: no title, and nothing inside it shows.
inline QStringList emptyFrames(QWidget* screen)
{
    QStringList found;
    for (QGroupBox* g : screen->findChildren<QGroupBox*>()) {
        if (!seen(g, screen) || g->isFlat() || !shown(g->title()).trimmed().isEmpty())
            continue;
        bool shows = false;
        for (QWidget* w : g->findChildren<QWidget*>())
            shows = shows || (!w->isWindow() && seen(w, screen) && !qobject_cast<QGroupBox*>(w));
        if (!shows)
            found << QStringLiteral("%1 shows an empty frame").arg(where(g));
    }
    return found;
}

}  // namespace screen_overlaps
