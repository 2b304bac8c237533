#pragma once
// A button that carries a colour: its caption beside a swatch of the colour in one of ten
// shapes. A click opens the colour dialog with the colour preset; a confirmed choice
// becomes the button's colour and raises OnColorChange.

#include "tcolor.h"

#include <QPushButton>
#include <QRect>

#include <functional>
#include <vector>

namespace durak {

// Shapes of the swatch.
enum TVid {
    vbKvadrat, // square
    vb3Up,     // triangle, base at the top
    vb3Dn,     // triangle, base at the bottom
    vb3Left,   // triangle pointing left
    vb3Right,  // triangle pointing right
    vbSkosh,   // the square cut along its diagonal with a gap
    vbRomb,    // rhombus
    vbKrug,    // circle
    vbKvKrug,  // square with round corners
    vbStar     // star of 5..10 points
};
// Side of the swatch.
enum TLorR { lrLeft, lrRight };
// Points of the star: 5 + the value.
enum TVidStar { vs5, vs6, vs7, vs8, vs9, vs10 };

class TColBtn : public QPushButton {
public:
    using TNotify = std::function<void(TColBtn* Sender)>;

    explicit TColBtn(QWidget* parent = nullptr);
    explicit TColBtn(const QString& caption, QWidget* parent = nullptr);

    TColor BtnColor() const { return btnColor_; }
    TVid Vid() const { return vid_; }
    TLorR LorR() const { return lorR_; }
    TVidStar VidStar() const { return vidStar_; }

    virtual void SetVid(TVid Value);
    // Setting the colour by program raises no event.
    virtual void SetBtnColor(TColor Value);
    virtual void SetLorR(TLorR Value);
    virtual void SetVidStar(TVidStar Value);

    // Raised by a click, before the colour dialog opens.
    TNotify OnClick;
    // Raised after the user confirmed a colour in the dialog.
    TNotify OnColorChange;

    // Where the swatch and the caption go on a button of Width by Height pixels; the
    // rectangles exclude their right and bottom edges.
    struct Layout {
        QRect swatch;
        QRect caption;
    };
    static Layout LayoutFor(int Width, int Height, bool Pressed, TLorR Side);
    // Corners of a star of N points around (Cx, Cy), starting with the top point.
    static std::vector<QPoint> StarCorners(int N, int Cx, int Cy, int Ro);
    // Outline of the swatch's shape inside (L, T)-(R, B), as the drawing fills it; empty for
    // the shapes drawn as a rectangle, ellipse or rounded rectangle.
    static std::vector<std::vector<QPoint>> ShapePolygons(TVid Vid, TVidStar Star, int L, int T,
                                                          int R, int B);

    // The click: OnClick first, then the colour dialog.
    virtual void Click();

protected:
    // Asks the user for a colour, starting from Color; True when the user confirmed.
    virtual bool ChooseColor(TColor& Color);

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TColor btnColor_ = clYellow;
    TVid vid_ = vbKrug;
    TLorR lorR_ = lrRight;
    TVidStar vidStar_ = vs5;
};

} // namespace durak
