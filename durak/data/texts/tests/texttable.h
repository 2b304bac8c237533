#pragma once
// Reads a translator's text table ("id<TAB>text" lines, UTF-8, '#' comments, blank lines
// skipped, backslash escapes \n \r \t \\) the same way the packing tool does, so the tests
// see each text exactly as it will be stored.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace durak::texts {

struct TextTable {
    std::map<unsigned, std::string> texts; // UTF-8, escapes resolved
    std::vector<std::string> problems;     // one line each: "line 12: ..."
};

TextTable parseTextTable(const std::string& contents);
std::optional<std::string> readWholeFile(const std::string& path);

// Length in UTF-16 units, the unit the program's 50-character buffers count in; nothing
// when the text is not valid UTF-8.
std::optional<std::size_t> utf16Length(const std::string& utf8);
// The text decoded to code points; nothing when it is not valid UTF-8.
std::optional<std::u32string> codePoints(const std::string& utf8);
std::u16string toUtf16(const std::string& utf8);

} // namespace durak::texts
