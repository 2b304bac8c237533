/*
 * Paints a panel with a two-pixel frame whose inside is a plain colour, a vertical gradient, a
 * rainbow or a tiled picture, and a second panel that shows a picture or hands its painting to a
 * callback. The panel keeps one strip image, strip_, no wider than the inside: fill modes 1 and 3
 * fill it at paint time, SetPicture fills it with a picture's top-left part, and TileStrip repeats
 * it across the inside through a cached pixmap. stripDirty_, set by the setters and by resizes,
 * tells paintEvent to build the strip again before drawing. Mouse presses and releases become
 * OnClick, double clicks OnDblClick.
 */
#include "orbpanel.h"

#include "pixels.h"
#include "rounding.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace durak {
namespace {

// Fills whole rows of a picture with one colour each: straight into the scan lines for the
// usual 24- and 32-bit layouts, through a painter for any other.
class RowFiller {
public:
    explicit RowFiller(QImage& image) : image_(image) {
        const auto f = image.format();
        // Only these layouts are written byte by byte; any other gets a painter held for the
        // filler's life, so the image must outlive the filler.
        direct_ = f == QImage::Format_BGR888 || f == QImage::Format_RGB888 ||
                  f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                  f == QImage::Format_ARGB32_Premultiplied;
        if (!direct_) painter_ = std::make_unique<QPainter>(&image_);
    }

    void fill(int row, int r, int g, int b) {
        const int w = image_.width();
        if (painter_) {
            painter_->fillRect(0, row, w, 1, QColor(r, g, b));
            return;
        }
        uchar* line = image_.scanLine(row);
        switch (image_.format()) {
        case QImage::Format_BGR888:
            // The two 24-bit layouts differ only in byte order: blue, green, red or red, green,
            // blue.
            for (int x = 0; x < w; ++x, line += 3) line[0] = b, line[1] = g, line[2] = r;
            break;
        case QImage::Format_RGB888:
            for (int x = 0; x < w; ++x, line += 3) line[0] = r, line[1] = g, line[2] = b;
            break;
        default:
            // One QRgb per pixel; qRgb sets alpha to 255, so rows stay opaque in the premultiplied
            // layout too.
            std::fill_n(reinterpret_cast<QRgb*>(line), w, qRgb(r, g, b));
            break;
        }
    }

private:
    QImage& image_;
    bool direct_ = false;
    std::unique_ptr<QPainter> painter_;
};

// Changes the height of a picture the way a bitmap does: the rows that stay keep their
// pixels, new rows start black.
void setHeightKeeping(QImage& image, int width, int height) {
    if (image.width() == width && image.height() == height) return;
    QImage resized(width, height, QImage::Format_BGR888);
    resized.fill(Qt::black);
    const int rows = std::min(height, image.height());
    // Three bytes per pixel, so both pictures must be in a 24-bit layout, as strip_ is.
    const int bytes = std::min(width, image.width()) * 3;
    for (int y = 0; y < rows; ++y) std::memcpy(resized.scanLine(y), image.constScanLine(y), bytes);
    // Kept so the resized strip still maps onto the same panel size.
    resized.setDevicePixelRatio(image.devicePixelRatio());
    image = resized;
}

// A length of the panel in the pixels of a picture of the given ratio.
int devicePx(int length, double ratio) {
    // Example: 101 panel pixels at ratio 1.25 give 126.25, rounded to 126.
    return static_cast<int>(std::lround(length * ratio));
}

} // namespace

TOrbPanel::TOrbPanel(QWidget* parent) : QWidget(parent) {
    // The painting covers the whole panel, so nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TOrbPanel::SetTopColor(TColor Value) {
    topColor_ = Value;
    stripDirty_ = true;
    // The strip is rebuilt at the next paint anyway; repainting now matters only while the
    // gradient is shown.
    if (fillMode_ == 1) update();
}

void TOrbPanel::SetBottomColor(TColor Value) {
    bottomColor_ = Value;
    stripDirty_ = true;
    if (fillMode_ == 1) update();
}

