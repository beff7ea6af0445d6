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
class WasteEditScreen;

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

// The frame of "&Ok", "&Cancelar" and "&Fechar", the first two off; each
// runs its handler.
QGroupBox* buildCommands(core::Screen& screen, const char* frameName, int left, int top,
                         const std::array<QPushButton**, 3>& commands, const std::array<std::function<void()>, 3>& run);

// The dictionary's destination names begin with their code, which the code
// box beside already shows: the name's box leaves it out.
QString destinationName(const QString& code, const QString& name);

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

// Where a destination screen shows the waste it is handed.
struct HandedBoxes {
    WasteBoxes cells;
    QLineEdit* unitSymbol;
};
// Prepares a destination screen for its task, under the error routine: takes
// the operation, lists the screen's picks, shows the handed waste and its
// unit's symbol, then the screen's own rows; false when the waste or a row is gone.
bool prepareDestination(core::Context& ctx, const WasteTask& task, HandedWaste& handed, const HandedBoxes& boxes,
                        const std::function<void()>& listPicks, const std::function<bool()>& fillRows);

// Whether the waste may take the destination picked: one it has already is
// refused with the screen's message and the focus goes back to the search.
bool newDestination(core::Screen* screen, bool alreadyThere, const QString& message, QLineEdit* search);

// A quantity box: a point typed is a comma, a second separator is refused,
// and each edit is held to two places, under the error routine.
void quantityEntry(core::Context& ctx, QLineEdit* box);

// Whether the destination quantity may be left: empty, or with one decimal
// separator at most (the count tells of more) and passing the screen's own check.
bool quantityMayLeave(core::Context& ctx, const QString& text, const std::function<bool()>& check);

// After an inclusion the user wanted no other: back to the list; else the
// search waits for the next destination.
void nextOrBack(WasteEditScreen* screen, QLineEdit* search);

// Saves an alteration under the wait cursor and, once it is saved, goes back to the list.
void saveAlteration(WasteEditScreen* screen, const std::function<void()>& write);

// Closes the screen, unchecked, and shows the waste list.
void backToList(WasteEditScreen* screen);

}  // namespace waste
