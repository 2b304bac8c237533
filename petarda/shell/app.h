#pragma once

#include "bot.h"
#include "clock.h"
#include "display.h"
#include "host.h"
#include "keys.h"
#include "menu.h"
#include "pads.h"
#include "peer.h"
#include "playback.h"
#include "render.h"
#include "script.h"
#include "sound.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace petarda {

// "ЗВУК: -3.5 ДБ" and the like (Windows-1251): a volume in hundredths of a dB; "ВЫКЛ" at the
// bottom of the range.
std::string volumeText(const std::string& name, std::int32_t level);

// A hash of the world after a short fixed game of its own: two programs whose rules or levels
// differ in any way give different digests. Leaves the program's world as it was.
std::uint64_t rulesDigest();

// How long the network's notices stay on the screen.
constexpr std::uint32_t kNetNoticeMs = 4000;

// The program around the world: starts it up, runs the frame loop, handles the window's own
// keys (pause, leaving a game, volume, speed, the pause switches, the god-mode keys), shows the
// menu over the game frame, and serves the world's requests for sound, music, files, key state
// and the picture between levels.
class App : public WorldHost {
public:
    // `dataFolder` holds BMP/, WAV/ and MIDI/; `filesFolder` the keys and the saved games
    // (either empty: the working folder).
    App(Display& display, Audio& audio, Clock& clock, std::string dataFolder,
        std::string filesFolder);
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Loads pictures and sounds, seeds the random source, sets the starting key sets and
    // leaves the program on the title screen.
    void start(std::uint64_t seed);
    // The picture and sound files start() could not read, as paths it tried.
    const std::vector<std::string>& missingFiles() const { return missing_; }

    // Handles every waiting event, then runs one frame (or waits while inactive). False once
    // the program is to end.
    bool step();
    // Steps until the end, or until `maxFrames` frames ran (negative: no limit).
    void run(long maxFrames = -1);

    void handleEvent(const InputEvent& event);
    // A key the window itself handles; true when it acted. `inPlay`: a game is being played
    // (our own keys then leave the players' keys to the players).
    bool windowKey(std::uint8_t key, bool inPlay = false);
    // Whether `key` is one of the keys of a player in the running game.
    bool playersKey(std::uint8_t key) const;
    void runFrame();
    void togglePause(bool on);
    void openMenu();
    // Shows a line at the top of the screen for a moment (a volume that was changed), or for
    // `ms` milliseconds.
    void showNotice(std::string text, std::uint32_t ms = 1500);
    // The line shown at the top, while it is shown; empty otherwise.
    std::string notice() const;
    // Alt+Enter: full screen or a window; Alt+S: whole multiples or fill the screen. The
    // choice is kept in the window settings file.
    void toggleFullScreen();
    void toggleScaling();

    void setScript(std::vector<ScriptStep> steps) { script_ = std::move(steps); }

    // Each game played is recorded into this file, replaced when the game ends (empty: games
    // are not recorded).
    std::string recordPath;
    // Plays a recording back: the game starts as recorded and each frame holds the recorded
    // keys; the player's keys are ignored but Escape, which ends the replay. False (and
    // nothing started) when the recording's save is refused; `error` says why.
    bool startReplay(Recording recording, std::string& error);
    bool replaying() const { return replay_ != nullptr; }
    // After a replay: empty when the world went as recorded to the end (or Escape ended it
    // early), otherwise where it first differed.
    const std::string& replayError() const { return replayError_; }
    // The program ends when a replay does.
    bool quitAfterReplay = false;

