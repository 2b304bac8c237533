/*
 * Round-trips every message kind through encode and decode, then feeds the decoder broken
 * encodings that must each be refused with a reason. Each broken case is a good encoding with one
 * byte changed, cut or added, so it differs from a valid message in a single way.
 */
#include "packet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace petarda::net {
namespace {

// The masks run 0x00, 0x11, 0x22, 0x33, 0x44 and the other fields are nonzero and distinct, so a
// field dropped or swapped on the way shows as a mismatch.
Input someKeys() {
    Input m;
    m.game = 9;
    m.ack = 1234;
    m.first = 1230;
    m.count = 5;
    for (int i = 0; i < 5; ++i)
        m.masks[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x11 * i);
    m.hashFrame = 1200;
    m.hash = 0x0123456789ABCDEFull;
    return m;
}

TEST(NetMessages, EveryKindComesBackAsItWasSent) {
    Input full = someKeys();
    // Filled to the frame cap, so the largest Input must still fit under kMaxMessageBytes.
    full.count = kMaxInputFrames;
    const std::vector<Message> messages = {
        Hello{kProtocolVersion, "1.0.0", 0xFEDCBA9876543210ull},
        Hello{7, "", 0},
        Welcome{1, 3, "seed 1\nmode campaign\nplayers 2\n"},
        Welcome{65535, 30, std::string(kMaxStartBytes, 'x')},
        Bye{Reason::Desync},
        Bye{Reason::Timeout},
        someKeys(),
        full,
        Input{},
    };
    for (const Message& sent : messages) {
        const std::vector<std::uint8_t> bytes = encode(sent);
        ASSERT_LE(bytes.size(), kMaxMessageBytes);
        Message got;
        std::string why;
        ASSERT_TRUE(decode(bytes.data(), bytes.size(), got, why)) << why;
        EXPECT_EQ(got, sent);
    }
}

// The bytes come by value, so each case changes its own copy, and at() throws rather than writing
// past the end.
std::vector<std::uint8_t> withByte(std::vector<std::uint8_t> bytes, std::size_t at,
                                   std::uint8_t v) {
    bytes.at(at) = v;
    return bytes;
}

TEST(NetMessages, AnythingButOneWellFormedMessageIsRefused) {
    const auto keys = encode(someKeys());
    const auto hello = encode(Hello{kProtocolVersion, "1.0.0", 5});
    const auto welcome = encode(Welcome{2, 3, "seed 1\n"});
    auto trailing = keys;
    trailing.push_back(0);
    // A version one byte longer than the cap (bytes 5 and 6 hold its length, from byte 7 on).
    auto longText = encode(Hello{kProtocolVersion, std::string(kMaxVersionBytes, 'v'), 5});
    // Only the length byte is raised here. One more 'v' is then inserted at byte 7, so the text
    // really is as long as the length says and the refusal has to come from the cap.
    longText[5] = static_cast<std::uint8_t>(kMaxVersionBytes + 1);
    longText.insert(longText.begin() + 7, 'v');
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"no type", {'P', 'N'}},
        {"other game", withByte(keys, 0, 'X')},
        {"unknown type", withByte(keys, 2, 99)},
        {"cut short", std::vector<std::uint8_t>(keys.begin(), keys.end() - 1)},
        {"bytes after it", trailing},
        {"too many frames", withByte(keys, 13, kMaxInputFrames + 1)},
        {"frame out of range", withByte(keys, 8, 0xFF)},
        {"version too long", longText},
        {"control byte in text", withByte(hello, 7, 0x01)},
        {"byte above ASCII in text", withByte(welcome, 8, 0xC3)},
        {"input delay 0", withByte(welcome, 5, 0)},
        {"input delay 31", withByte(welcome, 5, 31)},
        {"reason 0", {'P', 'N', 3, 0}},
        {"reason unknown", {'P', 'N', 3, 8}},
        {"huge", std::vector<std::uint8_t>(kMaxMessageBytes + 1, 'P')},
    };
    // Every case must be refused and must leave a non-empty reason in why.
    for (const auto& [name, bytes] : cases) {
        Message got;
        std::string why;
        EXPECT_FALSE(decode(bytes.data(), bytes.size(), got, why)) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
}

} // namespace
} // namespace petarda::net
