#include "reswriter.h"

#include "bytes.h"
#include "resformat.h"

#include <algorithm>
#include <cstring>

namespace durak::respack {

namespace {

using resformat::kTypeBitmap;
using resformat::kTypeString;
using resformat::kTypeWave;
// One language per resource: neutral, so a loader asking for any language finds it.
constexpr std::uint16_t kLanguage = 0;

constexpr std::uint32_t kFileAlignment = 0x200;
constexpr std::uint32_t kSectionAlignment = 0x1000;
constexpr std::uint32_t kRsrcRva = 0x1000;
constexpr std::uint32_t kPeOffset = 0x80;
constexpr std::uint32_t kOptionalHeaderSize = 224;
constexpr std::uint32_t kSectionHeaderOffset = kPeOffset + 4 + 20 + kOptionalHeaderSize;
constexpr std::uint32_t kHeadersSize = kFileAlignment;
// The game's reader refuses larger files; refuse them here first.
constexpr std::size_t kMaxImageSize = resformat::kMaxLibrarySize;

std::uint32_t alignUp(std::uint32_t value, std::uint32_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// Writes into the image at a given offset.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    bytes::set16(out.data() + at, value);
}
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    bytes::set32(out.data() + at, value);
}

std::u16string checkedName(std::string_view name) {
    if (name.empty() || name.size() > 255) {
        throw PackError("resource name \"" + std::string(name) +
                        "\" must have 1 to 255 characters");
    }
    if (name.front() == '#') {
        // "#123" is how loaders spell a numeric id, so such a name could never be asked for.
        throw PackError("resource name \"" + std::string(name) + "\" must not start with '#'");
    }
    std::u16string upper;
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F) {
            throw PackError("resource name \"" + std::string(name) +
                            "\" may hold only printable ASCII without spaces");
        }
        if (u >= 'a' && u <= 'z') u -= 'a' - 'A';
        upper.push_back(static_cast<char16_t>(u));
    }
    return upper;
}

std::string toAscii(const std::u16string& name) {
    return std::string(name.begin(), name.end());
}

// A resource directory entry's key: a name, or an id when the name is empty.
struct Key {
    std::u16string name;
    std::uint16_t id = 0;
};

struct Leaf {
    Key key;
    const std::vector<std::uint8_t>* data;
};

struct Type {
    Key key;
    std::vector<Leaf> leaves; // named first, each group sorted: the order loaders search in
};

// The .rsrc section: all directory tables first (root, the per-type tables, the per-resource
// language tables), then the data entries, the name strings, and the data itself.
std::vector<std::uint8_t> buildRsrc(const std::vector<Type>& types) {
    constexpr std::uint32_t kDirHeader = 16, kDirEntry = 8, kDataEntry = 16;
    std::size_t leafCount = 0;
    for (const Type& t : types) leafCount += t.leaves.size();

    std::size_t dirSize = kDirHeader + kDirEntry * types.size();
    for (const Type& t : types) dirSize += kDirHeader + kDirEntry * t.leaves.size();
    dirSize += (kDirHeader + kDirEntry) * leafCount;
    const std::size_t dataEntriesAt = dirSize;
    const std::size_t stringsAt = dataEntriesAt + kDataEntry * leafCount;
    std::size_t end = stringsAt;
    for (const Type& t : types) {
        if (!t.key.name.empty()) end += 2 + 2 * t.key.name.size();
        for (const Leaf& l : t.leaves) {
            if (!l.key.name.empty()) end += 2 + 2 * l.key.name.size();
        }
    }
    std::size_t dataAt = alignUp(static_cast<std::uint32_t>(end), 8);
    end = dataAt;
    for (const Type& t : types) {
        for (const Leaf& l : t.leaves) {
            end = alignUp(static_cast<std::uint32_t>(end), 8) + l.data->size();
            if (end > kMaxImageSize) throw PackError("the library would exceed 64 MiB");
        }
    }

    std::vector<std::uint8_t> out(end, 0);
    std::size_t nextString = stringsAt;
    auto putName = [&](const std::u16string& name) {
        const std::size_t at = nextString;
        put16(out, at, static_cast<std::uint32_t>(name.size()));
        for (std::size_t i = 0; i < name.size(); ++i) put16(out, at + 2 + 2 * i, name[i]);
        nextString += 2 + 2 * name.size();
        return static_cast<std::uint32_t>(at) | 0x80000000u;
    };
    auto putHeader = [&](std::size_t at, const std::vector<Key>& keys) {
        std::size_t named = 0;
        for (const Key& k : keys) named += k.name.empty() ? 0 : 1;
        put16(out, at + 12, static_cast<std::uint32_t>(named));
        put16(out, at + 14, static_cast<std::uint32_t>(keys.size() - named));
    };
    auto putEntry = [&](std::size_t at, const Key& key, std::uint32_t target) {
        put32(out, at, key.name.empty() ? key.id : putName(key.name));
        put32(out, at + 4, target);
    };

    std::vector<Key> typeKeys;
    for (const Type& t : types) typeKeys.push_back(t.key);
    putHeader(0, typeKeys);
    std::size_t nextDir = kDirHeader + kDirEntry * types.size();
    // Language tables come after every per-type table.
    std::size_t nextLangDir = nextDir;
    for (const Type& t : types) nextLangDir += kDirHeader + kDirEntry * t.leaves.size();
    std::size_t nextDataEntry = dataEntriesAt;
    std::size_t nextData = dataAt;

    for (std::size_t ti = 0; ti < types.size(); ++ti) {
        const Type& t = types[ti];
        const std::size_t typeDir = nextDir;
        nextDir += kDirHeader + kDirEntry * t.leaves.size();
        putEntry(kDirHeader + kDirEntry * ti, t.key,
                 static_cast<std::uint32_t>(typeDir) | 0x80000000u);
        std::vector<Key> leafKeys;
        for (const Leaf& l : t.leaves) leafKeys.push_back(l.key);
        putHeader(typeDir, leafKeys);
        for (std::size_t li = 0; li < t.leaves.size(); ++li) {
            const Leaf& l = t.leaves[li];
            const std::size_t langDir = nextLangDir;
            nextLangDir += kDirHeader + kDirEntry;
            putEntry(typeDir + kDirHeader + kDirEntry * li, l.key,
                     static_cast<std::uint32_t>(langDir) | 0x80000000u);
            putHeader(langDir, {Key{{}, kLanguage}});
            const std::size_t entry = nextDataEntry;
            nextDataEntry += kDataEntry;
            putEntry(langDir + kDirHeader, Key{{}, kLanguage}, static_cast<std::uint32_t>(entry));

            nextData = alignUp(static_cast<std::uint32_t>(nextData), 8);
            put32(out, entry, kRsrcRva + static_cast<std::uint32_t>(nextData));
            put32(out, entry + 4, static_cast<std::uint32_t>(l.data->size()));
            std::copy(l.data->begin(), l.data->end(), out.begin() + static_cast<long>(nextData));
            nextData += l.data->size();
        }
    }
    return out;
}

