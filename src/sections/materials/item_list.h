#pragma once

#include "core/list_kit.h"
#include "core/record_list_screen.h"
#include "core/section_header.h"
#include "sections/materials/storage_store.h"

#include <QList>

class QGroupBox;
class QRadioButton;

namespace platform {
class Grid;
}

namespace core {
class ListKit;
}

namespace materials {

// What an item list opens its edit screen for: an item of the unit, or one
// of its storages, included or altered.
enum class ItemOperation { None, IncludeItem, AlterItem, IncludeStorage, AlterStorage };

// The key of a row an edit screen has just included, as typed: an item's
// code (and a fuel's identifier), or a storage's form and identifier.
struct IncludedKey {
    QString first;
    QString second;
};

// What the raw material and the fuel lists have in common: the unit's items
// over the storages of the selected one, the option that says which of the
// two the commands work on, and the record commands.
class ItemList : public core::RecordListScreen {
    Q_OBJECT
public:
    // The row the edit screen has just included, which the list selects
    // while the include is the last operation.
    virtual void selectIncluded(const IncludedKey& key) = 0;
    const IncludedKey& included() const { return included_; }

    // What the edit screen did before it brought the list back: a row it
    // included comes back selected.
    void cameBackFrom(ItemOperation operation) { cameBackFrom_ = operation; }

protected:
    core::SectionHeader header;

    QList<QRadioButton*> optOperacao;  // 0 the items, 1 "Estocagem"

    using core::RecordListScreen::RecordListScreen;

    // Each command and option runs its handler.
    void connectCommands();

    virtual void optOperacao_Click() = 0;

    // The storage grid's headings, widths and heading alignments; each list
    // says how it fills it.
    static core::ListLayout storageLayout();

    core::ListKit* storageList_ = nullptr;
    QList<storage::Stored> storages_;
    IncludedKey included_;
    ItemOperation cameBackFrom_ = ItemOperation::None;
};

}  // namespace materials
