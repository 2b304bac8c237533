#pragma once
// Pixel work on the 24-bit pictures of the cards: conversions between Qt's image and the
// resource reader's bitmap, quarter turns and the hot tint. All of it goes by scan line
// over blue, green, red bytes, three to a pixel.

#include "../platform/reslib.h"
#include "tcolor.h"

#include <QColor>
#include <QImage>

namespace durak {

// The Qt colour of a TColor (system colours resolved).
QColor ToQColor(TColor color);

// Any image as a 24-bit blue-green-red image; a null image stays null. Palette and
// high-colour images keep every pixel's colour.
QImage ToBgr24(const QImage& image);

// Conversions between the resource reader's bitmap and a 24-bit Qt image.
QImage ToQImage(const platform::Bitmap& bitmap);
platform::Bitmap ToBitmap(const QImage& image);

// Turns a picture in place by Angle degrees: 90 counter-clockwise (the right edge becomes
// the top), 180, 270 clockwise. Any other angle leaves it as it is. The result is 24-bit.
void RotateBitmap(QImage& Bitmap, int Angle);
void RotateBitmap(platform::Bitmap& Bitmap, int Angle);

// The highlight of a hot card: every channel becomes 65% of itself plus 35% of the tint's
// channel, truncated. The result is 24-bit.
QImage TintBitmap(const QImage& image, TColor tint);

} // namespace durak
