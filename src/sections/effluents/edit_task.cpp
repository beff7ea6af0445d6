/*
 * Serves the edit screens at both ends of a visit: header texts go into line edits found by object
 * name, and the rows last included reach the list inside the navigator's callback.
 */
#include "sections/effluents/edit_task.h"

#include "core/context.h"
#include "core/navigator.h"
#include "sections/effluents/frminvntaguar.h"

#include <QLineEdit>

namespace effluents {

void fillHeader(QWidget* screen, const EffluentHeader& header)
{
    for (const auto& [name, text] : header.boxes()) {
        if (auto* box = screen->findChild<QLineEdit*>(QLatin1String(name)))
            box->setText(text);
    }
}

void EffluentEditScreen::showList()
{
    ctx.navigator->showPrepared(core::ScreenId::frminvntaguar, [&](core::Screen* s) {
        if (auto* list = qobject_cast<frminvntaguar*>(s))
            list->selectIncluded(included_);
    });
}

}  // namespace effluents
