/*
 * Tests TBtn3d by its drawn pixels. Each test sizes a button, drives the hot and pressed states
 * with synthetic enter and leave events and setDown, grabs it through Shot, and reads exact
 * colours with RgbAt. Prepare gives the caption a fixed unsmoothed font and face and shadow
 * colours used nowhere else, so BoxOf can find each caption layer by colour alone.
 * PaintCounter::settle tells whether a change was followed by any paint.
 */
#include "btn3d.h"
#include "panelhelp.h"

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QFont>

#include <functional>
#include <optional>

namespace durak {
namespace {

using test::PaintCounter;
using test::Rgb;
using test::RgbAt;
using test::Shot;

class Btn3dTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureApp(); }
};

void Enter(QWidget& w) {
    // All three positions are the same point, which lies inside every button these tests size.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&w, &enter);
}
void Leave(QWidget& w) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w, &leave);
}

// The smallest rectangle holding every pixel of one colour, if any.
std::optional<QRect> BoxOf(const QImage& image, Rgb colour) {
    // Grows one matching pixel at a time and stays empty when the colour never occurs, which the
    // disabled test relies on.
    std::optional<QRect> box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (RgbAt(image, x, y) == colour)
                box = box ? box->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
    return box;
}

// A button with a crisp caption in colours found nowhere else in the picture.
void Prepare(TBtn3d& button) {
    QFont font("DejaVu Sans");
    font.setPixelSize(19);
    font.setBold(true);
    // Without antialiasing the caption's pixels are exactly the face or shadow colour, so BoxOf's
    // exact match finds them.
    font.setStyleStrategy(QFont::NoAntialias);
    button.setFont(font);
    button.setText("Take");
    // 92x31 fixes the frame test's sample points: column 46 is mid-width, row 15 is mid-height,
    // and columns 90 and 91 are the last two.
    button.resize(92, 31);
    // clRed and clBlue resolve to (255,0,0) and (0,0,255), the colours BoxOf searches for.
    button.SetFCol(clRed);
    button.SetBCol(clBlue);
}

TEST_F(Btn3dTest, NewButtonDefaults) {
    TBtn3d button;
    EXPECT_EQ(button.FCol(), clHighlightText);
    EXPECT_EQ(button.BCol(), cl3DDkShadow);
    EXPECT_EQ(button.Rad(), 1);
    EXPECT_FALSE(button.Hot());
}

TEST_F(Btn3dTest, HotFollowsTheMouseAndRepaints) {
    TBtn3d button("OK");
    button.resize(80, 30);
    PaintCounter paints(&button);
    Enter(button);
    EXPECT_TRUE(button.Hot());
    // Entering and leaving must each be followed by a paint, since Hot changes the drawing.
    EXPECT_GT(paints.settle(), 0);
    Leave(button);
    EXPECT_FALSE(button.Hot());
    EXPECT_GT(paints.settle(), 0);
}

TEST_F(Btn3dTest, WritesStoreAndRepaintTheRadiusOnlyWhenItChanges) {
    struct Case {
        const char* name;
        std::function<void(TBtn3d&)> write;
        std::function<bool(const TBtn3d&)> stored;
        bool repaints;
    };
    // Only writing the unchanged radius expects no repaint. Writing the same face colour again
    // still repaints.
    const Case cases[] = {
        {"face colour", [](TBtn3d& b) { b.SetFCol(RGB(255, 255, 128)); },
         [](const TBtn3d& b) { return b.FCol() == RGB(255, 255, 128); }, true},
        {"same face colour", [](TBtn3d& b) { b.SetFCol(clHighlightText); },
         [](const TBtn3d& b) { return b.FCol() == clHighlightText; }, true},
        {"shadow colour", [](TBtn3d& b) { b.SetBCol(clBlack); },
         [](const TBtn3d& b) { return b.BCol() == clBlack; }, true},
        {"radius", [](TBtn3d& b) { b.SetRad(20); }, [](const TBtn3d& b) { return b.Rad() == 20; },
         true},
        {"same radius", [](TBtn3d& b) { b.SetRad(1); },
         [](const TBtn3d& b) { return b.Rad() == 1; }, false},
        {"font", [](TBtn3d& b) { b.setFont(QFont("DejaVu Serif", 15)); },
         [](const TBtn3d&) { return true; }, true},
        {"enabled", [](TBtn3d& b) { b.setEnabled(false); },
         [](const TBtn3d& b) { return !b.isEnabled(); }, true},
    };
    // A new button per case keeps one write's pending paints from counting toward the next case.
    for (const auto& c : cases) {
        TBtn3d button("OK");
        button.resize(80, 30);
        PaintCounter paints(&button);
        c.write(button);
        EXPECT_TRUE(c.stored(button)) << c.name;
        EXPECT_EQ(paints.settle() > 0, c.repaints) << c.name;
    }
}

