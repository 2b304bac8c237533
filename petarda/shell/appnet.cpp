// Network play, the program's side: hosting or joining, the handshake between games, and each
// frame of a game played from two machines. The world is ticked only with both players' keys
// of that frame (net/lockstep.h), so both machines play the same game; only what each draws
// and sounds is its own.
#include "app.h"

#include "enetlink.h"
#include "files.h"
#include "playback.h"
#include "text.h"
#include "tick.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifndef PETARDA_VERSION
#error "PETARDA_VERSION must be set"
#endif

namespace petarda {

namespace {

// The recording of a game whose two machines parted is kept under this name for a report.
constexpr const char* kDesyncFile = "desync.rec";

// A text of the table that takes one number.
std::string textWith(Text id, long value) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, text(id).c_str(), static_cast<int>(value));
    return buffer;
}

// A host whose keys are held from masks and that does nothing else: the digest's game.
class MaskHost : public SilentHost {
public:
    bool isKeyDown(std::uint8_t key) override { return keys.held(key); }
    KeyState keys;
};

} // namespace

std::uint64_t rulesDigest() {
    // A short two-player game of random levels with keys from a fixed sequence, in a world of
    // its own: its hash differs as soon as a rule, a level or a monster's way does.
    MaskHost host;
    World digestWorld;
    digestWorld.host = &host;
    WorldScope scope(digestWorld);
    Recording start;
    start.seed = 20261217;
    start.players = 2;
    start.mode = ModeRandom;
    beginGame(start);
    RandomSource keysSource(99);
    std::uint8_t masks[2] = {0, 0};
    for (int frame = 0; frame < 900 && world().gameMode != ModeMenu; ++frame) {
        if (frame % 9 == 0)
            for (std::uint8_t& m : masks) m = static_cast<std::uint8_t>(keysSource(256) & 0x3F);
        pressKeyMasks(host.keys, masks);
        tickWorld();
    }
    return worldHash();
}

bool App::hostGame(std::uint16_t port, std::string& error) {
    net_.reset();
    auto link = net::EnetLink::listen(port, error);
    if (!link) return false;
    netEverReady_ = false;
    menu.setNetwork(MenuDialog::Network::Host);
    net_ = std::make_unique<net::Peer>(std::move(link), net::Peer::Role::Host,
                                       net::Identity{PETARDA_VERSION, rulesDigest()},
                                       static_cast<std::uint32_t>(world().frameDelayMs));
    netPort_ = port;
    netPhase_ = net_->phase();
    showNotice(textWith(Text::NetWaitingForPlayer, port), kNetNoticeMs);
    return true;
}

bool App::joinGame(const std::string& address, std::string& error) {
    std::string host;
    std::uint16_t port = 0;
    if (!net::parseAddress(address, host, port) || host.empty()) {
        error = "'" + address + "' is not HOST or HOST:PORT";
        return false;
    }
    net_.reset();
    auto link = net::EnetLink::connect(host, port, error);
    if (!link) return false;
    netEverReady_ = false;
    menu.joinAddress = address;
    menu.setNetwork(MenuDialog::Network::Join);
    net_ = std::make_unique<net::Peer>(std::move(link), net::Peer::Role::Join,
                                       net::Identity{PETARDA_VERSION, rulesDigest()},
                                       static_cast<std::uint32_t>(world().frameDelayMs));
    netPhase_ = net_->phase();
    showNotice(text(Text::NetConnecting), kNetNoticeMs);
    return true;
}

void App::applyNetworkChoice() {
    using Network = MenuDialog::Network;
    if (net_) {
        if (netPlaying()) leaveNetGame();
        net_->close();
        net_.reset();
    }
    std::string error;
    if (menu.menuNetwork == Network::Host && !hostGame(net::kDefaultPort, error)) {
        std::fprintf(stderr, "petarda: %s\n", error.c_str());
        menu.showMessage(textWith(Text::NetCannotListen, net::kDefaultPort));
        menu.setNetwork(Network::Off);
    } else if (menu.menuNetwork == Network::Join) {
        if (!saveJoinAddress(filesFolder_, menu.joinAddress))
            sayNotWritten(pathIn(filesFolder_, kWindowFile));
        if (!joinGame(menu.joinAddress, error)) {
            std::fprintf(stderr, "petarda: %s\n", error.c_str());
            menu.showMessage(text(Text::NetCannotJoin));
            menu.setNetwork(Network::Off);
        }
    }
}

bool App::netPlaying() const {
    return net_ && net_->phase() == net::Peer::Phase::Playing;
}

void App::offerNetGame(const Recording& start) {
    // Player 2 plays from the other machine only when the menu gives that seat to a person.
    if (!net_ || net_->phase() != net::Peer::Phase::Ready || start.players != 2 ||
        menu.menuSecond != SecondPlayer::Person)
        return;
    Recording header = start;
    header.frames = 0;
    header.keys.clear();
    header.marks.clear();
    if (!net_->startGame(formatRecording(header), clock_.ticks())) return;
    keys.clear();
}

bool App::awaitingPeer() const {
    return net_ && !netEverReady_ && net_->phase() == net::Peer::Phase::Connecting;
}

