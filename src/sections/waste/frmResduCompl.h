#pragma once

#include "sections/waste/edit_task.h"

namespace waste {

class frmResduCompl : public WasteEditScreen {
    Q_OBJECT
public:
    explicit frmResduCompl(core::Context& ctx);
    bool prepare(const WasteTask& task) override;
};

}  // namespace waste
