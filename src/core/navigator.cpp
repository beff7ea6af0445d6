/*
 * Maps form names to factories and shows the screens they build in a host obtained from a
 * provider. The showing functions share one course: check the name, get the host, create the
 * screen, prepare it where asked, present it. Until a provider is set nothing can be shown, though
 * create still works.
 */
#include "core/navigator.h"

#include "core/screen.h"

namespace core {

void Navigator::registerScreen(const QString& formName, Factory factory)
{
    factories_.insert(formName, std::move(factory));
}

bool Navigator::has(const QString& formName) const
{
    return factories_.contains(formName);
}

QStringList Navigator::formNames() const
{
    // The hash gives its keys in no fixed order, hence the sort.
    QStringList names = factories_.keys();
    names.sort();
    return names;
}

Screen* Navigator::create(const QString& formName)
{
    const auto it = factories_.constFind(formName);
    return it == factories_.cend() ? nullptr : (*it)(ctx_);
}

void Navigator::unloadHost()
{
    if (!hostProvider_)
        return;
    // Asked with false, so that a closed frame is not loaded merely to be unloaded.
    if (ScreenHost* host = hostProvider_(false))
        host->unload();
}

Screen* Navigator::show(const QString& formName, bool beside)
{
    // The name is checked before the host is asked for, so an unknown one does not load the frame.
    if (!has(formName) || !hostProvider_)
        return nullptr;
    ScreenHost* host = hostProvider_(true);
    if (!host)
        return nullptr;
    if (beside) {
        if (Screen* open = host->openScreen(formName)) {
            host->bringForward(open);
            return open;
        }
    }
    Screen* screen = create(formName);
    if (screen)
        host->present(screen, beside);
    return screen;
}

Screen* Navigator::showPrepared(const QString& formName, const std::function<void(Screen*)>& prepare)
{
    if (!has(formName) || !hostProvider_)
        return nullptr;
    ScreenHost* host = hostProvider_(true);
    if (!host)
        return nullptr;
    Screen* screen = create(formName);
    if (!screen)
        return nullptr;
    if (prepare)
        prepare(screen);
    host->present(screen, false);
    return screen;
}

Screen* Navigator::showIfPrepared(const QString& formName, const std::function<bool(Screen*)>& prepare)
{
    if (!has(formName) || !hostProvider_)
        return nullptr;
    ScreenHost* host = hostProvider_(true);
    if (!host)
        return nullptr;
    Screen* screen = create(formName);
    if (!screen)
        return nullptr;
    if (prepare && !prepare(screen)) {
        // The host has not been given the screen yet, so it has to be deleted here.
        delete screen;
        return nullptr;
    }
    host->present(screen, false);
    return screen;
}

}  // namespace core
