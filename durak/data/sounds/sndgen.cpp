// Build-time tool: writes the card game's five sounds as SND1.wav .. SND5.wav into a folder.
//   durak_sndgen <output folder>
// The output is the same on every run (fixed seeds).

#include "safefile.h"
#include "sounds.h"
#include "wavfile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    using namespace durak::sounds;
    if (argc != 2) {
        std::fprintf(stderr, "usage: durak_sndgen <output folder>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "durak_sndgen: cannot create %s: %s\n", dir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (int n = 1; n <= kSoundCount; ++n) {
        const Wave w = makeSound(n, 1000 + static_cast<std::uint64_t>(n));
        const std::filesystem::path file = dir / (soundName(n) + ".wav");
        // Written whole or not at all, so an interrupted build never leaves half a sound.
        std::string error;
        if (!durak::platform::writeFileAtomically(file, encodeWav(w), &error)) {
            std::fprintf(stderr, "durak_sndgen: cannot write %s: %s\n", file.c_str(),
                         error.c_str());
            return 1;
        }
    }
    return 0;
}
