/*
 * Keeps one process-wide message-box title and shows modal, plain-text message boxes with it;
 * MessageTitle falls back to the application's display name while no title is set.
 */
#include "msgbox.h"

#include <QApplication>
#include <QMessageBox>

namespace durak {
namespace {

// A function-local static, so the title exists on first use and is shared by every caller.
QString& Title() {
    static QString title;
    return title;
}

} // namespace

void SetMessageTitle(const QString& title) {
    Title() = title;
}

QString MessageTitle() {
    return Title().isEmpty() ? QApplication::applicationDisplayName() : Title();
}

void ShowMessageBox(QWidget* parent, MsgKind kind, const QString& text) {
    const QString title = MessageTitle();
    switch (kind) {
    case MsgKind::Plain: {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
        // Plain text, so a message taken from the language library is shown as written and never
        // read as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
        break;
    }
    case MsgKind::Information:
    case MsgKind::Error:
    case MsgKind::Warning: {
        const QMessageBox::Icon icon = kind == MsgKind::Information ? QMessageBox::Information
                                       : kind == MsgKind::Error     ? QMessageBox::Critical
                                                                    : QMessageBox::Warning;
        QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        break;
    }
    }
}

} // namespace durak
