// Renders the panels, buttons, displays, the link label and the track bar offscreen into
// PNG files, for looking at what they paint:
//
//   durak_panel_shots [--out <folder>]
//
// bars.png      the bottom bar with its buttons and the side bar with its displays
// panels.png    gradients, rainbows at several brightnesses, a plain panel, picture tiles
// buttons.png   push buttons idle, under the mouse, pressed, disabled and focused
// colbtns.png   the ten swatch shapes on both sides, stars of 5 to 10 points
// leds.png      digits, signs, points and colons at several cell widths
// misc.png      link labels and track bars

#include "btn3d.h"
#include "colbtn.h"
#include "orblabel.h"
#include "orbled.h"
#include "orbpanel.h"
#include "orbtrack.h"

#include "ownpics.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <string>

using namespace durak;

namespace {

// The bar picture: the program's own, or a wood-like stand-in should it not decode.
QImage BarPicture() {
    // An empty byte result or bytes that fail to decode as BMP both fall through to the picture
    // drawn below.
    const auto bytes = ownPictureBmp("PBG");
    if (!bytes.empty()) {
        QImage image;
        if (image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP")) return image;
    }
    // A 127 by 16 picture of brown streaks, drawn in code when no decoded picture is available.
    QImage image(127, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 127; ++x) {
            // grain stays within 0 to 1 because the sine's range of -1 to 1 is halved and lifted
            // by 0.5. The inner sine shifts each row's phase, so the streaks wave. At x 0, y 0
            // grain is 0.5, giving qRgb(140, 84, 30).
            const double grain = std::sin(x * 0.21 + std::sin(y * 0.7) * 2.0) * 0.5 + 0.5;
            image.setPixel(x, y, qRgb(120 + int(grain * 40), 72 + int(grain * 25), 30));
        }
    return image;
}

// All three positions are set to (3, 3), so the widget receives an enter event as if the cursor
// lay just inside its top-left corner. It then paints whatever it shows on enter, without a real
// mouse.
void Hover(QWidget& w) {
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QApplication::sendEvent(&w, &enter);
}

// The label is a child of parent and is deleted with it. adjustSize is called after the move so
// the label takes its text's size. The colour defaults to black.
QLabel* Caption(QWidget* parent, const QString& text, int x, int y, QColor colour = Qt::black) {
    auto* label = new QLabel(text, parent);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Showing the sheet and running processEvents lets pending layout and paint events happen before
// grab renders it. A failed save prints a line and returns false, which the caller folds into its
// flag.
bool Save(QWidget& sheet, const QString& folder, const char* name) {
    sheet.show();
    QApplication::processEvents();
    const QString path = folder + "/" + name;
    const bool ok = sheet.grab().save(path, "PNG");
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

// Reproduces the main window's arrangement: a 622 by 315 table gradient, a 45-high bottom bar
// under it, and a 62-wide side bar to the right. Each is a child of a stack sheet, so all are
// deleted when the function returns.
void Bars(const QString& out, bool& ok) {
    QWidget sheet;
    sheet.resize(700, 360);
    sheet.setAutoFillBackground(true);
    auto* table = new TOrbPanel(&sheet);
    table->setGeometry(0, 0, 622, 315);
    table->SetTopColor(RGB(0, 90, 40));
    table->SetBottomColor(RGB(0, 40, 20));
    table->SetFillMode(1);
    auto* bottom = new TOrbPanel(&sheet);
    bottom->setGeometry(0, 315, 622, 45);
    bottom->SetColor(0x0000588C);
    bottom->SetPicture(BarPicture());
    // The literals are UTF-8 in the source, so fromUtf8 keeps their Cyrillic letters.
    const char* captions[] = {"Беру", "Бито", "Пас"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new TBtn3d(QString::fromUtf8(captions[i]), bottom);
        // The buttons are 92 wide at x 7, 107 and 207, leaving 8-pixel gaps. Only the middle one
        // is hovered, so idle and hot buttons appear side by side.
        b->setGeometry(7 + i * 100, 7, 92, 31);
        QFont f("DejaVu Serif");
        f.setPixelSize(19);
        b->setFont(f);
        b->SetFCol(0x0080FFFF);
        b->SetBCol(clBlack);
        if (i == 1) Hover(*b);
    }
    // The label is bolded after creation, and adjustSize runs again so its size matches the bold
    // text.
    auto* remark = Caption(bottom, QString::fromUtf8("Твой ход"), 320, 13);
    QFont bold = remark->font();
    bold.setBold(true);
    remark->setFont(bold);
    remark->adjustSize();
    auto* side = new TOrbPanel(&sheet);
    side->setGeometry(622, 0, 62, 360);
    side->SetColor(0x0000588C);
    side->SetPicture(BarPicture());
    // The arrays line up by index: the top display has 3 cells of width 17 at y 2, the middle one
    // 2 cells of width 20 at y 160, and the bottom one 3 cells at y 320.
    const int numbers[] = {12, 24, 7};
    const int widths[] = {17, 20, 17};
    const int cells[] = {3, 2, 3};
    const int tops[] = {2, 160, 320};
    for (int i = 0; i < 3; ++i) {
        auto* led = new TOrbLed(side);
        led->SetNeg(false);
        led->SetDigits(cells[i]);
        led->SetW1Digit(widths[i]);
        led->SetACol(RGB(32, 255, 32));
        led->SetNACol(RGB(0, 80, 0));
        led->SetNumber(numbers[i]);
        // Centring reads the display's width after the setters above. A 54-pixel-wide display, for
        // example, would sit at x 4 in the 62-wide bar.
        led->move((62 - led->width()) / 2, tops[i]);
    }
    // With &= the flag stays false once any save fails, but every later sheet is still written.
    ok &= Save(sheet, out, "bars.png");
}

// Tests two gradients (one with a yellow BColor), a plain panel, a panel only 4 pixels wide, five
// brightness steps of fill mode 3, and a panel with the bar picture set.
void Panels(const QString& out, bool& ok) {
    QWidget sheet;
    sheet.resize(760, 330);
    sheet.setAutoFillBackground(true);
    auto* g1 = new TOrbPanel(&sheet);
    g1->setGeometry(10, 10, 170, 140);
    g1->SetTopColor(clBlack);
    g1->SetBottomColor(clWhite);
    g1->SetFillMode(1);
    auto* g2 = new TOrbPanel(&sheet);
    g2->setGeometry(190, 10, 300, 140);
    g2->SetBColor(clYellow);
    g2->SetTopColor(RGB(0, 0, 128));
    g2->SetBottomColor(RGB(0, 200, 160));
    g2->SetFillMode(1);
    auto* plain = new TOrbPanel(&sheet);
    plain->setGeometry(500, 10, 120, 140);
    plain->SetColor(RGB(0, 100, 50));
    auto* tiny = new TOrbPanel(&sheet);
    tiny->setGeometry(630, 10, 4, 140);
    tiny->SetColor(clRed);
    int x = 10;
    // Each 80-wide panel starts 90 pixels after the previous one, at x 10, 100, 190, 280 and 370.
    // The last ends at 450, just left of the tiled panel at 460.
    for (int bright : {-10, -5, 0, 5, 10}) {
        auto* r = new TOrbPanel(&sheet);
        r->setGeometry(x, 160, 80, 160);
        r->SetBright(bright);
        r->SetFillMode(3);
        x += 90;
    }
    auto* tiles = new TOrbPanel(&sheet);
    tiles->setGeometry(460, 160, 290, 160);
    tiles->SetPicture(BarPicture());
    ok &= Save(sheet, out, "panels.png");
}

// Builds two rows of five columns. The top row uses radius 20 and default colours, the bottom row
// radius 1 with the bar colours. Column i shows state i of states.
void Buttons(const QString& out, bool& ok) {
    QWidget sheet;
    sheet.resize(520, 200);
    sheet.setAutoFillBackground(true);
    QPalette pal = sheet.palette();
    pal.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
    sheet.setPalette(pal);
    const char* states[] = {"idle", "hot", "pressed", "disabled", "focused"};
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 5; ++i) {
            auto* b = new TBtn3d(row == 0 ? "OK" : "Cancel", &sheet);
            b->setGeometry(10 + i * 100, 30 + row * 80, 92, 31);
            QFont f("DejaVu Sans");
            f.setPixelSize(13);
            b->setFont(f);
            b->SetRad(row == 0 ? 20 : 1);
            if (row == 1) {
                b->SetFCol(0x0080FFFF);
                b->SetBCol(clBlack);
            }
            if (i == 1) Hover(*b);
            // The pressed column is both hovered and set down, as it would be under a held mouse
            // button.
            if (i == 2) {
                Hover(*b);
                b->setDown(true);
            }
            if (i == 3) b->setEnabled(false);
            if (i == 4) b->setFocus();
            // The state names are placed once, above the top row, at y 8 over buttons at y 30.
            if (row == 0) Caption(&sheet, states[i], 10 + i * 100, 8);
        }
    }
    ok &= Save(sheet, out, "buttons.png");
}

void ColBtns(const QString& out, bool& ok) {
    QWidget sheet;
    sheet.resize(640, 260);
    sheet.setAutoFillBackground(true);
    const char* names[] = {"Square", "Up",    "Down",   "Left",    "Right",
                           "Cut",    "Rhomb", "Circle", "Rounded", "Star"};
    for (int i = 0; i < 10; ++i) {
        for (int side = 0; side < 2; ++side) {
            auto* b = new TColBtn(names[i], &sheet);
            // i % 2 picks the left or right column of a pair, and i / 2 picks the row. For
            // example, i 7 on side 1 lands at x 485, y 106.
            b->setGeometry(10 + side * 320 + (i % 2) * 155, 10 + (i / 2) * 32, 150, 28);
            b->SetVid(static_cast<TVid>(i));
            b->SetLorR(side == 0 ? lrLeft : lrRight);
            // The colour drifts with i, from RGB(40, 200, 60) at i 0 to RGB(220, 65, 222) at i 9.
            b->SetBtnColor(RGB(40 + i * 20, 200 - i * 15, 60 + i * 18));
            // Only the right-hand star is disabled, so it can be compared with the enabled left
            // one.
            if (i == 9 && side == 1) b->setEnabled(false);
        }
    }
    // The caption is 5 + n while the star kind is n, so each button's caption shows its point
    // count. The last one is drawn down.
    for (int n = 0; n < 6; ++n) {
        auto* b = new TColBtn(QString::number(5 + n), &sheet);
        b->setGeometry(10 + n * 104, 180, 100, 60);
        b->SetVid(vbStar);
        b->SetVidStar(static_cast<TVidStar>(n));
        b->SetBtnColor(clYellow);
        if (n == 5) b->setDown(true);
    }
    ok &= Save(sheet, out, "colbtns.png");
}

void Leds(const QString& out, bool& ok) {
    QWidget sheet;
    sheet.resize(560, 250);
    sheet.setAutoFillBackground(true);
    QPalette pal = sheet.palette();
    pal.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
    sheet.setPalette(pal);
    auto* digits = new TOrbLed(&sheet);
    digits->SetNeg(false);
    digits->SetDigits(10);
    digits->SetW1Digit(20);
    // Ten digits fill all ten cells exactly.
    digits->SetNumber(1234567890);
    digits->move(10, 10);
    auto* neg = new TOrbLed(&sheet);
    neg->SetHiNill(false);
    neg->SetNumber(-5);
    neg->SetW1Digit(24);
    neg->move(10, 70);
    auto* speed = new TOrbLed(&sheet);
    speed->SetNeg(false);
    speed->SetW1Digit(16);
    speed->SetACol(clBlack);
    speed->SetNACol(RGB(168, 168, 168));
    speed->SetBack(clBtnFace);
    speed->SetNumber(45);
    speed->move(120, 70);
    auto* wide = new TOrbLed(&sheet);
    wide->SetNeg(false);
    wide->SetDigits(2);
    wide->SetW1Digit(40);
    wide->SetNumber(36);
    wide->move(200, 70);
    // Cells with a point and a colon, drawn straight into a picture.
    auto* extras = new QLabel(&sheet);
    // A display that is never shown, used only to call DrawDigit.
    TOrbLed painter;
    QImage strip(4 * 31, 48, QImage::Format_RGB32);
    strip.fill(Qt::black);
    {
        QPainter p(&strip);
        int x = 0;
        for (int extra = 1; extra <= 4; ++extra) {
            QImage cell(24, 1, QImage::Format_BGR888);
            painter.DrawDigit(extra + 3, cell, static_cast<std::uint8_t>(extra));
            p.drawImage(x, 0, cell);
            // x advances by the cell's width as it is after DrawDigit, plus a 2-pixel gap.
            x += cell.width() + 2;
        }
    }
    extras->setPixmap(QPixmap::fromImage(strip));
    extras->move(300, 70);
    ok &= Save(sheet, out, "leds.png");
}

// Link labels on a dark sheet, one hovered to show its hot colour, above a light face holding a
// horizontal track bar (10 to 100, starting at 40) and a vertical one with a negative range.
void Misc(const QString& out, bool& ok) {
    QWidget sheet;
    sheet.resize(420, 220);
    sheet.setAutoFillBackground(true);
    QPalette pal = sheet.palette();
    pal.setColor(QPalette::Window, QColor(20, 30, 60));
    sheet.setPalette(pal);
    QFont f("DejaVu Serif");
    f.setPixelSize(19);
    f.setUnderline(true);
    auto* mail = new TOrbLabel("Mail", &sheet);
    mail->setFont(f);
    mail->SetFontColor(clYellow);
    mail->SetHotColor(clLime);
    mail->move(10, 10);
    mail->adjustSize();
    auto* home = new TOrbLabel("Home page (hot)", &sheet);
    home->setFont(f);
    home->SetFontColor(clYellow);
    home->SetHotColor(clLime);
    home->move(100, 10);
    home->adjustSize();
    Hover(*home);
    // The track bars on a dialog's face.
    auto* face = new QWidget(&sheet);
    face->setGeometry(0, 50, 420, 170);
    face->setAutoFillBackground(true);
    QPalette light = face->palette();
    light.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
    face->setPalette(light);
    auto* h = new TOrbTrack(face);
    h->setGeometry(10, 10, 300, 40);
    h->SetMin(10);
    h->SetMax(100);
    h->SetFrequency(5);
    h->SetPageSize(5);
    // The position is set after the range that must contain it: 40 lies within 10 to 100.
    h->SetPosition(40);
    auto* v = new TOrbTrack(face);
    // Orientation is set before the geometry, so the 40 by 160 box is given to an already vertical
    // bar.
    v->SetOrientation(Qt::Vertical);
    v->setGeometry(340, 5, 40, 160);
    v->SetMin(-10);
    v->SetMax(10);
    v->SetPosition(-3);
    ok &= Save(sheet, out, "misc.png");
}

} // namespace

int main(int argc, char** argv) {
    // The platform is chosen when QApplication is constructed, so this must come first. A platform
    // already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString out = "shots";
    // The bound i + 1 < argc ensures argv[i + 1] exists. A trailing --out with no value is
    // ignored, and the last --out given wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--out") out = QString::fromLocal8Bit(argv[i + 1]);
    // mkpath creates any missing parent folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot make folder %s\n", qPrintable(out));
        return 1;
    }
    bool ok = true;
    Bars(out, ok);
    Panels(out, ok);
    Buttons(out, ok);
    ColBtns(out, ok);
    Leds(out, ok);
    Misc(out, ok);
    // The exit code is 1 if any sheet failed to save.
    return ok ? 0 : 1;
}
