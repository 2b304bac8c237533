#include "animclock.h"
#include "card.h"
#include "pixels.h"
#include "testapp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <memory>
#include <vector>

namespace durak {
namespace {

// What the card looked like when an animation step went to sleep.
struct Frame {
    QRect bounds;
    int delay;
    int state;
    bool stretch;
    int paints;
};

// A card that counts how often it was painted.
class CountingCard : public THotCard {
public:
    using THotCard::THotCard;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* e) override {
        ++paints;
        THotCard::paintEvent(e);
    }
};

// Records every sleep instead of waiting.
class FakeClock : public AnimClock {
public:
    CountingCard* card = nullptr;
    std::vector<Frame> frames;
    int pumps = 0;
    void Sleep(int ms) override {
        frames.push_back({card->geometry(), ms, card->CardState(), card->Stretch(), card->paints});
    }
    void ProcessMessages() override { ++pumps; }
    // The display frames waited for, each noted as the number of sleeps before it.
    std::vector<std::size_t> displayFrames;
    void NextFrame(const QWidget* shownOn) override {
        EXPECT_EQ(shownOn, card);
        displayFrames.push_back(frames.size());
    }
};

// A synthetic face: one colour with a mark in the top-left corner, so turns are visible.
QImage MakeFace(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_BGR888);
    image.fill(colour);
    image.setPixelColor(0, 0, QColor(1, 2, 3));
    image.setPixelColor(1, 0, QColor(4, 5, 6));
    return image;
}

QImage Rotated(QImage image, int angle) {
    RotateBitmap(image, angle);
    return image;
}

class CardTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApp();
        table = std::make_unique<QWidget>();
        table->resize(640, 480);
        card = new CountingCard(table.get());
        clock.card = card;
        face = MakeFace(59, 80, QColor(250, 250, 240));
        back = MakeFace(59, 80, QColor(20, 40, 160));
        card->SetFace(face);
        card->SetBack(back);
        card->SetCard(17, 0);
    }

    // Shows the table on the offscreen screen so repaints really paint.
    void ShowTable() {
        table->show();
        QCoreApplication::processEvents();
    }

    std::vector<QPoint> Positions() const {
        std::vector<QPoint> points;
        for (const auto& f : clock.frames) points.push_back(f.bounds.topLeft());
        return points;
    }

    std::unique_ptr<QWidget> table;
    CountingCard* card = nullptr;
    FakeClock clock;
    ScopedAnimClock useClock{clock};
    QImage face, back;
};

TEST_F(CardTest, NewCardHasTheDefaults) {
    THotCard fresh(table.get());
    EXPECT_EQ(fresh.size(), QSize(59, 80));
    EXPECT_EQ(fresh.Code(), 0);
    EXPECT_EQ(fresh.Suit(), 0);
    EXPECT_EQ(fresh.Rank(), 0);
    EXPECT_EQ(fresh.CardState(), 0);
    EXPECT_FALSE(fresh.Turned());
    EXPECT_FALSE(fresh.Stretch());
    EXPECT_FALSE(fresh.HotMouse());
    EXPECT_EQ(fresh.HotMouseColor(), clYellow);
    EXPECT_TRUE(fresh.Face().isNull());
    EXPECT_TRUE(fresh.Picture().isNull());
}

TEST_F(CardTest, CodeGivesSuitAndRank) {
    const struct {
        int code, suit, rank;
    } cases[] = {{0, 0, 0},   {17, 1, 6},  {20, 4, 6},  {41, 1, 12},
                 {52, 4, 14}, {53, 5, 15}, {255, 5, 15}};
    for (const auto& c : cases) {
        card->SetCard(static_cast<std::uint8_t>(c.code), 1);
        EXPECT_EQ(card->Suit(), c.suit) << c.code;
        EXPECT_EQ(card->Rank(), c.rank) << c.code;
    }
    card->SetSuitRank(2, 11, 0);
    EXPECT_EQ(card->Code(), 38);
    EXPECT_EQ(card->CardState(), 0);
    card->SetSuitRank(7, 3, 1);
    EXPECT_EQ(card->Code(), 53);
    EXPECT_EQ(card->Rank(), 15);
}

