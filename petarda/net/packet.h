#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The messages two machines exchange to play one game: a handshake that checks both run the
// same program and rules, the host's description of the game, then each frame's keys of each
// machine and a hash of the world now and then. Every message has a fixed most size and every
// count in it a fixed cap, so nothing a peer sends decides how much is allocated; the decoder
// refuses anything that is not exactly a well-formed message.
//
// Layout: the two bytes "PN", a type byte, then the fields in order, integers little-endian.

namespace petarda::net {

// Raised whenever a message's layout or meaning changes; both sides must agree on it.
constexpr std::uint16_t kProtocolVersion = 1;

// Caps of the variable parts.
constexpr std::size_t kMaxVersionBytes = 40;   // "1.0.0" and the like
constexpr std::size_t kMaxStartBytes = 2048;   // a recording's header text (a save in hex fits)
constexpr std::size_t kMaxInputFrames = 64;    // the key masks one input message carries
constexpr std::uint8_t kMaxInputDelay = 30;    // frames
constexpr std::size_t kMaxMessageBytes = 2100; // the largest message the decoder accepts
// Frame numbers stay far below this, so arithmetic on them never overflows.
constexpr std::uint32_t kMaxFrame = 0x7FFF0000u;

// Why a machine refuses a peer or leaves a game.
enum class Reason : std::uint8_t {
    Quit = 1,     // the person ended the game or closed the program
    Version = 2,  // another program, protocol or rules version
    Busy = 3,     // a game is already being played
    Desync = 4,   // the two worlds differ
    Protocol = 5, // the peer sent something malformed
    GameOver = 6, // the game ended the usual way
    Timeout = 7,  // the peer did not answer in time
};
constexpr std::uint8_t kLastReason = 7;

// Joiner to host, first: who is asking.
struct Hello {
    std::uint16_t protocol = kProtocolVersion;
    std::string version;           // the program's version
    std::uint64_t rulesDigest = 0; // the world after a fixed scripted run (same rules, same data)
    bool operator==(const Hello&) const = default;
};

// Host to joiner: first with an empty `start`, the joiner is accepted; then for each game,
// its number and the header of a recording (how the game begins). The joiner plays player 2.
// Both machines sample their keys `inputDelay` frames ahead.
struct Welcome {
    std::uint16_t game = 0;
    std::uint8_t inputDelay = 3;
    std::string start;
    bool operator==(const Welcome&) const = default;
};

// Either side: no game (after a Hello) or the game ends (any time).
struct Bye {
    Reason reason = Reason::Quit;
    bool operator==(const Bye&) const = default;
};

// Each frame, each side: its own key masks for frames first .. first + count - 1 (every frame
// the peer has not acknowledged yet, so a lost message costs nothing), the highest frame up to
// which it holds all of the peer's masks (`ack`, 0 for none: frame 0's masks are known to
// both), and its latest world hash with the frame it was taken after. `game` is the number of
// the game they belong to, so a late message of an earlier game is never taken for this one.
struct Input {
    std::uint16_t game = 0;
    std::uint32_t ack = 0;
    std::uint32_t first = 0;
    std::uint8_t count = 0;
    std::array<std::uint8_t, kMaxInputFrames> masks{};
    std::uint32_t hashFrame = 0; // 0: no hash yet
    std::uint64_t hash = 0;
    bool operator==(const Input&) const = default;
};

using Message = std::variant<Hello, Welcome, Bye, Input>;

std::vector<std::uint8_t> encode(const Message& message);
// The message in `data`; false (with `why` set) when it is not exactly one well-formed message
// within the caps above.
bool decode(const std::uint8_t* data, std::size_t size, Message& out, std::string& why);

} // namespace petarda::net
