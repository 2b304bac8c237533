// The covering menu offscreen: its pictures pixel by pixel, its items, and the answer it gives
// when an item is chosen or the menu is closed.

#include "covermenu.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "testapp.h"

#include <cstdlib>
#include <string>

namespace durak {
namespace {

// A plain card face whose every pixel tells where it is.
QImage GradientFace() {
    QImage face(59, 80, QImage::Format_RGB32);
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) face.setPixel(x, y, qRgb(4 * x, 3 * y, 200));
    return face;
}

// A face that looks like a card: white, a thin border, the rank and suit in the corner.
QImage LookingFace(int tag) {
    const int rank = (tag + 15) / 4 + 2;
    const int suit = (tag + 16) % 4 == 0 ? 4 : (tag + 16) % 4;
    static const char* ranks[] = {"6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    static const char* suits[] = {"\u2660", "\u2663", "\u2666", "\u2665"};
    QImage face(59, 80, QImage::Format_RGB32);
    face.fill(Qt::white);
    QPainter p(&face);
    p.setPen(QColor(90, 90, 90));
    p.drawRect(0, 0, 58, 79);
    p.setPen(suit >= 3 ? QColor(200, 0, 0) : Qt::black);
    QFont f("DejaVu Sans");
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(3, 2, 24, 14), Qt::AlignHCenter, ranks[rank - 6]);
    p.drawText(QRect(3, 15, 24, 16), Qt::AlignHCenter, QString::fromUtf8(suits[suit - 1]));
    return face;
}

const QRgb TealRgb = qRgb(0x00, 0x80, 0x80);

TEST(CoverPicture, CopiesTheFaceCornerUnscaledInsideATealFrame) {
    test::EnsureApp();
    const QImage face = GradientFace();
    const QImage pic = CoverPicture(face, false);
    ASSERT_EQ(pic.size(), QSize(CoverPictureW, CoverPictureH));
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            const bool border = x == 0 || y == 0 || x == pic.width() - 1 || y == pic.height() - 1;
            const QRgb expected = border ? TealRgb : face.pixel(x, y);
            ASSERT_EQ(pic.pixel(x, y), expected) << "at " << x << "," << y;
        }
}

TEST(CoverPicture, AFaceAtTwiceTheSizeGivesTheSameCornerAtTwiceTheSize) {
    test::EnsureApp();
    QImage face(118, 160, QImage::Format_RGB32);
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) face.setPixel(x, y, qRgb(2 * x, y, 200));
    face.setDevicePixelRatio(2.0);
    const QImage pic = CoverPicture(face, false);
    ASSERT_EQ(pic.size(), QSize(2 * CoverPictureW, 2 * CoverPictureH));
    EXPECT_EQ(pic.devicePixelRatio(), 2.0);
    // The frame is one logical pixel, two of the picture's; inside, the face pixel for pixel.
    for (int y = 2; y < pic.height() - 2; ++y)
        for (int x = 2; x < pic.width() - 2; ++x)
            ASSERT_EQ(pic.pixel(x, y), face.pixel(x, y)) << "at " << x << "," << y;
    for (int d : {0, 1}) {
        EXPECT_EQ(pic.pixel(d, 40), TealRgb);
        EXPECT_EQ(pic.pixel(pic.width() - 1 - d, 40), TealRgb);
    }
}

