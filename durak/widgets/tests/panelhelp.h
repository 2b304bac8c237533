#pragma once
// Helpers of the panel and button tests: counting the paints a widget receives and taking
// its picture.

#include "testapp.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

namespace durak::test {

// Counts the paint events of one widget. The widget is shown first (offscreen) so that a
// requested repaint really arrives once pending events are processed.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : widget_(widget) {
        widget->installEventFilter(this);
        widget->show();
        settle();
        count = 0;
    }
    // Lets every pending repaint happen; returns the paints seen since the last call.
    int settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        const int seen = count;
        count = 0;
        return seen;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint) ++count;
        return false;
    }
    int count = 0;

private:
    QWidget* widget_;
};

// The widget's own picture as 32-bit pixels.
inline QImage Shot(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A colour as red, green, blue for comparisons.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline Rgb RgbAt(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return {c.red(), c.green(), c.blue()};
}
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

} // namespace durak::test
