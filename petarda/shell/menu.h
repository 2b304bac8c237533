#pragma once

#include "files.h"
#include "recording.h"
#include "render.h"
#include "settings.h"
#include "sound.h"
#include "surface.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace petarda {

// The main menu: a small dialog drawn over the running game frame. Most buttons cycle through
// a list of choices by rewriting their own caption. It is worked with the mouse or the
// keyboard: Tab and Shift+Tab (or the arrow keys) move the focus, Enter or Space presses the
// focused button, Escape is the exit button.
class MenuDialog {
public:
    // Button and line identifiers.
    enum : int {
        IdNewGame = 1,
        IdExit = 2,
        IdLevels = 104,
        IdPlayers = 105,
        IdClass1 = 107,
        IdClass2 = 108,
        IdStart = 109,
        IdPreset1 = 110,
        IdPreset2 = 111,
        IdKeys1 = 120,
        IdKeys2 = 130,
        IdDuelWins = 145,
        IdLoadControls = 146,
        IdSaveControls = 147,
        IdLoadGame = 148,
        IdMusic = 149,
        IdSecond = 150,  // our own: who plays player 2
        IdNetwork = 151, // our own: play from two machines
        IdLine = -1,
    };

    struct Control {
        int id = IdLine;
        Rect rect;           // in the dialog's client area
        std::string caption; // Windows-1251
        bool framed = false; // drawn with a black border
    };

    // The dialog's place on the screen.
    static constexpr Rect kFrame{78, 0, 78 + 478, 480};

    // `folder` holds the keys and the saved games (empty: the working folder).
    MenuDialog(GameSound& sound, std::string folder);

    // Arrows and the number pad (presets 1, 3, 4) and letters (presets 2, 5).
    static std::array<ControlSet, 5> startingPresets();

    // The five key presets, named "Управление 1" to "Управление 5".
    std::array<ControlSet, 5> controlPresets{};

    // Choices kept between openings.
    int menuLevels = 0;  // 0 campaign, 1 random levels
    int menuPlayers = 1; // 1, 2, 3 (duel)
    std::array<int, 2> menuClass{0, 2};
    std::array<int, 2> menuPreset{0, 1};
    int menuStart = 0;    // first random level: 1, 11, 21, 41
    int menuDuelWins = 0; // 3, 5, 11, 20 wins
    // Who plays player 2 (settings.h): kept in our own settings file, not reset by open().
    SecondPlayer menuSecond = SecondPlayer::Person;
    // The choice of player 2 changed since the last call (it is to be saved).
    bool takeSecondChanged() { return std::exchange(secondChanged_, false); }

    // Network play, our own choice beside player 2's (shown while the menu is set for two
    // players or a duel): none, join the machine at `joinAddress`, or wait for a second
    // machine to join (host). Choosing to join first lets the address be typed (letters,
    // digits, '.', '-', and ':' on the ';' key; Backspace; Enter or a click elsewhere takes
    // it, Escape leaves network play off, the button once more goes on to hosting). The
    // program carries the choice out.
    enum class Network { Off, Host, Join };
    Network menuNetwork = Network::Off;
    std::string joinAddress = "127.0.0.1";
    // The network choice was made since the last call (the program is to act on it).
    bool takeNetworkChanged() { return std::exchange(networkChanged_, false); }
    // Whether the address is being typed.
    bool editingAddress() const { return editing_; }
    // The program's own network state shown on the button (a choice it could not carry out,
    // or network play chosen on the command line).
    void setNetwork(Network network);

    void open();
    bool isOpen() const { return open_; }
    // Closes the menu as its own buttons do (a game from another machine begins).
    void close();
    // The exit button was pressed: the program ends.
    bool quitRequested() const { return quit_; }
    // A key button waits for the key to assign, or the address is being typed.
    bool capturing() const { return capture_.active || editing_; }

    void command(int id);
    void keyDown(std::uint8_t key, bool shift);
    void mouseDown(int screenX, int screenY);
    void draw(Renderer& renderer) const;

    // The start of the game the menu has just begun (a recording's header), once; nothing
    // when no game was begun since the last call.
    std::optional<Recording> takeStart() { return std::exchange(started_, std::nullopt); }

    const Control* control(int id) const;
    int focusedId() const;
    // The line the menu shows when a command could not be done (Windows-1251); empty when
    // there is none. It goes with the next command.
    const std::string& message() const { return message_; }
    // Shows `line` there (Windows-1251) until the next command.
    void showMessage(std::string line);
    // Where that line is drawn, in the dialog's client area.
    static constexpr Rect kMessageBand{0, 425, 476, 425 + kGlyphHeight};

    // The name shown for a key code (Windows-1251); empty for a key that cannot be assigned.
    static std::string keyName(std::uint8_t code);
    static bool assignable(std::uint8_t code);

    void loadControls();
    // Writes the keys file; a failure shows notWrittenLine() on the message line.
    void saveControls();

private:
    void add(int id, Rect rect, std::string caption, bool framed);
    void addLine(int y);
    void remove(int id);
    void setCaption(int id, std::string caption);
    void showKeyNames();
    void refreshLoadControls();
    void addLoadGame();
    void startGame(Recording start);
    std::string choiceText(int id) const;

    GameSound& sound_;
    std::string folder_;
    std::vector<Control> controls_;
    std::size_t focus_ = 0;
    bool open_ = false;
    bool quit_ = false;
    std::string message_;
    std::optional<Recording> started_;
    bool secondChanged_ = false;
    bool networkChanged_ = false;
    bool editing_ = false;
    struct {
        bool active = false;
        int player = 0;
        int slot = 0; // byte of the key set
        int id = 0;   // the button waiting
    } capture_;
};

} // namespace petarda
