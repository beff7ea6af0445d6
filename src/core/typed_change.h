#pragma once

#include <functional>

class QLineEdit;

namespace core {

// For the editors whose change, once found, stays found: while a box is
// typed in, a value its leave check would count as a change turns the save
// commands on at once, so that an access key right after typing saves it.
// Typed back before the box is left, the commands return to what they were;
// the leave check still decides when the box is left.
struct TypedChange {
    // Whether the box's text now counts as a change.
    std::function<bool()> counts;
    // Whether the commands are on, and turning them on or back.
    std::function<bool()> isOn;
    std::function<void(bool)> set;
};

void followTyping(QLineEdit* box, TypedChange change);

}  // namespace core
