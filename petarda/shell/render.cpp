/*
 * Draws the world into the back buffer from picture sheets: every drawing call becomes a DrawStep
 * passed to put(), which either applies it at once or, between beginFrame() and finishFrame(),
 * only notes it in the current one of two step buffers. finishFrame() compares those steps with
 * the last finished frame's tile by tile, blackens each changed tile its first step does not
 * cover, replays only the steps that touch changed tiles, each clipped to its tile, and turns the
 * changed tiles into screen rectangles. The two buffers then swap roles through current_, and
 * invalidate() makes the next finished frame redraw every tile. drawFrame() chooses the title and
 * end screens or drawGame(), whose call order is the order in which things are layered.
 */
#include "render.h"

#include "bmp.h"
#include "display.h"
#include "files.h"
#include "text.h"

#include <algorithm>
#include <cstdio>
#include <span>

namespace petarda {

// Indexed by sheet number, the same numbers as the sheet constants of render.h. loadSprites()
// skips the nullptr slot, so that sheet stays empty, and loads every other slot on its own, so a
// file named in several slots is read once for each of them.
const std::array<const char*, kSheetCount> Renderer::files = {
    "BMP/BOMBER1.BMP",
    "BMP/BOMBER2.BMP",
    "BMP/TEXT256.BMP",
    "BMP/SYSTEM.BMP",
    "BMP/BOMB.BMP",
    "BMP/EXPL.BMP",
    "BMP/MLIVES.BMP",
    "BMP/MONSTER1.BMP",
    "BMP/MONSTER2.BMP",
    "BMP/MONSTER3.BMP",
    "BMP/MONSTER4.BMP",
    "BMP/MONSTER5.BMP",
    "BMP/MONSTER6.BMP",
    "BMP/MONSTER7.BMP",
    "BMP/MONSTER8.BMP",
    "BMP/titlescr.BMP",
    nullptr,
    "BMP/B_Bar.BMP",
    "BMP/photos.BMP",
    "BMP/shot.BMP",
    "BMP/bonuses.BMP",
    "BMP/b_extend.BMP",
    "BMP/LEVEL0.BMP",
    "BMP/LEVEL1.BMP",
    "BMP/LEVEL2.BMP",
    "BMP/LEVEL1.BMP",
    "BMP/LEVEL1.BMP",
    "BMP/BOMBER3.BMP",
    "BMP/clearscr.BMP",
    "BMP/bom_dead.BMP",
    "BMP/p_colors.BMP",
};

namespace {

// Strip colours of the bars.
constexpr int BarCap = 0, BarEmpty = 1, BarHealthy = 2, BarHurt = 4, BarLow = 6, BarShock = 7,
              BarShield = 8, BarExperience = 9;

// Fills a pattern that takes one int. Output longer than 127 characters is cut short by snprintf,
// which still ends the buffer with a terminator.
std::string format(const char* pattern, int a) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, a);
    return buffer;
}

// Sum of the three channels of a 0x00RRGGBB pixel.
int brightness(std::uint32_t p) {
    // Ranges from 0 to 765; for example 0x00FF8000 gives 255 + 128 + 0 = 383.
    return static_cast<int>((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF));
}

// A division for the bars that a broken maximum cannot crash.
int share(long long value, long long width, long long max) {
    // Works in long long so that value * width cannot overflow int. For example, health 50 in a
    // bar 78 wide with a maximum of 100 gives 39 filled columns.
    return max > 0 ? static_cast<int>(value * width / max) : 0;
}

// Indexed by player class; drawPlayerPanel() draws any class of 3 or more as class 0.
const Text kClassNames[3] = {Text::ClassMiner, Text::ClassArmoured, Text::ClassShooter};

} // namespace

const std::array<ScreenLine, 5> kPauseLines = {{
    {Text::PauseTitle, 210, 226},
    {Text::PauseQuit, 110, 236},
    {Text::PauseDebris, 90, 276, true},
    {Text::PauseTransitions, 90, 286, true},
    {Text::GodModeLine, 180, 252},
}};
const std::array<ScreenLine, 7> kWonLines = {{
    {Text::Congratulations, 236, 146},
    {Text::WonPassed, 126, 186},
    {Text::WonThanks, 150, 216},
    {Text::WonGodMode, 144, 232},
    {Text::WonGodKeys, 150, 266},
    {Text::WonGodFunctionKeys, 140, 282},
    {Text::WonEnjoy, 222, 326},
}};
const std::array<ScreenLine, 2> kDuelLines = {{
    {Text::Congratulations, 236, 236},
    {Text::DuelVictory, 246, 252},
}};

