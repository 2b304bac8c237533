#pragma once
// Drops what the person did while the cards were flying. The card animations run without
// letting window messages through, so clicks and keys made meanwhile wait in the queue;
// handed out afterwards they would be played as moves the person never meant. After each
// animation, and at the few points where the game lets messages through during one, the
// window lets the queue run with the gate shut: painting and everything else goes on, input
// is thrown away.

#include <QObject>

#include <functional>

namespace durak {

class InputGate : public QObject {
public:
    explicit InputGate(QObject* parent = nullptr);
    ~InputGate() override;
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

    // Runs Pump (the game's own message pumping) with the gate shut: every mouse, key, wheel
    // and shortcut event it hands out is dropped, and so is a close asked for by the window
    // system.
    template <class F> void Shut(F&& pump) {
        ++shut_;
        pump();
        --shut_;
    }
    // True while events are let through with the gate shut.
    bool IsShut() const { return shut_ > 0; }
    // Input events dropped so far.
    long long Dropped() const { return dropped_; }

    // Whether an event is input a person made (and so dropped while the gate is shut).
    static bool IsInput(int type);
    // Called when a close asked for by the window system was dropped, so that the window can
    // close once the move is over rather than lose the person's request.
    std::function<void()> OnCloseDropped;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int shut_ = 0;
    long long dropped_ = 0;
};

} // namespace durak
