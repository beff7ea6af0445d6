#pragma once

#include "sections/waste/outside_screen.h"

namespace waste {

// Treatment or disposal of a waste at an outside receiver.
class FrmResduDispsFora : public OutsideScreen {
    Q_OBJECT
public:
    explicit FrmResduDispsFora(core::Context& ctx);
};

}  // namespace waste