void App::netIdle() {
    const std::uint32_t now = clock_.ticks();
    const auto started = net_->idle(now);
    const net::Peer::Phase phase = net_->phase();
    if (phase != netPhase_) {
        using Phase = net::Peer::Phase;
        switch (phase) {
        case Phase::Connecting:
            if (net_->role() == net::Peer::Role::Host)
                showNotice(textWith(Text::NetWaitingForPlayer, netPort_), kNetNoticeMs);
            break;
        case Phase::Ready:
            netEverReady_ = true;
            if (netPhase_ == Phase::Connecting)
                showNotice(text(net_->role() == net::Peer::Role::Host ? Text::NetPlayerJoined
                                                                      : Text::NetConnected),
                           kNetNoticeMs);
            break;
        case Phase::Refused:
            showNotice(text(Text::NetOtherVersion), kNetNoticeMs);
            std::fprintf(stderr, "petarda: the host runs another version of the game\n");
            break;
        case Phase::Closed:
            showNotice(text(netEverReady_ ? Text::NetPeerLeft : Text::NetUnreachable),
                       kNetNoticeMs);
            menu.setNetwork(MenuDialog::Network::Off);
            break;
        case Phase::Playing:
            break;
        }
        // The host learns of a joiner it refused only from the version the joiner named.
        netPhase_ = phase;
    }
    if (net_->role() == net::Peer::Role::Host && phase == net::Peer::Phase::Connecting &&
        net_->refusal() == net::Reason::Version && !net_->peerVersion().empty() &&
        refusedVersion_ != net_->peerVersion()) {
        refusedVersion_ = net_->peerVersion();
        std::fprintf(stderr, "petarda: refused a player running version %s\n",
                     refusedVersion_.c_str());
        showNotice(text(Text::NetOtherVersion), kNetNoticeMs);
    }
    if (!started) return;
    // The host began a game: the same start here, player 2's keys from this machine. A duel
    // of computer players shown meanwhile gives way.
    if (demo_) endDemo();
    for (auto& bot : bots_) bot.reset();
    Recording start;
    std::string why;
    const bool readable = parseRecording(*started, start, why) && start.players == 2;
    // A game of this machine's own that was running ends here, its recording with it.
    if (readable) finishRecording();
    if (!readable || !beginRecordedGame(start, why)) {
        std::fprintf(stderr, "petarda: the host's game cannot be started here: %s\n", why.c_str());
        net_->session().leave(net::Reason::Protocol);
        net_->endGame(now);
        return;
    }
    netPhase_ = net_->phase();
    if (menu.isOpen()) menu.close();
    if (!recordPath.empty()) recorder_.begin(start);
    keys.clear();
    sound.playTune(GameSound::gameTunes[0]);
}

std::uint8_t App::localMask() const {
    // Either of this machine's key sets (and its pads, which hold them) plays its player.
    return heldMask(keys, world().players[0].keys) | heldMask(keys, world().players[1].keys);
}

void App::netFrame() {
    const std::uint32_t now = clock_.ticks();
    net::Lockstep& lockstep = net_->lockstep();
    net::PeerSession& session = net_->session();
    const bool started = static_cast<std::int32_t>(now - net_->startsAt()) >= 0;
    if (started) lockstep.addLocal(localMask());
    session.exchange(now);
    if (session.ended()) {
        endNetGame();
        return;
    }
    if (!started || !lockstep.ready()) {
        if (session.peerQuiet(now)) {
            const std::uint32_t left =
                net::kGiveUpMs - std::min(session.silentMs(now), net::kGiveUpMs);
            showNotice(textWith(Text::NetPeerSilent, (left + 999) / 1000), 200);
        }
        return;
    }
    // The frame's keys as both players held them; this machine's own keys are kept aside.
    const auto masks = lockstep.masks();
    const bool hashDue = lockstep.hashDue();
    const KeyState own = keys;
    pressKeyMasks(keys, masks.data());
    recorder_.frame(keys);
    world().paused = 0;
    tickWorld();
    keys = own;
    const bool sameWorlds = lockstep.advance(hashDue ? worldHash() : 0);
    if (!recorder_.ticked()) finishRecording();
    if (!sameWorlds) {
        session.leave(net::Reason::Desync);
        endNetGame();
    } else if (world().gameMode == ModeMenu) {
        // The game ended as games end, on both machines at this frame.
        finishRecording();
        net_->endGame(now);
        netPhase_ = net_->phase();
    }
}

void App::leaveNetGame() {
    if (!netPlaying()) return;
    net_->session().leave(net::Reason::Quit);
    endNetGame();
}

void App::endNetGame() {
    const net::PeerSession& session = net_->session();
    const net::Reason reason = session.endReason();
    if (reason == net::Reason::Desync) {
        finishRecording();
        // Kept for a report: this machine's recording of the game up to where it parted.
        std::error_code failed;
        const std::filesystem::path kept = std::filesystem::path(filesFolder_) / kDesyncFile;
        if (!recordPath.empty())
            std::filesystem::copy_file(recordPath, kept,
                                       std::filesystem::copy_options::overwrite_existing, failed);
        std::fprintf(stderr, "petarda: the two machines' games differ from frame %u on%s%s\n",
                     net_->lockstep().desyncFrame(), recordPath.empty() || failed ? "" : "; kept ",
                     recordPath.empty() || failed ? "" : kept.string().c_str());
        showNotice(text(Text::NetDesync), kNetNoticeMs);
    }
    // Left the way a person leaves a game: the progress stays as the last level saved it.
    net_->endGame(clock_.ticks());
    netPhase_ = net_->phase();
    if (reason != net::Reason::Desync && (session.endedByPeer() || reason == net::Reason::Timeout))
        showNotice(
            text(netPhase_ == net::Peer::Phase::Ready ? Text::NetPeerLeftGame : Text::NetPeerLeft),
            kNetNoticeMs);
    leaveGame();
}

} // namespace petarda
