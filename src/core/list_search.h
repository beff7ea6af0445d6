#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QLineEdit;
class QListWidget;

namespace core {

// The role under which a list entry carries its code.
inline constexpr int kItemData = Qt::UserRole;

// A sorted list keeps its entries in alphabetical order, letter case
// ignored, as AddItem adds them; an unsorted one keeps the order of adding.
void setSorted(QListWidget* lst, bool sorted);
bool isSorted(const QListWidget* lst);

// Adds an entry with its item data where the list's order puts it; returns
// its row.
int AddItem(QListWidget* lst, const QString& text, const QVariant& itemData = {});

// Selects the first entry, in the list's order, whose beginning equals the
// box's text, letter case ignored (accented letters too, accents not); the
// first entry when the box is empty. When none matches the selection stays.
void Localizar_Lista(QLineEdit* txt, QListWidget* lst);

// Selects the entry whose item data is the code, scrolled into view, and
// returns true; false, the selection as it was, when no entry carries it (an
// empty code included). A pick list opened on a field that holds a value
// starts on that value, so that Enter keeps it.
bool selectCode(QListWidget* lst, const QVariant& code);
// The same for a list that otherwise opens on its first entry.
void selectCodeOrFirst(QListWidget* lst, const QVariant& code);

// For a box's key-press handler: turns the box into an auto-completing field
// over the list. Each key extends the typed beginning (the text before the
// selected part); the box then shows the first entry that begins with it,
// the part not yet typed selected. The key is consumed, except Backspace
// with fewer than two typed characters, which the box handles itself.
void AutoCompletar(qint16& KeyAscii, QLineEdit* txt, QListWidget* lst);

// Runs choose on a double click on an entry of the list and on Enter while
// the list has the focus, so that a pick list reached from its search box by
// Down or Tab chooses by keyboard as by mouse. The handler sees the list as
// it stands: it checks itself for an empty list or no current entry.
void onChoose(QListWidget* lst, std::function<void()> choose);

// What Enter in a pick list's search box does while the box is empty.
enum class EmptyEnter { Chooses, Taken, PassesOn };

// A search box over its pick list: what is typed selects the first entry
// that begins with it, Down goes into the list, and Enter in the box (as
// empty says while nothing is typed), Enter in the list (Space too when
// asked) or a double click on it runs choose.
void searchPickList(QLineEdit* box, QListWidget* list, std::function<void()> choose,
                    EmptyEnter empty = EmptyEnter::Taken, bool spaceChooses = false);

// A search box that follows every change of its text, an emptied box going
// back to the first entry, over its pick list: Down goes into the list, Enter
// in the box is always taken and runs choose when enterChooses says so of the
// text, Enter in the list (Space too when asked) or a double click runs choose.
void followingSearch(QLineEdit* box, QListWidget* list, std::function<void()> choose,
                     std::function<bool(const QString& text)> enterChooses, bool spaceChooses = false);

}  // namespace core
