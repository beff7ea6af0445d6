/*
 * Hands itself to the navigator as the host, whatever flag the provider is called with. Presenting
 * a screen closes the one before it and makes the new one current. The current screen is held by a
 * QPointer, which turns null when the screen is deleted, so later calls and the destructor do not
 * reach a dead one.
 */
#include "support/test_host.h"

#include "support/widgets.h"

namespace testing_support {

TestHost::TestHost(core::Navigator& navigator) : navigator_(navigator)
{
    navigator_.setHostProvider([this](bool) { return this; });
}

TestHost::~TestHost()
{
    delete current_.data();
    // Runs deletions already queued now, not in a later test.
    settle();
}

void TestHost::present(core::Screen* screen, bool)
{
    if (current_)
        current_->close();
    current_ = screen;
    shown << screen->formName();
    // No event loop may run here: the screen that asked is still inside its handler.
    screen->show();
    screen->activateWindow();
    QApplication::setActiveWindow(screen);
    screen->activate();
}

core::Screen* TestHost::openScreen(const QString& formName) const
{
    return current_ && current_->formName() == formName ? current_.data() : nullptr;
}

void TestHost::bringForward(core::Screen* screen)
{
    screen->activate();
}

void TestHost::unload()
{
    ++unloads;
    if (current_)
        current_->close();
    current_ = nullptr;
}

void TestHost::standIn(const QString& formName)
{
    navigator_.registerScreen(formName, [formName](core::Context& ctx) { return new core::Screen(ctx, formName); });
}

}  // namespace testing_support
