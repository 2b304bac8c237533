// The program itself in a real window on a virtual X display, from a fresh folder: it plays a
// game to its end by clicks from a script, opens and closes each dialog in both languages,
// and is ended with SIGTERM, which must write the settings and exit with 0. Without its card
// library it must fail with its message and a non-zero code.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool HaveVirtualDisplay() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder holding the program and the chosen libraries.
struct RunFolder {
    fs::path path;
    explicit RunFolder(std::initializer_list<const char*> libs) {
        path = fs::temp_directory_path() /
               ("durak_program_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
        fs::copy_file(DURAK_PROGRAM, path / "durak");
        for (const char* lib : libs) fs::copy_file(fs::path(DURAK_LIBS_DIR) / lib, path / lib);
    }
    ~RunFolder() { fs::remove_all(path); }
    // Runs the program with a script under a virtual display; with `term`, SIGTERM once the
    // script marked "done". The exit code of the program.
    // `termDelay` seconds pass between the mark and the signal.
    int Run(const std::string& script, bool term, const char* termDelay = "0") {
        std::ofstream(path / "script.txt") << script;
        // With `term`, the milliseconds from the signal to the end go to "took".
        std::ofstream(path / "inner.sh")
            << "./durak > out.txt 2> err.txt & pid=$!\n"
            << (term ? "n=0; while [ ! -f done ] && [ $n -lt 600 ] && kill -0 $pid 2>/dev/null; "
                       "do sleep 0.1; n=$((n+1)); done; sleep " +
                           std::string(termDelay) + "; sent=$(date +%s%N); kill -TERM $pid\n"
                     : "")
            << "wait $pid; echo $? > rc\n"
            << (term ? "echo $(( ($(date +%s%N) - sent) / 1000000 )) > took\n" : "");
        const std::string command =
            "cd '" + path.string() +
            "' && env -u QT_QPA_PLATFORM DURAK_SCRIPT=script.txt SDL_AUDIODRIVER=dummy "
            "ASAN_OPTIONS=detect_leaks=0 timeout 120 xvfb-run -a -s '-screen 0 1024x768x24' "
            "sh inner.sh";
        if (std::system(command.c_str()) != 0) return -1;
        return std::stoi(Read(path / "rc"));
    }
};

#define ALL_LIBS "durlang.dll", "c36.dll", "coloda1.col", "dtop.dll", "dtop2.dll", "SND.DLL"

TEST(Program, PlaysAGameOpensEveryDialogInBothLanguagesAndEndsOnSigterm) {
    if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    RunFolder run({ALL_LIBS});
    std::ofstream(run.path / "durak.ini") << "[Settings]\nASpeed=100\nArul=1\n";
    std::string script = "click BNew\ntext Edit1 Tester\nclick Button1\nclick BOK\n"
                         "click Button2\nplay\nshot end.png\nclick BOK\n";
    for (const char* lang : {"ru", "en"}) {
        if (std::string(lang) == "en") script += "menu L2\n";
        script += std::string("menu N3 RubDlg\nshot settings-") + lang +
                  ".png\nclick CancelBtn\n"
                  "menu Inter InterDlg\nshot looks-" +
                  lang + ".png\nclick OKBtn\nmenu N5 OKDlg\nshot about-" + lang +
                  ".png\nclick OKBtn\n";
    }
    script += "mark done\n";
    EXPECT_EQ(run.Run(script, true), 0) << Read(run.path / "err.txt");
    EXPECT_TRUE(fs::exists(run.path / "done")) << Read(run.path / "err.txt");
    const std::string ini = Read(run.path / "durak.ini");
    EXPECT_NE(ini.find("Language=2"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[Position]"), std::string::npos) << ini;
    for (const char* shot : {"end.png", "settings-ru.png", "looks-ru.png", "about-ru.png",
                             "settings-en.png", "looks-en.png", "about-en.png"})
        EXPECT_GT(fs::exists(run.path / shot) ? fs::file_size(run.path / shot) : 0, 1000u) << shot;
    // The champions file holds the player after one game.
    EXPECT_EQ(fs::file_size(run.path / "durak.r"), 64u);
    if (const char* keep = std::getenv("DURAK_SHOTS_DIR"))
        for (const auto& e : fs::directory_iterator(run.path))
            if (e.path().extension() == ".png")
                fs::copy_file(e.path(), fs::path(keep) / e.path().filename(),
                              fs::copy_options::overwrite_existing);
}

// Files beside the settings and the champions table before the start: the program sweeps
// only the temporaries its own writer makes, never a damaged table kept aside or a person's
// copy. A settings file it may not write makes SIGTERM end the program at once all the same,
// without a box nobody would answer: the failure on standard error, and a failing code.
TEST(Program, StartSweepsOnlyItsOwnTemporariesAndSigtermEndsWhenSettingsCannotBeWritten) {
    if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    RunFolder run({ALL_LIBS});
    const std::string kept = "[Settings]\nASpeed=100\nArul=1\n";
    std::ofstream(run.path / "durak.ini") << kept;
    fs::permissions(run.path / "durak.ini", fs::perms::owner_read | fs::perms::group_read);
    const struct {
        const char* suffix;
        bool gone;
    } names[] = {
        {".tmp-a1B2c3", true}, {".tmp-QWERTY", true}, {".bad", false},
        {".bad100", false},    {".Backup", false},    {".copy01", false},
        {".tmp", false},       {".XyZ123", false},    {".tmp-a1B2c", false},
    };
    for (const char* file : {"durak.r", "durak.ini"})
        for (const auto& n : names) std::ofstream(run.path / (std::string(file) + n.suffix)) << "x";
    EXPECT_NE(run.Run("mark done\n", true), 0) << Read(run.path / "err.txt");
    EXPECT_TRUE(fs::exists(run.path / "done")) << Read(run.path / "err.txt");
    EXPECT_LT(std::stoi(Read(run.path / "took")), 1000);
    EXPECT_NE(Read(run.path / "err.txt").find("durak: the settings were not written: "),
              std::string::npos)
        << Read(run.path / "err.txt");
    EXPECT_EQ(Read(run.path / "durak.ini"), kept);
    for (const char* file : {"durak.r", "durak.ini"})
        for (const auto& n : names) {
            const std::string name = std::string(file) + n.suffix;
            EXPECT_EQ(fs::exists(run.path / name), !n.gone) << name;
        }
}

// SIGTERM in the middle of a slow deal (every card slides a frame a step): the deal ends as
// it would, then the program ends with its settings written and code 0.
TEST(Program, SigtermDuringADealEndsOnceTheCardsLieWithTheSettingsWritten) {
    if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    RunFolder run({ALL_LIBS});
    std::ofstream(run.path / "durak.ini") << "[Settings]\nASpeed=10\nArul=1\n";
    const std::string script =
        "click BNew\ntext Edit1 Tester\nclick Button1\nclick BOK\nmark done\nclick Button2\n";
    EXPECT_EQ(run.Run(script, true, "0.5"), 0) << Read(run.path / "err.txt");
    const std::string ini = Read(run.path / "durak.ini");
    EXPECT_NE(ini.find("ASpeed=10"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[Position]"), std::string::npos) << ini;
    // The signal waited for the deal under way (about two and a half seconds at this speed).
    const int took = std::stoi(Read(run.path / "took"));
    EXPECT_GT(took, 300);
    EXPECT_LT(took, 20000);
}

TEST(Program, WithoutItsCardLibraryFailsWithItsMessage) {
    if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    RunFolder run({"durlang.dll", "dtop.dll"});
    // The message box about the library is answered with OK.
    const int rc = run.Run("accept\n", false);
    EXPECT_NE(rc, 0);
    EXPECT_NE(Read(run.path / "err.txt").find("durak: cannot open the card library c36.dll"),
              std::string::npos)
        << Read(run.path / "err.txt");
}

TEST(Program, AScriptThatIsNoRegularFileIsRefusedAtOnce) {
    RunFolder run({ALL_LIBS});
    // A FIFO that nobody writes would hold a blocking open forever.
    ASSERT_EQ(::mkfifo((run.path / "fifo").c_str(), 0600), 0);
    const std::string command = "cd '" + run.path.string() +
                                "' && QT_QPA_PLATFORM=offscreen DURAK_SCRIPT=fifo "
                                "SDL_AUDIODRIVER=dummy timeout 60 ./durak > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << Read(run.path / "err.txt");
    EXPECT_NE(Read(run.path / "err.txt").find("durak: cannot read the script fifo"),
              std::string::npos)
        << Read(run.path / "err.txt");
}

} // namespace
