#pragma once

#include "surface.h"

#include <array>
#include <cstdint>
#include <type_traits>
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
    std::uint16_t sheet = 0; // Blit, Ink: the sheet drawn from
    Rect from;               // Blit, Ink: the rectangle of the sheet
    Rect area;               // the rectangle of the screen drawn on
    std::uint32_t value = 0; // Fill, Ink: the colour; Shade: the brightness kept, of 256
    bool operator==(const DrawStep&) const = default;
};
// A step's digest is taken over its bytes, which holds because every byte of a step belongs to
// one of its fields (no padding): equal steps have equal bytes.
static_assert(std::has_unique_object_representations_v<DrawStep>);

// The screen in square tiles, the unit in which a frame is compared with the one before and
// drawn again: half a cell, so that a moving sprite or a speck of debris draws again little
// more than itself.
constexpr int kTileSize = 16;
constexpr int kTileColumns = 640 / kTileSize;
constexpr int kTileRows = 480 / kTileSize;
constexpr int kTileCount = kTileColumns * kTileRows;

Rect tileRect(int tile);

// The steps of one frame in order, and for each tile a digest of the steps that draw on it. A
// tile whose steps equal those of the frame before (same steps, same order) holds the same
// pixels, so only the tiles whose steps differ need drawing and showing again. Tiles are told
// apart by their 64-bit digests: two different lists of steps give the same digest about once
// in 2^64 comparisons, far more rarely than the memory holding them would fail.
class FrameSteps {
public:
    void clear();
    // A step drawing on `step.area` (clipped to the screen; nothing when it lies outside).
    void add(const DrawStep& step);
    // The tiles whose steps differ from those of `before`, in screen order.
    void changedTiles(const FrameSteps& before, std::vector<int>& changed) const;
    // Calls `draw(step, tile)` for each step on each of the tiles marked in `tiles`, the steps
    // in order.
    template <class F> void forTiles(const std::array<bool, kTileCount>& tiles, F&& draw) const {
        for (const Placed& p : steps_)
            for (int r = p.r0; r <= p.r1; ++r)
                for (int c = p.c0; c <= p.c1; ++c) {
                    const int tile = r * kTileColumns + c;
                    if (tiles[static_cast<std::size_t>(tile)]) draw(p.step, tile);
                }
    }
    // Whether the tile's first step covers all of it with its own pixels.
    bool firstCovers(int tile) const;
    std::size_t size() const { return steps_.size(); }

private:
    // A step and the tiles it draws on (columns c0..c1, rows r0..r1).
    struct Placed {
        DrawStep step;
        int c0, c1, r0, r1;
    };
    static constexpr std::uint32_t kNoStep = ~0u;

    std::vector<Placed> steps_;
    std::array<std::uint64_t, kTileCount> digest_{};
    std::array<std::uint32_t, kTileCount> count_{}; // steps on the tile
    std::array<std::uint32_t, kTileCount> first_{}; // the tile's first step, or kNoStep
};

// Tiles (indexes in screen order) as rectangles: each run of neighbouring tiles in a row of
// tiles as one rectangle, and runs of the same columns in rows one under the other as one.
void tileRuns(const std::vector<int>& tiles, std::vector<Rect>& rects);

} // namespace petarda
