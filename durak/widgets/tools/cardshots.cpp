// Renders card controls offscreen into PNG files, for looking at what the cards paint:
// faces, backs, the turned trump card under the talon, the hot tint, a caption and a frame
// in the middle of a turning slide.
//
//   durak_card_shots [--lib <card library>] [--out <folder>]
//
// With a card library (and the resource reader built in) the real faces and backs are used;
// otherwise simple faces are drawn here.

#include "animclock.h"
#include "card.h"
#include "cardcode.h"
#include "pixels.h"

#include "reslib.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace durak;

namespace {

const char* const kRankText[] = {"",  "",  "2",  "3", "4", "5", "6", "7",
                                 "8", "9", "10", "J", "Q", "K", "A"};
const char16_t kSuitSymbol[] = {0, u'\u2660', u'\u2663', u'\u2666', u'\u2665'};

// A plain face: white card, rank and suit in two corners and a large suit symbol.
QImage DrawnFace(int code) {
    const int suit = code % 4 == 0 ? 4 : code % 4;
    const int rank = (code - 1) / 4 + 2;
    const QColor ink = suit >= 3 ? QColor(200, 20, 30) : QColor(20, 20, 20);
    QImage image(59, 80, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(252, 250, 244));
    p.drawRect(QRectF(0.5, 0.5, 58, 79));
    QFont font("DejaVu Sans");
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink);
    const QString corner = QString::fromLatin1(kRankText[rank]) + QChar(kSuitSymbol[suit]);
    p.drawText(QRect(4, 3, 40, 16), Qt::AlignLeft | Qt::AlignTop, corner);
    p.save();
    p.translate(59, 80);
    p.rotate(180);
    p.drawText(QRect(4, 3, 40, 16), Qt::AlignLeft | Qt::AlignTop, corner);
    p.restore();
    font.setPixelSize(34);
    p.setFont(font);
    p.drawText(QRect(0, 18, 59, 44), Qt::AlignCenter, QString(QChar(kSuitSymbol[suit])));
    p.end();
    return ToBgr24(image);
}

// A plain back: a dark blue lattice inside a white rim.
QImage DrawnBack() {
    QImage image(59, 80, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(0.5, 0.5, 58, 79));
    p.setBrush(QColor(30, 50, 140));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 4, 51, 72), 3, 3);
    p.setPen(QPen(QColor(120, 150, 230), 1));
    p.setClipRect(QRect(4, 4, 51, 72));
    for (int k = -80; k < 80; k += 8) {
        p.drawLine(QPointF(4 + k, 4), QPointF(4 + k + 72, 76));
        p.drawLine(QPointF(4 + k + 72, 4), QPointF(4 + k, 76));
    }
    p.end();
    return ToBgr24(image);
}

struct Deck {
    std::function<QImage(int code)> face;
    QImage back;
    std::string source;
};

Deck LoadDeck(const QString& lib) {
    if (!lib.isEmpty()) {
        std::shared_ptr<platform::ResLib> res = platform::ResLib::open(lib.toStdString());
        if (res) {
            auto back = res->loadBitmap("BK1");
            if (back) {
                return {[res](int code) {
                            auto b = res->loadBitmap(CardResName(code));
                            return b ? ToQImage(*b) : DrawnFace(code);
                        },
                        ToQImage(*back), lib.toStdString()};
            }
        }
        std::fprintf(stderr, "card library %s could not be read; drawing faces instead\n",
                     qPrintable(lib));
    }
    return {DrawnFace, DrawnBack(), "drawn faces"};
}

// Takes a picture of the table at one chosen sleep of an animation.
class SnapshotClock : public AnimClock {
public:
    std::function<void(int sleepIndex)> onSleep;
    int sleeps = 0;
    void Sleep(int) override {
        if (onSleep) onSleep(sleeps);
        ++sleeps;
    }
    void ProcessMessages() override { QCoreApplication::processEvents(); }
};

