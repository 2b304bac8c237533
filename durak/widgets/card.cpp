#include "card.h"

#include "animclock.h"
#include "pixels.h"
#include "rounding.h"

#include <QEnterEvent>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace durak {

// ---- TCustomCard ----------------------------------------------------------------------------

TCustomCard::TCustomCard(QWidget* parent) : QWidget(parent) {
    resize(59, 80);
    setMouseTracking(true); // move events without a button held, as the handlers expect
}

void TCustomCard::SetStretch(bool value) {
    stretch_ = value;
    updateOpaque();
    update();
}

void TCustomCard::SetPicture(const QImage& picture) {
    picture_ = picture;
    updateOpaque();
}

QRect TCustomCard::Bounds() const {
    const QRect g = geometry();
    if (g == placed_) return bounds_;
    const double s = scale_.S;
    const int l = static_cast<int>(std::lround(g.x() / s));
    const int t = static_cast<int>(std::lround(g.y() / s));
    return QRect(l, t, static_cast<int>(std::lround((g.x() + g.width()) / s)) - l,
                 static_cast<int>(std::lround((g.y() + g.height()) / s)) - t);
}

void TCustomCard::SetBounds(int left, int top, int width, int height) {
    const QRect now(left, top, width, height);
    const QRect onScreen = scale_.Rect(left, top, width, height);
    if (now == bounds_ && onScreen == geometry()) return;
    bounds_ = now;
    placed_ = onScreen;
    stale_ += geometry();
    setGeometry(onScreen);
    updateOpaque();
}

void TCustomCard::SetScale(double s) {
    if (s == scale_.S) return;
    bounds_ = Bounds();
    scale_.S = s;
    placed_ = scale_.Rect(bounds_.x(), bounds_.y(), bounds_.width(), bounds_.height());
    stale_ += geometry();
    setGeometry(placed_);
    updateOpaque();
    update();
}

void TCustomCard::Update() {
    // Moving a child leaves part of the parent uncovered; repainting the parent over the old
    // and the new place paints both the uncovered table and the card (and whatever lies on
    // it) before the animation sleeps.
    QWidget* parent = parentWidget();
    if (parent != nullptr && parent->isVisible())
        parent->repaint(stale_ + geometry());
    else
        repaint();
    stale_ = QRegion();
}

// The control fills its bounds only when the picture covers them; otherwise the parent
// shows through where nothing is painted.
void TCustomCard::updateOpaque() {
    // Compared on the screen: the picture's logical size times the scale against the widget.
    const QSize own = LogicalSize(picture_);
    const bool covers =
        !picture_.isNull() &&
        (stretch_ || (scale_.Px(own.width()) >= width() && scale_.Px(own.height()) >= height()));
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void TCustomCard::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // A picture made for the view scale and the screen (ForView) covers its place pixel for
    // pixel and is copied as it is; any other (a card being stretched by an animation, a
    // picture of another size) is resampled smoothly to the screen's pixels.
    const double k = picture_.devicePixelRatio();
    const QSizeF drawn =
        stretch_ ? QSizeF(size())
                 : QSizeF(picture_.width() / k * scale_.S, picture_.height() / k * scale_.S);
    const double screen = devicePixelRatioF();
    if (std::abs(drawn.width() * screen - picture_.width()) > 1e-6 ||
        std::abs(drawn.height() * screen - picture_.height()) > 1e-6)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), drawn), picture_);
}

void TCustomCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateOpaque();
}

QPoint TCustomCard::logicalPoint(const QPointF& p) const {
    return QPoint(static_cast<int>(std::floor(p.x() / scale_.S)),
                  static_cast<int>(std::floor(p.y() / scale_.S)));
}

void TCustomCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) leftPressed_ = true;
    const QPoint p = logicalPoint(event->position());
    if (OnMouseDown) OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TCustomCard::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = logicalPoint(event->position());
    const bool click = event->button() == Qt::LeftButton && leftPressed_ &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) leftPressed_ = false;
    if (OnMouseUp) OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
    if (click && OnClick) OnClick(this);
}

void TCustomCard::mouseDoubleClickEvent(QMouseEvent* event) {
    // Without a double-click handler the second press of a quick double click is a press
    // like any other, so it gives a click of its own.
    if (event->button() == Qt::LeftButton && OnDblClick) {
        OnDblClick(this);
        return;
    }
    mousePressEvent(event);
}

void TCustomCard::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = logicalPoint(event->position());
    if (OnMouseMove) OnMouseMove(this, event->buttons(), event->modifiers(), p.x(), p.y());
}

// ---- TCard ----------------------------------------------------------------------------------

TCard::TCard(QWidget* parent) : TCustomCard(parent) {}

void TCard::SetCardState(std::uint8_t State) {
    cardState_ = State;
    ShowSide();
}

