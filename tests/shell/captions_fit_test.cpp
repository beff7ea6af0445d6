// Every caption and every cell of the screens can be read whole in the
// system font: nothing is cut at the edge of its control or elided.
#include "declaration/frmPesqs.h"
#include "sections/air_sources/edit_task.h"
#include "sections/effluents/edit_task.h"
#include "sections/monitoring/edit_task.h"
#include "sections/waste/edit_task.h"
#include "sections/water_balance/edit_task.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "program_fixture.h"
#include "shell/declaration_list_panel.h"
#include "shell/export_panel.h"
#include "shell/guidance_panel.h"
#include "shell/offices_panel.h"
#include "shell/suggestions_panel.h"
#include "editor_walk.h"
#include "screen_overlaps.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The caption as drawn: "&" marks the access key.
QString shown(QString text)
{
    // The order matters: "&&" is set aside as a control character before the single marks go, then
    // comes back as one "&". "P&&D &Novo" becomes "P&D Novo"; removing the marks first would lose
    // the ampersand that is drawn.
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(u'&');
    text.replace(QChar(0x1), u'&');
    return text;
}

// Names a control in a failure by object name and class, as several controls may carry the same
// caption.
QString where(const QWidget* w)
{
    return QStringLiteral("%1 \"%2\"").arg(w->objectName(), w->metaObject()->className());
}

// The width in which the style draws a button's caption.
int captionRoom(QAbstractButton* b)
{
    // The option is filled as the button would fill it for the style. The auto-default flag
    // matters because a style may reserve a border for it, which narrows the contents.
    if (auto* push = qobject_cast<QPushButton*>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(push);
        opt.text = push->text();
        if (push->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        // Half the button margin comes off on each side. With a margin of 6 that is 3 px left and
        // 3 px right, so contents of 80 px leave 74 for the caption.
        const int margin = push->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, push) / 2;
        return push->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, push).width() - 2 * margin;
    }
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    // Any button that is neither a push button nor a radio button is measured as a check box. The
    // contents rectangle leaves out the indicator and its spacing.
    const QStyle::SubElement contents =
        b->inherits("QRadioButton") ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
    return b->style()->subElementRect(contents, &opt, b).width();
}

// Part of the control its container shows: a caption past the container's edge is cut too.
int visibleWidth(const QWidget* w)
{
    // Geometry and the parent's rectangle are both in the parent's coordinates. A control at x 90
    // and 40 px wide, in a container of 100 px, shows 10 px. Only the direct parent is considered;
    // a window has none to cut it.
    const QWidget* parent = w->parentWidget();
    if (!parent || w->isWindow())
        return w->width();
    return w->geometry().intersected(parent->rect()).width();
}

// A control placed wholly outside its container is never seen, cut or not.
bool outOfSight(const QWidget* w)
{
    // Told apart from a control that is partly cut: cutCaptions skips this one altogether and
    // measures the other.
    return !w->isWindow() && w->parentWidget() && !w->geometry().intersects(w->parentWidget()->rect());
}

void checkLabel(QLabel* l, QStringList& cut)
{
    // Rich text is left out, because plain font metrics would measure its tags as if they were
    // drawn.
    if (l->text().trimmed().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
        return;
    const QFontMetrics fm(l->font());
    // The narrower of the label's own room and the part its container shows, less the margins. The
    // indent is negative when unset and must not widen the room: 100 px with margin 2 and indent
    // -1 leave 96.
    const int room = qMin(l->contentsRect().width(), visibleWidth(l)) - 2 * l->margin() - qMax(0, l->indent());
    if (l->wordWrap()) {
        // The height of 10000 lets the text wrap to as many lines as it needs, and the result is
        // then compared with the real height. The width is compared as well, because a single word
        // longer than the line cannot be broken.
        const QRect needed = fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap | l->alignment(), l->text());
        if (needed.height() > l->contentsRect().height() || needed.width() > room)
            cut << QStringLiteral("%1: \"%2\" needs %3x%4 px, has %5x%6")
                       .arg(where(l), l->text())
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(room)
                       .arg(l->contentsRect().height());
        return;
    }
    // Without word wrap a line breaks only at its newlines, so each is measured alone and the
    // failure quotes the line that is too long.
    for (const QString& line : l->text().split(u'\n')) {
        const int needed = fm.horizontalAdvance(line);
        if (needed > room)
            cut << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(where(l), line).arg(needed).arg(room);
    }
}

