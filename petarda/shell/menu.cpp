/*
 * Runs the game's setup dialog: a list of buttons, each an id, a rectangle in client coordinates,
 * a caption and a frame flag, built by open() and grown or shrunk as the choices change. Key
 * presses go through keyDown and clicks through mouseDown, and each either types the network
 * address, assigns a captured key, moves the focus, or calls command(id). command steps the menu
 * fields, refreshes captions through choiceText and redraws the key captions afterwards. New game
 * and Load game build a Recording that startGame stores in started_, and closing the dialog leaves
 * that recording and the quit_ flag behind. The players' keys are read from and written to the
 * controls file through the file functions.
 */
#include "menu.h"

#include "keys.h"
#include "level.h"
#include "player.h"
#include "recording.h"
#include "text.h"

#include <algorithm>
#include <optional>

namespace petarda {

namespace {

// A key's name comes from the current language through `named` when that is set, and from `name`
// otherwise. In the table `name` is null exactly where `named` is given.
struct KeyName {
    std::uint8_t code;
    const char* name; // the same in every language, when `named` is not given
    std::optional<Text> named = std::nullopt;
};

// The keys a player can be given, in the order a held key is looked for.
std::vector<KeyName> makeKeyNames() {
    static const char* const numpad[] = {"NUMPAD0", "NUMPAD1", "NUMPAD2", "NUMPAD3", "NUMPAD4",
                                         "NUMPAD5", "NUMPAD6", "NUMPAD7", "NUMPAD8", "NUMPAD9"};
    static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                          "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                          "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    std::vector<KeyName> names = {{0x20, "SPACE"},
                                  {0x25, nullptr, Text::KeyLeftName},
                                  {0x26, nullptr, Text::KeyUpName},
                                  {0x27, nullptr, Text::KeyRightName},
                                  {0x28, nullptr, Text::KeyDownName}};
    for (int i = 0; i < 10; ++i) names.push_back({static_cast<std::uint8_t>(0x60 + i), numpad[i]});
    for (int i = 0; i < 26; ++i) names.push_back({static_cast<std::uint8_t>(0x41 + i), letters[i]});
    for (int i = 0; i < 10; ++i) names.push_back({static_cast<std::uint8_t>(0x30 + i), digits[i]});
    names.push_back({0x10, "SHIFT"});
    names.push_back({0x11, "CTRL"});
    names.push_back({0x12, "ALT"});
    names.push_back({0x2E, "DEL"});
    return names;
}

// Built once on first use and shared by every later call; keyName and assignable scan it from the
// front.
const std::vector<KeyName>& keyNames() {
    static const std::vector<KeyName> names = makeKeyNames();
    return names;
}

// Each caption table is indexed by the menu field of the same choice. Their lengths match the
// cycles in command(): 2 level kinds, 3 player choices (indexed by menuPlayers - 1), 3 classes per
// player, 4 starting levels and 4 duel lengths.
const Text kLevelsText[] = {Text::Campaign, Text::RandomLevels};
const Text kPlayersText[] = {Text::OnePlayer, Text::TwoPlayers, Text::TwoPlayersDuel};
const Text kClassText[2][3] = {{Text::FirstMiner, Text::FirstArmoured, Text::FirstShooter},
                               {Text::SecondMiner, Text::SecondArmoured, Text::SecondShooter}};
const Text kPresetText[] = {Text::Controls1, Text::Controls2, Text::Controls3, Text::Controls4,
                            Text::Controls5};
const Text kStartText[] = {Text::StartAt1, Text::StartAt11, Text::StartAt21, Text::StartAt41};
const Text kDuelWinsText[] = {Text::Wins3, Text::Wins5, Text::Wins11, Text::Wins20};
const Text kSecondText[] = {Text::SecondPerson, Text::SecondWeak, Text::SecondMedium,
                            Text::SecondStrong};
// Our own choice of who plays player 2 sits in the free band under the duel-wins button,
// so that nothing else in the menu moves for it.
constexpr Rect kSecondRect{244, 66, 464, 80};
// Network play, shown with player 2's choices, sits in the same band on the left.
constexpr Rect kNetworkRect{12, 66, 232, 80};
// The address typed for network play shows its last characters when it is long.
constexpr std::size_t kShownAddress = 22;

// The character a key types into an address, or 0.
char addressCharacter(std::uint8_t key, bool shift) {
    if ((key >= '0' && key <= '9') || key == '-') return static_cast<char>(key);
    if (key >= 'A' && key <= 'Z') return static_cast<char>(key - 'A' + 'a');
    if (key >= vk::Numpad0 && key <= vk::numpad(9))
        return static_cast<char>('0' + key - vk::Numpad0);
    switch (key) {
    case 0x6E: // the number pad's point
    case 0xBE: // the point
        return '.';
    case 0xBD: // the minus
    case vk::Subtract:
        return '-';
    case 0xBA: // the semicolon key, ':' with Shift
        return shift ? ':' : 0;
    default:
        return 0;
    }
}
// Labels in button order: up, down, left, right, bomb, detonate, shock, shield. keySlot maps each
// button to its byte of the key set.
const Text kKeyLabels[] = {Text::KeyUpLabel,    Text::KeyDownLabel,  Text::KeyLeftLabel,
                           Text::KeyRightLabel, Text::KeyBombLabel,  Text::KeyDetonateLabel,
                           Text::KeyShockLabel, Text::KeyShieldLabel};
// Parallel to kDuelWinsText: menuDuelWins 2 shows the third caption and needs 11 wins.
constexpr int kDuelWinsNeeded[] = {3, 5, 11, 20};

// Key button i shows byte i of the key set, except that shock (6) and shield (7) swap places.
int keySlot(int button) {
    return button == 6 ? KeyShock : button == 7 ? KeyShield : button;
}

// Held modifier keys count as their generic code.
std::uint8_t genericKey(std::uint8_t key) {
    switch (key) {
    case vk::LShift:
    case vk::RShift:
        return vk::Shift;
    case vk::LControl:
    case vk::RControl:
        return vk::Control;
    case vk::LMenu:
    case vk::RMenu:
        return vk::Menu;
    default:
        return key;
    }
}

// The fill colours used by draw(): the face fills backgrounds; light, shadow and dark form the
// raised edges; ink draws frames, lines, the dotted focus rectangle and text.
constexpr std::uint32_t kFace = 0xD4D0C8, kLight = 0xFFFFFF, kShadow = 0x808080, kDark = 0x404040,
                        kInk = 0x000000;

} // namespace

// Presets 0, 2 and 3 use the arrows with number-pad actions, and presets 1 and 4 use letters;
// open() hands preset 0 to player 1 and preset 1 to player 2. The ninth byte of each set is 0.
std::array<ControlSet, 5> MenuDialog::startingPresets() {
    const ControlSet arrows{{vk::Up, vk::Down, vk::Left, vk::Right, vk::numpad(5), vk::numpad(0),
                             vk::numpad(2), vk::numpad(1), 0}};
    const ControlSet letters{{'W', 'Z', 'A', 'S', 'F', 'D', vk::Space, 'G', 0}};
    return {arrows, letters, arrows, arrows, letters};
}

MenuDialog::MenuDialog(GameSound& sound, std::string folder)
    : sound_(sound), folder_(std::move(folder)) {}

// A code not in the table gives an empty name, so its button shows the label alone.
std::string MenuDialog::keyName(std::uint8_t code) {
    for (const KeyName& k : keyNames())
        if (k.code == code) return k.named ? text(*k.named) : std::string(k.name);
    return {};
}

// During key capture, a code for which this is false is ignored and the capture keeps waiting.
bool MenuDialog::assignable(std::uint8_t code) {
    return std::any_of(keyNames().begin(), keyNames().end(),
                       [&](const KeyName& k) { return k.code == code; });
}

// Each case indexes a caption table by its menu field, relying on command() and open() to keep the
// fields inside the table ranges. For the network button, typing shows the prompt, the address
// tail and a "_" cursor, whatever menuNetwork holds.
std::string MenuDialog::choiceText(int id) const {
    switch (id) {
    case IdLevels:
        return text(kLevelsText[menuLevels]);
    case IdPlayers:
        return text(kPlayersText[menuPlayers - 1]);
    case IdClass1:
        return text(kClassText[0][menuClass[0]]);
    case IdClass2:
        return text(kClassText[1][menuClass[1]]);
    case IdPreset1:
        return text(kPresetText[menuPreset[0]]);
    case IdPreset2:
        return text(kPresetText[menuPreset[1]]);
    case IdStart:
        return text(kStartText[menuStart]);
    case IdDuelWins:
        return text(kDuelWinsText[menuDuelWins]);
    case IdSecond:
        return text(kSecondText[static_cast<int>(menuSecond)]);
    case IdNetwork: {
        const std::string shown = joinAddress.size() > kShownAddress
                                      ? joinAddress.substr(joinAddress.size() - kShownAddress)
                                      : joinAddress;
        if (editing_) return text(Text::NetworkAddress) + shown + "_";
        switch (menuNetwork) {
        case Network::Off:
            return text(Text::NetworkOff);
        case Network::Host:
            return text(Text::NetworkHost);
        case Network::Join:
            return text(Text::NetworkJoin) + shown;
        }
        return {};
    }
    default:
        return {};
    }
}

// A button added again is first removed, so it moves to the end of the list, and with it to the
// end of the focus order. IdStart added after a switch to random levels is therefore reached last
// with Tab.
void MenuDialog::add(int id, Rect rect, std::string caption, bool framed) {
    remove(id);
    controls_.push_back({id, rect, std::move(caption), framed});
}

// Lines all share IdLine and may repeat. remove() passes them over, so they stay until open()
// clears the list.
void MenuDialog::addLine(int y) {
    controls_.push_back({IdLine, {0, y, 500, y + 1}, {}, false});
}

// The index kept in focus_ follows the erase: focus at 5 with index 2 removed becomes 4, still the
// same button.
void MenuDialog::remove(int id) {
    if (id == IdLine) return;
    const auto it = std::find_if(controls_.begin(), controls_.end(),
                                 [&](const Control& c) { return c.id == id; });
    if (it == controls_.end()) return;
    const auto index = static_cast<std::size_t>(it - controls_.begin());
    controls_.erase(it);
    // The focus stays on the same button, or goes to the first one when it was removed.
    if (focus_ == index)
        focus_ = 0;
    else if (focus_ > index)
        --focus_;
}

void MenuDialog::setCaption(int id, std::string caption) {
    // Ids are unique: the first control with the id takes the caption, and no other could be
    // handed the emptied string.
    for (Control& c : controls_)
        if (c.id == id) {
            c.caption = std::move(caption);
            return;
        }
}

// The pointer points into controls_, so any later add, which may grow the vector, or remove can
// leave it dangling.
const MenuDialog::Control* MenuDialog::control(int id) const {
    for (const Control& c : controls_)
        if (c.id == id) return &c;
    return nullptr;
}

// With an out-of-range focus, as on an empty list, the answer is IdLine.
int MenuDialog::focusedId() const {
    return focus_ < controls_.size() ? controls_[focus_].id : IdLine;
}

// menuLevels is passed as the game mode, and saveFileName gives null for any mode without a save.
// The button appears only when the file of the current mode can be opened for reading.
void MenuDialog::addLoadGame() {
    const char* name = saveFileName(menuLevels);
    if (name && canOpenForReading(pathIn(folder_, name)))
        add(IdLoadGame, {126, 440, 232, 472}, text(Text::LoadGame), true);
}

// After a save the controls file may now exist, so the button is removed and re-added according to
// whether the file can be opened for update.
void MenuDialog::refreshLoadControls() {
    remove(IdLoadControls);
    if (canOpenForUpdate(pathIn(folder_, kControlsFile)))
        add(IdLoadControls, {12, 400, 232, 424}, text(Text::LoadControls), true);
}

// Each opening resets the players, classes, presets, levels and start choices, along with the
// world's won flags. It leaves menuDuelWins, menuSecond, menuNetwork and joinAddress as they were.
// The buttons are added in their focus order. The key captions stay empty until showKeyNames at
// the end, which runs after the keys file has been loaded so that they show its keys.
void MenuDialog::open() {
    message_.clear();
    menuPlayers = 1;
    menuClass = {0, 2};
    menuPreset = {0, 1};
    menuStart = 0;
    menuLevels = 0;
    world().gameWon = 0;
    world().duelWon = 0;
    sound_.musicEnabled = true;
    sound_.playTune(GameSound::menuTune);
    sound_.playSound(SoundMenuOpens, 220);

    controls_.clear();
    focus_ = 0;
    capture_ = {};
    quit_ = false;
    add(IdLevels, {12, 12, 232, 36}, choiceText(IdLevels), true);
    add(IdPlayers, {244, 12, 464, 36}, choiceText(IdPlayers), false);
    addLine(80);
    add(IdClass1, {12, 92, 232, 116}, choiceText(IdClass1), false);
    add(IdPreset1, {12, 122, 232, 146}, choiceText(IdPreset1), false);
    for (int i = 0; i < 8; ++i) add(IdKeys1 + i, {32, 152 + 30 * i, 212, 176 + 30 * i}, {}, false);
    addLine(432);
    addLine(392);
    add(IdNewGame, {12, 440, 118, 472}, text(Text::NewGame), true);
    addLoadGame();
    add(IdMusic, {244, 440, 350, 472}, "MIDI", true);
    add(IdExit, {358, 440, 464, 472}, text(Text::Exit), true);
    // The keys file is loaded under the same test that shows its button: it must open for reading
    // and writing.
    if (canOpenForUpdate(pathIn(folder_, kControlsFile))) {
        loadControls();
        add(IdLoadControls, {12, 400, 232, 424}, text(Text::LoadControls), true);
    }
    add(IdSaveControls, {244, 400, 464, 424}, text(Text::SaveControls), true);
    editing_ = false;
    open_ = true;
    showKeyNames();
}

// Both players' captions are set even when player 2's buttons are absent, because setCaption
// ignores an id it cannot find. A button waiting for a key shows its label followed by "?".
void MenuDialog::showKeyNames() {
    for (int p = 0; p < kPlayerCount; ++p)
        for (int i = 0; i < 8; ++i) {
            const int id = (p == 0 ? IdKeys1 : IdKeys2) + i;
            std::string caption = text(kKeyLabels[i]);
            if (capture_.active && capture_.id == id)
                caption += "?";
            else
                caption += keyName(world()
                                       .playerControls[static_cast<std::size_t>(p)]
                                       .key[static_cast<std::size_t>(keySlot(i))]);
            setCaption(id, caption);
        }
}

// The file must open for reading and writing and be no longer than the controls size. A missing,
// long or refused file leaves the keys unchanged, without a message.
void MenuDialog::loadControls() {
    const std::string path = pathIn(folder_, kControlsFile);
    if (!canOpenForUpdate(path)) return;
    const auto bytes = readSmallFile(path, kControlsFileSize);
    if (!bytes) return;
    if (const auto controls = decodeControls(*bytes)) world().playerControls = *controls;
}

// A failed write leaves its line in message_ until the next command. This also runs on each switch
// between campaign and random levels.
void MenuDialog::saveControls() {
    const std::string path = pathIn(folder_, kControlsFile);
    if (!writeGameFile(path, encodeControls(world().playerControls)))
        message_ = notWrittenLine(path);
}

// Ends any address typing. Unlike the menu's own changes, it does not raise networkChanged_.
void MenuDialog::setNetwork(Network network) {
    menuNetwork = network;
    editing_ = false;
    setCaption(IdNetwork, choiceText(IdNetwork));
}

void MenuDialog::showMessage(std::string line) {
    message_ = std::move(line);
}

// Commands are ignored while the dialog is closed or a key is being captured. While the address is
// typed, only the network button acts. Every accepted command clears the last message, and the key
// captions are redrawn at the end unless the command closed the dialog.
void MenuDialog::command(int id) {
    if (!open_ || capture_.active || (editing_ && id != IdNetwork)) return;
    message_.clear();
    switch (id) {
    case IdLevels:
        saveControls();
        // menuLevels toggles between 0 and 1. The load button is rebuilt because the save file
        // differs by mode, and the start-level button exists only for random levels.
        menuLevels = 1 - menuLevels;
        setCaption(IdLevels, choiceText(IdLevels));
        remove(IdLoadGame);
        if (menuLevels == 1)
            add(IdStart, {12, 42, 232, 66}, choiceText(IdStart), false);
        else
            remove(IdStart);
        addLoadGame();
        sound_.playSound(SoundMenuChange, 200);
        break;
    case IdPlayers:
        // Cycles 1, 2, 3, 1. Going to 2 adds player 2's buttons with the second-player and network
        // choices. Going to 3 adds only the duel-wins button and keeps the rest. Going back to 1
        // removes all of them and ends any address typing.
        menuPlayers = menuPlayers % 3 + 1;
        setCaption(IdPlayers, choiceText(IdPlayers));
        if (menuPlayers == 2) {
            add(IdSecond, kSecondRect, choiceText(IdSecond), false);
            add(IdNetwork, kNetworkRect, choiceText(IdNetwork), false);
            add(IdClass2, {244, 92, 464, 116}, choiceText(IdClass2), false);
            add(IdPreset2, {244, 122, 464, 146}, choiceText(IdPreset2), false);
            for (int i = 0; i < 8; ++i)
                add(IdKeys2 + i, {264, 152 + 30 * i, 444, 176 + 30 * i}, {}, false);
        } else if (menuPlayers == 3) {
            add(IdDuelWins, {244, 42, 464, 66}, choiceText(IdDuelWins), false);
        } else {
            for (int gone : {IdClass2, IdPreset2, IdDuelWins, IdSecond, IdNetwork}) remove(gone);
            editing_ = false;
            for (int i = 0; i < 8; ++i) remove(IdKeys2 + i);
        }
        sound_.playSound(SoundMenuChange, 200);
        break;
    case IdClass1:
    case IdClass2: {
        int& c = menuClass[id == IdClass1 ? 0 : 1];
        // A class cycles 0, 1, 2 and back to 0.
        c = (c + 1) % 3;
        setCaption(id, choiceText(id));
        sound_.playSound(SoundMenuChange, 200);
        break;
    }
    case IdStart:
        menuStart = (menuStart + 1) % 4;
        setCaption(id, choiceText(id));
        sound_.playSound(SoundMenuChange, 200);
        break;
    case IdDuelWins:
        menuDuelWins = (menuDuelWins + 1) % 4;
        setCaption(id, choiceText(id));
        sound_.playSound(SoundMenuChange, 200);
        break;
    case IdNetwork:
        // Off, then join (typing the address first), then host, then off again.
        if (editing_) {
            editing_ = false;
            menuNetwork = Network::Host;
            networkChanged_ = true;
        } else if (menuNetwork == Network::Off) {
            editing_ = true;
        } else if (menuNetwork == Network::Join) {
            menuNetwork = Network::Host;
            networkChanged_ = true;
        } else {
            menuNetwork = Network::Off;
            networkChanged_ = true;
        }
        setCaption(id, choiceText(id));
        sound_.playSound(SoundMenuChange, 200);
        break;
    case IdSecond:
        // Steps through all second-player choices and wraps around, raising secondChanged_ each
        // time.
        menuSecond =
            static_cast<SecondPlayer>((static_cast<int>(menuSecond) + 1) % kSecondPlayerChoices);
        secondChanged_ = true;
        setCaption(id, choiceText(id));
        sound_.playSound(SoundMenuChange, 200);
        break;
    case IdPreset1:
    case IdPreset2: {
        const std::size_t p = id == IdPreset1 ? 0 : 1;
        // A preset cycles between 0 and 1, and the chosen set is copied into the player's keys at
        // once, replacing any keys assigned by hand.
        menuPreset[p] = (menuPreset[p] + 1) % 2;
        world().playerControls[p] = controlPresets[static_cast<std::size_t>(menuPreset[p])];
        setCaption(id, choiceText(id));
        sound_.playSound(SoundMenuSelect, 200);
        break;
    }
    case IdLoadControls:
        loadControls();
        sound_.playSound(SoundMenuSelect, 200);
        break;
    case IdSaveControls:
        saveControls();
        refreshLoadControls();
        sound_.playSound(SoundMenuSelect, 200);
        break;
    case IdLoadGame: {
        // The recording starts from the world and the chosen mode. readSavedGame fills start.save
        // with the file as read, so the recording carries the save. Only on Loaded does the game
        // begin, applying the read players through the callback. Every other result leaves the
        // menu open with a message.
        SavedGame game;
        Recording start = recordingOfWorld();
        start.mode = menuLevels;
        switch (readSavedGame(folder_, menuLevels, game, &start.save)) {
        case LoadResult::Loaded:
            beginGame(start, [&game] { applySavedGame(game); });
            startGame(std::move(start));
            break;
        case LoadResult::NotInDuel:
            message_ = text(Text::NoLoadAfterDuel);
            break;
        case LoadResult::Missing:
            message_ = text(Text::NoSavedGame);
            break;
        case LoadResult::Refused:
            message_ = text(Text::SavedGameDamaged);
            break;
        }
        break;
    }
    case IdMusic:
        sound_.musicEnabled = !sound_.musicEnabled;
        setCaption(IdMusic, sound_.musicEnabled ? std::string("MIDI") : text(Text::MusicOff));
        sound_.playSound(SoundMenuChange, 200);
        break;
    case IdNewGame: {
        // Everything that decides the game, so that it can be recorded and played again.
        Recording start = recordingOfWorld();
        start.mode = menuLevels;
        start.level = 0;
        int startGrade = 0;
        if (menuLevels == 1) {
            start.level = menuStart == 3 ? 40 : 10 * menuStart;
            startGrade = menuStart;
        }
        start.players = menuPlayers == 3 ? 2 : menuPlayers;
        start.duelWins = menuPlayers == 3 ? kDuelWinsNeeded[menuDuelWins] : 0;
        start.classes[0] = menuClass[0];
        start.classes[1] = menuClass[1];
        start.grades[0] = start.grades[1] = startGrade;
        beginGame(start);
        startGame(std::move(start));
        break;
    }
    case IdExit:
        sound_.playSound(SoundMenuSelect, 200);
        close();
        // The early return skips the caption refresh, since the dialog is already closed; quit_ is
        // left for the caller to read.
        quit_ = true;
        return;
    default:
        if ((id >= IdKeys1 && id < IdKeys1 + 8) || (id >= IdKeys2 && id < IdKeys2 + 8)) {
            // One player's dialog has no player 2 key buttons, so a command for one of those ids
            // is ignored. The capture records the player, the byte the button edits and the button
            // to draw pressed.
            if (!control(id)) return;
            const int player = id >= IdKeys2 ? 1 : 0;
            capture_ = {true, player, keySlot(id - (player ? IdKeys2 : IdKeys1)), id};
            sound_.playSound(SoundMenuSelect, 200);
        }
        break;
    }
    if (open_) showKeyNames();
}

// The recording waits in started_ for the caller. Closing the dialog, unpausing the world and
// playing the first game tune happen here.
void MenuDialog::startGame(Recording start) {
    started_ = std::move(start);
    close();
    world().paused = 0;
    sound_.playSound(SoundMenuSelect, 200);
    sound_.playTune(GameSound::gameTunes[0]);
}

// Dropping the capture means a key pressed after reopening is not assigned to a button chosen
// before.
void MenuDialog::close() {
    open_ = false;
    capture_ = {};
}

// Address typing takes precedence, then key capture, and only then focus movement and activation.
void MenuDialog::keyDown(std::uint8_t key, bool shift) {
    if (!open_) return;
    if (editing_) {
        // Enter accepts the address only when it looks plausible. Otherwise typing just ends and
        // the choice stays Off, since typing starts only from Off.
        if (key == vk::Return) {
            editing_ = false;
            if (plausibleAddress(joinAddress)) {
                menuNetwork = Network::Join;
                networkChanged_ = true;
            }
        } else if (key == vk::Escape) {
            editing_ = false;
            menuNetwork = Network::Off;
            networkChanged_ = true;
        } else if (key == vk::Back) {
            if (!joinAddress.empty()) joinAddress.pop_back();
        } else if (const char c = addressCharacter(key, shift);
                   c != 0 && joinAddress.size() < kMaxJoinAddress) {
            joinAddress.push_back(c);
        } else {
            return;
        }
        setCaption(IdNetwork, choiceText(IdNetwork));
        return;
    }
    // A key that is not assignable is ignored and the capture stays active. A valid one is stored
    // in the captured player's byte and ends the capture.
    if (capture_.active) {
        const std::uint8_t code = genericKey(key);
        if (!assignable(code)) return;
        world()
            .playerControls[static_cast<std::size_t>(capture_.player)]
            .key[static_cast<std::size_t>(capture_.slot)] = code;
        capture_ = {};
        sound_.playSound(SoundMenuChange, 200);
        showKeyNames();
        return;
    }
    // Lines take no focus; the buttons are visited in the order they were made.
    auto step = [&](int dir) {
        // Walks k steps from the focus in `dir`, wrapping around and skipping lines. Adding n
        // keeps the unsigned sum from dropping below zero for every k up to n: with 10 buttons,
        // focus 0 and dir -1, the first try is index 9. On an empty list the loop does not run.
        const std::size_t n = controls_.size();
        for (std::size_t k = 1; k <= n; ++k) {
            const std::size_t i = (focus_ + n + static_cast<std::size_t>(dir) * k) % n;
            if (controls_[i].id != IdLine) {
                focus_ = i;
                return;
            }
        }
    };
    switch (key) {
    case vk::Tab:
        step(shift ? -1 : 1);
        break;
    case vk::Up:
    case vk::Left:
        step(-1);
        break;
    case vk::Down:
    case vk::Right:
        step(1);
        break;
    case vk::Return:
    case vk::Space:
        command(focusedId());
        break;
    case vk::Escape:
        command(IdExit);
        break;
    default:
        break;
    }
}

void MenuDialog::mouseDown(int screenX, int screenY) {
    // Converts screen coordinates to client coordinates inside the one-pixel frame, the same space
    // the button rectangles use.
    const int x = screenX - kFrame.left - 1, y = screenY - kFrame.top - 1;
    // While the address is typed, a click on the network button goes on to hosting; a click
    // anywhere else takes the address, as Enter does.
    if (editing_) {
        if (x >= kNetworkRect.left && x < kNetworkRect.right && y >= kNetworkRect.top &&
            y < kNetworkRect.bottom)
            command(IdNetwork);
        else
            keyDown(vk::Return, false);
        return;
    }
    if (!open_ || capture_.active) return;
    // Buttons are tested in list order and the first hit wins. It takes the focus before its
    // command runs.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const Control& c = controls_[i];
        if (c.id == IdLine) continue;
        if (x >= c.rect.left && x < c.rect.right && y >= c.rect.top && y < c.rect.bottom) {
            focus_ = i;
            command(c.id);
            return;
        }
    }
}

