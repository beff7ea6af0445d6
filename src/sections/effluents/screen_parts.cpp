/*
 * Creates the effluent boxes of an edit screen from a table of places and stores each new widget
 * in the screen's own member through the pointers in boxes.
 */
#include "sections/effluents/screen_parts.h"

#include "platform/form.h"

#include <QLineEdit>
#include <QString>

namespace effluents {

namespace form = platform::form;

namespace {

// The names fillHeader fills, in the order of the boxes.
constexpr std::array<const char*, kEffluentBoxes> kNames = {
    "txtnprocs",      "txtdProcs",         "txtnProcsIdent", "txtqVazao",      "txtimetdovazao",
    "txtnperdclancmdia", "txtqdesct",      "txtqdescthora",  "txtqvazaorecrc", "txtqvazaolancm",
    "txtndispsfinal", "txtddispsresmdfinal", "txtddispsfinalcompm"};

}  // namespace

void buildEffluentBoxes(QWidget* frame, const std::array<QLineEdit**, kEffluentBoxes>& boxes,
                        const EffluentBoxPlaces& places)
{
    // boxes, places.boxes and kNames are matched by index alone, so a box moved or added in one
    // has to change in the others as well.
    for (int i = 0; i < kEffluentBoxes; ++i) {
        const BoxPlace& b = places.boxes[i];
        // Tests the first character, so a box without a caption needs an empty string; a null
        // pointer would be dereferenced.
        if (*b.caption)
            form::label(frame, "", QString::fromUtf8(b.caption), b.left, b.top - places.captionAbove, b.width, 255);
        *boxes[i] = places.displayOnly ? form::displayBox(frame, kNames[i], b.left, b.top, b.width, 315)
                                       : form::textBox(frame, kNames[i], b.left, b.top, b.width, 315);
        // A box without a caption describes the code before it.
        if (!*b.caption && i > 0)
            (*boxes[i])->setAccessibleName(QString::fromUtf8(places.boxes[i - 1].caption) + QStringLiteral(", Descrição"));
    }
}

}  // namespace effluents
