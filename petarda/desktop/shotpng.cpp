// Turns the game's own frame captures (24-bit bitmaps) into the PNG screenshots the package
// ships for software centres.
//
//   petarda_shotpng <bitmap> <png> [<bitmap> <png> ...]

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s <bitmap> <png> [<bitmap> <png> ...]\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; i += 2) {
        const QImage frame(QString::fromLocal8Bit(argv[i]), "BMP");
        if (frame.isNull() || !frame.save(QString::fromLocal8Bit(argv[i + 1]), "PNG")) {
            std::fprintf(stderr, "petarda_shotpng: cannot turn %s into %s\n", argv[i], argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
