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

// What the raw material and the fuel lists have in common: the unit's items
// over the storages of the selected one, the option that says which of the
// two the commands work on, and the record commands.
class ItemList : public core::RecordListScreen {
    Q_OBJECT
protected:
    core::SectionHeader header;

    QList<QRadioButton*> optOperacao;  // 0 the items, 1 "Estocagem"

protected:
    using core::RecordListScreen::RecordListScreen;

    // Each command and option runs its handler.
    void connectCommands();

    virtual void optOperacao_Click() = 0;

    // The storage grid's headings, widths and heading alignments; each list
    // says how it fills it.
    static core::ListLayout storageLayout();

    core::ListKit* storageList_ = nullptr;
    QList<storage::Stored> storages_;
};

}  // namespace materials
