#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <stdexcept>

class QPainter;
class QPrinter;

namespace platform {

// One thing drawn on a page canvas, in millimetres from the origin of the
// drawing area (on paper: of the printable area).
struct CanvasItem {
    enum class Kind { Rule, Box, Text, Picture, NewPage };
    Kind kind = Kind::Rule;
    double x = 0;
    double y = 0;
    double width = 0;   // rules, boxes and pictures: the extent to the
    double height = 0;  // opposite corner
    // Texts: the font in force.
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    QString text;

    // One line for golden lists: kind, position and extent or font, text.
    QString describe() const;
};

// A printer or PDF would not take the drawing.
class PrintError : public std::runtime_error {
public:
    PrintError() : std::runtime_error("print failed") {}
};

// Text, rules, boxes and pictures at millimetre positions, as the old
// Printer object drew them: a text stands by the top-left corner of its
// first character, a line is one device pixel wide, nothing wraps or clips.
// It draws on a printer (or PDF), on a painter (the preview), or only records
// what it is asked to draw; every kind records.
class PageCanvas {
public:
    // Records only.
    PageCanvas();
    // Draws with the painter, already begun on its device (the preview).
    explicit PageCanvas(QPainter& painter);
    // Prints: the document starts with the first thing drawn, so a drawing
    // that draws nothing prints nothing.
    explicit PageCanvas(QPrinter& printer);
    ~PageCanvas();
    PageCanvas(const PageCanvas&) = delete;
    PageCanvas& operator=(const PageCanvas&) = delete;

    void setFontName(const QString& name) { fontName_ = name; }
    void setFontSize(double points) { fontSize_ = points; }
    void setFontBold(bool bold) { bold_ = bold; }
    void setFontItalic(bool italic) { italic_ = italic; }

    // The outline rectangle from (x, y) to (x + dx, y + dy); a straight rule
    // when dx or dy is 0.
    void line(double x, double y, double dx, double dy);
    // The text with the top-left corner of its first character at (x, y),
    // blanks kept as they stand.
    void print(double x, double y, const QString& text);
    // The same, kept left of `right`: a text that would run past it is set in
    // the largest size, in tenths of a point, that ends there. The item
    // records the size drawn.
    void printWithin(double x, double y, const QString& text, double right);
    // How far the text reaches right of its start in the current font, in
    // millimetres: measured on the device drawn on, or at paper resolution
    // on a canvas that only records.
    double textWidth(const QString& text) const;
    // The picture scaled into the rectangle.
    void paintPicture(const QImage& picture, double x, double y, double width, double height);

    // A new sheet; only a printer has one (false elsewhere, nothing done).
    bool newPage();
    // Ends the printed document and sends it; false when the printer failed.
    // Elsewhere nothing happens.
    bool endDoc();

    const QList<CanvasItem>& items() const { return items_; }

private:
    QPainter* ensurePainter();
    double toX(double mm) const { return mm * dotsPerMmX_; }
    double toY(double mm) const { return mm * dotsPerMmY_; }

    QPainter* painter_ = nullptr;
    QPrinter* printer_ = nullptr;
    std::unique_ptr<QPainter> ownPainter_;
    double dotsPerMmX_ = 0;
    double dotsPerMmY_ = 0;

    QString fontName_;
    double fontSize_ = 8.25;
    bool bold_ = false;
    bool italic_ = false;
    QList<CanvasItem> items_;
};

}  // namespace platform
