#pragma once

#include "core/screen.h"

namespace monitoring {

class frmMontrEmissConsl : public core::Screen {
    Q_OBJECT
public:
    explicit frmMontrEmissConsl(core::Context& ctx);
};

}  // namespace monitoring
