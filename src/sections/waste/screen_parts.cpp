/*
 * Holds the steps shared by the waste edit screens: building their boxes and buttons, preparing
 * them for a task, and saving or leaving. A destination screen goes through prepareDestination(),
 * which lists the picks, loads the handed waste and then lets the screen fill its own rows.
 * Leaving goes through backToList(), whether after an alteration or after a declined further
 * inclusion. Screen-specific work comes in as callbacks.
 */
#include "sections/waste/screen_parts.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/declaration_key.h"
#include "core/edit_commands.h"
#include "core/errors.h"
#include "core/navigator.h"
#include "core/screen.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/form.h"
#include "sections/waste/edit_task.h"
#include "sections/waste/frmResduConsl.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace waste {

namespace form = platform::form;

// The boxes arrive as addresses of the screen's member pointers, which are assigned here and must
// not be used before this call. Names, captions, places and boxes are matched by index, so a
// change of order must be made in all of them.
void buildWasteBoxes(QGroupBox* frame, const std::array<QLineEdit**, 6>& boxes, const WastePlaces& places,
                     const QString& quantity)
{
    const char* names[] = {"txtcresdu", "txtnresduident", "txtdresdu", "txtcestdofisco", "txticlassresdu",
                           "txtqresdu"};
    const QString captions[] = {QStringLiteral("Código"), QStringLiteral("Id."), QStringLiteral("Descrição"),
                                QStringLiteral("Estado Físico"), QStringLiteral("Classe"), quantity};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        form::label(frame, "", captions[i], places.left[i], 240, places.width[i], 255);
        *boxes[i] = form::displayBox(frame, names[i], places.left[i], places.boxTop, places.width[i], 315);
    }
}

void showWasteCells(const WasteCells& cells, const WasteBoxes& boxes)
{
    // The seventh cell, siglaUnidd, has no place among these boxes; prepareDestination() shows it
    // separately.
    const QString* texts[] = {&cells.cresdu,      &cells.nresduident, &cells.dresdu,
                              &cells.cestdofisco, &cells.iclassresdu, &cells.qresdu};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(*texts[i]);
}

QGroupBox* buildCommands(core::Screen& screen, const char* frameName, int left, int top,
                         const std::array<QPushButton**, 3>& commands, const std::array<std::function<void()>, 3>& run)
{
    const char* names[] = {"cmdOk", "cmdCancelar", "cmdfechar"};
    const QString captions[] = {QStringLiteral("&Ok"), QStringLiteral("&Cancelar"), QStringLiteral("&Fechar")};
    QList<core::Command> row;
    for (std::size_t i = 0; i < commands.size(); ++i)
        row.append({commands[i], names[i], captions[i], run[i]});
    QGroupBox* frame = core::buildCommandFrame(screen, core::editFrame(frameName, left, top, row));
    // Reads the button pointers, so it must come after the frame that creates the buttons.
    core::EditCommands(*commands[0], *commands[1], *commands[2]).changed(false);
    return frame;
}

QString destinationName(const QString& code, const QString& name)
{
    const QString c = code.trimmed();
    // With code "S01", "S01 Drum" becomes "Drum", while "S01", "S010 Drum" and "S01Drum" stay
    // whole. The size test must come before at(), which needs an index inside the text.
    if (c.isEmpty() || !name.startsWith(c) || name.size() <= c.size() || !name.at(c.size()).isSpace())
        return name;
    return name.mid(c.size()).trimmed();
}

std::optional<WasteCells> showHandedWaste(core::Context& ctx, const WasteTask& task, HandedWaste& handed,
                                          const WasteBoxes& boxes)
{
    if (!task.waste)
        return std::nullopt;
    // Set before the read, so it holds the new key even when the waste turns out to be gone.
    handed = {ctx.gNUnidd, *task.waste};
    auto cells = readWasteCells(ctx.db(), core::openDeclarationKey(ctx), handed.unit, handed.key);
    if (cells)
        showWasteCells(*cells, boxes);
    return cells;
}

bool prepared(core::Context& ctx, const std::function<bool()>& prepare)
{
    // Starts false, so a preparation that fails before returning counts as not done.
    bool done = false;
    core::handled(ctx, [&] { done = prepare(); });
    return done;
}

bool prepareDestination(core::Context& ctx, const WasteTask& task, HandedWaste& handed, const HandedBoxes& boxes,
                        const std::function<void()>& listPicks, const std::function<bool()>& fillRows)
{
    return prepared(ctx, [&] {
        // Runs before the waste is looked up, so the picks are listed even when the result is
        // false; fillRows() can count on picks, handed key and cells being in place.
        listPicks();
        const auto cells = showHandedWaste(ctx, task, handed, boxes.cells);
        if (!cells)
            return false;
        boxes.unitSymbol->setText(cells->siglaUnidd);
        return fillRows();
    });
}

bool newDestination(core::Screen* screen, bool alreadyThere, const QString& message, QLineEdit* search)
{
    if (!alreadyThere)
        return true;
    screen->inform(message, platform::Icon::Critical);
    search->setFocus();
    return false;
}

void quantityEntry(core::Context& ctx, QLineEdit* box)
{
    core::decimalEntry(ctx, box, core::DecimalOptions{});
}

bool quantityMayLeave(core::Context& ctx, const QString& text, const std::function<bool()>& check)
{
    if (text.isEmpty())
        return true;
    if (core::Verificar_Separador(ctx, text) > 1)
        return false;
    // Reached with non-empty text of at most one separator, so the screen's check need not test
    // for either.
    return check();
}

void nextOrBack(WasteEditScreen* screen, QLineEdit* search)
{
    // Depends on the answer left in the shared context, so the question must be asked just before
    // this call. Any answer but No stays on the screen.
    if (screen->ctx.gResposta == platform::Answer::No)
        backToList(screen);
    else
        search->setFocus();
}

void saveAlteration(WasteEditScreen* screen, const std::function<void()>& write)
{
    platform::WaitCursor wait;
    // A save that does not succeed leaves the screen open with its entries.
    if (core::Salvar(screen->ctx, write, core::Success::Alterado))
        backToList(screen);
}

void backToList(WasteEditScreen* screen)
{
    platform::WaitCursor wait;
    // Must come before close(), or the field checks could still run while the screen goes away.
    // The screen is used again after close(), so closing must not destroy it at once.
    screen->fields().suspend(true);
    screen->close();
    screen->showList();
}

}  // namespace waste
