#pragma once
// A seven-segment number display drawn as polygons: the scores and the cards left in the
// talon on the side bar, the animation speed in the settings. The control takes the size
// of its picture.

#include "tcolor.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

namespace durak {

class TOrbLed : public QWidget {
public:
    explicit TOrbLed(QWidget* parent = nullptr);

    int Number() const { return number_; }
    // Cells, the sign cell included.
    int Digits() const { return digits_; }
    // Width of one cell; a cell is twice as high.
    int W1Digit() const { return w1Digit_; }
    // True reserves the first cell for the sign.
    bool Neg() const { return neg_; }
    // True shows 0 in the leading cells the number leaves free, False leaves them dark.
    bool HiNill() const { return hiNill_; }
    // Index 1 lit segments, 2 unlit segments, 3 background.
    TColor Col(int Index) const;
    TColor ACol() const { return aCol_; }
    TColor NACol() const { return naCol_; }
    TColor Back() const { return back_; }

    // Draws one cell into Cell, whose width is the cell width (height becomes twice that).
    // Code 0..9 a digit, -1 minus, -2 a dark cell; other codes draw nothing. Extra 0 nothing
    // more, 1 a lit point, 2 a dark point, 3 a lit colon, 4 a dark colon; a point or colon
    // widens the cell.
    virtual void DrawDigit(int Code, QImage& Cell, std::uint8_t Extra);
    // Composes the whole display into Picture, cells of CellWidth from left to right.
    virtual void DrawNumber(QImage& Picture, int CellWidth);

    virtual void SetNumber(int Value);
    virtual void SetDigits(int Value);
    virtual void SetW1Digit(int Value);
    virtual void SetNeg(bool Value);
    virtual void SetHiNill(bool Value);
    virtual void SetCol(int Index, TColor Value);
    void SetACol(TColor Value) { SetCol(1, Value); }
    void SetNACol(TColor Value) { SetCol(2, Value); }
    void SetBack(TColor Value) { SetCol(3, Value); }

    // The codes of the cells from left to right, as DrawNumber draws them.
    std::vector<int> CellCodes() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();

    int number_ = 0;
    int digits_ = 3;
    int w1Digit_ = 15;
    bool neg_ = true;
    bool hiNill_ = true;
    TColor aCol_ = RGB(32, 255, 32);
    TColor naCol_ = RGB(0, 80, 0);
    TColor back_ = clBlack;
};

} // namespace durak
