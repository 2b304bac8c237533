#pragma once
// Ends the program on SIGINT and SIGTERM as closing the main window does: open dialogs and
// menus are closed first (as cancelled), then the main window, which writes the settings.
// While the game is in the middle of a move the close waits until the move is over.
//
// The signal handler only writes a byte to a pipe; the window's event loop reads it.

#include <QObject>

#include <functional>

class QSocketNotifier;
class QWidget;

namespace durak {

class SignalEnd : public QObject {
public:
    // Busy says whether the game is in the middle of something that must not be cut;
    // `closing` (when given) is called when a signal starts the ending, so that the window can
    // end without asking anything of a person who is not there.
    SignalEnd(QWidget* mainWindow, std::function<bool()> busy, std::function<void()> closing = {});
    ~SignalEnd() override;
    SignalEnd(const SignalEnd&) = delete;
    SignalEnd& operator=(const SignalEnd&) = delete;

    // False when the handlers could not be installed.
    bool Installed() const { return notifier_ != nullptr; }

    // One step of ending: what the arrival of a signal starts, repeated until the main
    // window is closed.
    void Attempt();

private:
    QWidget* main_;
    std::function<bool()> busy_;
    std::function<void()> closing_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace durak
