// Writing pictures as uncompressed 24-bit BMP files, bottom-up rows padded to four bytes,
// the form the game's sprite loader reads.
#pragma once

#include <QImage>
#include <string>

namespace pdata {

// Writes `image` (any format; alpha is dropped) to `path`. Returns false on an I/O error.
bool writeBmp24(const std::string& path, const QImage& image);

} // namespace pdata
