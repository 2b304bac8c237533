// Figures for the resource library reader: how long a card library takes to open and
// decode, and what the worst directory a file can hold costs in time and memory.
//
//   durak_reslib_bench

#include "bytes.h"
#include "dibfixture.h"
#include "reslib.h"
#include "reswriter.h"

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

using durak::platform::ResLib;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long maxRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    durak::bytes::set32(b.data() + at, v);
}

// A card library as the game uses it: 36 faces and 5 backs of 71 x 96, 24 bits.
void cardLibrary() {
    durak::respack::ResWriter w;
    const char* ranks[] = {"6", "7", "8", "9", "10", "J", "D", "K", "A"};
    const char* suits[] = {"S", "C", "D", "H"};
    std::vector<std::string> names;
    for (const char* r : ranks) {
        for (const char* s : suits) names.push_back(std::string(r) + s);
    }
    for (int i = 1; i <= 5; ++i) names.push_back("BK" + std::to_string(i));
    for (std::size_t i = 0; i < names.size(); ++i) {
        w.addBitmap(names[i], durak::platform::test::dib24(durak::platform::test::patternBitmap(
                                  71, 96, static_cast<int>(i))));
    }
    const auto bytes = w.build();
    const int rounds = 50;
    const auto start = Clock::now();
    std::size_t pixels = 0;
    for (int r = 0; r < rounds; ++r) {
        const auto lib = ResLib::fromBytes(bytes);
        for (const auto& n : names) pixels += lib->loadBitmap(n)->pixels.size();
    }
    std::printf("card library (%zu bytes, %zu bitmaps): open and decode all %.3f ms a time"
                " (%zu bytes decoded)\n",
                bytes.size(), names.size(), msSince(start) / rounds, pixels / rounds);
}

// The costliest directory: one type whose name table has 65535 entries, each with a name of
// 300 to 500 characters (overlapping, all different) and a language table of its own.
void worstDirectory() {
    const std::uint32_t count = 0xFFFF, nameRegion = 1024 + 512;
    const std::size_t root = 0, names = 24, langs = names + 16 + 8ull * count;
    const std::size_t dataEntry = langs + 24ull * count, strings = dataEntry + 16;
    const std::size_t dib = strings + 2 * nameRegion;
    const auto picture =
        durak::platform::test::dib24(durak::platform::test::patternBitmap(2, 2, 1));
    std::vector<std::uint8_t> rsrc((dib + picture.size() + 0x1FF) / 0x200 * 0x200, 0);
    rsrc[root + 14] = 1;       // one numbered type
    put32(rsrc, root + 16, 2); // bitmaps
    put32(rsrc, root + 20, 0x80000000u | static_cast<std::uint32_t>(names));
    rsrc[names + 12] = 0xFF; // 65535 named entries
    rsrc[names + 13] = 0xFF;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t e = names + 16 + 8ull * i, lang = langs + 24ull * i;
        put32(rsrc, e, 0x80000000u | static_cast<std::uint32_t>(strings + 2 * (i % 1024)));
        put32(rsrc, e + 4, 0x80000000u | static_cast<std::uint32_t>(lang));
        rsrc[lang + 14] = 1;
        put32(rsrc, lang + 20, static_cast<std::uint32_t>(dataEntry));
    }
    for (std::uint32_t k = 0; k < nameRegion; ++k) {
        const std::uint32_t v = 300 + (k * 7) % 200;
        rsrc[strings + 2 * k] = static_cast<std::uint8_t>(v);
        rsrc[strings + 2 * k + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    put32(rsrc, dataEntry, 0x1000 + static_cast<std::uint32_t>(dib));
    put32(rsrc, dataEntry + 4, static_cast<std::uint32_t>(picture.size()));
    std::copy(picture.begin(), picture.end(), rsrc.begin() + static_cast<long>(dib));

    // The headers of an empty library, with the section made to hold this directory.
    auto image = durak::respack::ResWriter().build();
    image.resize(0x200);
    const std::size_t pe = image[0x3C], opt = pe + 24, section = opt + 224;
    put32(image, opt + 96 + 20, static_cast<std::uint32_t>(rsrc.size()));
    put32(image, section + 8, static_cast<std::uint32_t>(rsrc.size()));
    put32(image, section + 16, static_cast<std::uint32_t>(rsrc.size()));
    image.insert(image.end(), rsrc.begin(), rsrc.end());

    const long rssBefore = maxRssKb();
    const auto start = Clock::now();
    const auto lib = ResLib::fromBytes(image);
    const double ms = msSince(start);
    std::printf("worst directory (%zu bytes, %u entries with long names): opened in %.1f ms,"
                " peak memory grew by %ld KiB, %s\n",
                image.size(), count, ms, maxRssKb() - rssBefore,
                lib ? "library opened" : "library refused");
}

} // namespace

int main() {
    cardLibrary();
    worstDirectory();
    return 0;
}
