/*
 * Supplies what the item lists share: the layout of the storage grid, and the wiring that sends
 * each option button to the screen's own optOperacao_Click.
 */
#include "sections/materials/item_list.h"

#include <QRadioButton>

namespace materials {

core::ListLayout ItemList::storageLayout()
{
    constexpr Qt::Alignment centre = Qt::AlignCenter;
    constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // The three lists run in step, one entry for each of the six columns.
    return {.headings = {QStringLiteral("Código"), QStringLiteral("Id."), QStringLiteral("Descrição"),
                         QStringLiteral("Posição"), QStringLiteral("Capacidade"), QStringLiteral("Unid.")},
            .widths = {795, 480, 4020, 2400, 1035, 795},
            .headingAlignments = {centre, centre, left, left, centre, centre}};
}

void ItemList::connectCommands()
{
    wireCommands();
    for (QRadioButton* o : optOperacao)
        onSelected(o, [this] { optOperacao_Click(); });
}

}  // namespace materials
