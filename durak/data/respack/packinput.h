#pragma once
// Reading the packing tool's inputs: .bmp files, .wav files and string tables in a small
// text format. Every failure is a PackError whose message names the file and, for tables,
// the line.

#include "reswriter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace durak::respack {

// The whole contents of a file (refuses files above 64 MiB).
std::vector<std::uint8_t> readFile(const std::string& path);

// The packed DIB of a .bmp file: the file without its 14-byte header, with any gap between
// the palette and the pixels taken out (a bitmap resource has its pixels right after the
// colour table). `what` names the source in error messages.
std::vector<std::uint8_t> dibFromBmp(const std::vector<std::uint8_t>& file,
                                     const std::string& what);

// Checks that the bytes are a RIFF WAVE file and gives them back unchanged.
std::vector<std::uint8_t> checkedWave(std::vector<std::uint8_t> file, const std::string& what);

// UTF-8 to UTF-16; refuses malformed UTF-8 (overlong forms, surrogates, bad continuations).
std::u16string utf16FromUtf8(std::string_view text, const std::string& what);

// A string table: UTF-8 text, one "id<TAB>text" a line. Blank lines and lines starting
// with '#' are skipped; a trailing CR and a leading byte order mark are dropped. In the text, "\n",
// "\r", "\t" and "\\" stand for a line feed, a carriage return, a tab and a backslash; any other
// backslash is an error. Ids are decimal, 0..65535; an id given twice is an error.
std::vector<std::pair<unsigned, std::u16string>> parseStringTable(std::string_view text,
                                                                  const std::string& what);

// "NAME=path" split at the first '='; an error when either side is empty.
std::pair<std::string, std::string> splitNamePath(const std::string& arg);

} // namespace durak::respack
