#pragma once

#include <QString>

namespace core {

// The store copied beside itself before its upgrade. An upgrade cut short
// (the program killed, the power gone) leaves the store as it was and its
// copy beside it: the copy that is byte for byte the store stands for this
// upgrade too, rather than one more of it at every try. A copy cut short is
// never taken for one: it is written under another name first, and removed
// when it fails. Throws StoreRefused when the disk has no room for it, and
// the engine's error for any other failure.
void backUpForUpgrade(const QString& path);

}  // namespace core
