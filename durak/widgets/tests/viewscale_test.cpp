// The view scale: logical units to widget pixels, the fitting scale, and the choice between a
// picture and its version at twice the size.

#include "viewscale.h"

#include <gtest/gtest.h>

namespace durak {
namespace {

TEST(ViewScale, RectanglesThatTouchInUnitsTouchOnTheScreen) {
    for (double s : {1.0, 1.25, 1.5, 2.0, 2.37, 3.31}) {
        const ViewScale v{s};
        // Cards of a hand 59 wide, stepped by 23: each right edge on screen is where the
        // logical rectangle says, whatever the rounding of the left edge.
        for (int left = -100; left < 700; left += 23) {
            const QRect r = v.Rect(left, 20, 59, 80);
            EXPECT_EQ(r.x() + r.width(), v.Px(left + 59)) << s << " " << left;
            EXPECT_EQ(r.y() + r.height(), v.Px(100)) << s;
        }
        // A length in pixels holds exactly the whole units that fit in it.
        for (int px = 0; px < 2000; px += 7) {
            const int n = v.Logical(px);
            EXPECT_LE(n * s, px + 1e-6) << s << " " << px;
            EXPECT_GT((n + 1) * s, px) << s << " " << px;
        }
    }
    EXPECT_EQ(ViewScale{1.0}.Rect(-100, 0, 59, 80), QRect(-100, 0, 59, 80));
}

TEST(ViewScale, FitScaleTakesTheSmallerRatioAndNeverShrinks) {
    struct Case {
        QSize area;
        double expected;
    };
    const QSize design(630, 420);
    const Case cases[] = {
        {{630, 420}, 1.0},   {{600, 400}, 1.0},  {{1260, 840}, 2.0},           {{2520, 840}, 2.0},
        {{1260, 1680}, 2.0}, {{945, 1000}, 1.5}, {{2560, 1380}, 1380.0 / 420}, {{0, 0}, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FitScale(c.area, design), c.expected)
            << c.area.width() << "x" << c.area.height();
    EXPECT_DOUBLE_EQ(FitScale({800, 600}, {0, 0}), 1.0);
}

TEST(ViewScale, TheSharperPictureIsTakenOnlyAtExactlyTwiceTheSize) {
    const QImage normal(59, 80, QImage::Format_RGB32);
    const QImage twice(118, 160, QImage::Format_RGB32);
    const QImage odd(120, 160, QImage::Format_RGB32);

    const QImage sharp = SharperOf(normal, twice);
    EXPECT_EQ(sharp.size(), QSize(118, 160));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_EQ(LogicalSize(sharp), QSize(59, 80));

    // Absent or of another size: the normal picture, at its own size.
    for (const QImage& other : {QImage(), odd}) {
        const QImage kept = SharperOf(normal, other);
        EXPECT_EQ(kept.size(), QSize(59, 80));
        EXPECT_EQ(kept.devicePixelRatio(), 1.0);
    }
}

TEST(ViewScale, PicturesForTheScreenCoverTheirLogicalSizeTimesTheScale) {
    QImage twice(118, 160, QImage::Format_RGB32);
    twice.fill(Qt::red);
    twice.setDevicePixelRatio(2.0);
    struct Case {
        double s, ratio;
        QSize pixels;
    };
    const Case cases[] = {
        {1.0, 1.0, {59, 80}},   {1.0, 2.0, {118, 160}}, {2.0, 1.0, {118, 160}},
        {1.5, 2.0, {177, 240}}, {3.0, 1.0, {177, 240}},
    };
    for (const Case& c : cases) {
        const QImage out = ForScreen(twice, LogicalSize(twice), c.s, c.ratio);
        EXPECT_EQ(out.size(), c.pixels) << c.s << " " << c.ratio;
        EXPECT_EQ(out.devicePixelRatio(), c.ratio);
        EXPECT_EQ(out.pixelColor(out.width() / 2, out.height() / 2), QColor(Qt::red));
    }
    EXPECT_TRUE(ForScreen(QImage(), {59, 80}, 2.0, 1.0).isNull());
}

} // namespace
} // namespace durak
