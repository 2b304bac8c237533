#include "colbtn.h"
#include "panelhelp.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace durak {
namespace {

using test::PaintCounter;
using test::Rgb;
using test::RgbAt;
using test::Shot;

class ColBtnTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureApp(); }
};

TEST_F(ColBtnTest, NewButtonDefaults) {
    TColBtn button;
    EXPECT_EQ(button.BtnColor(), clYellow);
    EXPECT_EQ(button.Vid(), vbKrug);
    EXPECT_EQ(button.LorR(), lrRight);
    EXPECT_EQ(button.VidStar(), vs5);
}

TEST(ColBtnLayout, SwatchAndCaptionFollowTheSideAndThePress) {
    struct Case {
        int w, h;
        bool pressed;
        TLorR side;
        QRect swatch, caption; // right and bottom edges excluded
    };
    const Case cases[] = {
        {97, 25, false, lrLeft, QRect(2, 2, 20, 20), QRect(23, 2, 71, 20)},
        {97, 25, true, lrLeft, QRect(3, 3, 20, 20), QRect(24, 3, 71, 20)},
        {97, 25, false, lrRight, QRect(74, 2, 20, 20), QRect(2, 2, 71, 20)},
        {97, 25, true, lrRight, QRect(75, 3, 20, 20), QRect(3, 3, 71, 20)},
        {120, 40, false, lrRight, QRect(82, 2, 35, 35), QRect(2, 2, 79, 35)},
    };
    for (const auto& c : cases) {
        const auto layout = TColBtn::LayoutFor(c.w, c.h, c.pressed, c.side);
        EXPECT_EQ(layout.swatch, c.swatch) << c.w << "x" << c.h << " " << c.pressed << c.side;
        EXPECT_EQ(layout.caption, c.caption) << c.w << "x" << c.h << " " << c.pressed << c.side;
    }
}

TEST(ColBtnStar, InnerRadiusByPointCountAndCornersFromTheTop) {
    struct Case {
        int n, ro, ri;
    };
    const Case cases[] = {{5, 10, 4}, {5, 5, 2},  {6, 10, 5}, {6, 5, 2},
                          {7, 9, 4},  {8, 10, 6}, {9, 10, 7}, {10, 9, 6}};
    for (const auto& c : cases) {
        const auto corners = TColBtn::StarCorners(c.n, 50, 50, c.ro);
        ASSERT_EQ(corners.size(), static_cast<size_t>(2 * c.n)) << c.n;
        EXPECT_EQ(corners[0], QPoint(50, 50 - c.ro)) << c.n;
        // An odd corner lies at the inner radius; for an odd count the one opposite the top
        // point is straight below the centre.
        const int below = c.n % 2 == 1 ? c.ri : c.ro;
        EXPECT_EQ(corners[static_cast<size_t>(c.n)], QPoint(50, 50 + below)) << c.n;
    }
    const auto five = TColBtn::StarCorners(5, 0, 0, 10);
    EXPECT_EQ(five[1], QPoint(-2, -3));  // 126 degrees at radius 4
    EXPECT_EQ(five[2], QPoint(-10, -3)); // 162 degrees at radius 10
}

TEST(ColBtnShapes, PolygonsInsideTheSwatch) {
    using Poly = std::vector<std::vector<QPoint>>;
    const int L = 3, T = 3, R = 21, B = 21; // Xm = Ym = 12
    const std::pair<TVid, Poly> cases[] = {
        {vb3Up, {{{3, 3}, {21, 3}, {12, 21}}}},
        {vb3Dn, {{{3, 21}, {21, 21}, {12, 3}}}},
        {vb3Left, {{{3, 12}, {21, 3}, {21, 21}}}},
        {vb3Right, {{{3, 3}, {21, 12}, {3, 21}}}},
        {vbSkosh, {{{3, 3}, {19, 3}, {3, 19}}, {{21, 5}, {21, 21}, {5, 21}}}},
        {vbRomb, {{{12, 3}, {21, 12}, {12, 21}, {3, 12}}}},
        {vbKvadrat, {}},
        {vbKrug, {}},
        {vbKvKrug, {}},
    };
    for (const auto& [vid, expected] : cases)
        EXPECT_EQ(TColBtn::ShapePolygons(vid, vs5, L, T, R, B), expected) << vid;
    const auto star = TColBtn::ShapePolygons(vbStar, vs7, L, T, R, B);
    ASSERT_EQ(star.size(), 1u);
    EXPECT_EQ(star[0], TColBtn::StarCorners(7, 12, 12, 9)); // 7 points, radius 9
}