void TOrbPanel::SetBright(int Value) {
    // Clamped here, while FillRainbow itself treats an out-of-range value as 0.
    bright_ = std::clamp(Value, -10, 10);
    stripDirty_ = true;
    if (fillMode_ == 3) update();
}

void TOrbPanel::SetFillMode(std::uint8_t Mode) {
    // Mode 2 comes only from SetPicture, which first builds the strip it needs.
    if (Mode == 2) return;
    fillMode_ = Mode;
    stripDirty_ = true;
    update();
}

void TOrbPanel::SetPicture(const QImage& Picture) {
    // A picture made for a sharper screen (device pixel ratio above 1) is cut and tiled in
    // its own pixels and drawn at the panel's size.
    const QImage picture = ToBgr24(Picture);
    const double ratio = Picture.devicePixelRatio();
    // The inside, two frame pixels off each side, in the picture's own pixels; a 104 by 84 panel
    // at ratio 2 gives 200 by 160.
    const int inW = devicePx(std::max(width() - 4, 0), ratio);
    const int inH = devicePx(std::max(height() - 4, 0), ratio);
    // Only the first tileHeight_ rows carry the picture: a 300 by 100 picture on that panel gives
    // tileHeight_ 100 and a 200 by 160 strip, its lower rows black until rebuildPictureColumn
    // repeats the tile downwards.
    tileHeight_ = std::min(picture.height(), inH);
    const int w = picture.width() < inW ? picture.width() : inW;
    strip_ = QImage(w, inH, QImage::Format_BGR888);
    strip_.fill(Qt::black);
    for (int y = 0; y < tileHeight_; ++y)
        std::memcpy(strip_.scanLine(y), picture.constScanLine(y), static_cast<size_t>(w) * 3);
    strip_.setDevicePixelRatio(ratio);
    // Set directly, past SetFillMode, which refuses 2.
    fillMode_ = 2;
    stripDirty_ = true;
    update();
}

void TOrbPanel::SetBColor(TColor Value) {
    bColor_ = Value;
    stripDirty_ = true;
    update();
}

void TOrbPanel::SetColor(TColor Value) {
    color_ = Value;
    update();
}

void TOrbPanel::FillGradient(TColor Color1, TColor Color2, QImage& Bitmap) {
    if (Bitmap.isNull() || Bitmap.width() <= 0 || Bitmap.height() <= 0) return;
    const int H = Bitmap.height();
    const int r1 = GetRValue(Color1), g1 = GetGValue(Color1), b1 = GetBValue(Color1);
    // A step per row, so row i gets Color1 plus i/H of the difference and the last row stops one
    // step short of Color2: black to white over 4 rows gives 0, 64, 128, 191, 127.5 rounding to
    // the even 128.
    const double dr = (GetRValue(Color2) - r1) / static_cast<double>(H);
    const double dg = (GetGValue(Color2) - g1) / static_cast<double>(H);
    const double db = (GetBValue(Color2) - b1) / static_cast<double>(H);
    RowFiller rows(Bitmap);
    for (int i = 0; i < H; ++i)
        rows.fill(i, RoundHalfEven(r1 + i * dr), RoundHalfEven(g1 + i * dg),
                  RoundHalfEven(b1 + i * db));
}

