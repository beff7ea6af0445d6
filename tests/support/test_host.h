#pragma once

#include "core/navigator.h"
#include "core/screen.h"

#include <QPointer>
#include <QStringList>

namespace testing_support {

// A frame for screen tests: one screen at a time, shown as a window of its
// own; it records which forms were shown and whether it was unloaded.
class TestHost : public core::ScreenHost {
public:
    explicit TestHost(core::Navigator& navigator);
    ~TestHost() override;

    void present(core::Screen* screen, bool beside) override;
    core::Screen* currentScreen() const override { return current_; }
    core::Screen* openScreen(const QString& formName) const override;
    void bringForward(core::Screen* screen) override;
    void unload() override;

    // Registers a bare screen under a form name, standing in for one built elsewhere.
    void standIn(const QString& formName);

    QStringList shown;
    int unloads = 0;

private:
    core::Navigator& navigator_;
    QPointer<core::Screen> current_;
};

}  // namespace testing_support
