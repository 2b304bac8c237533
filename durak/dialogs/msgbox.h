#pragma once
// How the dialogs tell the person something: a plain message box, a note, an error box with
// an OK button, or a warning. Replaceable, so that the dialogs can be driven without a person.

#include <QString>

#include <functional>

class QWidget;

namespace durak {

enum class MsgKind { Plain, Information, Error, Warning };

using MessageFn = std::function<void(QWidget* parent, MsgKind kind, const QString& text)>;

// Shows the message in a modal message box over the parent, titled as SetMessageTitle said.
void ShowMessageBox(QWidget* parent, MsgKind kind, const QString& text);

// The title of every message box: the program's name as the main window shows it. Until it
// is set, the application's display name.
void SetMessageTitle(const QString& title);
QString MessageTitle();

} // namespace durak
