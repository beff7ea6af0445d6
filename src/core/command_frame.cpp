/*
 * Describes rows of command buttons as data and builds them on a screen. The functions returning a
 * CommandFrame only fill in places and sizes; buildCommandFrame makes the widgets from them,
 * stores each button through its keep pointer and hands its run to runOnClick, which lets the
 * current field object before the handler starts.
 */
#include "core/command_frame.h"

#include "core/errors.h"
#include "core/screen.h"
#include "platform/form.h"

#include <QGroupBox>
#include <QPushButton>

namespace core {

namespace form = platform::form;

CommandFrame editFrame(const char* name, int left, int top, QList<Command> commands)
{
    // Three commands stand at 120, 1200 and 2280; the last ends at 3240, inside the frame's 3405.
    return {.name = name,
            .at = {left, top, 3405, 780},
            .first = {120, 300, 960, 345},
            .step = 1080,
            .commands = std::move(commands)};
}

CommandFrame operationFrame(const char* name, QList<Command> commands)
{
    return {.name = name,
            .caption = QStringLiteral("Operação"),
            .at = {9225, 6600, 2400, 780},
            .highlighted = true,
            .first = {200, 300, 870, 345},
            .step = 1120,
            .commands = std::move(commands)};
}

CommandFrame underOptions(int left, int height, QList<Command> commands)
{
    // Without a name no frame is built, so these places count from the parent given to
    // buildCommandFrame.
    return {.first = {left, 540, 1000, height},
            .step = 1140,
            .commands = std::move(commands)};
}

CommandFrame tallOperationFrame(const char* name, int left, int top, bool highlighted, QList<Command> commands)
{
    // The way on is a little wider than the way back.
    if (commands.size() == 2)
        commands[1].width = 1080;
    // The second command starts at 1200 and, widened, ends at 2280 of the frame's 2390.
    return {.name = name,
            .caption = QStringLiteral("Operação"),
            .at = {left, top, 2390, 1020},
            .highlighted = highlighted,
            .first = {120, 420, 1000, 345},
            .step = 1080,
            .commands = std::move(commands)};
}

QGroupBox* buildCommandFrame(Screen& screen, const CommandFrame& row, QWidget* parent)
{
    QWidget* in = parent ? parent : &screen;
    QGroupBox* frame = nullptr;
    if (row.name) {
        frame = form::frame(in, row.name, row.caption, row.at.x(), row.at.y(), row.at.width(), row.at.height());
        if (row.highlighted)
            form::captionStyle(frame, screen.palette().color(QPalette::Highlight), 8.25, false);
        in = frame;
    }
    for (int i = 0; i < row.commands.size(); ++i) {
        const Command& c = row.commands[i];
        // A command with its own left doesn't shift the later ones: they still count their steps
        // from the first place.
        QPushButton* b = form::button(in, c.name, c.caption, c.left >= 0 ? c.left : row.first.x() + i * row.step,
                                      row.first.y(), c.width > 0 ? c.width : row.first.width(), row.first.height());
        *c.keep = b;
        if (c.run)
            runOnClick(screen, b, c.run);
    }
    return frame;
}

void runOnClick(Screen& screen, QAbstractButton* button, std::function<void()> handler)
{
    // With the screen as context the connection ends when the screen goes, so the captured
    // reference doesn't outlive it.
    QObject::connect(button, &QAbstractButton::clicked, &screen, [&screen, button, handler = std::move(handler)] {
        if (!screen.fields().leaveFor(button))
            return;
        handled(screen.ctx, handler);
    });
}

}  // namespace core
