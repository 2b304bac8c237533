#include "safefile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace durak::platform {
namespace {

namespace fs = std::filesystem;

class SafeFile : public testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "safefile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path at(const std::string& name) const { return dir_ / name; }
    static void put(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) out.insert(e.path().filename());
        return out;
    }

    fs::path dir_;
};

TEST_F(SafeFile, ReadRefusesWhatIsNotASmallRegularFile) {
    put(at("small"), "hello");
    put(at("big"), std::string(101, 'x'));
    put(at("exact"), std::string(100, 'y'));
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    fs::create_directory(at("folder"));
    fs::create_symlink(at("small"), at("link"));
    struct Case {
        const char* name;
        ReadStatus status;
        std::size_t size;
    } const cases[] = {
        {"small", ReadStatus::Ok, 5},          {"exact", ReadStatus::Ok, 100},
        {"big", ReadStatus::TooLarge, 0},      {"fifo", ReadStatus::NotRegular, 0},
        {"folder", ReadStatus::NotRegular, 0}, {"absent", ReadStatus::Missing, 0},
        {"link", ReadStatus::Ok, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A FIFO with no writer would block a plain open forever.
        const FileBytes got = readFileChecked(at(c.name), 100);
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.bytes.size(), c.size);
    }
    EXPECT_EQ(readFileChecked("/dev/zero", 1 << 20).status, ReadStatus::NotRegular);
    EXPECT_EQ(readFileChecked(at("small") / "under", 100).status, ReadStatus::Missing);
}

TEST_F(SafeFile, WriteReplacesWholeAndKeepsTheMode) {
    const auto file = at("durak.ini");
    std::string error;
    ASSERT_TRUE(writeFileAtomically(file, bytes("first"), &error)) << error;
    EXPECT_EQ(get(file), "first");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(writeFileAtomically(file, bytes("second, longer"), &error)) << error;
    EXPECT_EQ(get(file), "second, longer");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names(), std::set<std::string>{"durak.ini"}) << "no temporary is left";
}

TEST_F(SafeFile, WriteFollowsLinksAndLeavesProtectedFilesAlone) {
    fs::create_directory(at("real"));
    put(at("real/target"), "old");
    fs::create_symlink("real/target", at("relative"));
    std::string error;
    ASSERT_TRUE(writeFileAtomically(at("relative"), bytes("new"), &error)) << error;
    EXPECT_TRUE(fs::is_symlink(at("relative"))) << "the link stays a link";
    EXPECT_EQ(get(at("real/target")), "new");

    // A dangling link makes the file it names.
    fs::create_symlink(at("real/later"), at("dangling"));
    ASSERT_TRUE(writeFileAtomically(at("dangling"), bytes("made"), &error)) << error;
    EXPECT_EQ(get(at("real/later")), "made");

    // Protected, even for a user (root) that access() lets write anything.
    put(at("locked"), "keep");
    ::chmod(at("locked").c_str(), 0444);
    error.clear();
    EXPECT_FALSE(writeFileAtomically(at("locked"), bytes("lost"), &error));
    EXPECT_NE(error.find("write-protected"), std::string::npos) << error;
    EXPECT_EQ(get(at("locked")), "keep");
    EXPECT_EQ(fs::status(at("locked")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    fs::create_symlink("loop2", at("loop1"));
    fs::create_symlink("loop1", at("loop2"));
    EXPECT_FALSE(writeFileAtomically(at("loop1"), bytes("x"), &error));
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    EXPECT_FALSE(writeFileAtomically(at("fifo"), bytes("x"), &error));
    EXPECT_FALSE(writeFileAtomically(at("nofolder/file"), bytes("x"), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SafeFile, StaleTemporariesOfOurNamesGoOthersStay) {
    const char* const stale[] = {"durak.r.tmp-a1B2c3", "durak.r.tmp", "durak.r.Xy12ab",
                                 "durak.r.QWERTY"};
    const char* const kept[] = {"durak.r",         "durak.r.bad",   "durak.r.backup",
                                "durak.r.tmp-abc", "durak.ini.tmp", "other.r.Xy12ab"};
    for (const char* n : stale) put(at(n), "x");
    for (const char* n : kept) put(at(n), "x");
    fs::create_directory(at("durak.r.tmp-FOLDER")); // not a regular file
    EXPECT_EQ(removeStaleTemporaries(at("durak.r"), true), 4);
    std::set<std::string> expected(std::begin(kept), std::end(kept));
    expected.insert("durak.r.tmp-FOLDER");
    EXPECT_EQ(names(), expected);

    // Without the older random names only the fixed forms go.
    put(at("durak.r.Xy12ab"), "x");
    EXPECT_EQ(removeStaleTemporaries(at("durak.r")), 0);
    EXPECT_TRUE(fs::exists(at("durak.r.Xy12ab")));
}

TEST_F(SafeFile, MovedAsideFilesAreNumberedNeverReplaced) {
    fs::path where;
    std::string error;
    for (int round = 1; round <= 3; ++round) {
        put(at("durak.r"), "damaged " + std::to_string(round));
        ASSERT_TRUE(moveAsideNumbered(at("durak.r"), ".bad", &where, &error)) << error;
        EXPECT_FALSE(fs::exists(at("durak.r")));
    }
    EXPECT_EQ(where, at("durak.r.bad3"));
    EXPECT_EQ(get(at("durak.r.bad")), "damaged 1");
    EXPECT_EQ(get(at("durak.r.bad2")), "damaged 2");
    EXPECT_EQ(get(at("durak.r.bad3")), "damaged 3");
    EXPECT_FALSE(moveAsideNumbered(at("durak.r"), ".bad", &where, &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace durak::platform
