/*
 * Turns settings text into sections of key/value pairs, kept in file order, with a hash index per
 * section on the ASCII lower-case name. It answers reads with the caller's default, makes writes
 * in memory and writes the text back out. The path constructor reads the file with a size cap and
 * then calls parse. parse and WriteString both go through findOrAdd, so a section or key keeps its
 * first spelling and place. Text writes everything in that order with CRLF line ends, and
 * UpdateFile hands that text to an atomic write.
 */
#include "inifile.h"

#include "safefile.h"

#include <cctype>
#include <cstdint>
#include <sstream>

namespace durak {
namespace {

// Strips isspace characters from both ends; a blank string gives an empty one.
std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Sections and keys match without regard to ASCII case: the lookup key is the lower-case form.
std::string fold(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Any other character gives -1, which makes ParseIniInteger fail for the whole value.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool ParseIniInteger(const std::string& text, int& value) {
    const std::string t = trim(text);
    std::size_t i = 0;
    bool negative = false;
    // A sign alone, such as "-", fails below because no digit follows it.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    int base = 10;
    if (i < t.size() && t[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Empty text, or a prefix with no digits after it such as "$", is not a number.
    if (i >= t.size()) return false;
    std::uint64_t v = 0;
    for (; i < t.size(); ++i) {
        const int d = base == 16
                          ? hexDigit(t[i])
                          : (std::isdigit(static_cast<unsigned char>(t[i])) ? t[i] - '0' : -1);
        if (d < 0) return false;
        v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        // Checked after each digit, so v stays far inside 64 bits: "$100000000" (nine hex digits)
        // reaches 2^32 and fails.
        if (v > 0xFFFFFFFFull) return false;
    }
    if (base == 16) {
        // Hex values name the bit pattern: $FFFFFFFF is -1.
        const auto bits = static_cast<std::uint32_t>(v);
        // Negation is modulo 2^32: "-$1" gives 0xFFFFFFFF and reads as -1, the same as
        // "$FFFFFFFF".
        value = static_cast<int>(negative ? 0u - bits : bits);
        return true;
    }
    // Decimal allows one more below zero than above: "-2147483648" passes, "2147483648" fails.
    if (negative ? v > 0x80000000ull : v > 0x7FFFFFFFull) return false;
    // Negating in 64 bits keeps -2147483648 from overflowing int.
    value = negative ? static_cast<int>(-static_cast<std::int64_t>(v)) : static_cast<int>(v);
    return true;
}

TIniFile::TIniFile(std::filesystem::path fileName) : fileName_(std::move(fileName)) {
    // Whatever stands at the name is untrusted: a FIFO, a device or a huge file is read as a
    // missing file.
    const platform::FileBytes file = platform::readFileChecked(fileName_, kMaxIniFileSize);
    // On failure no section exists, so every read gives its default.
    if (file.ok()) parse(std::string(file.bytes.begin(), file.bytes.end()));
}

TIniFile::TIniFile(std::filesystem::path fileName, const std::string& text)
    : fileName_(std::move(fileName)) {
    parse(text);
}

void TIniFile::parse(const std::string& text) {
    Section* current = nullptr;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // When there is no final newline, end is the size and at goes past it, which ends the
        // loop.
        at = end + 1;
        // CRLF files lose their '\r' before trimming.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = trim(line);
        // A ';' comment may follow leading blanks because the test is on the trimmed line.
        if (t.empty() || t[0] == ';') continue;
        if (t[0] == '[') {
            const std::size_t close = t.find(']');
            // A header without ']' is skipped and the current section stays, so the keys after it
            // join the section before.
            if (close == std::string::npos) continue;
            // A repeated header reopens the first section of that name; "[]" makes a section with
            // an empty name.
            current = &findOrAdd(trim(t.substr(1, close - 1)));
            continue;
        }
        const std::size_t eq = t.find('=');
        // Key lines before any header are dropped.
        if (current == nullptr || eq == std::string::npos) continue;
        const std::string key = trim(t.substr(0, eq));
        if (key.empty()) continue;
        // The first of two equal keys wins, as a lookup from the top of the section finds it.
        if (current->index.emplace(fold(key), current->values.size()).second)
            current->values.emplace_back(key, trim(t.substr(eq + 1)));
    }
}

const TIniFile::Section* TIniFile::find(const std::string& section) const {
    const auto it = sectionIndex_.find(fold(section));
    // The pointer is into sections_, whose push_back in findOrAdd can move it, so it must not be
    // kept across a write.
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

TIniFile::Section& TIniFile::findOrAdd(const std::string& section) {
    // The index is taken as the size before push_back, so it names the new entry.
    const auto [it, added] = sectionIndex_.emplace(fold(section), sections_.size());
    if (added) sections_.push_back({section, {}, {}});
    return sections_[it->second];
}

const std::string* TIniFile::findValue(const std::string& section, const std::string& key) const {
    const Section* s = find(section);
    if (s == nullptr) return nullptr;
    const auto it = s->index.find(fold(key));
    return it == s->index.end() ? nullptr : &s->values[it->second].second;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
    return findValue(section, key) != nullptr;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    const std::string* v = findValue(section, key);
    return v ? *v : def;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    const std::string* text = findValue(section, key);
    int v = 0;
    // A value that fails to parse gives def, not the partly read number.
    return text && ParseIniInteger(*text, v) ? v : def;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    // Line breaks would split the entry into lines of their own when read back.
    std::string clean;
    // "a\r\nb" is stored as "a  b", so it stays one line when read back.
    for (char c : value) clean += (c == '\n' || c == '\r') ? ' ' : c;
    Section& s = findOrAdd(section);
    // An existing key keeps its spelling and place; only its value changes.
    const auto [it, added] = s.index.emplace(fold(key), s.values.size());
    if (added)
        s.values.emplace_back(key, clean);
    else
        s.values[it->second].second = clean;
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

std::string TIniFile::Text() const {
    std::ostringstream out;
    bool first = true;
    for (const Section& s : sections_) {
        // A blank line separates sections.
        if (!first) out << "\r\n";
        first = false;
        out << '[' << s.name << "]\r\n";
        for (const auto& kv : s.values) out << kv.first << '=' << kv.second << "\r\n";
    }
    return out.str();
}

bool TIniFile::UpdateFile(std::string* error) const {
    const std::string text = Text();
    return platform::writeFileAtomically(
        fileName_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error);
}

} // namespace durak
