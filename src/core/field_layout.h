#pragma once

#include "core/draft_binder.h"
#include "core/input_filters.h"
#include "core/table_def.h"
#include "platform/masked_edit.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace core {

// A place on a screen in twips, from its parent's corner; a height of 0
// takes the layout's own for the kind of control.
struct Twips {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The heights a screen gives its controls where a row gives none.
struct LayoutSizes {
    int box = 315;
    int caption = 255;
    int list = 315;
    int check = 255;
};

// What a row of a layout makes.
enum class Control {
    Frame,      // a titled frame, coloured as the layout says unless plain
    FlatFrame,  // a frame without border or title: disabling it locks what it holds
    Panel,      // a borderless panel
    Caption,    // a caption alone, its text the row's
    Text,       // a text box
    Masked,     // a box typed into a mask
    List,       // a pick list
    Items,      // a list of items
    Grid,       // a grid
    Display,    // a box the program fills, passed over by Tab
    Check,      // a check box
    Option,     // an option
};

// How a row's field is bound to its column (core::FieldBinder's kinds).
enum class Binding { None, Text, WholeText, Typed, Digits, YesNo, YesNoPair, Choice, Number };

// Building and binding a layout, out of the rows' own type.
namespace layout_detail {
QWidget* make(QWidget* parent, Control control, const char* name, const Twips& at, const LayoutSizes& sizes,
              const QString& text, int maxLength, const QString& mask, const QString& longMask,
              const QStringList& items, bool editable, const std::optional<QColor>& colour);
QWidget* caption(QWidget* parent, const char* name, const QString& text, const Twips& at, const LayoutSizes& sizes);
void finish(QWidget* w, bool readOnly, bool disabled, bool hidden, const QString& name, const QString& description,
            std::optional<Qt::Alignment> alignment);
}  // namespace layout_detail

// One row of an edit screen's layout: a control at its place, its caption,
// its column and how the column is bound, its place in the tab order, its
// accessible name where its caption does not give it, and its decimals.
// A screen lists its rows once, in the order its controls are made; the
// box, its caption, the binding and the keys it takes all follow from it.
template <class S, class D>
class FieldRow {
public:
    FieldRow(Control control, const char* name, Twips at) : control_(control), name_(name), at_(at) {}

    // The frame the control stands in, made by an earlier row; none: the screen.
    FieldRow& in(const char* parent)
    {
        parent_ = parent;
        return *this;
    }
    // The caption beside or over the box, made just before it (in the
    // box's parent unless given), and the unit the caption ends with.
    FieldRow& caption(const char* name, const char* text, Twips at, const char* parent = nullptr)
    {
        captionName_ = name;
        captionText_ = QString::fromUtf8(text);
        captionAt_ = at;
        captionParent_ = parent;
        return *this;
    }
    FieldRow& unit(const char* unit)
    {
        captionText_ += QStringLiteral(" (") + QString::fromUtf8(unit) + u')';
        return *this;
    }
    // A frame's title, a check box's or an option's text.
    FieldRow& text(const char* text)
    {
        text_ = QString::fromUtf8(text);
        return *this;
    }
    FieldRow& maxLength(int length)
    {
        maxLength_ = length;
        return *this;
    }
    // A masked box's mask, and the longer one it takes when typed past it.
    FieldRow& mask(const QString& mask, const QString& longer = {})
    {
        mask_ = mask;
        longMask_ = longer;
        return *this;
    }
    FieldRow& items(const QStringList& items)
    {
        items_ = items;
        return *this;
    }
    FieldRow& align(Qt::Alignment alignment)
    {
        alignment_ = alignment;
        return *this;
    }
    FieldRow& editable()
    {
        editable_ = true;
        return *this;
    }
    // A frame in the screen's own colours.
    FieldRow& plain()
    {
        plain_ = true;
        return *this;
    }
    FieldRow& readOnly()
    {
        readOnly_ = true;
        return *this;
    }
    FieldRow& disabled()
    {
        disabled_ = true;
        return *this;
    }
    FieldRow& hidden()
    {
        hidden_ = true;
        return *this;
    }
    // What a reader says of the control, where no caption names it alone.
    FieldRow& named(const char* name)
    {
        accessibleName_ = QString::fromUtf8(name);
        return *this;
    }
    FieldRow& described(const char* description)
    {
        accessibleDescription_ = QString::fromUtf8(description);
        return *this;
    }
    // Its place in the tab order: the rows go in rising order, after which
    // the screen puts its commands.
    FieldRow& tab(int place)
    {
        tab_ = place;
        return *this;
    }
    // A decimal box: typed with a comma, held to its places, as the layout's
    // decimal rule says.
    FieldRow& decimals(qint16 places)
    {
        decimals_ = places;
        return *this;
    }