// Measures the caption without its "&" marks, which take no room when drawn. Buttons with no text,
// such as those with just an icon, have nothing to cut. A caption exactly as wide as its room
// fits.
void checkButton(QAbstractButton* b, QStringList& cut)
{
    const QString text = shown(b->text());
    if (text.isEmpty())
        return;
    const int needed = QFontMetrics(b->font()).horizontalAdvance(text);
    const int room = qMin(captionRoom(b), visibleWidth(b));
    if (needed > room)
        cut << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(where(b), text).arg(needed).arg(room);
}

// Only the width of the title is measured. Its start is asked of the style, since each style sets
// the title in by its own distance.
void checkFrame(QGroupBox* g, QStringList& cut)
{
    const QString text = shown(g->title());
    if (text.isEmpty())
        return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const int needed = QFontMetrics(g->font()).horizontalAdvance(text);
    // From the title's left edge to the right edge of the frame, or to the container's if that
    // comes first. A frame 200 px wide with its title at 8 has 192 px.
    const int room = qMin(g->width(), visibleWidth(g)) - qMax(0, label.left());
    if (needed > room)
        cut << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(where(g), text).arg(needed).arg(room);
}

// A text cut in a room: wider than it, or elided as a view draws it.
bool cutIn(const QFont& font, const QString& text, int room)
{
    // Widths are taken as fractions and rounded up, so 49.2 px do not pass in 49. The elision is
    // tried too, because it is what a view finally draws and it may shorten a text that seems to
    // fit.
    const QFontMetricsF fm(font);
    return std::ceil(fm.horizontalAdvance(text)) > room || fm.elidedText(text, Qt::ElideRight, room) != text;
}

// The heading and every data row, in the room the view draws a text in:
// its column less the grid line and the margins either side.
void checkGrid(platform::Grid* grid, QStringList& cut)
{
    // The style's horizontal margin plus one pixel on both sides, and one more for the grid line
    // if it is shown. A margin of 2 with grid lines takes 2 * 3 + 1 = 7 px from the column.
    const int cellMargin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) +
                           (grid->showGrid() ? 1 : 0);
    const int headMargin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid->horizontalHeader());
    for (int c = 0; c < grid->Cols(); ++c) {
        // A hidden column, or one of no width, draws nothing and so cannot cut a text.
        const int width = grid->columnWidth(c);
        if (grid->isColumnHidden(c) || width == 0)
            continue;
        // TextMatrix counts the heading as row 0. That row is a heading only when the grid has one
        // fixed row, which the conditions below test.
        const QString head = grid->TextMatrix(0, c);
        // A grid headed by labels of its own hides its heading row.
        if (grid->FixedRows() == 1 && !grid->horizontalHeader()->isHidden() && !head.isEmpty() && cutIn(grid->horizontalHeader()->font(), head, width - headMargin))
            cut << QStringLiteral("%1 heading %2: \"%3\" in %4 px").arg(where(grid)).arg(c).arg(head).arg(width);
        // A heading with room to show in the part of its column the grid
        // shows from the start is drawn there: that part differs from the
        // same heading left blank.
        QHeaderView* header = grid->horizontalHeader();
        // The part of the heading inside the viewport as it is scrolled now; a column partly past
        // the right edge gives a narrower rectangle.
        const QRect shown = QRect(header->sectionViewportPosition(c), 0, width, header->height())
                                .intersected(header->viewport()->rect());
        const int headWidth = QFontMetrics(header->font()).horizontalAdvance(head) + headMargin;
        // Headings without that much room in view are left out, as for them a missing text would
        // prove nothing.
        if (grid->FixedRows() == 1 && !header->isHidden() && !head.isEmpty() && shown.width() >= headWidth) {
            // The header is drawn twice, with the heading and without it. The text is put back
            // straight after the second picture, before the comparison, so the grid is left as it
            // was found.
            const QImage withHeading = header->viewport()->grab().toImage();
            grid->horizontalHeaderItem(c)->setText(QString());
            const QImage blank = header->viewport()->grab().toImage();
            grid->horizontalHeaderItem(c)->setText(head);
            // The pictures are in device pixels and the rectangle in logical ones. At a ratio of
            // 2, a heading 50 px wide covers 100 px of the picture, so the rectangle is scaled
            // before it is cut out.
            const qreal ratio = withHeading.devicePixelRatio();
            const QRect px(shown.topLeft() * ratio, shown.size() * ratio);
            // Equal pictures mean that the text left no trace in the visible part, although there
            // was room for it.
            if (withHeading.copy(px) == blank.copy(px))
                cut << QStringLiteral("%1 heading %2: \"%3\" drawn out of view").arg(where(grid)).arg(c).arg(head);
        }
        // The first row that does not fit is reported.
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
            // Items are numbered without the heading: with one fixed row, row 1 of TextMatrix is
            // item row 0. The text and the item must be taken by these two different numbers.
            const QTableWidgetItem* item = grid->item(r - grid->FixedRows(), c);
            const QString text = grid->TextMatrix(r, c);
            if (!item || text.isEmpty())
                continue;
            // An item with no font of its own would answer with the default font, not the one the
            // grid draws it in, hence the test of the role.
            const QFont font = item->data(Qt::FontRole).isValid() ? item->font() : grid->font();
            if (cutIn(font, text, width - cellMargin)) {
                cut << QStringLiteral("%1 cell %2,%3: \"%4\" in %5 px").arg(where(grid)).arg(r).arg(c).arg(text).arg(width);
                break;
            }
        }
    }
}

