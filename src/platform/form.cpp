#include "platform/form.h"

#include "platform/grid.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace platform::form {

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

void move(QWidget* w, int left, int top)
{
    w->move(left / kTwipsPerPixel, top / kTwipsPerPixel);
}

void size(QWidget* w, int width, int height)
{
    w->setFixedSize(width / kTwipsPerPixel, height / kTwipsPerPixel);
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                 int height)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QLatin1String(name));
    place(f, left, top, width, height);
    return f;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    place(b, left, top, width, height);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    place(l, left, top, width, height);
    return l;
}

Grid* grid(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* g = new Grid(parent);
    g->setObjectName(QLatin1String(name));
    place(g, left, top, width, height);
    return g;
}

void greyBackground(QWidget* w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    p.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
    // Disabled captions stay readable on the grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    w->setPalette(p);
}

void captionStyle(QGroupBox* frame, const QColor& colour, double points, bool bold)
{
    // A style sheet rule for this frame alone: its controls keep their own font and colour.
    frame->setStyleSheet(QStringLiteral("QGroupBox#%1 { color: %2; font-size: %3pt; font-weight: %4; }")
                             .arg(frame->objectName(), colour.name())
                             .arg(points)
                             .arg(bold ? QStringLiteral("bold") : QStringLiteral("normal")));
}

}  // namespace platform::form
