#pragma once

#include "sections/waste/edit_task.h"

namespace waste {

class FrmResduDispsFora : public WasteEditScreen {
    Q_OBJECT
public:
    explicit FrmResduDispsFora(core::Context& ctx);
    bool prepare(const WasteTask& task) override;
};

}  // namespace waste