// A box the program filled with more than it can show starts at its first
// character, as a box the user typed in and left. The box scrolls as it
// paints; how far shows in where it puts its cursor.
void checkBox(QLineEdit* box, QStringList& cut)
{
    // A box with the focus may rightly be scrolled to its caret, and in the other echo modes the
    // text drawn is not the text held, so neither can be judged here.
    if (!box->isVisible() || box->hasFocus() || box->text().isEmpty() || box->echoMode() != QLineEdit::Normal)
        return;
    const QFontMetrics fm(box->font());
    const int room = box->contentsRect().width();
    // A text that fits leaves nothing to check. One that is too long is no failure in itself; what
    // counts is where it starts.
    if (fm.horizontalAdvance(box->text()) <= room)
        return;
    box->grab();
    const QRect cursor = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The width of the text before the caret, less the caret's place in the box, is what has gone
    // out on the left. With 300 px of text before a caret drawn 90 px in, 210 px are hidden; a
    // caret at the start gives about 0.
    const int scrolled = fm.horizontalAdvance(box->text().left(box->cursorPosition())) -
                         (cursor.center().x() - box->contentsRect().left());
    // One average character of slack takes up the rounding and the inner margins of the box.
    if (scrolled > fm.averageCharWidth())
        cut << QStringLiteral("%1: \"%2\" shown from %3 px on (caret %4)").arg(where(box), box->text()).arg(scrolled).arg(box->cursorPosition());
}

// In the frame's own coordinates, so callers must translate it before comparing it with another
// frame.
QRect frameCaption(QGroupBox* g)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    return g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
}

// Asked of the style because the border need not follow the widget's edge: many styles start it
// lower down, level with the middle of the title.
QRect frameBorder(QGroupBox* g)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    return g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, g);
}