// The image checksum loaders may verify: 16-bit one's-complement style sum plus the length.
std::uint32_t peChecksum(const std::vector<std::uint8_t>& image, std::size_t checksumAt) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i + 1 < image.size(); i += 2) {
        if (i >= checksumAt && i < checksumAt + 4) continue;
        sum += static_cast<std::uint32_t>(image[i] | (image[i + 1] << 8));
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint32_t>(sum + image.size());
}

// A DOS program that says what this file is and quits, for anyone who runs it there.
void putDosStub(std::vector<std::uint8_t>& out) {
    out[0] = 'M';
    out[1] = 'Z';
    put16(out, 0x02, kPeOffset); // bytes on the last page
    put16(out, 0x04, 1);         // pages
    put16(out, 0x08, 4);         // header paragraphs
    put16(out, 0x0C, 0xFFFF);    // most extra paragraphs
    put16(out, 0x10, 0xB8);      // initial SP
    put16(out, 0x18, 0x40);      // relocation table offset
    put32(out, 0x3C, kPeOffset);
    static const std::uint8_t code[] = {
        0x0E,             // push cs
        0x1F,             // pop ds
        0xBA, 0x0E, 0x00, // mov dx, message
        0xB4, 0x09,       // mov ah, 9: print
        0xCD, 0x21,       // int 21h
        0xB8, 0x01, 0x4C, // mov ax, 4C01h: exit with code 1
        0xCD, 0x21,       // int 21h
    };
    static const char message[] = "Resource library: nothing to run.\r\n$";
    std::memcpy(out.data() + 0x40, code, sizeof code);
    std::memcpy(out.data() + 0x40 + sizeof code, message, sizeof message - 1);
}

} // namespace

void ResWriter::addBitmap(std::string_view name, std::vector<std::uint8_t> dib) {
    std::u16string key = checkedName(name);
    if (bitmaps_.count(key)) throw PackError("bitmap \"" + toAscii(key) + "\" given twice");
    bitmaps_.emplace(std::move(key), std::move(dib));
}

void ResWriter::addWave(std::string_view name, std::vector<std::uint8_t> wave) {
    std::u16string key = checkedName(name);
    if (waves_.count(key)) throw PackError("wave \"" + toAscii(key) + "\" given twice");
    waves_.emplace(std::move(key), std::move(wave));
}

void ResWriter::addString(unsigned id, std::u16string text) {
    if (id > 0xFFFF) throw PackError("string id " + std::to_string(id) + " is above 65535");
    if (text.size() > 0xFFFF) {
        throw PackError("string " + std::to_string(id) + " is longer than 65535 UTF-16 units");
    }
    if (strings_.count(id)) throw PackError("string id " + std::to_string(id) + " given twice");
    strings_.emplace(id, std::move(text));
}

