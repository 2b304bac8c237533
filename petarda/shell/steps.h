#pragma once

#include "surface.h"

#include <array>
#include <cstdint>
#include <vector>

namespace petarda {

// One drawing step of a frame: a blit from a sheet, a filled rectangle, a darkened rectangle,
// one inked glyph of the menu's font, or a picture of a sheet repeated across an area without
// a colour key (the floor, the bars' columns). What a step draws depends only on its fields and the
// sheets, so two equal steps draw the same pixels.
struct DrawStep {
    enum Kind : std::uint8_t { Blit, Fill, Shade, Ink, Pattern };
    Kind kind = Blit;
    bool keyed = false;
    std::uint8_t sheet = 0;  // Blit, Ink: the sheet drawn from
    Rect from;               // Blit, Ink: the rectangle of the sheet
    Rect area;               // the rectangle of the screen drawn on
    std::uint32_t value = 0; // Fill, Ink: the colour; Shade: the brightness kept, of 256
    bool operator==(const DrawStep&) const = default;
};

// The screen in square tiles, the unit in which a frame is compared with the one before and
// drawn again.
constexpr int kTileSize = 32;
constexpr int kTileColumns = 640 / kTileSize;
constexpr int kTileRows = 480 / kTileSize;
constexpr int kTileCount = kTileColumns * kTileRows;

Rect tileRect(int tile);

// The steps of one frame in order, and for each tile the steps that draw on it. A tile whose
// steps equal those of the frame before (same steps, same order) holds the same pixels, so only
// the tiles whose steps differ need drawing and showing again.
class FrameSteps {
public:
    void clear();
    // A step drawing on `step.area` (clipped to the screen; nothing when it lies outside).
    void add(const DrawStep& step);
    // The tiles whose steps differ from those of `before`, in screen order.
    void changedTiles(const FrameSteps& before, std::vector<int>& changed) const;
    // Calls `draw(step)` for each step of the tile, in order.
    template <class F> void forTile(int tile, F&& draw) const {
        for (std::uint32_t i : tiles_[static_cast<std::size_t>(tile)]) draw(steps_[i]);
    }
    // Whether the tile's first step covers all of it with its own pixels.
    bool firstCovers(int tile) const;
    std::size_t size() const { return steps_.size(); }

private:
    bool sameTile(const FrameSteps& before, std::size_t tile) const;

    std::vector<DrawStep> steps_;
    std::array<std::vector<std::uint32_t>, kTileCount> tiles_;
};

// Tiles (indexes in screen order) as rectangles: each run of neighbouring tiles in a row of
// tiles as one rectangle, and runs of the same columns in rows one under the other as one.
void tileRuns(const std::vector<int>& tiles, std::vector<Rect>& rects);

} // namespace petarda