// A centred line moves by half the change in its width. For example, a Russian wording of 20
// characters shown as 14 starts 7 * 6 / 2 = 21 pixels further right.
int lineLeft(const ScreenLine& line) {
    if (line.keepsLeft) return line.x;
    const auto length = [&](Language l) { return static_cast<int>(text(line.text, l).size()); };
    return line.x + kGlyphWidth * (length(Language::Russian) - length(language())) / 2;
}

// For example, frame 23 lies in column 3, row 2, which gives {96, 64, 128, 96}.
Rect frameRect(int frame) {
    const int col = frame % 10, row = frame / 10;
    return {32 * col, 32 * row, 32 * col + 32, 32 * row + 32};
}

// For example, 125 seconds gives "word 2 : 05", and any negative time shows 0 : 00. drawText stops
// at the trailing newline, so the newline is never drawn.
std::string timeText(std::int32_t t) {
    const std::string& word = text(Text::TimeWord);
    char buffer[64];
    if (t < 0)
        std::snprintf(buffer, sizeof buffer, "%s 0 : 00\n", word.c_str());
    else if (t % 60 < 10)
        std::snprintf(buffer, sizeof buffer, "%s %i : 0%i\n", word.c_str(), t / 60, t % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%s %i : %i\n", word.c_str(), t / 60, t % 60);
    return buffer;
}

// Values above 99999 are shown in thousands with their own pattern, so 123456 shows as 123.
std::string experienceText(std::int32_t experience) {
    if (experience > 99999)
        return format(text(Text::ExperienceThousands).c_str(), experience / 1000);
    return format(text(Text::ExperienceLine).c_str(), experience);
}

// The back buffer is sized to the whole screen, which is what apply(), shade() and fillRect() clip
// against.
Renderer::Renderer() : back(kScreenWidth, kScreenHeight) {}

// Each slot is replaced even on failure, so a picture that fails to load empties a sheet that held
// an earlier picture. A path that fails in several slots is reported once.
std::vector<std::string> Renderer::loadSprites(const std::string& folder) {
    std::vector<std::string> missing;
    for (int i = 0; i < kSheetCount; ++i) {
        const char* file = files[static_cast<std::size_t>(i)];
        if (!file) continue;
        const std::string path = pathIn(folder, file);
        auto picture = loadBmp(path);
        sheets[static_cast<std::size_t>(i)] = picture ? std::move(*picture) : Surface();
        if (!picture && std::find(missing.begin(), missing.end(), path) == missing.end())
            missing.push_back(path);
    }
    invalidate(); // the same steps may draw other pixels now
    return missing;
}

// A noted step goes into the buffer that current_ selects. finishFrame() applies it later, clipped
// to each changed tile.
void Renderer::put(const DrawStep& step) {
    if (inSteps_)
        steps_[static_cast<std::size_t>(current_)].add(step);
    else
        apply(step, {0, 0, back.width(), back.height()});
}

// Every kind of step is drawn only inside `clip`. Pattern offsets are measured from the step's own
// area, not the clipped one, so pieces drawn in neighbouring tiles meet without a seam.
void Renderer::apply(const DrawStep& step, Rect clip) {
    switch (step.kind) {
    case DrawStep::Blit:
        blitPart(back, step.area.left, step.area.top, sheets[step.sheet], step.from, step.keyed,
                 clip);
        break;
    case DrawStep::Fill:
        back.fillRect(intersect(step.area, clip), step.value);
        break;
    case DrawStep::Shade: {
        const Rect area = intersect(step.area, clip);
        const auto keep = step.value;
        for (int y = area.top; y < area.bottom; ++y) {
            std::uint32_t* row = back.row(y);
            for (int x = area.left; x < area.right; ++x) {
                const std::uint32_t p = row[x];
                // Each channel is scaled by keep/256: with keep 64, a channel of 200 becomes 50.
                // The pixel's top byte is rebuilt as zero.
                const std::uint32_t r = (p >> 16 & 0xFF) * keep / 256,
                                    g = (p >> 8 & 0xFF) * keep / 256, b = (p & 0xFF) * keep / 256;
                row[x] = r << 16 | g << 8 | b;
            }
        }
        break;
    }
    case DrawStep::Ink:
        inkGlyph(step.from, step.area.left, step.area.top, step.value, clip);
        break;
    case DrawStep::Pattern: {
        // The picture repeated from the area's top left corner on.
        const Rect area = intersect(step.area, clip);
        const Surface& sheet = sheets[step.sheet];
        const int w = step.from.width(), h = step.from.height();
        // The source row repeats every h rows, counted from the area's top. Each row is copied in
        // runs that end at the picture's right edge or the area's right edge.
        for (int y = area.top; y < area.bottom; ++y) {
            const std::uint32_t* src =
                sheet.row(step.from.top + (y - step.area.top) % h) + step.from.left;
            std::uint32_t* dst = back.row(y);
            for (int x = area.left; x < area.right;) {
                const int offset = (x - step.area.left) % w,
                          n = std::min(w - offset, area.right - x);
                copyPixels(dst + x, src + offset, n);
                x += n;
            }
        }
        break;
    }
    }
}

// Clears only the buffer about to be filled. The other buffer keeps the last finished frame's
// steps so finishFrame() can compare against them.
void Renderer::beginFrame() {
    inSteps_ = true;
    steps_[static_cast<std::size_t>(current_)].clear();
}

// The returned reference stays the same vector and is overwritten by the next finishFrame().
const std::vector<Rect>& Renderer::finishFrame() {
    inSteps_ = false;
    const FrameSteps& now = steps_[static_cast<std::size_t>(current_)];
    const FrameSteps& before = steps_[static_cast<std::size_t>(1 - current_)];
    // Without a valid last frame, for example after invalidate() or before the first finish, every
    // tile counts as changed.
    if (lastValid_) {
        now.changedTiles(before, changedTiles_);
    } else {
        changedTiles_.resize(kTileCount);
        for (int t = 0; t < kTileCount; ++t) changedTiles_[static_cast<std::size_t>(t)] = t;
    }
    std::array<bool, kTileCount> redraw{};
    for (int t : changedTiles_) {
        redraw[static_cast<std::size_t>(t)] = true;
        // Each tile starts from black, so that it is the same for the same steps whatever it
        // showed before; most are covered by their first step anyway.
        if (!now.firstCovers(t)) back.fillRect(tileRect(t), 0);
    }
    // A frame whose steps all match the last one draws nothing and returns no rectangles.
    if (!changedTiles_.empty())
        now.forTiles(redraw, [&](const DrawStep& step, int tile) { apply(step, tileRect(tile)); });
    // Adjacent changed tiles are merged into runs, so changed_ holds fewer rectangles than there
    // are tiles.
    tileRuns(changedTiles_, changed_);
    // Swapping makes this frame the "before" of the next one. beginFrame() then clears the older
    // buffer.
    current_ = 1 - current_;
    lastValid_ = true;
    return changed_;
}

// A sheet out of range, or a blit that does not fit, is dropped and returns false. Every noted
// Blit can therefore be drawn whole, with a destination the same size as `from`.
bool Renderer::blitSprite(int sheet, Rect from, int x, int y, bool keyed) {
    if (sheet < 0 || sheet >= kSheetCount) return false;
    if (!blitFits(back, x, y, sheets[static_cast<std::size_t>(sheet)], from)) return false;
    put({DrawStep::Blit,
         keyed,
         static_cast<std::uint8_t>(sheet),
         from,
         {x, y, x + from.width(), y + from.height()},
         0});
    return true;
}

// Glyph g = code - 32 sits in a grid 40 glyphs wide: 'A' (65) gives g 33, so gx = 231 and gy = 0,
// while 192 gives g 160, the first cell of row 4. A character's place comes from its index, so
// spaces take up width without adding a step.
void Renderer::drawText(std::string_view text, int x, int y) {
    for (std::size_t i = 0; i < text.size() && i < kMaxTextLength; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 32) return;
        if (c == 32) continue;
        const int g = c - 32;
        const int gx = kGlyphWidth * (g % 40), gy = kGlyphHeight * (g / 40);
        blitSprite(kFontSheet, {gx, gy, gx + kGlyphWidth, gy + kGlyphHeight},
                   x + kGlyphWidth * static_cast<int>(i), y, true);
    }
}

