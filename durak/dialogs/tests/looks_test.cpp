// The game settings, looks and about dialogs driven offscreen: what they take in when they
// open, how they lay themselves out, what their controls hold afterwards, the libraries a
// person may pick (good, foreign, broken or not a file at all), and the about box's picture.

#include "aboutdlg.h"
#include "btn3d.h"
#include "colbtn.h"
#include "interdlg.h"
#include "orblabel.h"
#include "orbled.h"
#include "orbpanel.h"
#include "orbtrack.h"
#include "reslib.h"
#include "reswriter.h"
#include "rubdlg.h"

#include "dibfixture.h"
#include "tempdir.h"
#include "testapp.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace durak {
namespace {

namespace fs = std::filesystem;

// Every text is its number, so that a test sees which number landed where.
QString Numbered(int id) {
    return QStringLiteral("T%1").arg(id);
}

TEST(RubDlg, OpensWithTheMainWindowsSpeedAndSortAndFollowsItsControls) {
    test::EnsureApp();
    struct Case {
        int sort;
        int shown;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{5, 2}, Case{-1, 2}}) {
        TRubDlg d;
        d.MainASpeed = [] { return 55; };
        d.MainVidSort = [c] { return c.sort; };
        d.show();
        EXPECT_EQ(d.SG->ItemIndex(), c.shown) << "sort " << c.sort;
        EXPECT_EQ(d.TrackBar1->Position(), 55);
        EXPECT_EQ(d.OrbLed1->Number(), 55);
        d.hide();
    }

    TRubDlg d;
    d.MainASpeed = [] { return 40; };
    d.MainVidSort = [] { return 1; };
    d.SetTexts(Numbered);
    d.show();
    d.TrackBar1->SetPosition(70);
    EXPECT_EQ(d.OrbLed1->Number(), 70);
    // The speed's ends stand under the ends of the track bar.
    EXPECT_EQ(d.Label1->x(), d.TrackBar1->x());
    EXPECT_EQ(d.Label2->x() + d.Label2->width(), d.TrackBar1->x() + d.TrackBar1->width());
    d.CheckBox1->setChecked(true);
    EXPECT_TRUE(d.ColBtn1->isEnabled());
    d.CheckBox1->setChecked(false);
    EXPECT_FALSE(d.ColBtn1->isEnabled());
    // The OK and Cancel buttons close the dialog with their results.
    QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    d.show();
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);

    EXPECT_EQ(d.windowTitle(), "T26");
    EXPECT_EQ(d.SG->title(), "T52");
    EXPECT_EQ(d.SG->Item(2)->text(), "T55");
    EXPECT_EQ(d.DP->Item(1)->text(), "T58");
    EXPECT_EQ(d.HG1->title(), "T49");
    EXPECT_EQ(d.ColBtn1->text(), "T51");
    EXPECT_EQ(d.CheckBox3->text(), "T63");
    EXPECT_EQ(d.OKBtn->text(), "T64");
    EXPECT_EQ(d.CancelBtn->text(), "T65");
}

// A folder the test works in, with libraries of backs and desk pictures written into it.
class LibFolder {
public:
    LibFolder() : old_(fs::current_path()) { fs::current_path(dir_.Path()); }
    ~LibFolder() { fs::current_path(old_); }
    const fs::path& Path() const { return dir_.Path(); }

    // A library holding the named bitmaps, each w by h.
    void Write(const std::string& file, std::initializer_list<const char*> bitmaps, int w, int h) {
        respack::ResWriter writer;
        int seed = 1;
        for (const char* name : bitmaps)
            writer.addBitmap(name,
                             platform::test::dib24(platform::test::patternBitmap(w, h, seed++)));
        const auto image = writer.build();
        std::ofstream(dir_.Path() / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
    }

private:
    test::TempDir dir_;
    fs::path old_;
};

#define BACKS "BK1", "BK2", "BK3", "BK4", "BK5"

struct InterFixture {
    LibFolder folder;
    InterMainLooks looks;
    std::vector<int> backsSet;
    std::vector<QString> messages;
    QString chosen;
    std::unique_ptr<TInterDlg> d;

