#include "shell/MDIForm1.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/screen.h"
#include "core/store.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/folders.h"
#include "shell/F1_TelaPrincipal.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

namespace shell {

namespace {
QPointer<MDIForm1> loaded;

// A screen's window. Going away, it first drops its screen's hook: the screen
// is deleted as its child later, when the window is no longer a sub-window.
class ScreenWindow : public QMdiSubWindow {
public:
    using QMdiSubWindow::QMdiSubWindow;
    ~ScreenWindow() override
    {
        if (QWidget* screen = widget())
            disconnect(screen, nullptr, this, nullptr);
    }
    // Closed, it only waits for its deletion.
    bool closed = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        QMdiSubWindow::closeEvent(event);
        closed = event->isAccepted();
    }
};
}

MDIForm1* MDIForm1::instance()
{
    return loaded.data();
}

namespace {

// The letter a caption's "&" marks, lower case; none when it marks none.
QChar accessLetter(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return caption.at(i + 1).toLower();
    }
    return {};
}

// Whether a is drawn above b: of the branches under their closest common
// container, a's comes later (higher) among the container's children.
bool drawnAbove(const QWidget* a, const QWidget* b)
{
    for (const QWidget* up = b; up; up = up->parentWidget())
        if (up == a) {
            return false;  // b lies on a
        } else if (up->isAncestorOf(a)) {
            const QWidget* branchA = a;
            while (branchA->parentWidget() != up)
                branchA = branchA->parentWidget();
            const QWidget* branchB = b;
            if (branchB == up)
                return true;
            while (branchB->parentWidget() != up)
                branchB = branchB->parentWidget();
            const QObjectList& order = up->children();
            return order.indexOf(const_cast<QWidget*>(branchA)) > order.indexOf(const_cast<QWidget*>(branchB));
        }
    return false;
}

}  // namespace

// The shown screen's access keys come before the frame's menu: an Alt+letter
// that a caption of the screen marks acts on that control (a button is
// pressed, a label's box takes the focus), and one whose control is disabled
// does nothing; only a letter the screen does not use opens the menu.
class MDIForm1::ScreenKeysFirst : public QObject {
public:
    explicit ScreenKeysFirst(MDIForm1* frame) : QObject(frame), frame_(frame) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::AltModifier || key->key() < Qt::Key_A || key->key() > Qt::Key_Z ||
            static_cast<QWidget*>(watched)->window() != frame_)
            return false;
        core::Screen* screen = frame_->currentScreen();
        if (!screen)
            return false;
        const QChar letter = QChar(u'a' + (key->key() - Qt::Key_A));
        QWidget* found = nullptr;
        bool marked = false;
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(screen))
                continue;
            QWidget* target = nullptr;
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && accessLetter(b->text()) == letter)
                target = b;
            else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy() && accessLetter(l->text()) == letter)
                target = l->buddy();
            if (!target)
                continue;
            marked = true;
            // Two controls marking the letter: the one drawn on top, as a
            // question panel shown over a list.
            if (w->isEnabled() && target->isEnabled() && (!found || drawnAbove(w, found)))
                found = target;
        }
        if (!marked)
            return false;
        // Taken as a key of the screen, not as the menu's shortcut. It acts
        // as the shortcut would, before the key is delivered: the key itself
        // then types nothing into the box the user is in.
        event->accept();
        if (type == QEvent::ShortcutOverride && found) {
            if (found->focusPolicy() & Qt::TabFocus)
                found->setFocus(Qt::ShortcutFocusReason);
            if (auto* b = qobject_cast<QAbstractButton*>(found); b && b->isEnabled())
                b->animateClick();
        }
        return true;
    }

private:
    MDIForm1* frame_;
};

std::function<core::ScreenHost*(bool)> MDIForm1::hostProvider(core::Context& ctx)
{
    return [&ctx](bool load) -> core::ScreenHost* { return load ? MDIForm1::load(ctx) : MDIForm1::instance(); };
}

MDIForm1* MDIForm1::load(core::Context& ctx)
{
    if (loaded)
        return loaded;
    loaded = new MDIForm1(ctx);
    loaded->MDIForm_Load();
    return loaded;
}