TEST_F(ColBtnTest, EveryShapeFillsItsSwatchWithTheColour) {
    const Rgb colour{250, 0, 250};
    struct Case {
        TVid vid;
        QPoint inside;
        std::optional<QPoint> outside;
    };
    // 97 by 25 with the swatch on the left: the shape lies in (3, 3)-(21, 21).
    const Case cases[] = {
        {vbKvadrat, {12, 12}, std::nullopt}, {vb3Up, {12, 6}, QPoint(5, 19)},
        {vb3Dn, {12, 18}, QPoint(5, 5)},     {vb3Left, {18, 12}, QPoint(5, 5)},
        {vb3Right, {6, 12}, QPoint(19, 5)},  {vbSkosh, {7, 7}, QPoint(11, 12)},
        {vbRomb, {12, 12}, QPoint(5, 5)},    {vbKrug, {12, 12}, QPoint(4, 4)},
        {vbKvKrug, {12, 12}, QPoint(3, 3)},  {vbStar, {12, 12}, QPoint(5, 5)},
    };
    for (const auto& c : cases) {
        TColBtn button("Colour");
        button.resize(97, 25);
        button.SetLorR(lrLeft);
        button.SetVid(c.vid);
        button.SetBtnColor(RGB(colour.r, colour.g, colour.b));
        const QImage shot = Shot(button);
        EXPECT_EQ(RgbAt(shot, c.inside.x(), c.inside.y()), colour) << c.vid;
        if (c.outside) {
            EXPECT_NE(RgbAt(shot, c.outside->x(), c.outside->y()), colour) << c.vid;
        }
        // Nothing of the colour outside the swatch square.
        for (int y = 0; y < 25; ++y)
            for (int x = 23; x < 97; ++x)
                ASSERT_NE(RgbAt(shot, x, y), colour) << c.vid << " at " << x << "," << y;
    }
}

TEST_F(ColBtnTest, SwatchOnTheRightAndMovedByThePress) {
    TColBtn button("Colour");
    button.resize(97, 25);
    button.SetVid(vbKvadrat);
    button.SetBtnColor(RGB(250, 0, 250));
    QImage shot = Shot(button);
    // Square (75, 3)-(93, 21): pen on its edge, colour inside.
    EXPECT_EQ(RgbAt(shot, 76, 4), (Rgb{250, 0, 250}));
    EXPECT_EQ(RgbAt(shot, 91, 19), (Rgb{250, 0, 250}));
    EXPECT_EQ(RgbAt(shot, 92, 20), (Rgb{0, 0, 0}));
    EXPECT_NE(RgbAt(shot, 92, 21), (Rgb{250, 0, 250}));
    button.setDown(true);
    shot = Shot(button);
    EXPECT_EQ(RgbAt(shot, 92, 20), (Rgb{250, 0, 250}));
    EXPECT_EQ(RgbAt(shot, 93, 21), (Rgb{0, 0, 0}));
}

TEST_F(ColBtnTest, DisabledSwatchIsOutlinedInGrey) {
    TColBtn button("Colour");
    button.resize(97, 25);
    button.SetVid(vbKvadrat);
    button.setEnabled(false);
    const QImage shot = Shot(button);
    EXPECT_EQ(RgbAt(shot, 75, 12), (Rgb{0x80, 0x80, 0x80}));
    EXPECT_EQ(RgbAt(shot, 80, 12), (Rgb{255, 255, 0}));
}

