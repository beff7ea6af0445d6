#pragma once

#include "sections/water_balance/edit_task.h"

namespace water_balance {

class FrmOutrgSuprf : public GrantPointScreen {
    Q_OBJECT
public:
    explicit FrmOutrgSuprf(core::Context& ctx);
    bool prepare(const GrantTask& task) override;
};

}  // namespace water_balance
