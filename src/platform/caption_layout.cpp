/*
 * Records a screen's labels and controls as rectangles in the screen's coordinates and finds which
 * label names a field by comparing them. The Layout constructor fills items_ in one pass and gives
 * items their frames in a second; the searches then only read that list. The positions are thus a
 * snapshot, and the Item pointers returned point into items_, so they last no longer than the
 * Layout. The searches filter captions by direction, frame and visibility, and keep the nearest;
 * those that start from a field also reject a caption with something in the way.
 */
#include "platform/caption_layout.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <QTextBrowser>
#include <QTextDocumentFragment>

namespace platform::form::captions {

namespace {

// A caption farther above its field than this stands for something else.
constexpr int kMaxGapAbove = 40;

// Where a label draws its text, in the screen.
QRect textRect(const QLabel* l, const QWidget* screen)
{
    // Wrapped text keeps the whole contents rectangle; only unwrapped text is measured line by
    // line.
    const QRect room = l->contentsRect();
    QRect r = room;
    if (!l->wordWrap()) {
        const QFontMetrics fm(l->font());
        const QStringList lines = captionText(l).isEmpty() ? QStringList() : l->text().split(u'\n');
        int width = 0;
        for (const QString& line : lines)
            width = qMax(width, fm.horizontalAdvance(QString(line).remove(u'&')));
        const int height = qMin(room.height(), fm.lineSpacing() * int(lines.size()));
        // Swaps left and right for a right-to-left layout, so the tests below work on the side
        // really drawn.
        const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        int left = room.left() + qMax(0, l->margin());
        // With room from x 10, 100 wide, no margin and text 40 wide, centred text starts at 40 and
        // right-aligned text at 70. The + 1 is there because QRect::right() is the last pixel
        // inside.
        if (align & Qt::AlignHCenter)
            left = room.left() + (room.width() - width) / 2;
        else if (align & Qt::AlignRight)
            left = room.right() + 1 - qMax(0, l->margin()) - width;
        int top = room.top() + (room.height() - height) / 2;
        if (align & Qt::AlignTop)
            top = room.top();
        else if (align & Qt::AlignBottom)
            top = room.bottom() + 1 - height;
        r = QRect(left, top, width, height);
    }
    return r.translated(l->mapTo(screen, QPoint()));
}

// A note in brackets over a box says how to fill it, not what it holds.
bool isNote(const QString& caption)
{
    // Two spaces mean at least three words: "(m³/dia)" stays a caption, "(somente os dígitos)" is
    // a note.
    return caption.startsWith(u'(') && caption.endsWith(u')') && caption.count(u' ') >= 2;
}

// Whether w is seen whenever the field is: nothing hides it that does not
// hide the field too.
bool showsWith(const QWidget* w, const QWidget* field, const QWidget* screen)
{
    // Tests the explicit hidden flag up the parent chain, not visibility on screen, so a hidden
    // page holding both widgets does not part them.
    for (const QWidget* p = w; p && p != screen; p = p->parentWidget())
        if (p->isHidden() && !p->isAncestorOf(field))
            return false;
    return true;
}

// The shared width in pixels, zero or negative when the two stand apart: 10..19 and 15..30 give 19
// - 15 + 1 = 5.
int overlapX(const QRect& a, const QRect& b)
{
    return qMin(a.right(), b.right()) - qMax(a.left(), b.left()) + 1;
}

}  // namespace

QString captionText(const QLabel* l)
{
    QString text = Qt::mightBeRichText(l->text()) ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text();
    // A doubled "&" is a literal one, so it is parked as a control character while the single ones
    // go: "P&&D &Total" becomes "P&D Total".
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(u'&');
    text.replace(QChar(0x1), u'&');
    return text.simplified();
}

bool isField(const QWidget* w)
{
    // The line edit inside a combo box or spin box is part of that control; counting it would list
    // one field twice.
    const QWidget* parent = w->parentWidget();
    if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent))
        return false;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return true;
    // QTextBrowser is a QTextEdit too, but it shows text rather than taking it.
    if (qobject_cast<const QTextEdit*>(w))
        return !qobject_cast<const QTextBrowser*>(w);
    return qobject_cast<const QAbstractItemView*>(w) && !qobject_cast<const QTableView*>(w) &&
           !qobject_cast<const QHeaderView*>(w);
}

// One centre within the other's height is enough, so a label at y 10..29 shares a row with a tall
// box at 10..109: its centre, 19, lies inside the box.
bool sameRow(const QRect& a, const QRect& b)
{
    const int ay = a.center().y(), by = b.center().y();
    return (ay >= b.top() && ay <= b.bottom()) || (by >= a.top() && by <= a.bottom());
}

Layout::Layout(QWidget* screen) : screen_(screen)
{
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // Children that are windows of their own, such as popups, have no place in this screen's
        // layout.
        if (w->window() != screen->window())
            continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString text = captionText(l);
            // A note still stands between a field and a caption beyond it.
            if (!text.isEmpty() && text.size() <= 120 && l->text().count(u'\n') <= 1)
                items_.push_back({w, textRect(l, screen), !isNote(text)});
        } else if (isField(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QTableView*>(w)) {
            items_.push_back({w, QRect(w->mapTo(screen, QPoint()), w->size()), false});
        }
    }
    // A frame without a title or captions of its own only locks what it holds.
    QList<QPair<QGroupBox*, QRect>> frames;
    // The title or label test looks at labels at any depth inside the box; flat boxes are left
    // out.
    for (QGroupBox* g : screen->findChildren<QGroupBox*>())
        if (!g->isFlat() && g->window() == screen->window() &&
            (!g->title().isEmpty() || !g->findChildren<QLabel*>().isEmpty()))
            frames.append({g, QRect(g->mapTo(screen, QPoint()), g->size())});
    for (Item& item : items_) {
        qint64 area = 0;
        // Of the frames that contain the item's centre and show whenever it does, the one with the
        // smallest area wins, which makes it the innermost.
        for (const auto& [g, r] : frames)
            if (g != item.w && r.contains(item.r.center()) && showsWith(g, item.w, screen) &&
                (!item.frame || qint64(r.width()) * r.height() < area)) {
                item.frame = g;
                area = qint64(r.width()) * r.height();
            }
    }
}

