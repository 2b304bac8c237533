#pragma once
// Resource-only libraries of the card game: PE files that hold bitmaps (RT_BITMAP, by
// name), strings (RT_STRING, by id, UTF-16) and wave sounds (type "WAVE", by name).
// Every library file is untrusted input: a person may point the interface dialog at any
// file, so the reader checks every offset, size and count and refuses what does not fit.
//
// Plain C++: no Qt or SDL here, so the rules and the tests can use it headless.

#include "resformat.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace durak::platform {

// A 24-bit picture, rows top-down, 3 bytes a pixel in blue, green, red order, no row
// padding (stride is width * 3).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 3; }
    const std::uint8_t* row(int y) const {
        return pixels.data() + static_cast<std::size_t>(y) * width * 3;
    }
};

// The largest picture of a kind that a library may hold: anything larger than the game's own
// libraries hold is refused before it is decoded. Every picture may come drawn at up to
// four times its width and height (resformat.h); the caps are the largest of those.
struct PictureCap {
    int width, height;
};
// Card faces and backs: 59 x 80 or 71 x 96.
inline constexpr PictureCap kCardPictureCap{resformat::kLargestPictureScale * 71,
                                            resformat::kLargestPictureScale * 96};
// Desk pictures: tiles of 160 pixels.
inline constexpr PictureCap kDeskPictureCap{resformat::kLargestPictureScale * 160,
                                            resformat::kLargestPictureScale * 160};
// Any other picture (the bar texture, suit tiles, menu pictures).
inline constexpr PictureCap kOtherPictureCap{1024, 1024};

class ResLib {
public:
    // Opens a library by file name as the program finds it: a name with a folder part is
    // taken as it stands; a bare name is looked for in the game's data folders (beside the
    // program, then the installed share folder). Gives nothing when the file cannot be found,
    // read or parsed.
    static std::unique_ptr<ResLib> open(const std::string& fileName);
    // The same, looking for a bare name in `folders`, in order.
    static std::unique_ptr<ResLib> open(const std::string& fileName,
                                        const std::vector<std::filesystem::path>& folders);
    // Opens a library from bytes already in memory (tests, the fuzzer).
    static std::unique_ptr<ResLib> fromBytes(std::vector<std::uint8_t> bytes);

    ~ResLib();
    ResLib(const ResLib&) = delete;
    ResLib& operator=(const ResLib&) = delete;

    // A bitmap by resource name (names ignore case), or nothing when absent, broken or larger
    // than `cap`.
    std::optional<Bitmap> loadBitmap(std::string_view name,
                                     PictureCap cap = kOtherPictureCap) const;
    // A string by id as it arrives in a buffer of `bufferChars` UTF-16 units: at most
    // bufferChars - 1 units; empty when the id is absent.
    std::u16string loadString(unsigned id, std::size_t bufferChars = 50) const;
    // The same, as UTF-8.
    std::string loadStringUtf8(unsigned id, std::size_t bufferChars = 50) const;
    // The bytes of a "WAVE" resource by name, or nothing when absent.
    std::optional<std::vector<std::uint8_t>> loadWave(std::string_view name) const;

    // Whether a bitmap of that name is present, without decoding it (the interface dialog
    // asks for "BK1", "DT7"). A name "#123" stands for the numeric id 123, here and above.
    bool hasBitmap(std::string_view name) const;

private:
    ResLib();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace durak::platform