    // The binding: the kind, the column, the draft member (none: a field the
    // draft struct does not take), the keys and how a stored value is shown.
    FieldRow& bind(Binding kind, ColumnName column)
    {
        return bind(kind, std::move(column), static_cast<QString D::*>(nullptr));
    }
    FieldRow& bind(Binding kind, ColumnName column, std::nullptr_t, Typing keys, FieldBinder::Shown shown = {})
    {
        return bind(kind, std::move(column), static_cast<QString D::*>(nullptr), keys, std::move(shown));
    }
    template <class T>
    FieldRow& bind(Binding kind, ColumnName column, T D::*member, Typing keys = Typing::Text,
                   FieldBinder::Shown shown = {})
    {
        binding_ = kind;
        column_ = column;
        bindTo_ = [kind, column, member, keys, shown](DraftBinder<D>& binder, QWidget* w, QWidget* paired,
                                                     const QStringList& codes) {
            bindField(binder, kind, column, member, keys, shown, w, paired, codes);
        };
        return *this;
    }
    // The other half of a pair whose first half is the row named.
    template <class T = QString>
    FieldRow& noOf(const char* yes, ColumnName column, T D::*member = nullptr)
    {
        pairedWith_ = yes;
        return bind(Binding::YesNoPair, std::move(column), member);
    }
    template <class T = QString>
    FieldRow& choice(ColumnName column, const QStringList& codes, T D::*member = nullptr)
    {
        codes_ = codes;
        return bind(Binding::Choice, std::move(column), member);
    }
    // Bound but not compared by the change snapshot; compared although no
    // column is bound to it.
    FieldRow& notCompared()
    {
        compared_ = false;
        return *this;
    }
    FieldRow& compared()
    {
        comparedUnbound_ = true;
        return *this;
    }

    // The screen's member that keeps the control, or the list it joins.
    template <class W>
    FieldRow& keep(W* S::*member)
    {
        keep_ = [member](S& s, QWidget* w) { s.*member = static_cast<W*>(w); };
        return *this;
    }
    template <class W>
    FieldRow& keepIn(QList<W*> S::*list)
    {
        keep_ = [list](S& s, QWidget* w) { (s.*list) << static_cast<W*>(w); };
        return *this;
    }

private:
    template <class, class>
    friend class FieldLayout;

    template <class T>
    static void bindField(DraftBinder<D>& binder, Binding kind, const ColumnName& column, T D::*member, Typing keys,
                          const FieldBinder::Shown& shown, QWidget* w, QWidget* paired, const QStringList& codes)
    {
        FieldBinder& plain = binder;
        auto* box = qobject_cast<QLineEdit*>(w);
        auto* button = qobject_cast<QAbstractButton*>(w);
        switch (kind) {
        case Binding::None: return;
        case Binding::Text:
            member ? binder.text(box, column, member, shown) : plain.text(box, column, shown);
            return;
        case Binding::WholeText:
            member ? binder.wholeText(box, column, member, shown, keys) : plain.wholeText(box, column, shown, keys);
            return;
        case Binding::Typed:
            member ? binder.typed(box, column, keys, member, shown) : plain.typed(box, column, keys, shown);
            return;
        case Binding::Digits: {
            auto* masked = static_cast<platform::MaskedEdit*>(w);
            member ? binder.digits(masked, column, member, shown) : plain.digits(masked, column, shown);
            return;
        }
        case Binding::YesNo: member ? binder.yesNo(button, column, member) : plain.yesNo(button, column); return;
        case Binding::YesNoPair: {
            auto* yes = static_cast<QAbstractButton*>(paired);
            member ? binder.yesNo(yes, column, member, button) : plain.yesNo(yes, column, button);
            return;
        }
        case Binding::Choice: {
            auto* list = static_cast<QComboBox*>(w);
            member ? binder.choice(list, column, codes, member) : plain.choice(list, column, codes);
            return;
        }
        case Binding::Number:
            // Shown with the regional separator; typed with the row's keys.
            member ? binder.number(box, column, member) : plain.number(box, column);
            if (keys != Typing::Text)
                typing(box, keys);
            return;
        }
    }