TEST(CoverPicture, TransferPictureCarriesTheTwoArrows) {
    test::EnsureApp();
    const QImage face = GradientFace();
    const QImage pic = CoverPicture(face, true);
    struct Probe {
        int x, y;
        QRgb expected;
        const char* what;
    };
    // Black arrow: tip (17,5), stem x 14..20 down to y 36. Green arrow: tip (15,3), stem
    // x 12..18 down to y 34, outlined in lime.
    const Probe probes[] = {
        {19, 35, qRgb(0, 0, 0), "black stem below and right of the green one"},
        {15, 25, qRgb(0x00, 0x80, 0x00), "inside the green stem"},
        {12, 25, qRgb(0x00, 0xFF, 0x00), "lime outline of the green stem"},
        {15, 3, qRgb(0x00, 0xFF, 0x00), "green arrow's tip"},
        {3, 30, face.pixel(3, 30), "face left of the arrows"},
        {0, 10, TealRgb, "frame"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(pic.pixel(p.x, p.y), p.expected)
            << p.what << " at " << p.x << "," << p.y << ": " << std::hex << pic.pixel(p.x, p.y);
}

std::vector<CoverMenuItem> ThreeItems() {
    return {{0, 1, "cover six spades", false},
            {2, 9, "cover eight spades", false},
            {6, 13, "transfer", true}};
}

TEST(CoverMenu, ItemsCarryCaptionPictureAndColumn) {
    test::EnsureApp();
    CoverMenu menu;
    menu.Fill(ThreeItems(), LookingFace);
    const QList<QAction*> actions = menu.Menu().actions();
    ASSERT_EQ(actions.size(), 3);
    const auto items = ThreeItems();
    for (int i = 0; i < 3; ++i) {
        const CoverMenuItem& item = items[static_cast<std::size_t>(i)];
        QAction* a = actions[i];
        EXPECT_EQ(a->text().toStdString(), item.Caption);
        EXPECT_EQ(a->data().toInt(), item.Tag);
        ASSERT_FALSE(a->icon().isNull());
        const QImage shown = a->icon()
                                 .pixmap(QSize(CoverPictureW, CoverPictureH))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, CoverPicture(LookingFace(item.FaceTag), item.Transfer)) << item.Caption;
    }
    // Filling again replaces the items.
    menu.Fill({ThreeItems()[0]}, LookingFace);
    EXPECT_EQ(menu.Menu().actions().size(), 1);
}

// Runs Ask() while a timer acts on the open menu.
int AskWith(CoverMenu& menu, const std::function<void(QMenu&)>& act) {
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        auto* open = qobject_cast<QMenu*>(popup);
        act(open != nullptr ? *open : menu.Menu());
        if (menu.Menu().isVisible()) menu.Menu().close();
    });
    return menu.Ask(ThreeItems(), LookingFace, QPoint(100, 100));
}

TEST(CoverMenu, AnswersTheChosenColumnOrMinusOneWhenClosed) {
    test::EnsureApp();
    struct Case {
        const char* what;
        std::vector<Qt::Key> keys;
        int expected;
    };
    const Case cases[] = {
        {"first item by keyboard", {Qt::Key_Down, Qt::Key_Return}, 0},
        {"second item by keyboard", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 2},
        {"the transfer", {Qt::Key_Up, Qt::Key_Return}, 6},
        {"closed with Escape", {Qt::Key_Escape}, -1},
        {"closed without a key", {}, -1},
    };
    for (const Case& c : cases) {
        CoverMenu menu;
        const int answer = AskWith(menu, [&](QMenu& open) {
            for (Qt::Key k : c.keys) QTest::keyClick(&open, k);
        });
        EXPECT_EQ(answer, c.expected) << c.what;
        EXPECT_TRUE(menu.Menu().actions().isEmpty()) << c.what << ": menu not emptied";
    }
}

TEST(CoverMenu, AnItemsOwnClickHandlerSetsTheChoice) {
    test::EnsureApp();
    CoverMenu menu;
    const int answer = AskWith(menu, [](QMenu& open) { open.actions().at(1)->trigger(); });
    EXPECT_EQ(answer, 2);
}

TEST(CoverMenu, ShotOfTheOpenMenu) {
    // Writes a picture of the open menu when DURAK_SHOT_DIR names a folder, for a look.
    test::EnsureApp();
    const QByteArray dir = qgetenv("DURAK_SHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "DURAK_SHOT_DIR not set";
    CoverMenu menu;
    QImage shot;
    AskWith(menu, [&](QMenu& open) { shot = open.grab().toImage(); });
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromUtf8(dir) + "/covermenu.png"));
    // The three pictures at full size, larger than a small icon.
    EXPECT_GE(shot.height(), 3 * CoverPictureH);
}

} // namespace
} // namespace durak
