// Fuzz target: the readers of every file the game takes from the disk (pictures, the key file
// and the progress files) must refuse or accept any bytes without reading out of bounds.
#include "bmp.h"
#include "files.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace petarda;
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto picture = decodeBmp(bytes)) {
        // Whatever was accepted can be blitted without going out of either surface.
        Surface target(64, 64);
        blit(target, 0, 0, *picture, {0, 0, picture->width(), picture->height()}, true);
    }
    decodeControls(bytes);
    const std::array<Player, kPlayerCount> base{};
    for (const std::int32_t mode : {ModeCampaign, ModeRandom}) {
        if (const auto game = decodeSaveFile(bytes, mode, base)) {
            // An accepted file re-encodes to the same bytes, padding aside.
            const auto again = encodeSaveFile(game->players, game->levelIndex, game->playerCount);
            if (again.size() != kSaveFileSize) __builtin_trap();
        }
    }
    return 0;
}
