#pragma once
// The settings file: a text file of "[Section]" headers and "Key=Value" lines. Sections and
// keys match without regard to case; a missing key, or an integer key whose value is not a
// whole number, reads as the default the caller gives. Writing changes the copy in memory;
// UpdateFile writes it to a temporary file beside the real one and renames it over, so a
// crash or a full disk never leaves a half-written file.
//
// Plain C++: the settings can be read and written without a window.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace durak {

class TIniFile {
public:
    // Reads the file when it exists; a missing or unreadable file is an empty one.
    explicit TIniFile(std::filesystem::path fileName);

    const std::filesystem::path& FileName() const { return fileName_; }

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // Decimal, or hexadecimal after "$" or "0x"; anything else gives def.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    bool ValueExists(const std::string& section, const std::string& key) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);

    // Writes the whole file atomically; false (and the old file untouched) on failure.
    bool UpdateFile() const;

    // The file's text as UpdateFile would write it.
    std::string Text() const;

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;
    };
    const Section* find(const std::string& section) const;
    Section& findOrAdd(const std::string& section);

    std::filesystem::path fileName_;
    std::vector<Section> sections_;
};

// Integer parsing with the settings file's rules: optional sign, decimal digits or "$"/"0x"
// followed by hex digits, surrounding blanks ignored, the value must fit 32 bits.
bool ParseIniInteger(const std::string& text, int& value);

} // namespace durak
