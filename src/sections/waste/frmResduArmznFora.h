#pragma once

#include "sections/waste/outside_screen.h"

namespace waste {

// Storage of a waste at an outside receiver.
class frmResduArmznFora : public OutsideScreen {
    Q_OBJECT
public:
    explicit frmResduArmznFora(core::Context& ctx);
};

}  // namespace waste