// The caption with the rightmost right edge wins. kSlack forgives a small overlap: a caption
// ending at x 100 still stands before a field starting at 98.
const Item* Layout::before(const Item& f, bool immediate) const
{
    const Item* best = nullptr;
    for (const Item& c : items_)
        if (candidate(c, f) && c.r.right() <= f.r.left() + kSlack && sameRow(c.r, f.r) &&
            (!best || c.r.right() > best->r.right()) && !blockedBeside(c, f, immediate))
            best = &c;
    return best;
}

const Item* Layout::over(const Item& f, bool immediate) const
{
    const Item* best = nullptr;
    for (const Item& c : items_) {
        if (!candidate(c, f) || c.r.bottom() > f.r.top() + kSlack || overlapX(c.r, f.r) <= 0)
            continue;
        // The gap limit binds only the immediate search; the wider one takes a caption at any
        // height above.
        if (immediate && f.r.top() - c.r.bottom() > kMaxGapAbove)
            continue;
        // The lower bottom edge is nearer; at equal height the caption covering more of the
        // field's width wins.
        const bool nearer = !best || c.r.bottom() > best->r.bottom() ||
                            (c.r.bottom() == best->r.bottom() && overlapX(c.r, f.r) > overlapX(best->r, f.r));
        if (nearer && !blockedOver(c, f, immediate))
            best = &c;
    }
    return best;
}

// Climbs while the text gathered so far starts with "(", putting each caption found above in front
// of it. c must be a caption, since its widget is cast to QLabel unchecked.
QString Layout::stacked(const Item* c, QRect* span) const
{
    QString text = captionText(static_cast<QLabel*>(c->w));
    if (span)
        *span = c->r;
    for (const Item* lower = c; text.startsWith(u'(');) {
        const Item* upper = nullptr;
        // The part above must end within 4 pixels of the lower one's top, or overlap it by no more
        // than kSlack.
        for (const Item& u : items_)
            if (u.caption && &u != lower && u.r.bottom() <= lower->r.top() + kSlack &&
                lower->r.top() - u.r.bottom() <= 4 && overlapX(u.r, lower->r) > 0 &&
                showsWith(u.w, lower->w, screen_))
                upper = &u;
        if (!upper)
            break;
        text = captionText(static_cast<QLabel*>(upper->w)) + u' ' + text;
        lower = upper;
        if (span)
            *span |= upper->r;
    }
    return text;
}

// The members of captions are compared by address, so they must come from this Layout's items().
const Item* Layout::heading(const Item* caption, const QSet<const Item*>& captions) const
{
    const Item* best = nullptr;
    for (const Item& c : items_)
        if (c.caption && !captions.contains(&c) && c.r.bottom() <= caption->r.top() + kSlack &&
            c.r.left() <= caption->r.left() + kSlack && overlapX(c.r, caption->r) > 0 &&
            c.frame == caption->frame && showsWith(c.w, caption->w, screen_) &&
            (!best || c.r.bottom() > best->r.bottom()))
            best = &c;
    return best;
}

// Unlike before(), this checks for nothing in between, so fields and commands on the row do not
// stop it.
const Item* Layout::captionBefore(const Item* caption) const
{
    const Item* best = nullptr;
    for (const Item& c : items_)
        if (c.caption && &c != caption && c.r.right() <= caption->r.left() + kSlack && sameRow(c.r, caption->r) &&
            c.frame == caption->frame && showsWith(c.w, caption->w, screen_) &&
            (!best || c.r.right() > best->r.right()))
            best = &c;
    return best;
}

// Two items outside every frame both have a null frame and so count as being in the same one.
bool Layout::candidate(const Item& c, const Item& f) const
{
    return c.caption && c.frame == f.frame && showsWith(c.w, f.w, screen_);
}

// Fields block only the immediate search; commands, grids, notes and other captions block both. A
// container of the field never blocks, nor does anything that can be hidden while the field shows.
bool Layout::blocks(const Item& b, const Item& c, const Item& f, bool immediate) const
{
    return &b != &c && &b != &f && !b.w->isAncestorOf(f.w) && (immediate || !isField(b.w)) &&
           showsWith(b.w, f.w, screen_);
}

bool Layout::blockedBeside(const Item& c, const Item& f, bool immediate) const
{
    for (const Item& b : items_)
        if (b.r.left() >= c.r.right() - kSlack && b.r.right() <= f.r.left() + kSlack && sameRow(b.r, f.r) &&
            blocks(b, c, f, immediate))
            return true;
    return false;
}

bool Layout::blockedOver(const Item& c, const Item& f, bool immediate) const
{
    // Only the columns shared by caption and field matter: for 10..60 over 40..200 the span is
    // 40..60, and a button at 100..150 does not block. The y values are unused.
    const QRect span(QPoint(qMax(c.r.left(), f.r.left()), 0), QPoint(qMin(c.r.right(), f.r.right()), 0));
    for (const Item& b : items_)
        if (b.r.top() >= c.r.bottom() - kSlack && b.r.bottom() <= f.r.top() + kSlack && overlapX(b.r, span) > 0 &&
            blocks(b, c, f, immediate))
            return true;
    return false;
}

}  // namespace platform::form::captions