void TOrbPanel::FillRainbow(int Bright, QImage& Bitmap) {
    // At least eleven rows, one per band, so band is never below 1.
    if (Bitmap.isNull() || Bitmap.height() <= 10 || Bitmap.width() <= 0) return;
    const int H = Bitmap.height();
    const double band = H / 11.0;
    // A band moves a channel by 128, two bands by 256, clamped to lo and hi so each stretch ends
    // at its limit.
    const double step = 128.0 / band;
    if (Bright < -10 || Bright > 10) Bright = 0;
    double lo = 0, hi = 255;
    // Bright 5 lifts lo to 50 for paler colours; Bright -5 lowers hi to 205 for darker ones.
    if (Bright > 0) lo = 10.0 * Bright;
    if (Bright < 0) hi = 255.0 + 10.0 * Bright;
    // Six stretches of two bands each move one channel between lo and hi, after a first
    // band of plain red.
    double a = hi, b = lo, c = lo;
    int j = 0;
    int R = 0, G = 0, B = 0;
    RowFiller rows(Bitmap);
    for (int i = 0; i < H; ++i) {
        // j advances at most one band per row and stays within 0..10, since i stays below 11
        // bands. Example: 110 rows give bands of 10 and steps of 12.8; rows 0..9 are red, row 10
        // adds green 13.
        if (i >= (j + 1) * band) ++j;
        // The stretches run red to yellow, to green, to cyan, to blue, to magenta.
        switch (j) {
        case 0:
            R = RoundHalfEven(hi), G = RoundHalfEven(lo), B = RoundHalfEven(lo);
            break;
        case 1:
        case 2:
            b = std::min(b + step, hi);
            R = RoundHalfEven(hi), G = RoundHalfEven(b), B = RoundHalfEven(lo);
            break;
        case 3:
        case 4:
            a = std::max(a - step, lo);
            R = RoundHalfEven(a), G = RoundHalfEven(hi), B = RoundHalfEven(lo);
            break;
        case 5:
        case 6:
            c = std::min(c + step, hi);
            R = RoundHalfEven(lo), G = RoundHalfEven(hi), B = RoundHalfEven(c);
            break;
        case 7:
        case 8:
            b = std::max(b - step, lo);
            R = RoundHalfEven(lo), G = RoundHalfEven(b), B = RoundHalfEven(hi);
            break;
        case 9:
        case 10:
            a = std::min(a + step, hi);
            R = RoundHalfEven(a), G = RoundHalfEven(lo), B = RoundHalfEven(hi);
            break;
        default:
            break; // the previous row's colour
        }
        rows.fill(i, R, G, B);
    }
}

void TOrbPanel::TileStrip(QPainter& Canvas, int TileWidth) {
    // Widths in the strip's own pixels; positions on the panel divided by its ratio.
    const double ratio = strip_.devicePixelRatio();
    const int inW = devicePx(width() - 4, ratio);
    if (TileWidth <= 0 || inW <= 0 || strip_.isNull()) return;
    // The pixmap is converted again only when strip_ has changed since, as its cache key tells.
    if (tiles_.isNull() || tilesKey_ != strip_.cacheKey()) {
        tiles_ = QPixmap::fromImage(strip_);
        tilesKey_ = strip_.cacheKey();
    }
    // Example: 300 inner pixels and a tile of 128 give two whole tiles and a last one 44 wide.
    const int count = inW / TileWidth;
    const int rest = inW % TileWidth;
    const int h = strip_.height();
    // At ratio 1 strip pixels are panel pixels, so tiles are copied unscaled; the offset 2 skips
    // the frame.
    if (ratio == 1.0) {
        for (int k = 0; k < count; ++k)
            Canvas.drawPixmap(2 + k * TileWidth, 2, tiles_, 0, 0, TileWidth, h);
        if (rest >= 1) Canvas.drawPixmap(2 + count * TileWidth, 2, tiles_, 0, 0, rest, h);
        return;
    }
    for (int k = 0; k <= count; ++k) {
        const int w = k < count ? TileWidth : rest;
        if (w < 1) break;
        // Positions and sizes divided by the ratio map strip pixels back onto the panel: at ratio
        // 2 a 128-pixel tile covers 64 panel pixels.
        Canvas.drawPixmap(QRectF(2 + k * TileWidth / ratio, 2, w / ratio, h / ratio), tiles_,
                          QRectF(0, 0, w, h));
    }
}

