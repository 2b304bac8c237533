// The packed language library, read back the way the program reads it: every text of the
// tables arrives whole through the 50-character buffer, and nothing else is there.

#include "reslib.h"
#include "texttable.h"

#include <gtest/gtest.h>

#include <string>

namespace durak::texts {
namespace {

TEST(LanguageLibrary, GivesBackEveryTextOfBothTables) {
    const auto lib = platform::ResLib::open(std::string(DURAK_RUN_DIR) + "/durlang.dll");
    ASSERT_TRUE(lib) << "durlang.dll cannot be opened";
    for (const char* file : {"ru.tsv", "en.tsv"}) {
        const auto contents = readWholeFile(std::string(DURAK_TEXTS_DIR) + "/" + file);
        ASSERT_TRUE(contents) << file;
        const TextTable t = parseTextTable(*contents);
        ASSERT_EQ(t.texts.size(), 206u) << file;
        for (const auto& [id, s] : t.texts) {
            EXPECT_EQ(lib->loadString(id, 50), toUtf16(s)) << file << " id " << id;
        }
    }
}

TEST(LanguageLibrary, HoldsNothingOutsideTheTwoRanges) {
    const auto lib = platform::ResLib::open(std::string(DURAK_RUN_DIR) + "/durlang.dll");
    ASSERT_TRUE(lib);
    for (unsigned id : {0u, 207u, 208u, 255u, 256u, 300u, 507u, 512u}) {
        EXPECT_TRUE(lib->loadString(id, 50).empty()) << "id " << id;
    }
}

} // namespace
} // namespace durak::texts
