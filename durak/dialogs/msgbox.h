#pragma once
// How the dialogs tell the person something: a plain message box, an error box with an OK
// button, or a warning. Replaceable, so that the dialogs can be driven without a person.

#include <QString>

#include <functional>

class QWidget;

namespace durak {

enum class MsgKind { Plain, Error, Warning };

using MessageFn = std::function<void(QWidget* parent, MsgKind kind, const QString& text)>;

// Shows the message in a modal message box over the parent.
void ShowMessageBox(QWidget* parent, MsgKind kind, const QString& text);

} // namespace durak
