#pragma once

#include <future>
#include <thread>

namespace platform {

// The screens were drawn for an 8.25-point sans-serif face; the system's
// sans-serif face at that size keeps their captions inside their places.
void initAppearance();

// Loads the system's font configuration on a thread of its own, from
// construction on. It needs no application object: constructed before it,
// the configuration loads while the application object is made.
class FontConfigPreload {
public:
    FontConfigPreload();
    // Until the configuration is loaded.
    void wait() const;

private:
    std::shared_future<void> loaded_;
};

// Reads the system's font list on a thread of its own, from construction
// on, while the start goes on with what needs no text (the store, the
// frame); the first text measured waits for the list under the font
// database's own lock. Construct it once the application object exists;
// the configuration must outlive it.
class FontListPreload {
public:
    explicit FontListPreload(const FontConfigPreload& config);
    ~FontListPreload();
    FontListPreload(const FontListPreload&) = delete;
    FontListPreload& operator=(const FontListPreload&) = delete;

private:
    std::thread reader_;
};

}  // namespace platform
