#pragma once
// The name and password form: registers a new player (name, password, confirmation) or asks
// a player for the password before the player is chosen, reset or deleted.

#include "chempfile.h"
#include "msgbox.h"

#include <QDialog>
#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace durak {

// The form's texts; the defaults are the Russian ones until the language library's are set.
struct PassTexts {
    QString Caption = QStringLiteral("Игрок");
    QString Label1 = QStringLiteral("Имя");
    QString Label2 = QStringLiteral("Пароль");
    QString Label3 = QStringLiteral("Ещё раз");
    QString Ok = QStringLiteral("OK");
    QString Cancel = QStringLiteral("Отмена");
    QString WrongPassword = QStringLiteral("Неверный пароль!");                       // 200
    QString PasswordsDiffer = QStringLiteral("Пароль и подтверждение не совпадают!"); // 201
    QString NameTaken = QStringLiteral("Такое имя уже есть в таблице.");              // 204
    QString NameEmpty = QStringLiteral("Введите имя игрока.");                        // 205
    // Names and passwords are kept in a single-byte code page of Cyrillic and Latin letters.
    QString NameNotEncodable =
        QStringLiteral("В имени есть знаки, которые нельзя сохранить в таблице. Используйте "
                       "русские и латинские буквы, цифры и знаки препинания.");
    QString PasswordNotEncodable =
        QStringLiteral("В пароле есть знаки, которые нельзя сохранить. Используйте русские и "
                       "латинские буквы, цифры и знаки препинания.");
};

// The texts by their numbers in the language library: caption 30, labels 99..101, buttons
// 64 and 65, messages 200, 201, 204, 205. A number the lookup gives no text for keeps its
// default.
PassTexts PassTextsFrom(const std::function<QString(int id)>& text);

class TPassForm : public QDialog {
    Q_OBJECT
public:
    explicit TPassForm(QWidget* parent = nullptr);

    // 1 registers a new player, 0 checks the password of `CurChemp`.
    int PassMode = 0;
    // The player whose password is asked for.
    TChempRec CurChemp;
    // The table whose names a new player must not repeat.
    const TChempTab* ChempTab = nullptr;
    // The player registered when the form closed with OK in mode 1: the name cut to 25
    // characters, the password in digest form, no games and rating 0.5.
    TChempRec NewChemp;

    void SetTexts(const PassTexts& texts);
    const PassTexts& Texts() const { return texts_; }
    void SetMessageFn(MessageFn fn) { message_ = std::move(fn); }

    // Prepares the edits for the mode; runs whenever the form is shown.
    void FormActivate();
    // The OK button: checks what was typed and closes with OK when it passes.
    void Button1Click();

    QFrame* Bevel1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLineEdit* MaskEdit1;
    QLabel* Label3;
    QLineEdit* MaskEdit2;
    QPushButton* Button1;
    QPushButton* Button2;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Say(MsgKind kind, const QString& text);
    void ClearPasswords();
    void RegisterClick();
    void CheckClick();

    PassTexts texts_;
    MessageFn message_ = ShowMessageBox;
};

} // namespace durak
