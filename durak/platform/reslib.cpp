/*
 * Reads PE resource libraries into an index and serves bitmap, string and wave lookups from it.
 * open finds and reads the file, and fromBytes takes ownership of the bytes. parseHeaders then
 * records the sections that have file data and the resource directory's address. walkResources
 * maps each (type, name) pair to the offset and size of its data within those bytes. Lookups
 * search only that map and read the bytes in place, so the byte vector must stay unchanged after
 * construction; names are case-folded both when indexed and when queried, so the two sides compare
 * equal.
 */
#include "reslib.h"

#include "bytes.h"
#include "dib.h"
#include "folders.h"
#include "resformat.h"
#include "safefile.h"

#include <compare>
#include <dirent.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace durak::platform {

namespace {

// Larger files are refused unread: no library of the game comes near this.
constexpr std::size_t kMaxFileSize = resformat::kMaxLibrarySize;
// Bounds on the resource tree walk, so that a crafted directory costs little.
constexpr std::size_t kMaxEntries = 1u << 16;
// A PE image with more sections than this is refused outright by parseHeaders.
constexpr std::uint32_t kMaxSections = 96;
// Longer names are skipped (no library names a resource so), and all names kept together
// are capped, so that many entries sharing one long name cannot add up to gigabytes.
constexpr std::uint32_t kMaxNameLength = 512;
// Counted in UTF-16 units over type and resource names of every stored entry; once exceeded, the
// walk stops.
constexpr std::size_t kMaxNameUnits = 1u << 20;

using bytes::get16;
using bytes::get32;
using resformat::kTypeBitmap;
using resformat::kTypeString;

// Resource names ignore case: ASCII, Latin-1 and Cyrillic letters fold to upper case.
char16_t foldCase(char16_t c) {
    // Lower case sits 0x20 above upper case in these ranges, e.g. U+0430 becomes U+0410; U+00F7 is
    // excluded because it is no letter.
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
        (c >= 0x430 && c <= 0x44F)) {
        return static_cast<char16_t>(c - 0x20);
    }
    // The U+0450..U+045F lower letters map 0x50 down, e.g. U+0451 becomes U+0401.
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
    return c;
}

// Decodes UTF-8 without failing: each byte that cannot start a valid sequence becomes U+FFFD and
// decoding resumes at the next byte, so a broken three-byte sequence can yield up to three U+FFFD.
std::u16string utf16FromUtf8Lenient(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The lead byte gives the count of continuation bytes; leads 0x80..0xC1 count as one but
        // are rejected below.
        const std::size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        // Keeps the lead's payload bits, e.g. 0xC3 with one extra byte keeps 0xC3 & 0x1F = 0x03;
        // with 0xA9 following, cp becomes (0x03 << 6) | 0x29 = 0xE9.
        std::uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = lead < 0x80 || (lead >= 0xC2 && lead <= 0xF4);
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
            } else {
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            }
        }
        // Code points beyond Unicode and lone surrogates encoded in UTF-8 are rejected as well.
        if (ok && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Above the BMP a surrogate pair is written, e.g. U+1F600 gives 0xD83D then 0xDE00.
        if (cp >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += extra + 1;
    }
    return out;
}

// Encodes UTF-16 as UTF-8; a valid surrogate pair becomes one four-byte sequence and any unpaired
// surrogate becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::uint32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD; // half a pair, as a cut at the buffer's end can leave
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// A resource directory key: a case-folded name, or a number.
struct Key {
    bool named = false;
    std::uint16_t id = 0;
    std::u16string name;
    // The defaulted ordering compares named, then id, then name, which gives the resource map its
    // order; id keys always carry an empty name and name keys id 0, so equal keys mean the same
    // resource.
    auto operator<=>(const Key&) const = default;
};

Key idKey(std::uint16_t id) {
    return Key{false, id, {}};
}

Key nameKey(std::u16string name) {
    for (char16_t& c : name) c = foldCase(c);
    return Key{true, 0, std::move(name)};
}

// A name as callers give it; "#123" stands for the number 123, as loaders read it.
Key queryKey(std::string_view name) {
    // Between one and five characters after '#', so the value has at most 99999 and cannot
    // overflow before the range check.
    if (name.size() >= 2 && name.size() <= 6 && name[0] == '#') {
        std::uint32_t id = 0;
        bool digits = true;
        for (char c : name.substr(1)) {
            digits = digits && c >= '0' && c <= '9';
            // Non-digits still accumulate here, but digits turns false and the result is then
            // discarded.
            id = id * 10 + static_cast<std::uint32_t>(c - '0');
        }
        if (digits && id <= 0xFFFF) return idKey(static_cast<std::uint16_t>(id));
    }
    // Any other string, including "#" alone or "#70000", is looked up as a case-folded name.
    return nameKey(utf16FromUtf8Lenient(name));
}