TEST_F(CardTest, StateChoosesThePictureAndOtherStatesKeepIt) {
    EXPECT_EQ(card->Picture(), back);
    card->SetCardState(1);
    EXPECT_EQ(card->Picture(), face);
    card->SetCardState(2);
    EXPECT_EQ(card->Picture(), face);
    card->SetCardState(0);
    card->SetCardState(7);
    EXPECT_EQ(card->Picture(), back);

    // Even a state that keeps the picture repaints the card.
    ShowTable();
    const int paints = card->paints;
    card->SetCardState(2);
    QCoreApplication::processEvents();
    EXPECT_GT(card->paints, paints);
}

struct MoveCase {
    QPoint from, to;
    int step;
    std::vector<QPoint> steps; // where the card is at each sleep
};

TEST_F(CardTest, MoveToStepsAndEndsOnTheTarget) {
    const MoveCase cases[] = {
        {{0, 0}, {5, 0}, 10, {}},                                   // round(0.5) = 0: a jump
        {{0, 0}, {6, 0}, 10, {{6, 0}}},                             // one step
        {{0, 0}, {25, 0}, 10, {{12, 0}, {24, 0}}},                  // n = round(2.5) = 2, ex = 12
        {{0, 0}, {35, 0}, 10, {{9, 0}, {18, 0}, {27, 0}, {36, 0}}}, // n = 4, overshoot mended
        {{100, 100}, {70, 60}, 10, {{94, 92}, {88, 84}, {82, 76}, {76, 68}, {70, 60}}},
        {{0, 0}, {10, 10}, 4, {{2, 2}, {4, 4}, {6, 6}, {8, 8}}}, // 14 / 4 = 3.5 -> 4; -2.5 -> -2
        {{50, 50}, {50, 50}, 10, {}},
        {{0, 0}, {300, 0}, 0, {}}, // a step of 0 goes straight there rather than hang
    };
    for (const auto& c : cases) {
        card->move(c.from);
        clock.frames.clear();
        card->MoveTo(c.to.x(), c.to.y(), 3, c.step, false);
        EXPECT_EQ(Positions(), c.steps)
            << "to " << c.to.x() << "," << c.to.y() << " step " << c.step;
        for (const auto& f : clock.frames) EXPECT_EQ(f.delay, 3);
        EXPECT_EQ(card->pos(), c.to);
        EXPECT_EQ(card->size(), QSize(59, 80));
        EXPECT_EQ(card->CardState(), 0);
    }
}

TEST_F(CardTest, MoveToWithFlipShowsTheOtherSideBeforeMoving) {
    for (int from : {0, 1, 2}) {
        card->SetCardState(static_cast<std::uint8_t>(from));
        const int expected = from == 0 ? 1 : 0;
        clock.frames.clear();
        card->move(0, 0);
        card->MoveTo(40, 0, 0, 10, true);
        ASSERT_EQ(clock.frames.size(), 4u);
        EXPECT_EQ(clock.frames.front().state, expected) << "from " << from;
        EXPECT_EQ(card->Picture(), expected == 1 ? face : back);
        // A jump (no steps) still flips.
        card->MoveTo(43, 0, 0, 10, true);
        EXPECT_EQ(card->CardState(), expected == 1 ? 0 : 1);
    }
}

struct TurningCase {
    int distance, step;
    std::vector<int> xs, widths; // at each sleep
};

TEST_F(CardTest, MoveTurningNarrowsAndWidensOrJustTurns) {
    const TurningCase cases[] = {
        {20, 10, {}, {}},                            // n = 1: turn and jump
        {10, 10, {}, {}},                            // n = round(0.5) = 0
        {40, 10, {10, 20, 30, 40}, {30, 1, 30, 59}}, // n = 2, c = 29
        {30, 10, {8, 16, 24, 32}, {30, 1, 30, 59}},  // round(1.5) = 2, ex = round(7.5) = 8
        {50, 10, {12, 24, 36, 48}, {30, 1, 30, 59}}, // round(2.5) = 2, ex = round(12.5) = 12
        {120, 20, {20, 40, 60, 80, 100, 120}, {40, 21, 2, 20, 39, 58}}, // n = 3, c = 19
    };
    for (const auto& c : cases) {
        card->SetCardState(0);
        card->move(0, 10);
        clock.frames.clear();
        card->MoveTurning(c.distance, 10, 5, c.step);
        std::vector<int> xs, widths;
        for (const auto& f : clock.frames) {
            xs.push_back(f.bounds.x());
            widths.push_back(f.bounds.width());
            EXPECT_EQ(f.delay, 5);
            EXPECT_TRUE(f.stretch);
        }
        EXPECT_EQ(xs, c.xs) << "distance " << c.distance;
        EXPECT_EQ(widths, c.widths) << "distance " << c.distance;
        const std::size_t n = clock.frames.size() / 2;
        for (std::size_t i = 0; i < clock.frames.size(); ++i)
            EXPECT_EQ(clock.frames[i].state, i < n ? 0 : 1)
                << "distance " << c.distance << " sleep " << i;
        EXPECT_EQ(card->CardState(), 1);
        EXPECT_EQ(card->geometry(), QRect(c.distance, 10, 59, 80));
        EXPECT_FALSE(card->Stretch());
    }
}