std::vector<std::uint8_t> ResWriter::build() const {
    // String tables: block b holds ids 16 * (b - 1) .. 16 * (b - 1) + 15, each entry a
    // length followed by that many UTF-16 units; an absent id has length 0.
    std::map<std::uint16_t, std::vector<std::uint8_t>> blocks;
    for (const auto& [id, text] : strings_) {
        if (text.empty()) continue;
        blocks.emplace(static_cast<std::uint16_t>(id / 16 + 1), std::vector<std::uint8_t>{});
    }
    for (auto& [block, bytes] : blocks) {
        for (unsigned id = (block - 1u) * 16; id < block * 16u; ++id) {
            auto it = strings_.find(id);
            const std::u16string text = it == strings_.end() ? std::u16string() : it->second;
            bytes.push_back(static_cast<std::uint8_t>(text.size()));
            bytes.push_back(static_cast<std::uint8_t>(text.size() >> 8));
            for (char16_t c : text) {
                bytes.push_back(static_cast<std::uint8_t>(c));
                bytes.push_back(static_cast<std::uint8_t>(c >> 8));
            }
        }
    }

    // Root order: named types before numbered ones, as the format requires.
    std::vector<Type> types;
    if (!waves_.empty()) {
        Type t{Key{std::u16string(kTypeWave), 0}, {}};
        for (const auto& [name, data] : waves_) t.leaves.push_back({Key{name, 0}, &data});
        types.push_back(std::move(t));
    }
    if (!bitmaps_.empty()) {
        Type t{Key{{}, kTypeBitmap}, {}};
        for (const auto& [name, data] : bitmaps_) t.leaves.push_back({Key{name, 0}, &data});
        types.push_back(std::move(t));
    }
    if (!blocks.empty()) {
        Type t{Key{{}, kTypeString}, {}};
        for (const auto& [block, data] : blocks) t.leaves.push_back({Key{{}, block}, &data});
        types.push_back(std::move(t));
    }

    const std::vector<std::uint8_t> rsrc = buildRsrc(types);
    const auto rsrcSize = static_cast<std::uint32_t>(rsrc.size());
    const std::uint32_t rawSize = alignUp(rsrcSize, kFileAlignment);
    std::vector<std::uint8_t> out(kHeadersSize + rawSize, 0);
    putDosStub(out);

    std::size_t at = kPeOffset;
    out[at] = 'P';
    out[at + 1] = 'E';
    at += 4;
    // File header: i386, one section, no symbols; an executable image that is a DLL with
    // 32-bit words, line numbers and local symbols stripped.
    put16(out, at, 0x014C);
    put16(out, at + 2, 1);
    put16(out, at + 16, kOptionalHeaderSize);
    put16(out, at + 18, 0x2000 | 0x0100 | 0x0008 | 0x0004 | 0x0002);
    at += 20;

    const std::size_t opt = at;
    put16(out, opt + 0, 0x010B);      // PE32
    out[opt + 2] = 1;                 // linker version 1.0
    put32(out, opt + 8, rawSize);     // initialised data
    put32(out, opt + 20, kRsrcRva);   // base of code (there is none)
    put32(out, opt + 24, kRsrcRva);   // base of data
    put32(out, opt + 28, 0x10000000); // image base
    put32(out, opt + 32, kSectionAlignment);
    put32(out, opt + 36, kFileAlignment);
    put16(out, opt + 40, 4); // operating system version 4.0
    put16(out, opt + 48, 4); // subsystem version 4.0
    put32(out, opt + 56, kRsrcRva + alignUp(rsrcSize, kSectionAlignment)); // size of image
    put32(out, opt + 60, kHeadersSize);
    put16(out, opt + 68, 2);                // Windows GUI subsystem
    put16(out, opt + 70, 0x0500);           // no exception handlers; data not executable
    put32(out, opt + 72, 0x100000);         // stack reserve
    put32(out, opt + 76, 0x1000);           // stack commit
    put32(out, opt + 80, 0x100000);         // heap reserve
    put32(out, opt + 84, 0x1000);           // heap commit
    put32(out, opt + 92, 16);               // data directory entries
    put32(out, opt + 96 + 2 * 8, kRsrcRva); // the resource directory
    put32(out, opt + 96 + 2 * 8 + 4, rsrcSize);

    const std::size_t sec = kSectionHeaderOffset;
    std::memcpy(out.data() + sec, ".rsrc", 5);
    put32(out, sec + 8, rsrcSize);
    put32(out, sec + 12, kRsrcRva);
    put32(out, sec + 16, rawSize);
    put32(out, sec + 20, kHeadersSize);
    put32(out, sec + 36, 0x40000040); // initialised data, readable

    std::copy(rsrc.begin(), rsrc.end(), out.begin() + kHeadersSize);
    put32(out, opt + 64, peChecksum(out, opt + 64));
    return out;
}

} // namespace durak::respack