// Only the glyph's place in the font sheet is checked. Parts that fall off the screen are dropped
// pixel by pixel by the clip in inkGlyph().
void Renderer::drawTextInk(std::string_view text, int x, int y, std::uint32_t colour) {
    const Surface& font = sheets[kFontSheet];
    for (std::size_t i = 0; i < text.size() && i < kMaxTextLength; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 32) return;
        if (c == 32) continue;
        const int g = c - 32;
        const int gx = kGlyphWidth * (g % 40), gy = kGlyphHeight * (g / 40);
        if (gx + kGlyphWidth > font.width() || gy + kGlyphHeight > font.height()) continue;
        const int left = x + kGlyphWidth * static_cast<int>(i);
        put({DrawStep::Ink,
             false,
             kFontSheet,
             {gx, gy, gx + kGlyphWidth, gy + kGlyphHeight},
             {left, y, left + kGlyphWidth, y + kGlyphHeight},
             colour});
    }
}

// The brightest pixel is measured per glyph, and pixels of at least half that brightness take the
// ink: with a brightest of 600, those of 300 and above are inked. Key-coloured pixels are never
// inked.
void Renderer::inkGlyph(Rect glyph, int x, int y, std::uint32_t colour, Rect clip) {
    const Surface& font = sheets[kFontSheet];
    // The font carries a dark outline round each letter. Only the letter's own pixels, the
    // bright ones of its cell, take the ink: inking the outline too would smear the letters.
    int brightest = 0;
    for (int v = 0; v < glyph.height(); ++v)
        for (int u = 0; u < glyph.width(); ++u) {
            const std::uint32_t p = font.pixel(glyph.left + u, glyph.top + v);
            if (p != kColourKey) brightest = std::max(brightest, brightness(p));
        }
    for (int v = 0; v < glyph.height(); ++v)
        for (int u = 0; u < glyph.width(); ++u) {
            const std::uint32_t p = font.pixel(glyph.left + u, glyph.top + v);
            const int px = x + u, py = y + v;
            if (px < clip.left || px >= clip.right || py < clip.top || py >= clip.bottom) continue;
            if (p != kColourKey && 2 * brightness(p) >= brightest) back.setPixel(px, py, colour);
        }
}

