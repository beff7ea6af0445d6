/*
 * Creates the Qt widget for each kind of control in a screen layout and applies the settings
 * common to them. make() picks the widget by kind, mostly through the platform form helpers, and
 * returns it as a plain QWidget; finish() then works on such a widget and finds out by cast which
 * settings apply to it.
 */
#include "core/field_layout.h"

#include "platform/form.h"
#include "platform/grid.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace core::layout_detail {

namespace form = platform::form;

namespace {

// Zero or a negative height means none was given: heightOr(0, 300) is 300, heightOr(450, 300) is
// 450.
int heightOr(int given, int own)
{
    return given > 0 ? given : own;
}

}  // namespace

// Arguments a kind has no use for are ignored without notice: items and editable count only for
// List, colour only for Frame, maxLength only for Text.
QWidget* make(QWidget* parent, Control control, const char* name, const Twips& at, const LayoutSizes& sizes,
              const QString& text, int maxLength, const QString& mask, const QString& longMask,
              const QStringList& items, bool editable, const std::optional<QColor>& colour)
{
    switch (control) {
    case Control::Frame: {
        QGroupBox* f = form::frame(parent, name, text, at.left, at.top, at.width, at.height);
        if (colour)
            form::captionStyle(f, *colour);
        return f;
    }
    case Control::FlatFrame: {
        auto* f = new QGroupBox(parent);
        f->setObjectName(QLatin1String(name));
        f->setFlat(true);
        // The selector names this one object, so group boxes nested inside keep their borders; it
        // must match the object name set above.
        f->setStyleSheet(QStringLiteral("QGroupBox#%1 { border: none; }").arg(QLatin1String(name)));
        form::place(f, at.left, at.top, at.width, at.height);
        return f;
    }
    case Control::Panel: {
        auto* f = form::make<QFrame>(parent, name, at.left, at.top, at.width, at.height);
        f->setFrameShape(QFrame::NoFrame);
        return f;
    }
    case Control::Caption:
        return form::label(parent, name, text, at.left, at.top, at.width, heightOr(at.height, sizes.caption));
    case Control::Grid: return form::grid(parent, name, at.left, at.top, at.width, at.height);
    case Control::Display:
        return form::displayBox(parent, name, at.left, at.top, at.width, heightOr(at.height, sizes.box));
    case Control::Items: return form::make<QListWidget>(parent, name, at.left, at.top, at.width, heightOr(at.height, sizes.list));
    case Control::Text:
        return form::textBox(parent, name, at.left, at.top, at.width, heightOr(at.height, sizes.box), maxLength);
    case Control::Masked: {
        platform::MaskedEdit* box =
            form::maskedBox(parent, name, mask, at.left, at.top, at.width, heightOr(at.height, sizes.box));
        if (!longMask.isEmpty())
            box->setEditMask(mask, longMask);
        return box;
    }
    case Control::List: {
        auto* c = form::make<QComboBox>(parent, name, at.left, at.top, at.width, heightOr(at.height, sizes.list));
        c->addItems(items);
        // Adding items to an empty combo box makes the first one current, so the selection is
        // taken away afterwards.
        c->setCurrentIndex(-1);
        if (editable) {
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            // This must follow setEditable(true), which creates the line edit and its completer.
            // Without it Qt would complete typed text from the entries; NoInsert keeps that text
            // from joining the list.
            c->setCompleter(nullptr);
        }
        return c;
    }
    case Control::Check:
        return form::make<QCheckBox>(parent, name, at.left, at.top, at.width, heightOr(at.height, sizes.check), text);
    case Control::Option:
        return form::make<QRadioButton>(parent, name, at.left, at.top, at.width, heightOr(at.height, sizes.check),
                                        text);
    }
    // Reached only if control holds a value outside the cases above.
    return nullptr;
}

// Makes the same label as the Caption case of make(), so a change to one usually belongs in the
// other.
QWidget* caption(QWidget* parent, const char* name, const QString& text, const Twips& at, const LayoutSizes& sizes)
{
    return form::label(parent, name, text, at.left, at.top, at.width, heightOr(at.height, sizes.caption));
}

void finish(QWidget* w, bool readOnly, bool disabled, bool hidden, const QString& name, const QString& description,
            std::optional<Qt::Alignment> alignment)
{
    // Alignment reaches line edits and labels, and read-only just line edits; on other widgets
    // these settings have no effect.
    if (alignment) {
        if (auto* box = qobject_cast<QLineEdit*>(w))
            box->setAlignment(*alignment);
        else if (auto* caption = qobject_cast<QLabel*>(w))
            caption->setAlignment(*alignment);
    }
    if (readOnly)
        if (auto* box = qobject_cast<QLineEdit*>(w))
            box->setReadOnly(true);
    // These flags only switch things off: false leaves the widget as it was made and does not
    // enable or show it again.
    if (disabled)
        w->setEnabled(false);
    if (hidden)
        w->hide();
    if (!name.isEmpty())
        w->setAccessibleName(name);
    if (!description.isEmpty())
        w->setAccessibleDescription(description);
}

}  // namespace core::layout_detail