    InterFixture() {
        test::EnsureApp();
        folder.Write("c36.dll", {BACKS}, 59, 80);
        folder.Write("dtop.dll", {"DT1", "DT7"}, 32, 32);
        looks.TopColor = RGB(0, 128, 0);
        looks.BottomColor = RGB(0, 0, 40);
        looks.Bright = -3;
        looks.Color = RGB(10, 20, 30);
        looks.Words = RGB(200, 0, 0);
        looks.DTPath = "dtop.dll";
        looks.ColodaPath = "c36.dll";
        looks.Rubaha = 2;
        d = std::make_unique<TInterDlg>();
        d->SetTexts(Numbered);
        d->MainLooks = [this] { return looks; };
        d->SetMainRubaha = [this](int back) {
            backsSet.push_back(back);
            looks.Rubaha = back;
        };
        d->OpenLibrary = [this](const std::string& name) {
            return platform::ResLib::open(name, {folder.Path()});
        };
        d->SetMessageFn(
            [this](QWidget*, MsgKind, const QString& text) { messages.push_back(text); });
        d->ChooseFile = [this](const QString&, const QString&) { return chosen; };
    }

    QImage Back(int k) const { return d->Image[static_cast<std::size_t>(k)]->pixmap().toImage(); }
};

int MaxChannel(const QImage& image, const QRect& area) {
    int top = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            top = std::max({top, c.red(), c.green(), c.blue()});
        }
    return top;
}

TEST(InterDlg, OpensWithTheMainWindowsLooksAndLaysItselfOutAroundTheBacks) {
    InterFixture f;
    TInterDlg& d = *f.d;
    d.show();
    EXPECT_EQ(d.OrbPanel1->TopColor(), f.looks.TopColor);
    EXPECT_EQ(d.OrbPanel1->BottomColor(), f.looks.BottomColor);
    EXPECT_EQ(d.ColBtn1->BtnColor(), f.looks.TopColor);
    EXPECT_EQ(d.ColBtn2->BtnColor(), f.looks.BottomColor);
    EXPECT_EQ(d.OrbPanel3->Color(), f.looks.Color);
    EXPECT_EQ(d.ColBtn3->BtnColor(), f.looks.Color);
    EXPECT_EQ(d.ColBtn4->BtnColor(), f.looks.Words);
    EXPECT_EQ(d.Label1->text(), "dtop.dll");
    EXPECT_EQ(d.Label2->text(), "c36.dll");
    EXPECT_EQ(d.OrbPanel1->FillMode(), 1);
    EXPECT_EQ(d.OrbPanel2->FillMode(), 3);
    EXPECT_EQ(d.OrbPanel3->FillMode(), 0);
    EXPECT_TRUE(f.messages.empty());

    // Brightness -3: the caption says so and the rainbow is darker, at most 225 a channel.
    EXPECT_EQ(d.TrackBar1->Position(), -3);
    EXPECT_EQ(d.OrbPanel2->Bright(), -3);
    EXPECT_EQ(d.GRB->title(), "T35 (-3)");
    const QImage rainbow = d.OrbPanel2->grab().toImage();
    EXPECT_EQ(MaxChannel(rainbow, QRect(2, 2, rainbow.width() - 4, rainbow.height() - 4)), 225);
    d.TrackBar1->SetPosition(4);
    EXPECT_EQ(d.GRB->title(), "T35 (4)");

    // The backs: five in a row, evenly spaced; the one in use framed 5 pixels larger.
    EXPECT_EQ(d.RubBox1->geometry(), QRect(10, 10, d.width() - 20, 80 + 30));
    const int gap = (d.RubBox1->width() - 5 * 59) / 6;
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(d.Image[static_cast<std::size_t>(k)]->geometry(),
                  QRect(k * gap + (k - 1) * 59, 20, 59, 80))
            << k;
        EXPECT_EQ(f.Back(k).size(), QSize(59, 80));
    }
    EXPECT_TRUE(d.Bevel2->isVisible());
    EXPECT_EQ(d.Bevel2->geometry(), d.Image[2]->geometry().adjusted(-5, -5, 5, 5));

    // Below: gradient, rainbow and the right-hand column, then the buttons.
    const int y0 = d.RubBox1->y() + d.RubBox1->height() + 10;
    const int q = d.GGB->height() / 4;
    EXPECT_EQ(d.GGB->pos(), QPoint(10, y0));
    EXPECT_EQ(d.GRB->pos(), QPoint(d.GGB->x() + d.GGB->width() + 10, y0));
    EXPECT_EQ(d.GCB->x() + d.GCB->width(), d.RubBox1->x() + d.RubBox1->width());
    EXPECT_EQ(d.GCB->height(), q);
    EXPECT_EQ(d.GPB->y(), d.GCB->y() + q + 5);
    EXPECT_EQ(d.CardBox->y(), d.GPB->y() + q + 5);
    EXPECT_EQ(d.ColBtn4->y(), d.CardBox->y() + q + 10);
    const int top = d.GGB->y() + d.GGB->height() + 10;
    EXPECT_EQ(d.OKBtn->y(), top);
    EXPECT_EQ(d.CancelBtn->y(), top);
    EXPECT_EQ(d.OKBtn->x(), d.width() / 4 - d.OKBtn->width() / 2);
    EXPECT_EQ(d.height(), top + d.OKBtn->height() + 10);
    // Everything lies inside the dialog.
    for (QWidget* w : d.findChildren<QWidget*>()) {
        if (w->parentWidget() != &d) continue;
        EXPECT_TRUE(d.rect().contains(w->geometry())) << w->objectName().toStdString();
    }

    // A click on another back frames it and is written into the main window at once.
    QTest::mouseClick(d.Image[4], Qt::LeftButton);
    EXPECT_EQ(f.backsSet, std::vector<int>{4});
    EXPECT_EQ(d.Bevel2->geometry(), d.Image[4]->geometry().adjusted(-5, -5, 5, 5));

    // The colour buttons' changes reach the previews.
    d.ColBtn1->SetBtnColor(clRed);
    d.ColBtn1ColorChange();
    d.ColBtn2->SetBtnColor(clBlue);
    d.ColBtn2ColorChange();
    d.ColBtn3->SetBtnColor(clWhite);
    d.ColBtn3ColorChange();
    EXPECT_EQ(d.OrbPanel1->TopColor(), clRed);
    EXPECT_EQ(d.OrbPanel1->BottomColor(), clBlue);
    EXPECT_EQ(d.OrbPanel3->Color(), clWhite);

    EXPECT_EQ(d.windowTitle(), "T27");
    EXPECT_EQ(d.Button2->text(), "T40");
    EXPECT_EQ(d.CardBox->title(), "T42");
}

