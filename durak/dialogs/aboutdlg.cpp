/*
 * Builds the about box and paints it as tinted glass over the main window. The constructor lays
 * out fixed-size widgets on one picture panel and picks three card faces. When the program shows
 * the box, FormShow centres it over the main window, and GetImage captures that screen area and
 * tints it into captured_. Each paint of the panel runs Compose with the panel's current screen
 * position. A move therefore triggers a repaint that redraws the capture at an offset keeping it
 * still on the screen. The static helpers take all their inputs as arguments and touch no member
 * state.
 */
#include "aboutdlg.h"

#include "btn3d.h"
#include "orblabel.h"
#include "orbpanel.h"
#include "pixels.h"
#include "viewscale.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>

#include <cmath>
#include <random>

namespace durak {
namespace {

// True when a captured picture holds nothing: the window system gave no picture (Wayland,
// offscreen) or a black one.
bool Blank(const QImage& image) {
    if (image.isNull()) return true;
    // Converting to RGB32 lets the check read each pixel as one QRgb. The mask drops the alpha
    // byte, so only a fully black picture counts as blank.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0) return false;
    }
    return true;
}

} // namespace

TOKDlg::TOKDlg(QWidget* mainWindow, const std::function<QImage(int index)>& Face,
               std::function<int(int n)> Random)
    : QDialog(mainWindow), main_(mainWindow) {
    setObjectName(QStringLiteral("OKDlg"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(323, 214);
    // Open is a public member and may be replaced after construction; OrbLabel1Click calls
    // whatever it holds.
    Open = [](const QString& addres) { return OpenAddres(addres); };

    pp1 = new TPictPanel(this);
    pp1->setObjectName(QStringLiteral("pp1"));
    pp1->setGeometry(0, 0, width(), height());
    pp1->SetDDrawPanel(false);
    pp1->OnOrbPaint = [this](TPictPanel*) { pp1OrbPaint(); };

    QFont lineFont(QStringLiteral("Courier New"));
    lineFont.setPixelSize(13);
    lineFont.setBold(true);
    int top = 16;
    // The three text lines are stacked 24 pixels apart, at y 16, 40 and 64.
    for (QLabel** l : {&Label1, &Label2, &Label3}) {
        *l = new QLabel(pp1);
        (*l)->setTextFormat(Qt::PlainText);
        (*l)->setFont(lineFont);
        (*l)->setAttribute(Qt::WA_TranslucentBackground);
        QPalette pal = (*l)->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        (*l)->setPalette(pal);
        (*l)->setAlignment(Qt::AlignHCenter);
        (*l)->setGeometry(8, top, width() - 16, 20);
        top += 24;
    }
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));

    QFont linkFont(QStringLiteral("Times New Roman"));
    linkFont.setPixelSize(19);
    linkFont.setUnderline(true);
    auto link = [&](const char* name, const char* caption, int y) {
        auto* l = new TOrbLabel(QString::fromUtf8(caption), pp1);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        l->setFont(linkFont);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->SetFontColor(clYellow);
        l->SetHotColor(clLime);
        l->setCursor(Qt::PointingHandCursor);
        // adjustSize fits the label to its caption before centring, so the x position depends on
        // the caption's width.
        l->adjustSize();
        l->move((width() - l->width()) / 2, y);
        l->OnClick = [this](TOrbLabel* sender) { OrbLabel1Click(sender); };
        return l;
    };
    OrbLabel1 = link("OrbLabel1", "Mail", 100);
    OrbLabel2 = link("OrbLabel2", "Home page (Rus)", 128);

    OKBtn = new TBtn3d(QStringLiteral("OK"), pp1);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->SetRad(1);
    // (323 - 80) / 2 = 121 centres the button in the fixed 323-pixel box.
    OKBtn->setGeometry((width() - 80) / 2, 170, 80, 28);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    // FormCreate: three faces of cards picked at random, repeats allowed.
    if (!Random) {
        // The generator is held through a shared pointer so the lambda stays copyable as a
        // std::function and every call advances the same sequence.
        auto rng = std::make_shared<std::mt19937>(std::random_device{}());
        // The modulo maps the generator's output to 0..n-1; the faces below are picked with n =
        // 36.
        Random = [rng](int n) { return static_cast<int>((*rng)() % static_cast<unsigned>(n)); };
    }
    for (QImage& face : faces_) {
        // With no Face function, or when it gives a null image, that slot stays null and Compose
        // skips it.
        face = Face ? Face(Random(36)) : QImage();
        if (face.isNull()) continue;
        // The box is composed pixel for pixel at the card's own size: a face drawn at twice
        // the size for sharp screens comes down to that size.
        if (face.devicePixelRatio() != 1.0) {
            face = face.scaled(LogicalSize(face), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            face.setDevicePixelRatio(1.0);
        }
        face = ToBgr24(face);
    }
}

QPoint TOKDlg::CentreOver(const QRect& mainFrame, const QSize& boxFrame) {
    return {(mainFrame.width() - boxFrame.width()) / 2 + mainFrame.left(),
            (mainFrame.height() - boxFrame.height()) / 2 + mainFrame.top()};
}

void TOKDlg::Tint(QImage& Bitmap, TColor Color, double Alpha) {
    Bitmap = ToBgr24(Bitmap);
    // The factors are in blue, green, red order and are indexed by x % 3 over the three bytes of
    // each pixel. Example with Alpha 0.3 and RGB(51, 119, 153): the blue factor is 153 × 0.7 =
    // 107.1, so a blue byte of 200 becomes trunc(60 + 107.1) = 167.
    const double k[3] = {GetBValue(Color) * (1 - Alpha), GetGValue(Color) * (1 - Alpha),
                         GetRValue(Color) * (1 - Alpha)};
    for (int y = 0; y < Bitmap.height(); ++y) {
        uchar* p = Bitmap.scanLine(y);
        for (int x = 0; x < Bitmap.width() * 3; ++x)
            p[x] = static_cast<uchar>(std::trunc(p[x] * Alpha + k[x % 3]));
    }
}

QImage TOKDlg::Compose(const QSize& panel, const QPoint& panelOnScreen, const QImage& captured,
                       const QPoint& capturedOnScreen, const std::array<QImage, 3>& faces) {
    QImage out(panel, QImage::Format_BGR888);
    out.fill(QColor(50, 50, 100));
    if (!captured.isNull()) {
        QPainter p(&out);
        // Offsetting by capturedOnScreen - panelOnScreen puts the capture where it lay on the
        // screen. As the panel moves right, the capture is drawn further left.
        p.drawImage(capturedOnScreen - panelOnScreen, captured);
    }
    const int W = panel.width(), H = panel.height();
    // The first face, then the third, then the second, each at a fifth of its strength.
    const QPoint at[3] = {
        {static_cast<int>(std::trunc(0.1 * W)), static_cast<int>(std::trunc(0.1 * H))},
        {static_cast<int>(std::trunc(0.7 * W)), static_cast<int>(std::trunc(0.5 * H))},
        {static_cast<int>(std::trunc(0.4 * W)), static_cast<int>(std::trunc(0.3 * H))}};
    // In the 323×214 panel the faces start at (32, 21), (226, 107) and (129, 64). The order 0, 2,
    // 1 draws the face at (226, 107) last, on top of the others.
    for (int i : {0, 2, 1}) {
        const QImage& face = faces[static_cast<std::size_t>(i)];
        if (face.isNull()) continue;
        const QImage f = ToBgr24(face);
        // Clipping to the output keeps a face that overhangs the right or bottom edge from writing
        // outside the image. The source pointer is offset by the same amount.
        const QRect area = QRect(at[i], f.size()).intersected(out.rect());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            uchar* dst = out.scanLine(y) + area.left() * 3;
            const uchar* src = f.constScanLine(y - at[i].y()) + (area.left() - at[i].x()) * 3;
            for (int x = 0; x < area.width() * 3; ++x)
                dst[x] = static_cast<uchar>(std::trunc(dst[x] * 0.8 + src[x] * 0.2));
        }
    }
    return out;
}

