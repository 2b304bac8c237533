// Fuzz target for the champions file reader: any bytes, cut into 64-byte records as the reader
// cuts a file, must either be refused or give a record that encodes to bytes decoding to the
// same record, with a name that converts to Unicode and back. Any text must convert to the
// code page and back unchanged, or be refused.

#include "chempfile.h"
#include "cp1251.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace durak;
    for (std::size_t at = 0; at + kChempRecSize <= size; at += kChempRecSize) {
        std::array<std::uint8_t, kChempRecSize> bytes{};
        std::memcpy(bytes.data(), data + at, kChempRecSize);
        const auto rec = DecodeChempRec(bytes);
        if (!rec) continue;
        const auto encoded = EncodeChempRec(*rec);
        const auto again = DecodeChempRec(encoded);
        if (!again || EncodeChempRec(*again) != encoded) std::abort();
        const auto name = Cp1251ToUnicode(std::string(rec->Name, rec->NameLen));
        if (!name) std::abort();
        const auto back = UnicodeToCp1251(*name);
        if (!back || *back != std::string(rec->Name, rec->NameLen)) std::abort();
    }
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    if (const auto bytes = UnicodeToCp1251(text)) {
        const auto back = Cp1251ToUnicode(*bytes);
        if (!back || *back != text) std::abort();
    }
    return 0;
}
