#pragma once

#include <string>
#include <string_view>

namespace petarda {

// The game's font is indexed by Windows-1251 codes; sources hold UTF-8. Converts UTF-8 to
// Windows-1251: ASCII as is, Cyrillic letters (and Ё/ё) to their single bytes, anything else
// to '?'.
std::string toCp1251(std::string_view utf8);

// The line the screen shows for a file of the game that could not be written (the reason goes
// to standard error): "Не удалось записать" and the file's name, in Windows-1251.
std::string notWrittenLine(const std::string& path);

} // namespace petarda
