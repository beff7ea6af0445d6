#pragma once

#include "core/field_binder.h"
#include "core/stored_value.h"

#include <functional>
#include <vector>

namespace core {

// A field binder whose draft is the screen's own struct: each field is bound
// once to its widget, its column and the member its draft goes to, so that
// the load, the draft and the change snapshot all come from the one line.
// The kinds and their drafts are FieldBinder's; a field bound through the
// plain FieldBinder calls stays out of the struct.
template <class D>
class DraftBinder : public FieldBinder {
public:
    template <class T>
    DraftBinder& text(QLineEdit* box, ColumnName column, T D::*member, Shown shown = {})
    {
        FieldBinder::text(box, column, std::move(shown));
        return into(column, member);
    }
    template <class T>
    DraftBinder& typed(QLineEdit* box, ColumnName column, Typing keys, T D::*member, Shown shown = {})
    {
        FieldBinder::typed(box, column, keys, std::move(shown));
        return into(column, member);
    }
    template <class T>
    DraftBinder& digits(platform::MaskedEdit* box, ColumnName column, T D::*member, Shown shown = {})
    {
        FieldBinder::digits(box, column, std::move(shown));
        return into(column, member);
    }
    template <class T>
    DraftBinder& yesNo(QAbstractButton* yes, ColumnName column, T D::*member, QAbstractButton* no = nullptr)
    {
        FieldBinder::yesNo(yes, column, no);
        return into(column, member);
    }
    template <class T>
    DraftBinder& plainText(QPlainTextEdit* box, ColumnName column, T D::*member, Shown shown = {},
                           Typing keys = Typing::Text)
    {
        FieldBinder::plainText(box, column, std::move(shown), keys);
        return into(column, member);
    }
    template <class T>
    DraftBinder& editText(QComboBox* list, ColumnName column, T D::*member)
    {
        FieldBinder::editText(list, column);
        return into(column, member);
    }
    template <class T>
    DraftBinder& number(QLineEdit* box, ColumnName column, T D::*member)
    {
        FieldBinder::number(box, column);
        return into(column, member);
    }
    template <class T>
    DraftBinder& choice(QComboBox* box, ColumnName column, const QStringList& codes, T D::*member)
    {
        FieldBinder::choice(box, column, codes);
        return into(column, member);
    }
    template <class T>
    DraftBinder& listed(QComboBox* box, ColumnName column, T D::*member)
    {
        FieldBinder::listed(box, column);
        return into(column, member);
    }
    template <class T>
    DraftBinder& wholeText(QLineEdit* box, ColumnName column, T D::*member, Shown shown = {},
                           Typing keys = Typing::Text)
    {
        FieldBinder::wholeText(box, column, std::move(shown), keys);
        return into(column, member);
    }
    template <class T>
    DraftBinder& options(const QList<QAbstractButton*>& options, ColumnName column, const QStringList& codes,
                         T D::*member)
    {
        FieldBinder::options(options, column, codes);
        return into(column, member);
    }

    // A pick list whose draft its member takes through read: a stored code
    // as the position the screen's rules speak of.
    template <class T, class Read>
    DraftBinder& listed(QComboBox* box, ColumnName column, T D::*member, Read read)
    {
        FieldBinder::listed(box, column);
        fills_.push_back([column, member, read](const QVariantMap& v, D& d) { d.*member = read(v.value(column)); });
        return *this;
    }

    // A field the struct does not take (a name shown beside its code, a
    // machine's data): bound as FieldBinder binds it, in the same chain.
    DraftBinder& text(QLineEdit* box, ColumnName column, Shown shown = {})
    {
        FieldBinder::text(box, column, std::move(shown));
        return *this;
    }
    DraftBinder& typed(QLineEdit* box, ColumnName column, Typing keys, Shown shown = {})
    {
        FieldBinder::typed(box, column, keys, std::move(shown));
        return *this;
    }
    DraftBinder& number(QLineEdit* box, ColumnName column)
    {
        FieldBinder::number(box, column);
        return *this;
    }
    DraftBinder& listed(QComboBox* box, ColumnName column)
    {
        FieldBinder::listed(box, column);
        return *this;
    }
    DraftBinder& yesNo(QAbstractButton* yes, ColumnName column, QAbstractButton* no = nullptr)
    {
        FieldBinder::yesNo(yes, column, no);
        return *this;
    }
    DraftBinder& digits(platform::MaskedEdit* box, ColumnName column, Shown shown = {})
    {
        FieldBinder::digits(box, column, std::move(shown));
        return *this;
    }
    DraftBinder& notCompared()
    {
        FieldBinder::notCompared();
        return *this;
    }
    DraftBinder& compared(const QWidget* control)
    {
        FieldBinder::compared(control);
        return *this;
    }

    // What the fields hold, in the screen's struct; its members no field
    // is bound to keep their defaults.
    D draft() const
    {
        D d{};
        const QVariantMap values = FieldBinder::draft();
        for (const auto& fill : fills_)
            fill(values, d);
        return d;
    }
    // What the fields hold, by column.
    QVariantMap values() const { return FieldBinder::draft(); }

private:
    template <class T>
    DraftBinder& into(const QString& column, T D::*member)
    {
        fills_.push_back([column, member](const QVariantMap& v, D& d) { assignFrom(v.value(column), d.*member); });
        return *this;
    }

    std::vector<std::function<void(const QVariantMap&, D&)>> fills_;
};

}  // namespace core
