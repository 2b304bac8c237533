/*
 * Tests TOrbTrack, a slider whose position is always kept inside Min..Max. OnChange must fire only
 * when the position really changes. Narrowing the range moves the position. ThumbRect and
 * PositionAt must map values to places and back in both orientations. On a vertical bar, the arrow
 * keys must move the position one step each way.
 */
#include "orbtrack.h"
#include "panelhelp.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <vector>

namespace durak {
namespace {

class OrbTrackTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureApp(); }
};

TEST_F(OrbTrackTest, PositionStaysInsideTheRangeAndEveryChangeIsReported) {
    TOrbTrack track;
    track.SetMin(10);
    track.SetMax(100);
    track.SetPageSize(5);
    track.SetFrequency(5);
    std::vector<int> seen;
    track.OnChange = [&](TOrbTrack* sender) { seen.push_back(sender->Position()); };
    // Each pair is a value to set and the position expected after it. Setting 50 twice reports
    // only once. 5 is raised to the minimum of 10, and 250 is lowered to the maximum of 100.
    const std::pair<int, int> cases[] = {{50, 50}, {50, 50}, {5, 10}, {250, 100}, {99, 99}};
    for (auto [set, position] : cases) {
        track.SetPosition(set);
        EXPECT_EQ(track.Position(), position) << set;
    }
    EXPECT_EQ(seen, (std::vector<int>{50, 10, 100, 99}));
    EXPECT_EQ(track.Frequency(), 5);
    EXPECT_EQ(track.PageSize(), 5);
}

TEST_F(OrbTrackTest, NarrowedRangeMovesThePosition) {
    TOrbTrack track;
    track.SetMin(-10);
    track.SetMax(10);
    track.SetPosition(-3);
    // Raising the minimum above the current position of -3 must pull the position up to the new
    // minimum of 0.
    track.SetMin(0);
    EXPECT_EQ(track.Position(), 0);
    track.SetMax(-5); // a maximum below the minimum pulls the minimum along
    EXPECT_EQ(track.Min(), -5);
    EXPECT_EQ(track.Max(), -5);
    EXPECT_EQ(track.Position(), -5);
}

// In both orientations, the thumb centre must move forward as the value rises from -10 through 0
// to 10. PositionAt applied to each of those centres must give back the value that placed the
// thumb there.
TEST_F(OrbTrackTest, ThumbAndClicksMapBetweenValuesAndPlaces) {
    struct Case {
        Qt::Orientation orientation;
        QSize size;
    };
    for (const auto& c : {Case{Qt::Horizontal, {200, 30}}, Case{Qt::Vertical, {30, 200}}}) {
        TOrbTrack track;
        track.SetOrientation(c.orientation);
        track.resize(c.size);
        track.SetMin(-10);
        track.SetMax(10);
        const bool horizontal = c.orientation == Qt::Horizontal;
        auto along = [&](const QRect& r) { return horizontal ? r.center().x() : r.center().y(); };
        // The minimum sits at the left or at the top.
        track.SetPosition(-10);
        const QRect atMin = track.ThumbRect();
        track.SetPosition(0);
        const QRect atMid = track.ThumbRect();
        track.SetPosition(10);
        const QRect atMax = track.ThumbRect();
        EXPECT_LT(along(atMin), along(atMid)) << c.orientation;
        EXPECT_LT(along(atMid), along(atMax)) << c.orientation;
        // A click on a thumb's place chooses that thumb's value.
        EXPECT_EQ(track.PositionAt(atMin.center()), -10) << c.orientation;
        EXPECT_EQ(track.PositionAt(atMid.center()), 0) << c.orientation;
        EXPECT_EQ(track.PositionAt(atMax.center()), 10) << c.orientation;
    }
}

// On a vertical bar, Down adds one step and Up takes one away. So from 0, one Down gives 1 and two
// Ups give -1.
TEST_F(OrbTrackTest, ArrowKeysMoveTowardsTheirEndOfAVerticalBar) {
    TOrbTrack track;
    track.SetOrientation(Qt::Vertical);
    track.SetMin(-10);
    track.SetMax(10);
    track.SetPosition(0);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&track, &down);
    EXPECT_EQ(track.Position(), 1); // the thumb moves down, towards the maximum
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&track, &up);
    QApplication::sendEvent(&track, &up);
    EXPECT_EQ(track.Position(), -1);
}

} // namespace
} // namespace durak
