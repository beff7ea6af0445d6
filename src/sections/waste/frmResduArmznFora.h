#pragma once

#include "sections/waste/edit_task.h"

namespace waste {

class frmResduArmznFora : public WasteEditScreen {
    Q_OBJECT
public:
    explicit frmResduArmznFora(core::Context& ctx);
    bool prepare(const WasteTask& task) override;
};

}  // namespace waste
