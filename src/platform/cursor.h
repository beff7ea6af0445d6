#pragma once

namespace platform {

// The hourglass during database work, as a scope.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Back to the default arrow, whatever was set before (the error routine's job).
void restoreDefaultCursor();
bool isWaitCursor();

}  // namespace platform
