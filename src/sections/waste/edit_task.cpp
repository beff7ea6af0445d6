/*
 * Takes an edit screen back to the waste list, reporting the operation and, when a code was
 * recorded, the included row to select.
 */
#include "sections/waste/edit_task.h"

#include "core/context.h"
#include "core/navigator.h"
#include "sections/waste/frmResduConsl.h"

namespace waste {

void WasteEditScreen::showList()
{
    ctx.navigator->showPrepared(core::ScreenId::frmResduConsl, [&](core::Screen* s) {
        auto* list = qobject_cast<frmResduConsl*>(s);
        if (!list)
            return;
        list->cameBackFrom(operation_);
        if (!included_.code.isEmpty())
            list->selectIncluded(included_.option, included_.code);
    });
}

}  // namespace waste
