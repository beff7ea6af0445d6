#pragma once

#include <array>

class QLineEdit;
class QWidget;

// What the effluent section's edit screens build alike.
namespace effluents {

// The effluent's shown boxes: code, description, id., flow, method,
// periodicity, volume, duration, recirculated and released flows, final
// disposal's code and name, and its complement.
inline constexpr int kEffluentBoxes = 13;

// Where one box sits, under its caption (none when empty).
struct BoxPlace {
    const char* caption;
    int left, top, width;
};

struct EffluentBoxPlaces {
    std::array<BoxPlace, kEffluentBoxes> boxes;
    int captionAbove;  // how far above its box a caption stands
    bool displayOnly;  // read-only boxes out of the tab order
};

// Builds the effluent's boxes into the screen's members, each caption made
// just before its box, under the names fillHeader fills.
void buildEffluentBoxes(QWidget* frame, const std::array<QLineEdit**, kEffluentBoxes>& boxes,
                        const EffluentBoxPlaces& places);

// The members of a screen's effluent boxes, in the order above.
template <class Screen>
std::array<QLineEdit**, kEffluentBoxes> effluentBoxesOf(Screen* screen)
{
    return {&screen->txtnprocs,      &screen->txtdProcs,           &screen->txtnProcsIdent, &screen->txtqVazao,
            &screen->txtimetdovazao, &screen->txtnperdclancmdia,   &screen->txtqdesct,      &screen->txtqdescthora,
            &screen->txtqvazaorecrc, &screen->txtqvazaolancm,      &screen->txtndispsfinal, &screen->txtddispsresmdfinal,
            &screen->txtddispsfinalcompm};
}

}  // namespace effluents