TEST(InterDlg, ALargerDeckGivesATallerRowOfBacks) {
    InterFixture f;
    f.folder.Write("c36.dll", {BACKS}, 71, 96);
    f.d->show();
    EXPECT_EQ(f.d->RubBox1->height(), 96 + 30);
    EXPECT_EQ(f.Back(5).size(), QSize(71, 96));
    EXPECT_EQ(f.d->GGB->y(), 10 + 126 + 10);
}

TEST(InterDlg, ACardLibraryThatCannotBeOpenedIsReported) {
    InterFixture f;
    f.looks.ColodaPath = "gone.dll";
    f.d->show();
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0], "gone.dll  T197");
    EXPECT_FALSE(f.d->Bevel2->isVisible());
    EXPECT_TRUE(f.Back(1).isNull());
    // The dialog still lays itself out and can be closed.
    EXPECT_TRUE(f.d->rect().contains(f.d->OKBtn->geometry()));
}

// Whatever file a person picks, the dialog answers with its messages or takes the library;
// the old library stays named otherwise, and a card library that opened brings the backs
// back from the library now named.
TEST(InterDlg, PickedLibrariesAreTakenOrRefusedWithTheirMessages) {
    struct Case {
        const char* what;
        bool cards;       // the card library's button, else the desk pictures'
        const char* file; // as picked; made by `make`
        std::function<void(LibFolder&, const fs::path&)> make;
        QString message; // "" for none
        QString named;   // the library named afterwards
    };
    auto text = [](const char* bytes) {
        return [bytes](LibFolder&, const fs::path& p) { std::ofstream(p) << bytes; };
    };
    const QString refused203 = QStringLiteral("T203 %1\nT202");
    const Case cases[] = {
        {"a card library", true, "coloda2.col",
         [](LibFolder& l, const fs::path&) { l.Write("coloda2.col", {BACKS}, 71, 96); }, "",
         "coloda2.col"},
        {"a library without BK1", true, "coloda3.col",
         [](LibFolder& l, const fs::path&) {
             l.Write("coloda3.col", {"DT7", "BK2"}, 20, 20);
         },
         refused203.arg("coloda3.col"), "c36.dll"},
        {"not a library", true, "coloda4.col", text("just some text\n"), "T198", "c36.dll"},
        {"an empty file", true, "coloda5.col", text(""), "T198", "c36.dll"},
        {"a cut library", true, "coloda6.col",
         [](LibFolder& l, const fs::path& p) {
             l.Write("coloda6.col", {BACKS}, 59, 80);
             fs::resize_file(p, 300);
         },
         "T198", "c36.dll"},
        {"a pipe", true, "coloda7.col",
         [](LibFolder&, const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "T198",
         "c36.dll"},
        {"a folder", true, "coloda8.col",
         [](LibFolder&, const fs::path& p) { fs::create_directory(p); }, "T198", "c36.dll"},
        {"a huge file", true, "coloda9.col",
         [](LibFolder&, const fs::path& p) {
             std::ofstream(p) << "MZ";
             fs::resize_file(p, std::uintmax_t{1} << 31);
         },
         "T198", "c36.dll"},
        {"nothing picked", true, "", [](LibFolder&, const fs::path&) {}, "", "c36.dll"},
        {"a desk library", false, "dtop2.dll",
         [](LibFolder& l, const fs::path&) {
             l.Write("dtop2.dll", {"DT1", "DT7"}, 16, 16);
         },
         "", "dtop2.dll"},
        {"a desk library without DT7", false, "dtop3.dll",
         [](LibFolder& l, const fs::path&) {
             l.Write("dtop3.dll", {"DT1", "BK1"}, 16, 16);
         },
         refused203.arg("dtop3.dll"), "dtop.dll"},
        {"a broken desk library", false, "dtop4.dll", text("MZ\x90"), "T198", "dtop.dll"},
    };
    for (const Case& c : cases) {
        InterFixture f;
        f.d->show();
        const QImage before = f.Back(1);
        ASSERT_FALSE(before.isNull());
        const fs::path path = f.folder.Path() / (*c.file ? c.file : "none");
        c.make(f.folder, path);
        // The open dialog gives the whole path; the library is found by its name.
        f.chosen = *c.file ? QString::fromStdString(path.string()) : QString();
        if (c.cards)
            f.d->Button2Click();
        else
            f.d->Button1Click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(f.messages.empty()) << c.what;
        } else {
            ASSERT_EQ(f.messages.size(), 1u) << c.what;
            EXPECT_EQ(f.messages[0], c.message) << c.what;
        }
        QLabel* label = c.cards ? f.d->Label2 : f.d->Label1;
        EXPECT_EQ(label->text(), c.named) << c.what;
        if (c.cards && c.named == "c36.dll") {
            EXPECT_EQ(f.Back(1), before) << c.what << ": the backs of the old library";
        }
        if (c.cards && c.named == "coloda2.col") {
            EXPECT_EQ(f.Back(1).size(), QSize(71, 96));
            EXPECT_EQ(f.d->RubBox1->height(), 126);
        }
        EXPECT_LE(label->x() + label->width(), f.d->Button1->x()) << c.what;
    }
}

