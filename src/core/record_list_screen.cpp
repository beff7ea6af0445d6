#include "core/record_list_screen.h"

#include "core/list_kit.h"
#include "platform/cursor.h"
#include "platform/form.h"

#include <QGroupBox>
#include <QPushButton>

namespace core {

namespace form = platform::form;

void RecordListScreen::buildRecordCommands(const QString& caption, int left, const char* frameName,
                                           const QString& include)
{
    Frame3 = form::frame(this, frameName, caption, left, 6600, 3405, 780);
    form::captionStyle(Frame3, palette().color(QPalette::Highlight), 8.25, false);
    cmdIncluir = form::button(Frame3, "cmdIncluir", include, 150, 300, 870, 345);
    cmdAlterar = form::button(Frame3, "cmdAlterar", QStringLiteral("&Alterar"), 1260, 300, 870, 345);
    cmdExcluir = form::button(Frame3, "cmdExcluir", QStringLiteral("&Excluir"), 2370, 300, 870, 345);
}

void RecordListScreen::buildOperation(Operation order, const QString& backCaption)
{
    Frame4 = form::frame(this, "Frame4", QStringLiteral("Operação"), 9225, 6600, 2400, 780);
    form::captionStyle(Frame4, palette().color(QPalette::Highlight), 8.25, false);
    const auto back = [this, backCaption](int left) {
        cmdVoltar = form::button(Frame4, "cmdVoltar", backCaption, left, 300, 870, 345);
    };
    const auto goOn = [this](int left) {
        cmdContinuar = form::button(Frame4, "cmdContinuar", QStringLiteral("&Continuar"), left, 300, 870, 345);
    };
    if (order == Operation::BackThenContinue) {
        back(200);
        goOn(1320);
    } else {
        goOn(200);
        back(1320);
    }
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
        platform::WaitCursor wait;
        if (hasRecords())
            cmdAlterar_Click();
        else
            cmdIncluir_Click();
    });
}

}  // namespace core