struct TurnOverCase {
    QSize size;
    bool horizontal;
    QRect at10, at20; // bounds at the 10th and the 20th sleep, starting at (100, 100)
};

TEST_F(CardTest, TurnOverChangesSideHalfWayAndRestoresTheBounds) {
    const TurnOverCase cases[] = {
        {{59, 80}, true, {120, 100, 19, 80}, {100, 100, 59, 80}}, // a = 2
        {{59, 80}, false, {100, 140, 59, 0}, {100, 100, 59, 80}}, // a = 4
        {{19, 80}, true, {100, 100, 19, 80}, {100, 100, 19, 80}}, // a = 0: no narrowing
        {{61, 25}, true, {130, 100, 1, 25}, {100, 100, 61, 25}},  // a = 3
    };
    for (const auto& c : cases) {
        card->SetCardState(1);
        card->setGeometry(QRect(QPoint(100, 100), c.size));
        clock.frames.clear();
        card->TurnOver(10, c.horizontal);
        ASSERT_EQ(clock.frames.size(), 20u);
        EXPECT_EQ(clock.frames[9].bounds, c.at10) << c.size.width() << " " << c.horizontal;
        EXPECT_EQ(clock.frames[19].bounds, c.at20) << c.size.width() << " " << c.horizontal;
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(clock.frames[i].state, i < 10 ? 1 : 0);
            EXPECT_EQ(clock.frames[i].delay, 10);
            EXPECT_TRUE(clock.frames[i].stretch);
        }
        EXPECT_EQ(card->geometry(), QRect(QPoint(100, 100), c.size));
        EXPECT_FALSE(card->Stretch());
        EXPECT_EQ(card->CardState(), 0);
    }
    // Any state other than 1 turns to the face.
    card->SetCardState(2);
    card->TurnOver(0, true);
    EXPECT_EQ(card->CardState(), 1);
}

TEST_F(CardTest, EveryAnimationStepIsPaintedBeforeItsSleep) {
    ShowTable();
    card->SetCardState(1);
    card->move(0, 0);
    QCoreApplication::processEvents();
    card->MoveTo(200, 0, 0, 10, false);
    card->MoveTurning(0, 100, 0, 10);
    card->TurnOver(0, true);
    ASSERT_GT(clock.frames.size(), 20u);
    int before = 0;
    for (const auto& f : clock.frames) {
        EXPECT_GT(f.paints, before) << "at " << f.bounds.x() << "," << f.bounds.y();
        before = f.paints;
    }
}

// A slide waits for the display's next frame after every step it paints (after the step's
// own delay), so it lasts one frame a step; turning over in place waits for no frame.
TEST_F(CardTest, EverySlideStepWaitsForTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void()> animate;
        std::size_t frames;
    };
    const Case cases[] = {
        {"MoveTo 4 steps", [this] { card->MoveTo(35, 0, 0, 10, false); }, 4},
        {"MoveTo a jump", [this] { card->MoveTo(5, 0, 0, 10, true); }, 0},
        {"MoveTurning 2 x 2 steps", [this] { card->MoveTurning(40, 0, 0, 10); }, 4},
        {"MoveTurning too short to narrow", [this] { card->MoveTurning(20, 0, 0, 10); }, 0},
        {"TurnOver", [this] { card->TurnOver(10, true); }, 0},
    };
    for (const Case& c : cases) {
        card->move(0, 0);
        clock.frames.clear();
        clock.displayFrames.clear();
        c.animate();
        ASSERT_EQ(clock.displayFrames.size(), c.frames) << c.name;
        // Each frame follows the sleep of its own step.
        for (std::size_t i = 0; i < c.frames; ++i)
            EXPECT_EQ(clock.displayFrames[i], i + 1) << c.name;
    }
}

