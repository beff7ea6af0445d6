/*
 * Joins the values of a screen's fields into one string and compares it with the one kept by
 * take(); apply() passes the outcome to the screen's commands. Until take() has run the kept
 * string is empty, so a screen with fields counts as changed. followEdits() adds listening: each
 * field's signals lead to one shared check, held in Following, which setFields() keeps in step
 * with the compared fields.
 */
#include "core/change_snapshot.h"

#include "core/edit_commands.h"

#include "platform/masked_edit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSet>

namespace core {

QString fieldValue(const QWidget* field)
{
    // The suffix makes a switch between read-only and writable count as a change even when the
    // text stays the same.
    if (auto* e = qobject_cast<const QLineEdit*>(field))
        return e->text() + (e->isReadOnly() ? u'R' : u'W');
    if (auto* c = qobject_cast<const QComboBox*>(field))
        return c->currentText();
    if (auto* b = qobject_cast<const QAbstractButton*>(field))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* l = qobject_cast<const QListWidget*>(field))
        return QString::number(l->currentRow());
    if (auto* t = qobject_cast<const QPlainTextEdit*>(field))
        return t->toPlainText();
    // A frame counts by whether it is enabled.
    return field->isEnabled() ? QStringLiteral("E") : QStringLiteral("D");
}

QString ChangeSnapshot::values() const
{
    QString joined;
    for (const QWidget* f : fields_) {
        joined += reader_ ? reader_(f) : fieldValue(f);
        joined += QChar(0x1F);  // keeps "1"+"23" apart from "12"+"3"
    }
    return joined;
}

// What the screen runs on an edit, and the fields already listened to. The
// connections hold it weakly: a screen's snapshot goes before its widgets.
struct ChangeSnapshot::Following {
    std::function<void()> check;
    QList<const QWidget*> compared;
    QSet<const QWidget*> heard;
};

void ChangeSnapshot::setFields(QList<const QWidget*> fields)
{
    fields_ = std::move(fields);
    if (!following_)
        return;
    // Fields dropped from the list stay connected; it is this list, looked up on each edit, that
    // silences them.
    following_->compared = fields_;
    for (const QWidget* f : std::as_const(fields_))
        follow(f);
}

void ChangeSnapshot::followEdits(std::function<void()> check)
{
    // A fresh Following lets the weak pointers of an earlier call expire, so the old check no
    // longer runs.
    following_ = std::make_shared<Following>();
    following_->check = std::move(check);
    setFields(fields_);
}

void ChangeSnapshot::follow(const QWidget* field)
{
    // A second connection would run the check twice for each edit.
    if (following_->heard.contains(field))
        return;
    following_->heard.insert(field);
    auto* w = const_cast<QWidget*>(field);
    const std::weak_ptr<Following> weak = following_;
    const auto edited = [weak, field] {
        const std::shared_ptr<Following> f = weak.lock();
        if (f && f->compared.contains(field))
            f->check();
    };
    // A later widget may get the same address; left in heard, it would be taken as already
    // connected and never followed.
    QObject::connect(w, &QObject::destroyed, [weak, field] {
        if (const std::shared_ptr<Following> f = weak.lock())
            f->heard.remove(field);
    });
    // A masked box shows what is typed by setting its text: only the box
    // the user is in is being edited.
    if (auto* masked = qobject_cast<platform::MaskedEdit*>(w)) {
        // This cast has to come before the one to QLineEdit, which a masked box would also pass.
        QObject::connect(masked, &QLineEdit::textChanged, masked, [masked, edited] {
            if (masked->hasFocus())
                edited();
        });
    } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
        // textEdited, like activated below, is not sent when the program sets the value, so
        // filling the screen runs no check.
        QObject::connect(box, &QLineEdit::textEdited, box, edited);
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
        QObject::connect(list, &QComboBox::activated, list, edited);
        if (QLineEdit* typed = list->lineEdit())
            QObject::connect(typed, &QLineEdit::textEdited, list, edited);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
        // textChanged also comes when the program sets the text, so the focus tells the user's
        // typing apart.
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [text, edited] {
            if (text->hasFocus())
                edited();
        });
    }
}

bool ChangeSnapshot::apply(QAbstractButton* ok, QAbstractButton* cancel, QAbstractButton* close) const
{
    return EditCommands(ok, cancel, close).changed(changed());
}

}  // namespace core
