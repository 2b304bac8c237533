// durak_respack: packs generated pictures, sounds and texts into a resource library.
//
//   durak_respack OUT [--bitmap NAME=FILE.bmp]... [--wave NAME=FILE.wav]... [--strings FILE.tsv]...
//
// OUT is replaced atomically: the library is written to a temporary file beside it and
// renamed over it, so a failed run never leaves a half-written library behind.

#include "dib.h"
#include "packinput.h"
#include "reswriter.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

using durak::respack::PackError;

void writeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) throw PackError("cannot create " + temp + ": " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool flushed = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
    const bool closed = std::fclose(f) == 0;
    if (!written || !flushed || !closed) {
        const std::string why = std::strerror(errno);
        std::remove(temp.c_str());
        throw PackError("cannot write " + temp + ": " + why);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        std::remove(temp.c_str());
        throw PackError("cannot rename " + temp + " to " + path + ": " + why);
    }
}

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
    writeAtomically(out, writer.build());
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
