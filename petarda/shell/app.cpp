#include "app.h"

#include "bmp.h"
#include "files.h"
#include "level.h"
#include "player.h"
#include "random.h"
#include "safefile.h"
#include "settings.h"
#include "text.h"
#include "tick.h"

#include <cstdio>

namespace petarda {

namespace {

constexpr std::uint32_t kGodSwitchMs = 500;
constexpr int kMaxFrameDelay = 30;
constexpr int kMinFrameDelay = 7;
constexpr int kMusicVolumeStep = 100;
// A file that could not be written is said for longer: a save at the end of a level must
// outlast the picture between levels.
constexpr std::uint32_t kNotWrittenMs = 5000;

} // namespace

App::App(Display& display, Audio& audio, Clock& clock, std::string dataFolder,
         std::string filesFolder)
    : sound(audio, dataFolder, shellRandom), menu(sound, filesFolder), display_(display),
      clock_(clock), dataFolder_(std::move(dataFolder)), filesFolder_(std::move(filesFolder)) {
    setWorldHost(this);
}

App::~App() {
    setWorldHost(nullptr);
}

void App::start(std::uint64_t seed) {
    // What a write killed half-way left behind is of no use and would pile up.
    removeStaleGameTemporaries(filesFolder_);
    missing_ = renderer.loadSprites(dataFolder_);
    for (std::string& file : sound.loadSounds()) missing_.push_back(std::move(file));
    seedRandom(seed);
    shellRandom.seed(seed ^ 0x5EEDC0FFEE5EEDULL); // a stream apart from the world's
    menu.controlPresets = MenuDialog::startingPresets();
    world().playerControls = {menu.controlPresets[0], menu.controlPresets[1]};
    world().gameMode = ModeMenu;
    world().paused = 1;
    const OwnSettings own = loadSettings(filesFolder_);
    menu.menuSecond = own.second;
    if (!own.joinAddress.empty()) menu.joinAddress = own.joinAddress;
    lastFrameTick = clock_.ticks();
    lastInputTick_ = clock_.ticks();
    display_.showCursor(false);
}

bool App::step() {
    runScript(false);
    InputEvent event;
    while (!quit && display_.pollEvent(event)) handleEvent(event);
    if (quit) return false;
    // A game from two machines goes on while the window is in the background.
    if (appActive || net_)
        runFrame();
    else
        display_.waitEvent();
    return !quit;
}

void App::run(long maxFrames) {
    while (maxFrames < 0 || frames < maxFrames)
        if (!step()) break;
}

void App::runScript(bool shots) {
    if (shots) {
        // Shots belong to the frame just drawn.
        while (shotAt_ < script_.size() && script_[shotAt_].frame + scriptDelay_ < frames) {
            const ScriptStep& s = script_[shotAt_++];
            if (s.kind == ScriptStep::Shot && s.frame + scriptDelay_ == frames - 1)
                saveBmp(renderer.back, s.path);
        }
        return;
    }
    while (scriptAt_ < script_.size() && script_[scriptAt_].frame + scriptDelay_ <= frames) {
        const ScriptStep& s = script_[scriptAt_];
        // Waiting for the other machine moves the rest of the script on by a frame a frame.
        if (s.kind == ScriptStep::AwaitPeer && awaitingPeer()) {
            ++scriptDelay_;
            break;
        }
        ++scriptAt_;
        switch (s.kind) {
        case ScriptStep::Down:
            handleEvent({InputEvent::KeyDown, s.key});
            break;
        case ScriptStep::Up:
            handleEvent({InputEvent::KeyUp, s.key});
            break;
        case ScriptStep::Click:
            handleEvent({InputEvent::MouseDown, 0, false, s.x, s.y});
            break;
        case ScriptStep::WindowClick:
            display_.clickWindowAt(s.x, s.y);
            break;
        case ScriptStep::Quit:
            handleEvent({InputEvent::Quit});
            break;
        case ScriptStep::Shot:
        case ScriptStep::AwaitPeer:
            break;
        }
    }
}

void App::handleEvent(const InputEvent& event) {
    // A replay takes no keys, clicks or pads: Escape ends it.
    if (replay_) {
        if (event.kind == InputEvent::KeyDown && event.key == vk::Escape) {
            endReplay("");
            return;
        }
        if (event.kind >= InputEvent::PadAdded) {
            pads.handle(event); // kept up to date, but nothing is done with it
            return;
        }
        if (event.kind == InputEvent::KeyDown || event.kind == InputEvent::KeyUp ||
            event.kind == InputEvent::MouseDown)
            return;
    }
    // A person is here: the title waits again, and any press ends the computers' duel.
    const bool pressed = event.kind == InputEvent::KeyDown || event.kind == InputEvent::MouseDown ||
                         (event.kind == InputEvent::PadButton && event.value != 0);
    if (pressed) lastInputTick_ = clock_.ticks();
    if (demo_ && pressed) {
        endDemo();
        if (event.kind == InputEvent::KeyDown) {
            keys.press(event.key);
            keys.blockUntilReleased(event.key);
        }
        return;
    }
    // Whether a game is being played this moment: then the players' keys are theirs alone.
    const bool inPlay = world().gameMode != ModeMenu && !world().paused && !menu.isOpen();
    switch (event.kind) {
    case InputEvent::KeyDown:
        keys.press(event.key);
        // A game from two machines has no pause; Escape leaves it for both.
        if (netPlaying() && (event.key == vk::Escape || event.key == vk::Pause)) {
            if (event.key == vk::Escape)
                leaveNetGame();
            else
                showNotice(text(Text::NetNoPause));
            keys.blockUntilReleased(event.key);
            break;
        }
        // Our own window keys come before the menu and the game's keys, unless a player was
        // given one of their keys: then, while a game runs, the press is the player's.
        if (keys.isDown(vk::Menu) && !menu.capturing() && !event.repeat &&
            (event.key == vk::Return || event.key == 'S') &&
            !(inPlay && (playersKey(vk::Menu) || playersKey(event.key)))) {
            if (event.key == vk::Return)
                toggleFullScreen();
            else
                toggleScaling();
            if (!inPlay) keys.blockUntilReleased(event.key);
            break;
        }
        // A key held on a key button must not assign itself through the auto-repeat.
        if (menu.capturing() && event.repeat) break;
        if (menu.isOpen()) {
            menu.keyDown(event.key, event.shift || keys.isDown(vk::Shift));
            keys.blockUntilReleased(event.key);
        } else if (windowKey(event.key, inPlay) && !inPlay) {
            // A press that acted on the title or the pause never reaches the game.
            keys.blockUntilReleased(event.key);
        } else if (world().gameMode == ModeMenu) {
            keys.blockUntilReleased(event.key);
        }
        break;
    case InputEvent::KeyUp:
        keys.release(event.key);
        break;
    case InputEvent::MouseDown:
        if (menu.isOpen()) menu.mouseDown(event.x, event.y);
        break;
    case InputEvent::MouseMove:
        break;
    case InputEvent::Activate:
        appActive = true;
        break;
    case InputEvent::Deactivate:
        // Releases would be missed while another window has the keyboard.
        appActive = false;
        keys.clear();
        break;
    case InputEvent::Quit:
        finishRecording();
        sound.stopMusic();
        quit = true;
        break;
    case InputEvent::PadAdded:
    case InputEvent::PadRemoved:
    case InputEvent::PadButton:
    case InputEvent::PadAxis: {
        // A button pressed in the menu or on the title acts there, never in the game it starts.
        const bool outsideGame = menu.isOpen() || world().gameMode == ModeMenu;
        padAction(pads.handle(event));
        if (event.kind == InputEvent::PadButton && event.value != 0 && outsideGame)
            pads.ignoreUntilReleased(event.pad, event.button);
        break;
    }
    }
    if (menu.quitRequested()) quit = true;
    if (auto start = menu.takeStart()) {
        finishRecording();
        offerNetGame(*start);
        if (!recordPath.empty()) recorder_.begin(std::move(*start));
        seatBots();
    }
    if (menu.takeNetworkChanged()) applyNetworkChoice();
    if (menu.takeSecondChanged() && !saveSecondPlayer(filesFolder_, menu.menuSecond))
        sayNotWritten(pathIn(filesFolder_, kWindowFile));
    display_.showCursor(menu.isOpen());
}

std::string volumeText(const std::string& name, std::int32_t level) {
    char buffer[64];
    if (level <= -10000)
        std::snprintf(buffer, sizeof buffer, "%s: %s", name.c_str(), text(Text::VolumeOff).c_str());
    else
        std::snprintf(buffer, sizeof buffer, "%s: %s%d.%d %s", name.c_str(), level < 0 ? "-" : "",
                      std::abs(level) / 100, std::abs(level) / 10 % 10,
                      text(Text::Decibels).c_str());
    return buffer;
}

void App::showNotice(std::string text, std::uint32_t ms) {
    notice_ = std::move(text);
    noticeUntil_ = clock_.ticks() + ms;
}

std::string App::notice() const {
    if (notice_.empty() || static_cast<std::int32_t>(noticeUntil_ - clock_.ticks()) <= 0) return {};
    return notice_;
}

void App::sayNotWritten(const std::string& path) {
    if (menu.isOpen())
        menu.showMessage(notWrittenLine(path));
    else
        showNotice(notWrittenLine(path), kNotWrittenMs);
}

void App::openMenu() {
    world().paused = 1;
    menu.open();
    display_.showCursor(true);
}

void App::padAction(GamePads::Action action) {
    using Action = GamePads::Action;
    if (menu.isOpen()) {
        static constexpr std::pair<Action, std::uint8_t> kMenuKeys[] = {
            {Action::Up, vk::Up},       {Action::Down, vk::Down},    {Action::Left, vk::Left},
            {Action::Right, vk::Right}, {Action::Press, vk::Return},
        };
        for (const auto& [a, key] : kMenuKeys)
            if (a == action) menu.keyDown(key, false);
        return;
    }
    if (netPlaying()) {
        if (action == Action::Back) leaveNetGame();
        if (action == Action::Start) showNotice(text(Text::NetNoPause));
        return;
    }
    switch (action) {
    case Action::Start:
    case Action::Press:
        if (world().gameMode == ModeMenu)
            openMenu();
        else if (action == Action::Start)
            togglePause(!world().paused);
        break;
    case Action::Back:
        if (world().gameMode != ModeMenu) leaveGame();
        break;
    case Action::Unplugged:
        // A player who lost the pad must not go on walking or be left without controls.
        if (world().gameMode != ModeMenu && !world().paused) togglePause(true);
        break;
    default:
        break;
    }
}

void App::seatBots() {
    for (auto& bot : bots_) bot.reset();
    if (world().gameMode == ModeMenu || world().playerCount < 2 ||
        menu.menuSecond == SecondPlayer::Person)
        return;
    const auto strength = static_cast<BotStrength>(static_cast<int>(menu.menuSecond) - 1);
    bots_[1].emplace(1, strength, static_cast<std::uint64_t>(shellRandom(1 << 30)));
}

void App::startDemo() {
    finishRecording();
    Recording start = recordingOfWorld();
    start.mode = ModeRandom;
    start.players = 2;
    start.duelWins = 3;
    start.level = shellRandom(30);
    start.classes[0] = shellRandom(3);
    start.classes[1] = shellRandom(3);
    beginGame(start);
    for (int seat = 0; seat < kPlayerCount; ++seat)
        bots_[seat].emplace(seat, seat == 0 ? BotStrength::Strong : BotStrength::Medium,
                            static_cast<std::uint64_t>(shellRandom(1 << 30)));
    demo_ = true;
    sound.playTune(GameSound::gameTunes[0]);
}

void App::endDemo() {
    demo_ = false;
    for (auto& bot : bots_) bot.reset();
    sound.stopAllSounds();
    sound.stopMusic();
    // The title, as it was: no victory screen for a duel nobody watched to its end.
    world().gameMode = ModeMenu;
    world().duelWon = 0;
    world().gameWon = 0;
    world().paused = 1;
    lastInputTick_ = clock_.ticks();
}

void App::holdBotKeys() {
    keys.clear(KeyState::Computer);
    if (replay_ || world().paused || world().gameMode == ModeMenu) return;
    for (int seat = 0; seat < kPlayerCount; ++seat) {
        if (!bots_[seat]) continue;
        const std::uint8_t mask = bots_[seat]->think();
        const ControlSet& set = world().players[static_cast<std::size_t>(seat)].keys;
        for (int k = 0; k < 8; ++k)
            if (mask & (1u << k))
                keys.press(set.key[static_cast<std::size_t>(k)], KeyState::Computer);
    }
}

void App::leaveGame() {
    if (demo_) {
        endDemo();
        return;
    }
    for (auto& bot : bots_) bot.reset();
    finishRecording();
    sound.stopAllSounds();
    sound.stopMusic();
    world().gameMode = ModeMenu;
}

void App::setWindowMode(const WindowMode& mode) {
    display_.setMode(mode);
    if (!saveWindowMode(filesFolder_, mode)) sayNotWritten(pathIn(filesFolder_, kWindowFile));
}

void App::toggleFullScreen() {
    WindowMode mode = display_.mode();
    mode.fullScreen = !mode.fullScreen;
    setWindowMode(mode);
}

void App::toggleScaling() {
    WindowMode mode = display_.mode();
    mode.scaling = mode.scaling == Scaling::Whole ? Scaling::Fill : Scaling::Whole;
    setWindowMode(mode);
}

void App::togglePause(bool on) {
    if (world().gameMode == ModeMenu) return;
    world().paused = on ? 1 : 0;
    sound.playSound(SoundPause, 50 + shellRandom(450));
}

bool App::playersKey(std::uint8_t key) const {
    if (world().gameMode == ModeMenu) return false;
    // The generic Alt, Ctrl or Shift code stands for both of its keys, and each for it.
    auto same = [](std::uint8_t a, std::uint8_t b) {
        auto generic = [](std::uint8_t k) {
            return k >= vk::LShift && k <= vk::RMenu
                       ? static_cast<std::uint8_t>(vk::Shift + (k - vk::LShift) / 2)
                       : k;
        };
        return a == b || generic(a) == generic(b);
    };
    for (int p = 0; p < world().playerCount && p < kPlayerCount; ++p)
        for (std::uint8_t k : world().players[static_cast<std::size_t>(p)].keys.key)
            if (k != 0 && same(k, key)) return true;
    return false;
}

bool App::windowKey(std::uint8_t key, bool inPlay) {
    switch (key) {
    case vk::Pause:
    case vk::Escape:
        togglePause(!world().paused);
        return world().gameMode != ModeMenu;
    case vk::Space:
        if (world().gameMode != ModeMenu) return false;
        openMenu();
        return true;
    case 'Q':
    case vk::function(10):
        if (!world().paused) return false;
        leaveGame();
        return true;
    case vk::function(1):
        sound.soundVolume = std::max(sound.soundVolume - 50, -10000);
        sound.playSound(SoundMenuChange, 220);
        showNotice(volumeText(text(Text::SoundName), sound.soundVolume));
        break;
    case vk::function(2):
        sound.soundVolume = std::min(sound.soundVolume + 50, 0);
        sound.playSound(SoundMenuChange, 220);
        showNotice(volumeText(text(Text::SoundName), sound.soundVolume));
        break;
    // The music keys are our own: while a game runs, a player's key is the player's.
    case vk::Subtract:
    case vk::PageDown:
        if (inPlay && playersKey(key)) return false;
        sound.changeMusicVolume(-kMusicVolumeStep);
        showNotice(volumeText(text(Text::MusicName), sound.musicVolume));
        break;
    case vk::Add:
    case vk::PageUp:
        if (inPlay && playersKey(key)) return false;
        sound.changeMusicVolume(kMusicVolumeStep);
        showNotice(volumeText(text(Text::MusicName), sound.musicVolume));
        break;
    case vk::function(3):
        world().frameDelayMs = std::min(world().frameDelayMs + 1, kMaxFrameDelay);
        break;
    case vk::function(4):
        world().frameDelayMs = std::max(world().frameDelayMs - 1, kMinFrameDelay);
        break;
    // The god-mode keys and the debris switch change the world: a recording keeps them. One
    // more than a recording holds at a frame ends the recording first (recording.h). A game
    // from two machines changes only through the players' keys.
    case vk::function(5):
    case vk::function(6): {
        if (netPlaying()) return false;
        const int player = key == vk::function(5) ? 0 : 1;
        makeRoomForMark();
        if (world().godMode) recorder_.mark(Mark::Experience, player);
        godGainExperience(player);
        break;
    }
    case vk::function(7):
        if (netPlaying()) return false;
        makeRoomForMark();
        if (godPreviousLevel()) recorder_.mark(Mark::PreviousLevel);
        break;
    case vk::function(8):
        if (netPlaying()) return false;
        makeRoomForMark();
        if (godNextLevel()) recorder_.mark(Mark::NextLevel);
        break;
    case vk::function(11):
        if (world().paused) {
            makeRoomForMark();
            world().particlesOn = world().particlesOn ? 0 : 1;
            recorder_.mark(Mark::Debris);
            sound.playSound(SoundMenuSelect, 220);
        }
        break;
    case vk::function(12):
        if (world().paused) {
            world().transitionsOn = world().transitionsOn ? 0 : 1;
            sound.playSound(SoundMenuSelect, 220);
        }
        break;
    default:
        return false;
    }
    return true;
}

void App::runFrame() {
    clock_.waitFrame(lastFrameTick, static_cast<std::uint32_t>(world().frameDelayMs));
    lastFrameTick = clock_.ticks();
    // Pads hold the keys of the players' key sets: those of the running game (a loaded game
    // plays with the keys saved with it), otherwise those the menu shows.
    if (world().gameMode != ModeMenu)
        pads.holdKeys(keys, {world().players[0].keys, world().players[1].keys});
    else
        pads.holdKeys(keys, world().playerControls);
    holdBotKeys();
    if (replay_) {
        replayFrame();
    } else if (netPlaying()) {
        netFrame();
    } else if (!world().paused && world().gameMode != ModeMenu) {
        recorder_.frame(keys);
        tickWorld();
        if (!recorder_.ticked() || world().gameMode == ModeMenu) finishRecording();
        if (world().gameMode == ModeMenu) {
            if (demo_) endDemo();
            for (auto& bot : bots_) bot.reset();
        }
    } else if (!demo_ && world().gameMode == ModeMenu && !menu.isOpen() &&
               clock_.ticks() - lastInputTick_ >= kDemoIdleMs) {
        startDemo();
    }
    if (net_ && !netPlaying()) netIdle();
    keys.endFrame();
    // The pause screen watches for the god-mode keys; one switch per half second of holding.
    if (world().paused && world().gameMode != ModeMenu &&
        (!godSwitched_ || clock_.ticks() - godSwitchTick_ >= kGodSwitchMs)) {
        if (checkGodModeKeys()) {
            godSwitched_ = true;
            godSwitchTick_ = clock_.ticks();
        }
    }
    // The frame is drawn in steps, so that only what changed is drawn and shown again.
    renderer.beginFrame();
    renderer.drawFrame();
    if (const std::string shown = notice(); !shown.empty()) renderer.drawNotice(shown);
    menu.draw(renderer);
    display_.presentChanged(renderer.back, renderer.finishFrame());
    ++frames;
    runScript(true);
}

void App::present() {
    display_.present(renderer.back);
}

void App::saveGame() {
    // A replayed game is not the player's: it must not replace their progress.
    std::string failed;
    if (!replay_ && !petarda::saveGame(filesFolder_, &failed) && !failed.empty())
        sayNotWritten(failed);
}

void App::makeRoomForMark() {
    if (recorder_.active() && !recorder_.roomForMark()) finishRecording();
}

void App::finishRecording() {
    if (!recorder_.active()) return;
    const std::string text = formatRecording(recorder_.finish());
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    if (!writeGameFile(recordPath, bytes)) sayNotWritten(recordPath);
}

bool App::startReplay(Recording recording, std::string& error) {
    finishRecording();
    auto replay = std::make_unique<Replay>(std::move(recording));
    if (!beginRecordedGame(replay->recording, error)) return false;
    replay_ = std::move(replay);
    replayError_.clear();
    keys.clear();
    sound.playTune(GameSound::gameTunes[0]);
    return true;
}

void App::replayFrame() {
    ReplayCursor& cursor = replay_->cursor;
    if (!cursor.apply()) {
        endReplay("the game differs from the recording at " + cursor.firstDifference());
        return;
    }
    if (cursor.finished()) {
        endReplay(cursor.endsAsRecorded()
                      ? ""
                      : "the game differs from the recording at its end, frame " +
                            std::to_string(cursor.frame()));
        return;
    }
    if (world().gameMode == ModeMenu) {
        endReplay("the game ended at frame " + std::to_string(cursor.frame()) +
                  ", the recording goes on to frame " + std::to_string(replay_->recording.frames));
        return;
    }
    // The keys of this frame as the players held them.
    pressKeyMasks(keys, cursor.masks());
    world().paused = 0;
    tickWorld();
    cursor.next();
}

void App::endReplay(std::string error) {
    replay_.reset();
    replayError_ = std::move(error);
    keys.clear();
    sound.stopAllSounds();
    sound.stopMusic();
    world().gameMode = ModeMenu;
    if (quitAfterReplay) quit = true;
}

void App::coverField() {
    for (int y = 0; y < kFieldPixels; y += 8)
        for (int x = 0; x < kFieldPixels; x += 8)
            renderer.blitSprite(kClearScreenSheet, {x, y, x + 8, y + 8}, x, y, false);
}

void App::levelTransition() {
    // The pictures between levels are drawn straight into the screen.
    renderer.invalidate();
    if (!world().transitionsOn) {
        coverField();
        present();
        clock_.waitSince(clock_.ticks(), 400);
        return;
    }
    const int kind = shellRandom(5);
    if (kind <= 2) {
        // Dissolve: blocks of the clear-screen picture fall on the field at random places.
        static constexpr int kBlock[3][2] = {{2, 2}, {2, 3}, {1, 4}};
        const int w = kBlock[kind][0], h = kBlock[kind][1];
        present();
        for (int stepIndex = 0; stepIndex < 75; ++stepIndex) {
            clock_.waitSince(clock_.ticks(), 1);
            for (int i = 0; i < 3000; ++i) {
                const int x = shellRandom(480), y = shellRandom(480);
                renderer.blitSprite(kClearScreenSheet, {x, y, x + w, y + h}, x, y, false);
            }
            present();
        }
    } else {
        // Comb wipe: alternate 2-pixel bands slide apart, 4 pixels a step, uncovering the
        // clear-screen picture behind them.
        const Surface shown = renderer.back;
        const Surface& clear = renderer.sheets[kClearScreenSheet];
        for (int stepIndex = 1; stepIndex <= 120; ++stepIndex) {
            const int offset = 4 * stepIndex;
            for (int y = 0; y < kFieldPixels; ++y) {
                const int dir = (y / 2) % 2 == 0 ? 1 : -1;
                std::uint32_t* row = renderer.back.row(y);
                for (int x = 0; x < kFieldPixels; ++x) {
                    const int from = x + dir * offset;
                    row[x] =
                        from >= 0 && from < kFieldPixels ? shown.pixel(from, y) : clear.pixel(x, y);
                }
            }
            clock_.waitSince(clock_.ticks(), 2);
            present();
        }
    }
    coverField();
    present();
    clock_.waitSince(clock_.ticks(), 100);
}

} // namespace petarda
