/*
 * Turns each of the four message kinds into bytes and back. encode writes "PN", a type byte and
 * the fields in order through the bytes helpers, cutting text and mask counts to their caps.
 * decode checks the size and prefix, then switches on the type byte and reads the fields with a
 * Reader. After any read past the end, that Reader's later reads all yield 0, so decode reads
 * every field first and checks once at the end. Out-of-range values, refused characters and
 * trailing bytes each reject the message.
 */
#include "packet.h"

#include "bytes.h"

#include <type_traits>

namespace petarda::net {

namespace {

enum Type : std::uint8_t { TypeHello = 1, TypeWelcome = 2, TypeBye = 3, TypeInput = 4 };

// Reads fields front to back; any read past the end marks the whole message bad.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : p_(data), left_(size) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return left_ == 0; }
    // Each read advances first and then reads the bytes it just passed; once ok_ is false, every
    // later read yields 0.
    std::uint8_t u8() { return take(1) ? p_[-1] : 0; }
    std::uint16_t u16() { return take(2) ? static_cast<std::uint16_t>(bytes::get16(p_ - 2)) : 0; }
    std::uint32_t u32() { return take(4) ? bytes::get32(p_ - 4) : 0; }
    std::uint64_t u64() { return take(8) ? bytes::get64(p_ - 8) : 0; }
    // A text of a 16-bit length, at most `cap` bytes, of printable ASCII, tabs and line ends.
    std::string text(std::size_t cap) {
        const std::size_t n = u16();
        // The length is checked against `cap` and the bytes left before anything is copied, so a
        // peer's length never sizes the string past `cap`; a 41-byte version fails against
        // kMaxVersionBytes 40.
        if (!ok_ || n > cap || n > left_) {
            ok_ = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(p_), n);
        take(n);
        // A refused character only clears the flag and the text is still returned; decode throws
        // the message away at its final ok check.
        for (char c : s) {
            const auto u = static_cast<unsigned char>(c);
            if ((u < 0x20 && c != '\n' && c != '\t') || u > 0x7E) ok_ = false;
        }
        return s;
    }

private:
    bool take(std::size_t n) {
        if (!ok_ || n > left_) {
            ok_ = false;
            return false;
        }
        p_ += n;
        left_ -= n;
        return true;
    }
    const std::uint8_t* p_;
    std::size_t left_;
    bool ok_ = true;
};

void putText(std::vector<std::uint8_t>& out, const std::string& s, std::size_t cap) {
    // Longer text is cut rather than refused, so the length written always passes the decoder's
    // cap; a 50-byte version goes out as its first 40 bytes.
    const std::size_t n = s.size() < cap ? s.size() : cap;
    bytes::put16(out, static_cast<std::uint32_t>(n));
    out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

} // namespace

std::vector<std::uint8_t> encode(const Message& message) {
    std::vector<std::uint8_t> out{'P', 'N'};
    std::visit(
        [&out](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, Hello>) {
                out.push_back(TypeHello);
                bytes::put16(out, m.protocol);
                putText(out, m.version, kMaxVersionBytes);
                bytes::put64(out, m.rulesDigest);
            } else if constexpr (std::is_same_v<M, Welcome>) {
                out.push_back(TypeWelcome);
                bytes::put16(out, m.game);
                out.push_back(m.inputDelay);
                putText(out, m.start, kMaxStartBytes);
            } else if constexpr (std::is_same_v<M, Bye>) {
                out.push_back(TypeBye);
                out.push_back(static_cast<std::uint8_t>(m.reason));
            } else {
                out.push_back(TypeInput);
                bytes::put16(out, m.game);
                bytes::put32(out, m.ack);
                bytes::put32(out, m.first);
                // Clamping keeps masks.begin() + count inside the 64-element array and within what
                // decode accepts.
                const std::uint8_t count = m.count <= kMaxInputFrames ? m.count : kMaxInputFrames;
                out.push_back(count);
                out.insert(out.end(), m.masks.begin(), m.masks.begin() + count);
                bytes::put32(out, m.hashFrame);
                bytes::put64(out, m.hash);
            }
        },
        message);
    return out;
}

bool decode(const std::uint8_t* data, std::size_t size, Message& out, std::string& why) {
    // Fewer than 3 bytes leaves no type byte; oversized input is refused before any field is read.
    if (size < 3 || size > kMaxMessageBytes || data[0] != 'P' || data[1] != 'N') {
        why = "not a message of this game";
        return false;
    }
    // Fields start after the two prefix bytes and the type byte.
    Reader r(data + 3, size - 3);
    switch (data[2]) {
    case TypeHello: {
        Hello m;
        m.protocol = r.u16();
        m.version = r.text(kMaxVersionBytes);
        m.rulesDigest = r.u64();
        out = m;
        break;
    }
    case TypeWelcome: {
        Welcome m;
        m.game = r.u16();
        m.inputDelay = r.u8();
        m.start = r.text(kMaxStartBytes);
        // This check follows every read, so a message cut off before the delay reads 0 and is
        // reported here rather than as cut short.
        if (m.inputDelay < 1 || m.inputDelay > kMaxInputDelay) {
            why = "input delay out of range";
            return false;
        }
        out = m;
        break;
    }
    case TypeBye: {
        Bye m;
        const std::uint8_t reason = r.u8();
        // Only 1..7 pass, so the cast below always yields a listed Reason.
        if (reason < 1 || reason > kLastReason) {
            why = "unknown reason";
            return false;
        }
        m.reason = static_cast<Reason>(reason);
        out = m;
        break;
    }
    case TypeInput: {
        Input m;
        m.game = r.u16();
        m.ack = r.u32();
        m.first = r.u32();
        m.count = r.u8();
        // Checked before the loop so that i never passes the end of masks.
        if (m.count > kMaxInputFrames) {
            why = "too many frames";
            return false;
        }
        for (std::size_t i = 0; i < m.count; ++i) m.masks[i] = r.u8();
        m.hashFrame = r.u32();
        m.hash = r.u64();
        // Frame numbers above kMaxFrame are refused here so that the lockstep's sums on them
        // cannot overflow.
        if (m.ack > kMaxFrame || m.first > kMaxFrame || m.hashFrame > kMaxFrame) {
            why = "frame number out of range";
            return false;
        }
        out = m;
        break;
    }
    default:
        why = "unknown message type";
        return false;
    }
    // One check covers every overrun and every refused text character of whichever type was read.
    if (!r.ok()) {
        why = "message cut short or malformed";
        return false;
    }
    // Together with the ok check, this means a message decodes only when its fields use exactly
    // the bytes given.
    if (!r.atEnd()) {
        why = "bytes after the message";
        return false;
    }
    return true;
}

} // namespace petarda::net
