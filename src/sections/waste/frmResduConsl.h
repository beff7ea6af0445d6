#pragma once

#include "sections/waste/edit_task.h"

namespace waste {

class frmResduConsl : public core::Screen {
    Q_OBJECT
public:
    explicit frmResduConsl(core::Context& ctx);
};

}  // namespace waste
