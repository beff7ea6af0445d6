/*
 * Derives from DestinationScreen and declares nothing beyond its constructor.
 */
#pragma once

#include "sections/waste/destination_screen.h"

namespace waste {

class frmResduDisps : public DestinationScreen {
    Q_OBJECT
public:
    explicit frmResduDisps(core::Context& ctx);
};

}  // namespace waste
