#include "msgbox.h"

#include <QApplication>
#include <QMessageBox>

namespace durak {

void ShowMessageBox(QWidget* parent, MsgKind kind, const QString& text) {
    const QString title = QApplication::applicationDisplayName();
    switch (kind) {
    case MsgKind::Plain: {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
        box.exec();
        break;
    }
    case MsgKind::Error:
        QMessageBox::critical(parent, title, text, QMessageBox::Ok);
        break;
    case MsgKind::Warning:
        QMessageBox::warning(parent, title, text);
        break;
    }
}

} // namespace durak