MDIForm1::MDIForm1(core::Context& context) : ctx(context)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Plavendo - [QDX]"));

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea);

    zMenuArquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    zMenuArquivo->setObjectName(QStringLiteral("zMenuArquivo"));
    connect(zMenuArquivo, &QMenu::aboutToShow, this, &MDIForm1::zMenuArquivo_Click);
    zMenuSair = zMenuArquivo->addAction(QStringLiteral("&Sair"));
    zMenuSair->setObjectName(QStringLiteral("zMenuSair"));
    zMenuSair->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(zMenuSair, &QAction::triggered, this, &MDIForm1::zMenuSair_Click);
    mnuAjuda = menuBar()->addAction(QStringLiteral("A&juda (F1)"));
    mnuAjuda->setObjectName(QStringLiteral("mnuAjuda"));
    // F1 anywhere in the frame, whatever control has the focus, is this entry.
    mnuAjuda->setShortcut(QKeySequence(Qt::Key_F1));
    connect(mnuAjuda, &QAction::triggered, this, &MDIForm1::mnuAjuda_Click);
    // F10 opens the menu bar at its first menu, whatever access keys the shown screen takes.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setObjectName(QStringLiteral("menuKey"));
    connect(menuKey, &QShortcut::activated, this, [this] {
        if (menuBar()->isEnabled() && zMenuArquivo->isEnabled())
            menuBar()->setActiveAction(zMenuArquivo->menuAction());
    });
    screenKeys_ = new ScreenKeysFirst(this);
    // Leaving the menu gives the focus back to the screen's control that had it.
    QMenuBar* bar = menuBar();
    const auto giveFocusBack = [this, bar] {
        QTimer::singleShot(0, this, [this, bar] {
            // A click in the frame took the focus where it went.
            QWidget* now = QApplication::focusWidget();
            if (now && now->window() == this && now != bar)
                return;
            core::Screen* screen = currentScreen();
            if (!screen)
                return;
            QWidget* to = screen->focusWidget();
            // A screen the menu has just shown had no control in focus yet: its first one.
            for (QWidget* w = screen->nextInFocusChain(); !to && w && w != screen; w = w->nextInFocusChain())
                if (screen->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                    to = w;
            if (to)
                to->setFocus(Qt::OtherFocusReason);
        });
    };
    connect(zMenuArquivo, &QMenu::aboutToHide, this, giveFocusBack);
    menuFocus_ = connect(qApp, &QApplication::focusChanged, this, [this, bar, giveFocusBack](QWidget* old, QWidget* now) {
        if (!now && old && (old == bar || old == zMenuArquivo) && isVisible())
            giveFocusBack();
        // A screen's window left holding the focus itself, or the focus
        // dropped, as a save turned off the command that had it: a control
        // of the screen takes it, so the keys typed next reach one.
        auto* sub = qobject_cast<QMdiSubWindow*>(now);
        if (!sub && !now && old && old->window() == this)
            for (QWidget* up = old; up && !sub; up = up->parentWidget())
                sub = qobject_cast<QMdiSubWindow*>(up);
        if (sub && sub->mdiArea() == mdiArea)
            QTimer::singleShot(0, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
                QWidget* focus = QApplication::focusWidget();
                if (!sub || (focus != sub && focus) || (!focus && QApplication::activeWindow() != this))
                    return;
                core::Screen* screen = screens_->value(sub.data());
                if (!screen)
                    return;
                // The control that had it, when it is open again; else the first one.
                QWidget* last = screen->focusWidget();
                if (last && last != screen && last->isVisible() && last->isEnabled() &&
                    (last->focusPolicy() & Qt::TabFocus))
                    last->setFocus(Qt::OtherFocusReason);
                else
                    screen->focusFirstField();
            });
    });
}

MDIForm1::~MDIForm1()
{
    disconnect(menuFocus_);
    delete screenKeys_;
}

void MDIForm1::MDIForm_Load()
{
    const bool starting = F1_TelaPrincipal::existing() == nullptr;
    QString refused;
    ctx.gDb.reset();
    core::handled(ctx, [&] {
        try {
            ctx.gDb = core::openStore(platform::storePath());
        } catch (const core::StoreRefused& e) {
            refused = e.message();
        }
    });
    if (!refused.isEmpty())
        ctx.dialogs->msgBox(refused, platform::Buttons::Ok, platform::Icon::Critical, {});
    if (!ctx.gDb) {
        // Nothing of the program may run over a store it cannot read: the
        // start ends here, without the frame or the home screen.
        QTimer::singleShot(0, qApp, [] { F1_TelaPrincipal::endProgram()(); });
        return;
    }
    if (!starting)
        ctx.navigator->show(core::ScreenId::frmQDX);
    else if (core::Screen* list = ctx.navigator->create(core::ScreenId::frmQDX))
        presentUnseen(list);
    showMaximized();
    // The program starts on the home screen: the frame, shown after it, must not hide it.
    if (F1_TelaPrincipal* home = F1_TelaPrincipal::existing(); starting && home) {
        home->raise();
        home->activateWindow();
    }
}

