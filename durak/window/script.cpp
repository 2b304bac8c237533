/*
 * Drives the main window from a list of script lines on a timer that fires every kTickMs. Each
 * tick first waits out animation and a busy or locked game, then skips blank and '#' lines and
 * gives one real line to step(). step() returns false to mean "not yet", so tick() retries the
 * same line and counts waited ticks. menuSent_ carries the two phases of a menu step across ticks.
 * fail() reports the line, stops the timer and asks the event loop to exit with code 3.
 */
#include "script.h"

#include "btn3d.h"
#include "card.h"
#include "mainform.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace durak {
namespace {

constexpr int kTickMs = 40;
// 20000 / 40 = 500 ticks, that is 20 seconds of a step not succeeding before the script fails.
constexpr int kPatienceTicks = 20000 / kTickMs;

// Press and release are posted rather than sent, so the click happens once the event loop runs
// after this tick returns. The release carries NoButton because no button is held after it.
void PostClick(QWidget* w, QPoint at) {
    const QPointF local(at);
    const QPointF global = w->mapToGlobal(local);
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

void PostClick(QWidget* w) {
    PostClick(w, w->rect().center());
}

// The window steps act on: the dialog or menu on top, else the main window.
QWidget* Top(TForm1& form) {
    // The popup is checked before the modal, so a menu opened over a dialog gets the step.
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return &form;
}

} // namespace

// The runner is the form's child and the timer is the runner's, so both end with the main window;
// ticking starts at once.
ScriptRunner::ScriptRunner(TForm1& form, const QStringList& lines)
    : QObject(&form), form_(form), lines_(lines), timer_(new QTimer(this)) {
    connect(timer_, &QTimer::timeout, this, [this] { tick(); });
    timer_->start(kTickMs);
}

void ScriptRunner::fail(const QString& why) {
    // at_ counts from zero, so it is shown one higher.
    std::fprintf(stderr, "durak: script line %d: %s\n", at_ + 1, why.toLocal8Bit().constData());
    timer_->stop();
    QCoreApplication::exit(3);
}

void ScriptRunner::tick() {
    // Nothing is done while the cards fly or a deal is under way.
    if (form_.Animating() || form_.Game.Busy || form_.Game.TableLocked()) return;
    while (at_ < lines_.size()) {
        const QString line = lines_[at_].trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            ++at_;
            continue;
        }
        // A fail() inside step has already stopped the timer; waited_ counts only consecutive
        // ticks on this line.
        if (!step(line.split(' ', Qt::SkipEmptyParts))) {
            if (++waited_ > kPatienceTicks) fail(QStringLiteral("waited too long: ") + line);
            return;
        }
        ++at_;
        waited_ = 0;
        // Reset so that the next menu step triggers its own action.
        menuSent_ = false;
        // One step a tick, so that what a step started can happen first.
        return;
    }
    // All lines are done: the timer stops, but the program keeps running.
    timer_->stop();
}

// w is never empty, because tick() skips empty lines and splits with SkipEmptyParts.
bool ScriptRunner::step(const QStringList& w) {
    const QString& what = w[0];
    if (what == "click" && w.size() == 2) {
        auto* target = Top(form_)->findChild<QWidget*>(w[1]);
        if (target == nullptr || !target->isVisible() || !target->isEnabled()) return false;
        PostClick(target);
        return true;
    }
    if (what == "text" && w.size() >= 2) {
        auto* edit = Top(form_)->findChild<QLineEdit*>(w[1]);
        if (edit == nullptr || !edit->isVisible()) return false;
        // The words after the name are joined with single spaces, so runs of spaces in the text
        // become one.
        edit->setText(QStringList(w.mid(2)).join(' '));
        return true;
    }
    if (what == "menu" && (w.size() == 2 || w.size() == 3)) {
        if (!menuSent_) {
            // A dialog still open from an earlier step holds the menu back until it closes.
            if (QApplication::activeModalWidget() != nullptr) return false;
            QAction* a = form_.Action(w[1]);
            if (a == nullptr) {
                fail(QStringLiteral("no menu item ") + w[1]);
                return false;
            }
            // Queued, so that a dialog it opens runs its own loop outside this step.
            QTimer::singleShot(0, a, &QAction::trigger);
            menuSent_ = true;
            // Without a dialog name the step is done once triggered. With one, later ticks only
            // check for that dialog, and menuSent_ keeps the action from being triggered again.
            return w.size() == 2;
        }
        QWidget* modal = QApplication::activeModalWidget();
        return modal != nullptr && modal->objectName() == w[2] && modal->isVisible();
    }
    if (what == "accept" && w.size() == 1) {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return false;
        QTimer::singleShot(0, dialog, &QDialog::accept);
        return true;
    }
    // playOnce() returns true only once the game is over, so the same line runs every tick, one
    // click at a time.
    if (what == "play" && w.size() == 1) return playOnce();
    if (what == "shot" && w.size() == 2) {
        QScreen* screen = QGuiApplication::primaryScreen();
        // On a failed save fail() has already stopped everything, so returning true does not
        // advance a live script.
        if (screen == nullptr || !screen->grabWindow(0).save(w[1], "PNG"))
            fail(QStringLiteral("cannot save ") + w[1]);
        return true;
    }
    if (what == "mark" && w.size() == 2) {
        QFile f(w[1]);
        // WriteOnly truncates, and f closes on scope exit, leaving an empty file.
        if (!f.open(QIODevice::WriteOnly)) fail(QStringLiteral("cannot write ") + w[1]);
        return true;
    }
    fail(QStringLiteral("not understood"));
    return false;
}

bool ScriptRunner::playOnce() {
    // The game is over once the champions table comes up after it.
    QWidget* modal = QApplication::activeModalWidget();
    // The champions table is the only modal that ends the play step.
    if (modal != nullptr && modal->objectName() == "ChempForm") return true;
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        // The covering menu: its first choice.
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator() && a->isEnabled()) {
                PostClick(menu, menu->actionGeometry(a).center());
                break;
            }
        }
        return false;
    }
    // Any other dialog blocks play; nothing is clicked until it closes.
    if (modal != nullptr) return false;
    for (const TKart& k : form_.Game.MyKarts) {
        // The first card in hand for which HotMouse holds is clicked.
        if (form_.HotMouse(k.Tag)) {
            PostClick(form_.CardControl(k.Tag));
            return false;
        }
    }
    // Buttons 4, 3, 1, 5 are tried in that order; only the first visible one is clicked.
    for (int b : {4, 3, 1, 5}) {
        if (!form_.Buttons[static_cast<std::size_t>(b)]->isHidden()) {
            PostClick(form_.Buttons[static_cast<std::size_t>(b)]);
            return false;
        }
    }
    return false;
}

} // namespace durak