// The 32-pixel frame is centred on the object's position, 16 pixels left and up.
void Renderer::drawObject(const WorldObject& object, bool blinks, std::int32_t guard) {
    // Guarded players and monsters blink: hidden for 8 frames of every 24.
    if (blinks && guard && world().frameCount % 24 < 8) return;
    blitSprite(object.sheet, frameRect(object.frame), static_cast<int>(object.x) - 16,
               static_cast<int>(object.y) - 16, true);
}

// Cell code 0 shows only the floor. Codes 20 to 30 are frames 0 to 10 of the bonus sheet. Any
// other code is that frame of the level's tileset.
void Renderer::drawField() {
    // The floor tile under every cell, as one step: the cells all lie on the screen, so either
    // every one of these blits fits or none does.
    if (world().tileset < kSheetCount &&
        blitFits(back, 0, 0, sheets[static_cast<std::size_t>(world().tileset)], frameRect(0)))
        put({DrawStep::Pattern,
             false,
             static_cast<std::uint8_t>(world().tileset),
             frameRect(0),
             {0, 0, 32 * kGridCells, 32 * kGridCells},
             0});
    for (int row = 0; row < kGridCells; ++row) {
        for (int col = 0; col < kGridCells; ++col) {
            int code = cellAt(col, row);
            if (code == 0) continue;
            if (code >= 20 && code <= 30) {
                blitSprite(kBonusSheet, frameRect(code - 20), 32 * col, 32 * row, true);
                continue;
            }
            // While the door is open, walls over the exit or a hidden bonus blink.
            if (world().doorOpen && (code == 3 || code == 4) && world().frameCount % 30 < 15) {
                bool hides = row == world().exitRow && col == world().exitCol;
                for (const HiddenBonus& b : world().hiddenBonuses)
                    if (b.active && b.row == row && b.col == col) hides = true;
                if (hides) code = 5;
            }
            blitSprite(world().tileset, frameRect(code), 32 * col, 32 * row, true);
        }
    }
}

