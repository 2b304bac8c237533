#include "covermenu.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QProxyStyle>

namespace durak {

namespace {

// The form library's colour constants used by the menu pictures.
const QColor Teal(0x00, 0x80, 0x80);
const QColor Green(0x00, 0x80, 0x00);
const QColor Lime(0x00, 0xFF, 0x00);

// Menu icons at the pictures' own size instead of the small-icon size.
class CoverMenuStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_SmallIconSize) return CoverPictureH;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// The arrow's outline: tip at (cx, tip), head reaching cy, stem down to bottom.
QPolygon Arrow(int cx, int cy, int tip, int bottom) {
    return QPolygon({QPoint(cx, tip), QPoint(cx + 8, cy), QPoint(cx + 3, cy - 2),
                     QPoint(cx + 3, bottom), QPoint(cx - 3, bottom), QPoint(cx - 3, cy - 2),
                     QPoint(cx - 8, cy)});
}

} // namespace

QImage CoverPicture(const QImage& face, bool arrow) {
    // A face at twice the size (device pixel ratio 2) gives a picture at twice the size too:
    // the same corner, drawn in logical units, sharp on a 2x screen.
    const double r = face.isNull() ? 1.0 : face.devicePixelRatio();
    QImage picture(static_cast<int>(CoverPictureW * r), static_cast<int>(CoverPictureH * r),
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(r);
    picture.fill(Qt::white);
    QPainter p(&picture);
    if (!face.isNull())
        p.drawImage(
            QPoint(0, 0), face,
            QRect(0, 0, static_cast<int>(CoverPictureW * r), static_cast<int>(CoverPictureH * r)));
    // The one-pixel frame along the border, filled so it is whole pixels at any ratio.
    p.fillRect(0, 0, CoverPictureW, 1, Teal);
    p.fillRect(0, CoverPictureH - 1, CoverPictureW, 1, Teal);
    p.fillRect(0, 0, 1, CoverPictureH, Teal);
    p.fillRect(CoverPictureW - 1, 0, 1, CoverPictureH, Teal);

    if (arrow) {
        const int cx = CoverPictureW / 2 + 1;
        const int cy = CoverPictureH / 2 + 1;
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        p.drawPolygon(Arrow(cx, cy, 5, 2 * cy - 4));
        const int gx = cx - 2;
        const int gy = cy - 2;
        p.setPen(Lime);
        p.setBrush(Green);
        p.drawPolygon(Arrow(gx, gy, 3, 2 * gy - 2));
    }
    return picture;
}

CoverMenu::CoverMenu(QWidget* parent)
    : Style(std::make_unique<CoverMenuStyle>()), PM(std::make_unique<QMenu>(parent)) {
    PM->setStyle(Style.get());
}

CoverMenu::~CoverMenu() {
    // The menu goes before the style it is drawn with.
    PM.reset();
}

void CoverMenu::Clear() {
    PM->clear(); // frees the items, which the menu owns
}

void CoverMenu::Fill(const std::vector<CoverMenuItem>& items, const FaceOf& face) {
    Clear();
    for (const CoverMenuItem& item : items) {
        const QImage picture = CoverPicture(face ? face(item.FaceTag) : QImage(), item.Transfer);
        QAction* action =
            PM->addAction(QIcon(QPixmap::fromImage(picture)), QString::fromStdString(item.Caption));
        action->setData(item.Tag);
        const int tag = item.Tag;
        // The item's click handler: remember which column (or the transfer) was chosen.
        QObject::connect(action, &QAction::triggered, PM.get(), [this, tag] { PopupChoice = tag; });
    }
}

int CoverMenu::Exec(const QPoint& globalPos) {
    PopupChoice = -1;
    QAction* chosen = PM->exec(globalPos);
    if (PopupChoice == -1 && chosen != nullptr) PopupChoice = chosen->data().toInt();
    return PopupChoice;
}

int CoverMenu::Ask(const std::vector<CoverMenuItem>& items, const FaceOf& face,
                   const QPoint& globalPos) {
    Fill(items, face);
    const int choice = Exec(globalPos);
    Clear();
    return choice;
}

} // namespace durak
