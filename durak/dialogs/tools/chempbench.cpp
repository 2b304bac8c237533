// Prints what the champions table costs: deriving one password digest, converting an older
// table whose passwords are kept as typed, and reading and writing a large table.

#include "chemptab.h"
#include "passhash.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main() {
    using namespace durak;
    using Clock = std::chrono::steady_clock;

    constexpr int kDigests = 20;
    TChempRec rec;
    auto start = Clock::now();
    for (int i = 0; i < kDigests; ++i) SetPassword(rec, "password12");
    std::printf("password digest:          %8.2f ms each\n", MsSince(start) / kDigests);

    start = Clock::now();
    for (int i = 0; i < kDigests; ++i) {
        if (!CheckPassword(rec, "password12")) return 1;
    }
    std::printf("password check:           %8.2f ms each\n", MsSince(start) / kDigests);

    std::string templ = "/tmp/chempbench-XXXXXX";
    if (::mkdtemp(templ.data()) == nullptr) return 1;
    const std::filesystem::path path = std::filesystem::path(templ) / "durak.r";
    ChempStore store(path);

    // An older table: 5000 players, each with a password kept as typed; each read converts a
    // share of them and writes it back.
    TChempTab old(5000);
    for (std::size_t i = 0; i < old.size(); ++i) {
        SetChempName(old[i], "player" + std::to_string(i));
        old[i].PassLen = 6;
        std::memcpy(old[i].Pass, "secret", 6);
    }
    if (!WriteChempFile(path, old)) return 1;
    start = Clock::now();
    TChempTab tab = store.ReadTab();
    std::printf("older table of %zu read, %zu converted and written back: %8.2f ms\n", tab.size(),
                kMaxDigestsAtOnce, MsSince(start));

    // The largest table the reader takes, without passwords.
    TChempTab big(kMaxChempRecs);
    for (std::size_t i = 0; i < big.size(); ++i) {
        SetChempName(big[i], "player" + std::to_string(i));
        big[i].Games = static_cast<int>(i);
        big[i].Wins = static_cast<int>(i / 2);
        big[i].Rating = ChempRating(big[i]);
    }
    if (!WriteChempFile(path, big)) return 1;
    start = Clock::now();
    tab = store.ReadTab();
    std::printf("table of %zu read:       %8.2f ms\n", tab.size(), MsSince(start));
    start = Clock::now();
    if (!store.WriteTab(tab)) return 1;
    std::printf("table of %zu sorted and written: %8.2f ms\n", tab.size(), MsSince(start));
    // After a game the last player's rating rises to the top.
    tab.back().Rating = 1.0;
    start = Clock::now();
    if (!store.WriteTab(tab)) return 1;
    std::printf("table of %zu with one record moved, sorted and written: %8.2f ms\n", tab.size(),
                MsSince(start));

    std::filesystem::remove_all(templ);
    return 0;
}
