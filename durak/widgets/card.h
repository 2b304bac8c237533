#pragma once
// The playing card on the table: a control that paints one picture, the card's face or its
// back. A card can slide across its parent in steps, turn over in place or while sliding,
// lie a quarter turn rotated (the trump card under the talon), and a hot card tints itself
// while the mouse is over it.
//
//   TCustomCard  the painted picture
//   TCard        face, back, card code and the animations
//   THotCard     mouse highlight and caption
//
// The animations are synchronous: every step moves the card, repaints it at once and sleeps
// through the animation clock (animclock.h); a slide's step then waits for the display's next
// frame, so a slide moves its Step pixels a frame. No other window message is handled
// meanwhile.

#include "tcolor.h"
#include "viewscale.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace durak {

class TCustomCard;

using TNotifyEvent = std::function<void(TCustomCard* Sender)>;
using TMouseEvent = std::function<void(TCustomCard* Sender, Qt::MouseButton Button,
                                       Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TCustomCard* Sender, Qt::MouseButtons Buttons,
                                           Qt::KeyboardModifiers Shift, int X, int Y)>;

// Pictures may carry a device pixel ratio (a picture at twice the size has ratio 2): their
// logical size is what counts for the card's size, and they are painted at the screen's
// resolution.
class TCustomCard : public QWidget {
public:
    explicit TCustomCard(QWidget* parent = nullptr);

    // What the control paints.
    const QImage& Picture() const { return picture_; }
    // Paints Picture scaled to the control's bounds instead of at its own size.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);

    // Bounds in logical units; the widget lies at them times the view scale.
    int Left() const { return Bounds().x(); }
    int Top() const { return Bounds().y(); }
    int Width() const { return Bounds().width(); }
    int Height() const { return Bounds().height(); }
    // A card moved or resized as a plain widget takes its units from where it now lies.
    QRect Bounds() const;
    void SetBounds(int left, int top, int width, int height);
    // The view scale (widget pixels per logical unit); the card keeps its logical bounds.
    double Scale() const { return scale_.S; }
    void SetScale(double s);
    // Repaints at once whatever moved or changed: the area the card left and where it is now.
    void Update();

    // Handlers; an empty one is no handler. A click is a left press and release on the card.
    // Mouse positions are in logical units.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

protected:
    void SetPicture(const QImage& picture);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void updateOpaque();
    QPoint logicalPoint(const QPointF& p) const;

    QImage picture_;
    QRect bounds_{0, 0, 59, 80}; // logical bounds ...
    QRect placed_{0, 0, 59, 80}; // ... and the widget geometry they were given
    ViewScale scale_;
    bool stretch_ = false;
    bool leftPressed_ = false;
    QRegion stale_; // parent area left behind by moves not yet repainted
};

class TCard : public TCustomCard {
public:
    explicit TCard(QWidget* parent = nullptr);

    // The card code (4 * (rank - 2) + suit) and what it says; 0 for a new card.
    std::uint8_t Code() const { return code_; }
    std::uint8_t Suit() const { return suit_; }
    std::uint8_t Rank() const { return rank_; }
    const QImage& Face() const { return face_; }
    const QImage& Back() const { return back_; }
    // 0 shows the back, 1 the face; other values leave the picture as it is.
    std::uint8_t CardState() const { return cardState_; }
    // True while the card lies a quarter turn rotated.
    bool Turned() const { return turned_; }

    virtual void SetCardState(std::uint8_t State);
    // Takes a new face and resizes the card to it (width and height swapped when the card is
    // turned, the face rotated to match). Does not repaint: show a side afterwards.
    virtual void SetFace(const QImage& Graphic);
    // Takes a new back (rotated when the card is turned); no resize, no repaint.
    virtual void SetBack(const QImage& Graphic);
    virtual void SetSuitRank(std::uint8_t Suit, std::uint8_t Rank, std::uint8_t State);
    virtual void ShowSide();
    virtual void SetCard(std::uint8_t Code, std::uint8_t State);
    // Slides to (X, Y) in steps of about Step pixels, sleeping Delay ms after each; with Flip
    // the card first shows its other side.
    virtual void MoveTo(int X, int Y, int Delay, int Step, bool Flip);
    // Slides to (X, Y) while turning over: narrowing to one pixel half-way, where it changes
    // side, and widening again.
    virtual void MoveTurning(int X, int Y, int Delay, int Step);
    // Turns over in place, narrowing the width (Horizontal) or the height, in 2 x 10 steps.
    virtual void TurnOver(int Delay, bool Horizontal);
    // A quarter turn: width and height swap, face and back turn, Turned toggles.
    virtual void Rotate();

    // The card's place in the talon counted from the lowest card (1), or 0 for a card that is
    // not under the talon's top. Each card of the talon lies one pixel up and right of the one
    // below, so only the left and bottom edge of a lower card show: such a card paints that
    // edge as the side of a stack of cards (light paper with a faint line every few cards),
    // and the lowest card a dark one, the pile's thin shadow on the table.
    int PileDepth() const { return pileDepth_; }
    void SetPileDepth(int depth);

protected:
    void paintEvent(QPaintEvent* event) override;

    // The side not shown now, for the animations that show the other side.
    void showOtherSide() { SetCardState(cardState_ == 0 ? 1 : 0); }
    // After each step of a slide: the delay, then the wait for the display's next frame.
    void slideStepDone(int Delay);

private:
    std::uint8_t code_ = 0;
    std::uint8_t suit_ = 0;
    std::uint8_t rank_ = 0;
    std::uint8_t cardState_ = 0;
    bool turned_ = false;
    int pileDepth_ = 0;
    QImage face_;
    QImage back_;
};

class THotCard : public TCard {
public:
    explicit THotCard(QWidget* parent = nullptr);

    // While on, the face-up card tints in HotMouseColor when the mouse is over it.
    bool HotMouse() const { return hotMouse_; }
    TColor HotMouseColor() const { return hotMouseColor_; }

    virtual void SetHotMouse(bool Value);
    virtual void SetHotMouseColor(TColor Value);
    // Writes Text (at most 10 characters) on a band across the middle of the shown picture,
    // in a serif font. The caption stays until the next side is shown.
    virtual void DrawCaption(const QString& Text, TColor FontColor, TColor BackColor, int FontSize,
                             bool Bold);
    // Shows the plain face again when the card is face up.
    virtual void ShowFace();

    // The keyboard's focus: while it is set, a ring KeyFocusBand logical units wide lies around
    // the card on its parent, just under the card, so nothing is drawn over the face and the
    // rank and suit in its corners stay whole at every size.
    static constexpr double KeyFocusBand = 3.0;
    bool KeyFocus() const { return keyFocus_; }
    void SetKeyFocus(bool Value);
    // The ring while the focus is set, else null.
    const QWidget* KeyFocusRing() const { return keyFocus_ ? ring_ : nullptr; }
    ~THotCard() override;

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void placeRing();

    bool hotMouse_ = false;
    bool keyFocus_ = false;
    QPointer<QWidget> ring_; // a sibling, made at the first focus (the parent may delete it first)
    TColor hotMouseColor_ = clYellow;
};

} // namespace durak
