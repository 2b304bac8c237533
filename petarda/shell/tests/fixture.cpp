/*
 * Builds throw-away game folders for tests. A TemplateFolder, made once as a function-local static
 * on the first GameFolder, creates a temporary folder with BMP, WAV and MIDI subfolders, writes a
 * generated picture for each named sheet and a short silent WAVE for each sound name. Each
 * GameFolder makes its own temporary folder, copies the template into it recursively and removes
 * it when destroyed. Picture pixels take their colours from the functions in fixture.h, so one
 * pixel tells which sheet and cell was drawn.
 */
#include "fixture.h"

#include "bmp.h"
#include "render.h"
#include "sound.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace petarda::testing {

namespace {

// A sheet of 32-pixel frames, frame n in its own colour, the top-left pixel of each white.
Surface frames(int sheet, int width, int height) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Cells are 32 pixels square, ten per row: pixel (70, 40) lies in frame 1 * 10 + 2 =
            // 12.
            const int frame = (y / 32) * 10 + x / 32;
            s.setPixel(x, y, x % 32 == 0 && y % 32 == 0 ? kColourKey : tileColour(sheet, frame));
        }
    return s;
}

Surface solid(int width, int height, std::uint32_t colour) {
    return Surface(width, height, colour);
}

// Glyph g in its own colour; its left column white (transparent).
Surface font() {
    Surface s(280, 84);
    for (int y = 0; y < 84; ++y)
        for (int x = 0; x < 280; ++x) {
            // Glyph cells are 7 by 14 pixels, forty per row over six rows: pixel (15, 20) is glyph
            // 40 + 2 = 42.
            const int g = (y / 14) * 40 + x / 7;
            s.setPixel(x, y, x % 7 == 0 ? kColourKey : glyphColour(g));
        }
    return s;
}

Surface strip(int sheet, int height) {
    Surface s(10, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 10; ++x) s.setPixel(x, y, barColour(sheet, x));
    return s;
}

// A minimal PCM WAVE file with a few silent samples.
std::string wave() {
    std::string w = "RIFF";
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint32_t v) {
        for (int i = 0; i < 2; ++i) w.push_back(static_cast<char>(v >> (8 * i)));
    };
    // The RIFF size is the file length minus eight: 12 header bytes, 24 of fmt, 8 of data header
    // and 8 of samples make 52.
    put32(36 + 8);
    w += "WAVEfmt ";
    put32(16);
    // PCM, mono, 22050 Hz, 44100 bytes a second, two-byte blocks of 16 bits; the 8 data bytes are
    // four silent samples.
    put16(1);
    put16(1);
    put32(22050);
    put32(44100);
    put16(2);
    put16(16);
    w += "data";
    put32(8);
    w.append(8, '\0');
    return w;
}

std::string makeFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "petarda-shell-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside pattern's own buffer; on failure the empty string is
    // returned, which GameFolder's destructor checks before removing.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

} // namespace

// The pictures and sounds are made once per test program, then copied into each folder.
class TemplateFolder {
public:
    TemplateFolder();
    ~TemplateFolder() {
        // Errors are swallowed through error_code so the destructor cannot throw.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    void write(const char* name, const std::string& bytes) const {
        std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string path_;
};

TemplateFolder::TemplateFolder() : path_(makeFolder()) {
    std::filesystem::create_directories(path_ + "/BMP");
    std::filesystem::create_directories(path_ + "/WAV");
    std::filesystem::create_directories(path_ + "/MIDI");
    for (int sheet = 0; sheet < kSheetCount; ++sheet) {
        const char* name = Renderer::files[static_cast<std::size_t>(sheet)];
        // Sheets with no file name get no picture.
        if (!name) continue;
        Surface s;
        switch (sheet) {
        case kFontSheet:
            s = font();
            break;
        case kPanelSheet:
            s = solid(160, 480, kPanelColour);
            break;
        case kMonsterBarSheet:
            s = strip(sheet, 6);
            break;
        case kPlayerBarSheet:
            s = strip(sheet, 10);
            break;
        case kTitleSheet:
            s = solid(640, 480, kTitleColour);
            break;
        case kClearScreenSheet:
            s = solid(640, 480, kClearColour);
            break;
        case kPortraitSheet:
            s = Surface(144, 48);
            for (int c = 0; c < 3; ++c) s.fillRect({48 * c, 0, 48 * c + 48, 48}, portraitColour(c));
            break;
        case kDeadMarkSheet:
            s = solid(48, 48, kDeadMarkColour);
            s.setPixel(0, 0, kColourKey);
            break;
        case kParticleSheet:
            s = Surface(16, 16);
            for (int a = 0; a < 16; ++a)
                for (int b = 0; b < 16; ++b) s.setPixel(a, b, particleColour(a, b));
            break;
        default:
            s = frames(sheet, 320, 64);
            break;
        }
        // Sheets 25 and 26 share LEVEL1 with sheet 23: the file is written once, as sheet 23.
        if (sheet == 25 || sheet == 26) continue;
        saveBmp(s, path_ + "/" + name);
    }
    for (const char* name : GameSound::files) write(name, wave());
}

GameFolder::GameFolder() : path_(makeFolder()) {
    // Made once, on first use, and removed at program exit, so each folder only pays for a copy.
    static const TemplateFolder pictures;
    std::filesystem::copy(pictures.path(), path_, std::filesystem::copy_options::recursive);
}

GameFolder::~GameFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void GameFolder::write(const char* name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool GameFolder::exists(const char* name) const {
    return std::filesystem::exists(file(name));
}

} // namespace petarda::testing
