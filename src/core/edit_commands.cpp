/*
 * Enables and disables an edit screen's buttons, skipping null ones; changed goes through typed
 * first, so Fechar is set last.
 */
#include "core/edit_commands.h"

#include <QAbstractButton>

namespace core {

bool EditCommands::changed(bool changed) const
{
    typed(changed);
    if (close_)
        close_->setEnabled(!changed);
    return changed;
}

void EditCommands::typed(bool on) const
{
    if (ok_)
        ok_->setEnabled(on);
    if (cancel_)
        cancel_->setEnabled(on);
}

void EditCommands::nothingToSave() const
{
    if (ok_)
        ok_->setEnabled(false);
}

}  // namespace core
