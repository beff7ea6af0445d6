#pragma once

#include "core/screen.h"

namespace shell {

// Stands in the declaration's road for a screen this version does not have
// yet: it says so and leads back to the declaration list.
class PlaceholderScreen : public core::Screen {
    Q_OBJECT
public:
    PlaceholderScreen(core::Context& ctx, const QString& formName, const QString& caption);
};

}  // namespace shell
