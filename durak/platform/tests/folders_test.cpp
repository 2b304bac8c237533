// Where the card game looks for its libraries and where it writes its files, for a program in
// its build folder, in an installed games folder, and with the XDG and home variables set or not.
#include "folders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace durak::platform {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary root holding a "run" folder and a "prefix/games" folder that
// stands for an installed program's folder.
class FoldersTest : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/durak_folders_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        run_ = root_ / "run";
        bin_ = root_ / "prefix" / "games";
        fs::create_directories(run_);
        fs::create_directories(bin_);
        // The only thing that sets run_ apart from bin_ is this durlang.dll, and in the tests
        // below ResolveGameFolders treats the folder holding it as a build folder.
        std::ofstream(run_ / "durlang.dll") << "x";
    }
    void TearDown() override {
        // Puts back the write permission that the read-only test removes, or remove_all could not
        // delete what lies inside run_.
        fs::permissions(run_, fs::perms::owner_all);
        fs::remove_all(root_);
    }
    fs::path root_, run_, bin_;
};

TEST_F(FoldersTest, DataBesideARunFolderProgramInstalledDataFirstOnceInstalled) {
    // No installed share folder: beside the program first.
    const fs::path share = (bin_ / DURAK_SHARE_FROM_BIN).lexically_normal();
    EXPECT_EQ(share.filename(), "durak");
    const GameFolders run = ResolveGameFolders(bin_, nullptr, "/home/a");
    ASSERT_EQ(run.Data.size(), 2u);
    EXPECT_EQ(run.Data[0], bin_);
    EXPECT_EQ(run.Data[1], share);

    // Installed: the share folder first.
    fs::create_directories(share);
    const GameFolders installed = ResolveGameFolders(bin_, nullptr, "/home/a");
    ASSERT_EQ(installed.Data.size(), 2u);
    EXPECT_EQ(installed.Data[0], share);
    EXPECT_EQ(installed.Data[1], bin_);
}

TEST_F(FoldersTest, WhereTheFilesAreWritten) {
    struct Case {
        const char* what;
        bool runFolder;
        const char* xdg;
        const char* home;
        fs::path files; // empty: the program's folder
    };
    const Case cases[] = {
        {"build folder", true, "/x/data", "/home/a", {}},
        {"installed, XDG set", false, "/x/data", "/home/a", "/x/data/durak"},
        {"installed, XDG unset", false, nullptr, "/home/a", "/home/a/.local/share/durak"},
        {"installed, XDG empty", false, "", "/home/a", "/home/a/.local/share/durak"},
        {"installed, XDG relative", false, "rel/data", "/home/a", "/home/a/.local/share/durak"},
        {"installed, no home", false, nullptr, nullptr, {}},
    };
    // A case with an empty `files` expects the program's own folder. A relative or empty XDG value
    // falls back to the home folder's .local/share, and an installed program with no home writes
    // beside itself.
    for (const Case& c : cases) {
        const fs::path program = c.runFolder ? run_ : bin_;
        const GameFolders f = ResolveGameFolders(program, c.xdg, c.home);
        EXPECT_EQ(f.Files, c.files.empty() ? program : c.files) << c.what;
    }
}

TEST_F(FoldersTest, AReadOnlyBuildFolderSendsTheFilesToTheXdgFolder) {
    fs::permissions(run_, fs::perms::owner_read | fs::perms::owner_exec);
    // A user allowed to write despite the mode bits, such as root, cannot show the fallback, so
    // the test is skipped.
    if (::access(run_.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write anywhere";
    EXPECT_EQ(ResolveGameFolders(run_, "/x/data", "/home/a").Files, "/x/data/durak");
}

TEST_F(FoldersTest, MakeFolderCreatesMissingParentsForTheUserAlone) {
    const fs::path deep = root_ / "xdg" / "data" / "durak";
    std::string error;
    ASSERT_TRUE(MakeFolder(deep, error)) << error;
    EXPECT_TRUE(fs::is_directory(deep));
    struct stat st {};
    ASSERT_EQ(::stat(deep.c_str(), &st), 0);
    // Only the permission bits are compared: the new folder must be 0700, open to its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second call on a folder that already exists must still succeed.
    EXPECT_TRUE(MakeFolder(deep, error)) << "a folder that is there already";

    std::ofstream(root_ / "file") << "x";
    // A regular file on the path makes creation fail, and the error text has to name that file.
    EXPECT_FALSE(MakeFolder(root_ / "file" / "durak", error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
    EXPECT_FALSE(MakeFolder(root_ / "file", error)) << "a file is no folder";
}

} // namespace
} // namespace durak::platform