// The frame period follows the display's refresh rate, and the deadlines lie one period
// apart whatever the drawing of a step took, unless a whole period has gone by.
TEST(FramePacer, PeriodsAndDeadlines) {
    struct Rate {
        double hz;
        long long ns;
    };
    const double nan = std::nan("");
    for (const Rate& r :
         {Rate{60, 16666667}, Rate{50, 20000000}, Rate{144, 6944444}, Rate{0, 16666667},
          Rate{-1, 16666667}, Rate{nan, 16666667}, Rate{1e9, 16666667}, Rate{20, 50000000}})
        EXPECT_EQ(FramePacer::PeriodNs(r.hz), r.ns) << r.hz;

    const long long p = 1000;
    struct Step {
        long long now, deadline;
    };
    // The first frame one period from now; a step drawn within its frame keeps the grid; a
    // step that took longer than a frame starts the grid again from now.
    const Step steps[] = {{5000, 6000},   {6200, 7000},   {7999, 8000},  {8000, 9000},
                          {10500, 11500}, {11500, 12500}, {20000, 21000}};
    FramePacer pacer;
    for (const Step& s : steps) EXPECT_EQ(pacer.NextDeadline(s.now, p), s.deadline) << s.now;
}

TEST_F(CardTest, TwoRotationsRestoreSizeAndPictures) {
    card->move(30, 40);
    card->SetCardState(1);
    card->Rotate();
    EXPECT_TRUE(card->Turned());
    EXPECT_EQ(card->geometry(), QRect(30, 40, 80, 59));
    EXPECT_EQ(card->Face(), Rotated(face, 90));
    EXPECT_EQ(card->Back(), Rotated(back, 90));
    EXPECT_EQ(card->Picture(), card->Face());
    card->Rotate();
    EXPECT_FALSE(card->Turned());
    EXPECT_EQ(card->geometry(), QRect(30, 40, 59, 80));
    EXPECT_EQ(card->Face(), face);
    EXPECT_EQ(card->Back(), back);
    EXPECT_EQ(card->Picture(), face);
}

TEST_F(CardTest, ReskinningATurnedCardKeepsItTurned) {
    card->Rotate();
    const QImage newFace = MakeFace(71, 96, QColor(200, 255, 200));
    const QImage newBack = MakeFace(71, 96, QColor(90, 0, 0));
    card->SetFace(newFace);
    card->SetBack(newBack);
    EXPECT_EQ(card->size(), QSize(96, 71));
    EXPECT_EQ(card->Face(), Rotated(newFace, 90));
    EXPECT_EQ(card->Back(), Rotated(newBack, 90));
    // Setting the pictures does not show them yet.
    EXPECT_EQ(card->Picture(), Rotated(back, 90));
    card->ShowSide();
    EXPECT_EQ(card->Picture(), Rotated(newBack, 90));
    // Back to upright: the new pictures come back as they were given.
    card->Rotate();
    EXPECT_EQ(card->Face(), newFace);
    EXPECT_EQ(card->size(), QSize(71, 96));

    // An upright card takes the face's size; the back does not resize.
    card->SetBack(MakeFace(10, 10, Qt::red));
    EXPECT_EQ(card->size(), QSize(71, 96));
}

void SendEnter(QWidget* w) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(w, &enter);
}

void SendLeave(QWidget* w) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w, &leave);
}

