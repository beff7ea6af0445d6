#include "platform/appearance.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace platform {

void initAppearance()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

FontListPreload::FontListPreload() : reader_([] { QFontDatabase::families(); })
{
}

FontListPreload::~FontListPreload()
{
    reader_.join();
}

}  // namespace platform
