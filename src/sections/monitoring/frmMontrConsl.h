#pragma once

#include "core/screen.h"

namespace monitoring {

class frmMontrConsl : public core::Screen {
    Q_OBJECT
public:
    explicit frmMontrConsl(core::Context& ctx);
};

}  // namespace monitoring