// A frame's caption crossed by another frame's border line.
void checkFrameCaptions(QWidget* screen, QStringList& cut)
{
    // Visible frames with a full border are gathered first, since each serves both as a caption to
    // test and as a border that may cross another's caption.
    QList<QGroupBox*> frames;
    for (QGroupBox* g : screen->findChildren<QGroupBox*>())
        if (g->isVisible() && !g->isFlat())
            frames << g;
    for (QGroupBox* g : frames) {
        if (shown(g->title()).isEmpty())
            continue;
        // Frames may lie in different containers, so captions and borders are both brought into
        // the screen's coordinates.
        const QRect caption = frameCaption(g).translated(g->mapTo(screen, QPoint()));
        // Narrowed to the text itself, as the style's label area may be wider and would report a
        // border that touches blank space.
        const QRect text = QFontMetrics(g->font()).boundingRect(caption, Qt::AlignLeft | Qt::AlignVCenter, shown(g->title()));
        for (QGroupBox* other : frames) {
            // A frame within a frame draws its border inside the other's.
            if (other == g || g->isAncestorOf(other) || other->isAncestorOf(g))
                continue;
            const QRect b = frameBorder(other).translated(other->mapTo(screen, QPoint()));
            // The four sides are tried as lines one pixel thick. The whole rectangle would also
            // report a caption that lies inside the other frame without touching its border.
            const QRect lines[] = {QRect(b.left(), b.top(), b.width(), 1), QRect(b.left(), b.bottom(), b.width(), 1),
                                   QRect(b.left(), b.top(), 1, b.height()), QRect(b.right(), b.top(), 1, b.height())};
            for (const QRect& line : lines)
                if (line.intersects(text)) {
                    cut << QStringLiteral("%1: caption \"%2\" crossed by the border of %3")
                               .arg(where(g), shown(g->title()), where(other));
                    // One report for each pair of frames, even when the text lies over a corner
                    // and meets two lines.
                    break;
                }
        }
    }
}

// Where a one-line label draws its text, in its container.
QRect drawnText(QLabel* l)
{
    // The result is in the container's coordinates, so only labels with the same parent can be
    // compared by it.
    const QRect room = l->contentsRect().translated(l->pos());
    const int width = QFontMetrics(l->font()).horizontalAdvance(l->text());
    // Leading and trailing alignment are turned into left and right for the layout direction, so
    // the tests below need to know only those.
    const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    // Left unless the alignment says otherwise. In a room from x 10, 100 px wide, a text of 40 px
    // starts at 10, at 40 when centred and at 70 when set right, with no margin. The + 1 is there
    // because right() is the last pixel inside the rectangle.
    int left = room.left() + qMax(0, l->margin());
    if (align & Qt::AlignHCenter)
        left = room.left() + (room.width() - width) / 2;
    else if (align & Qt::AlignRight)
        left = room.right() + 1 - qMax(0, l->margin()) - width;
    const int height = QFontMetrics(l->font()).height();
    // Centred unless set to the top or the bottom, in the same way as across.
    int top = room.top() + (room.height() - height) / 2;
    if (align & Qt::AlignTop)
        top = room.top();
    else if (align & Qt::AlignBottom)
        top = room.bottom() + 1 - height;
    return QRect(left, top, width, height);
}

// Two captions side by side are read apart: a blank's width at least
// between their texts.
void checkNeighbours(QWidget* screen, QStringList& cut)
{
    // Restricted to what drawnText can place: plain text on one line. Blank labels have no text to
    // stand apart from.
    QList<QLabel*> labels;
    for (QLabel* l : screen->findChildren<QLabel*>())
        if (l->isVisible() && !l->wordWrap() && !l->text().trimmed().isEmpty() && !l->text().contains(u'\n') &&
            l->textFormat() != Qt::RichText && !Qt::mightBeRichText(l->text()))
            labels << l;
    for (QLabel* a : labels)
        for (QLabel* b : labels) {
            // Positions are relative to the parent, so labels of different containers are not
            // compared.
            if (a == b || a->parentWidget() != b->parentWidget())
                continue;
            const QRect ta = drawnText(a), tb = drawnText(b);
            // On one line: most of their heights shared; lines above and below are not neighbours.
            const int shared = qMin(ta.bottom(), tb.bottom()) - qMax(ta.top(), tb.top()) + 1;
            // The shared height is zero or less for labels one above the other. With texts 16 px
            // high, less than 8 px in common means different lines. Of the two orders in which a
            // pair comes up, the one with a to the left is kept.
            if (shared < qMin(ta.height(), tb.height()) / 2 || ta.left() > tb.left())
                continue;
            // The blank pixels between the two: a text whose last pixel is 59 and another starting
            // at 65 are 5 px apart. A negative gap means that they overlap.
            const int gap = tb.left() - ta.right() - 1;
            if (gap < QFontMetrics(a->font()).horizontalAdvance(u' '))
                cut << QStringLiteral("%1 \"%2\" and %3 \"%4\": %5 px apart")
                           .arg(where(a), a->text(), where(b), b->text())
                           .arg(gap);
        }
}