// A picture of one colour.
QImage Filled(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_BGR888);
    img.fill(c);
    return img;
}

TEST(OKDlg, CentresOverTheMainWindowAndTintsItsPicture) {
    // A box 324 wide over a main window 630 wide at left 100 stands at 100 + 153.
    EXPECT_EQ(TOKDlg::CentreOver(QRect(100, 50, 630, 450), QSize(324, 214)), QPoint(253, 50 + 118));

    QImage img = Filled(3, 2, QColor(200, 100, 0));
    TOKDlg::Tint(img, RGB(51, 119, 153), 0.3);
    // trunc(200 × 0.3 + 0.7 × 51) = 95, trunc(100 × 0.3 + 0.7 × 119) = 113, trunc(0.7 × 153)
    EXPECT_EQ(img.pixelColor(2, 1), QColor(95, 113, 107));
}

TEST(OKDlg, ThePictureLiesWhereTheWindowWasAndTheFacesBlendInAtAFifth) {
    const QSize panel(100, 80);
    const QImage captured = Filled(50, 40, QColor(10, 20, 30));
    std::array<QImage, 3> faces = {Filled(10, 10, QColor(255, 255, 255)),
                                   Filled(50, 50, QColor(0, 0, 255)),
                                   Filled(10, 10, QColor(255, 0, 0))};
    // The panel at screen (500, 400), the captured window at (470, 390).
    const QImage out = TOKDlg::Compose(panel, {500, 400}, captured, {470, 390}, faces);
    EXPECT_EQ(out.pixelColor(5, 5), QColor(10, 20, 30)); // the captured window
    EXPECT_EQ(out.pixelColor(19, 29), QColor(10, 20, 30));
    EXPECT_EQ(out.pixelColor(20, 30), QColor(50, 50, 100)); // the ground
    // The first face at (10, 8) over the capture: trunc(10 × 0.8 + 255 × 0.2) = 59 ...
    EXPECT_EQ(out.pixelColor(12, 8), QColor(59, 67, 75));
    // The third at (40, 24) over the ground, the second at (70, 40) cut at the edges.
    EXPECT_EQ(out.pixelColor(41, 25), QColor(91, 40, 80));
    EXPECT_EQ(out.pixelColor(99, 79), QColor(40, 40, 131));
    // Dragged 30 pixels to the right, the window's picture stays where it was on the screen.
    const QImage moved = TOKDlg::Compose(panel, {530, 400}, captured, {470, 390}, faces);
    EXPECT_EQ(moved.pixelColor(0, 5), QColor(50, 50, 100));
    // Missing faces blend nothing.
    const QImage plain = TOKDlg::Compose(panel, {0, 0}, QImage(), {0, 0}, {});
    EXPECT_EQ(plain.pixelColor(12, 8), QColor(50, 50, 100));
}

