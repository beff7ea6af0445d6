/*
 * Builds the two command frames of a list screen and connects their buttons, and the list's clicks
 * and choices, to the handlers a derived screen implements. The button members are null until the
 * frames are built, so both frames come before wireCommands and before any click that moves the
 * focus. Whether a click or choice means alter or include is asked of hasRecords each time.
 */
#include "core/record_list_screen.h"

#include "core/list_kit.h"
#include "platform/cursor.h"

#include <QGroupBox>
#include <QPushButton>

namespace core {

void RecordListScreen::buildRecordCommands(const QString& caption, int left, const char* frameName,
                                           const QString& include)
{
    Frame3 = buildCommandFrame(*this, recordCommands(caption, left, frameName, include));
}

CommandFrame RecordListScreen::recordCommands(const QString& caption, int left, const char* frameName,
                                              const QString& include)
{
    // Three commands set 1110 apart from 150 on end at 150 + 2 * 1110 + 870 = 3240, within the
    // frame's width of 3405.
    return {.name = frameName,
            .caption = caption,
            .at = {left, 6600, 3405, 780},
            .highlighted = true,
            .first = {150, 300, 870, 345},
            .step = 1110,
            .commands = {{&cmdIncluir, "cmdIncluir", include},
                         {&cmdAlterar, "cmdAlterar", QStringLiteral("&Alterar")},
                         {&cmdExcluir, "cmdExcluir", QStringLiteral("&Excluir")}}};
}

void RecordListScreen::buildOperation(Operation order, const QString& backCaption)
{
    const Command back{&cmdVoltar, "cmdVoltar", backCaption};
    const Command goOn{&cmdContinuar, "cmdContinuar", QStringLiteral("&Continuar")};
    Frame4 = buildCommandFrame(
        *this, operationFrame("Frame4", order == Operation::BackThenContinue ? QList{back, goOn} : QList{goOn, back}));
}

void RecordListScreen::wireCommands()
{
    onClick(cmdIncluir, [this] { cmdIncluir_Click(); });
    onClick(cmdAlterar, [this] { cmdAlterar_Click(); });
    onClick(cmdExcluir, [this] { cmdExcluir_Click(); });
    onClick(cmdContinuar, [this] { cmdContinuar_Click(); });
    onClick(cmdVoltar, [this] { cmdVoltar_Click(); });
}

void RecordListScreen::focusCommandOnClick(ListKit& list, std::function<bool()> hasRecords, bool offRows)
{
    // Holds its own copy of hasRecords, because the list calls it long after this function has
    // returned.
    const auto focus = [this, hasRecords] {
        if (hasRecords())
            cmdAlterar->setFocus();
        else
            cmdIncluir->setFocus();
    };
    list.onClick(focus);
    if (offRows)
        list.onClickOffRows(focus);
}

void RecordListScreen::alterOrIncludeOnChoose(ListKit& list, std::function<bool()> hasRecords)
{
    list.onChoose([this, hasRecords] {
        // Stays in scope until the handler returns, so it covers the hasRecords check as well as
        // the command.
        platform::WaitCursor wait;
        if (hasRecords())
            cmdAlterar_Click();
        else
            cmdIncluir_Click();
    });
}

}  // namespace core
