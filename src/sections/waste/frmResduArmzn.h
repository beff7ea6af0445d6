#pragma once

#include "sections/waste/edit_task.h"

namespace waste {

class frmResduArmzn : public WasteEditScreen {
    Q_OBJECT
public:
    explicit frmResduArmzn(core::Context& ctx);
    bool prepare(const WasteTask& task) override;
};

}  // namespace waste