    // After this long on the title screen with no key, click or pad pressed, two computer
    // players show a duel, until any key (or click or pad button) ends it.
    static constexpr std::uint32_t kDemoIdleMs = 60000;
    void startDemo();
    bool demoRunning() const { return demo_; }
    // Whether the computer plays this seat of the running game.
    bool botPlays(int seat) const { return bots_[seat].has_value(); }
    // Network play. hostGame listens on `port` for a second machine: once it has joined, the
    // two-player games and duels started from this machine's menu are played from both, this
    // machine playing player 1. joinGame connects to a host ("HOST" or "HOST:PORT") and plays
    // player 2 of the games it starts. False (with `error`) when the port or the host cannot
    // be had.
    bool hostGame(std::uint16_t port, std::string& error);
    bool joinGame(const std::string& address, std::string& error);
    // Whether a game from two machines is being played this moment.
    bool netPlaying() const;
    // A game from two machines is offered or sought and the other machine has not come in.
    bool awaitingPeer() const;
    const net::Peer* network() const { return net_.get(); }

    // WorldHost
    void playSound(SoundId id, int x) override { sound.playSound(id, x); }
    void stopBuffer(SoundId id, bool rewind) override { sound.stopBuffer(id, rewind); }
    void stopAllSounds() override { sound.stopAllSounds(); }
    void playTune(const char* path) override { sound.playTune(path); }
    void playNextGameTune() override { sound.playNextGameTune(); }
    void stopMusic() override { sound.stopMusic(); }
    void saveGame() override;
    void levelTransition() override;
    // In play the world reads the frame's keys (taps between frames held once, presses that
    // acted on the menu, title or pause left out); in the pause, the keys as they are.
    bool isKeyDown(std::uint8_t key) override {
        return world().gameMode != ModeMenu && !world().paused ? keys.held(key) : keys.isDown(key);
    }

    Renderer renderer;
    // The shell's own random source: the hurt variant, the pause sound's place and the picture
    // between levels. It never draws from the world's source, so a seed and the keys alone
    // decide a game, whatever the shell does.
    RandomSource shellRandom{1};
    GameSound sound;
    MenuDialog menu;
    KeyState keys;
    GamePads pads;
    bool appActive = true;
    bool quit = false;
    long frames = 0; // frames run so far
    std::uint32_t lastFrameTick = 0;

private:
    void present();
    void padAction(GamePads::Action action);
    void leaveGame();
    void setWindowMode(const WindowMode& mode);
    void coverField();
    void runScript(bool shots);
    void replayFrame();
    void endReplay(std::string error);
    void finishRecording();
    void makeRoomForMark();
    // Computer players for the game just begun: player 2 when the menu says so.
    void seatBots();
    void endDemo();
    // The computer players hold their keys for the coming frame.
    void holdBotKeys();
    // Network play (appnet.cpp).
    void applyNetworkChoice();
    void offerNetGame(const Recording& start);
    void netIdle();
    void netFrame();
    void leaveNetGame();
    void endNetGame();
    std::uint8_t localMask() const;
    // A file could not be written: said in the menu's message line when the menu is open,
    // otherwise at the top of the screen (standard error had it already).
    void sayNotWritten(const std::string& path);

    struct Replay {
        explicit Replay(Recording r) : recording(std::move(r)), cursor(recording) {}
        Recording recording;
        ReplayCursor cursor;
    };
    std::unique_ptr<Replay> replay_;
    std::string replayError_;
    GameRecorder recorder_;

    Display& display_;
    Clock& clock_;
    std::string dataFolder_;
    std::string filesFolder_;
    std::vector<std::string> missing_;
    std::string notice_;
    std::uint32_t noticeUntil_ = 0;
    std::uint32_t godSwitchTick_ = 0;
    bool godSwitched_ = false;
    std::optional<Bot> bots_[kPlayerCount];
    bool demo_ = false;
    std::uint32_t lastInputTick_ = 0;
    std::unique_ptr<net::Peer> net_;
    net::Peer::Phase netPhase_ = net::Peer::Phase::Connecting;
    std::uint16_t netPort_ = 0;
    std::string refusedVersion_;
    bool netEverReady_ = false; // the link was ever accepted (else a close means unreachable)
    std::vector<ScriptStep> script_;
    std::size_t scriptAt_ = 0;
    std::size_t shotAt_ = 0;
    long scriptDelay_ = 0; // frames the script stood still awaiting the other machine
};

} // namespace petarda