// Decides which hidden controls are worth revealing. Frames are not needed here, as cutCaptions
// measures their titles whether they are shown or not.
bool isCaption(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w);
}

// Every caption of the window, hidden ones included: they show in some
// state. Each hidden part is shown for the check, as the program shows it
// (its captions are fitted then), and hidden again after.
QStringList cutCaptions(QWidget* screen)
{
    QStringList cut;
    // Applies style and font before anything is measured.
    screen->ensurePolished();
    // EXPECT rather than ASSERT, because a function that returns a value cannot hold a fatal
    // assertion.
    EXPECT_TRUE(screen->isVisible()) << "hidden parts are fitted as they show: " << qPrintable(where(screen));
    // Frames and captions as the screen shows them; a hidden panel shows over them.
    checkFrameCaptions(screen, cut);
    checkNeighbours(screen, cut);
    cut << screen_overlaps::overlaps(screen);
    // Noted before anything is revealed, because afterwards a part that was hidden at first can no
    // longer be told from one that was shown.
    QSet<const QWidget*> hidden;
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (w->isHidden())
            hidden.insert(w);
    QList<QWidget*> revealed;
    // Goes round until a whole pass reveals nothing more, since showing one part can leave a
    // further hidden part inside it. The order of showing is kept for hiding them again.
    for (bool more = true; more;) {
        more = false;
        for (QWidget* w : screen->findChildren<QWidget*>())
            if (isCaption(w) && !w->isWindow())
                if (QWidget* part = platform::form::hiddenPart(w, screen)) {
                    part->show();
                    revealed << part;
                    more = true;
                }
    }
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        w->ensurePolished();
        // Also passes over controls revealed above if they lie wholly outside their container.
        if (outOfSight(w))
            continue;
        // A hidden control reaching past its container is not meant to show there.
        if (hidden.contains(w) && visibleWidth(w) < w->width())
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            checkLabel(l, cut);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            checkButton(b, cut);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            checkFrame(g, cut);
        // The children are collected anew after the revealing, so a control created as its part
        // was shown is measured too.
        if (auto* grid = qobject_cast<platform::Grid*>(w))
            checkGrid(grid, cut);
        if (auto* box = qobject_cast<QLineEdit*>(w))
            checkBox(box, cut);
    }
    // Hidden in reverse order, inner parts before those that hold them, so that the screen returns
    // to its state before the check and can be checked again.
    for (auto it = revealed.crbegin(); it != revealed.crend(); ++it)
        (*it)->hide();
    return cut;
}

// Turns each finding into a failure of its own, so one run lists all that is cut on a screen. The
// screen must not be null; the callers assert that first.
void expectAllFit(QWidget* screen, const char* what)
{
    for (const QString& cut : cutCaptions(screen))
        ADD_FAILURE() << what << ": " << cut.toStdString();
}

using CaptionsFit = ProgramTest;

TEST_F(CaptionsFit, OnEveryScreenOfTheDeclarationsRoad)
{
    shell::MDIForm1::load(store.ctx);
    // A stored request: the request screen's last button reads "Continuar".
    for (const char* form : {"frmQDX", "frmObjtv", "frmQuest", "frmQDXCadast", "frmEntrg"}) {
        core::Screen* screen = showInFrame(form);
        ASSERT_TRUE(screen) << form;
        // A form that led on to another would otherwise be measured under the wrong name, and its
        // own captions not at all.
        ASSERT_EQ(screen->formName(), form);
        expectAllFit(screen, form);
    }
}

TEST_F(CaptionsFit, OnTheMunicipalityPicker)
{
    // Both boxes are declared before the picker that is given their addresses, so they outlive it.
    QLineEdit name, code;
    declaration::frmPesqs picker(store.ctx, &name, &code);
    testing_support::showActive(&picker);
    expectAllFit(&picker, "frmPesqs");
}

