// Where the action game looks for BMP/, WAV/ and MIDI/ and where it writes its files, for a
// program in its build folder, in an installed bin folder, and with the XDG and home variables
// set or not.
#include "folders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace petarda {
namespace {

namespace fs = std::filesystem;

class FoldersTest : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/petarda_folders_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        run_ = root_ / "run";
        bin_ = root_ / "prefix" / "games";
        share_ = (bin_ / PETARDA_SHARE_FROM_BIN).lexically_normal();
        fs::create_directories(run_ / "BMP");
        fs::create_directories(bin_);
        fs::create_directories(share_ / "BMP");
    }
    void TearDown() override {
        fs::permissions(run_, fs::perms::owner_all);
        fs::remove_all(root_);
    }
    fs::path root_, run_, bin_, share_;
};

TEST_F(FoldersTest, DataBesideARunFolderProgramInstalledDataFirstOnceInstalled) {
    const GameFolders run = resolveGameFolders(run_, nullptr, "/home/a");
    ASSERT_EQ(run.dataSearch.size(), 2u);
    EXPECT_EQ(run.dataSearch[0], run_);
    EXPECT_EQ(run.data, run_);

    // Installed: the share folder first, even where the games folder holds a BMP/ of its own.
    fs::create_directories(bin_ / "BMP");
    const GameFolders installed = resolveGameFolders(bin_, nullptr, "/home/a");
    ASSERT_EQ(installed.dataSearch.size(), 2u);
    EXPECT_EQ(installed.dataSearch[0], share_);
    EXPECT_EQ(installed.dataSearch[1], bin_);
    EXPECT_EQ(installed.data, share_);
    EXPECT_EQ(share_.filename(), "petarda");

    // No share folder: the data beside the program.
    fs::remove_all(share_);
    EXPECT_EQ(resolveGameFolders(bin_, nullptr, "/home/a").data, bin_);

    // Nowhere: the program's folder, where every picture and sound is simply missing.
    fs::remove_all(bin_ / "BMP");
    EXPECT_EQ(resolveGameFolders(bin_, nullptr, "/home/a").data, bin_);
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
        {"installed, XDG set", false, "/x/data", "/home/a", "/x/data/petarda"},
        {"installed, XDG unset", false, nullptr, "/home/a", "/home/a/.local/share/petarda"},
        {"installed, XDG empty", false, "", "/home/a", "/home/a/.local/share/petarda"},
        {"installed, XDG relative", false, "rel/data", "/home/a", "/home/a/.local/share/petarda"},
        {"installed, no home", false, nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        const fs::path program = c.runFolder ? run_ : bin_;
        EXPECT_EQ(resolveGameFolders(program, c.xdg, c.home).files,
                  c.files.empty() ? program : c.files)
            << c.what;
    }
}

TEST_F(FoldersTest, AReadOnlyBuildFolderSendsTheFilesToTheXdgFolder) {
    fs::permissions(run_, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(run_.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write anywhere";
    const GameFolders f = resolveGameFolders(run_, "/x/data", "/home/a");
    EXPECT_EQ(f.files, "/x/data/petarda");
    EXPECT_EQ(f.data, run_);
}

TEST_F(FoldersTest, MakeFolderCreatesMissingParentsForTheUserAlone) {
    const fs::path deep = root_ / "xdg" / "data" / "petarda";
    std::string error;
    ASSERT_TRUE(makeFolder(deep, error)) << error;
    struct stat st {};
    ASSERT_EQ(::stat(deep.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(makeFolder(deep, error)) << "a folder that is there already";

    std::ofstream(root_ / "file") << "x";
    EXPECT_FALSE(makeFolder(root_ / "file" / "petarda", error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
    EXPECT_FALSE(makeFolder(root_ / "file", error)) << "a file is no folder";
}

} // namespace
} // namespace petarda