// The panel fills the screen's right strip, x 480 to 640, at full height and without a colour key.
// drawGame() stops if it does not fit.
bool Renderer::panelBackground() {
    return blitSprite(kPanelSheet, {0, 0, 160, 480}, 480, 0, false);
}

// Kind 0 is animated over 24 frames: counts 0 to 8 show frame 0, 9 to 16 frame 1, and 17 to 23
// frame 2. Any other kind shows frame 3.
void Renderer::drawOverlay(int x, int y, int kind) {
    int d = 3;
    if (kind == 0) {
        const int f = world().frameCount % 24;
        d = f <= 8 ? 0 : f <= 16 ? 1 : 2;
    }
    blitSprite(kOverlaySheet, frameRect(d), x - 16, y - 16, true);
}

// Below 60% of the maximum the bar turns hurt, and below 30% low. The width starts at 24, or 28
// for variant 2 and up, and grows by 4 for each limit the maximum exceeds, so the widest is 28 +
// 16 = 44, kLongestBar. Health 50 of 100 gives width 24 and filled = 50 * 22 / 100 = 11: columns 1
// to 11 are hurt-coloured, 12 to 22 empty, and 0 and 23 are caps.
void Renderer::drawMonsterBar(const Monster& m) {
    const int health = m.health;
    const int max = static_cast<int>(m.healthMax);
    int colour = BarHealthy;
    if (max * 0.6 > health) colour = BarHurt;
    if (max * 0.3 > health) colour = BarLow;
    int width = m.variant >= 2 ? 28 : 24;
    for (int limit : {100, 200, 400, 1000})
        if (max > limit) width += 4;
    const int filled = share(health, width - 2, max);
    const int x = static_cast<int>(m.x), y = static_cast<int>(m.y);
    std::array<int, kLongestBar> colours{};
    for (int i = 0; i < width; ++i) {
        int c = colour;
        if (i == 0 || i == width - 1)
            c = BarCap;
        else if (filled < i || (colour == BarLow && world().frameCount % 14 > 7))
            c = BarEmpty;
        colours[static_cast<std::size_t>(i)] = c;
    }
    drawColumns(kMonsterBarSheet, 6, x - width / 2, y - 20, {colours.data(), std::size_t(width)});
}

// Callers scale `filled` to 78, the columns between the two caps. Only a low bar with `blink` set
// blinks, during counts 10 to 13 of every 14 frames.
void Renderer::drawBar(int x, int y, int filled, int colour, bool blink) {
    std::array<int, 80> colours{};
    for (int g = 0; g < 80; ++g) {
        int c = colour;
        if (g == 0 || g == 79)
            c = BarCap;
        else if (filled < g || (blink && colour == BarLow && world().frameCount % 14 > 9))
            c = BarEmpty;
        colours[static_cast<std::size_t>(g)] = c;
    }
    drawColumns(kPlayerBarSheet, 10, x, y, colours);
}

// A colour index is the x of a one-pixel column in the strip. For example, colours 0, 2, 2, 2, 1
// become four steps: the cap, a run of three columns repeating strip column 2, and so on.
void Renderer::drawColumns(int sheet, int height, int x, int y, std::span<const int> colours) {
    // Each column is a blit of its own, drawn only when it fits; neighbouring columns of one
    // colour make one step.
    const Surface& strip = sheets[static_cast<std::size_t>(sheet)];
    int runColour = -1, runStart = 0, runLength = 0;
    auto flush = [&] {
        if (runLength > 0)
            put({DrawStep::Pattern,
                 false,
                 static_cast<std::uint8_t>(sheet),
                 {runColour, 0, runColour + 1, height},
                 {runStart, y, runStart + runLength, y + height},
                 0});
        runLength = 0;
    };
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const int c = colours[i], at = x + static_cast<int>(i);
        // A column that does not fit ends the current run, so later columns start a new one.
        if (!blitFits(back, at, y, strip, {c, 0, c + 1, height})) {
            flush();
            continue;
        }
        if (runLength > 0 && c == runColour && at == runStart + runLength) {
            ++runLength;
            continue;
        }
        flush();
        runColour = c;
        runStart = at;
        runLength = 1;
    }
    flush();
}

