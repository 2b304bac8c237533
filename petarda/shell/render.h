#pragma once

#include "steps.h"
#include "surface.h"
#include "text.h"
#include "world.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace petarda {

constexpr int kSheetCount = 31;
constexpr int kFontSheet = 2;
constexpr int kPanelSheet = 3;
constexpr int kMonsterBarSheet = 6;
constexpr int kTitleSheet = 15;
constexpr int kPlayerBarSheet = 17;
constexpr int kPortraitSheet = 18;
constexpr int kBonusSheet = 20;
constexpr int kOverlaySheet = 21;
constexpr int kClearScreenSheet = 28;
constexpr int kDeadMarkSheet = 29;
constexpr int kParticleSheet = 30;

// The second player's box of the status panel.
constexpr Rect kSecondPanel{482, 324, 640, 478};

// The widest health bar of a monster, in columns.
constexpr int kLongestBar = 44;

constexpr int kGlyphWidth = 7;
constexpr int kGlyphHeight = 14;
constexpr int kMaxTextLength = 100;

// A line of the pause or of an end screen, at the place of its Russian wording: in another
// language it keeps the same middle, or the same left edge when it lines up with its
// neighbours by that.
struct ScreenLine {
    Text text;
    int x, y;
    bool keepsLeft = false;
};
extern const std::array<ScreenLine, 5> kPauseLines; // the last one only in god mode
extern const std::array<ScreenLine, 7> kWonLines;
extern const std::array<ScreenLine, 2> kDuelLines;
// Where the line begins in the language shown.
int lineLeft(const ScreenLine& line);

// Draws the world into the back buffer once per frame: the title and end screens while no
// game runs, otherwise the field, its objects, the players' panels, the status texts and the
// pause screen. Drawing only reads the world.
class Renderer {
public:
    Renderer();

    // The picture file of each sheet; nullptr for the unused slot 16.
    static const std::array<const char*, kSheetCount> files;

    // Loads every sheet from `folder`; a picture that fails leaves its sheet empty. Returns
    // the paths of the pictures that failed, each once.
    std::vector<std::string> loadSprites(const std::string& folder);

    // A frame drawn in steps: between beginFrame() and finishFrame() the drawing calls only
    // note what they would draw; finishFrame() then draws into `back` just the tiles whose
    // steps differ from those of the frame finished before, and returns those parts of the
    // screen (none when the picture stands still). Outside of that every call draws at once.
    void beginFrame();
    const std::vector<Rect>& finishFrame();
    // `back` was drawn on directly: the next finished frame is drawn and shown whole.
    void invalidate() { lastValid_ = false; }

    // The whole frame. The screen is first cleared to black only where the background
    // pictures could leave last frame's pixels showing (a sheet missing or too small).
    bool drawFrame();
    // Windows-1251 text with the game font, at most 100 characters, up to the first code
    // below 32; white glyph pixels are transparent.
    void drawText(std::string_view text, int x, int y);
    // The same, but every glyph pixel in one colour (the menu's captions).
    void drawTextInk(std::string_view text, int x, int y, std::uint32_t colour);
    void drawObject(const WorldObject& object, bool blinks, std::int32_t guard);
    void drawField();
    void drawOverlay(int x, int y, int kind);
    void drawMonsterBar(const Monster& monster);
    void drawPlayerPanel(int index);

    // A line of text on a dark band at the top left of the screen.
    void drawNotice(std::string_view text);
    // Darkens a rectangle of the back buffer (clipped to it) to keep/256 of its brightness.
    void shade(Rect area, int keep);
    // Fills a rectangle of the back buffer, clipped to it.
    void fillRect(Rect area, std::uint32_t colour);

    // A cell of a sheet's 32-pixel grid, keyed or not, at the pixel (x, y).
    bool blitSprite(int sheet, Rect from, int x, int y, bool keyed);

    std::array<Surface, kSheetCount> sheets;
    Surface back; // 640 x 480

private:
    // Draws the step now, or notes it while a frame is drawn in steps.
    void put(const DrawStep& step);
    // Draws the part of the step inside `clip`.
    void apply(const DrawStep& step, Rect clip);
    void inkGlyph(Rect glyph, int x, int y, std::uint32_t colour, Rect clip);
    bool drawGame();
    void drawPauseScreen();
    void drawLine(const ScreenLine& line);
    void drawBar(int x, int y, int filled, int colour, bool blink);
    // One-pixel columns of a strip picture `height` pixels high, column i in the colour
    // colours[i], from (x, y) on.
    void drawColumns(int sheet, int height, int x, int y, std::span<const int> colours);
    bool panelBackground();
    bool sheetHolds(int sheet, Rect area) const;
    bool backgroundCovers() const;

    bool inSteps_ = false;
    std::array<FrameSteps, 2> steps_; // this frame's and the last finished one's
    int current_ = 0;
    bool lastValid_ = false; // `back` shows the last finished frame's steps
    std::vector<int> changedTiles_;
    std::vector<Rect> changed_;
};

// The frame of a 32-pixel sheet: column n mod 10, row n div 10.
Rect frameRect(int frame);
// "ВРЕМЯ 2 : 05" and the like in the language shown, as Windows-1251 bytes.
std::string timeText(std::int32_t timeLeft);
std::string experienceText(std::int32_t experience);

} // namespace petarda
