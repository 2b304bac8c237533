#pragma once
// The card game's main window: the table with its 36 cards, the side bar with the score and
// talon counters, the bottom bar with the round buttons and the remark line, and the main
// menu. It owns the game and is the game's card table: every move of the rules reaches the
// screen through the CardTable operations implemented here.
//
// Life cycle: the constructor reads the settings and creates the cards; FormActivate, run
// once the window is shown, loads the looks and the texts, starts a match and asks who is
// playing; closing writes the settings back.
//
// The members are defined by concern: mainform.cpp (building, start, closing, messages),
// formmenus.cpp (menus and their commands), formlooks.cpp (language and pictures),
// formlayout.cpp (bars and layout), formtable.cpp (the CardTable operations) and
// formkeys.cpp (the keyboard).

#include "cardtable.h"
#include "langtexts.h"
#include "moves.h"
#include "settings.h"
#include "sound.h"
#include "strong.h"
#include "viewscale.h"

#include <QMainWindow>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QMenu;
class QTranslator;

namespace durak {

class CoverMenu;
class InputGate;
class TBtn3d;
class TChempForm;
class TInterDlg;
class THotCard;
class TOKDlg;
class TOrbLed;
class TOrbPanel;
class TPassForm;
class TRubDlg;

// What the window needs from outside; tests replace the modal parts.
struct TForm1Options {
    // Folder of "durak.ini"; empty: the game's files folder.
    std::filesystem::path SettingsFolder;
    // Folder of the champions file; empty: the game's files folder.
    std::filesystem::path ChampionsFolder;
    // Folders searched for the resource libraries; empty: the game's data folders.
    std::vector<std::filesystem::path> DataFolders;
    // Shows a message to the person; empty: a message box.
    std::function<void(const std::string&)> Message;
    // Stands in for the modal champions table (true for OK).
    std::function<bool(Game&, int mode)> Champions;
    // Stands in for the covering menu (the chosen item's Tag, or -1).
    std::function<int(int tag, const std::vector<CoverMenuItem>&)> CoverMenuAnswer;
    // The wave output; null: no wave output device.
    platform::SoundPlayer* Sound = nullptr;
    // The shuffle's random source; empty: seeded from the system.
    RandomBelow Random;
    // Stands in for showing a modal dialog that the window has filled (the settings, looks
    // and about dialogs); returns its result. Empty: the dialog's own exec().
    std::function<int(QDialog&)> RunDialog;
};

class TForm1 : public QMainWindow, public CardTable {
public:
    using Options = TForm1Options;

    explicit TForm1(Options options = {});
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    DurakGame Game;

    // Life cycle.
    void FormActivate();
    // True once the window was closed because a library was missing or the champions table
    // was cancelled at start; FailureText says which (empty for a plain cancel).
    bool Closing() const { return closing_; }
    const std::string& FailureText() const { return failure_; }
    // The next close comes from a signal, with nobody to answer a message box: a settings
    // file that cannot be written is reported on standard error only.
    void CloseWithoutAsking() { unattended_ = true; }
    // The close could not write the settings file (the program then ends with a failing code).
    bool SettingsLost() const { return settingsLost_; }

    // Menu commands.
    void N8Click();         // new match
    void N7Click();         // champions table
    void Exit1Click();      // close
    void N3Click();         // game settings
    void InterClick();      // looks
    void N4Click(int tag);  // table background 0..9
    void PF0Click(int tag); // the same from the table's context menu
    void L2Click(int tag);  // language 1 or 2
    void N5Click();         // about
    // The computer's strength chosen in the options menu: normal or strong. It applies at
    // once when no game is under way, else from the next deal (or new match): the game under
    // way is played out, and scored, at the strength it was dealt with.
    void SetStrong(bool strong);
    bool StrongChosen() const { return chosenStrong_; }
    // Shows the move the strong player would make in the person's place: frames the card or
    // marks the round button. Searched with HintBudget.
    void ShowHint();
    PlayerMove LastHint() const { return lastHint_; }
    SearchBudget HintBudget{.Samples = 200, .Seed = 1};
    bool MenuClick(const QString& name);

