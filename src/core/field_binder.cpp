/*
 * Keeps a list of screen controls with the columns they stand for and moves values both ways
 * between them. Each binding method describes its control as a Field and hands it to bind, which
 * also registers it with the change snapshot. The load functions then go through loadField, and
 * draft reads the controls back by column. Binding has to come before loading, and take() before
 * changed(), since that one compares the current draft with the draft kept by take().
 */
#include "core/field_binder.h"

#include "platform/database.h"
#include "platform/masked_edit.h"
#include "platform/number_text.h"
#include "platform/option_groups.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <string_view>

namespace core {

namespace {

QStringList namesOf(const QList<ColumnName>& columns)
{
    QStringList names;
    for (const ColumnName& c : columns)
        names << c.name();
    return names;
}

}  // namespace

QList<const QWidget*> FieldBinder::controlsOf(const Field& f)
{
    QList<const QWidget*> controls;
    // For a set of options, control is merely the first of them, so it is left out here and comes
    // in once with the loop below.
    if (f.options.isEmpty())
        controls << f.control;
    for (QAbstractButton* option : f.options)
        controls << option;
    if (f.no)
        controls << f.no;
    return controls;
}

// Every binding method ends here. The definition and the controls are taken from f before it is
// moved into the list; after the move f must not be read. The column definition is kept as a
// pointer, so it has to outlive the binder.
FieldBinder& FieldBinder::bind(Field f, const ColumnName& column)
{
    f.def = column.def();
    tracked_ << controlsOf(f);
    snapshot_.setFields(tracked_);
    fields_ << std::move(f);
    return *this;
}

// Acts on the field bound last, so it must directly follow that binding in the chain. The field
// itself stays in the list: it is still loaded, drafted and seen by changed().
FieldBinder& FieldBinder::notCompared()
{
    if (!fields_.isEmpty())
        for (const QWidget* control : controlsOf(fields_.constLast()))
            tracked_.removeOne(control);
    snapshot_.setFields(tracked_);
    return *this;
}

FieldBinder& FieldBinder::compared(const QWidget* control)
{
    // The control goes to the snapshot alone; with no Field for it, load, clear and draft pass it
    // by.
    tracked_ << control;
    snapshot_.setFields(tracked_);
    return *this;
}

// Replaces what the snapshot compares but leaves tracked_ as it was. A later bind, compared or
// notCompared therefore puts the full tracked list back, so call this once the binding is done.
void FieldBinder::compareOnly(const QList<ColumnName>& columns, const QList<const QWidget*>& unbound)
{
    const QStringList names = namesOf(columns);
    QList<const QWidget*> compared;
    for (const Field& f : std::as_const(fields_))
        if (names.contains(f.column))
            compared << controlsOf(f);
    snapshot_.setFields(compared + unbound);
}

FieldBinder& FieldBinder::text(QLineEdit* box, ColumnName column, Shown shown)
{
    return typed(box, column, Typing::Text, std::move(shown));
}

FieldBinder& FieldBinder::typed(QLineEdit* box, ColumnName column, Typing keys, Shown shown)
{
    typing(box, keys);
    return bind({Kind::Text, box, column, std::move(shown)}, column);
}

FieldBinder& FieldBinder::digits(platform::MaskedEdit* box, ColumnName column, Shown shown)
{
    return bind({Kind::Digits, box, column, std::move(shown)}, column);
}

FieldBinder& FieldBinder::yesNo(QAbstractButton* yes, ColumnName column, QAbstractButton* no)
{
    return bind({Kind::YesNo, yes, column, {}, no}, column);
}

void FieldBinder::choose(QAbstractButton* option, bool checked)
{
    // In an exclusive group Qt ignores a plain setChecked(false) on the button that is checked, so
    // buttons are not cleared with it directly.
    platform::setOptionChecked(option, checked);
}

void FieldBinder::load(const std::function<QVariant(const QString& column)>& value)
{
    for (const Field& f : std::as_const(fields_))
        loadField(f, value(f.column));
}

void FieldBinder::loadField(const Field& f, const QVariant& v)
{
    switch (f.kind) {
    case Kind::Text:
    case Kind::Digits:
    case Kind::Number:
    case Kind::WholeText: {
        // A formatter is handed the null as well and has to cope with it; only without one does
        // null become an empty text here.
        const QString shown = f.shown ? f.shown(v) : (v.isNull() ? QString() : v.toString());
        auto* box = static_cast<QLineEdit*>(f.control);
        // The limit has to grow before setText, which would cut the text to it: a stored text of
        // 55 characters in a box limited to 40 raises the limit to 55. It is not lowered again by
        // a later, shorter value.
        if (f.kind == Kind::WholeText && shown.size() > box->maxLength())
            box->setMaxLength(int(shown.size()));
        box->setText(shown);
        break;
    }
    case Kind::PlainText:
        static_cast<QPlainTextEdit*>(f.control)->setPlainText(f.shown ? f.shown(v) : v.toString());
        break;
    case Kind::EditText:
        static_cast<QComboBox*>(f.control)->setEditText(v.isNull() ? QString() : v.toString());
        break;
    case Kind::YesNo: {
        auto* yes = static_cast<QAbstractButton*>(f.control);
        // Any number but 0 reads as yes.
        const bool on = !v.isNull() && v.toLongLong() != 0;
        // In a pair, null leaves both unchecked, -1 checks yes and 0 checks no. A lone check box
        // looks the same for null and 0, and draft() gives false for either.
        choose(yes, !v.isNull() && on);
        if (f.no)
            choose(f.no, !v.isNull() && !on);
        break;
    }
    case Kind::Choice: {
        const QString code = v.isNull() ? QString() : v.toString();
        // An empty code goes straight to no entry, even if the list of codes holds an empty one.
        static_cast<QComboBox*>(f.control)->setCurrentIndex(code.isEmpty() ? -1 : f.codes.indexOf(code));
        break;
    }
    case Kind::Listed: {
        auto* box = static_cast<QComboBox*>(f.control);
        // Items have to be in the list before the load; a value that no item carries gives -1, no
        // selection.
        box->setCurrentIndex(v.isNull() ? -1 : box->findData(v));
        break;
    }
    case Kind::Options: {
        const QString code = v.isNull() ? QString() : v.toString();
        // The index can pass the last option when there are more codes than options: with four
        // codes and three options, the fourth gives 3, nothing is checked and the loop below
        // clears all three.
        const int index = code.isEmpty() ? -1 : int(f.codes.indexOf(code));
        // Selected as a click would, its group letting the others go.
        if (index >= 0 && index < f.options.size())
            f.options.at(index)->setChecked(true);
        for (int i = 0; i < f.options.size(); ++i)
            if (i != index)
                choose(f.options.at(i), false);
        break;
    }
    }
}

void FieldBinder::load(const platform::Row& row)
{
    load([&row](const QString& column) { return row[column]; });
}

void FieldBinder::clear()
{
    for (const Field& f : std::as_const(fields_)) {
        // The formatter is asked for its null text, so a cleared box shows what loading a null
        // would show, which need not be empty.
        const QString shown = f.shown ? f.shown(QVariant()) : QString();
        switch (f.kind) {
        case Kind::YesNo:
        case Kind::Options: break;
        case Kind::Choice:
        case Kind::Listed: static_cast<QComboBox*>(f.control)->setCurrentIndex(-1); break;
        case Kind::PlainText: static_cast<QPlainTextEdit*>(f.control)->setPlainText(shown); break;
        case Kind::EditText: static_cast<QComboBox*>(f.control)->setEditText(shown); break;
        default: static_cast<QLineEdit*>(f.control)->setText(shown); break;
        }
    }
}

// Covers the kinds that clear() skips; a screen that wants everything blank calls both.
void FieldBinder::clearAnswers()
{
    for (const Field& f : std::as_const(fields_)) {
        if (f.kind == Kind::Options) {
            for (QAbstractButton* option : f.options)
                choose(option, false);
            continue;
        }
        if (f.kind != Kind::YesNo)
            continue;
        choose(static_cast<QAbstractButton*>(f.control), false);
        if (f.no)
            choose(f.no, false);
    }
}

// Values are keyed by column name, so if two fields share a name the one bound later replaces the
// other's value.
QVariantMap FieldBinder::draft() const
{
    QVariantMap values;
    for (const Field& f : fields_) {
        switch (f.kind) {
        case Kind::Text:
        case Kind::WholeText:
        case Kind::Number: values.insert(f.column, static_cast<QLineEdit*>(f.control)->text()); break;
        case Kind::PlainText: values.insert(f.column, static_cast<QPlainTextEdit*>(f.control)->toPlainText()); break;
        case Kind::EditText: values.insert(f.column, static_cast<QComboBox*>(f.control)->currentText()); break;
        case Kind::Digits: values.insert(f.column, static_cast<platform::MaskedEdit*>(f.control)->clipText()); break;
        case Kind::YesNo: {
            const bool yes = static_cast<QAbstractButton*>(f.control)->isChecked();
            // A lone box always answers: unchecked makes no true and the draft false. A pair with
            // neither checked leaves both false and gives null.
            const bool no = f.no ? f.no->isChecked() : !yes;
            values.insert(f.column, yes ? QVariant(true) : no ? QVariant(false) : QVariant());
            break;
        }
        case Kind::Listed: values.insert(f.column, static_cast<QComboBox*>(f.control)->currentData()); break;
        case Kind::Options: {
            QString code;
            // The search ends at the first checked option that has a code; with none the draft
            // stays an empty text.
            for (int i = 0; i < f.options.size() && code.isEmpty(); ++i)
                if (f.options.at(i)->isChecked())
                    code = f.codes.value(i);
            values.insert(f.column, code);
            break;
        }
        case Kind::Choice: {
            const int index = static_cast<QComboBox*>(f.control)->currentIndex();
            values.insert(f.column, index >= 0 && index < f.codes.size() ? f.codes.at(index) : QString());
            break;
        }
        }
    }
    return values;
}

FieldBinder& FieldBinder::plainText(QPlainTextEdit* box, ColumnName column, Shown shown, Typing keys)
{
    typing(box, keys);
    return bind({Kind::PlainText, box, column, std::move(shown)}, column);
}

FieldBinder& FieldBinder::editText(QComboBox* list, ColumnName column)
{
    return bind({Kind::EditText, list, column, {}}, column);
}

FieldBinder& FieldBinder::number(QLineEdit* box, ColumnName column)
{
    return bind({Kind::Number, box, column, [](const QVariant& v) {
                     return v.isNull() ? QString() : platform::regionalText(platform::doubleText(v.toDouble()));
                 }}, column);
}

FieldBinder& FieldBinder::choice(QComboBox* box, ColumnName column, const QStringList& codes)
{
    Field f{Kind::Choice, box, column, {}};
    f.codes = codes;
    return bind(std::move(f), column);
}

QVariantMap FieldBinder::draftOf(const TableDef& table) const
{
    const QVariantMap all = draft();
    QVariantMap values;
    // Tables are matched by the text of their identifier, not by address. Fields whose column has
    // no definition belong to no table and are left out.
    for (const Field& f : fields_)
        if (f.def && std::string_view(f.def->table) == std::string_view(table.id))
            values.insert(f.column, all.value(f.column));
    return values;
}

// Snapshot and draft are renewed together so that both compare with the same moment; call it after
// a load has filled the controls.
void FieldBinder::take()
{
    snapshot_.take();
    taken_ = draft();
}

bool FieldBinder::changed(ColumnName columnName) const
{
    const QString& column = columnName.name();
    const QVariant now = draft().value(column);
    const QVariant then = taken_.value(column);
    // Numbers are compared by value, so with a decimal comma "1,5" and "1,50" are equal. A text
    // that reads as no number counts as 0, which makes an empty box equal to "0".
    for (const Field& f : fields_)
        if (f.column == column && f.kind == Kind::Number)
            return platform::parseRegional(now.toString()).value_or(0) !=
                   platform::parseRegional(then.toString()).value_or(0);
    return now != then;
}

FieldBinder& FieldBinder::listed(QComboBox* box, ColumnName column)
{
    return bind({Kind::Listed, box, column, {}}, column);
}

void FieldBinder::loadColumns(const QVariantMap& values)
{
    // Using the map's own keys as the filter tells a column held as null, which empties its field,
    // from one not held, which is left alone.
    loadNamed([&values](const QString& column) { return values.value(column); }, values.keys());
}

FieldBinder& FieldBinder::wholeText(QLineEdit* box, ColumnName column, Shown shown, Typing keys)
{
    typing(box, keys);
    return bind({Kind::WholeText, box, column, std::move(shown)}, column);
}

FieldBinder& FieldBinder::options(const QList<QAbstractButton*>& options, ColumnName column,
                                  const QStringList& codes)
{
    // The first option only fills the control slot; the code for this kind works from f.options.
    Field f{Kind::Options, options.value(0), column, {}};
    f.codes = codes;
    f.options = options;
    return bind(std::move(f), column);
}

void FieldBinder::load(const std::function<QVariant(const QString& column)>& value, const QList<ColumnName>& columns)
{
    const QStringList names = namesOf(columns);
    loadNamed(value, names);
}

// Goes by the fields, not by the names: a name with no field bound to it is ignored, and value is
// asked only for fields that match.
void FieldBinder::loadNamed(const std::function<QVariant(const QString& column)>& value, const QStringList& names)
{
    for (const Field& f : std::as_const(fields_))
        if (names.contains(f.column))
            loadField(f, value(f.column));
}

}  // namespace core
