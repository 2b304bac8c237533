#include "inifile.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace durak {
namespace {

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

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
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    int base = 10;
    if (i < t.size() && t[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= t.size()) return false;
    std::uint64_t v = 0;
    for (; i < t.size(); ++i) {
        const int d = base == 16
                          ? hexDigit(t[i])
                          : (std::isdigit(static_cast<unsigned char>(t[i])) ? t[i] - '0' : -1);
        if (d < 0) return false;
        v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        if (v > 0xFFFFFFFFull) return false;
    }
    if (base == 16) {
        // Hex values name the bit pattern: $FFFFFFFF is -1.
        const auto bits = static_cast<std::uint32_t>(v);
        value = static_cast<int>(negative ? 0u - bits : bits);
        return true;
    }
    if (negative ? v > 0x80000000ull : v > 0x7FFFFFFFull) return false;
    value = negative ? static_cast<int>(-static_cast<std::int64_t>(v)) : static_cast<int>(v);
    return true;
}

TIniFile::TIniFile(std::filesystem::path fileName) : fileName_(std::move(fileName)) {
    std::ifstream in(fileName_, std::ios::binary);
    if (!in) return;
    std::string line;
    Section* current = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = trim(line);
        if (t.empty() || t[0] == ';') continue;
        if (t[0] == '[') {
            const std::size_t close = t.find(']');
            if (close == std::string::npos) continue;
            current = &findOrAdd(trim(t.substr(1, close - 1)));
            continue;
        }
        const std::size_t eq = t.find('=');
        if (current == nullptr || eq == std::string::npos) continue;
        const std::string key = trim(t.substr(0, eq));
        if (key.empty()) continue;
        // The first of two equal keys wins, as a lookup from the top of the section finds it.
        bool seen = false;
        for (const auto& kv : current->values) seen = seen || sameText(kv.first, key);
        if (!seen) current->values.emplace_back(key, trim(t.substr(eq + 1)));
    }
}

const TIniFile::Section* TIniFile::find(const std::string& section) const {
    for (const Section& s : sections_)
        if (sameText(s.name, section)) return &s;
    return nullptr;
}

TIniFile::Section& TIniFile::findOrAdd(const std::string& section) {
    for (Section& s : sections_)
        if (sameText(s.name, section)) return s;
    sections_.push_back({section, {}});
    return sections_.back();
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
    const Section* s = find(section);
    if (s == nullptr) return false;
    for (const auto& kv : s->values)
        if (sameText(kv.first, key)) return true;
    return false;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    const Section* s = find(section);
    if (s == nullptr) return def;
    for (const auto& kv : s->values)
        if (sameText(kv.first, key)) return kv.second;
    return def;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    if (!ValueExists(section, key)) return def;
    int v = 0;
    return ParseIniInteger(ReadString(section, key, ""), v) ? v : def;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    // Line breaks would split the entry into lines of their own when read back.
    std::string clean;
    for (char c : value) clean += (c == '\n' || c == '\r') ? ' ' : c;
    Section& s = findOrAdd(section);
    for (auto& kv : s.values)
        if (sameText(kv.first, key)) {
            kv.second = clean;
            return;
        }
    s.values.emplace_back(key, clean);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

std::string TIniFile::Text() const {
    std::ostringstream out;
    bool first = true;
    for (const Section& s : sections_) {
        if (!first) out << "\r\n";
        first = false;
        out << '[' << s.name << "]\r\n";
        for (const auto& kv : s.values) out << kv.first << '=' << kv.second << "\r\n";
    }
    return out.str();
}

bool TIniFile::UpdateFile() const {
    std::filesystem::path tmp = fileName_;
    tmp += ".tmp";
    const std::string text = Text();
    {
        std::FILE* f = std::fopen(tmp.c_str(), "wb");
        if (f == nullptr) return false;
        const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() &&
                        std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
        if (std::fclose(f) != 0 || !ok) {
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, fileName_, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace durak