void TCard::SetFace(const QImage& Graphic) {
    QImage face = ToBgr24(Graphic);
    const QSize own = LogicalSize(Graphic);
    if (turned_) {
        RotateBitmap(face, 90);
        SetBounds(Left(), Top(), own.height(), own.width());
    } else {
        SetBounds(Left(), Top(), own.width(), own.height());
    }
    face_ = face;
}

void TCard::SetBack(const QImage& Graphic) {
    QImage back = ToBgr24(Graphic);
    if (turned_) RotateBitmap(back, 90);
    back_ = back;
}

void TCard::SetSuitRank(std::uint8_t Suit, std::uint8_t Rank, std::uint8_t State) {
    const std::uint8_t code =
        Suit <= 4 ? static_cast<std::uint8_t>(Suit + 4 * (Rank - 2)) : std::uint8_t{53};
    SetCard(code, State);
}

void TCard::ShowSide() {
    if (cardState_ == 0)
        SetPicture(back_);
    else if (cardState_ == 1)
        SetPicture(face_);
    update();
}

void TCard::SetCard(std::uint8_t Code, std::uint8_t State) {
    code_ = Code;
    if (Code == 0) {
        suit_ = 0;
        rank_ = 0;
    } else if (Code > 52) {
        suit_ = 5;
        rank_ = 15;
    } else {
        suit_ = Code % 4 == 0 ? 4 : Code % 4;
        rank_ = static_cast<std::uint8_t>((Code - 1) / 4 + 2);
    }
    SetCardState(State);
}

void TCard::slideStepDone(int Delay) {
    // A slide moves its Step once per frame of the display: the step just painted stays on
    // the screen until the next frame (after the caller's own delay, 0 for every slide).
    CurrentAnimClock().Sleep(Delay);
    CurrentAnimClock().NextFrame(this);
}

void TCard::MoveTo(int X, int Y, int Delay, int Step, bool Flip) {
    if (Flip) showOtherSide();
    const int dx = Left() - X;
    const int dy = Top() - Y;
    // A step of 0 or less would never arrive; such a card goes straight to the target.
    const double distance = std::sqrt(double(dx) * dx + double(dy) * dy);
    const int n = Step > 0 ? RoundHalfEven(RoundHalfEven(distance) / double(Step)) : 0;
    if (n > 0) {
        const int ex = RoundHalfEven(double(dx) / n);
        const int ey = RoundHalfEven(double(dy) / n);
        for (int i = 0; i < n; ++i) {
            SetBounds(Left() - ex, Top() - ey, Width(), Height());
            Update();
            slideStepDone(Delay);
        }
    }
    // Whatever the rounding, the card ends exactly on the target.
    SetBounds(X, Y, Width(), Height());
    Update();
}

void TCard::MoveTurning(int X, int Y, int Delay, int Step) {
    const int dx = Left() - X;
    const int dy = Top() - Y;
    const double distance = std::sqrt(double(dx) * dx + double(dy) * dy);
    const int n = Step > 0 ? RoundHalfEven(RoundHalfEven(distance / 2) / double(Step)) : 0;
    if (n <= 1) {
        // Too short a way to narrow and widen: the card just shows its other side.
        showOtherSide();
    } else {
        SetStretch(true);
        const int c = Width() / n;
        const int W = Width();
        const int ex = RoundHalfEven(double(dx) / n / 2);
        const int ey = RoundHalfEven(double(dy) / n / 2);
        for (int i = 0; i < n; ++i) {
            SetBounds(Left() - ex, Top() - ey, Width() - c, Height());
            Update();
            slideStepDone(Delay);
        }
        SetBounds(Left(), Top(), 1, Height());
        showOtherSide();
        Update();
        for (int i = 0; i < n; ++i) {
            SetBounds(Left() - ex, Top() - ey, Width() + c, Height());
            Update();
            slideStepDone(Delay);
        }
        SetBounds(Left(), Top(), W, Height());
        SetStretch(false);
    }
    SetBounds(X, Y, Width(), Height());
    Update();
}

void TCard::TurnOver(int Delay, bool Horizontal) {
    SetStretch(true);
    const int start = Horizontal ? Left() : Top();
    const int size = Horizontal ? Width() : Height();
    const int a = size / 20;
    // Moves the leading edge by `edge` and changes the size by `grow` along the chosen axis.
    auto step = [&](int edge, int grow) {
        if (Horizontal)
            SetBounds(Left() + edge, Top(), Width() + grow, Height());
        else
            SetBounds(Left(), Top() + edge, Width(), Height() + grow);
        Update();
        CurrentAnimClock().Sleep(Delay);
    };
    for (int i = 0; i < 10; ++i) step(a, -2 * a);
    SetCardState(cardState_ == 1 ? 0 : 1);
    for (int i = 0; i < 10; ++i) step(-a, 2 * a);
    if (Horizontal)
        SetBounds(start, Top(), size, Height());
    else
        SetBounds(Left(), start, Width(), size);
    SetStretch(false);
}

