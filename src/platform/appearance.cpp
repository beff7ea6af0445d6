#include "platform/appearance.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

namespace platform {

void initAppearance()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

FontConfigPreload::FontConfigPreload() : loaded_(std::async(std::launch::async, [] { FcInit(); }).share())
{
}

void FontConfigPreload::wait() const
{
    loaded_.wait();
}

// The font list's read loads the configuration first unless it is loaded:
// waiting for it here, the two threads never load it twice.
FontListPreload::FontListPreload(const FontConfigPreload& config)
    : reader_([&config] {
          config.wait();
          QFontDatabase::families();
      })
{
}

FontListPreload::~FontListPreload()
{
    reader_.join();
}

}  // namespace platform