bool Save(QWidget* w, const QString& path) {
    const bool ok = w->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString lib, out = "shots";
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString key = QString::fromLocal8Bit(argv[i]);
        if (key == "--lib")
            lib = QString::fromLocal8Bit(argv[i + 1]);
        else if (key == "--out")
            out = QString::fromLocal8Bit(argv[i + 1]);
        else {
            std::fprintf(stderr, "usage: %s [--lib <card library>] [--out <folder>]\n", argv[0]);
            return 2;
        }
    }
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot make folder %s\n", qPrintable(out));
        return 1;
    }
    const Deck deck = LoadDeck(lib);
    std::printf("faces: %s\n", deck.source.c_str());

    QWidget table;
    table.resize(560, 300);
    QPalette palette = table.palette();
    palette.setColor(QPalette::Window, QColor(0x1E, 0x6B, 0x3A));
    table.setPalette(palette);
    table.setAutoFillBackground(true);

    std::vector<THotCard*> cards;
    auto make = [&](int code, int state, int x, int y) {
        auto* card = new THotCard(&table);
        card->SetFace(deck.face(code));
        card->SetBack(deck.back);
        card->SetCard(static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(state));
        card->move(x, y);
        card->show(); // children made after the table is shown start hidden
        cards.push_back(card);
        return card;
    };

    // The player's hand: one card of every rank from six to ace, all four suits among them.
    const int hand[] = {17, 22, 27, 32, 33, 38, 43, 48, 52};
    for (int i = 0; i < 9; ++i) make(hand[i], 1, 20 + i * 40, 200);
    // The computer's hand, face down.
    for (int i = 0; i < 6; ++i) make(18 + i, 0, 20 + i * 30, 12);
    // The talon: the trump card turned across, half under the pile that climbs up and right.
    THotCard* trump = make(35, 1, 0, 0);
    trump->Rotate();
    trump->move(460 - 80 / 3, 110 + (80 - 59) / 2);
    for (int k = 1; k < 6; ++k) make(40 + k, 0, 460 + k - 1, 110 - (k - 1));
    // A hot card with the mouse over it (tinted yellow), and one with a caption.
    THotCard* hot = cards[4];
    hot->SetHotMouse(true);
    hot->move(hot->x(), 185);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(hot, &enter);
    THotCard* captioned = make(51, 1, 300, 100);
    captioned->DrawCaption(QString::fromUtf8("Козырь"), clBlack, clYellow, 8, true);

    table.show();
    QCoreApplication::processEvents();
    bool ok = Save(&table, out + "/table.png");

    // Close-ups, four times the size so single pixels can be judged.
    const QRect closeUps[] = {{20, 185, 200, 95}, {440, 90, 100, 110}, {290, 90, 80, 100}};
    const char* names[] = {"hand_hot.png", "trump.png", "caption.png"};
    const QPixmap whole = table.grab();
    for (int i = 0; i < 3; ++i) {
        const QPixmap part = whole.copy(closeUps[i]).scaled(closeUps[i].size() * 4);
        const bool saved = part.save(out + "/" + names[i]);
        std::printf("%s %s/%s\n", saved ? "wrote" : "FAILED", qPrintable(out), names[i]);
        ok = ok && saved;
    }

    // Frames in the middle of the animations: a turning slide near its narrowest and a
    // vertical turn-over half done.
    SnapshotClock clock;
    ScopedAnimClock useClock(clock);
    THotCard* mover = make(20, 0, 20, 110);
    mover->raise();
    clock.onSleep = [&](int i) {
        if (i == 3) ok = Save(&table, out + "/turning_slide.png") && ok;
    };
    mover->MoveTurning(260, 110, 0, 20); // n = 6: sleep 3 is the last narrowing step
    clock.sleeps = 0;
    clock.onSleep = [&](int i) {
        if (i == 6) ok = Save(&table, out + "/turnover.png") && ok;
    };
    cards[10]->TurnOver(0, false);
    return ok ? 0 : 1;
}