void TCard::Rotate() {
    SetBounds(Left(), Top(), Height(), Width());
    // Back and forth by opposite quarter turns, so two rotations give the first pictures back.
    const int angle = turned_ ? 270 : 90;
    RotateBitmap(back_, angle);
    RotateBitmap(face_, angle);
    turned_ = !turned_;
    ShowSide();
}

void TCard::SetPileDepth(int depth) {
    if (depth == pileDepth_) return;
    pileDepth_ = depth;
    update();
}

void TCard::paintEvent(QPaintEvent* event) {
    TCustomCard::paintEvent(event);
    if (pileDepth_ <= 0 || cardState_ != 0 || turned_ || Picture().isNull()) return;
    const QColor edge = pileDepth_ == 1       ? QColor(52, 46, 40)
                        : pileDepth_ % 4 == 0 ? QColor(196, 192, 180)
                                              : QColor(240, 237, 228);
    // The card above lies one unit up and right, so the edge is one unit wide on the screen
    // (what it overlaps of the card above stays hidden under that card).
    const int e = std::max(1, static_cast<int>(std::ceil(Scale() - 1e-9)));
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, e, height()), edge);
    painter.fillRect(QRect(0, height() - e, width(), e), edge);
}

// ---- THotCard -------------------------------------------------------------------------------

THotCard::THotCard(QWidget* parent) : TCard(parent) {}

void THotCard::SetHotMouse(bool Value) {
    hotMouse_ = Value;
    if (!Value) ShowFace();
}

void THotCard::SetHotMouseColor(TColor Value) {
    hotMouseColor_ = Value;
}

namespace {

// The ring of the keyboard's focus: a band in a blue that no face, back or table colour uses,
// with a light line outside it so that it reads on dark tables too. Mouse events pass through.
class FocusRing final : public QWidget {
public:
    explicit FocusRing(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("KeyFocusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    double band = 3;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 200));
        painter.drawRoundedRect(r, band * 1.5, band * 1.5);
        const double line = std::max(1.0, band / 3);
        painter.setBrush(QColor(0, 96, 255));
        painter.drawRoundedRect(r.adjusted(line, line, -line, -line), band, band);
    }
};

} // namespace

THotCard::~THotCard() {
    delete ring_.data();
}

void THotCard::SetKeyFocus(bool Value) {
    if (Value == keyFocus_) return;
    keyFocus_ = Value;
    if (keyFocus_ && ring_ == nullptr && parentWidget() != nullptr)
        ring_ = new FocusRing(parentWidget());
    placeRing();
}

void THotCard::placeRing() {
    if (ring_ == nullptr) return;
    if (!keyFocus_) {
        ring_->hide();
        return;
    }
    auto* ring = static_cast<FocusRing*>(ring_.data());
    const int b = std::max(2, static_cast<int>(std::lround(KeyFocusBand * Scale())));
    ring->band = b;
    ring->setGeometry(geometry().adjusted(-b, -b, b, b));
    ring->stackUnder(this);
    ring->show();
}

bool THotCard::event(QEvent* event) {
    // Raised or lowered, the card takes its ring along, just under it.
    if (event->type() == QEvent::ZOrderChange && keyFocus_ && ring_ != nullptr)
        ring_->stackUnder(this);
    return TCard::event(event);
}

void THotCard::moveEvent(QMoveEvent* event) {
    TCard::moveEvent(event);
    placeRing();
}

void THotCard::resizeEvent(QResizeEvent* event) {
    TCard::resizeEvent(event);
    placeRing();
}

void THotCard::ShowFace() {
    if (CardState() != 1) return;
    SetPicture(Face());
    update();
}

void THotCard::DrawCaption(const QString& Text, TColor FontColor, TColor BackColor, int FontSize,
                           bool Bold) {
    const QString text = Text.left(10);
    if (hotMouse_) SetHotMouse(false);
    QImage picture = Picture();
    if (picture.isNull()) return;

    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSize(FontSize > 0 ? FontSize : 1);
    font.setBold(Bold);
    {
        QPainter painter(&picture);
        painter.setFont(font);
        const QFontMetrics metrics = painter.fontMetrics();
        const int textWidth = metrics.horizontalAdvance(text);
        const int textHeight = metrics.height();
        const int x = (Width() - textWidth) / 2;
        const int y = (Height() - textHeight) / 2;
        // The band runs from column 1 up to (not including) column Width - 1.
        painter.fillRect(QRect(1, y, Width() - 2, textHeight), ToQColor(BackColor));
        painter.setPen(ToQColor(FontColor));
        painter.drawText(x, y + metrics.ascent(), text);
    }
    SetPicture(picture);
    update();
}

void THotCard::enterEvent(QEnterEvent* event) {
    TCard::enterEvent(event);
    if (!hotMouse_ || CardState() != 1) return;
    SetPicture(TintBitmap(Picture(), hotMouseColor_));
    update();
}

void THotCard::leaveEvent(QEvent* event) {
    TCard::leaveEvent(event);
    if (hotMouse_) ShowFace();
}

} // namespace durak
