/*
 * Builds the fixed-size player form and drives it in two modes chosen by PassMode: registering a
 * new player, whose name and password are checked and stored into NewChemp, or checking CurChemp's
 * password. FormActivate prepares the edits on each non-spontaneous show, Button1Click routes OK
 * to RegisterClick or CheckClick, and messages go through the replaceable message_ function. Typed
 * passwords are encoded to Windows-1251, zeroed after use, and cleared from the edits whenever the
 * form closes.
 */
#include "passdlg.h"

#include "chemptab.h"
#include "cp1251.h"
#include "passhash.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <optional>
#include <string>

namespace durak {
namespace {

// Gives no value when some character has no Windows-1251 byte; callers treat that as a name or
// password that cannot be stored.
std::optional<std::string> Encode(const QString& text) {
    return UnicodeToCp1251(text.toStdU16String());
}

// Overwrites a copy of a password before it is released.
void Wipe(std::string& s) {
    // Writes through a volatile pointer so the zeroing stores are not dropped as dead before the
    // string is cleared.
    volatile char* p = s.data();
    for (std::size_t i = 0; i < s.size(); ++i) p[i] = 0;
    s.clear();
}

} // namespace

PassTexts PassTextsFrom(const std::function<QString(int id)>& text) {
    PassTexts t;
    const std::pair<int, QString*> ids[] = {
        {30, &t.Caption},
        {99, &t.Label1},
        {100, &t.Label2},
        {101, &t.Label3},
        {64, &t.Ok},
        {65, &t.Cancel},
        {200, &t.WrongPassword},
        {201, &t.PasswordsDiffer},
        {204, &t.NameTaken},
        {205, &t.NameEmpty},
    };
    // A lookup that returns an empty text leaves the default in place, so a missing 204 keeps the
    // built-in name-taken message.
    for (const auto& [id, field] : ids) {
        const QString s = text(id);
        if (!s.isEmpty()) *field = s;
    }
    return t;
}

TPassForm::TPassForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PassForm"));
    setFixedSize(152, 198);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Bevel1 = new QFrame(this);
    Bevel1->setGeometry(6, 6, 140, 146);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);

    auto makeEdit = [this](int top, bool password) {
        auto* edit = new QLineEdit(this);
        edit->setGeometry(14, top, 124, 22);
        if (password) {
            edit->setEchoMode(QLineEdit::Password);
            edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
            // The edit refuses more characters than a stored password can hold.
            edit->setMaxLength(kMaxPassLen);
        }
        return edit;
    };
    auto makeLabel = [this](int top) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText); // texts from the language library
        label->setGeometry(14, top, 124, 16);
        return label;
    };
    Label1 = makeLabel(12);
    Edit1 = makeEdit(28, false);
    Label2 = makeLabel(56);
    MaskEdit1 = makeEdit(72, true);
    Label3 = makeLabel(100);
    MaskEdit2 = makeEdit(116, true);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    // Each label's mnemonic moves focus to the edit below it.
    Label1->setBuddy(Edit1);
    Label2->setBuddy(MaskEdit1);
    Label3->setBuddy(MaskEdit2);

    Button1 = new QPushButton(this);
    Button1->setGeometry(6, 162, 68, 28);
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(78, 162, 68, 28);
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TPassForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // Shows the default texts until the caller sets the language library's.
    SetTexts(texts_);
}

void TPassForm::SetTexts(const PassTexts& texts) {
    texts_ = texts;
    setWindowTitle(texts_.Caption);
    Label1->setText(texts_.Label1);
    Label2->setText(texts_.Label2);
    Label3->setText(texts_.Label3);
    Button1->setText(texts_.Ok);
    Button2->setText(texts_.Cancel);
}

void TPassForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show asked for by the program, not one that comes from the window system, resets the
    // form.
    if (!event->spontaneous()) FormActivate();
}

void TPassForm::FormActivate() {
    ClearPasswords();
    if (PassMode == 1) {
        Edit1->setEnabled(true);
        Edit1->clear();
        Label3->setVisible(true);
        MaskEdit2->setVisible(true);
        Edit1->setFocus();
    } else {
        // Checking mode shows the player's stored name read-only; a name that cannot be decoded
        // shows as empty.
        const auto name = Cp1251ToUnicode(ChempName(CurChemp));
        Edit1->setText(name ? QString::fromStdU16String(*name) : QString());
        Edit1->setEnabled(false);
        Label3->setVisible(false);
        MaskEdit2->setVisible(false);
        MaskEdit1->setFocus();
    }
}

void TPassForm::Button1Click() {
    if (PassMode == 1) {
        RegisterClick();
    } else {
        CheckClick();
    }
}

void TPassForm::RegisterClick() {
    const QString typed = Edit1->text();
    if (typed.isEmpty()) {
        Say(MsgKind::Plain, texts_.NameEmpty);
        Edit1->setFocus();
        return;
    }
    // The stored name keeps only its first characters, so that is what must be new and
    // storable; checking the whole typed name would let two players share one stored name.
    const auto name = Encode(typed.left(kMaxNameLen));
    if (!name) {
        Say(MsgKind::Plain, texts_.NameNotEncodable);
        Edit1->setFocus();
        return;
    }
    // Without a table to compare with, any encodable name is accepted.
    if (ChempTab != nullptr && NameExists(*name, *ChempTab)) {
        Say(MsgKind::Plain, texts_.NameTaken);
        Edit1->setFocus();
        ClearPasswords();
        return;
    }
    // Compared as the full typed strings before encoding; both edits are cleared on a mismatch so
    // the person types the pair again.
    if (MaskEdit1->text() != MaskEdit2->text()) {
        Say(MsgKind::Error, texts_.PasswordsDiffer);
        ClearPasswords();
        MaskEdit1->setFocus();
        return;
    }
    auto password = Encode(MaskEdit1->text().left(kMaxPassLen));
    if (!password) {
        Say(MsgKind::Error, texts_.PasswordNotEncodable);
        ClearPasswords();
        MaskEdit1->setFocus();
        return;
    }
    NewChemp = TChempRec{};
    SetChempName(NewChemp, *name);
    SetPassword(NewChemp, *password);
    // The encoded copy is zeroed once the digest is in NewChemp, since SetPassword keeps only a
    // salt and digest.
    Wipe(*password);
    accept();
}

void TPassForm::CheckClick() {
    auto typed = Encode(MaskEdit1->text());
    // A password that cannot be encoded cannot be anyone's, so it is reported as wrong just like a
    // mismatch.
    const bool ok = typed && CheckPassword(CurChemp, *typed);
    if (typed) Wipe(*typed);
    if (!ok) {
        Say(MsgKind::Error, texts_.WrongPassword);
        MaskEdit1->clear();
        MaskEdit1->setFocus();
        return;
    }
    accept();
}

void TPassForm::done(int r) {
    // Nothing typed as a password outlives the showing.
    ClearPasswords();
    QDialog::done(r);
}

void TPassForm::ClearPasswords() {
    MaskEdit1->clear();
    MaskEdit2->clear();
}

// An empty message function set through SetMessageFn silences the form.
void TPassForm::Say(MsgKind kind, const QString& text) {
    if (message_) message_(this, kind, text);
}

} // namespace durak
