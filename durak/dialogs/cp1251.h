#pragma once
// Windows-1251, the code page of the names in the champions file. Names are converted to and
// from Unicode only at the edge, where they are typed or shown.

#include <optional>
#include <string>
#include <string_view>

namespace durak {

// The Unicode text of Windows-1251 bytes; nothing when a byte has no character in the code
// page (0x98) or is a control code below 0x20.
std::optional<std::u16string> Cp1251ToUnicode(std::string_view bytes);

// The Windows-1251 bytes of a text; nothing when a character has no byte in the code page or
// is a control character.
std::optional<std::string> UnicodeToCp1251(std::u16string_view text);

// The byte in upper case by the code page's rules: Latin and Cyrillic letters, including the
// letters of the Ukrainian, Belarusian, Serbian and Macedonian alphabets.
char Cp1251Upper(char c);

// Whether two Windows-1251 texts are equal after both are put in upper case.
bool Cp1251EqualNoCase(std::string_view a, std::string_view b);

} // namespace durak
