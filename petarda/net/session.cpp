/*
 * Carries one game's traffic. exchange sends the lockstep's outgoing Input, then drains the link:
 * it feeds Inputs to the lockstep, ends the game on a Bye, sets aside up to four other messages
 * for takeOther, and counts the ones it refuses. It then ends the game on a noted desync, a closed
 * link or kGiveUpMs of silence. end and leave act only once, so the first reason stays.
 */
#include "session.h"

#include <string>
#include <variant>

namespace petarda::net {

void PeerSession::end(Reason reason, bool byPeer) {
    if (ended_) return;
    ended_ = true;
    reason_ = reason;
    byPeer_ = byPeer;
}

void PeerSession::leave(Reason reason) {
    if (ended_) return;
    link_.send(encode(Bye{reason}), true);
    end(reason, false);
}

bool PeerSession::takeOther(Message& message) {
    if (others_.empty()) return false;
    message = std::move(others_.front());
    others_.pop_front();
    return true;
}

void PeerSession::exchange(std::uint32_t nowMs) {
    if (ended_) return;
    // Sent unreliably, since each message repeats every key not yet acknowledged, and the next
    // call covers a lost one.
    link_.send(encode(lockstep_.outgoing()), false);
    link_.service(0);
    std::vector<std::uint8_t> bytes;
    while (!ended_ && link_.receive(bytes)) {
        Message message;
        std::string why;
        if (!decode(bytes.data(), bytes.size(), message, why)) {
            ++refused_;
            continue;
        }
        if (const auto* input = std::get_if<Input>(&message)) {
            switch (lockstep_.receive(*input)) {
            case Lockstep::Result::Taken:
                // Only a taken Input counts as hearing the peer; refused ones do not hold off the
                // timeout.
                lastHeard_ = nowMs;
                break;
            case Lockstep::Result::Refused:
                ++refused_;
                break;
            case Lockstep::Result::Desync:
                leave(Reason::Desync);
                break;
            }
        } else if (const auto* bye = std::get_if<Bye>(&message)) {
            end(bye->reason, true);
        } else if (others_.size() < 4) {
            others_.push_back(std::move(message));
        } else {
            ++refused_; // no sound peer sends these faster than they are read
        }
    }
    if (ended_) return;
    // This catches a desync the lockstep has noted even when no Input in this call returned
    // Desync.
    if (lockstep_.desyncFrame() != 0) {
        leave(Reason::Desync);
    } else if (link_.state() != Link::State::Connected) {
        end(Reason::Quit, true);
    } else if (silentMs(nowMs) >= kGiveUpMs) {
        leave(Reason::Timeout);
    }
}

} // namespace petarda::net
