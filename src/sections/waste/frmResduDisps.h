#pragma once

#include "sections/waste/edit_task.h"

namespace waste {

class frmResduDisps : public WasteEditScreen {
    Q_OBJECT
public:
    explicit frmResduDisps(core::Context& ctx);
    bool prepare(const WasteTask& task) override;
};

}  // namespace waste
