/*
 * Draws the number one cell at a time into images and shows the composed picture. CellCodes turns
 * number_, digits_, neg_ and hiNill_ into one code per cell, DrawDigit paints a code as seven
 * hexagonal segments over the background, and DrawNumber lays the cells side by side. Every setter
 * calls changed, which builds the picture to fit the widget to it and schedules a repaint;
 * paintEvent builds the picture again, draws it, and resizes once more if the size differs.
 */
#include "orbled.h"

#include "pixels.h"

#include <QPainter>

#include <cstdlib>
#include <string>
#include <vector>

namespace durak {
namespace {

// The order gives each segment its bit: Top is bit 0, LowerRight bit 6.
enum Segment { Top, Middle, Bottom, UpperLeft, UpperRight, LowerLeft, LowerRight };

// Lit segments of each code, as bits by Segment.
int litSegments(int code) {
    // Folds a list of segments into a mask; {UpperRight, LowerRight} gives 1<<4 | 1<<6, which is
    // 80.
    auto bits = [](std::initializer_list<Segment> s) {
        int mask = 0;
        for (Segment x : s) mask |= 1 << x;
        return mask;
    };
    switch (code) {
    case 0:
        return bits({Top, Bottom, UpperLeft, UpperRight, LowerLeft, LowerRight});
    case 1:
        return bits({UpperRight, LowerRight});
    case 2:
        return bits({Top, Middle, Bottom, UpperRight, LowerLeft});
    case 3:
        return bits({Top, Middle, Bottom, UpperRight, LowerRight});
    case 4:
        return bits({Middle, UpperLeft, UpperRight, LowerRight});
    case 5:
        return bits({Top, Middle, Bottom, UpperLeft, LowerRight});
    case 6:
        return bits({Top, Middle, Bottom, UpperLeft, LowerLeft, LowerRight});
    case 7:
        return bits({Top, UpperRight, LowerRight});
    case 8:
        // All seven low bits set: every segment lit.
        return 0x7F;
    case 9:
        return bits({Top, Middle, Bottom, UpperLeft, UpperRight, LowerRight});
    case -1:
        return bits({Middle});
    default:
        return 0; // -2: a dark cell
    }
}

} // namespace

TOrbLed::TOrbLed(QWidget* parent) : QWidget(parent) {
    // The picture covers every pixel of the widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A starting size, until the first paint or setter fits the widget to its picture (45 by 30
    // with the default three cells 15 wide).
    resize(45, 90);
}

// Any index but 1 or 2 gives the background.
TColor TOrbLed::Col(int Index) const {
    switch (Index) {
    case 1:
        return aCol_;
    case 2:
        return naCol_;
    default:
        return back_;
    }
}

void TOrbLed::DrawDigit(int Code, QImage& Cell, std::uint8_t Extra) {
    const int w = Cell.width();
    // On a bad width or code Cell is left as it came.
    if (w <= 0 || Code < -2 || Code > 9) return;
    const int h = 2 * w;
    // e is half the thickness of a segment: w/6 made odd, then halved. With w 15, 15/6 is 2, made
    // 3, halved to 1; with w 30, 5 stays odd and halves to 2.
    int e = w / 6;
    if (e % 2 == 0) ++e;
    e /= 2;
    // Centre lines of the segments; with w 15 and e 1, XL is 2, XR 12, YT 2, YM 15, YB 27.
    const int XL = e + 1, XR = w - 2 - e;
    const int YT = e + 1, YM = h / 2, YB = h - 2 - e;
    // A point or colon takes 2e+1 more columns on the right: 18 for w 15.
    const int cellWidth = Extra != 0 ? w + 2 * e + 1 : w;
    // Cell is replaced, so only its width was an input.
    Cell = QImage(cellWidth, h, QImage::Format_BGR888);
    Cell.fill(ToQColor(back_));

    QPainter p(&Cell);
    auto horizontal = [&](int Y) {
        // A hexagon e thick above and below Y, pointed at both ends so neighbouring segments meet
        // at their tips.
        const QPoint pts[] = {{XL + e + 1, Y - e}, {XR - e - 1, Y - e}, {XR - 1, Y},
                              {XR - e - 1, Y + e}, {XL + e + 1, Y + e}, {XL + 1, Y}};
        p.drawPolygon(pts, 6);
    };
    auto vertical = [&](int X, int Y1, int Y2) {
        const QPoint pts[] = {{X + e, Y1 + e + 1}, {X + e, Y2 - e - 1}, {X, Y2 - 1},
                              {X - e, Y2 - e - 1}, {X - e, Y1 + e + 1}, {X, Y1 + 1}};
        p.drawPolygon(pts, 6);
    };
    auto segment = [&](int s) {
        switch (s) {
        case Top:
            horizontal(YT);
            break;
        case Middle:
            horizontal(YM);
            break;
        case Bottom:
            horizontal(YB);
            break;
        case UpperLeft:
            vertical(XL, YT, YM);
            break;
        case UpperRight:
            vertical(XR, YT, YM);
            break;
        case LowerLeft:
            vertical(XL, YM, YB);
            break;
        default:
            vertical(XR, YM, YB);
            break;
        }
    };
    // A square from (x1, y1) to (x2, y2), both corners included.
    auto square = [&](int x1, int y1, int x2, int y2) {
        // drawRect with a pen covers one pixel more to the right and below, so the rectangle is
        // shrunk by one to end on (x2, y2).
        p.drawRect(QRect(QPoint(x1, y1), QPoint(x2, y2)).adjusted(0, 0, -1, -1));
    };
    // The point sits beside the bottom segment, starting at the cell's last column and running
    // into the extra ones.
    auto point = [&] { square(w - 1, YB - e, w - 1 + 2 * e, YB + e); };
    auto colon = [&] {
        square(w - 1, YM - 3 * e, w - 1 + 2 * e, YM - e);
        square(w - 1, YM + e, w - 1 + 2 * e, YM + 3 * e);
    };

    auto ink = [&](TColor c) {
        p.setPen(QPen(ToQColor(c), 0));
        p.setBrush(ToQColor(c));
    };
    // Every segment, and for Extra 1..4 the point or colon, is drawn unlit first, then the lit
    // ones over it; code -2 lights none.
    ink(naCol_);
    for (int s = Top; s <= LowerRight; ++s) segment(s);
    if (Extra == 1 || Extra == 2) point();
    if (Extra == 3 || Extra == 4) colon();

    ink(aCol_);
    const int lit = litSegments(Code);
    for (int s = Top; s <= LowerRight; ++s)
        if (lit & (1 << s)) segment(s);
    if (Extra == 1) point();
    if (Extra == 3) colon();
}

std::vector<int> TOrbLed::CellCodes() const {
    std::vector<int> codes;
    // Widened so that negating the lowest int does not overflow.
    const long long value = number_;
    const std::string s = std::to_string(value < 0 ? -value : value);
    int cells = std::max(digits_, 0);
    // Without neg_ a negative number shows only its digits.
    if (neg_ && cells > 0) {
        codes.push_back(number_ < 0 ? -1 : -2);
        --cells;
    }
    // Filled from the right; a number longer than the cells shows its last digits.
    for (int k = cells - 1; k >= 0; --k) {
        // Example: 7 in three cells gives positions -2, -1, 0, so 0, 0, 7 with hiNill_ or dark,
        // dark, 7 without; 1234 in three cells gives 2, 3, 4.
        const long long pos = static_cast<long long>(s.size()) - 1 - k;
        if (pos >= 0)
            codes.push_back(s[static_cast<size_t>(pos)] - '0');
        else
            codes.push_back(hiNill_ ? 0 : -2);
    }
    return codes;
}

void TOrbLed::DrawNumber(QImage& Picture, int CellWidth) {
    Picture = QImage();
    if (CellWidth <= 0) return;
    std::vector<QImage> cells;
    int total = 0;
    for (int code : CellCodes()) {
        // A one-row image only carries the width into DrawDigit, which replaces it.
        QImage cell(CellWidth, 1, QImage::Format_BGR888);
        DrawDigit(code, cell, 0);
        total += cell.width();
        cells.push_back(cell);
    }
    // With no cells (digits_ 0 or below) Picture stays null.
    if (cells.empty()) return;
    Picture = QImage(total, 2 * CellWidth, QImage::Format_BGR888);
    QPainter p(&Picture);
    int x = 0;
    for (const QImage& cell : cells) {
        p.drawImage(x, 0, cell);
        x += cell.width();
    }
}

// The picture is built only for its size; paintEvent draws it anew. A null picture shrinks the
// widget to 0 by 0.
void TOrbLed::changed() {
    QImage picture;
    DrawNumber(picture, w1Digit_);
    resize(picture.width(), picture.height());
    update();
}

void TOrbLed::SetNumber(int Value) {
    number_ = Value;
    changed();
}

void TOrbLed::SetDigits(int Value) {
    digits_ = Value;
    changed();
}

void TOrbLed::SetW1Digit(int Value) {
    w1Digit_ = Value;
    changed();
}

void TOrbLed::SetNeg(bool Value) {
    neg_ = Value;
    changed();
}

void TOrbLed::SetHiNill(bool Value) {
    hiNill_ = Value;
    changed();
}

void TOrbLed::SetCol(int Index, TColor Value) {
    if (Index == 1)
        aCol_ = Value;
    else if (Index == 2)
        naCol_ = Value;
    else if (Index == 3)
        back_ = Value;
    else
        return;
    // Reached only for indexes 1..3; any other changes nothing and skips the redraw.
    changed();
}

void TOrbLed::paintEvent(QPaintEvent*) {
    QImage picture;
    DrawNumber(picture, w1Digit_);
    // The display takes the size of its picture; a change of size repaints it once more.
    if (size() != picture.size()) resize(picture.size());
    if (picture.isNull()) return;
    QPainter p(this);
    p.drawImage(0, 0, picture);
}

} // namespace durak
