#pragma once

#include <QObject>

#include <csignal>

namespace core {
struct Context;
}

class QSocketNotifier;

namespace shell {

// Ends the program as its user does from the home screen: the frame closes
// with every screen in it, each as its own close leaves it, then the home
// screen and every other window of the program; then the program ends.
void closeProgram();

// While it lives, SIGTERM, SIGHUP and SIGINT end the program through
// closeProgram instead of killing it on the spot: the handler only wakes
// the event loop, which then closes the program. A signal ignored when it
// was made (a program started under nohup) stays ignored. The session
// manager's request to commit data ends the program the same way where the
// session lets it show its boxes. One at a time.
class SessionEnd : public QObject {
public:
    SessionEnd();
    ~SessionEnd() override;

private:
    void end();

    int wake_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction previous_[3] = {};
    bool ending_ = false;
};

// The program's event loop, until the program ends; then the store is
// closed, which writes the mark that spares the next start its check.
int runProgram(core::Context& ctx);

}  // namespace shell
