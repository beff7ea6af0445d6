#pragma once

namespace core {
class Navigator;
}

namespace report {

void registerScreens(core::Navigator& navigator);

}  // namespace report