void MDIForm1::present(core::Screen* screen, bool beside)
{
    QMdiSubWindow* sub = takeIn(screen, beside);
    sub->show();
    screen->activate();
}

void MDIForm1::presentUnseen(core::Screen* screen)
{
    unseen_ = takeIn(screen, false);
    // Explicitly: shown with the frame, it would build the screen.
    unseen_->hide();
}

void MDIForm1::showUnseen()
{
    auto* sub = static_cast<ScreenWindow*>(unseen_.data());
    unseen_.clear();
    if (!sub || sub->closed || !screens_->contains(sub))
        return;
    sub->show();
    screens_->value(sub)->activate();
}

QMdiSubWindow* MDIForm1::takeIn(core::Screen* screen, bool beside)
{
    // Another screen beside the waiting list: the list shows as it would have.
    if (beside)
        showUnseen();
    else
        mdiArea->closeAllSubWindows();
    unseen_.clear();
    auto* sub = new ScreenWindow;
    sub->setWidget(screen);
    mdiArea->addSubWindow(sub);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    screens_->insert(sub, screen);
    connect(sub, &QObject::destroyed, [screens = screens_](QObject* gone) { screens->remove(gone); });
    // A screen that unloads itself takes its window with it. The window is
    // whole whenever this runs: it unhooks itself before it is destroyed.
    connect(screen, &QObject::destroyed, sub, [screens = screens_, sub] {
        screens->remove(sub);
        sub->deleteLater();
    });
    return sub;
}

core::Screen* MDIForm1::currentScreen() const
{
    QMdiSubWindow* sub = mdiArea->activeSubWindow();
    if (!sub && !mdiArea->subWindowList().isEmpty())
        sub = mdiArea->subWindowList().constLast();
    return sub ? screens_->value(sub) : nullptr;
}

core::Screen* MDIForm1::openScreen(const QString& formName) const
{
    for (QMdiSubWindow* sub : mdiArea->subWindowList())
        if (core::Screen* screen = screens_->value(sub); screen && screen->formName() == formName)
            return screen;
    return nullptr;
}

void MDIForm1::bringForward(core::Screen* screen)
{
    if (unseen_ && screens_->value(unseen_.data()) == screen) {
        showUnseen();
        return;
    }
    for (QMdiSubWindow* sub : mdiArea->subWindowList())
        if (screens_->value(sub) == screen) {
            mdiArea->setActiveSubWindow(sub);
            screen->activate();
        }
}

void MDIForm1::MDIForm_Resize()
{
    // The home screen follows the frame's state; the first time creates it.
    const bool first = F1_TelaPrincipal::existing() == nullptr;
    F1_TelaPrincipal* home = F1_TelaPrincipal::instance(ctx);
    home->setWindowState(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (!first)
        return;
    home->show();
    // The home screen no longer covering the frame shows what waits behind it.
    platform::onEvent(home, {QEvent::WindowStateChange}, [home, frame = QPointer<MDIForm1>(this)](QEvent*) {
        if (frame && home->isVisible())
            frame->showUnseen();
        return false;
    });
}

void MDIForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        MDIForm_Resize();
    // The frame brought in front by the user shows what waits in it. The
    // activation its own showing gives at the start is taken back by the
    // home screen before the events waiting are through: only one that lasts counts.
    if (event->type() == QEvent::ActivationChange && unseen_ && isActiveWindow())
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow())
                showUnseen();
        });
}

void MDIForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    MDIForm_Resize();
}

void MDIForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // Every screen inside unloads first, as its own close would.
    unseen_.clear();
    mdiArea->closeAllSubWindows();
    QMainWindow::closeEvent(event);
    if (loaded == this)
        loaded = nullptr;
}

void MDIForm1::zMenuArquivo_Click()
{
    core::handled(ctx, [&] { ctx.navigator->show(core::ScreenId::frmQDX, /*beside=*/true); });
}

void MDIForm1::zMenuSair_Click()
{
    close();
}

void MDIForm1::mnuAjuda_Click()
{
    // The active screen's topic; with no screen open, the manual's first page.
    const core::Screen* screen = currentScreen();
    core::showHelp(ctx, screen ? screen->helpTopicInForce() : QString(), screen ? screen->formName() : QString());
}

}  // namespace shell
