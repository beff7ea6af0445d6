#include "core/change_snapshot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace core {

QString fieldValue(const QWidget* field)
{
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

bool ChangeSnapshot::apply(QAbstractButton* ok, QAbstractButton* cancel, QAbstractButton* close) const
{
    const bool c = changed();
    if (ok)
        ok->setEnabled(c);
    if (cancel)
        cancel->setEnabled(c);
    if (close)
        close->setEnabled(!c);
    return c;
}

}  // namespace core
