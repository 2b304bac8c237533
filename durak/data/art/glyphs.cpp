#include "glyphs.h"

#include <QFont>
#include <QFontDatabase>
#include <QTransform>

#include <map>

namespace durak::art {

namespace {

const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";

std::map<QString, QString>& families() {
    static std::map<QString, QString> f;
    return f;
}

QString fileFor(Face face, bool bold) {
    switch (face) {
    case Face::Sans:
        return bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    case Face::SansCondensed:
        return bold ? "DejaVuSansCondensed-Bold.ttf" : "DejaVuSansCondensed.ttf";
    case Face::Serif:
        return bold ? "DejaVuSerif-Bold.ttf" : "DejaVuSerif.ttf";
    case Face::SerifCondensed:
        return bold ? "DejaVuSerifCondensed-Bold.ttf" : "DejaVuSerifCondensed.ttf";
    }
    return "DejaVuSans.ttf";
}

} // namespace

bool loadArtFonts() {
    if (!families().empty()) return true;
    for (Face face : {Face::Sans, Face::SansCondensed, Face::Serif, Face::SerifCondensed}) {
        for (bool bold : {false, true}) {
            const QString file = fileFor(face, bold);
            const int id = QFontDatabase::addApplicationFont(QString(kFontDir) + file);
            if (id < 0) return false;
            const QStringList names = QFontDatabase::applicationFontFamilies(id);
            if (names.isEmpty()) return false;
            families()[file] = names.front();
        }
    }
    return true;
}

QPainterPath fittedText(const QString& text, Face face, bool bold, const QRectF& box) {
    // Looked up without inserting: the generator draws from several threads at once.
    const auto family = families().find(fileFor(face, bold));
    QFont font(family != families().end() ? family->second : QString("DejaVu Sans"));
    font.setPixelSize(100);
    font.setBold(bold);
    // Two-figure ranks ("10") sit a little tighter so they keep their height in the corner.
    font.setLetterSpacing(QFont::PercentageSpacing, 88);
    if (face == Face::SansCondensed || face == Face::SerifCondensed)
        font.setStretch(QFont::SemiCondensed);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Height is measured on a digit, so letters with tails (Q, the feet of a Cyrillic D)
    // keep the same cap height as the others and let their tails hang below.
    QPainterPath ref;
    ref.addText(0, 0, font, "8");
    const QRectF b = path.boundingRect();
    const QRectF r = ref.boundingRect();
    if (b.isEmpty() || r.isEmpty()) return path;
    const double sy = box.height() / r.height();
    double sx = sy;
    if (b.width() * sx > box.width()) sx = box.width() / b.width();
    QTransform t;
    t.translate(box.center().x() - b.width() * sx / 2, box.top());
    t.scale(sx, sy);
    t.translate(-b.left(), -r.top());
    return t.map(path);
}

} // namespace durak::art
