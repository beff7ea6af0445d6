#include "platform/text_guard.h"

#include "platform/code_page.h"
#include "platform/masked_edit.h"

#include <QAction>
#include <QChildEvent>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <climits>
#include <initializer_list>

namespace platform {

namespace {

bool allInCp1252(QStringView text)
{
    for (QChar c : text)
        if (!inCp1252(c))
            return false;
    return true;
}

// Qt wraps a paragraph at word boundaries by looking, on every line, for
// the end of the word that passes the line: a word of thousands of
// characters makes each layout of its paragraph cost its length times its
// lines. Past this length a word is broken anywhere.
constexpr qsizetype kLongestWrappedWord = 256;

bool breaksWords(QChar c)
{
    return c.isSpace() && c != QChar::Nbsp;
}

// Whether the text, given in spans, holds a word longer than kLongestWrappedWord.
bool holdsLongWord(std::initializer_list<QStringView> spans)
{
    qsizetype run = 0;
    for (QStringView span : spans)
        for (QChar c : span) {
            run = breaksWords(c) ? 0 : run + 1;
            if (run > kLongestWrappedWord)
                return true;
        }
    return false;
}

// What a text box's own key handling inserts for a key: its text, or a line
// break for Enter in a multi-line box; nothing for a key that edits, moves or
// leaves.
bool insertsText(const QKeyEvent* e, bool multiLine, bool tabInserts)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (multiLine && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter))
        return !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString text = e->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c == u'\t')
        return multiLine && tabInserts;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse || c.isHighSurrogate();
}

class TextGuard : public QObject {
public:
    explicit TextGuard(QLineEdit* line) : QObject(line), line_(line) { line->installEventFilter(this); }

    explicit TextGuard(QPlainTextEdit* area) : QObject(area), area_(area)
    {
        area->installEventFilter(this);
        // The mouse, the menu and drops come through the viewport.
        area->viewport()->installEventFilter(this);
        // Qt lays a paragraph out again whole on every key. The box takes
        // only Windows-1252 Latin text, which needs no shaping; without it
        // that layout takes less than half the time.
        // Only the strategy is set: the rest of the font still follows the screen's.
        QFont font;
        font.setStyleStrategy(QFont::StyleStrategy(area->font().styleStrategy() | QFont::PreferNoShaping));
        area->setFont(font);
        wordWrap_ = area->wordWrapMode();
    }

    // An editable list hands its box the keys and the composed text it gets
    // itself, past the box's filters.
    void takeKeysOf(QComboBox* list)
    {
        if (keys_ == list)
            return;
        keys_ = list;
        list->installEventFilter(this);
    }

    void limit(int max, std::function<void()> tooLong)
    {
        max_ = max;
        tooLong_ = std::move(tooLong);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only what brings text in is looked at: other events also come while
        // the box is being destroyed, when it may no longer be asked anything.
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
        }
        if (replaying_ || readOnly())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return typedInto(watched) && key(watched, static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            if (typedInto(watched))
                inputMethod(static_cast<QInputMethodEvent*>(event));
            return false;
        case QEvent::ContextMenu:
            // A list shows its box's menu for it.
            return (watched == pointerTarget() || (keys_ && watched == keys_)) &&
                   contextMenu(static_cast<QWidget*>(watched), static_cast<QContextMenuEvent*>(event));
        case QEvent::Drop:
            return watched == pointerTarget() && drop(watched, static_cast<QDropEvent*>(event));
        case QEvent::MouseButtonRelease:
            return watched == pointerTarget() && middleClick(static_cast<QMouseEvent*>(event));
        default:
            return false;
        }
    }