TEST_F(CardTest, HotCardTintsOnlyWhenHotAndFaceUp) {
    QImage black(59, 80, QImage::Format_BGR888);
    black.fill(Qt::black);
    card->SetFace(black);
    const struct {
        bool hot;
        int state;
        bool tinted;
    } cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}, {true, 2, false}};
    for (const auto& c : cases) {
        card->SetHotMouse(c.hot);
        card->SetCardState(static_cast<std::uint8_t>(c.state));
        const QImage shown = card->Picture();
        SendEnter(card);
        if (c.tinted) {
            EXPECT_EQ(card->Picture().pixelColor(30, 40), QColor(89, 89, 0));
        } else {
            EXPECT_EQ(card->Picture(), shown) << c.hot << " " << c.state;
        }
        SendLeave(card);
        EXPECT_EQ(card->Picture(), shown);
    }
    // The colour is taken at the next entry.
    card->SetHotMouse(true);
    card->SetCardState(1);
    card->SetHotMouseColor(clAqua);
    SendEnter(card);
    EXPECT_EQ(card->Picture().pixelColor(0, 79), QColor(0, 89, 89));
    // Switching hot off while tinted shows the plain face.
    card->SetHotMouse(false);
    EXPECT_EQ(card->Picture(), black);
    SendEnter(card);
    EXPECT_EQ(card->Picture(), black);
}

TEST_F(CardTest, CaptionIsABandAcrossTheMiddleOfThePictureOnly) {
    QImage white(59, 80, QImage::Format_BGR888);
    white.fill(Qt::white);
    card->SetFace(white);
    card->SetCardState(1);
    card->SetHotMouse(true);
    SendEnter(card); // tinted: the caption switches hot off and writes on the plain face

    card->DrawCaption("Ab", clBlack, clRed, 10, true);
    EXPECT_FALSE(card->HotMouse());
    const QImage& p = card->Picture();
    EXPECT_EQ(card->Face(), white);

    // Find the band: rows whose column 1 is red.
    int top = -1, bottom = -1;
    for (int y = 0; y < 80; ++y)
        if (p.pixelColor(1, y) == QColor(255, 0, 0)) {
            if (top < 0) top = y;
            bottom = y;
        }
    ASSERT_GE(top, 0);
    const int h = bottom - top + 1;
    EXPECT_EQ(top, (80 - h) / 2);
    EXPECT_GT(h, 8);
    int dark = 0;
    for (int y = 0; y < 80; ++y) {
        const bool inBand = y >= top && y <= bottom;
        EXPECT_EQ(p.pixelColor(0, y), QColor(Qt::white)) << y; // the edge columns stay
        EXPECT_EQ(p.pixelColor(58, y), QColor(Qt::white)) << y;
        EXPECT_EQ(p.pixelColor(57, y), inBand ? QColor(255, 0, 0) : QColor(Qt::white)) << y;
        for (int x = 1; x < 58; ++x) {
            const QColor c = p.pixelColor(x, y);
            if (!inBand)
                EXPECT_EQ(c, QColor(Qt::white)) << x << "," << y;
            else if (c.red() < 128)
                ++dark;
        }
    }
    EXPECT_GT(dark, 10); // the letters are written

    // Only ten characters are written.
    const QImage ten = [&] {
        card->ShowSide();
        card->DrawCaption("ABCDEFGHIJ", clBlack, clWhite, 8, false);
        return card->Picture();
    }();
    card->ShowSide();
    card->DrawCaption("ABCDEFGHIJKLMNOP", clBlack, clWhite, 8, false);
    EXPECT_EQ(card->Picture(), ten);

    // Showing a side wipes the caption.
    card->ShowSide();
    EXPECT_EQ(card->Picture(), white);
}

TEST_F(CardTest, PaintsThePictureAtItsSizeOrStretched) {
    QImage small(20, 30, QImage::Format_BGR888);
    small.fill(QColor(0, 0, 255));
    card->SetFace(small);
    card->SetCardState(1);
    card->resize(40, 60);
    const QImage plain = card->grab().toImage();
    EXPECT_EQ(plain.pixelColor(10, 10), QColor(0, 0, 255));
    EXPECT_NE(plain.pixelColor(30, 50), QColor(0, 0, 255));
    card->SetStretch(true);
    const QImage stretched = card->grab().toImage();
    EXPECT_EQ(stretched.pixelColor(30, 50), QColor(0, 0, 255));
    EXPECT_EQ(stretched.pixelColor(39, 59), QColor(0, 0, 255));
}