    // Language and looks.
    void ChangeLang(int language);
    bool SetFacesAll();
    // Gives every card its face from the library in the interface's language and, when
    // `back` is given, that back (a missing face shows the back).
    void loadFaces(const platform::ResLib& lib, const PictureSet* back);
    void SetBgAll(int n);
    void MakeMenuPictures(int n);
    void Res();

    // "Fit the window" (the table, bars and cards grow with the window) or the actual size.
    bool FitWindow() const { return set_.FitWindow; }
    void SetFitWindow(bool fit);
    // The view scale: widget pixels per logical unit of the layout.
    const ViewScale& View() const { return view_; }
    // The player's name in full; the caption shows it shortened when it is too wide.
    const QString& PlayerCaption() const { return playerCaption_; }

    // The keyboard: the card the focus is on (0 for none), moving it over the playable cards
    // of the hand in the order they lie, and playing it as a click would.
    int FocusTag() const { return focusTag_; }
    void FocusFirst();
    void FocusStep(int delta); // -1 left, +1 right
    void FocusLast();
    void PlayFocused();

    const LangTexts& Texts() const { return texts_; }
    const Settings& CurrentSettings();
    durak::RemarkId LastSpeech() const { return lastSpeech_; }

    // The controls, by their form names.
    TOrbPanel* Panel1; // bottom bar
    TOrbPanel* Panel2; // side bar
    TOrbPanel* Panel3; // table
    TOrbLed* HerLed1;
    TOrbLed* ColLed1;
    TOrbLed* MyLed1;
    QLabel* Label1;                   // "in the talon"
    QLabel* Label2;                   // remark line
    QLabel* Label6;                   // the player's name
    QLabel* Label7;                   // "mine"
    QLabel* Image2;                   // the trump picture
    std::array<TBtn3d*, 6> Buttons{}; // [1..5]
    THotCard* CardControl(int tag) const { return cards_.at(static_cast<std::size_t>(tag)); }
    QAction* Action(const QString& name) const;
    QMenu* PopupMenu1() const { return popup_; }
    // True while the window lets events through in the middle of a move (input is dropped).
    bool Animating() const;
    TChempForm* ChempForm() const { return chempForm_; }
    TRubDlg* RubDlg() const { return rubDlg_; }
    TInterDlg* InterDlg() const { return interDlg_; }
    // The about box while it is shown, else null.
    TOKDlg* OKDlg() const { return okDlg_; }

    // CardTable.
    TableLayout Layout() const override { return layout_; }
    int CardState(int tag) const override;
    void SetCardState(int tag, int state) override;
    bool Turned(int tag) const override;
    void Rotate(int tag) override;
    int CardLeft(int tag) const override;
    int CardTop(int tag) const override;
    void SetLeft(int tag, int left) override;
    void SetBounds(int tag, int left, int top, int width, int height) override;
    void BringToFront(int tag) override;
    void MoveTo(int tag, int x, int y, int delay, int step, bool flip) override;
    void MoveTurning(int tag, int x, int y, int delay, int step) override;
    void TurnOver(int tag, int delay, bool horizontal) override;
    bool HotMouse(int tag) const override;
    void SetHotMouse(int tag, bool hot) override;
    void SetClickable(int tag, bool clickable) override;
    void PlayableMarked() override;
    void ShowSpeech(durak::RemarkId id) override;
    void SetButtonVisible(int button, bool visible) override;
    void ShowTrumpPicture(int suit) override;
    void ShowScore(int myScore, int herScore) override;
    void ColodaPaint(durak::Game& game) override;
    void PlaceRow(const durak::Game& game, int row) override;
    void PlaySound(durak::SoundId n) override;
    bool ShowChampions(durak::Game& game, int mode) override;
    void CloseMainWindow() override;
    void Sleep(int ms) override;
    void ProcessMessages() override;
    std::string ShortText(int id) const override;
    int ShowCoverMenu(int clickedTag, const std::vector<CoverMenuItem>& items) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A resource library by file name, a bare name looked for in the data folders.
    std::unique_ptr<platform::ResLib> openLibrary(const std::string& fileName) const;
    void buildMenus();
    void buildKeys();
    void applyPictures();
    // Gives every card its face (and with `backs` the back) made for the present view scale
    // and screen, from the pictures loaded.
    void skinCards(bool backs);
    void placeTrumpPicture();
    void setFocusTag(int tag);
    void refreshFocus();
    std::vector<int> playableInOrder() const;
    void setPlayerCaption(const QString& name);
    void pressRoundButton(bool take);
    void buildBars();
    void createCards();
    void layoutBars();
    void applyTexts();
    // Puts Qt's own texts in the language shown (1 Russian, 2 English).
    void useQtTexts(int language);
    // A message to the person: a warning, or with info a plain note with an OK button.
    void say(const std::string& text, bool info = false);
    int runDialog(QDialog& dialog);
    void setWordsColor(TColor color);
    std::string message(int id) const;
    void fail(const std::string& shown, const std::string& line);
    void FormClose();
    QString playerName() const;
    THotCard& card(int tag) const;

