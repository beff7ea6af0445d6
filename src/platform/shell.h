#pragma once

#include <QUrl>

#include <functional>

namespace platform {

// Pages handed to the user's own browser.
namespace Shell {

// Returns false when the page could not be handed over.
bool openUrl(const QUrl& url);

// Tests record the pages instead of opening them; an empty function restores
// the real hand-over.
void setRecorder(std::function<bool(const QUrl&)> recorder);

}  // namespace Shell
}  // namespace platform