struct Section {
    // Image address, byte count in the file and file offset of one section with file data.
    std::uint32_t va, rawSize, rawAt;
};

// Where a resource's bytes lie in the file.
struct Span {
    // Offset into Impl::bytes, valid because those bytes never change after fromBytes.
    std::size_t at = 0, size = 0;
};

// bytes is replaced only on success; the cap makes larger files fail like unreadable ones.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    FileBytes file = readFileChecked(path, kMaxFileSize);
    if (!file.ok()) return false;
    bytes = std::move(file.bytes);
    return true;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file `name` in `folder`; when no file has exactly that name, one whose name differs
// only in letter case (libraries are named as on a system whose file names ignore case).
std::string findInFolder(const std::string& folder, const std::string& name) {
    // The exact name is tried first, so a case-insensitive scan happens only on a miss.
    const std::string exact = folder + "/" + name;
    if (isRegularFile(exact)) return exact;
    // An unreadable folder counts as not holding the file.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return {};
    auto fold = [](std::string s) {
        for (char& c : s) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        return s;
    };
    const std::string wanted = fold(name);
    std::string found;
    // The first regular file whose ASCII-upper-cased name matches wins; readdir order is
    // unspecified, so with several matches the choice is not fixed.
    while (const dirent* e = ::readdir(dir)) {
        if (fold(e->d_name) == wanted && isRegularFile(folder + "/" + e->d_name)) {
            found = folder + "/" + e->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

struct ResLib::Impl {
    std::vector<std::uint8_t> bytes;
    std::vector<Section> sections;
    // Keyed by (type, name); one span per pair, since language is not part of the key.
    std::map<std::pair<Key, Key>, Span> resources;

    // The file bytes of `size` bytes at an address of the loaded image, if a section holds
    // them all.
    const std::uint8_t* at(std::uint64_t rva, std::uint64_t size) const {
        for (const Section& s : sections) {
            // The offset within the section is checked against rawSize before subtracting, so
            // neither check can wrap; sections may overlap and the first match is used.
            if (rva >= s.va && rva - s.va <= s.rawSize && size <= s.rawSize - (rva - s.va)) {
                return bytes.data() + s.rawAt + (rva - s.va);
            }
        }
        return nullptr;
    }

    bool parseHeaders(std::uint32_t& rsrcRva);
    void walkResources(std::uint32_t root);
    std::optional<Key> entryKey(std::uint32_t root, std::uint32_t field) const;
    const Span* find(const Key& type, const Key& name) const {
        auto it = resources.find({type, name});
        return it == resources.end() ? nullptr : &it->second;
    }
};

// Fills sections and rsrcRva from the DOS, PE and optional headers, returning false for anything
// that does not fit in the file.
bool ResLib::Impl::parseHeaders(std::uint32_t& rsrcRva) {
    const std::size_t n = bytes.size();
    if (n < 64 || bytes[0] != 'M' || bytes[1] != 'Z') return false;
    // pe is 64-bit so pe + 24 cannot wrap even for an offset near 4 GiB.
    const std::uint64_t pe = get32(&bytes[0x3C]);
    if (pe + 24 > n) return false;
    const std::uint8_t* h = &bytes[pe];
    if (h[0] != 'P' || h[1] != 'E' || h[2] != 0 || h[3] != 0) return false;
    const std::uint32_t sectionCount = get16(h + 6);
    const std::uint32_t optSize = get16(h + 20);
    const std::uint64_t opt = pe + 24;
    // At least the two-byte magic must lie inside the optional header before it is read.
    if (opt + optSize > n || optSize < 2) return false;
    const std::uint32_t magic = get16(&bytes[opt]);
    std::uint32_t dirsAt = 0;
    if (magic == 0x10B) {
        dirsAt = 96; // PE32
    } else if (magic == 0x20B) {
        dirsAt = 112; // PE32+
    } else {
        return false;
    }
    if (optSize < dirsAt) return false;
    // The directory count sits in the four bytes just before the data directories.
    std::uint64_t dirCount = get32(&bytes[opt + dirsAt - 4]);
    // Clamped to the entries the optional header really holds, so a large count cannot read past
    // it.
    dirCount = std::min<std::uint64_t>(dirCount, (optSize - dirsAt) / 8);
    rsrcRva = 0;
    // Entry 2 is the resource directory; a zero size means the image has none, leaving rsrcRva 0.
    if (dirCount > 2 && get32(&bytes[opt + dirsAt + 2 * 8 + 4]) != 0) {
        rsrcRva = get32(&bytes[opt + dirsAt + 2 * 8]);
    }

    if (sectionCount > kMaxSections) return false;
    const std::uint64_t table = opt + optSize;
    if (table + 40ull * sectionCount > n) return false;
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
        const std::uint8_t* s = &bytes[table + 40ull * i];
        const std::uint32_t va = get32(s + 12), rawSize = get32(s + 16), rawAt = get32(s + 20);
        // Sections with no file data are left out, so at() never resolves an address into them.
        if (rawSize == 0) continue;
        // A section whose data is not all in the file makes the image unloadable.
        if (static_cast<std::uint64_t>(rawAt) + rawSize > n) return false;
        sections.push_back({va, rawSize, rawAt});
    }
    return true;
}

// An entry key is an id when the high bit is clear, else an offset from the resource root to a
// length-prefixed UTF-16 name.
std::optional<Key> ResLib::Impl::entryKey(std::uint32_t root, std::uint32_t field) const {
    if (!(field & 0x80000000u)) {
        if (field > 0xFFFF) return std::nullopt;
        return idKey(static_cast<std::uint16_t>(field));
    }
    const std::uint64_t rva = static_cast<std::uint64_t>(root) + (field & 0x7FFFFFFFu);
    const std::uint8_t* len = at(rva, 2);
    if (!len) return std::nullopt;
    const std::uint32_t count = get16(len);
    // Longer names make the entry unusable, and the walk skips it.
    if (count > kMaxNameLength) return std::nullopt;
    const std::uint8_t* chars = at(rva + 2, 2ull * count);
    if (!chars) return std::nullopt;
    std::u16string name(count, u'\0');
    for (std::uint32_t i = 0; i < count; ++i) name[i] = static_cast<char16_t>(get16(chars + 2 * i));
    return nameKey(std::move(name));
}

// The tree is type -> name -> language -> data. The walk is three levels deep by
// construction, reads each directory at most once (a loop or a shared subtree is cut), and
// reads at most kMaxEntries entries in all. Of several languages the first usable one serves.
void ResLib::Impl::walkResources(std::uint32_t root) {
    // Offsets of directories already read; a second visit yields nothing, which cuts loops.
    std::set<std::uint64_t> visited;
    std::size_t budget = kMaxEntries;
    std::size_t nameUnits = 0;
    // The entries of the directory at `rva`, or nothing when it was seen or does not fit.
    auto entries = [&](std::uint64_t rva, std::uint32_t& count) -> const std::uint8_t* {
        if (!visited.insert(rva).second) return nullptr;
        const std::uint8_t* header = at(rva, 16);
        if (!header) return nullptr;
        // Named and id entries follow the header together, so their counts add.
        count = get16(header + 12) + get16(header + 14);
        // The budget covers all three levels, e.g. a root claiming 70000 entries is refused at
        // once.
        if (count > budget) return nullptr;
        budget -= count;
        return at(rva + 16, 8ull * count);
    };
    auto subdir = [&](std::uint32_t field, std::uint64_t& rva) {
        // A clear high bit marks a data entry, which is unusable at the type and name levels.
        if (!(field & 0x80000000u)) return false;
        rva = static_cast<std::uint64_t>(root) + (field & 0x7FFFFFFFu);
        return true;
    };

    std::uint32_t typeCount = 0;
    const std::uint8_t* types = entries(root, typeCount);
    if (!types) return;
    for (std::uint32_t t = 0; t < typeCount; ++t) {
        const std::uint8_t* te = types + 8 * t;
        const std::optional<Key> type = entryKey(root, get32(te));
        std::uint64_t namesRva = 0;
        if (!type || !subdir(get32(te + 4), namesRva)) continue;
        std::uint32_t nameCount = 0;
        const std::uint8_t* names = entries(namesRva, nameCount);
        if (!names) continue;
        for (std::uint32_t i = 0; i < nameCount; ++i) {
            const std::uint8_t* ne = names + 8 * i;
            const std::optional<Key> name = entryKey(root, get32(ne));
            std::uint64_t langsRva = 0;
            if (!name || !subdir(get32(ne + 4), langsRva)) continue;
            std::uint32_t langCount = 0;
            const std::uint8_t* langs = entries(langsRva, langCount);
            if (!langs) continue;
            for (std::uint32_t l = 0; l < langCount; ++l) {
                const std::uint32_t field = get32(langs + 8 * l + 4);
                // Data entry offsets are relative to the root, but the data address inside is an
                // image address.
                if (field & 0x80000000u) continue; // a directory where data belongs
                const std::uint8_t* data = at(static_cast<std::uint64_t>(root) + field, 16);
                if (!data) continue;
                const std::uint32_t dataRva = get32(data), dataSize = get32(data + 4);
                // Both the data entry and the bytes it points to must lie in a section, or the
                // next language is tried.
                const std::uint8_t* p = at(dataRva, dataSize);
                if (!p) continue;
                // Exceeding the cap ends the whole walk, keeping what was stored before.
                nameUnits += type->name.size() + name->name.size();
                if (nameUnits > kMaxNameUnits) return;
                // try_emplace keeps the first entry when two names fold to the same key.
                resources.try_emplace({*type, *name},
                                      Span{static_cast<std::size_t>(p - bytes.data()), dataSize});
                // One usable language is enough for a resource.
                break;
            }
        }
    }
}

ResLib::ResLib() : impl_(std::make_unique<Impl>()) {}
ResLib::~ResLib() = default;

std::unique_ptr<ResLib> ResLib::fromBytes(std::vector<std::uint8_t> bytes) {
    // Checked here as well, since bytes given directly bypass the read cap.
    if (bytes.size() > kMaxFileSize) return nullptr;
    std::unique_ptr<ResLib> lib(new ResLib());
    lib->impl_->bytes = std::move(bytes);
    std::uint32_t rsrcRva = 0;
    // The bytes are moved in before parsing because parseHeaders and walkResources read them from
    // Impl.
    if (!lib->impl_->parseHeaders(rsrcRva)) return nullptr;
    // An image without resources, or with a broken directory, opens but holds nothing.
    if (rsrcRva != 0) lib->impl_->walkResources(rsrcRva);
    return lib;
}

std::unique_ptr<ResLib> ResLib::open(const std::string& fileName) {
    return open(fileName, Folders().Data);
}

std::unique_ptr<ResLib> ResLib::open(const std::string& fileName,
                                     const std::vector<std::filesystem::path>& folders) {
    // A name containing '/' is used as a path as it stands; a bare name is searched in each folder
    // in turn, first hit wins.
    if (fileName.empty()) return nullptr;
    std::string path;
    if (fileName.find('/') != std::string::npos) {
        path = fileName;
    } else {
        for (const auto& folder : folders) {
            path = findInFolder(folder.string(), fileName);
            if (!path.empty()) break;
        }
        if (path.empty()) return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path, bytes)) return nullptr;
    return fromBytes(std::move(bytes));
}

std::optional<Bitmap> ResLib::loadBitmap(std::string_view name, PictureCap cap) const {
    const Span* s = impl_->find(idKey(kTypeBitmap), queryKey(name));
    if (!s) return std::nullopt;
    // The span is handed to decodeDib with the caller's size caps.
    return decodeDib(impl_->bytes.data() + s->at, s->size, cap.width, cap.height);
}

bool ResLib::hasBitmap(std::string_view name) const {
    return impl_->find(idKey(kTypeBitmap), queryKey(name)) != nullptr;
}

std::u16string ResLib::loadString(unsigned id, std::size_t bufferChars) const {
    // Id 0xFFFF still fits: block 4096 is within uint16.
    if (id > 0xFFFF || bufferChars == 0) return {};
    // Strings come in blocks of 16; id 37 lives in block 3 at position 5.
    const Span* s = impl_->find(idKey(kTypeString), idKey(static_cast<std::uint16_t>(id / 16 + 1)));
    if (!s) return {};
    // A block holds 16 strings in a row, each a length and that many UTF-16 units.
    const std::uint8_t* p = impl_->bytes.data() + s->at;
    std::size_t left = s->size;
    // Entries before the wanted one are skipped by their lengths; a block cut short yields an
    // empty string.
    for (unsigned i = 0; i < 16; ++i) {
        if (left < 2) return {};
        const std::size_t len = get16(p);
        p += 2;
        left -= 2;
        if (2 * len > left) return {};
        if (i == id % 16) {
            // Mirrors a buffer with room for a terminator: bufferChars 50 gives at most 49 units.
            const std::size_t take = std::min(len, bufferChars - 1);
            std::u16string out(take, u'\0');
            for (std::size_t k = 0; k < take; ++k) out[k] = static_cast<char16_t>(get16(p + 2 * k));
            return out;
        }
        p += 2 * len;
        left -= 2 * len;
    }
    return {};
}

std::string ResLib::loadStringUtf8(unsigned id, std::size_t bufferChars) const {
    return utf8FromUtf16(loadString(id, bufferChars));
}

std::optional<std::vector<std::uint8_t>> ResLib::loadWave(std::string_view name) const {
    // The wave type is a name, folded like every other name key.
    const Span* s = impl_->find(nameKey(std::u16string(resformat::kTypeWave)), queryKey(name));
    if (!s) return std::nullopt;
    const auto begin = impl_->bytes.begin() + static_cast<std::ptrdiff_t>(s->at);
    // The bytes are copied out, so the result outlives the library.
    return std::vector<std::uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(s->size));
}

} // namespace durak::platform