private:
    QWidget* box() const { return line_ ? static_cast<QWidget*>(line_) : area_; }
    bool typedInto(QObject* watched) const { return watched == box() || (keys_ && watched == keys_); }
    QWidget* pointerTarget() const { return line_ ? static_cast<QWidget*>(line_) : area_->viewport(); }
    bool readOnly() const { return line_ ? line_->isReadOnly() : area_->isReadOnly(); }

    // A masked box types a paste into its positions itself, and they take
    // only what the mask allows.
    bool typesPastesItself() const
    {
        const auto* masked = qobject_cast<const MaskedEdit*>(line_);
        return masked && !masked->editMask().isEmpty();
    }

    // The characters the box may still take in place of its selection.
    int room() const
    {
        if (max_ <= 0 || !area_)
            return INT_MAX;
        const QTextCursor cursor = area_->textCursor();
        const int length = area_->document()->characterCount() - 1;
        return max_ - (length - (cursor.selectionEnd() - cursor.selectionStart()));
    }

    struct Taken {
        QString text;
        bool changed = false;  // the box would not take the text as it came
        bool cut = false;      // it passed the limit
    };

    // Of a text coming in, what the box takes.
    Taken taken(const QString& text, int room) const
    {
        Taken t;
        t.text = cp1252Only(text);
        t.changed = t.text.size() != text.size();
        if (area_) {
            // A CR LF pair is one line break in the box.
            t.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            t.text.replace(u'\r', u'\n');
        }
        if (t.text.size() > room) {
            t.text.truncate(qMax(0, room));
            t.changed = t.cut = true;
        }
        return t;
    }

    void insert(const QString& text)
    {
        if (line_) {
            line_->insert(text);
        } else {
            area_->insertPlainText(text);
            area_->ensureCursorVisible();
        }
    }

    // Before text lands at the caret: a paragraph that would hold a word too
    // long to wrap at its boundaries has the box break its lines anywhere,
    // as long as any paragraph holds one.
    void fitWrap(const QString& inserted)
    {
        if (!area_ || wordWrap_ == QTextOption::WrapAnywhere || wordWrap_ == QTextOption::NoWrap ||
            area_->lineWrapMode() == QPlainTextEdit::NoWrap)
            return;
        const QTextCursor cursor = area_->textCursor();
        const QTextBlock block = cursor.block();
        const QString text = block.text();
        const int start = cursor.selectionStart() - block.position();
        const int end = qMin(cursor.selectionEnd() - block.position(), int(text.size()));
        bool longWord =
            holdsLongWord({QStringView(text).left(qMax(0, start)), inserted, QStringView(text).mid(qMax(0, end))});
        if (!longWord && anywhere_)
            for (QTextBlock b = area_->document()->begin(); b.isValid() && !longWord; b = b.next())
                longWord = b != block && holdsLongWord({b.text()});
        if (longWord == anywhere_)
            return;
        anywhere_ = longWord;
        area_->setWordWrapMode(anywhere_ ? QTextOption::WrapAnywhere : wordWrap_);
    }

    void refuse()
    {
        if (tooLong_)
            tooLong_();
    }

    bool key(QObject* watched, QKeyEvent* e)
    {
        if (e->matches(QKeySequence::Paste))
            return paste(QClipboard::Clipboard);
        const QString text = e->text();
        const bool inserts = insertsText(e, area_, area_ && !area_->tabChangesFocus());
        if (!inserts && allInCp1252(text))
            return false;
        const Taken t = taken(text, INT_MAX);
        if (!text.isEmpty() && t.text.isEmpty())
            return true;  // nothing of it is taken
        const int length = text.isEmpty() || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter
                               ? 1
                               : int(t.text.size());
        if (inserts && length > room()) {
            refuse();
            return true;
        }
        if (inserts)
            fitWrap(length == 1 && t.text.isEmpty() ? QStringLiteral("\n") : t.text);
        if (!t.changed)
            return false;
        QKeyEvent kept(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                       e->nativeModifiers(), t.text, e->isAutoRepeat(), e->count());
        replaying_ = true;
        QCoreApplication::sendEvent(watched, &kept);
        replaying_ = false;
        e->setAccepted(kept.isAccepted());
        return true;
    }

    // False when the box's own paste takes the text as it is.
    bool paste(QClipboard::Mode mode)
    {
        if (typesPastesItself())
            return false;
        const QString text = QGuiApplication::clipboard()->text(mode);
        const Taken t = taken(text, room());
        fitWrap(t.text);
        if (!t.changed)
            return false;
        if (!t.text.isEmpty())
            insert(t.text);
        if (t.cut)
            refuse();
        return true;
    }

    void inputMethod(QInputMethodEvent* e)
    {
        const QString commit = e->commitString();
        if (commit.isEmpty())
            return;
        const Taken t = taken(commit, room() + e->replacementLength());
        fitWrap(t.text);
        if (!t.changed)
            return;
        e->setCommitString(t.text, e->replacementStart(), e->replacementLength());
        if (t.cut)
            refuse();
    }

    // The menu the box would show, its paste going through the guard.
    bool contextMenu(QWidget* watched, QContextMenuEvent* e)
    {
        const QWidget* owner = watched == keys_ ? watched : box();
        if (owner->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QMenu* menu = line_ ? line_->createStandardContextMenu() : area_->createStandardContextMenu(e->pos());
        if (!menu)
            return false;
        QObject* pasting = line_;
        if (area_)
            for (QObject* child : area_->children())
                if (child->inherits("QWidgetTextControl"))
                    pasting = child;
        for (QAction* action : menu->actions()) {
            const bool isPaste = QObject::disconnect(action, SIGNAL(triggered()), pasting, SLOT(paste())) ||
                                 QObject::disconnect(action, SIGNAL(triggered(bool)), pasting, SLOT(paste()));
            if (isPaste)
                connect(action, &QAction::triggered, this, [this] {
                    if (paste(QClipboard::Clipboard))
                        return;
                    if (line_)
                        line_->paste();
                    else
                        area_->paste();
                });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
        e->accept();
        return true;
    }

    bool drop(QObject* watched, QDropEvent* e)
    {
        const QMimeData* mime = e->mimeData();
        if (!mime || !mime->hasText())
            return false;
        // Text moved within the box leaves its length as it was.
        const bool moving = e->source() == box() && e->dropAction() == Qt::MoveAction;
        const Taken t = taken(mime->text(), moving ? INT_MAX : room());
        fitWrap(t.text);
        if (!t.changed)
            return false;
        if (t.text.isEmpty()) {
            e->ignore();
        } else {
            QMimeData kept;
            kept.setText(t.text);
            QDropEvent replaced(e->position(), e->possibleActions(), &kept, e->buttons(), e->modifiers(), e->type());
            replaced.setDropAction(e->dropAction());
            replaying_ = true;
            QCoreApplication::sendEvent(watched, &replaced);
            replaying_ = false;
            e->setDropAction(replaced.dropAction());
            e->setAccepted(replaced.isAccepted());
        }
        if (t.cut)
            refuse();
        return true;
    }

    // The middle button pastes the selection where the systems have one.
    bool middleClick(QMouseEvent* e)
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (e->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        if (typesPastesItself())
            return false;
        const Taken t = taken(clipboard->text(QClipboard::Selection), room());
        fitWrap(t.text);
        if (!t.changed)
            return false;
        if (line_)
            line_->deselect();
        else
            area_->setTextCursor(area_->cursorForPosition(e->position().toPoint()));
        if (!t.text.isEmpty())
            insert(t.text);
        if (t.cut)
            refuse();
        return true;
    }

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* area_ = nullptr;
    QObject* keys_ = nullptr;
    QTextOption::WrapMode wordWrap_ = QTextOption::WrapAtWordBoundaryOrAnywhere;
    bool anywhere_ = false;
    int max_ = 0;
    std::function<void()> tooLong_;
    bool replaying_ = false;
};

template <class Box>
TextGuard* guardOf(Box* box)
{
    for (QObject* child : box->children())
        if (auto* guard = dynamic_cast<TextGuard*>(child))
            return guard;
    return new TextGuard(box);
}

// Guards an editable list's box as the list makes it: the box is polished
// before it can be typed in.
class ListBoxes : public QObject {
public:
    explicit ListBoxes(QComboBox* list) : QObject(list), list_(list) { list->installEventFilter(this); }

    static void guardBox(QComboBox* list, QLineEdit* box) { guardOf(box)->takeKeysOf(list); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished)
            if (auto* box = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child()))
                guardBox(list_, box);
        return false;
    }

private:
    QComboBox* list_;
};

}  // namespace

void guardText(QLineEdit* box)
{
    guardOf(box);
}

void guardText(QPlainTextEdit* box)
{
    guardOf(box);
}

void guardText(QComboBox* list)
{
    for (QObject* child : list->children())
        if (dynamic_cast<ListBoxes*>(child))
            return;
    new ListBoxes(list);
    if (QLineEdit* box = list->lineEdit())
        ListBoxes::guardBox(list, box);
}

void guardText(QWidget* control)
{
    if (auto* line = qobject_cast<QLineEdit*>(control))
        guardText(line);
    else if (auto* area = qobject_cast<QPlainTextEdit*>(control))
        guardText(area);
    else if (auto* list = qobject_cast<QComboBox*>(control))
        guardText(list);
}

QString tooLongMessage(const QString& caption, int max)
{
    return QStringLiteral("O texto de %1 não pode ter mais de %2 caracteres.").arg(caption).arg(max);
}

void limitText(QPlainTextEdit* box, int max, const QString& caption, std::function<void(const QString&)> tell)
{
    guardOf(box)->limit(max, [message = tooLongMessage(caption, max), tell = std::move(tell)] { tell(message); });
}

}  // namespace platform
