// Runs the packing tool as the build does, and checks what it writes with the standard PE
// resource lister.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A 2x2 24-bit .bmp.
std::string smallBmp() {
    std::string f(14 + 40 + 16, '\0');
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<char>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put(2, static_cast<std::uint32_t>(f.size()));
    put(10, 54);
    put(14, 40);
    put(18, 2);
    put(22, 2);
    f[26] = 1;
    f[28] = 24;
    for (std::size_t i = 54; i < f.size(); ++i) f[i] = static_cast<char>(i * 7);
    return f;
}

std::string smallWave() {
    std::string w("RIFF\x24\x00\x00\x00WAVEfmt ", 16);
    w += std::string("\x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x22\x56\x00\x00\x01\x00"
                     "\x08\x00",
                     20);
    w += std::string("data\x04\x00\x00\x00\x80\x90\xA0\xB0", 12);
    return w;
}

class RespackTool : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/respack_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        writeBytes(dir_ / "a.bmp", smallBmp());
        writeBytes(dir_ / "s.wav", smallWave());
        writeBytes(dir_ / "ru.tsv", "1\tНовая игра\n15\tпятнадцать\n16\tшестнадцать\n");
        writeBytes(dir_ / "en.tsv", "301\tNew game\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs a command in the test folder; gives its exit code, stdout and stderr.
    int run(const std::string& args, std::string* out = nullptr, std::string* err = nullptr) {
        const std::string cmd = "cd '" + dir_.string() + "' && " + args + " >out.txt 2>err.txt";
        const int status = std::system(cmd.c_str());
        if (out) *out = readText(dir_ / "out.txt");
        if (err) *err = readText(dir_ / "err.txt");
        fs::remove(dir_ / "out.txt");
        fs::remove(dir_ / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
};

const std::string kTool = RESPACK_TOOL;

TEST_F(RespackTool, PackedLibraryIsListedByTheStandardResourceLister) {
    if (std::system("command -v wrestool >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "wrestool is not installed";
    }
    ASSERT_EQ(run(kTool + " lib.dll --bitmap bk1=a.bmp --bitmap 6S=a.bmp --wave Snd1=s.wav"
                          " --wave SND2=s.wav --strings ru.tsv --strings en.tsv"),
              0);
    std::string list;
    ASSERT_EQ(run("wrestool -l lib.dll", &list), 0);
    SCOPED_TRACE(list);
    for (const char* line : {"--type=2 --name='BK1' --language=0 [type=bitmap",
                             "--type=2 --name='6S' --language=0 [type=bitmap",
                             // ids 1..15 in block 1, 16 in block 2, 301 in block 19
                             "--type=6 --name=1 --language=0 [type=string",
                             "--type=6 --name=2 --language=0 [type=string",
                             "--type=6 --name=19 --language=0 [type=string"}) {
        EXPECT_NE(list.find(line), std::string::npos) << line;
    }
    // The lister prints a named type's name in place of the resource name, so the waves'
    // names are checked by extracting them: each comes back as the whole file.
    std::size_t waves = 0;
    for (std::size_t at = 0; (at = list.find("--type='WAVE'", at)) != std::string::npos; ++at) {
        ++waves;
    }
    EXPECT_EQ(waves, 2u);
    for (const char* name : {"SND1", "SND2"}) {
        std::string wave;
        EXPECT_EQ(run("wrestool -x -R --type=WAVE --name=" + std::string(name) + " lib.dll", &wave),
                  0);
        EXPECT_EQ(wave, smallWave()) << name;
    }
    // The lister rebuilds a .bmp file from the bitmap resource: the original file.
    std::string bmp;
    EXPECT_EQ(run("wrestool -x --type=2 --name=BK1 lib.dll", &bmp), 0);
    EXPECT_EQ(bmp, smallBmp());
}

TEST_F(RespackTool, FailuresSayWhyOnOneLineAndLeaveTheOldLibrary) {
    writeBytes(dir_ / "dup.tsv", "# again\n16\tдубль\n");
    writeBytes(dir_ / "bad.bmp", "BMnot really");
    std::string odd = smallBmp();
    odd[28] = 7; // 7 bits a pixel: a file the game could not show
    writeBytes(dir_ / "odd.bmp", odd);
    const std::string cases[] = {
        kTool + " lib.dll --strings ru.tsv --strings dup.tsv",    // id 16 twice across files
        kTool + " lib.dll --bitmap BK1=a.bmp --bitmap bk1=a.bmp", // names ignore case
        kTool + " lib.dll --bitmap BK1=missing.bmp",
        kTool + " lib.dll --bitmap BK1=bad.bmp",
        kTool + " lib.dll --bitmap BK1=odd.bmp",
        kTool + " lib.dll --wave SND1=a.bmp",
        kTool + " lib.dll --bitmap BK1",
        kTool + " lib.dll --bitmap",
        kTool + " lib.dll --sound SND1=s.wav",
        kTool + " lib.dll --bitmap '#12=a.bmp'",
        kTool,
        kTool + " nofolder/lib.dll --wave SND1=s.wav",
    };
    writeBytes(dir_ / "lib.dll", "old library");
    for (const std::string& c : cases) {
        SCOPED_TRACE(c);
        std::string err;
        EXPECT_NE(run(c, nullptr, &err), 0);
        EXPECT_EQ(err.rfind("durak_respack: error: ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(readText(dir_ / "lib.dll"), "old library");
    }
    // Nothing but the inputs and the old library is left behind.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
    EXPECT_EQ(files, 8u);
}

TEST_F(RespackTool, ReplacesAnExistingLibrary) {
    writeBytes(dir_ / "lib.dll", "old library");
    ASSERT_EQ(run(kTool + " lib.dll --wave SND1=s.wav"), 0);
    const std::string lib = readText(dir_ / "lib.dll");
    ASSERT_GE(lib.size(), 0x200u);
    EXPECT_EQ(lib.substr(0, 2), "MZ");
    EXPECT_NE(lib.find(smallWave()), std::string::npos);
}

} // namespace
