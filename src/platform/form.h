#pragma once

#include "platform/text_guard.h"

#include <QString>

#include <utility>

class QColor;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace platform {

class Grid;
class MaskedEdit;

// Screens are laid out in twips, as their forms were drawn: 15 twips are one
// pixel. These build the common controls at their place, named so that
// tests find them.
namespace form {

constexpr int kTwipsPerPixel = 15;

void place(QWidget* w, int left, int top, int width, int height);
void move(QWidget* w, int left, int top);
// The client size of a screen.
void size(QWidget* w, int width, int height);

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                 int height);
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height);
QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height);
Grid* grid(QWidget* parent, const char* name, int left, int top, int width, int height);

// Any control, named and placed; the arguments before the parent go to its
// constructor (a caption, a mask). A text box, or an editable list, takes
// only what the transfer file can carry (guardText).
template <class W, class... Args>
W* make(QWidget* parent, const char* name, int left, int top, int width, int height, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QLatin1String(name));
    place(w, left, top, width, height);
    guardText(static_cast<QWidget*>(w));
    return w;
}
// A text box; a maximum length of 0 keeps the default.
QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width, int height, int maxLength = 0);
// A box that only shows: read-only and outside the tab order.
QLineEdit* displayBox(QWidget* parent, const char* name, int left, int top, int width, int height);
MaskedEdit* maskedBox(QWidget* parent, const char* name, const QString& mask, int left, int top, int width,
                      int height);

// Makes a one-line caption (label, button, option, check box) readable
// whole in the system font: the control grows into the free room beside it
// in its container, keeping its centre, or its left or right edge as its
// text is aligned; what room is missing then is taken from the font.
void fitToText(QWidget* w);
// fitToText on every caption of a screen. A caption inside a part that is
// hidden (see hiddenPart) is fitted when that part shows.
void fitCaptions(QWidget* screen);
// The outermost widget from w up to the screen that is hidden itself, or
// none when nothing between them is.
QWidget* hiddenPart(QWidget* w, const QWidget* screen);
// Captions side by side, left to right: each widened to its text and moved
// right, as far as needed, off the one before it (gap in pixels). Returns
// the right edge of the last, so that the container can be made to hold it.
int spreadRow(const QList<QWidget*>& row, int gap);
// Options side by side, left to right: each as wide as its caption and
// moved right, as far as needed, so that its mark stands half as far again
// from the caption before it as that caption from its own mark. A row that
// would then end past `right` is packed to its left instead, and when even
// that is too long, set in a smaller font as a whole. Returns the right
// edge of the last.
int spreadOptions(const QList<QWidget*>& row, int right);
// A word-wrapped note keeps its box: a smaller font makes its lines fit.
void fitLines(QLabel* note);

// The grey of the declaration screens.
void greyBackground(QWidget* w);
// A frame caption drawn bold and in a colour of its own.
void captionStyle(QGroupBox* frame, const QColor& colour, double points = 8.25, bool bold = true);

}  // namespace form
}  // namespace platform
