#pragma once

#include "core/screen.h"

namespace chimney_pollutants {

// The water-use screens that lead to the pollutant list have not come yet:
// each says so and goes on to the list.
class StandIn : public core::Screen {
    Q_OBJECT
public:
    StandIn(core::Context& ctx, const QString& formName, const QString& caption);
};

}  // namespace chimney_pollutants
