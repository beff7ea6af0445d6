#pragma once

#include "core/screen.h"
#include "sections/waste/list_rules.h"
#include "sections/waste/waste_operation.h"
#include "sections/waste/waste_keys.h"

#include <QString>

#include <optional>

// What the waste list hands its edit screens (the complement screen is
// handed its waste by the waste editor the same way).
namespace waste {

// The row the edit screens included last, by the list's option and its
// code, for the list to select as it comes back; an empty code when none was.
struct IncludedRow {
    list_rules::Option option = list_rules::Resduos;
    QString code;
};

struct WasteTask {
    WasteTaskOperation operation;
    std::optional<WasteKey> waste;  // the selected waste: every destination operation, "Alterar_Resdu"
    QString destination;            // CDESTNRESDU of the destination row altered
    QString local;                  // outside screens: "SP" or "Outrs"
    IncludedRow included;           // carried from the waste editor through its complement and back
};

// An edit screen as its opener sees it. prepare reads what it is handed from
// the store and fills the screen; false when a row is not there (the opener
// then reports it and stays).
class WasteEditScreen : public core::Screen {
    Q_OBJECT
public:
    using core::Screen::Screen;
    virtual bool prepare(const WasteTask& task) = 0;

    const IncludedRow& included() const { return included_; }
    // The operation the screen was handed; its list hears it on the way back.
    WasteTaskOperation operation() const { return operation_; }
    // Shows the list again, telling it what was done and the row included last.
    void showList();

protected:
    IncludedRow included_;
    WasteOperation operation_ = WasteOperation::None;
};

}  // namespace waste
