/*
 * Checks parseScript, which turns script text into steps sorted by frame or, when a line is bad,
 * leaves a message that starts with that line's number. It also checks scriptKey, which turns a
 * key name, a digit or a hex code into a key code and gives 0 for a name it does not know.
 */
#include "keys.h"
#include "script.h"

#include <gtest/gtest.h>

namespace petarda {
namespace {

TEST(Script, StepsAreReadAndSortedByFrame) {
    std::string error;
    const auto steps =
        parseScript("# a comment\n\n20 up NUMPAD5\n3 down A\n7 click 100 200\n9 shot f.bmp\n"
                    "12 down 0x2E\n30 quit\n25 await peer\n",
                    error);
    ASSERT_TRUE(steps) << error;
    // Nine lines, less the comment and the blank one, leave seven steps.
    ASSERT_EQ(steps->size(), 7u);
    EXPECT_EQ((*steps)[0].frame, 3);
    EXPECT_EQ((*steps)[0].key, 'A');
    EXPECT_EQ((*steps)[1].kind, ScriptStep::Click);
    EXPECT_EQ((*steps)[1].y, 200);
    EXPECT_EQ((*steps)[2].path, "f.bmp");
    EXPECT_EQ((*steps)[3].key, vk::Delete);
    EXPECT_EQ((*steps)[4].kind, ScriptStep::Up);
    EXPECT_EQ((*steps)[4].key, vk::numpad(5));
    EXPECT_EQ((*steps)[5].kind, ScriptStep::AwaitPeer);
    EXPECT_EQ((*steps)[6].kind, ScriptStep::Quit);
}

TEST(Script, BadLinesAreNamed) {
    for (const char* text : {"x down A", "5 down", "5 down NOSUCHKEY", "5 click 3", "5 jump",
                             "-1 quit", "5 shot", "5 await", "5 await bus"}) {
        std::string error;
        EXPECT_FALSE(parseScript(std::string("1 quit\n") + text + "\n", error)) << text;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

TEST(Script, KeyNames) {
    EXPECT_EQ(scriptKey("SPACE"), vk::Space);
    EXPECT_EQ(scriptKey("F12"), vk::function(12));
    EXPECT_EQ(scriptKey("NUMPAD0"), vk::numpad(0));
    EXPECT_EQ(scriptKey("7"), '7');
    // Names are matched as written, so a lowercase a is unknown. A hex form with no hex digits is
    // unknown too.
    EXPECT_EQ(scriptKey("a"), 0);
    EXPECT_EQ(scriptKey("0xZZ"), 0);
}

} // namespace
} // namespace petarda
