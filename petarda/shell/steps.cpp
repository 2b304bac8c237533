#include "steps.h"

#include <algorithm>
#include <cstring>

namespace petarda {

Rect tileRect(int tile) {
    const int x = kTileSize * (tile % kTileColumns), y = kTileSize * (tile / kTileColumns);
    return {x, y, x + kTileSize, y + kTileSize};
}

namespace {

// A 64-bit digest of a step's bytes (every byte of a step is one of its fields).
std::uint64_t stepDigest(const DrawStep& step) {
    std::uint64_t words[sizeof(DrawStep) / 8];
    static_assert(sizeof(DrawStep) % 8 == 0);
    std::memcpy(words, &step, sizeof words);
    std::uint64_t h = 0x243F6A8885A308D3ULL;
    for (std::uint64_t w : words) {
        h ^= w;
        h *= 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
    }
    return h;
}

// The digest of a tile's steps so far followed by one more step; the order counts.
std::uint64_t extend(std::uint64_t digest, std::uint64_t step) {
    digest = (digest << 23 | digest >> 41) ^ step;
    digest *= 0xD6E8FEB86659FD93ULL;
    return digest ^ digest >> 32;
}

} // namespace

void FrameSteps::clear() {
    steps_.clear(); // keeps the room, so a frame allocates nothing
    digest_.fill(0);
    count_.fill(0);
    first_.fill(kNoStep);
}

void FrameSteps::add(const DrawStep& step) {
    const Rect a = intersect(step.area, {0, 0, kTileColumns * kTileSize, kTileRows * kTileSize});
    if (a.width() <= 0 || a.height() <= 0) return;
    const auto index = static_cast<std::uint32_t>(steps_.size());
    // The area lies on the screen now: no negative coordinates.
    const int c0 = a.left / kTileSize, c1 = (a.right - 1) / kTileSize;
    const int r0 = a.top / kTileSize, r1 = (a.bottom - 1) / kTileSize;
    steps_.push_back({step, c0, c1, r0, r1});
    const std::uint64_t d = stepDigest(step);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const auto t = static_cast<std::size_t>(r * kTileColumns + c);
            digest_[t] = extend(digest_[t], d);
            if (count_[t]++ == 0) first_[t] = index;
        }
}

bool FrameSteps::firstCovers(int tile) const {
    const std::uint32_t first = first_[static_cast<std::size_t>(tile)];
    if (first == kNoStep) return false;
    const DrawStep& s = steps_[first].step;
    const bool opaque = (s.kind == DrawStep::Blit && !s.keyed) || s.kind == DrawStep::Fill ||
                        s.kind == DrawStep::Pattern;
    return opaque && intersect(s.area, tileRect(tile)) == tileRect(tile);
}

void FrameSteps::changedTiles(const FrameSteps& before, std::vector<int>& changed) const {
    changed.clear();
    for (std::size_t t = 0; t < digest_.size(); ++t)
        if (digest_[t] != before.digest_[t] || count_[t] != before.count_[t])
            changed.push_back(static_cast<int>(t));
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