TEST_F(ColBtnTest, WritesStoreAndRepaint) {
    struct Case {
        const char* name;
        std::function<void(TColBtn&)> write;
        std::function<bool(const TColBtn&)> stored;
    };
    const Case cases[] = {
        {"shape", [](TColBtn& b) { b.SetVid(vbStar); },
         [](const TColBtn& b) { return b.Vid() == vbStar; }},
        {"colour", [](TColBtn& b) { b.SetBtnColor(clRed); },
         [](const TColBtn& b) { return b.BtnColor() == clRed; }},
        {"side", [](TColBtn& b) { b.SetLorR(lrLeft); },
         [](const TColBtn& b) { return b.LorR() == lrLeft; }},
        {"star points", [](TColBtn& b) { b.SetVidStar(vs9); },
         [](const TColBtn& b) { return b.VidStar() == vs9; }},
    };
    for (const auto& c : cases) {
        TColBtn button("Colour");
        button.resize(97, 25);
        PaintCounter paints(&button);
        c.write(button);
        EXPECT_TRUE(c.stored(button)) << c.name;
        EXPECT_GT(paints.settle(), 0) << c.name;
    }
}

// A colour button whose dialog answers from a script instead of asking.
class ScriptedColBtn : public TColBtn {
public:
    using TColBtn::TColBtn;
    std::optional<TColor> answer;
    std::vector<std::string>* log = nullptr;
    TColor offered = -1;

protected:
    bool ChooseColor(TColor& Color) override {
        offered = Color;
        if (log) log->push_back("dialog");
        if (!answer) return false;
        Color = *answer;
        return true;
    }
};

TEST_F(ColBtnTest, ClickRaisesOnClickThenAsksAndTakesAConfirmedColour) {
    std::vector<std::string> log;
    ScriptedColBtn button("Colour");
    button.log = &log;
    button.SetBtnColor(clNavy);
    button.answer = RGB(1, 2, 3);
    button.OnClick = [&](TColBtn*) { log.push_back("click"); };
    button.OnColorChange = [&](TColBtn* sender) {
        EXPECT_EQ(sender->BtnColor(), RGB(1, 2, 3));
        log.push_back("change");
    };
    button.click();
    EXPECT_EQ(log, (std::vector<std::string>{"click", "dialog", "change"}));
    EXPECT_EQ(button.offered, clNavy);
    EXPECT_EQ(button.BtnColor(), RGB(1, 2, 3));
}

TEST_F(ColBtnTest, CancelledDialogAndProgramWritesRaiseNoChange) {
    int changes = 0;
    ScriptedColBtn button("Colour");
    button.OnColorChange = [&](TColBtn*) { ++changes; };
    button.SetBtnColor(clTeal);
    EXPECT_EQ(changes, 0);
    button.answer.reset();
    button.click();
    EXPECT_EQ(button.BtnColor(), clTeal);
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace durak

namespace durak {
namespace {

// Answers the colour dialog that the button opens, as a user would.
void AnswerDialog(std::optional<QColor> choice) {
    QTimer::singleShot(0, [choice] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (choice) {
            dialog->setCurrentColor(*choice);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

TEST_F(ColBtnTest, ColourDialogOpensWithTheColourAndItsAnswerIsTaken) {
    TColBtn button("Colour");
    button.SetBtnColor(RGB(10, 20, 30));
    int changes = 0;
    button.OnColorChange = [&](TColBtn*) { ++changes; };
    QColor offered;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget()))
            offered = dialog->currentColor();
    });
    AnswerDialog(QColor(200, 100, 50));
    button.click();
    EXPECT_EQ(offered, QColor(10, 20, 30));
    EXPECT_EQ(button.BtnColor(), RGB(200, 100, 50));
    EXPECT_EQ(changes, 1);

    AnswerDialog(std::nullopt);
    button.click();
    EXPECT_EQ(button.BtnColor(), RGB(200, 100, 50));
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace durak
