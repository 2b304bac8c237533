/*
 * Loads text ids 1..206 of the chosen language, with English 300 ids later, and cuts each text to
 * the limit of its place.
 */
#include "langtexts.h"

#include "moves.h"

namespace durak {

int LangTextLimit(int id) {
    if ((id >= 75 && id <= 89) || (id >= 95 && id <= 98)) return 10;
    return 50;
}

LangTexts LoadLangTexts(const platform::ResLib& lib, int language) {
    LangTexts t;
    // Any language other than 2 reads the Russian ids.
    const unsigned base = language == 2 ? 300 : 0;
    for (int k = 1; k <= LangTextCount; ++k)
        t.Text[static_cast<std::size_t>(k)] =
            Utf8Prefix(lib.loadStringUtf8(base + static_cast<unsigned>(k), 50), LangTextLimit(k));
    return t;
}

} // namespace durak