TEST(OKDlg, ShowsAPictureOfTheMainWindowAndOpensOnlyItsOwnKindsOfLinks) {
    test::EnsureApp();
    QWidget main;
    main.setGeometry(40, 30, 630, 450);
    main.setAutoFillBackground(true);
    QPalette pal = main.palette();
    pal.setColor(QPalette::Window, QColor(0, 160, 0));
    main.setPalette(pal);
    main.show();
    // The box copies what the window shows: let it be shown and painted first (a slow build
    // otherwise copies it before its first paint).
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QCoreApplication::processEvents();
    std::vector<int> picked;
    TOKDlg box(
        &main, [](int i) { return Filled(59, 80, QColor(i, 255 - i, 0)); },
        [&picked](int n) {
            picked.push_back(n);
            return 35;
        });
    EXPECT_EQ(picked, (std::vector<int>{36, 36, 36}));
    EXPECT_EQ(box.Faces()[0].pixelColor(0, 0), QColor(35, 220, 0));
    std::vector<QString> opened;
    box.Open = [&opened](const QString& a) {
        opened.push_back(a);
        return true;
    };
    box.OrbLabel1->SetAddres("mailto:someone@example.org");
    box.OrbLabel2->SetAddres("https://example.org/");
    box.show();
    EXPECT_EQ(box.pos(), TOKDlg::CentreOver(main.frameGeometry(), box.frameGeometry().size()));
    // Offscreen there is no screen to copy: the window's own drawing, tinted, stands in.
    ASSERT_FALSE(box.Captured().isNull());
    const QColor tinted =
        box.Captured().pixelColor(box.Captured().width() / 2, box.Captured().height() / 2);
    EXPECT_EQ(tinted, QColor(35, 83 + 48, 107));
    QTest::mouseClick(box.OrbLabel1, Qt::LeftButton);
    QTest::mouseClick(box.OrbLabel2, Qt::LeftButton);
    EXPECT_EQ(opened, (std::vector<QString>{"mailto:someone@example.org", "https://example.org/"}));
    QTest::mouseClick(box.OKBtn, Qt::LeftButton);
    EXPECT_EQ(box.result(), QDialog::Accepted);

    // The default opener refuses anything but web pages and mail.
    TOKDlg plain(&main, {});
    for (const char* a : {"file:///bin/sh", "/bin/sh", "javascript:alert(1)", "ftp://example.org/"})
        EXPECT_FALSE(plain.Open(QString::fromLatin1(a))) << a;
}

} // namespace
} // namespace durak