// Each player's texts and bars sit 160 pixels below those of the player before.
void Renderer::drawPlayerPanel(int k) {
    const Player& p = world().players[static_cast<std::size_t>(k)];
    const int top = 160 * k;
    const int playerClass = p.playerClass < 3 ? p.playerClass : 0;
    drawText(text(kClassNames[playerClass]), 544, top + 168);
    drawText(format(text(Text::LevelLine).c_str(), p.level), 544, top + 184);
    drawText(format(text(Text::LivesLine).c_str(), p.lives), 544, top + 208);
    drawText(format(text(Text::HealthLine).c_str(), static_cast<int>(p.healthMax)), 483, top + 224);
    drawText(format(text(Text::ShieldLine).c_str(), static_cast<int>(p.shieldMax)), 483, top + 240);
    drawText(format(text(Text::ShockLine).c_str(), static_cast<int>(p.shockMax)), 483, top + 256);
    drawText(format(text(Text::PowerLine).c_str(), p.power), 483, top + 272);
    drawText(experienceText(p.experience), 483, top + 304);
    blitSprite(kPortraitSheet, {48 * playerClass, 0, 48 * playerClass + 48, 48}, 488, top + 168,
               false);
    if (!p.alive) blitSprite(kDeadMarkSheet, {0, 0, 48, 48}, 488, top + 168, true);

    const int healthMax = static_cast<int>(p.healthMax);
    int colour = BarHealthy;
    if (p.healthMax * 0.6 > p.health) colour = BarHurt;
    if (p.healthMax * 0.3 > p.health) colour = BarLow;
    drawBar(560, top + 223, share(p.health, 78, healthMax), colour, true);
    drawBar(560, top + 239, share(static_cast<int>(p.shield), 78, static_cast<int>(p.shieldMax)),
            BarShield, false);
    drawBar(560, top + 255, share(static_cast<int>(p.shock), 78, static_cast<int>(p.shockMax)),
            BarShock, false);
    // The experience bar is filled by experience - (nextLevelAt - span) out of span. For example,
    // level 2 gives span 60, so with nextLevelAt 100 and experience 70 it shows 30 of 60, or 39
    // columns. At level 0 the span is 0 and share() leaves the bar empty.
    const long long span = 30LL * p.level;
    drawBar(560, top + 303, share(p.experience + span - p.nextLevelAt, 78, span), BarExperience,
            false);
}

// Clipping happens before noting, so a noted Shade or Fill always lies on the screen, and an area
// wholly off it adds no step.
void Renderer::shade(Rect area, int keep) {
    area = intersect(area, {0, 0, back.width(), back.height()});
    if (area.width() <= 0 || area.height() <= 0) return;
    put({DrawStep::Shade, false, 0, {}, area, static_cast<std::uint32_t>(keep)});
}

void Renderer::fillRect(Rect area, std::uint32_t colour) {
    area = intersect(area, {0, 0, back.width(), back.height()});
    if (area.width() <= 0 || area.height() <= 0) return;
    put({DrawStep::Fill, false, 0, {}, area, colour});
}

// The band spans the text plus 8 pixels on each side, counting at most 60 characters: 10
// characters make a band 86 by 22, darkened to a quarter.
void Renderer::drawNotice(std::string_view text) {
    const int width = kGlyphWidth * static_cast<int>(std::min<std::size_t>(text.size(), 60));
    shade({0, 0, width + 16, kGlyphHeight + 8}, 64);
    drawText(text, 8, 4);
}

void Renderer::drawPauseScreen() {
    // Only the texts: the font's own outline keeps them readable on any floor.
    for (const ScreenLine& line : kPauseLines)
        if (line.text != Text::GodModeLine || world().godMode) drawLine(line);
}

