#pragma once

#include "core/screen.h"

namespace water_balance {

class FrmOutrgConsl : public core::Screen {
    Q_OBJECT
public:
    explicit FrmOutrgConsl(core::Context& ctx);
};

}  // namespace water_balance
