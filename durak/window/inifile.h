#pragma once
// The settings file: a text file of "[Section]" headers and "Key=Value" lines. Sections and
// keys match without regard to case; a missing key, or an integer key whose value is not a
// whole number, reads as the default the caller gives. Writing changes the copy in memory;
// UpdateFile writes it atomically (see safefile.h). Reading takes time in proportion to the
// file, and a file larger than any settings file can be is read as a missing one.
//
// Plain C++: the settings can be read and written without a window.

#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace durak {

// Far larger than any settings file the game writes (a few hundred bytes).
constexpr std::size_t kMaxIniFileSize = 64 * 1024;

class TIniFile {
public:
    // Reads the file when it exists; a missing, unreadable, non-regular or oversized file is
    // an empty one.
    explicit TIniFile(std::filesystem::path fileName);
    // Takes the file's contents from `text` instead of reading it (tests, the fuzzer).
    TIniFile(std::filesystem::path fileName, const std::string& text);

    const std::filesystem::path& FileName() const { return fileName_; }

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // Decimal, or hexadecimal after "$" or "0x"; anything else gives def.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    bool ValueExists(const std::string& section, const std::string& key) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);

    // Writes the whole file atomically, through a link to where it points; false (and the old
    // file untouched) on failure, with the reason in `error` when given. A write-protected
    // file is left alone.
    bool UpdateFile(std::string* error = nullptr) const;

    // The file's text as UpdateFile would write it.
    std::string Text() const;

private:
    // Entries keep the file's order for writing; the indexes, by lower-case name, keep every
    // lookup constant in time however many keys a file holds.
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;
        std::unordered_map<std::string, std::size_t> index;
    };
    const Section* find(const std::string& section) const;
    Section& findOrAdd(const std::string& section);
    const std::string* findValue(const std::string& section, const std::string& key) const;
    void parse(const std::string& text);

    std::filesystem::path fileName_;
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_;
};

// Integer parsing with the settings file's rules: optional sign, decimal digits or "$"/"0x"
// followed by hex digits, surrounding blanks ignored, the value must fit 32 bits.
bool ParseIniInteger(const std::string& text, int& value);

} // namespace durak
