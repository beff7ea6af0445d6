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
// status and the inventory flags of the full ones, all in one transaction,
// and reports each declaration's lines as they are known, then the new status
// words once committed. A failure ends the check and reaches the caller with
// the transaction marked for the error routine to roll back.
void checkDeclarations(core::Context& ctx, const QList<store::Declaration>& declarations,
                       const std::function<void(int index, const Outcome&)>& report);

}  // namespace declaration::completeness
