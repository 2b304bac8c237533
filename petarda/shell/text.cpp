#include "text.h"

namespace petarda {

std::string toCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        // Decode one sequence; malformed bytes become '?'.
        char32_t cp = 0;
        int more = 0;
        if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            more = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            more = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            more = 3;
        } else {
            out.push_back('?');
            ++i;
            continue;
        }
        if (i + more >= utf8.size()) {
            out.push_back('?');
            break;
        }
        bool ok = true;
        for (int k = 1; k <= more; ++k) {
            const auto cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += ok ? static_cast<std::size_t>(more) + 1 : 1;
        if (!ok) {
            out.push_back('?');
            continue;
        }
        if (cp >= 0x410 && cp <= 0x44F)
            out.push_back(static_cast<char>(0xC0 + (cp - 0x410)));
        else if (cp == 0x401)
            out.push_back(static_cast<char>(0xA8));
        else if (cp == 0x451)
            out.push_back(static_cast<char>(0xB8));
        else
            out.push_back('?');
    }
    return out;
}

std::string notWrittenLine(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return toCp1251("Не удалось записать ") +
           toCp1251(slash == std::string::npos ? path : path.substr(slash + 1));
}

} // namespace petarda
