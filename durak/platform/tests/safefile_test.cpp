/*
 * Exercises the platform file helpers on real files in a fresh temporary directory for each test.
 * It covers size- and type-checked reads, atomic rewrites that keep the mode and follow links, the
 * sweep of leftover writer temporaries, and numbered moving aside of damaged files. The fixture
 * creates the directory in SetUp and removes it in TearDown. Its helpers write, read and list
 * files directly, so the expectations do not rely on the code under test. The last test forks a
 * child that mounts a read-only file system to check the error text.
 */
#include "safefile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sched.h>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace durak::platform {
namespace {

namespace fs = std::filesystem;

class SafeFile : public testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "safefile-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so the string then holds the real directory; a
        // failure ends the test before any file is made.
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path at(const std::string& name) const { return dir_ / name; }
    static void put(const fs::path& p, const std::string& text) {
        // The unnamed stream is flushed and closed at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
    std::set<std::string> names() const {
        std::set<std::string> out;
        // Only file names are collected, so comparisons need no directory prefix.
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
    // The limit of 100 is inclusive: 100 bytes are read, while 101 give TooLarge with no bytes.
    // The symlink is followed to its 5-byte target.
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
    // A character device is refused by type even with a limit far above anything read.
    EXPECT_EQ(readFileChecked("/dev/zero", 1 << 20).status, ReadStatus::NotRegular);
    // A path that goes through a regular file as if it were a folder counts as missing.
    EXPECT_EQ(readFileChecked(at("small") / "under", 100).status, ReadStatus::Missing);
}

TEST_F(SafeFile, WriteReplacesWholeAndKeepsTheMode) {
    const auto file = at("durak.ini");
    std::string error;
    ASSERT_TRUE(writeFileAtomically(file, bytes("first"), &error)) << error;
    EXPECT_EQ(get(file), "first");
    // A new file is expected to get mode 0644; after chmod 0640, the second write must keep 0640
    // rather than reset it.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(writeFileAtomically(file, bytes("second, longer"), &error)) << error;
    EXPECT_EQ(get(file), "second, longer");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Only the target remains, so the temporary must have been renamed over it or removed.
    EXPECT_EQ(names(), std::set<std::string>{"durak.ini"}) << "no temporary is left";
}

TEST_F(SafeFile, WriteFollowsLinksAndLeavesProtectedFilesAlone) {
    fs::create_directory(at("real"));
    put(at("real/target"), "old");
    // The link target is relative, so it must be resolved from the link's own directory, not the
    // working directory.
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
    // Cleared so the find below sees only this call's message.
    error.clear();
    EXPECT_FALSE(writeFileAtomically(at("locked"), bytes("lost"), &error));
    EXPECT_NE(error.find("write-protected"), std::string::npos) << error;
    EXPECT_EQ(get(at("locked")), "keep");
    EXPECT_EQ(fs::status(at("locked")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // A link loop, a FIFO and a missing parent folder must each make the write fail.
    fs::create_symlink("loop2", at("loop1"));
    fs::create_symlink("loop1", at("loop2"));
    EXPECT_FALSE(writeFileAtomically(at("loop1"), bytes("x"), &error));
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    EXPECT_FALSE(writeFileAtomically(at("fifo"), bytes("x"), &error));
    EXPECT_FALSE(writeFileAtomically(at("nofolder/file"), bytes("x"), &error));
    EXPECT_FALSE(error.empty());
}

// Only the writer's own temporaries of the file swept go: damaged tables kept aside, a
// person's copies, other files' temporaries and names that merely look random stay.
TEST_F(SafeFile, TheSweepRemovesOnlyTheWritersOwnTemporaries) {
    // A file is swept only if it is a regular file named as the swept file plus .tmp- and exactly
    // six letters or digits. Three or seven characters, punctuation, or a trailing ~ all stay.
    const struct {
        const char* name;
        bool gone;
    } cases[] = {
        {"durak.r.tmp-a1B2c3", true},   {"durak.r.tmp-ZZZZZZ", true},
        {"durak.r.tmp-000000", true},   {"durak.r", false},
        {"durak.r.bad", false},         {"durak.r.bad2", false},
        {"durak.r.bad100", false},      {"durak.r.Backup", false},
        {"durak.r.backup", false},      {"durak.r.copy01", false},
        {"durak.r.QWERTY", false},      {"durak.r.tmp", false},
        {"durak.r.tmp-abc", false},     {"durak.r.tmp-abcdefg", false},
        {"durak.r.tmp-ab.d_f", false},  {"durak.r.tmp-a1B2c3~", false},
        {"xdurak.r.tmp-a1B2c3", false}, {"durak.ini.tmp-a1B2c3", false},
    };
    for (const auto& c : cases) put(at(c.name), "x");
    fs::create_directory(at("durak.r.tmp-FOLDER")); // not a regular file
    int gone = 0;
    for (const auto& c : cases) gone += c.gone;
    // The return value is the number removed, three here.
    EXPECT_EQ(removeStaleTemporaries(at("durak.r")), gone);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(at(c.name)), !c.gone) << c.name;
    EXPECT_TRUE(fs::is_directory(at("durak.r.tmp-FOLDER")));

    // Through a link the temporaries beside the file it points to are swept.
    fs::create_directory(at("real"));
    put(at("real/table.tmp-Q1w2E3"), "x");
    put(at("real/table.bad100"), "x");
    fs::create_symlink("real/table", at("linked"));
    // Only the target's .tmp- file counts; its .bad100 is not a temporary.
    EXPECT_EQ(removeStaleTemporaries(at("linked")), 1);
    EXPECT_TRUE(fs::exists(at("real/table.bad100")));
}

TEST_F(SafeFile, MovedAsideFilesAreNumberedNeverReplaced) {
    fs::path where;
    std::string error;
    // Each round recreates the file and moves it to the next free name (.bad, then .bad2, then
    // .bad3) without touching earlier ones.
    for (int round = 1; round <= 3; ++round) {
        put(at("durak.r"), "damaged " + std::to_string(round));
        ASSERT_TRUE(moveAsideNumbered(at("durak.r"), ".bad", 1024, &where, &error)) << error;
        EXPECT_FALSE(fs::exists(at("durak.r")));
    }
    EXPECT_EQ(where, at("durak.r.bad3"));
    EXPECT_EQ(get(at("durak.r.bad")), "damaged 1");
    EXPECT_EQ(get(at("durak.r.bad2")), "damaged 2");
    EXPECT_EQ(get(at("durak.r.bad3")), "damaged 3");
    // With no file left to move, the call fails and fills in the error.
    EXPECT_FALSE(moveAsideNumbered(at("durak.r"), ".bad", 1024, &where, &error));
    EXPECT_FALSE(error.empty());
}

// A link is not renamed: what it points to is copied aside beside the link, and the link
// still points where it did.
TEST_F(SafeFile, ALinkedFileIsCopiedAsideAndTheLinkStays) {
    fs::create_directory(at("real"));
    put(at("real/table"), "damaged");
    fs::create_symlink("real/table", at("durak.r"));
    put(at("durak.r.bad"), "kept earlier");
    fs::path where;
    std::string error;
    // .bad is already taken, so the copy lands at .bad2 as a regular file.
    ASSERT_TRUE(moveAsideNumbered(at("durak.r"), ".bad", 1024, &where, &error)) << error;
    EXPECT_EQ(where, at("durak.r.bad2"));
    EXPECT_FALSE(fs::is_symlink(where));
    EXPECT_EQ(get(where), "damaged");
    EXPECT_EQ(get(at("durak.r.bad")), "kept earlier");
    EXPECT_TRUE(fs::is_symlink(at("durak.r")));
    EXPECT_EQ(fs::read_symlink(at("durak.r")), "real/table");

    // Larger than the copy may be, or pointing nowhere: nothing is made and the link stays.
    put(at("real/table"), std::string(2000, 'x'));
    EXPECT_FALSE(moveAsideNumbered(at("durak.r"), ".bad", 1024, &where, &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    fs::remove(at("real/table"));
    // With the target removed the link dangles, so the call fails and no .bad3 appears.
    EXPECT_FALSE(moveAsideNumbered(at("durak.r"), ".bad", 1024, &where, &error));
    EXPECT_TRUE(fs::is_symlink(at("durak.r")));
    EXPECT_FALSE(fs::exists(at("durak.r.bad3")));
}

// On a read-only file system the system's own words are given, not "write-protected", which
// would send a person to look at the file's permissions. A child process mounts a small file
// system in a mount namespace of its own, writes a file there and makes it read-only.
TEST_F(SafeFile, AReadOnlyFileSystemIsNamedAsSuch) {
    // The pipe carries one string back. It is "skip" when the namespace or a mount fails;
    // otherwise it is the writer's error, a bar, and the file's content afterwards.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ends[0]);
        std::string said = "skip";
        const fs::path file = dir_ / "durak.ini";
        // Making / recursively private keeps the tmpfs mount and its remount inside the child's
        // namespace, so the 64k tmpfs hides the test directory only there.
        if (::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k") == 0) {
            put(file, "[Settings]\r\n");
            if (::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0) {
                said.clear();
                writeFileAtomically(file, bytes("new"), &said);
                said += "|" + get(file);
            }
        }
        // The write's result is ignored; _exit then leaves without running gtest's or static
        // teardown in the forked copy.
        [[maybe_unused]] const ssize_t n = ::write(ends[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string said;
    char buffer[256];
    // The parent closed its own write end first, so read reaches end of file once the child exits.
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(ends[0]);
    ::waitpid(child, nullptr, 0);
    if (said == "skip") GTEST_SKIP() << "no mount namespace for this user";
    // The file must keep its original content, and the message must be the path followed by the
    // system text for EROFS.
    EXPECT_EQ(said,
              "" + (dir_ / "durak.ini").string() + ": " + std::strerror(EROFS) + "|[Settings]\r\n");
}

} // namespace
} // namespace durak::platform
