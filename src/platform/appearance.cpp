#include "platform/appearance.h"

#include <QApplication>
#include <QFont>

namespace platform {

void initAppearance()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

}  // namespace platform
