#include "lockstep.h"

#include <algorithm>

namespace petarda::net {

int inputDelayFor(std::uint32_t roundTripMs, std::uint32_t varianceMs,
                  std::uint32_t framePeriodMs) {
    const std::uint64_t period = std::max<std::uint32_t>(framePeriodMs, 1);
    const std::uint64_t need = roundTripMs / 2 + 2ull * varianceMs + period;
    const std::uint64_t frames = (need + period - 1) / period;
    return static_cast<int>(std::clamp<std::uint64_t>(frames, 2, kMaxInputDelay));
}

Lockstep::Lockstep(int side, int inputDelay, std::uint16_t game)
    : side_(side == 1 ? 1 : 0),
      delay_(static_cast<std::uint32_t>(std::clamp(inputDelay, 1, int{kMaxInputDelay}))),
      game_(game), localNext_(delay_), remoteKnown_(delay_), peerAck_(delay_) {
    // The first frames are played with no keys on both machines.
    for (std::uint32_t f = 0; f < delay_; ++f) remoteHeld_[f] = true;
}

bool Lockstep::addLocal(std::uint8_t mask) {
    if (!wantsLocal()) return false;
    local_[localNext_ % kInputRing] = mask;
    ++localNext_;
    return true;
}

bool Lockstep::ready() const {
    return tick_ < remoteKnown_ && tick_ < localNext_;
}

std::array<std::uint8_t, 2> Lockstep::masks() const {
    const std::uint8_t own = local_[tick_ % kInputRing];
    const std::uint8_t peer = remote_[tick_ % kInputRing];
    return side_ == 0 ? std::array<std::uint8_t, 2>{own, peer}
                      : std::array<std::uint8_t, 2>{peer, own};
}

bool Lockstep::advance(std::uint64_t hash) {
    const bool hashed = hashDue();
    const std::size_t slot = tick_ % kInputRing;
    remoteHeld_[slot] = false; // the slot now waits for frame tick_ + kInputRing
    remote_[slot] = 0;
    ++tick_;
    if (!hashed) return true;
    latest_ = {tick_, hash};
    ownHashes_[(tick_ / kHashFrames) % kHashRing] = latest_;
    const Noted& peer = peerHashes_[(tick_ / kHashFrames) % kHashRing];
    if (peer.frame == tick_) return compareHash(tick_, peer.hash);
    return true;
}

bool Lockstep::compareHash(std::uint32_t frame, std::uint64_t peerHash) {
    const Noted& own = ownHashes_[(frame / kHashFrames) % kHashRing];
    if (own.frame != frame || own.hash == peerHash) return true;
    if (desyncFrame_ == 0) desyncFrame_ = frame;
    return false;
}

Input Lockstep::outgoing() const {
    Input m;
    m.game = game_;
    m.ack = remoteKnown_;
    m.first = peerAck_;
    const std::uint32_t unacked = localNext_ - peerAck_;
    m.count = static_cast<std::uint8_t>(std::min<std::uint32_t>(unacked, kMaxInputFrames));
    for (std::uint32_t i = 0; i < m.count; ++i) m.masks[i] = local_[(peerAck_ + i) % kInputRing];
    m.hashFrame = latest_.frame;
    m.hash = latest_.hash;
    return m;
}

Lockstep::Result Lockstep::receive(const Input& m) {
    if (m.game != game_) return Result::Taken; // late, of a game before this one
    // The peer cannot hold keys of ours we never took, nor send more than fit in a message.
    if (m.ack > localNext_ || m.count > kMaxInputFrames) return Result::Refused;
    // Keys already known must be the ones known (a replayed or duplicated message repeats
    // them); keys of frames ticked already are no longer kept, and keys far ahead of the ring
    // are left for a later message.
    for (std::uint32_t i = 0; i < m.count; ++i) {
        const std::uint32_t f = m.first + i;
        if (f < delay_) continue;
        if (f >= tick_ + kInputRing) break;
        const std::size_t slot = f % kInputRing;
        if (f < tick_) continue; // played already; its keys are no longer kept
        if (remoteHeld_[slot]) {
            if (remote_[slot] != m.masks[i]) return Result::Refused;
            continue;
        }
        remote_[slot] = m.masks[i];
        remoteHeld_[slot] = true;
    }
    while (remoteKnown_ < tick_ + kInputRing && remoteHeld_[remoteKnown_ % kInputRing])
        ++remoteKnown_;
    peerAck_ = std::max(peerAck_, std::max(m.ack, delay_));

    if (m.hashFrame != 0 && m.hashFrame % kHashFrames == 0) {
        if (m.hashFrame <= tick_) {
            if (!compareHash(m.hashFrame, m.hash)) return Result::Desync;
        } else if (m.hashFrame < tick_ + kHashFrames * kHashRing) {
            peerHashes_[(m.hashFrame / kHashFrames) % kHashRing] = {m.hashFrame, m.hash};
        }
    }
    return desyncFrame_ != 0 ? Result::Desync : Result::Taken;
}

} // namespace petarda::net
