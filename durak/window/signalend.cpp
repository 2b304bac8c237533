#include "signalend.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace durak {
namespace {

// The pipe the handler writes to: [0] read by the event loop, [1] written by the handler.
int pipeEnds[2] = {-1, -1};

extern "C" void OnEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request; nothing more is needed.
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

} // namespace

SignalEnd::SignalEnd(QWidget* mainWindow, std::function<bool()> busy, std::function<void()> closing)
    : QObject(mainWindow), main_(mainWindow), busy_(std::move(busy)), closing_(std::move(closing)) {
    if (pipeEnds[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0)
            return;
    }
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGINT, &action, nullptr) != 0 || ::sigaction(SIGTERM, &action, nullptr) != 0)
        return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        while (::read(pipeEnds[0], buffer, sizeof buffer) > 0) {
        }
        Attempt();
    });
}

SignalEnd::~SignalEnd() {
    if (notifier_ == nullptr) return;
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
}

void SignalEnd::Attempt() {
    auto again = [this](int ms) { QTimer::singleShot(ms, this, [this] { Attempt(); }); };
    // Whatever closes from here on (a dialog cancelled at start may close the window itself)
    // closes for the signal.
    if (closing_) closing_();
    if (busy_ && busy_()) {
        again(50);
        return;
    }
    // Dialogs and menus first, so that whatever opened them finishes as after a Cancel.
    bool closedOther = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == main_ || !w->isVisible()) continue;
        closedOther = true;
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    }
    if (closedOther) {
        again(0);
        return;
    }
    if (main_->isVisible() && !main_->close()) again(50);
}

} // namespace durak
