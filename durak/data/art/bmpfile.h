#pragma once
// Writing pictures as plain 24-bit Windows bitmaps (BITMAPINFOHEADER, bottom-up rows padded
// to four bytes), the form the resource packer and the card game read.

#include <QImage>
#include <string>

namespace durak::art {

// Writes `image` (any format; alpha is dropped) to `path`. False when the file cannot be
// written.
bool writeBmp24(const QImage& image, const std::string& path);

} // namespace durak::art
