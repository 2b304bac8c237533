// Contact sheets for looking at the generated pictures: every face, every back, each desk
// texture repeated 3 by 3 (a seam would show as a line), the suit tiles and the bar strip
// repeated. Each sheet is written at its own size and magnified three times.
//
//   durak_artsheets GEN_ART_DIR SHEET_DIR

#include "cardcode.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <string>
#include <vector>

namespace {

QString root;
QString outDir;
bool ok = true;

QImage load(const QString& dir, const QString& name) {
    QImage img(root + "/" + dir + "/" + name + ".bmp");
    if (img.isNull()) {
        std::fprintf(stderr, "missing %s/%s.bmp\n", qPrintable(dir), qPrintable(name));
        ok = false;
        img = QImage(8, 8, QImage::Format_RGB32);
        img.fill(Qt::magenta);
    }
    return img;
}

void save(const QImage& sheet, const QString& name) {
    sheet.save(outDir + "/" + name + ".png");
    sheet
        .scaled(sheet.width() * 3, sheet.height() * 3, Qt::IgnoreAspectRatio,
                Qt::FastTransformation)
        .save(outDir + "/" + name + "_3x.png");
}

// Pictures in rows, with a gap, on a table-green ground.
QImage grid(const std::vector<std::vector<QImage>>& rows, int gap) {
    int w = 0, h = gap;
    for (const auto& row : rows) {
        int rw = gap, rh = 0;
        for (const QImage& img : row) {
            rw += img.width() + gap;
            rh = std::max(rh, img.height());
        }
        w = std::max(w, rw);
        h += rh + gap;
    }
    QImage sheet(w, h, QImage::Format_RGB32);
    sheet.fill(QColor(34, 96, 52));
    QPainter p(&sheet);
    int y = gap;
    for (const auto& row : rows) {
        int x = gap, rh = 0;
        for (const QImage& img : row) {
            p.drawImage(x, y, img);
            x += img.width() + gap;
            rh = std::max(rh, img.height());
        }
        y += rh + gap;
    }
    return sheet;
}

QImage tiled(const QImage& tile, int nx, int ny) {
    QImage out(tile.width() * nx, tile.height() * ny, QImage::Format_RGB32);
    QPainter p(&out);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) p.drawImage(i * tile.width(), j * tile.height(), tile);
    return out;
}

void deckSheets(const QString& deck) {
    std::vector<std::vector<QImage>> rows;
    for (int suit = 1; suit <= 4; ++suit) {
        std::vector<QImage> row;
        for (int rank = 6; rank <= 14; ++rank)
            row.push_back(
                load(deck, QString::fromStdString(durak::CardResName(4 * (rank - 2) + suit))));
        rows.push_back(row);
    }
    save(grid(rows, 6), deck + "_faces");
    std::vector<QImage> backs;
    for (int n = 1; n <= 5; ++n) backs.push_back(load(deck, "BK" + QString::number(n)));
    save(grid({backs}, 6), deck + "_backs");
}

void deskSheet(const QString& lib) {
    std::vector<std::vector<QImage>> rows(2);
    for (int n = 1; n <= 7; ++n)
        rows[n <= 4 ? 0 : 1].push_back(tiled(load(lib, "DT" + QString::number(n)), 3, 3));
    const QImage sheet = grid(rows, 8);
    sheet.save(outDir + "/" + lib + "_tiled.png");
    // A 3x view of one corner where four tiles meet, per texture.
    std::vector<QImage> corners;
    for (int n = 1; n <= 7; ++n) {
        const QImage t = tiled(load(lib, "DT" + QString::number(n)), 2, 2);
        const int s = t.width() / 2;
        corners.push_back(t.copy(s - 32, s - 32, 64, 64)
                              .scaled(192, 192, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    grid({corners}, 8).save(outDir + "/" + lib + "_seams_3x.png");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GEN_ART_DIR SHEET_DIR\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    root = QString::fromLocal8Bit(argv[1]);
    outDir = QString::fromLocal8Bit(argv[2]);
    deckSheets("c36");
    deckSheets("coloda1");
    deskSheet("dtop");
    deskSheet("dtop2");
    std::vector<QImage> tiles;
    for (const char* n : {"BS", "BC", "BD", "BH"}) tiles.push_back(load("own", n));
    save(grid({tiles}, 6), "suit_tiles");
    save(tiled(load("own", "PBG"), 4, 4), "bar_tiled");
    return ok ? 0 : 1;
}
