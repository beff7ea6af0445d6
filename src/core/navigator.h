#pragma once

#include "core/screen_id.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace core {

struct Context;
class Screen;

// Where declaration screens are shown: the frame window, one screen at a time.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    // Takes the screen; replaces the current one unless beside is set.
    virtual void present(Screen* screen, bool beside = false) = 0;
    virtual Screen* currentScreen() const = 0;
    // The open screen of that form, if any, and bringing it to the front.
    virtual Screen* openScreen(const QString& formName) const = 0;
    virtual void bringForward(Screen* screen) = 0;
    // Closes the host with every screen in it.
    virtual void unload() = 0;
};

// Screens open each other through here, by their ids; the app registers a
// factory for every screen. The by-name forms serve stand-in screens that
// are no screen of the program (tests), and lookups by a name read elsewhere.
class Navigator {
public:
    using Factory = std::function<Screen*(Context&)>;

    explicit Navigator(Context& ctx) : ctx_(ctx) {}

    void registerScreen(ScreenId id, Factory factory) { registerScreen(formName(id), std::move(factory)); }
    void registerScreen(const QString& formName, Factory factory);
    bool has(ScreenId id) const { return has(formName(id)); }
    bool has(const QString& formName) const;
    // Every registered form name, sorted.
    QStringList formNames() const;

    // The host is asked for on each show, so that a closed frame is loaded
    // again; asked with load false, it gives the open host or none.
    void setHostProvider(std::function<ScreenHost*(bool load)> provider) { hostProvider_ = std::move(provider); }

    // Closes the frame, if it is open, with every screen inside it.
    void unloadHost();

    // Creates the named screen and shows it in the host in place of the
    // current one. Beside keeps the current one open and brings an open
    // screen of that form forward instead of creating another. Returns null
    // for an unknown name.
    Screen* show(ScreenId id, bool beside = false) { return show(formName(id), beside); }
    Screen* show(const QString& formName, bool beside = false);
    // The same, with prepare run on the new screen before it is shown (a
    // list filling its edit screen, so that the activation sees the values).
    Screen* showPrepared(ScreenId id, const std::function<void(Screen*)>& prepare)
    {
        return showPrepared(formName(id), prepare);
    }
    Screen* showPrepared(const QString& formName, const std::function<void(Screen*)>& prepare);
    // The same when prepare says the screen can show (it found what it was
    // handed); otherwise the screen is dropped unseen and null is returned.
    Screen* showIfPrepared(ScreenId id, const std::function<bool(Screen*)>& prepare)
    {
        return showIfPrepared(formName(id), prepare);
    }
    Screen* showIfPrepared(const QString& formName, const std::function<bool(Screen*)>& prepare);

    // A screen built by its factory without showing it (pickers, tests).
    Screen* create(ScreenId id) { return create(formName(id)); }
    Screen* create(const QString& formName);

private:
    Context& ctx_;
    QHash<QString, Factory> factories_;
    std::function<ScreenHost*(bool load)> hostProvider_;
};

}  // namespace core
