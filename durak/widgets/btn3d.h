#pragma once
// A push button drawn by the program: a rounded frame and a caption in two layers, a shadow
// and a face. Under the mouse the button looks raised and its caption lifts by one pixel up
// and left; pressed, the shadow moves one more pixel down and right.

#include "tcolor.h"

#include <QPushButton>

namespace durak {

class TBtn3d : public QPushButton {
public:
    explicit TBtn3d(QWidget* parent = nullptr);
    explicit TBtn3d(const QString& caption, QWidget* parent = nullptr);

    // Colour of the caption's face.
    TColor FCol() const { return fCol_; }
    // Colour of the caption's shadow.
    TColor BCol() const { return bCol_; }
    // Width and height of the corner ellipse of the frame.
    int Rad() const { return rad_; }
    // True while the mouse is over the button.
    bool Hot() const { return hot_; }

    virtual void SetFCol(TColor Value);
    virtual void SetBCol(TColor Value);
    // Repaints only when the value changes.
    virtual void SetRad(int Value);

    // Where the drawing puts the caption (its top-left corner) for the button's present
    // state, before the lift under the mouse and the press.
    QPoint CaptionOrigin() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TColor fCol_ = clHighlightText;
    TColor bCol_ = cl3DDkShadow;
    int rad_ = 1;
    bool hot_ = false;
};

} // namespace durak