void TOKDlg::GetImage(QImage& Bitmap, TColor Color, double Alpha, const QRect& Area) {
    Bitmap = QImage();
    capturedAt_ = Area.topLeft();
    // grabWindow takes coordinates relative to the screen, so Area is shifted by the screen's
    // origin.
    if (QScreen* screen = main_ != nullptr ? main_->screen() : QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        Bitmap =
            screen->grabWindow(0, Area.x() - s.x(), Area.y() - s.y(), Area.width(), Area.height())
                .toImage();
    }
    if (Blank(Bitmap) && main_ != nullptr) {
        // No picture of the screen: the main window's own drawing, where its inside lies.
        Bitmap = main_->grab().toImage();
        // The fallback image starts at the main window's inside rather than its frame, so the
        // recorded position moves with it.
        capturedAt_ = main_->mapToGlobal(QPoint(0, 0));
    }
    Tint(Bitmap, Color, Alpha);
}

void TOKDlg::FormShow() {
    if (main_ == nullptr) return;
    const QRect frame = main_->frameGeometry();
    // Example: a frame at (100, 50) of 800×600 and a 323×214 box give a top-left corner of (338,
    // 243).
    move(CentreOver(frame, frameGeometry().size()));
    // The capture covers the main window's whole frame. Alpha 0.3 keeps 30% of each pixel and adds
    // 70% of the colour.
    GetImage(captured_, RGB(51, 119, 153), 0.3, frame);
}

void TOKDlg::showEvent(QShowEvent* event) {
    // Only shows made by the program recapture the screen. A spontaneous show from the window
    // system keeps the old picture.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TOKDlg::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // While the box is dragged, the picture under it stays put on the screen.
    pp1->update();
}

void TOKDlg::pp1OrbPaint() {
    QPainter* canvas = pp1->Canvas();
    // Without a canvas nothing is drawn.
    if (canvas == nullptr) return;
    const QImage picture =
        Compose(pp1->size(), pp1->mapToGlobal(QPoint(0, 0)), captured_, capturedAt_, faces_);
    canvas->drawImage(0, 0, picture);
}

void TOKDlg::OrbLabel1Click(TOrbLabel* Sender) {
    // Both links share this handler; the address comes from the label that was clicked.
    if (Sender != nullptr && Open) Open(Sender->Addres());
}

} // namespace durak
