// The view scale: logical units to widget pixels, the fitting scale, and the choice among a
// picture's versions for the size it is drawn at.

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

// A card picture 59 x 80 in one plain colour per version, so a drawn picture tells which
// version it was made from.
QImage Solid(QSize size, QColor colour) {
    QImage img(size, QImage::Format_BGR888);
    img.fill(colour);
    return img;
}
const QColor kNormal(200, 0, 0), kTwice(0, 200, 0), kFourfold(0, 0, 200);

TEST(PictureSet, KeepsTheVersionsThatAreExactlyTheirScaleTimesThePicture) {
    const QImage normal = Solid({59, 80}, kNormal);
    struct Case {
        const char* what;
        std::vector<PictureSet::Larger> larger;
        std::vector<int> scales;
    } const cases[] = {
        {"the plain picture alone", {}, {1}},
        {"2x and 4x, given in any order",
         {{4, Solid({236, 320}, kFourfold)}, {2, Solid({118, 160}, kTwice)}},
         {1, 2, 4}},
        {"absent, not of its stated size, or stretched one way",
         {{2, QImage()},
          {2, Solid({120, 160}, kTwice)},
          {2, Solid({177, 240}, kTwice)},
          {2, Solid({118, 320}, kTwice)},
          {4, Solid({236, 321}, kFourfold)}},
         {1}},
        {"a stated scale below 2", {{1, Solid({59, 80}, kTwice)}, {0, QImage()}}, {1}},
        {"the same scale twice",
         {{2, Solid({118, 160}, kTwice)}, {2, Solid({118, 160}, kFourfold)}},
         {1, 2}},
    };
    for (const Case& c : cases) {
        const PictureSet set(normal, c.larger);
        EXPECT_EQ(set.Scales(), c.scales) << c.what;
        EXPECT_EQ(set.Logical(), QSize(59, 80)) << c.what;
    }
    EXPECT_TRUE(PictureSet().isNull());
    EXPECT_TRUE(PictureSet(QImage(), {{2, Solid({118, 160}, kTwice)}}).isNull());
    EXPECT_TRUE(PictureSet().At({59, 80}, 1.0).isNull());
}

TEST(PictureSet, DrawsFromTheSmallestVersionAtLeastAsLargeAsTheScreenNeeds) {
    const PictureSet all(Solid({59, 80}, kNormal),
                         {{2, Solid({118, 160}, kTwice)}, {4, Solid({236, 320}, kFourfold)}});
    const PictureSet plainOnly(Solid({59, 80}, kNormal));
    const PictureSet upToTwice(Solid({59, 80}, kNormal), {{2, Solid({118, 160}, kTwice)}});
    struct Case {
        const PictureSet* set;
        double s, ratio; // view scale and screen ratio
        QSize device;    // what is drawn
        QColor from;     // the version it is made from
    } const cases[] = {
        {&all, 1.0, 1.0, {59, 80}, kNormal},         // the plain picture as it is
        {&all, 1.05, 1.0, {62, 84}, kTwice},         // a little larger: down from 2x
        {&all, 1.0, 2.0, {118, 160}, kTwice},        // a 2x screen: the 2x picture as it is
        {&all, 1.5, 1.0, {89, 120}, kTwice},         //
        {&all, 2.01, 1.0, {119, 161}, kFourfold},    // just past 2x: down from 4x
        {&all, 3.4, 1.0, {201, 272}, kFourfold},     // maximised on 2560 x 1440
        {&all, 1.7, 2.0, {201, 272}, kFourfold},     // the same on a 2x screen
        {&all, 4.0, 1.0, {236, 320}, kFourfold},     // the 4x picture as it is
        {&all, 5.0, 1.0, {295, 400}, kFourfold},     // beyond 4x: the 4x picture enlarged
        {&plainOnly, 3.4, 1.0, {201, 272}, kNormal}, // a library with the plain names only
        {&upToTwice, 3.4, 1.0, {201, 272}, kTwice},  // one with 2x pictures only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s << " x " << c.ratio);
        const QImage screen = ForScreen(*c.set, c.s, c.ratio);
        EXPECT_EQ(screen.size(), c.device);
        EXPECT_EQ(screen.devicePixelRatio(), c.ratio);
        EXPECT_EQ(screen.pixelColor(screen.width() / 2, screen.height() / 2), c.from);
        EXPECT_EQ(LogicalSize(screen), c.device / c.ratio);
        // For a card: the same pixels, marked so that the logical size stays 59 x 80.
        const QImage card = ForView(*c.set, c.s, c.ratio);
        EXPECT_EQ(card.size(), c.device);
        EXPECT_DOUBLE_EQ(card.devicePixelRatio(), c.s * c.ratio);
        EXPECT_EQ(LogicalSize(card), QSize(59, 80));
        EXPECT_EQ(c.set->Source(c.device).pixelColor(0, 0), c.from);
    }
}

TEST(PictureSet, ScalingDownKeepsTheSharpnessOfTheLargerDrawing) {
    // A black and white edge drawn sharp at every size, at 29.5 units from the left. Drawn at
    // 3.4 times the size, the edge from the 4x picture has at most two grey columns; blown up
    // from the plain picture it is a soft ramp.
    auto edge = [](int k) {
        QImage img(59 * k, 80 * k, QImage::Format_BGR888);
        img.fill(Qt::white);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (2 * x < 59 * k) img.setPixelColor(x, y, Qt::black);
        return img;
    };
    auto greyColumns = [](const QImage& img) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x) {
            const int v = img.pixelColor(x, img.height() / 2).red();
            n += v > 24 && v < 232;
        }
        return n;
    };
    const PictureSet sharp(edge(1), {{2, edge(2)}, {4, edge(4)}});
    const PictureSet plain(edge(1));
    EXPECT_LE(greyColumns(ForScreen(sharp, 3.4, 1.0)), 2);
    EXPECT_GE(greyColumns(ForScreen(plain, 3.4, 1.0)), 3);
}

TEST(PictureSet, ResampledPicturesAreKeptAndSharedByCopies) {
    const PictureSet set(Solid({59, 80}, kNormal),
                         {{2, Solid({118, 160}, kTwice)}, {4, Solid({236, 320}, kFourfold)}});
    const PictureSet copy = set; // as every card shares the one back
    const QImage first = ForView(set, 3.4, 1.0);
    EXPECT_EQ(ForView(copy, 3.4, 1.0).cacheKey(), first.cacheKey());
    // Another size, and back: the first is still kept.
    const QImage other = ForView(set, 2.5, 1.0);
    EXPECT_NE(other.cacheKey(), first.cacheKey());
    EXPECT_EQ(ForView(set, 3.4, 1.0).cacheKey(), first.cacheKey());
    // The same pixels for another ratio mark are another picture.
    EXPECT_EQ(ForScreen(set, 3.4, 1.0).devicePixelRatio(), 1.0);
    // A version drawn at exactly the size needed is handed on as it is.
    EXPECT_EQ(ForScreen(set, 2.0, 1.0).pixelColor(0, 0), kTwice);
    EXPECT_TRUE(ForScreen(PictureSet(), 2.0, 1.0).isNull());
}

} // namespace
} // namespace durak
