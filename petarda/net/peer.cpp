/*
 * Runs one machine's connection between games and gives each game a Lockstep and a PeerSession
 * that it owns. idle moves traffic, passes decoded handshake messages to handle, and follows the
 * link's state. startGame on the host, or a non-empty Welcome on the joiner, creates the pair and
 * switches to Playing. endGame leaves Playing and sets a linger deadline. The old session then
 * keeps exchanging until the deadline passes, it ends, or the peer holds every key; only then is
 * it dropped.
 */
#include "peer.h"

#include <variant>

namespace petarda::net {

namespace {
// How long the keys of a game that ended are still sent, for a peer that lacks some.
constexpr std::uint32_t kLingerMs = 3000;
} // namespace

Peer::Peer(std::unique_ptr<Link> link, Role role, Identity self, std::uint32_t framePeriodMs)
    : link_(std::move(link)), role_(role), self_(std::move(self)), period_(framePeriodMs) {}

std::optional<std::string> Peer::idle(std::uint32_t nowMs) {
    std::optional<std::string> started;
    if (phase_ == Phase::Closed || phase_ == Phase::Refused || phase_ == Phase::Playing)
        return started;
    if (session_) {
        // The last game's keys, until the peer holds them all.
        const bool lingering =
            nowMs < lingerUntil_ && !session_->ended() && !lockstep_->allAcknowledged();
        if (lingering)
            session_->exchange(nowMs);
        else
            link_->service(0);
        // Set-aside messages live in the session, so they are taken out before it is reset. They
        // are handled after the reset so that a session a Welcome creates is not destroyed at
        // once.
        std::vector<Message> others;
        for (Message m; session_->takeOther(m);) others.push_back(std::move(m));
        if (!lingering) {
            session_.reset();
            lockstep_.reset();
        }
        for (const Message& m : others) handle(m, nowMs, started);
    } else {
        link_->service(0);
    }
    std::vector<std::uint8_t> bytes;
    // Reading stops once a game starts, so bytes queued behind the Welcome stay in the link for
    // the new session's exchange.
    while (!started && phase_ != Phase::Playing && !session_ && link_->receive(bytes)) {
        Message message;
        std::string why;
        if (decode(bytes.data(), bytes.size(), message, why)) handle(message, nowMs, started);
    }
    switch (link_->state()) {
    case Link::State::Closed:
        // Playing is left for the session to notice; Refused keeps its refusal instead of turning
        // into Closed.
        if (phase_ != Phase::Playing && phase_ != Phase::Refused) phase_ = Phase::Closed;
        break;
    case Link::State::Waiting:
        // The host's joiner left: another may come.
        if (role_ == Role::Host && phase_ != Phase::Playing) {
            // Back to Connecting so that the next joiner's Hello is handled.
            phase_ = Phase::Connecting;
            helloSent_ = false;
        }
        break;
    case Link::State::Connected:
        // The joiner sends its Hello once per connection, reliably.
        if (role_ == Role::Join && !helloSent_) {
            link_->send(encode(Hello{kProtocolVersion, self_.version, self_.rulesDigest}), true);
            helloSent_ = true;
        }
        break;
    }
    return started;
}

void Peer::handle(const Message& message, std::uint32_t nowMs,
                  std::optional<std::string>& started) {
    if (const auto* hello = std::get_if<Hello>(&message)) {
        // Only a host still Connecting answers a Hello; repeats after acceptance are ignored.
        if (role_ != Role::Host || phase_ != Phase::Connecting) return;
        // Recorded before the check, so a refused joiner's version can still be reported.
        peerVersion_ = hello->version;
        if (hello->protocol != kProtocolVersion || hello->version != self_.version ||
            hello->rulesDigest != self_.rulesDigest) {
            refusal_ = Reason::Version;
            link_->send(encode(Bye{Reason::Version}), true);
            return;
        }
        // Game 0 with an empty start means acceptance only; the joiner tells it apart by the empty
        // start.
        link_->send(encode(Welcome{0, 1, ""}), true);
        phase_ = Phase::Ready;
    } else if (const auto* welcome = std::get_if<Welcome>(&message)) {
        if (role_ != Role::Join) return;
        if (welcome->start.empty()) {
            if (phase_ == Phase::Connecting) phase_ = Phase::Ready;
            return;
        }
        // A game's Welcome counts only after acceptance.
        if (phase_ != Phase::Ready) return;
        game_ = welcome->game;
        lockstep_ = std::make_unique<Lockstep>(1, welcome->inputDelay, game_);
        session_ = std::make_unique<PeerSession>(*link_, *lockstep_, nowMs);
        // The host already waits half a round trip, so the joiner may start at once.
        startsAt_ = nowMs;
        phase_ = Phase::Playing;
        started = welcome->start;
    } else if (const auto* bye = std::get_if<Bye>(&message)) {
        // A Bye before acceptance is the host's refusal; later ones are left to the link's
        // closing.
        if (role_ == Role::Join && phase_ == Phase::Connecting) {
            refusal_ = bye->reason;
            phase_ = Phase::Refused;
            link_->close();
        }
        // Between games a goodbye means the peer is leaving; the link's closing follows.
    }
}

bool Peer::startGame(const std::string& start, std::uint32_t nowMs) {
    // A start longer than the cap is refused here rather than cut short by putText.
    if (role_ != Role::Host || phase_ != Phase::Ready || start.size() > kMaxStartBytes)
        return false;
    // A game still lingering is dropped when the next one begins.
    session_.reset();
    lockstep_.reset();
    // Games count from 1, because 0 is the acceptance Welcome's number.
    ++game_;
    const int delay = inputDelayFor(link_->roundTripMs(), link_->roundTripVarianceMs(), period_);
    link_->send(encode(Welcome{game_, static_cast<std::uint8_t>(delay), start}), true);
    lockstep_ = std::make_unique<Lockstep>(0, delay, game_);
    session_ = std::make_unique<PeerSession>(*link_, *lockstep_, nowMs);
    startsAt_ = nowMs + link_->roundTripMs() / 2;
    phase_ = Phase::Playing;
    return true;
}

void Peer::endGame(std::uint32_t nowMs) {
    if (phase_ != Phase::Playing) return;
    lingerUntil_ = nowMs + kLingerMs;
    const bool gone = link_->state() != Link::State::Connected;
    // Connected means Ready; a host whose link waits for a joiner goes back to Connecting;
    // anything else is Closed.
    phase_ =
        gone ? (role_ == Role::Host && link_->state() == Link::State::Waiting ? Phase::Connecting
                                                                              : Phase::Closed)
             : Phase::Ready;
}

void Peer::close() {
    // A Bye is sent only while connected.
    if (link_->state() == Link::State::Connected) link_->send(encode(Bye{Reason::Quit}), true);
    link_->close();
    session_.reset();
    lockstep_.reset();
    phase_ = Phase::Closed;
}

} // namespace petarda::net
