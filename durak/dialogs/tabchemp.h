#pragma once
// The champions table form: lists the players with their wins, games and rating, and lets
// the person choose, register, reset or delete a player. Shown in one of three modes: 0 to
// choose a player at start, 1 to view from the menu, 2 after a finished game.

#include "chemptab.h"
#include "msgbox.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QFrame;
class QPushButton;

namespace durak {

class TChempGrid;
class TPassForm;

// The form's texts; the defaults are the Russian ones until the language library's are set.
struct ChempTexts {
    QString Caption = QStringLiteral("Таблица чемпионов");                           // 29
    QString New = QStringLiteral("Новый");                                           // 90
    QString Reset = QStringLiteral("Обнулить");                                      // 91
    QString Delete = QStringLiteral("Удалить");                                      // 92
    QString Close = QStringLiteral("Закрыть");                                       // 93
    QString Ok = QStringLiteral("Дальше");                                           // 94
    QString HeadName = QStringLiteral("Имя");                                        // 95
    QString HeadGames = QStringLiteral("Игры");                                      // 96
    QString HeadWins = QStringLiteral("Победы");                                     // 97
    QString HeadRating = QStringLiteral("Балл");                                     // 98
    QString NoPlayerSelected = QStringLiteral("Сначала выберите игрока в таблице."); // 206
    // The file could not be written; followed by the file's path and the reason.
    QString WriteFailed = QStringLiteral("Не удалось записать таблицу чемпионов.");
    // A file that could not be read is not written over; follows the path.
    QString NotRead =
        QStringLiteral("Файл таблицы чемпионов не удалось прочитать, он оставлен как есть:");
    // The file failed its checks; followed by the path it was kept under.
    QString FileDamaged = QStringLiteral(
        "Файл таблицы чемпионов повреждён, таблица начата заново. Старый файл сохранён как");
    // The question before a player's results are cleared (%1 the name) and its two answers;
    // the clearing answer carries a mnemonic, the only key that gives it.
    QString ResetQuestion =
        QStringLiteral("Обнулить результаты игрока «%1»?\nЕго игры, победы и балл станут "
                       "нулевыми, вернуть их будет нельзя.");
    QString ResetYes = QStringLiteral("&Обнулить");
    QString ResetNo = QStringLiteral("Отмена");
};

// The table's own texts (not in the language library) in language 1 or 2, over `texts`.
void SetOwnChempTexts(ChempTexts& texts, int language);

// Asks whether the results of the named player are to be cleared. The box says what clearing
// does; its default and focused answer keeps the results, and the clearing answer takes no
// keyboard focus, so Space, Enter, Tab and Escape never give it: only its mnemonic or the
// mouse do. True when the person chose to clear.
bool AskResetChemp(QWidget* parent, const ChempTexts& texts, const QString& name);

// The texts by their numbers in the language library: caption 29, buttons 90..94, headings
// 95..98, message 206. A number the lookup gives no text for keeps its default.
ChempTexts ChempTextsFrom(const std::function<QString(int id)>& text);

// How the current player came over to the table of another file (TChempForm::CarryOver).
enum class ChempCarry {
    NoPlayer, // no player was chosen: nothing to carry
    Found,    // the table holds the player, with the same password: that record is current
    Added,    // the table lacked the player: a record of the same name and password, with no
              // games yet, was added to it and is current
    Taken,    // the name (or the same name in other letter case) belongs to a record with
              // another password: the person must choose anew; no player is current
};

class TChempForm : public QDialog {
    Q_OBJECT
public:
    // Uses the given password form, or a form of its own when there is none.
    explicit TChempForm(TPassForm* passForm = nullptr, QWidget* parent = nullptr);

    // The current player: copied in before a showing and read back after it.
    TChempRec CurChemp;
    // 0 choose a player, 1 view, 2 after a game.
    std::uint8_t ChempMode = 0;
    // The table as last read, in file order.
    TChempTab ChempTab;
    // The table's file; beside the program unless set otherwise.
    ChempStore Store;

    // Shows the table modally in a mode with the current player's record, which is updated;
    // returns the modal result.
    int ShowModal(TChempRec& curChemp, int mode);

    void SetTexts(const ChempTexts& texts);
    // A note after the caption (empty: none): the window names the computer's strength there
    // when it plays strong, since the records add up games against either strength.
    void SetNote(const QString& note);
    const ChempTexts& Texts() const { return texts_; }
    void SetMessageFn(MessageFn fn) { message_ = std::move(fn); }
    // How the password form is shown (its fields already set); returns its modal result.
    void SetPassFormRunner(std::function<int(TPassForm&)> run) { runPass_ = std::move(run); }
    TPassForm& PassForm() { return *passForm_; }
    // How the question before a reset is asked (the player's name given); empty: the real
    // question box (AskResetChemp).
    void SetResetAsker(std::function<bool(const QString& name)> ask);

    // The table of Store's path becomes the one the current player `cur` is scored in: the
    // player's record there is taken, or added when the table has none, or, when the name is
    // another's there, `cur` is left without a player.
    ChempCarry CarryOver(TChempRec& cur);

    void ReadTab();
    bool WriteTab();
    void ShowTab();

    void FormActivate();
    void BNewClick();
    void BResetClick();
    void BDeleteClick();
    void Button1Click();
    void StringGrid1DblClick();

    TChempGrid* StringGrid1;
    QFrame* Bevel1;
    QPushButton* BNew;
    QPushButton* BReset;
    QPushButton* BDelete;
    QPushButton* BClose;
    QPushButton* BOK;

signals:
    // A player's results were cleared: the scores of the running match start again from 0.
    void ScoresReset();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int SelectedIndex() const;
    int RunPassForm(int passMode);
    void Say(MsgKind kind, const QString& text);

    ChempTexts texts_;
    MessageFn message_ = ShowMessageBox;
    std::function<int(TPassForm&)> runPass_;
    std::function<bool(const QString& name)> askReset_;
    TPassForm* passForm_;
    // The last read could not open the file: its players are unknown, so the file must not
    // be written over with a table that lacks them.
    bool unreadable_ = false;
};

} // namespace durak
