#include "sections/materials/item_list.h"

#include "platform/form.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace materials {

namespace form = platform::form;

QGroupBox* ItemList::buildExits(const char* name, const QString& caption)
{
    QGroupBox* frame = form::frame(this, name, caption, 9225, 6600, 2400, 780);
    if (!caption.isEmpty())
        form::captionStyle(frame, palette().color(QPalette::Highlight), 8.25, false);
    cmdVoltar = form::button(frame, "cmdVoltar", QStringLiteral("&Voltar"), 200, 300, 870, 345);
    cmdContinuar = form::button(frame, "cmdContinuar", QStringLiteral("&Continuar"), 1320, 300, 870, 345);
    return frame;
}

void ItemList::connectCommands()
{
    onClick(cmdIncluir, [this] { cmdIncluir_Click(); });
    onClick(cmdAlterar, [this] { cmdAlterar_Click(); });
    onClick(cmdExcluir, [this] { cmdExcluir_Click(); });
    onClick(cmdContinuar, [this] { cmdContinuar_Click(); });
    onClick(cmdVoltar, [this] { cmdVoltar_Click(); });
    for (QRadioButton* o : optOperacao)
        onSelected(o, [this] { optOperacao_Click(); });
}

}  // namespace materials