TEST_F(CaptionsFit, OnTheHomeScreenAndItsFilledPanels)
{
    shell::MDIForm1::load(store.ctx);
    shell::F1_TelaPrincipal* home = shell::F1_TelaPrincipal::existing();
    ASSERT_TRUE(home);
    // The home screen has to be visible, as cutCaptions expects of any screen it is given.
    testing_support::showActive(home);
    // The export list and the offices, each filled and closed again.
    for (const char* entry : {"Label12", "Label11"}) {
        testing_support::click(testing_support::find<QWidget>(home, entry));
        for (QPushButton* b : home->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == "Tela inicial") {
                expectAllFit(home, entry);
                testing_support::click(b);
                break;
            }
    }
    // The panels no entry above opened are built as they would be when opened.
    for (QWidget* panel : std::initializer_list<QWidget*>{home->declarationList(), home->exportPanel(), home->suggestionsPanel(),
                                                           home->officesPanel(), home->guidancePanel()})
        ASSERT_TRUE(panel);
    // This last check covers the panels together: those closed or not yet shown are revealed one
    // after another by cutCaptions and hidden again.
    expectAllFit(home, "F1_TelaPrincipal");
}


// The edit screens of the air sources, the effluents, the wastes, the grant points and the monitored points, every operation
// prepared as their lists hand it over, so that each level's frames show.
TEST_F(CaptionsFit, OnTheSourceEffluentAndWasteEditScreens)
{
    testing_support::DeclarationData other;
    other.nseqnc = 7654320;
    // Longer than any header box.
    other.name = QStringLiteral("INDÚSTRIA E COMÉRCIO DE PRODUTOS QUÍMICOS E PLÁSTICOS EXEMPLO DO BRASIL LTDA");
    // The long name goes into the stored declaration and then into the context, so that the header
    // boxes of the screens are filled with more than they can show.
    key = testing_support::fullDeclarationWithEverySection(store.db(), other);
    testing_support::openDeclaration(store.ctx, key, other.name);
    store.ctx.gSimplificado = QString();
    shell::MDIForm1::load(store.ctx);
    store.ctx.gNUnidd = 1;

    using air_sources::EditTask;
    const air_sources::StepKey paint{2, 1034};
    const air_sources::SourceKey booth{1030, 1};
    // The keys follow the depth of the operation: none for a new process, the step for a new
    // source, step and source for the rest, and the number of the item where one is altered.
    const EditTask air[] = {
        {"Incluir_Processo", std::nullopt, std::nullopt, 0, 0},
        {"Incluir_Fonte", paint, std::nullopt, 0, 0},
        {"Alterar_Fonte", paint, booth, 0, 0},
        {"Incluir_Material", paint, booth, 0, 0},
        {"Alterar_Material", paint, booth, 13000001, 0},
        {"Incluir_Polnt", paint, booth, 0, 0},
        {"Alterar_Polnt", paint, booth, 506, 0},
        {"Incluir_ECP", paint, booth, 0, 0},
        {"Alterar_ECP", paint, booth, 17, 1},
    };
    for (const EditTask& task : air) {
        // The form must be an AirEditScreen, as the cast is used untested. The task is given in
        // the callback, before the captions are measured.
        core::Screen* screen = store.navigator.showIfPrepared(QStringLiteral("frmfontepolucatmsf"), [&](core::Screen* s) {
            return qobject_cast<air_sources::AirEditScreen*>(s)->prepare(task);
        });
        ASSERT_TRUE(screen) << task.operation.toStdString();
        testing_support::settle();
        // The joined text is a temporary that lives until the call ends, which is long enough for
        // the pointer passed on.
        expectAllFit(screen, ("frmfontepolucatmsf " + task.operation).toStdString().c_str());
        // Closed and settled before the next task, which opens the same form again.
        screen->close();
        testing_support::settle();
    }

    using effluents::EffluentTask;
    const effluents::EffluentKey cooling{100202, 1};
    // Three forms share one type of task; the first text of a task is its operation, and the keys
    // after it are filled as far as that operation needs.
    const struct {
        const char* form;
        EffluentTask task;
    } water[] = {
        {"frminvntagua", {"IC", std::nullopt, std::nullopt, 0, std::nullopt}},
        {"frminvntagua", {"ID", 1, std::nullopt, 0, std::nullopt}},
        {"frminvntagua", {"AD", 1, cooling, 0, std::nullopt}},
        {"frminvaguap", {"IP", std::nullopt, cooling, 0, std::nullopt}},
        {"frminvaguap", {"AP", std::nullopt, cooling, 106, std::nullopt}},
        {"frminvttrat", {"IT", std::nullopt, cooling, 0, std::nullopt}},
        {"frminvttrat", {"AT", std::nullopt, cooling, 0, effluents::TreatmentKey{28, 2}}},
    };
    for (const auto& w : water) {
        core::Screen* screen = store.navigator.showIfPrepared(QString::fromLatin1(w.form), [&](core::Screen* s) {
            return qobject_cast<effluents::EffluentEditScreen*>(s)->prepare(w.task);
        });
        const QString name = QString::fromLatin1(w.form) + " " + w.task.operation;
        ASSERT_TRUE(screen) << name.toStdString();
        testing_support::settle();
        expectAllFit(screen, name.toStdString().c_str());
        screen->close();
        testing_support::settle();
    }

    for (const auto& w : everyWasteEdit()) {
        core::Screen* screen = store.navigator.showIfPrepared(QString::fromLatin1(w.form), [&](core::Screen* s) {
            return qobject_cast<waste::WasteEditScreen*>(s)->prepare(w.task);
        });
        // The local belongs in the name because the same form and operation can come up with more
        // than one.
        const QString name = QString::fromLatin1(w.form) + " " + w.task.operation + " " + w.task.local;
        ASSERT_TRUE(screen) << name.toStdString();
        testing_support::settle();
        expectAllFit(screen, name.toStdString().c_str());
        screen->close();
        testing_support::settle();
    }

    using monitoring::MonitoringTask;
    // One point of each kind, so that both variants of the form are measured.
    const MonitoringTask points[] = {{core::Operation::Alter, {1, "AG", 100202, 1}, 106},
                                     {core::Operation::Alter, {0, "AR", 1, 0}, 503}};
    for (const MonitoringTask& task : points) {
        core::Screen* screen = store.navigator.showIfPrepared(QStringLiteral("frmMontrEmiss"), [&](core::Screen* s) {
            return qobject_cast<monitoring::MonitoringEditScreen*>(s)->prepare(task);
        });
        ASSERT_TRUE(screen) << task.point.imontr.toStdString();
        testing_support::settle();
        expectAllFit(screen, ("frmMontrEmiss " + task.point.imontr).toStdString().c_str());
        screen->close();
        testing_support::settle();
    }

    using water_balance::GrantTask;
    const GrantTask grants[] = {{"SUP_I", 0}, {"SUB_I", 0}, {"EFL_I", 0}, {"SUB_A", 1}};
    for (const GrantTask& task : grants) {
        core::Screen* screen = store.navigator.showIfPrepared(QStringLiteral("FrmOutrgSuprf"), [&](core::Screen* s) {
            return qobject_cast<water_balance::GrantPointScreen*>(s)->prepare(task);
        });
        ASSERT_TRUE(screen) << task.operation.toStdString();
        testing_support::settle();
        expectAllFit(screen, ("FrmOutrgSuprf " + task.operation).toStdString().c_str());
        screen->close();
        testing_support::settle();
    }
}

}  // namespace

