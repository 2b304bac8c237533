// Two copies of the real program on this machine, one hosting (from the command line) and one
// joining (from its menu) over the loopback interface on the dummy drivers: the host starts a
// duel from its menu, both players press keys on their own machine, the host leaves. Both
// machines must have played the same game: the same start, the same keys of both players in
// every frame both ticked, the same world hashes, and each recording plays back alone.
#include "fixture.h"
#include "menu.h"
#include "recording.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace petarda {
namespace {

using namespace testing;

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The masks of every frame of a recording.
std::vector<std::pair<int, int>> framesOf(const Recording& r) {
    std::vector<std::pair<int, int>> frames;
    for (const KeyRun& k : r.keys)
        for (int i = 0; i < k.frames; ++i) frames.emplace_back(k.mask[0], k.mask[1]);
    return frames;
}

std::string run(const GameFolder& folder, const std::string& options) {
    return "cd '" + folder.path() +
           "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PETARDA_WINDOWED=1 "
           "PETARDA_SCRIPT=keys.txt timeout 60 ./petarda --lang en " +
           options + " > out.txt 2>&1";
}

TEST(NetworkPlay, TwoProgramsPlayOneDuel) {
    GameFolder host, join;
    std::filesystem::copy_file(PETARDA_PROGRAM, host.file("petarda"));
    std::filesystem::copy_file(PETARDA_PROGRAM, join.file("petarda"));
    const Rect b = MenuDialog::kFrame;
    // The host opens the menu once the joiner is in (however long the other program takes to
    // start and type the address on a busy machine), makes the game a duel (the players button
    // turns to two players, then to the duel), starts it, walks, lays a bomb and leaves.
    std::ofstream(host.file("keys.txt"))
        << "0 await peer\n30 down SPACE\n32 up SPACE\n"
        << "40 click " << b.left + 354 << " " << b.top + 24 << "\n"
        << "50 click " << b.left + 354 << " " << b.top + 24 << "\n"
        << "60 click " << b.left + 62 << " " << b.top + 456 << "\n"
        << "100 down RIGHT\n160 up RIGHT\n161 down NUMPAD5\n163 up NUMPAD5\n164 down LEFT\n"
           "200 up LEFT\n"
           "440 down ESCAPE\n442 up ESCAPE\n460 quit\n";
    const int port = 30000 + static_cast<int>(::getpid() % 20000);
    // The joiner joins from its menu: two players, the network button, the address typed;
    // then its player 2 walks with the second key set and lays a bomb.
    std::ofstream keys(join.file("keys.txt"));
    keys << "2 down SPACE\n3 up SPACE\n"
         << "5 click " << b.left + 354 << " " << b.top + 24 << "\n"
         << "7 click " << b.left + 122 << " " << b.top + 73 << "\n";
    long frame = 8;
    auto type = [&](const std::string& key) {
        keys << frame << " down " << key << "\n" << frame << " up " << key << "\n";
        ++frame;
    };
    for (int i = 0; i < 12; ++i) type("0x08"); // the last address is cleared
    for (char c : std::string("127.0.0.1")) type(c == '.' ? "0xBE" : std::string(1, c));
    keys << frame << " down SHIFT\n";
    type("0xBA");
    keys << frame++ << " up SHIFT\n";
    for (char c : std::to_string(port)) type(std::string(1, c));
    type("RETURN");
    keys << "120 down W\n170 up W\n171 down F\n173 up F\n174 down S\n200 up S\n500 quit\n";
    keys.close();
    const std::string hostCommand =
        run(host, "--record host.rec --host " + std::to_string(port)) + " &";
    ASSERT_EQ(std::system(hostCommand.c_str()), 0);
    const int joined = std::system(run(join, "--record join.rec").c_str());
    // The host ends at its own script's end; wait for its recording.
    for (int i = 0; i < 200 && !host.exists("host.rec"); ++i) ::usleep(50000);
    ::usleep(300000);
    ASSERT_EQ(joined, 0) << readText(join.file("out.txt"));

    Recording h, j;
    std::string why;
    ASSERT_TRUE(parseRecording(readText(host.file("host.rec")), h, why)) << why;
    ASSERT_TRUE(parseRecording(readText(join.file("join.rec")), j, why)) << why;
    EXPECT_EQ(h.players, 2);
    EXPECT_EQ(h.duelWins, j.duelWins);
    EXPECT_NE(h.duelWins, 0);
    EXPECT_EQ(h.seed, j.seed);
    EXPECT_EQ(h.classes[1], j.classes[1]);
    EXPECT_EQ(h.controls, j.controls);
    // The one who left stops a frame or two after the other learns of it.
    const auto hf = framesOf(h), jf = framesOf(j);
    ASSERT_GT(std::min(hf.size(), jf.size()), 300u);
    const std::size_t both = std::min(hf.size(), jf.size());
    EXPECT_LE(std::max(hf.size(), jf.size()) - both, 30u);
    bool first = false, second = false;
    for (std::size_t f = 0; f < both; ++f) {
        ASSERT_EQ(hf[f], jf[f]) << "frame " << f;
        first |= hf[f].first != 0;
        second |= hf[f].second != 0;
    }
    EXPECT_TRUE(first) << "player 1's keys";
    EXPECT_TRUE(second) << "player 2's keys, pressed on the other machine";
    std::size_t checks = 0;
    for (const Mark& m : h.marks)
        for (const Mark& n : j.marks)
            if (m.kind == Mark::Check && n.kind == Mark::Check && m.frame == n.frame) {
                EXPECT_EQ(m.hash, n.hash) << "frame " << m.frame;
                ++checks;
            }
    EXPECT_GE(checks, 2u);
    // Each recording plays back alone to its end.
    for (const GameFolder* folder : {&host, &join}) {
        const std::string file = folder == &host ? "host.rec" : "join.rec";
        const std::string replay = "cd '" + folder->path() +
                                   "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "
                                   "./petarda --no-record --replay " +
                                   file + " > replay.txt 2>&1";
        EXPECT_EQ(std::system(replay.c_str()), 0) << file << readText(folder->file("replay.txt"));
    }
}

TEST(NetworkPlay, BadNetworkOptionsAreRefusedPlainly) {
    GameFolder folder;
    const std::pair<const char*, const char*> cases[] = {
        {"--host 0", "--host takes a port"},
        {"--host 70000", "--host takes a port"},
        {"--join", "--join takes HOST"},
        {"--join 'a b:1'", "--join takes HOST"},
        {"--join host:99999", "--join takes HOST"},
        {"--host --join x", "cannot go together"},
        {"--join x --replay y.rec", "--replay plays alone"},
    };
    for (const auto& [options, says] : cases) {
        const std::string command = "cd '" + folder.path() +
                                    "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                    PETARDA_PROGRAM + "' " + options + " > out.txt 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << options;
        EXPECT_EQ(WEXITSTATUS(status), 2) << options;
        EXPECT_NE(readText(folder.file("out.txt")).find(says), std::string::npos)
            << options << ": " << readText(folder.file("out.txt"));
    }
}

} // namespace
} // namespace petarda
