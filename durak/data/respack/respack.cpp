// durak_respack: packs generated pictures, sounds and texts into a resource library.
//
//   durak_respack OUT [--bitmap NAME=FILE.bmp]... [--wave NAME=FILE.wav]... [--strings FILE.tsv]...
//
// OUT is replaced atomically: the library is written to a temporary file beside it and
// renamed over it, so a failed run never leaves a half-written library behind.

#include "dib.h"
#include "packinput.h"
#include "reswriter.h"
#include "safefile.h"

#include <cstdio>
#include <string>

namespace {

using durak::respack::PackError;

int run(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        throw PackError("usage: durak_respack OUT [--bitmap NAME=FILE.bmp]... "
                        "[--wave NAME=FILE.wav]... [--strings FILE.tsv]...");
    }
    const std::string out = argv[1];
    durak::respack::ResWriter writer;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) throw PackError(option + " needs an argument");
        const std::string arg = argv[++i];
        if (option == "--bitmap") {
            const auto [name, path] = durak::respack::splitNamePath(arg);
            auto dib = durak::respack::dibFromBmp(durak::respack::readFile(path), path);
            // Refuse here, at build time, a picture the game's reader would not show.
            if (!durak::platform::decodeDib(dib.data(), dib.size())) {
                throw PackError(path + ": a bitmap layout the game cannot read (1, 4, 8, 16, 24 "
                                       "or 32 bits, uncompressed, up to 4096 pixels a side)");
            }
            writer.addBitmap(name, std::move(dib));
        } else if (option == "--wave") {
            const auto [name, path] = durak::respack::splitNamePath(arg);
            writer.addWave(name, durak::respack::checkedWave(durak::respack::readFile(path), path));
        } else if (option == "--strings") {
            const std::vector<std::uint8_t> bytes = durak::respack::readFile(arg);
            const std::string text(bytes.begin(), bytes.end());
            for (auto& [id, s] : durak::respack::parseStringTable(text, arg)) {
                writer.addString(id, std::move(s));
            }
        } else {
            throw PackError("unknown option " + option);
        }
    }
    std::string error;
    if (!durak::platform::writeFileAtomically(out, writer.build(), &error))
        throw PackError("cannot write " + out + ": " + error);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "durak_respack: error: %s\n", e.what());
        return 1;
    }
}
