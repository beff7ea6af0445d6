#pragma once

#include <QString>

#include <initializer_list>

class QWidget;

namespace platform::form {

// Names every field of a screen (boxes, lists, pick lists) after the caption
// that stands for it, so that a screen reader says what each one holds:
// - one caption beside it on its row, else over it, becomes its buddy (and
//   gives it its access key); a caption that already has a buddy keeps it;
// - a field in a table of captions, with a caption heading its row and one
//   heading its column, is named "row, column"; a row or column caption the
//   table repeats is told apart by the heading it stands under, or by the
//   column before it;
// - a "Sim"/"Não" pair is described by the question it answers: the caption
//   before it or over it, else its frame's title.
// A field already named where the screen builds it keeps its name. Hidden
// parts are named by where they will show. Runs once per screen.
void nameFields(QWidget* screen);

// A dictionary search, which no caption names (a note on how to search
// stands over it): the box is "Pesquisa de <what>" and each list it finds
// in is <what>.
void nameSearch(QWidget* box, const QString& what, std::initializer_list<QWidget*> lists = {});

}  // namespace platform::form
