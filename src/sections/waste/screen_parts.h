#pragma once

#include "sections/waste/waste_cells.h"

#include <array>
#include <functional>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace core {
struct Context;
class Screen;
}

// What the waste section's edit screens build and do alike.
namespace waste {

struct WasteTask;

// The boxes of the waste a screen carries: code, id., description, state,
// class and quantity, in the order of the waste's cells.
using WasteBoxes = std::array<QLineEdit*, 6>;

// Where the waste's boxes sit in their frame, under their captions.
struct WastePlaces {
    std::array<int, 6> left;
    std::array<int, 6> width;
    int boxTop;
};

// Builds the waste's boxes, shown only, into the screen's members; the
// quantity's caption is the screen's own.
void buildWasteBoxes(QGroupBox* frame, const std::array<QLineEdit**, 6>& boxes, const WastePlaces& places,
                     const QString& quantity);
void showWasteCells(const WasteCells& cells, const WasteBoxes& boxes);

// The frame of "&Ok", "&Cancelar" and "&Fechar", the first two off.
QGroupBox* buildCommands(QWidget* screen, const char* frameName, int left, int top,
                         const std::array<QPushButton**, 3>& commands);

// The waste a destination screen is handed, in the open declaration's unit.
struct HandedWaste {
    qint32 unit = 0;
    WasteKey key;
};
// Reads the handed waste and shows its cells in the boxes; none, and nothing
// shown, when no waste is handed or it is gone.
std::optional<WasteCells> showHandedWaste(core::Context& ctx, const WasteTask& task, HandedWaste& handed,
                                          const WasteBoxes& boxes);

// Runs a screen's preparation under the error routine: false when it fails.
bool prepared(core::Context& ctx, const std::function<bool()>& prepare);

// Closes the screen, unchecked, and shows the waste list.
void backToList(core::Screen* screen);

}  // namespace waste
