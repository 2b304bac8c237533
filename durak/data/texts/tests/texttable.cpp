/*
 * Turns a text table file into an id-to-text map plus a list of problems, and checks and measures
 * UTF-8 text. parseTextTable works line by line and reports at most one problem for each line
 * before going on to the next. codePoints is the one UTF-8 decoder here, and toUtf16 and
 * utf16Length both build on it, so all three refuse the same inputs.
 */
#include "texttable.h"

#include <fstream>
#include <sstream>

namespace durak::texts {

std::optional<std::string> readWholeFile(const std::string& path) {
    // Binary mode keeps "\r\n" line ends as they are; parseTextTable strips the '\r' itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TextTable parseTextTable(const std::string& contents) {
    TextTable t;
    std::istringstream in(contents);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const auto tab = line.find('\t');
        // The tab must follow one to five characters, so an id of six or more digits is reported
        // as a malformed line rather than a bad id.
        if (tab == std::string::npos || tab == 0 || tab > 5) {
            t.problems.push_back(where + "expected id<TAB>text");
            continue;
        }
        unsigned id = 0;
        bool digits = true;
        for (std::size_t i = 0; i < tab; ++i) {
            if (line[i] < '0' || line[i] > '9')
                digits = false;
            else
                id = id * 10 + static_cast<unsigned>(line[i] - '0');
        }
        // Five digits can reach 99999, so the range is checked after parsing: "70000" parses to
        // 70000 and is reported as a bad id.
        if (!digits || id > 65535) {
            t.problems.push_back(where + "bad id");
            continue;
        }
        std::string text;
        bool ok = true;
        for (std::size_t i = tab + 1; i < line.size(); ++i) {
            if (line[i] != '\\') {
                text.push_back(line[i]);
                continue;
            }
            // A backslash at the very end of the line reads as '\0' and so falls to the
            // unknown-escape case.
            const char e = i + 1 < line.size() ? line[++i] : '\0';
            if (e == 'n')
                text.push_back('\n');
            else if (e == 'r')
                text.push_back('\r');
            else if (e == 't')
                text.push_back('\t');
            else if (e == '\\')
                text.push_back('\\');
            else
                ok = false;
        }
        if (!ok) {
            t.problems.push_back(where + "unknown escape");
            continue;
        }
        // On a duplicate id the first text stays in the map and the later one is only reported.
        if (!t.texts.emplace(id, text).second) {
            t.problems.push_back(where + "id " + std::to_string(id) + " given twice");
        }
    }
    return t;
}

std::optional<std::u32string> codePoints(const std::string& utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80)
            cp = b;
        else if ((b & 0xE0) == 0xC0)
            extra = 1, cp = b & 0x1F;
        else if ((b & 0xF0) == 0xE0)
            extra = 2, cp = b & 0x0F;
        else if ((b & 0xF8) == 0xF0)
            extra = 3, cp = b & 0x07;
        else
            return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            // A sequence cut short by the end of the string, or a following byte without the
            // 10xxxxxx pattern, rejects the whole text.
            if (i + k >= utf8.size()) return std::nullopt;
            const auto c = static_cast<unsigned char>(utf8[i + k]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        // The smallest code point each sequence length may carry. "\xC0\xAF" decodes to 0x2F,
        // which is below 0x80, so that overlong form is refused.
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return std::nullopt;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::u16string toUtf16(const std::string& utf8) {
    std::u16string out;
    const auto cps = codePoints(utf8);
    if (!cps) return out;
    for (char32_t cp : *cps) {
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // Example: U+1F0A1 minus 0x10000 is 0xF0A1. Its top ten bits, 0x3C, give 0xD83C, and
            // its low ten bits, 0xA1, give 0xDCA1.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

std::optional<std::size_t> utf16Length(const std::string& utf8) {
    // toUtf16 returns an empty string for invalid input, which would otherwise pass as length 0.
    if (!codePoints(utf8)) return std::nullopt;
    return toUtf16(utf8).size();
}

} // namespace durak::texts