// Opens the lists and the edit screens that are reached through the context and a handed-over
// operation, without a prepared task.
TEST_F(CaptionsFit, OnTheSectionScreensOfAFullDeclaration)
{
    testing_support::DeclarationData other;
    other.nseqnc = 7654320;
    // Longer than any header box.
    other.name = QStringLiteral("INDÚSTRIA E COMÉRCIO DE PRODUTOS QUÍMICOS E PLÁSTICOS EXEMPLO DO BRASIL LTDA");
    key = testing_support::fullDeclarationWithEverySection(store.db(), other);
    testing_support::openDeclaration(store.ctx, key, other.name);
    store.ctx.gSimplificado = QString();
    shell::MDIForm1::load(store.ctx);
    // Form, unit and operation. A form is listed once per operation, so frmMateriaPrima and
    // frmCombustivel come twice, for the item and for its storage.
    const struct {
        const char* form;
        const char* unit;
        const char* operation;
    } screens[] = {
        {"frmChamnConsl", "", ""},           {"frmUniddProdtConsl", "", ""},
        {"frmMateriaPrimaConsl", "1", ""},   {"frmMateriaPrima", "1", "Incluir_MP"},
        {"frmMateriaPrima", "1", "Incluir_Estcg"}, {"frmProcsConsl", "1", ""},
        {"frmMaqnsEqptosConsl", "1", ""},    {"frmCombustivelConsl", "2", ""},
        {"frmFontesPolucArConsl", "1", ""},   {"frmfontepolucatmsf", "1", "Incluir_Fonte"},
        {"frminvntaguar", "1", ""},               {"frmResduConsl", "1", ""},
        {"frmCombustivel", "2", "Incluir_Combs"}, {"frmCombustivel", "2", "Incluir_CombsEstcg"},
        {"frmProcs", "1", "Incluir_Procs"},        {"frmMaqnsEqptos", "1", "Incluir_MaqnsEqupm"},
        {"frmUniddProdt", "", ""},                 {"frmChamn", "", ""},
        {"FrmOutrgConsl", "", ""},                 {"frmBalancHidrc", "", ""},
        {"frmMontrConsl", "", ""},                 {"frmMontrEmissConsl", "", ""},
        {"frmChamnPolntConsl", "", ""},
    };
    for (const auto& s : screens) {
        // The unit is kept as text in the table and turned into a number here, so "2" puts 2 into
        // gNUnidd. It is set before the form is shown, together with the other two values.
        store.ctx.gNUnidd = QString::fromLatin1(s.unit).toInt();
        store.ctx.gTipoMatriPrima = QStringLiteral("M");
        store.ctx.gModo = QStringLiteral("Incluir");
        core::Screen* screen = showInFrame(s.form, handOver(s.operation));
        ASSERT_TRUE(screen) << s.form;
        expectAllFit(screen, s.form);
        // Closed before the next row changes the context, so that no open screen is left working
        // with another form's unit.
        screen->close();
        testing_support::settle();
    }
}

