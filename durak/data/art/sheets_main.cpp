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

// Faces and backs of a deck; `suffix` "_2X" or "_4X" shows the pictures drawn at two or four
// times the size, "_EN" the English twins (faces without a twin show as they are).
void deckSheets(const QString& deck, const QString& suffix = QString()) {
    const QString sharp = suffix == "_2X" || suffix == "_4X" ? suffix : QString();
    std::vector<std::vector<QImage>> rows;
    for (int suit = 1; suit <= 4; ++suit) {
        std::vector<QImage> row;
        for (int rank = 6; rank <= 14; ++rank) {
            const QString name = QString::fromStdString(durak::CardResName(4 * (rank - 2) + suit));
            const bool twin = suffix == "_EN" && rank >= 11;
            row.push_back(load(deck, name + (twin ? suffix : sharp)));
        }
        rows.push_back(row);
    }
    save(grid(rows, 6), deck + "_faces" + suffix);
    if (suffix == "_EN") return;
    std::vector<QImage> backs;
    for (int n = 1; n <= 5; ++n) backs.push_back(load(deck, "BK" + QString::number(n) + sharp));
    save(grid({backs}, 6), deck + "_backs" + suffix);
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

// A table as the game lays it out, to judge the pictures together: a desk texture under
// a hand of faces, a talon of backs with the trump across it, the trump's suit tile, and the
// wood bars on the right and at the bottom.
void tableMock(const QString& desks, int desk, const QString& deck, int back, const QString& name) {
    const QImage tile = load(desks, "DT" + QString::number(desk));
    const QImage bar = load("own", "PBG");
    const QImage cardBack = load(deck, "BK" + QString::number(back));
    const int w = 640, h = 480, side = 120, bottom = 48;
    QImage table(w, h, QImage::Format_RGB32);
    QPainter p(&table);
    p.fillRect(QRect(0, 0, w - side, h - bottom), QBrush(tile));
    p.fillRect(QRect(w - side, 0, side, h), QBrush(bar));
    p.fillRect(QRect(0, h - bottom, w - side, bottom), QBrush(bar));
    const int cw = cardBack.width(), ch = cardBack.height();
    // The computer's hand, face down, and the person's hand, face up.
    for (int i = 0; i < 6; ++i) p.drawImage(60 + i * (cw + 6), 12, cardBack);
    const char* hand[] = {"6S", "9C", "10D", "JH", "DS", "KD", "AH"};
    for (int i = 0; i < 7; ++i)
        p.drawImage(30 + i * (cw + 6), h - bottom - ch - 12, load(deck, hand[i]));
    // The table: attacks and their covers.
    const char* attack[] = {"7H", "8S", "KC"};
    const char* cover[] = {"10H", "DS", "AC"};
    for (int i = 0; i < 3; ++i) {
        p.drawImage(80 + i * (cw + 40), h / 2 - ch + 4, load(deck, attack[i]));
        p.drawImage(80 + i * (cw + 40) + 14, h / 2 - ch + 24, load(deck, cover[i]));
    }
    // Talon with the trump under it, turned a quarter.
    QTransform turn;
    turn.rotate(90);
    const QImage trump = load(deck, "AD").transformed(turn);
    p.drawImage(w - side - ch - 30, h / 2 - cw / 2 - 10, trump);
    p.drawImage(w - side - ch - 10, h / 2 - ch / 2 - 10, cardBack);
    p.drawImage(w - side + (side - 63) / 2, 40, load("own", "BD"));
    table.save(outDir + "/" + name + ".png");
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
    for (const char* size : {"_2X", "_4X"}) {
        deckSheets("c36", size);
        deckSheets("coloda1", size);
    }
    deckSheets("c36", "_EN");
    deskSheet("dtop");
    deskSheet("dtop2");
    std::vector<QImage> tiles;
    for (const char* n : {"BS", "BC", "BD", "BH"}) tiles.push_back(load("own", n));
    save(grid({tiles}, 6), "suit_tiles");
    for (const QString size : {"_2X", "_4X"}) {
        std::vector<QImage> sharpTiles;
        for (const char* n : {"BS", "BC", "BD", "BH"}) sharpTiles.push_back(load("own", n + size));
        save(grid({sharpTiles}, 6), "suit_tiles" + size);
    }
    save(tiled(load("own", "PBG"), 4, 4), "bar_tiled");
    tableMock("dtop", 1, "c36", 1, "table_felt_c36");
    tableMock("dtop", 7, "c36", 5, "table_parquet_c36");
    tableMock("dtop2", 6, "coloda1", 2, "table_leather_coloda1");
    tableMock("dtop", 4, "coloda1", 4, "table_marble_coloda1");
    return ok ? 0 : 1;
}
