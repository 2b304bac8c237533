#pragma once
// The about box: a tinted picture of the main window, as it lay on the screen when the box
// opened, under three translucent card faces, with three lines of text, a mail link and a
// home page link. The picture stays where it was on the screen while the box is dragged,
// so the box looks like a pane of tinted glass over the main window.

#include "tcolor.h"

#include <QDialog>
#include <QImage>
#include <QPoint>

#include <array>
#include <functional>

class QLabel;

namespace durak {

class TBtn3d;
class TOrbLabel;
class TPictPanel;

class TOKDlg : public QDialog {
public:
    // Face(i) gives the face of card control i (0..35); Random(n) a number 0..n-1 (empty:
    // the system's random source). Three faces are picked at creation, at the card's own size.
    TOKDlg(QWidget* mainWindow, const std::function<QImage(int index)>& Face,
           std::function<int(int n)> Random = {});

    // The box's top-left corner centred over the main window's frame.
    static QPoint CentreOver(const QRect& mainFrame, const QSize& boxFrame);
    // Every channel := trunc(channel × Alpha + (1 - Alpha) × the colour's channel).
    static void Tint(QImage& Bitmap, TColor Color, double Alpha);
    // The panel's picture: a dark blue ground, the captured image where it lay on the
    // screen, and the three faces blended in at a fifth of their strength.
    static QImage Compose(const QSize& panel, const QPoint& panelOnScreen, const QImage& captured,
                          const QPoint& capturedOnScreen, const std::array<QImage, 3>& faces);

    // Takes the screen contents of Area into Bitmap and tints it. Where the window system
    // gives no picture of the screen, the main window draws itself instead.
    void GetImage(QImage& Bitmap, TColor Color, double Alpha, const QRect& Area);
    void FormShow();
    void pp1OrbPaint();
    void OrbLabel1Click(TOrbLabel* Sender);

    // Opens an address; the default opens web pages and mail addresses only.
    std::function<bool(const QString& addres)> Open;

    const QImage& Captured() const { return captured_; }
    const std::array<QImage, 3>& Faces() const { return faces_; }
    QPoint CapturedOnScreen() const { return capturedAt_; }

    TPictPanel* pp1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    TOrbLabel* OrbLabel1; // mail
    TOrbLabel* OrbLabel2; // home page
    TBtn3d* OKBtn;

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QWidget* main_;
    QImage captured_;
    QPoint capturedAt_;
    std::array<QImage, 3> faces_;
};

} // namespace durak
