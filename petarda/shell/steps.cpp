#include "steps.h"

#include <algorithm>

namespace petarda {

Rect tileRect(int tile) {
    const int x = kTileSize * (tile % kTileColumns), y = kTileSize * (tile / kTileColumns);
    return {x, y, x + kTileSize, y + kTileSize};
}

void FrameSteps::clear() {
    steps_.clear();
    for (auto& t : tiles_) t.clear(); // keeps the room, so a frame allocates nothing
}

void FrameSteps::add(const DrawStep& step) {
    const Rect a = intersect(step.area, {0, 0, kTileColumns * kTileSize, kTileRows * kTileSize});
    if (a.width() <= 0 || a.height() <= 0) return;
    const auto index = static_cast<std::uint32_t>(steps_.size());
    steps_.push_back(step);
    // The area lies on the screen now: no negative coordinates.
    const int c0 = a.left / kTileSize, c1 = (a.right - 1) / kTileSize;
    const int r0 = a.top / kTileSize, r1 = (a.bottom - 1) / kTileSize;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            tiles_[static_cast<std::size_t>(r * kTileColumns + c)].push_back(index);
}

bool FrameSteps::firstCovers(int tile) const {
    const auto& list = tiles_[static_cast<std::size_t>(tile)];
    if (list.empty()) return false;
    const DrawStep& s = steps_[list.front()];
    const bool opaque = (s.kind == DrawStep::Blit && !s.keyed) || s.kind == DrawStep::Fill ||
                        s.kind == DrawStep::Pattern;
    return opaque && intersect(s.area, tileRect(tile)) == tileRect(tile);
}

bool FrameSteps::sameTile(const FrameSteps& before, std::size_t tile) const {
    const auto& mine = tiles_[tile];
    const auto& theirs = before.tiles_[tile];
    if (mine.size() != theirs.size()) return false;
    for (std::size_t i = 0; i < mine.size(); ++i)
        if (!(steps_[mine[i]] == before.steps_[theirs[i]])) return false;
    return true;
}

void FrameSteps::changedTiles(const FrameSteps& before, std::vector<int>& changed) const {
    changed.clear();
    for (std::size_t t = 0; t < tiles_.size(); ++t)
        if (!sameTile(before, t)) changed.push_back(static_cast<int>(t));
}

void tileRuns(const std::vector<int>& tiles, std::vector<Rect>& rects) {
    rects.clear();
    for (std::size_t i = 0; i < tiles.size();) {
        std::size_t j = i + 1;
        while (j < tiles.size() && tiles[j] == tiles[j - 1] + 1 &&
               tiles[j] / kTileColumns == tiles[i] / kTileColumns)
            ++j;
        const Rect first = tileRect(tiles[i]), last = tileRect(tiles[j - 1]);
        const Rect run{first.left, first.top, last.right, last.bottom};
        i = j;
        // A run under one of the same columns in the row of tiles above makes it taller: fewer
        // pieces to hand over to the screen.
        bool joined = false;
        for (Rect& r : rects)
            if (r.left == run.left && r.right == run.right && r.bottom == run.top) {
                r.bottom = run.bottom;
                joined = true;
                break;
            }
        if (!joined) rects.push_back(run);
    }
}

} // namespace petarda
