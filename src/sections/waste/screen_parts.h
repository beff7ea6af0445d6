#pragma once

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace core {
class Screen;
}

// What the waste section's edit screens build and do alike.
namespace waste {

struct WasteCells;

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

// Closes the screen, unchecked, and shows the waste list.
void backToList(core::Screen* screen);

}  // namespace waste
