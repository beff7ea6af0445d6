#pragma once

#include "core/change_snapshot.h"
#include "core/table_def.h"
#include "core/key_press.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform {
class MaskedEdit;
class Row;
}  // namespace platform

namespace core {

// The fields of an edit screen, each listed once with its column: the
// load fills them from a stored row, the draft reads them back by column
// for the checks and the save, and the change snapshot compares them.
class FieldBinder {
public:
    // How a stored value is shown in its box; plain text when not given.
    using Shown = std::function<QString(const QVariant&)>;

    // A text box; its draft is its text. It takes keys as text does: an
    // apostrophe is typed as a backquote.
    FieldBinder& text(QLineEdit* box, ColumnName column, Shown shown = {});
    // A text box whose keys are those of another kind (a code, digits, a
    // decimal), or its own (AsTyped); its draft is its text.
    FieldBinder& typed(QLineEdit* box, ColumnName column, Typing keys, Shown shown = {});
    // A masked box: the stored digits are typed into the mask; its draft is its digits.
    FieldBinder& digits(platform::MaskedEdit* box, ColumnName column, Shown shown = {});
    // A yes/no answer: a check box, or a pair of options ("Sim", "Não");
    // its draft is true, false, or null when neither is chosen.
    FieldBinder& yesNo(QAbstractButton* yes, ColumnName column, QAbstractButton* no = nullptr);

    // Fills every field from the stored values, a column at a time.
    void load(const std::function<QVariant(const QString& column)>& value);
    void load(const platform::Row& row);
    // Empties the boxes; the answers stay as they are.
    void clear();
    // Takes back every answer: none is chosen.
    void clearAnswers();
    // What the fields hold, by column.
    QVariantMap draft() const;
    // The same, of the fields bound to the table's declared columns alone.
    QVariantMap draftOf(const TableDef& table) const;

    // The change snapshot over the bound fields, in the order they were listed.
    ChangeSnapshot& snapshot() { return snapshot_; }
    // What the snapshot compares besides and short of the bound fields, said
    // where the fields are bound: the field just bound is not compared; a
    // control no column is bound to is; only the fields of these columns
    // (and the unbound controls given) are, for a screen whose compared
    // fields depend on what it edits.
    FieldBinder& notCompared();
    FieldBinder& compared(const QWidget* control);
    void compareOnly(const QList<ColumnName>& columns, const QList<const QWidget*>& unbound = {});

    // Multi-line texts, decimal numbers, pick lists by code and the change of one field.
    // A multi-line box; its draft is its text, its keys those of text unless said.
    FieldBinder& plainText(QPlainTextEdit* box, ColumnName column, Shown shown = {}, Typing keys = Typing::Text);
    // The typed text of an editable list; a Null value leaves it empty.
    FieldBinder& editText(QComboBox* list, ColumnName column);
    // A decimal number: the stored number is shown with the regional decimal
    // separator, empty for Null; its draft is its text as typed.
    FieldBinder& number(QLineEdit* box, ColumnName column);
    // A pick list whose entries stand, in their order, for the stored codes;
    // an unknown or empty code chooses no entry, and the draft of no entry is "".
    FieldBinder& choice(QComboBox* box, ColumnName column, const QStringList& codes);
    // Takes the change snapshot and keeps each field's draft, for a screen
    // whose commands follow the field just left, or that compares one field
    // with what it held on activation.
    void take();
    // Whether the field of the column holds other than at take(); a number
    // is compared as the number it reads as.
    bool changed(ColumnName column) const;
    // What the field held when last taken; null before any take.
    QVariant taken(ColumnName column) const { return taken_.value(column.name()); }

    // Pick lists filled from the store as the screen runs.
    // A pick list whose entries carry their stored codes as item data: a Null
    // or unknown code chooses no entry, and the draft of no entry is Null.
    FieldBinder& listed(QComboBox* box, ColumnName column);

    // A screen whose fields come from more than one row.
    // Fills only the fields whose columns the values hold (a Null empties
    // its field, as load does); the others stay as they are.
    void loadColumns(const QVariantMap& values);

    // A stored text longer than its box allows.
    // A text box that shows a longer stored text whole, its maximum length
    // grown to it, so that saving again does not cut it; its draft is its
    // text, its keys those of text unless said.
    FieldBinder& wholeText(QLineEdit* box, ColumnName column, Shown shown = {}, Typing keys = Typing::Text);

    // A set of options and a load in steps.
    // Options standing, in their order, for the stored codes: a known code
    // selects its option, an unknown or empty one none; the draft of none is "".
    FieldBinder& options(const QList<QAbstractButton*>& options, ColumnName column, const QStringList& codes);
    // Fills only the fields of the listed columns, in the order they were
    // bound: for a screen whose rules run between the steps of its load.
    void load(const std::function<QVariant(const QString& column)>& value, const QList<ColumnName>& columns);

private:
    void loadNamed(const std::function<QVariant(const QString& column)>& value, const QStringList& names);

    enum class Kind { Text, Digits, YesNo, PlainText, EditText, Number, Choice, Listed, WholeText, Options };
    struct Field {
        Kind kind;
        QWidget* control;
        QString column;
        Shown shown;
        QAbstractButton* no = nullptr;
        QStringList codes = {};
        QList<QAbstractButton*> options = {};
        const ColumnDef* def = nullptr;  // none for a name a statement or the screen makes up
    };
    void loadField(const Field& f, const QVariant& v);
    static QList<const QWidget*> controlsOf(const Field& f);
    FieldBinder& bind(Field f, const ColumnName& column);
    static void choose(QAbstractButton* option, bool checked);

    QList<Field> fields_;
    ChangeSnapshot snapshot_;
    QList<const QWidget*> tracked_;
    QVariantMap taken_;
};

}  // namespace core
