#pragma once

// Where a screen's captions stand against its fields, for naming the fields.
#include <QRect>
#include <QSet>
#include <QString>

#include <vector>

class QGroupBox;
class QLabel;
class QWidget;

namespace platform::form::captions {

constexpr int kSlack = 2;

// A caption's text as read: without its access key's "&", on one line.
QString captionText(const QLabel* l);
// What the user types into or picks from: boxes, lists, pick lists, spin boxes.
bool isField(const QWidget* w);
bool sameRow(const QRect& a, const QRect& b);

struct Item {
    QWidget* w;
    QRect r;  // in the screen; a caption's where its text is drawn
    bool caption;  // else a control (a field, a command, an option, a grid) or a note
    // The innermost frame drawn around it: a control laid over a frame from
    // outside it is read as inside.
    const QGroupBox* frame = nullptr;
};

// The captions and controls of a screen, hidden parts included, where they
// stand when they show.
class Layout {
public:
    explicit Layout(QWidget* screen);

    // The nearest caption on the field's row before it; `immediate`, with
    // nothing between, else with nothing but fields between.
    const Item* before(const Item& f, bool immediate) const;
    // The nearest caption over the field, reaching over part of it.
    const Item* over(const Item& f, bool immediate) const;
    // A caption with a continuation under it ("Vazão Máxima" over "(m³/dia)")
    // reads as one; span is where the whole stands.
    QString stacked(const Item* c, QRect* span = nullptr) const;
    // The caption a field's caption stands under: the nearest one over it,
    // starting no later, that is none of `captions` ("Águas Superficiais"
    // over its "Outros").
    const Item* heading(const Item* caption, const QSet<const Item*>& captions) const;
    // The nearest caption before a caption on its row, in its frame.
    const Item* captionBefore(const Item* caption) const;

    const std::vector<Item>& items() const { return items_; }

private:
    bool candidate(const Item& c, const Item& f) const;
    bool blocks(const Item& b, const Item& c, const Item& f, bool immediate) const;
    bool blockedBeside(const Item& c, const Item& f, bool immediate) const;
    bool blockedOver(const Item& c, const Item& f, bool immediate) const;

    QWidget* screen_;
    std::vector<Item> items_;
};

}  // namespace platform::form::captions
