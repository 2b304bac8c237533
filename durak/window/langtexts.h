#pragma once
// The texts of the language library: ids 1..206 in Russian, the same texts 300 further on
// in English. Each text arrives through a buffer of 50 characters and is cut to the limit of
// the place that keeps it (10 characters for card names, the covering verbs and the champions
// headings).

#include "reslib.h"

#include <array>
#include <string>

namespace durak {

inline constexpr int LangTextCount = 206;

struct LangTexts {
    // [id] for id 1..206, UTF-8; [0] unused. A text the library lacks is empty.
    std::array<std::string, LangTextCount + 1> Text{};

    const std::string& operator[](int id) const { return Text.at(static_cast<std::size_t>(id)); }
    // Remark r (1..19), variant v (0..4).
    const std::string& Remark(int r, int v) const { return (*this)[102 + 5 * (r - 1) + v]; }
};

// The limit, in characters, of the place that keeps text id.
int LangTextLimit(int id);

// Loads every text of language 1 (Russian) or 2 (English) from an open language library.
LangTexts LoadLangTexts(const platform::ResLib& lib, int language);

} // namespace durak