void Renderer::drawLine(const ScreenLine& line) {
    drawText(text(line.text), lineLeft(line), line.y);
}

// Later calls draw over earlier ones, so players and shots cover monsters and flames, and the
// pause texts come last.
bool Renderer::drawGame() {
    drawField();
    if (!panelBackground()) return false;
    // A flame of age 0 is not drawn yet.
    for (const Flame& f : world().flames)
        if (f.active && f.age > 0) drawObject(f, false, 0);
    for (const Bomb& b : world().bombs)
        if (b.active) drawObject(b, false, 0);
    for (const Monster& m : world().monsters) {
        if (!m.active) continue;
        drawObject(m, true, m.guard);
        drawMonsterBar(m);
    }
    // A particle's position is held in thousandths of a pixel. colourA and colourB pick the single
    // pixel of the particle sheet it is drawn with.
    for (const Particle& p : world().particles)
        if (p.active)
            blitSprite(kParticleSheet, {p.colourA, p.colourB, p.colourA + 1, p.colourB + 1},
                       p.x / 1000, p.y / 1000, false);
    for (int k = 0; k < kPlayerCount; ++k) {
        // The second player's panel and sprite are drawn only in a two-player game.
        if (k == 1 && world().playerCount != 2) break;
        drawPlayerPanel(k);
        const Player& p = world().players[static_cast<std::size_t>(k)];
        if (!p.alive) continue;
        drawObject(p, true, p.guard);
        if (p.shieldOn) drawOverlay(static_cast<int>(p.x), static_cast<int>(p.y), 0);
        if (p.speedBoost) drawOverlay(static_cast<int>(p.x), static_cast<int>(p.y), 1);
    }
    for (const Shot& s : world().shots)
        if (s.active) drawObject(s, false, 0);
    drawText(timeText(world().timeLeft), 488, 64);
    drawText(format(text(Text::LevelLine).c_str(), world().levelIndex + 1), 488, 48);
    if (world().duelMode) {
        drawText(format(text(Text::DuelLine).c_str(), world().duelWinsNeeded), 488, 128);
        char score[64];
        std::snprintf(score, sizeof score, text(Text::ScoreLine).c_str(), world().duelWins[0],
                      world().duelWins[1]);
        drawText(score, 488, 144);
    }
    if (world().paused) drawPauseScreen();
    return true;
}

bool Renderer::sheetHolds(int sheet, Rect area) const {
    if (sheet < 0 || sheet >= kSheetCount) return false;
    const Surface& s = sheets[static_cast<std::size_t>(sheet)];
    return area.left >= 0 && area.top >= 0 && area.right <= s.width() && area.bottom <= s.height();
}

// The first pictures of a frame are drawn without a colour key: the floor under every cell
// and the panel in a game, the title picture otherwise.
bool Renderer::backgroundCovers() const {
    // In a game, both the floor frame and the panel must fit their sheets; otherwise the title
    // picture must cover the whole screen.
    if (world().gameMode != ModeMenu)
        return sheetHolds(world().tileset, frameRect(0)) &&
               sheetHolds(kPanelSheet, {0, 0, 160, 480});
    return sheetHolds(kTitleSheet, {0, 0, kScreenWidth, kScreenHeight});
}

bool Renderer::drawFrame() {
    // Clearing a screen that the background covers anyway would cost a pass over it.
    if (!backgroundCovers()) fillRect({0, 0, back.width(), back.height()}, 0);
    // drawGame() returns false when the panel does not fit, and drawFrame() passes that on.
    if (world().gameMode != ModeMenu) return drawGame();
    blitSprite(kTitleSheet, {0, 0, kScreenWidth, kScreenHeight}, 0, 0, false);
    if (world().gameWon) {
        // Only the texts: the title picture leaves their places calm and dark.
        for (const ScreenLine& line : kWonLines) drawLine(line);
    } else if (world().duelWon) {
        for (const ScreenLine& line : kDuelLines) drawLine(line);
    } else {
        drawText(text(Text::VersionLine), 4, 450);
    }
    return true;
}

} // namespace petarda