void MenuDialog::draw(Renderer& renderer) const {
    if (!open_) return;
    renderer.fillRect(kFrame, kInk);
    const Rect client{kFrame.left + 1, kFrame.top + 1, kFrame.right - 1, kFrame.bottom - 1};
    renderer.fillRect(client, kFace);
    // Moves a rectangle from client to screen coordinates and clamps it to the client area, so no
    // button draws over the frame.
    auto clip = [&](Rect r) {
        r.left = std::max(r.left + client.left, client.left);
        r.top = std::max(r.top + client.top, client.top);
        r.right = std::min(r.right + client.left, client.right);
        r.bottom = std::min(r.bottom + client.top, client.bottom);
        return r;
    };
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const Control& c = controls_[i];
        const Rect r = clip(c.rect);
        if (c.id == IdLine) {
            renderer.fillRect(r, kInk);
            continue;
        }
        const bool focused = i == focus_;
        const bool pressed = capture_.active && capture_.id == c.id;
        // Bands too short for the raised look are drawn flat instead, with the caption at their
        // top edge.
        if (r.height() < kGlyphHeight + 6) {
            // A slim button in a narrow band: flat, its text in a light field, a dark line
            // under it, the whole of it dark while it has the focus.
            renderer.fillRect(r, focused ? kDark : kShadow);
            renderer.fillRect({r.left + 1, r.top, r.right - 1, r.bottom - 1}, kLight);
            // Text is centred on the width of its characters, counted up to kMaxTextLength.
            const int width = kGlyphWidth * static_cast<int>(std::min<std::size_t>(c.caption.size(),
                                                                                   kMaxTextLength));
            renderer.drawTextInk(c.caption, r.left + (r.width() - width) / 2, r.top, kInk);
            continue;
        }
        Rect face = r;
        // The layered fills leave a light top-left edge and a dark bottom-right edge. A pressed
        // button swaps the two and shifts its caption one pixel down and right.
        if (c.framed || focused) {
            // A black frame marks framed buttons and the one with the focus.
            renderer.fillRect(face, kInk);
            face = {face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
        }
        renderer.fillRect(face, pressed ? kShadow : kDark);
        renderer.fillRect({face.left, face.top, face.right - 1, face.bottom - 1},
                          pressed ? kDark : kLight);
        renderer.fillRect({face.left + 1, face.top + 1, face.right - 1, face.bottom - 1}, kShadow);
        renderer.fillRect({face.left + 1, face.top + 1, face.right - 2, face.bottom - 2}, kFace);
        const int width =
            kGlyphWidth * static_cast<int>(std::min<std::size_t>(c.caption.size(), kMaxTextLength));
        const int tx = r.left + (r.width() - width) / 2 + (pressed ? 1 : 0);
        const int ty = r.top + (r.height() - kGlyphHeight) / 2 + (pressed ? 1 : 0);
        renderer.drawTextInk(c.caption, tx, ty, kInk);
        if (focused) {
            // Dotted focus rectangle inside the button.
            const Rect f{face.left + 3, face.top + 3, face.right - 4, face.bottom - 4};
            // Every second pixel along the four sides of the inner rectangle is drawn, which gives
            // the dotted look.
            for (int x = f.left; x <= f.right; x += 2) {
                renderer.fillRect({x, f.top, x + 1, f.top + 1}, kInk);
                renderer.fillRect({x, f.bottom, x + 1, f.bottom + 1}, kInk);
            }
            for (int y = f.top; y <= f.bottom; y += 2) {
                renderer.fillRect({f.left, y, f.left + 1, y + 1}, kInk);
                renderer.fillRect({f.right, y, f.right + 1, y + 1}, kInk);
            }
        }
    }
    if (!message_.empty()) {
        // One line above the bottom buttons, in place of the rule there.
        const Rect band = clip(kMessageBand);
        renderer.fillRect(band, kFace);
        const int width =
            kGlyphWidth * static_cast<int>(std::min<std::size_t>(message_.size(), kMaxTextLength));
        renderer.drawTextInk(message_, band.left + (band.width() - width) / 2, band.top, kInk);
    }
}

} // namespace petarda