TEST_F(CardTest, AtAViewScaleTheCardKeepsItsUnitsAndPaintsTheSharpPicturePixelForPixel) {
    // A face at twice the size whose every pixel tells where it is.
    QImage sharp(118, 160, QImage::Format_BGR888);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 118; ++x) sharp.setPixelColor(x, y, QColor(2 * x, y, 100));
    sharp.setDevicePixelRatio(2.0);
    card->SetBounds(30, 40, 59, 80);
    card->SetFace(sharp);
    card->SetCardState(1);
    EXPECT_EQ(QSize(card->Width(), card->Height()), QSize(59, 80)); // its logical size
    EXPECT_EQ(card->geometry(), QRect(30, 40, 59, 80));

    card->SetScale(2.0);
    EXPECT_EQ(card->Left(), 30);
    EXPECT_EQ(card->geometry(), QRect(60, 80, 118, 160));
    const QImage shot = card->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(118, 160));
    for (int y = 0; y < 160; y += 7)
        for (int x = 0; x < 118; x += 5)
            ASSERT_EQ(shot.pixelColor(x, y), sharp.pixelColor(x, y)) << x << "," << y;

    // Moves and turns work in units; the widget follows at the scale.
    card->MoveTo(100, 50, 0, 40, false);
    EXPECT_EQ(card->Left(), 100);
    EXPECT_EQ(card->geometry().topLeft(), QPoint(200, 100));
    card->Rotate();
    EXPECT_EQ(QSize(card->Width(), card->Height()), QSize(80, 59));
    EXPECT_EQ(card->geometry().size(), QSize(160, 118));
    EXPECT_EQ(card->Face().devicePixelRatio(), 2.0);
    card->Rotate();
    EXPECT_EQ(card->Face().size(), QSize(118, 160));

    // Back to scale 1: the sharp picture is drawn at the card's units.
    card->SetScale(1.0);
    EXPECT_EQ(card->geometry(), QRect(100, 50, 59, 80));
    EXPECT_EQ(card->grab().toImage().size(), QSize(59, 80));
}

// The keyboard's focus is a ring around the card, under it on the table: nothing is drawn
// over the face, so its corner index stays whole; the ring follows the card when it moves,
// is raised or changes scale, and goes with the focus.
TEST_F(CardTest, TheKeyboardFocusIsARingAroundTheCardNotOverIt) {
    ShowTable();
    auto* other = new CountingCard(table.get()); // a card that comes to lie above
    other->SetFace(face);
    other->SetCard(18, 1);
    other->SetBounds(300, 300, 59, 80);
    card->SetCardState(1);
    struct Case {
        double scale;
        QPoint at;
    };
    for (const Case& c : {Case{1.0, {100, 100}}, Case{3.0, {60, 50}}}) {
        SCOPED_TRACE(c.scale);
        card->SetScale(c.scale);
        card->SetBounds(c.at.x(), c.at.y(), 59, 80);
        const QImage plain = card->grab().toImage();
        card->SetKeyFocus(true);
        const QWidget* ring = card->KeyFocusRing();
        ASSERT_NE(ring, nullptr);
        const int band = static_cast<int>(std::lround(THotCard::KeyFocusBand * c.scale));
        EXPECT_EQ(ring->geometry(), card->geometry().adjusted(-band, -band, band, band));
        EXPECT_EQ(card->grab().toImage(), plain) << "the face is untouched";
        QCoreApplication::processEvents();
        const QImage shown = table->grab().toImage();
        const QRect g = card->geometry();
        // Blue just outside each side of the card, the face itself inside.
        for (const QPoint p : {QPoint(g.left() - band / 2 - 1, g.center().y()),
                               QPoint(g.right() + band / 2 + 1, g.center().y()),
                               QPoint(g.center().x(), g.top() - band / 2 - 1),
                               QPoint(g.center().x(), g.bottom() + band / 2 + 1)}) {
            const QColor seen = shown.pixelColor(p);
            EXPECT_GT(seen.blue(), 200) << p.x() << "," << p.y();
            EXPECT_LT(seen.red(), 60) << p.x() << "," << p.y();
        }
        EXPECT_EQ(shown.copy(g), plain.scaled(g.size()).convertToFormat(shown.format()))
            << "the card lies over its ring";

        // Moved under another card and raised again: the ring stays just under the card.
        card->SetBounds(290, 290, 59, 80);
        other->raise();
        EXPECT_EQ(ring->geometry(), card->geometry().adjusted(-band, -band, band, band));
        card->raise();
        const QObjectList& order = table->children();
        EXPECT_EQ(order.indexOf(ring) + 1, order.indexOf(card));
        card->SetKeyFocus(false);
        EXPECT_EQ(card->KeyFocusRing(), nullptr);
        EXPECT_FALSE(ring->isVisible());
    }
}