// Every edit screen as its list opens it, in every operation: no caption
// stands on a frame or a control, and options and captions on a row read apart.
TEST_F(CaptionsFit, NothingOverlapsOnAnEditScreenAsItsListOpensIt)
{
    testing_support::DeclarationData full;
    full.nseqnc = 7654320;
    key = testing_support::fullDeclarationWithEverySection(store.db(), full);
    testing_support::openDeclaration(store.ctx, key, full.name);
    store.ctx.gSimplificado = QString();
    // The three are set to "sim" before any list is opened, so that the lists find them when they
    // load.
    store.ctx.gOutorgaSup = store.ctx.gOutorgaSub = store.ctx.gOutorgaEfl = QStringLiteral("sim");
    // The rows are added before the frame and the lists load, as the steps below open rows that
    // must already be there.
    editor_walk::addRowsToOpen(store.db());
    shell::MDIForm1* frame = shell::MDIForm1::load(store.ctx);
    testing_support::showActive(frame);
    for (const auto& c : editor_walk::everyOpening()) {
        const std::string name = std::string(c.list) + " " + c.operation;
        // Puts the list and the operation into failures raised inside the steps, which do not know
        // for which opening they run.
        SCOPED_TRACE(name);
        store.ctx.gNUnidd = QString::fromLatin1(c.unit).toInt();
        store.ctx.gTipoMatriPrima = QStringLiteral("M");
        core::Screen* list = showInFrame(c.list);
        ASSERT_TRUE(list);
        // The answer is arranged before the steps, because the question comes up while they run.
        if (c.question)
            store.dialogs.expect(QString::fromUtf8(c.question), platform::Answer::Yes);
        for (const editor_walk::Step& s : c.steps)
            editor_walk::run(list, s);
        // Checked directly after the steps, so that a question left over is charged to this
        // opening and not to the next.
        store.dialogs.verifyDone();
        // Taken from the frame, because the steps open the editor through the list and return no
        // pointer to it.
        core::Screen* edit = frame->currentScreen();
        ASSERT_TRUE(edit);
        // Looks at the screen just as it was opened, with no hidden part revealed, unlike
        // cutCaptions. Frames left empty are reported as well.
        for (const QString& found : screen_overlaps::overlaps(edit) + screen_overlaps::emptyFrames(edit))
            ADD_FAILURE() << name << ": " << found.toStdString();
        edit->close();
        testing_support::settle();
    }
}