    Control control_;
    const char* name_;
    Twips at_;
    const char* parent_ = nullptr;
    const char* captionName_ = nullptr;
    QString captionText_;
    Twips captionAt_;
    const char* captionParent_ = nullptr;
    QString text_;
    int maxLength_ = 0;
    QString mask_;
    QString longMask_;
    QStringList items_;
    bool editable_ = false;
    std::optional<Qt::Alignment> alignment_;
    bool plain_ = false;
    bool readOnly_ = false;
    bool disabled_ = false;
    bool hidden_ = false;
    QString accessibleName_;
    QString accessibleDescription_;
    int tab_ = 0;
    std::optional<qint16> decimals_;
    Binding binding_ = Binding::None;
    std::optional<ColumnName> column_;
    std::function<void(DraftBinder<D>&, QWidget*, QWidget* paired, const QStringList& codes)> bindTo_;
    QStringList codes_;
    const char* pairedWith_ = nullptr;
    bool compared_ = true;
    bool comparedUnbound_ = false;
    std::function<void(S&, QWidget*)> keep_;
};

// An edit screen's layout as data: its rows, the sizes its controls take
// and the colour of its frames' titles. build() makes the controls, keeps
// them in the screen's members, binds them and gives the decimal boxes
// their rule; it hands back the fields in their tab order.
template <class S, class D>
class FieldLayout {
public:
    using Row = FieldRow<S, D>;
    // How the screen's decimal boxes are typed.
    using DecimalRule = std::function<void(S&, QLineEdit*, qint16 places)>;

    LayoutSizes sizes;
    std::optional<QColor> frameColour;
    std::vector<Row> rows;

    // The fields whose load sets off something (a code that chooses a
    // list's entry), bound first and in this order, so that they load in
    // it; the others follow in the rows' order.
    std::vector<const char*> loadOrder = {};

    // A screen whose rows bind nothing: a list's frames, grids and options.
    QList<QWidget*> build(S& screen) const
    {
        DraftBinder<D> none;
        return build(screen, none);
    }

    QList<QWidget*> build(S& screen, DraftBinder<D>& binder, const DecimalRule& decimal = {}) const
    {
        QHash<QString, QWidget*> made;
        const auto parentOf = [&](const char* name) -> QWidget* {
            return name ? made.value(QLatin1String(name)) : static_cast<QWidget*>(&screen);
        };
        std::vector<std::pair<int, QWidget*>> tabbed;
        for (const Row& r : rows) {
            QWidget* parent = parentOf(r.parent_);
            if (r.captionName_)
                made.insert(QLatin1String(r.captionName_),
                            layout_detail::caption(r.captionParent_ ? parentOf(r.captionParent_) : parent,
                                                   r.captionName_, r.captionText_, r.captionAt_, sizes));
            QWidget* w = layout_detail::make(parent, r.control_, r.name_, r.at_, sizes, r.text_, r.maxLength_, r.mask_,
                                             r.longMask_, r.items_, r.editable_,
                                             r.plain_ ? std::nullopt : frameColour);
            made.insert(QLatin1String(r.name_), w);
            layout_detail::finish(w, r.readOnly_, r.disabled_, r.hidden_, r.accessibleName_,
                                  r.accessibleDescription_, r.alignment_);
            if (r.keep_)
                r.keep_(screen, w);
            if (r.tab_ > 0)
                tabbed.emplace_back(r.tab_, w);
        }
        std::vector<const Row*> bound;
        for (const char* name : loadOrder)
            for (const Row& r : rows)
                if (QLatin1String(r.name_) == QLatin1String(name))
                    bound.push_back(&r);
        for (const Row& r : rows)
            if (std::find(bound.begin(), bound.end(), &r) == bound.end())
                bound.push_back(&r);
        for (const Row* r : bound) {
            QWidget* w = made.value(QLatin1String(r->name_));
            bindRow(*r, w, made, binder);
            if (r->decimals_ && decimal)
                decimal(screen, static_cast<QLineEdit*>(w), *r->decimals_);
        }
        std::stable_sort(tabbed.begin(), tabbed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QList<QWidget*> order;
        for (const auto& [place, w] : tabbed)
            order << w;
        return order;
    }

private:
    static void bindRow(const Row& r, QWidget* w, const QHash<QString, QWidget*>& made, DraftBinder<D>& binder)
    {
        if (r.comparedUnbound_)
            binder.compared(w);
        if (r.binding_ == Binding::None)
            return;
        QWidget* paired = r.pairedWith_ ? made.value(QLatin1String(r.pairedWith_)) : nullptr;
        r.bindTo_(binder, w, paired, r.codes_);
        if (!r.compared_)
            binder.notCompared();
    }
};

}  // namespace core
