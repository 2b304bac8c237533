// Fuzz target for the champions file as a whole: any bytes as "durak.r" are read, a damaged
// file is kept aside and replaced by an empty table, passwords kept as typed are converted and
// written back. Whatever happens, the file left behind reads as a table, and a damaged file's
// bytes are kept.

#include "chemptab.h"
#include "passhash.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string templ = (fs::temp_directory_path() / "chempstore-fuzz-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) std::abort();
        return fs::path(templ);
    }();
    return folder;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace durak;
    // Every password kept as typed costs a slow digest: a few records show every path.
    if (size > 8 * kChempRecSize) return -1;
    const fs::path path = Folder() / "durak.r";
    for (const auto& e : fs::directory_iterator(Folder())) fs::remove_all(e.path());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary) << bytes;

    ChempStore store(path);
    ChempFileState state{};
    std::string error;
    TChempTab tab = store.ReadTab(&state, &error);
    if (!error.empty()) std::abort(); // a writable folder: every write succeeds
    const ChempFileResult after = ReadChempFile(path);
    if (after.State != ChempFileState::Read) std::abort();
    switch (state) {
    case ChempFileState::Read:
        if (after.Tab.size() != tab.size() || tab.size() != size / kChempRecSize) std::abort();
        break;
    case ChempFileState::Damaged:
        if (!tab.empty() || !after.Tab.empty() || Slurp(store.DamagedPath()) != bytes) std::abort();
        break;
    default:
        std::abort();
    }
    // A game later: the table writes and reads back whole, every password as a digest.
    for (TChempRec& rec : tab) {
        if (ChempCanCount(rec)) ++rec.Games;
        rec.Rating = ChempRating(rec);
    }
    if (!store.WriteTab(tab, &error)) std::abort();
    const ChempFileResult again = ReadChempFile(path);
    if (again.State != ChempFileState::Read || again.Tab.size() != tab.size()) std::abort();
    for (const TChempRec& rec : again.Tab)
        if (rec.PassLen != 0 && rec.PassLen != kPassDigested) std::abort();
    return 0;
}
