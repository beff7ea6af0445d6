#pragma once

#include <thread>

namespace platform {

// The screens were drawn for an 8.25-point sans-serif face; the system's
// sans-serif face at that size keeps their captions inside their places.
void initAppearance();

// Reads the system's font list on a thread of its own, from construction
// on, while the start goes on with what needs no text (the store, the
// frame); the first text measured waits for the list under the font
// database's own lock. Construct it once the application object exists.
class FontListPreload {
public:
    FontListPreload();
    ~FontListPreload();
    FontListPreload(const FontListPreload&) = delete;
    FontListPreload& operator=(const FontListPreload&) = delete;

private:
    std::thread reader_;
};

}  // namespace platform
