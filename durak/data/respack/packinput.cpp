/*
 * Turns the packing tool's raw inputs into the forms the resource writer takes: readFile loads a
 * whole file under the library size cap, dibFromBmp cuts a .bmp down to a packed DIB, checkedWave
 * only checks the RIFF WAVE tag, and parseStringTable splits a table into ids and texts, handing
 * each unescaped text to utf16FromUtf8. The functions share no state and each failure is thrown as
 * a PackError that names the source.
 */
#include "packinput.h"

#include "bytes.h"
#include "resformat.h"

#include <cstdio>
#include <fstream>
#include <set>

namespace durak::respack {

namespace {

// No input can be larger than the library it goes into.
constexpr std::size_t kMaxFileSize = resformat::kMaxLibrarySize;

// Reads the field at byte `at` without a bounds check; dibFromBmp checks the file's length before
// each call.
std::uint32_t get16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return bytes::get16(b.data() + at);
}
std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return bytes::get32(b.data() + at);
}

} // namespace

std::vector<std::uint8_t> readFile(const std::string& path) {
    // Opening at the end makes tellg give the file's size, so the check below refuses an oversized
    // file before anything is allocated.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw PackError("cannot open " + path);
    const std::streamoff size = in.tellg();
    if (size < 0) throw PackError("cannot read " + path);
    if (static_cast<std::uint64_t>(size) > kMaxFileSize) {
        throw PackError(path + " is larger than 64 MiB");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Back to the start; the position is still at the end from the open.
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        throw PackError("cannot read " + path);
    }
    return bytes;
}

std::vector<std::uint8_t> dibFromBmp(const std::vector<std::uint8_t>& file,
                                     const std::string& what) {
    // The 14-byte file header plus the smallest, 12-byte info header is the least that lets the
    // header size and the old header's bit count be read.
    if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M') {
        throw PackError(what + " is not a BMP file");
    }
    // The pixel offset sits at byte 10 of the file header; the info header starts at 14 with its
    // own size first.
    const std::uint32_t pixelsAt = get32(file, 10);
    const std::uint32_t headerSize = get32(file, 14);
    std::uint64_t tableEnd = 14;
    if (headerSize == 12) {
        // The oldest header: a colour table of 3-byte entries for up to 8 bits a pixel.
        const std::uint32_t bits = get16(file, 14 + 10);
        // Example: 8 bits gives 3 << 8 = 768 table bytes, so tableEnd = 14 + 12 + 768 = 794; above
        // 8 bits there is no table.
        tableEnd += 12 + (bits <= 8 ? 3u << bits : 0u);
    } else if (headerSize >= 40 && file.size() >= 14 + 40) {
        const std::uint32_t bits = get16(file, 14 + 14);
        const std::uint32_t compression = get32(file, 14 + 16);
        const std::uint32_t used = get32(file, 14 + 32);
        if (used > 65536) throw PackError(what + " has an impossible colour count");
        // A zero count means a full table for 8 bits or fewer: 8 bits and 40-byte header give 14 +
        // 40 + 4 * 256 = 1078.
        std::uint64_t colours = used != 0 ? used : (bits <= 8 ? 1u << bits : 0u);
        std::uint64_t masks = 0;
        // With a 40-byte header, BI_BITFIELDS (3) and BI_ALPHABITFIELDS (6) put their masks after
        // the header.
        if (headerSize == 40 && compression == 3) masks = 12; // red, green, blue masks
        if (headerSize == 40 && compression == 6) masks = 16; // and alpha
        tableEnd += headerSize + masks + 4 * colours;
    } else {
        throw PackError(what + " has an unknown bitmap header");
    }
    // The pixels may not start inside the header or table; an offset equal to the file size passes
    // and leaves no pixel bytes.
    if (tableEnd > file.size() || pixelsAt > file.size() || pixelsAt < tableEnd) {
        throw PackError(what + " is truncated or its pixel offset is wrong");
    }
    // Header and table are copied, then the pixels appended, so any gap between them is dropped.
    std::vector<std::uint8_t> dib(file.begin() + 14, file.begin() + static_cast<long>(tableEnd));
    dib.insert(dib.end(), file.begin() + pixelsAt, file.end());
    return dib;
}

