#pragma once

#include "core/balloon_geometry.h"
#include "core/balloon_platform.h"

#include <QStringList>

#include <algorithm>
#include <ostream>

namespace testing_support {

// A screen the balloon tests set up at will: the cursor, the host's window
// and a font of fixed widths (6 pixels a character, 7 in bold, 13 a line).
class ScriptedScreen : public core::BalloonPlatform {
public:
    QPoint cursor{0, 0};
    bool foreground = true;
    QRect window{100, 50, 400, 300};
    int titleBar = 22;
    bool menuBar = false;
    int width = 1024;
    int twips = 15;

    QPoint cursorPos() const override { return cursor; }
    bool isForeground(const QWidget*) const override { return foreground; }
    QRect windowRect(const QWidget*) const override { return window; }
    int titleBarHeight(const QWidget*) const override { return titleBar; }
    bool hasMenuBar(const QWidget*) const override { return menuBar; }
    int screenWidth() const override { return width; }
    int twipsPerPixel() const override { return twips; }

    QSize textSize(const QString& text, bool bold, int wrapWidth) const override
    {
        const int cw = bold ? 7 : 6;
        int w = 0, lines = 0;
        for (const QString& line : text.split('\n')) {
            const int lw = int(line.size()) * cw;
            if (wrapWidth > 0) {
                lines += std::max(1, (lw + wrapWidth - 1) / wrapWidth);
                w = std::max(w, std::min(lw, wrapWidth));
            } else {
                ++lines;
                w = std::max(w, lw);
            }
        }
        return QSize(w, lines * 13);
    }

    // Puts the cursor on a point of the host's client area.
    void pointAt(int x, int y) { cursor = QPoint(window.left() + x, window.top() + titleBar + y); }
};

}  // namespace testing_support

namespace core {
inline void PrintTo(const TipRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace core
