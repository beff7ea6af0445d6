#pragma once

#include "sections/waste/edit_task.h"

namespace waste {

class frmResdu : public WasteEditScreen {
    Q_OBJECT
public:
    explicit frmResdu(core::Context& ctx);
    bool prepare(const WasteTask& task) override;
};

}  // namespace waste