TEST_F(Btn3dTest, CaptionLiftsUnderTheMouseAndItsShadowSinksWhenPressed) {
    struct Case {
        const char* name;
        bool hot, pressed;
        QPoint face, shadow; // offsets from the caption's place
    };
    const Case cases[] = {
        {"idle", false, false, {0, 0}, {1, 1}},
        {"hot", true, false, {-1, -1}, {0, 0}},
        {"hot and pressed", true, true, {-1, -1}, {1, 1}},
        {"pressed", false, true, {0, 0}, {2, 2}},
    };
    // The face of an idle button gives the caption's place.
    TBtn3d reference;
    Prepare(reference);
    // The idle face box is the reference for every case's offsets, so no font metrics are needed.
    const auto idleFace = BoxOf(Shot(reference), {255, 0, 0});
    ASSERT_TRUE(idleFace);
    for (const auto& c : cases) {
        TBtn3d button;
        Prepare(button);
        if (c.hot) Enter(button);
        // setDown comes after Enter so the hot-and-pressed case holds both states when the grab is
        // taken.
        button.setDown(c.pressed);
        const QImage shot = Shot(button);
        const auto face = BoxOf(shot, {255, 0, 0});
        const auto shadow = BoxOf(shot, {0, 0, 255});
        ASSERT_TRUE(face && shadow) << c.name;
        // The face is drawn whole, so its top-left shows the shift, e.g. (-1,-1) when hot.
        EXPECT_EQ(face->topLeft(), idleFace->topLeft() + c.face) << c.name;
        // The face covers most of the shadow: its lower right edge shows where it lies.
        EXPECT_EQ(shadow->bottomRight(), idleFace->bottomRight() + c.shadow) << c.name;
    }
}

TEST_F(Btn3dTest, CaptionIsCentredWithHalvesTowardsZero) {
    TBtn3d button;
    Prepare(button);
    const QFontMetrics fm(button.font());
    const int cx = fm.horizontalAdvance("Take"), cy = fm.height();
    // Integer halves of the free space. With a 10-pixel button the free space is negative, and C++
    // division truncates towards zero, e.g. -7/2 = -3, not -4.
    EXPECT_EQ(button.CaptionOrigin(), QPoint((92 - cx) / 2, (31 - cy) / 2));
    button.resize(10, 10); // caption wider than the button: negative halves go towards zero
    EXPECT_EQ(button.CaptionOrigin(), QPoint((10 - cx) / 2, (10 - cy) / 2));
}

TEST_F(Btn3dTest, FrameLooksFlatRaisedSunkenOrDisabled) {
    const Rgb white{255, 255, 255}, grey{0x80, 0x80, 0x80}, face{0xD4, 0xD0, 0xC8};
    struct Case {
        const char* name;
        bool hot, pressed, enabled;
        Rgb top0, top1, right1, right0; // rows 0 and 1 at mid-width; columns W-2, W-1 mid-height
    };
    const Case cases[] = {
        {"idle", false, false, true, white, grey, grey, white},
        {"hot", true, false, true, white, face, face, grey},
        {"hot and pressed", true, true, true, grey, face, face, white},
    };
    for (const auto& c : cases) {
        TBtn3d button;
        Prepare(button);
        // An empty caption leaves only the frame at the sampled points.
        button.setText("");
        if (c.hot) Enter(button);
        button.setDown(c.pressed);
        const QImage shot = Shot(button);
        // Row 0 is the outer edge and row 1 lies just inside. Idle puts white over grey, hot puts
        // white over the face colour, and pressed puts grey on top so the frame looks sunken.
        EXPECT_EQ(RgbAt(shot, 46, 0), c.top0) << c.name;
        EXPECT_EQ(RgbAt(shot, 46, 1), c.top1) << c.name;
        EXPECT_EQ(RgbAt(shot, 90, 15), c.right1) << c.name;
        EXPECT_EQ(RgbAt(shot, 91, 15), c.right0) << c.name;
    }
}

TEST_F(Btn3dTest, DisabledButtonDrawsAPlainFrameAndGreyCaption) {
    TBtn3d button;
    Prepare(button);
    button.setEnabled(false);
    const QImage shot = Shot(button);
    // Disabled draws plain grey on both the top and right outer edges, where idle shows white.
    EXPECT_EQ(RgbAt(shot, 46, 0), (Rgb{0x80, 0x80, 0x80}));
    EXPECT_EQ(RgbAt(shot, 91, 15), (Rgb{0x80, 0x80, 0x80}));
    // No pure red anywhere: the face colour set by Prepare is not used on a disabled button.
    EXPECT_FALSE(BoxOf(shot, {255, 0, 0}));
    // (0x40,0x40,0x40) is what ColorToRGB gives cl3DDkShadow. The caption is drawn in it even
    // though Prepare set the shadow to blue.
    EXPECT_TRUE(BoxOf(shot, {0x40, 0x40, 0x40})); // the face in the dark edge colour
}

} // namespace
} // namespace durak
