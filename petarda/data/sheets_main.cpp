// Contact sheets: every BMP of the game at 1x and 3x as PNG, the key colour shown as a
// checkerboard so that stray white inside a sprite stands out.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>

namespace {

// Draws lines of the game's texts with the font sheet on the panel's dark colour.
QImage textSample(const QImage& font) {
    const char16_t* lines[] = {u"МИНЁР 2000 БЕТА ВЕРСИЯ 0.9",
                               u"П О З Д Р А В Л Я Е М !",
                               u"ВЫ ТОЛЬКО ЧТО БЛАГОПОЛУЧНО ПРОШЛИ ИГРУ МИНЁР 2000",
                               u"ЖИЗНЬ:120  ЩИТ:  50  ШОК:  40  МОЩЬ: 3",
                               u"ОПЫТ: 100К  ВРЕМЯ 2 : 05  УРОВЕНЬ 12",
                               u"F12 - ВКЛЮЧИТЬ/ОТКЛЮЧИТЬ ЗАСТАВКУ МЕЖДУ УРОВНЯМИ",
                               u"The quick brown fox jumps over 1234567890 (ok?)",
                               u"съешь же ещё этих мягких французских булок"};
    // The image is 52 cells of 7 pixels across and eight rows of 16 pixels, with 2 pixels of
    // margin at the top and bottom.
    QImage out(7 * 52, 16 * 8 + 4, QImage::Format_RGB32);
    out.fill(0xFF20242C);
    QPainter p(&out);
    int y = 2;
    for (const char16_t* line : lines) {
        int x = 2;
        for (const char16_t* c = line; *c; ++c, x += 7) {
            // Maps Unicode Cyrillic to single-byte codes: А..я (0x410..0x44F) become 0xC0..0xFF, Ё
            // becomes 0xA8 and ё 0xB8, while ASCII passes through unchanged.
            int code = *c;
            if (code >= 0x410 && code <= 0x44F)
                code = code - 0x410 + 0xC0;
            else if (code == 0x401)
                code = 0xA8;
            else if (code == 0x451)
                code = 0xB8;
            // Space, control codes and anything outside one byte are skipped, but x still advances
            // by 7, so a space leaves a blank cell.
            if (code <= 32 || code > 255) continue;
            const int g = code - 32;
            // The font sheet holds 40 glyphs of 7×14 per row, starting at code 32. For example, А
            // → 0xC0 = 192 → g = 160 → column 0, row 4, at (0, 56).
            QImage glyph = font.copy(7 * (g % 40), 14 * (g / 40), 7, 14)
                               .convertToFormat(QImage::Format_ARGB32);
            for (int gy = 0; gy < 14; ++gy)
                for (int gx = 0; gx < 7; ++gx)
                    if ((glyph.pixel(gx, gy) & 0xFFFFFF) == 0xFFFFFF) glyph.setPixel(gx, gy, 0);
            p.drawImage(x, y, glyph);
        }
        y += 16;
    }
    return out;
}

// Copies one cell and turns its white pixels transparent, so drawImage leaves whatever is
// underneath them visible.
QImage keyed(const QImage& sheet, int x, int y, int w, int h) {
    QImage cell = sheet.copy(x, y, w, h).convertToFormat(QImage::Format_ARGB32);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if ((cell.pixel(xx, yy) & 0xFFFFFF) == 0xFFFFFF) cell.setPixel(xx, yy, 0);
    return cell;
}

// Uses the same glyph lookup as textSample, but each glyph is cut out through keyed.
void text(QPainter& p, const QImage& font, const char16_t* line, int x, int y) {
    for (const char16_t* c = line; *c; ++c, x += 7) {
        int code = *c;
        if (code >= 0x410 && code <= 0x44F)
            code = code - 0x410 + 0xC0;
        else if (code == 0x401)
            code = 0xA8;
        if (code <= 32 || code > 255) continue;
        const int g = code - 32;
        p.drawImage(x, y, keyed(font, 7 * (g % 40), 14 * (g / 40), 7, 14));
    }
}

// A made-up moment of play drawn the way the game draws it, to judge the pictures together.
QImage mockFrame(const QDir& in, int tileset) {
    auto load = [&](const char* name) {
        return QImage(in.filePath(name)).convertToFormat(QImage::Format_RGB32);
    };
    const QImage tiles = load(tileset == 0   ? "LEVEL0.BMP"
                              : tileset == 1 ? "LEVEL1.BMP"
                                             : "LEVEL2.BMP");
    const QImage bonuses = load("bonuses.BMP"), font = load("TEXT256.BMP"),
                 panel = load("SYSTEM.BMP");
    const QImage bomb = load("BOMB.BMP"), expl = load("EXPL.BMP"), over = load("b_extend.BMP");
    const QImage bar = load("B_Bar.BMP"), photos = load("photos.BMP"), shot = load("shot.BMP");
    QImage out(640, 480, QImage::Format_RGB32);
    QPainter p(&out);
    // The playfield is 15×15 cells of 32 pixels, 480 pixels square, to the left of the 160-pixel
    // panel drawn at x = 480. Code 0 means bare floor.
    int grid[15][15] = {};
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c) {
            // The border and every cell with both indices even get code 2. The other two rules
            // scatter codes 4 and 3, only away from the top-left corner (r + c > 4).
            if (r == 0 || c == 0 || r == 14 || c == 14 || (r % 2 == 0 && c % 2 == 0))
                grid[r][c] = 2;
            else if ((r * 7 + c * 3) % 5 == 0 && r + c > 4)
                grid[r][c] = 4;
            else if ((r * 5 + c) % 11 == 0 && r + c > 4)
                grid[r][c] = 3;
        }
    // These hand-placed codes overwrite the pattern, and grid[7][1] = 0 clears that cell back to
    // bare floor.
    grid[3][9] = 5, grid[3][11] = 6, grid[5][11] = 7, grid[7][11] = 8, grid[9][11] = 9,
    grid[11][3] = 1;
    grid[11][11] = 11, grid[9][5] = 14, grid[9][7] = 15, grid[1][5] = 20, grid[1][7] = 26,
    grid[13][7] = 28;
    grid[5][1] = 22, grid[7][1] = 0, grid[5][5] = 40;
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c) {
            // Tile 0 of the set is drawn under every cell first, so keyed items show floor beneath
            // them.
            p.drawImage(32 * c, 32 * r, tiles.copy(0, 0, 32, 32));
            const int code = grid[r][c];
            if (!code) continue;
            // Codes 20 to 30 index the bonus sheet counting from 0; other codes index the tile
            // sheet directly, ten 32-pixel frames per row. So code 14 is column 4, row 1 at (128,
            // 32), and code 40 is column 0, row 4.
            if (code >= 20 && code <= 30)
                p.drawImage(
                    32 * c, 32 * r,
                    keyed(bonuses, 32 * ((code - 20) % 10), 32 * ((code - 20) / 10), 32, 32));
            else
                p.drawImage(32 * c, 32 * r,
                            keyed(tiles, 32 * (code % 10), 32 * (code / 10), 32, 32));
        }
    p.drawImage(480, 0, panel);
    auto sprite = [&](const QImage& sheet, int frame, int x, int y) {
        // x and y give the sprite's centre, and frames run ten per row of 32-pixel cells.
        p.drawImage(x - 16, y - 16, keyed(sheet, 32 * (frame % 10), 32 * (frame / 10), 32, 32));
    };
    // a blast: centre at column 3 row 7, arms with middles and ends
    sprite(expl, 3, 112, 240);
    sprite(expl, 3 + 8, 80, 240), sprite(expl, 3 + 16, 48, 240);
    sprite(expl, 2 + 8, 144, 240), sprite(expl, 1 + 24, 176, 240);
    sprite(expl, 3 + 4, 112, 208), sprite(expl, 2 + 20, 112, 176);
    sprite(expl, 3 + 4, 112, 272), sprite(expl, 2 + 12, 112, 304);
    sprite(bomb, 2, 176, 176);
    sprite(bomb, 0, 176, 48 + 0);
    for (int k = 0; k < 8; ++k)
        sprite(load(("MONSTER" + std::to_string(k + 1) + ".BMP").c_str()),
               (k * 4) % 10 < 6 ? (k * 4) % 10 : 1, 48 + 64 * (k % 4) + 192 * (k / 4) % 384,
               336 + 64 * (k / 4) - 192 * (k / 4));
    sprite(load("BOMBER1.BMP"), 7, 48, 48);
    sprite(over, 0, 48, 48);
    sprite(load("BOMBER3.BMP"), 3, 368, 112);
    sprite(over, 3, 368, 112);
    sprite(shot, 5, 400, 112);
    text(p, font, u"УРОВЕНЬ 12", 488, 48);
    text(p, font, u"ВРЕМЯ 2 : 05", 488, 64);
    // Two player blocks go on the panel, the second 160 pixels lower. The portraits come from
    // columns 0 and 2 of photos.
    for (int k = 0; k < 2; ++k) {
        const int top = 160 * k;
        p.drawImage(488, top + 168, photos.copy(48 * (k * 2), 0, 48, 48));
        text(p, font, k ? u"СТРЕЛОК" : u"МИНЁР", 544, top + 168);
        text(p, font, u"УРОВЕНЬ 3", 544, top + 184);
        text(p, font, u"ЖИЗНЕЙ:3", 544, top + 208);
        text(p, font, u"ЖИЗНЬ:120", 483, top + 224);
        text(p, font, u"ЩИТ:  50", 483, top + 240);
        text(p, font, u"ШОК:  40", 483, top + 256);
        text(p, font, u"МОЩЬ: 3", 483, top + 272);
        text(p, font, u"ОПЫТ: 100К", 483, top + 304);
        // For each bar: its colour index into the strip (health uses 2 for one player and 6 for
        // the other), its row, and how many columns are filled.
        const int colours[4] = {k ? 6 : 2, 8, 7, 9};
        const int ys[4] = {223, 239, 255, 303};
        const int filled[4] = {k ? 18 : 60, 40, 70, 25};
        for (int b = 0; b < 4; ++b)
            for (int g = 0; g < 80; ++g) {
                // Each bar is 80 one-pixel columns. Columns 0 and 79 are end caps, columns 1 to
                // filled take the bar colour and the rest take the empty colour, so filled 60
                // gives 60 coloured and 18 empty columns.
                const int colour = (g == 0 || g == 79) ? 0 : (filled[b] >= g ? colours[b] : 1);
                // Each column is a 1×10 slice of the strip taken at x = colour index.
                p.drawImage(560 + g, top + ys[b], bar.copy(colour, 0, 1, 10));
            }
    }
    p.end();
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: petarda_sheets <bmp dir> <out dir>\n");
        return 2;
    }
    const QDir in(QString::fromLocal8Bit(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    // Each BMP gives two PNGs. A file that fails to load stops the run with status 1, and PNGs
    // already written stay in place.
    for (const QString& name : in.entryList({"*.BMP"}, QDir::Files)) {
        QImage img(in.filePath(name));
        if (img.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        img = img.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                    img.setPixel(x, y, ((x / 4 + y / 4) % 2) ? 0xFF5A6470 : 0xFF46505A);
        const QString base = QFileInfo(name).completeBaseName();
        img.save(out + "/" + base + "_1x.png");
        // scaled with no mode argument uses Qt's fast, unsmoothed transformation, so each pixel
        // becomes a sharp 3×3 block.
        img.scaled(img.width() * 3, img.height() * 3).save(out + "/" + base + "_3x.png");
    }
    const QImage font(in.filePath("TEXT256.BMP"));
    if (!font.isNull()) {
        const QImage sample = textSample(font);
        sample.save(out + "/text_sample_1x.png");
        sample.scaled(sample.width() * 3, sample.height() * 3).save(out + "/text_sample_3x.png");
    }
    // One mock frame is made per tileset index 0 to 2, saved as mock_play_0 to mock_play_2.
    if (in.exists("LEVEL0.BMP"))
        for (int t = 0; t < 3; ++t) {
            const QImage frame = mockFrame(in, t);
            frame.save(out + "/mock_play_" + QString::number(t) + ".png");
        }
    return 0;
}
