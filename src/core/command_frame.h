#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QAbstractButton;
class QGroupBox;
class QPushButton;
class QWidget;

namespace core {

class Screen;

// One command of a row: where the screen keeps it, its name, its caption
// with its access key and what a click runs (none: the screen wires it
// itself). Its own left edge and width where it stands off the row's
// spacing (-1, 0: the row's).
struct Command {
    QPushButton** keep;
    const char* name;
    QString caption;
    std::function<void()> run = {};
    int left = -1;
    int width = 0;
};

// A row of a screen's commands, in a frame of their own or straight on
// their parent. The commands are made left to right, the order Tab takes
// through them. Places and sizes in twips.
struct CommandFrame {
    // No name: no frame, the commands stand on the parent.
    const char* name = nullptr;
    QString caption = {};
    // The frame's left, top, width and height.
    QRect at = {};
    // The caption in the highlight colour and not bold, as the command
    // frames of most screens draw it.
    bool highlighted = false;
    // The first command's place and size, and the step from its left edge
    // to the next one's.
    QRect first = {};
    int step = 0;
    QList<Command> commands = {};
};

// The frame most edit screens keep their "&Ok", "&Cancelar" and "&Fechar"
// in, at left, top: uncaptioned, 3405 by 780, three commands 960 wide.
CommandFrame editFrame(const char* name, int left, int top, QList<Command> commands);
// The "Operação" frame in the bottom right corner, with the two commands
// that leave the screen back and on.
CommandFrame operationFrame(const char* name, QList<Command> commands);
// On a list whose include, alter and delete stand under the options that
// choose the grid they act on: those commands, from left, to be built in
// the options' frame, and the taller "Operação" frame beside it, at left,
// top, captioned as operationFrame's when highlighted.
CommandFrame underOptions(int left, int height, QList<Command> commands);
CommandFrame tallOperationFrame(const char* name, int left, int top, bool highlighted, QList<Command> commands);

// Builds the row on parent (the screen itself when none): its frame, and
// each command placed, kept and wired to run as Screen::onClick runs it.
// Returns the frame, or none without one.
QGroupBox* buildCommandFrame(Screen& screen, const CommandFrame& row, QWidget* parent = nullptr);

// A click on the button (or its access key) runs the handler through the
// error handler every procedure has; a field that refuses to be left keeps
// it from running.
void runOnClick(Screen& screen, QAbstractButton* button, std::function<void()> handler);

}  // namespace core
