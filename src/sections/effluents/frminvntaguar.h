#pragma once

#include "sections/effluents/edit_task.h"

namespace effluents {

class frminvntaguar : public core::Screen {
    Q_OBJECT
public:
    explicit frminvntaguar(core::Context& ctx);
};

}  // namespace effluents
