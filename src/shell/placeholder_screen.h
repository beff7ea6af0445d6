#pragma once

#include "core/screen.h"

namespace shell {

// Stands in the declaration's road for a screen this version does not have
// yet: it says so, leads back (to the declaration list unless told where)
// and, when given a next screen, goes on to it.
class PlaceholderScreen : public core::Screen {
    Q_OBJECT
public:
    PlaceholderScreen(core::Context& ctx, const QString& formName, const QString& caption,
                      const QString& continueTo = {}, const QString& backTo = QStringLiteral("frmQDX"));
};

}  // namespace shell
