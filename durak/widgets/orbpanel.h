#pragma once
// Panels that paint their own background.
//
//   TOrbPanel   the card table and the bars around it: a plain colour, a vertical two-colour
//               gradient, a vertical rainbow or a picture repeated as tiles, inside a frame
//               two pixels wide. The inside is built once into a strip at most 128 pixels
//               wide (or one picture wide) and copied across the panel.
//   TPictPanel  a panel that leaves its painting to a handler (the about box's animation).
//
// FillGradient and FillRainbow work on any picture, so the menus can draw previews with them.

#include "tcolor.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <functional>

class QPainter;

namespace durak {

class TOrbPanel : public QWidget {
public:
    explicit TOrbPanel(QWidget* parent = nullptr);

    // 0 plain colour, 1 gradient, 2 picture tiles, 3 rainbow.
    std::uint8_t FillMode() const { return fillMode_; }
    TColor TopColor() const { return topColor_; }
    TColor BottomColor() const { return bottomColor_; }
    int Bright() const { return bright_; }
    TColor BColor() const { return bColor_; }
    TColor Color() const { return color_; }
    const QImage& Strip() const { return strip_; }
    int TileHeight() const { return tileHeight_; }
    bool StripDirty() const { return stripDirty_; }

    // The gradient's colours; the panel repaints only while it shows the gradient.
    virtual void SetTopColor(TColor Value);
    virtual void SetBottomColor(TColor Value);
    // Clamped to -10..10; the panel repaints only while it shows the rainbow.
    virtual void SetBright(int Value);
    // Modes 0, 1 and 3; a picture (mode 2) comes only through SetPicture.
    virtual void SetFillMode(std::uint8_t Mode);
    // Takes a copy of the picture (cut to the inside) and shows it as tiles. The cut is made
    // at the panel's present size and kept, so call it once the panel has its size.
    virtual void SetPicture(const QImage& Picture);
    void SetBColor(TColor Value);
    void SetColor(TColor Value);

    // Fills the whole picture with a vertical gradient from Color1 in the top row towards
    // Color2 (the last row stops one step short of it). An empty picture is left alone.
    static void FillGradient(TColor Color1, TColor Color2, QImage& Bitmap);
    // Fills the whole picture with a vertical rainbow, red at the top through yellow, green,
    // cyan and blue to magenta; Bright -10..10 darkens or pales it (outside: 0). Pictures
    // 10 rows high or less are left alone.
    static void FillRainbow(int Bright, QImage& Bitmap);

    // Copies the strip across the inside of the panel, TileWidth columns at a time.
    void TileStrip(QPainter& Canvas, int TileWidth);

    // Handlers; an empty one is no handler. A click is a left press and release on the panel.
    using TNotify = std::function<void(TOrbPanel* Sender)>;
    TNotify OnClick;
    TNotify OnDblClick;
    TNotify OnResize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void rebuildPictureColumn();

    std::uint8_t fillMode_ = 0;
    TColor color_ = clBtnFace;
    TColor topColor_ = clBtnFace;
    TColor bottomColor_ = clBtnFace;
    int bright_ = 0;
    TColor bColor_ = clWhite;
    QImage strip_;
    // The strip in the screen's pixel layout, made again whenever the strip changes, so
    // that the tiles are plain block copies.
    QPixmap tiles_;
    qint64 tilesKey_ = 0;
    int tileHeight_ = -1;
    bool stripDirty_ = true;
    bool pressed_ = false;
};

class TPictPanel : public QWidget {
public:
    using TOrbPaintEvent = std::function<void(TPictPanel* Sender)>;

    explicit TPictPanel(QWidget* parent = nullptr);

    // True: the panel shows its own picture; False: the OnOrbPaint handler paints it.
    bool DDrawPanel() const { return dDrawPanel_; }
    void SetDDrawPanel(bool Value);

    // The panel's own picture, empty unless its user fills it.
    QImage& Picture() { return picture_; }

    // Called from the panel's painting while DDrawPanel is False; it draws through Canvas().
    TOrbPaintEvent OnOrbPaint;
    // The painter of the panel while OnOrbPaint runs, null at any other time.
    QPainter* Canvas() const { return canvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool dDrawPanel_ = true;
    QImage picture_;
    QPainter* canvas_ = nullptr;
};

} // namespace durak
