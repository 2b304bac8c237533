/*
 * Tests the file helpers in a fresh temporary folder per test. readFileChecked reports a status
 * and honours a size cap. isReadableFile and isWritableFile are checked against FIFOs, folders,
 * devices and missing files. writeFileAtomically writes through symbolic links, refuses a
 * read-only target and leaves no temporaries behind. removeStaleTemporaries deletes only one exact
 * name pattern.
 */
#include "safefile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace petarda {
namespace {

namespace fs = std::filesystem;

class SafeFile : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so it needs the string's own writable buffer; dir_
        // then takes the finished name.
        std::string templ = (fs::temp_directory_path() / "petarda-safefile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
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

    fs::path dir_;
};

TEST_F(SafeFile, OnlySmallRegularFilesAreReadAndNothingBlocks) {
    // Eighteen bytes: a cap of 18 passes and 17 gives TooLarge, so the cap itself is allowed.
    put(at("controls.dat"), std::string(18, 'k'));
    // A FIFO with no writer would block an ordinary open; the case demands NotRegular and a
    // return.
    ASSERT_EQ(::mkfifo(at("fifo.wav").c_str(), 0644), 0);
    fs::create_directory(at("folder.bmp"));
    struct Case {
        fs::path path;
        std::size_t cap;
        ReadStatus status;
        bool readable, writable;
    } const cases[] = {
        {at("controls.dat"), 18, ReadStatus::Ok, true, true},
        {at("controls.dat"), 17, ReadStatus::TooLarge, true, true},
        {at("fifo.wav"), 1 << 20, ReadStatus::NotRegular, false, false},
        {at("folder.bmp"), 1 << 20, ReadStatus::NotRegular, false, false},
        {at("none.sav"), 272, ReadStatus::Missing, false, false},
        {"/dev/zero", 1 << 20, ReadStatus::NotRegular, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(readFileChecked(c.path, c.cap).status, c.status);
        EXPECT_EQ(isReadableFile(c.path), c.readable);
        EXPECT_EQ(isWritableFile(c.path), c.writable);
    }
}

TEST_F(SafeFile, WritesThroughLinksAndNeverOverAProtectedFile) {
    put(at("keys.real"), "old");
    // The link target is relative, resolved inside dir_.
    fs::create_symlink("keys.real", at("controls.dat"));
    ASSERT_TRUE(writeFileAtomically(at("controls.dat"), bytes("new")));
    // The link survives and only its target's content changes.
    EXPECT_TRUE(fs::is_symlink(at("controls.dat")));
    EXPECT_EQ(get(at("keys.real")), "new");

    // A read-only file keeps its keys and its mode, also for root.
    put(at("locked.dat"), "keep");
    ::chmod(at("locked.dat").c_str(), 0444);
    std::string error;
    EXPECT_FALSE(isWritableFile(at("locked.dat")));
    // The write must fail with a message even where root could override the mode bits.
    EXPECT_FALSE(writeFileAtomically(at("locked.dat"), bytes("lost"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(get(at("locked.dat")), "keep");
    struct stat st {};
    ASSERT_EQ(::stat(at("locked.dat").c_str(), &st), 0);
    // The mode staying 0444 shows the file was not swapped for a new one.
    EXPECT_EQ(st.st_mode & 0777, 0444u);

    // After both writes only the three named entries remain: no temporary is left over.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"controls.dat", "keys.real", "locked.dat"}));
}

// Only the writer's own temporaries of the file swept go.
TEST_F(SafeFile, StaleTemporariesAreRemoved) {
    // Only the file's name plus ".tmp-" plus six letters or digits counts; a five-character
    // suffix, a dash inside or another file's temporary stays.
    const struct {
        const char* name;
        bool gone;
    } cases[] = {
        {"random.sav.tmp-Ab12Cd", true},    {"random.sav", false},
        {"random.sav.tmp", false},          {"random.sav.old", false},
        {"random.sav.Backup", false},       {"random.sav.copy01", false},
        {"random.sav.tmp-Ab12C", false},    {"random.sav.tmp-Ab1-Cd", false},
        {"campaign.sav.tmp-Ab12Cd", false},
    };
    for (const auto& c : cases) put(at(c.name), "x");
    // The return value counts the files removed.
    EXPECT_EQ(removeStaleTemporaries(at("random.sav")), 1);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(at(c.name)), !c.gone) << c.name;
}

} // namespace
} // namespace petarda
