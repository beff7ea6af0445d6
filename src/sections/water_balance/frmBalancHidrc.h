#pragma once

#include "core/screen.h"

namespace water_balance {

class frmBalancHidrc : public core::Screen {
    Q_OBJECT
public:
    explicit frmBalancHidrc(core::Context& ctx);
};

}  // namespace water_balance