TEST_F(CardTest, APileCardShowsItsLeftAndBottomEdgeAsTheSideOfAStack) {
    // Face down in the pile: the left column and bottom row are paper-light, every fourth
    // card's a little greyer, the lowest card's dark; the rest of the back is untouched.
    struct Case {
        int depth;
        int maxSum, minSum; // bounds on red + green + blue of the edge pixels
    };
    const QColor blue(20, 40, 160);
    for (const Case c :
         {Case{2, 765, 660}, Case{3, 765, 660}, Case{4, 640, 520}, Case{1, 200, 0}}) {
        SCOPED_TRACE(c.depth);
        card->SetPileDepth(c.depth);
        const QImage img = card->grab().toImage();
        for (const QPoint at : {QPoint(0, 40), QPoint(0, 0), QPoint(30, 79), QPoint(58, 79)}) {
            const QColor e = img.pixelColor(at);
            const int sum = e.red() + e.green() + e.blue();
            EXPECT_LE(sum, c.maxSum) << at.x() << "," << at.y();
            EXPECT_GE(sum, c.minSum) << at.x() << "," << at.y();
        }
        EXPECT_EQ(img.pixelColor(1, 40), blue);
        EXPECT_EQ(img.pixelColor(30, 78), blue);
        EXPECT_EQ(img.pixelColor(58, 40), blue); // right and top edges stay as drawn
        EXPECT_EQ(img.pixelColor(30, 0), blue);
    }
    // On a table scaled up the cards of the pile lie one unit apart, so the edge is one unit
    // wide on the screen.
    card->SetPileDepth(2);
    card->SetScale(2.0);
    {
        const QImage img = card->grab().toImage();
        ASSERT_EQ(img.size(), QSize(118, 160));
        for (const QPoint at : {QPoint(0, 80), QPoint(1, 80), QPoint(60, 158), QPoint(60, 159)})
            EXPECT_GT(img.pixelColor(at).red(), 200) << at.x() << "," << at.y();
        EXPECT_EQ(img.pixelColor(2, 80), blue);
        EXPECT_EQ(img.pixelColor(60, 157), blue);
    }
    card->SetScale(1.0);
    // Out of the pile, face up, or lying turned as the trump: the plain picture.
    card->SetPileDepth(0);
    EXPECT_EQ(card->grab().toImage().pixelColor(0, 40), blue);
    card->SetPileDepth(3);
    card->SetCardState(1);
    EXPECT_EQ(card->grab().toImage().pixelColor(0, 40), QColor(250, 250, 240));
    card->SetCardState(0);
    card->Rotate();
    EXPECT_EQ(card->grab().toImage().pixelColor(0, 30), blue);
}

TEST_F(CardTest, ClickIsALeftPressAndReleaseOnTheCard) {
    int clicks = 0;
    card->OnClick = [&](TCustomCard* sender) {
        EXPECT_EQ(sender, card);
        ++clicks;
    };
    auto send = [&](QEvent::Type type, Qt::MouseButton button, QPointF at) {
        QMouseEvent e(type, at, card->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
        QCoreApplication::sendEvent(card, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
    send(QEvent::MouseButtonRelease, Qt::LeftButton, {6, 6});
    EXPECT_EQ(clicks, 1);
    send(QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
    send(QEvent::MouseButtonRelease, Qt::LeftButton, {500, 6}); // released off the card
    EXPECT_EQ(clicks, 1);
    send(QEvent::MouseButtonPress, Qt::RightButton, {5, 5});
    send(QEvent::MouseButtonRelease, Qt::RightButton, {5, 5});
    EXPECT_EQ(clicks, 1);
    // The second press of a quick double click counts as a click when nobody takes doubles.
    send(QEvent::MouseButtonDblClick, Qt::LeftButton, {5, 5});
    send(QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5});
    EXPECT_EQ(clicks, 2);
    card->OnClick = nullptr; // no handler: nothing happens
    send(QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
    send(QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5});
}

} // namespace
} // namespace durak
