#include "shell/session_end.h"

#include "core/context.h"
#include "shell/F1_TelaPrincipal.h"
#include "shell/MDIForm1.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace shell {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Where the handler writes; read by the loop.
volatile sig_atomic_t wakeFd = -1;

void onSignal(int)
{
    // Only what is safe in a handler: one byte into the pipe.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd, &byte, 1);
    errno = saved;
}

}  // namespace

void closeProgram()
{
    if (MDIForm1* frame = MDIForm1::instance())
        frame->close();
    if (F1_TelaPrincipal* home = F1_TelaPrincipal::existing())
        home->close();
    QApplication::closeAllWindows();
    F1_TelaPrincipal::endProgram()();
}

SessionEnd::SessionEnd()
{
    // Not inherited by the programs this one starts.
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        wake_[0] = wake_[1] = -1;
    } else {
        wakeFd = wake_[1];
        notifier_ = new QSocketNotifier(wake_[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            char bytes[64];
            while (::read(wake_[0], bytes, sizeof bytes) > 0) {
            }
            end();
        });
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int i = 0; i < 3; ++i) {
            ::sigaction(kSignals[i], nullptr, &previous_[i]);
            if (previous_[i].sa_handler != SIG_IGN)
                ::sigaction(kSignals[i], &action, nullptr);
        }
    }
#ifndef QT_NO_SESSIONMANAGER
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // Every save is committed as it is made; what the session ends is
        // the screens, whose close may show a box: only with its leave.
        // Without it the session's own end (its signal) closes them later.
        if (!manager.allowsInteraction())
            return;
        end();
        manager.release();
    });
#endif
}

SessionEnd::~SessionEnd()
{
    if (wake_[1] < 0)
        return;
    for (int i = 0; i < 3; ++i)
        ::sigaction(kSignals[i], &previous_[i], nullptr);
    wakeFd = -1;
    delete notifier_;
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void SessionEnd::end()
{
    // A second signal while a screen's close waits on its box is the same end.
    if (ending_)
        return;
    ending_ = true;
    closeProgram();
    ending_ = false;
}

int runProgram(core::Context& ctx)
{
    const int rc = QApplication::exec();
    ctx.gDb.reset();
    return rc;
}

}  // namespace shell
