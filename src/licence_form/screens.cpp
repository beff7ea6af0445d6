#include "licence_form/screens.h"

#include "core/navigator.h"

namespace licence_form {

void registerScreens(core::Navigator&)
{
}

}  // namespace licence_form
