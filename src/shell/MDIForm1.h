#pragma once

#include "core/navigator.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;

namespace core {
struct Context;
}

namespace shell {

// The frame window: opens the shared connection and holds the declaration
// screens, one at a time. Closing it never ends the program.
class MDIForm1 : public QMainWindow, public core::ScreenHost {
    Q_OBJECT
public:
    // The frame's one instance, loaded first when it is not (which opens the
    // store and shows the declaration list).
    static MDIForm1* load(core::Context& ctx);
    ~MDIForm1() override;
    static MDIForm1* instance();
    // What the navigator asks for its host: the frame, loaded when asked to.
    static std::function<core::ScreenHost*(bool load)> hostProvider(core::Context& ctx);

    void present(core::Screen* screen, bool beside = false) override;
    core::Screen* currentScreen() const override;
    core::Screen* openScreen(const QString& formName) const override;
    void bringForward(core::Screen* screen) override;
    void unload() override { close(); }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class ScreenKeysFirst;
    explicit MDIForm1(core::Context& ctx);
    void MDIForm_Load();
    void MDIForm_Resize();
    // The screen in its window, which is not shown yet.
    QMdiSubWindow* takeIn(core::Screen* screen, bool beside);
    // The start's list waits hidden behind the home screen until it is first
    // seen: the frame coming in front, the home screen leaving, or the list
    // asked for again.
    void presentUnseen(core::Screen* screen);
    void showUnseen();
    void zMenuArquivo_Click();
    void zMenuSair_Click();
    void mnuAjuda_Click();

    core::Context& ctx;
    QMdiArea* mdiArea;
    QMenu* zMenuArquivo;
    QAction* zMenuSair;
    QAction* mnuAjuda;
    // Each sub-window's screen as it was handed in, so that a window whose
    // screen is going away is never cast back to a screen. Shared with the
    // handlers that drop entries, which may run while the frame is destroyed.
    std::shared_ptr<QHash<const QObject*, core::Screen*>> screens_ =
        std::make_shared<QHash<const QObject*, core::Screen*>>();
    // Let go before the frame is taken apart: closing it moves the focus.
    ScreenKeysFirst* screenKeys_ = nullptr;
    QMetaObject::Connection menuFocus_;
    QPointer<QMdiSubWindow> unseen_;
};

}  // namespace shell
