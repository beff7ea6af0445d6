#pragma once

#include "platform/page_canvas.h"

#include <QList>
#include <QString>

namespace licence_form {

class PreviewSurface;

// The texts of a drawing as a reader takes a printed page in: a line for each
// row of the page, top to bottom, its texts left to right parted by a tab,
// the blanks at their ends left out and the empty ones skipped.
struct ReadingText {
    // Where each drawn text stands in the reading.
    struct Span {
        int start = 0;
        int length = 0;
        int item = 0;     // its place in the drawing
        int leading = 0;  // the blanks before it that the reading leaves out
    };
    QString text;
    QList<Span> spans;
};

ReadingText readingText(const QList<platform::CanvasItem>& drawing);

// Lets a screen reader read the preview as a read-only document holding its
// reading; once per run.
void installPreviewAccess();

// Tells a screen reader listening that the preview now reads otherwise.
void readingChanged(PreviewSurface* surface, const QString& before, const QString& now);

}  // namespace licence_form
