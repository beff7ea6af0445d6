#pragma once

#include <QString>

namespace platform {

// The text as a search compares it: letter case and accents ignored. The
// manual's search and the store's FOLDED() both go through it.
QString folded(const QString& text);

}  // namespace platform
