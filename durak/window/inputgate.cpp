/*
 * Watches every event of the application and, while Shut's pump runs, drops input and spontaneous
 * close requests. It counts each dropped event and reports a dropped close through OnCloseDropped.
 */
#include "inputgate.h"

#include <QCoreApplication>
#include <QEvent>

namespace durak {

InputGate::InputGate(QObject* parent) : QObject(parent) {
    // With no application yet, no filter is installed and the gate never drops anything.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

InputGate::~InputGate() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool InputGate::IsInput(int type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

bool InputGate::eventFilter(QObject* watched, QEvent* event) {
    if (shut_ > 0 &&
        (IsInput(event->type()) || (event->type() == QEvent::Close && event->spontaneous()))) {
        ++dropped_;
        event->ignore();
        // The close is ignored as well as filtered, so the window stays open.
        if (event->type() == QEvent::Close && OnCloseDropped) OnCloseDropped();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace durak
