#include "platform/appearance.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QProxyStyle>
#include <QStyleOption>

#include <fontconfig/fontconfig.h>

namespace platform {

namespace {

// The screens' frames were drawn with the top line of their border through
// the middle of their title, and place what they hold right under it; the
// system's style draws that line under the title, where it would cross the
// first row of captions. Only the line moves: the title stays where the
// style puts it, and the line is left out behind it.
class FrameStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element != PE_FrameGroupBox || !frame || !box || box->title().isEmpty() ||
            baseStyle()->name() != QLatin1String("fusion"))
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        // Where the style draws it: under a title of the font's height and its margin.
        constexpr int kStyleMargin = 3;
        const int under = qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                               option->fontMetrics.height()) + kStyleMargin;
        QStyleOptionFrame through(*frame);
        through.rect.setTop(frame->rect.top() + option->fontMetrics.height() / 2 - under);
        QProxyStyle::drawPrimitive(element, &through, painter, widget);
    }
};

}  // namespace

void initAppearance()
{
    // Owned by the application from here on.
    QApplication::setStyle(new FrameStyle);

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