std::vector<std::uint8_t> checkedWave(std::vector<std::uint8_t> file, const std::string& what) {
    // Only the "RIFF" tag and the "WAVE" form type are checked; the size field at bytes 4..7 is
    // not.
    const bool ok = file.size() >= 12 && file[0] == 'R' && file[1] == 'I' && file[2] == 'F' &&
                    file[3] == 'F' && file[8] == 'W' && file[9] == 'A' && file[10] == 'V' &&
                    file[11] == 'E';
    if (!ok) throw PackError(what + " is not a RIFF WAVE file");
    return file;
}

std::u16string utf16FromUtf8(std::string_view text, const std::string& what) {
    std::u16string out;
    std::size_t i = 0;
    auto bad = [&]() { return PackError(what + ": malformed UTF-8"); };
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = 0;
        std::size_t extra = 0;
        // Leads C0 and C1 could only start overlong two-byte forms, F5 and above would go past
        // U+10FFFF, and a continuation byte (80..BF) cannot lead; all of these are refused.
        if (lead < 0x80) {
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            cp = lead & 0x1F;
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            cp = lead & 0x0F;
            extra = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            throw bad();
        }
        // All continuation bytes must lie inside the text: for "\xE2\x82", i = 0 and extra = 2
        // give 2 >= 2, so it throws.
        if (i + extra >= text.size() && extra > 0) throw bad();
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) throw bad();
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong two-byte forms were already refused by the C2 minimum lead, so only three- and
        // four-byte forms are checked here.
        const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) throw bad();
        // Example U+1F642: 0xF642 remains, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x242 =
        // 0xDE42.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += extra + 1;
    }
    return out;
}

std::vector<std::pair<unsigned, std::u16string>> parseStringTable(std::string_view text,
                                                                  const std::string& what) {
    std::vector<std::pair<unsigned, std::u16string>> out;
    // Duplicates are caught only within one call; two tables given to the tool are checked by the
    // writer, not here.
    std::set<unsigned> seen;
    // Skipped blank and comment lines still count, so the numbers in messages match an editor's
    // lines.
    std::size_t lineNo = 0;
    // Some editors begin UTF-8 files with a byte order mark; it is not part of the first id.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        ++lineNo;
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // A last line without a newline is still read, and the loop ends once the text is used up.
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A '#' counts as a comment only as a line's first character; one inside the text is kept.
        if (line.empty() || line.front() == '#') continue;
        const std::string where = what + ":" + std::to_string(lineNo);

        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) throw PackError(where + ": no TAB after the id");
        const std::string_view idText = line.substr(0, tab);
        // Five digits at most keeps the value within 99999, so it cannot overflow before the range
        // check.
        if (idText.empty() || idText.size() > 5) throw PackError(where + ": bad string id");
        unsigned id = 0;
        for (char c : idText) {
            if (c < '0' || c > '9') throw PackError(where + ": bad string id");
            id = id * 10 + static_cast<unsigned>(c - '0');
        }
        if (id > 0xFFFF) throw PackError(where + ": string id above 65535");
        if (!seen.insert(id).second) {
            throw PackError(where + ": string id " + std::to_string(id) + " given twice");
        }

        std::string unescaped;
        const std::string_view body = line.substr(tab + 1);
        for (std::size_t i = 0; i < body.size(); ++i) {
            if (body[i] != '\\') {
                unescaped.push_back(body[i]);
                continue;
            }
            // A backslash at the very end reads as '\0' and so falls to the unknown-escape error.
            const char next = i + 1 < body.size() ? body[i + 1] : '\0';
            switch (next) {
            case 'n':
                unescaped.push_back('\n');
                break;
            case 'r':
                unescaped.push_back('\r');
                break;
            case 't':
                unescaped.push_back('\t');
                break;
            case '\\':
                unescaped.push_back('\\');
                break;
            default:
                throw PackError(where + ": unknown escape after a backslash");
            }
            // Skips the escape letter just consumed.
            ++i;
        }
        // Unescaping first is harmless to multibyte text because every escape is ASCII; `where`
        // makes UTF-8 errors name the line.
        out.emplace_back(id, utf16FromUtf8(unescaped, where));
    }
    return out;
}

std::pair<std::string, std::string> splitNamePath(const std::string& arg) {
    const std::size_t eq = arg.find('=');
    // Splitting at the first '=' lets the path itself hold '='; an empty name or an empty path is
    // refused.
    if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size()) {
        throw PackError("expected NAME=FILE, got \"" + arg + "\"");
    }
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

} // namespace durak::respack
