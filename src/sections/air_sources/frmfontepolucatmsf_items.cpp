#include "sections/air_sources/frmfontepolucatmsf.h"

namespace air_sources {

struct frmfontepolucatmsf::Items {
};

void frmfontepolucatmsf::ItemsDeleter::operator()(Items* items) const
{
    delete items;
}

void frmfontepolucatmsf::buildItems()
{
    items_.reset(new Items);
}

void frmfontepolucatmsf::loadItems() {}

bool frmfontepolucatmsf::prepareItems(const EditTask&)
{
    return true;
}

void frmfontepolucatmsf::activateItems() {}

QStringList frmfontepolucatmsf::itemTexts() const
{
    return QStringList(14, QString());
}

bool frmfontepolucatmsf::saveItem()
{
    return false;
}

}  // namespace air_sources
