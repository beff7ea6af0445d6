#include "sections/materials/item_list.h"

#include <QRadioButton>

namespace materials {

void ItemList::connectCommands()
{
    wireCommands();
    for (QRadioButton* o : optOperacao)
        onSelected(o, [this] { optOperacao_Click(); });
}

}  // namespace materials
