#pragma once

#include "declaration/declaration_store.h"

#include <functional>

namespace core {
struct Context;
}

// The check of every listed declaration on the way back to the home screen.
namespace declaration::completeness {

struct Outcome {
    QStringList lines;   // the declaration's block of pending sections; empty when nothing is pending
    QString statusWord;  // the list's new status word, or empty when it stays
};

// Checks each declaration by its own key, in the list's order: writes the
// status and the inventory flags of the full ones and reports each outcome
// as it is known. A failure ends the check at that declaration.
void checkDeclarations(core::Context& ctx, const QList<store::Declaration>& declarations,
                       const std::function<void(int index, const Outcome&)>& report);

}  // namespace declaration::completeness