    Options options_;
    Settings set_;
    LangTexts texts_;
    TableLayout layout_{};
    std::array<THotCard*, 37> cards_{};
    std::unique_ptr<CoverMenu> coverMenu_;
    InputGate* gate_ = nullptr;
    // Lets queued events run after an animation, dropping the input among them.
    void dropQueuedInput();
    // Closes the window once no move is under way (a close dropped in the middle of one).
    void closeWhenStill();
    bool closeWaiting_ = false;
    TChempForm* chempForm_ = nullptr;
    TPassForm* passForm_ = nullptr;
    TRubDlg* rubDlg_ = nullptr;
    TInterDlg* interDlg_ = nullptr;
    TOKDlg* okDlg_ = nullptr;
    QMenu* popup_ = nullptr;
    QActionGroup* deskGroup_ = nullptr;
    QActionGroup* langGroup_ = nullptr;
    std::unique_ptr<platform::ResLib> sndLib_;
    std::mt19937 speechRng_;
    durak::RemarkId lastSpeech_ = durak::RemarkId::None;
    PlayerMove lastHint_;
    // The strength chosen in the menu; Game.Level is the one the game under way is played at.
    bool chosenStrong_ = false;
    // Makes the chosen strength the one played and scored, switching the champions table to
    // its file with the current player carried over; nothing while a game is under way.
    void applyChosenStrength();
    // The champions file of a strength: one table for each, in the same format.
    std::filesystem::path championsFile(bool strong) const;
    int hintedButton_ = 0; // the round button a hint marked, 0 none
    TColor hintedColour_ = 0;
    void clearHintedButton();
    int trumpSuit_ = 0;
    ViewScale view_;
    PictureSet barSource_;   // the bar picture, the desk picture and the trump picture as
    PictureSet deskSource_;  // loaded, in all their sizes, kept to be fitted again when the
    PictureSet trumpSource_; // scale or the screen changes
    // The cards' faces (by tag - 1) and back as loaded, and the view scale and screen ratio
    // the cards' pictures were last made for.
    std::array<PictureSet, 36> faces_;
    PictureSet back_;
    std::pair<double, double> cardsMadeFor_{0.0, 0.0};
    bool watchingScreen_ = false;
    // Whether any texts were loaded yet, and the last language the library had texts for:
    // the one written as the language to start with.
    bool textsLoaded_ = false;
    std::unique_ptr<QTranslator> qtTexts_;
    int shownLanguage_ = 1;
    QString playerCaption_;
    int focusTag_ = 0;
    bool closing_ = false;
    bool closed_ = false;
    bool unattended_ = false;
    bool settingsLost_ = false;
    std::string failure_;
};

} // namespace durak
