/*
 * Declares the own-premises storage form of DestinationScreen, adding just a constructor.
 */
#pragma once

#include "sections/waste/destination_screen.h"

namespace waste {

class frmResduArmzn : public DestinationScreen {
    Q_OBJECT
public:
    explicit frmResduArmzn(core::Context& ctx);
};

}  // namespace waste
