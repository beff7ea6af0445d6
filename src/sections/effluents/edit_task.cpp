#include "sections/effluents/edit_task.h"

#include <QLineEdit>

namespace effluents {

void fillHeader(QWidget* screen, const EffluentHeader& header)
{
    for (const auto& [name, text] : header.boxes()) {
        if (auto* box = screen->findChild<QLineEdit*>(QLatin1String(name)))
            box->setText(text);
    }
}

}  // namespace effluents