void TOrbPanel::rebuildPictureColumn() {
    const int h = devicePx(std::max(height() - 4, 0), strip_.devicePixelRatio());
    setHeightKeeping(strip_, strip_.width(), h);
    // Rows cut off by a short panel are gone until the next SetPicture.
    if (h < tileHeight_) tileHeight_ = h;
    // Cleared before the early return; with the height now fitted, an empty tile does not rebuild
    // at every paint.
    stripDirty_ = false;
    if (tileHeight_ <= 0 || strip_.isNull()) return;
    // Example: 160 rows and a tile of 100 give n 1 and rest 60, so rows 100..159 repeat rows
    // 0..59; the sources are always the first tile's rows.
    const int n = h / tileHeight_;
    const int rest = h % tileHeight_;
    const size_t bytes = static_cast<size_t>(strip_.width()) * 3;
    for (int k = 1; k < n; ++k)
        for (int y = 0; y < tileHeight_; ++y)
            std::memcpy(strip_.scanLine(k * tileHeight_ + y), strip_.constScanLine(y), bytes);
    for (int y = 0; y < rest; ++y)
        std::memcpy(strip_.scanLine(n * tileHeight_ + y), strip_.constScanLine(y), bytes);
}

void TOrbPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int W = width();
    const int H = height();
    // A frame two pixels wide.
    const QColor frame = ToQColor(bColor_);
    // Each edge is clamped, so a panel under two pixels wide or high is all frame.
    p.fillRect(0, 0, W, std::min(2, H), frame);
    p.fillRect(0, std::max(H - 2, 0), W, std::min(2, H), frame);
    p.fillRect(0, 0, std::min(2, W), H, frame);
    p.fillRect(std::max(W - 2, 0), 0, std::min(2, W), H, frame);
    if (W - 4 <= 0 || H - 4 <= 0) return;

    // A hidden panel learns of a resize only when it is next shown or grabbed, so a strip of
    // the wrong height is rebuilt as well.
    const bool stale = stripDirty_ || strip_.height() != devicePx(H - 4, strip_.devicePixelRatio());
    if (fillMode_ == 1 || fillMode_ == 3) {
        // The gradient or rainbow is computed for at most 128 columns and tiled across wider
        // panels; a new image has ratio 1, one panel pixel per strip pixel.
        if (stale || strip_.width() != std::min(W - 4, 128)) {
            strip_ = QImage(std::min(W - 4, 128), H - 4, QImage::Format_BGR888);
            if (fillMode_ == 1)
                FillGradient(topColor_, bottomColor_, strip_);
            else
                FillRainbow(bright_, strip_);
            stripDirty_ = false;
        }
        TileStrip(p, strip_.width());
    } else if (fillMode_ == 2) {
        // The picture strip keeps its width; only its height is fitted and its tile repeated.
        if (stale) rebuildPictureColumn();
        TileStrip(p, strip_.width());
    } else {
        // Any mode other than 1, 2 or 3 fills the inside with color_.
        p.fillRect(2, 2, W - 4, H - 4, ToQColor(color_));
    }
}

void TOrbPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Every fill depends on the size, so the strip is rebuilt at the next paint.
    stripDirty_ = true;
    if (OnResize) OnResize(this);
}

void TOrbPanel::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    // The press is taken, so that the release comes here as well.
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        event->accept();
    }
}

void TOrbPanel::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press here and the release inside the panel; a release outside drops
    // the press without a click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) pressed_ = false;
    QWidget::mouseReleaseEvent(event);
    if (click && OnClick) OnClick(this);
}

void TOrbPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base handler passes the double click on to mousePressEvent, so the release that follows
    // raises OnClick again as well.
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && OnDblClick) OnDblClick(this);
}

TPictPanel::TPictPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPictPanel::SetDDrawPanel(bool Value) {
    // An unchanged value repaints nothing.
    if (Value == dDrawPanel_) return;
    dDrawPanel_ = Value;
    update();
}

void TPictPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (dDrawPanel_) {
        // The picture is drawn at the top-left, unscaled.
        if (!picture_.isNull()) p.drawImage(0, 0, picture_);
        return;
    }
    if (!OnOrbPaint) return;
    // canvas_ points at the painter only during OnOrbPaint and is cleared after it, since the
    // painter ends with this call.
    canvas_ = &p;
    OnOrbPaint(this);
    canvas_ = nullptr;
}

} // namespace durak
