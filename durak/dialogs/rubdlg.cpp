/*
 * Builds the settings dialog by fixed geometry from radio groups, check boxes, a track bar with an
 * LED readout and a colour button, plus the shared OK/Cancel button factory. TRadioGroup keeps its
 * own list of radio buttons in a vertical layout and selects by index. On each non-spontaneous
 * show FormActivate pulls the speed and sort order through MainASpeed and MainVidSort, syncs the
 * readout and places the speed labels under the track bar's ends; after that the track bar's
 * OnChange and CheckBox1's toggle keep the readout and the colour button in step.
 */
#include "rubdlg.h"

#include "btn3d.h"
#include "colbtn.h"
#include "orbled.h"
#include "orbtrack.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace durak {

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) {
    // The layout installs itself on this group box, which owns it.
    new QVBoxLayout(this);
    layout()->setContentsMargins(8, 4, 8, 4);
    layout()->setSpacing(0);
}

void TRadioGroup::SetItems(const QStringList& items) {
    // The chosen index is carried over a rebuild; if the new list is shorter than it, no item ends
    // up chosen.
    const int chosen = ItemIndex();
    for (QRadioButton* b : buttons_) delete b;
    buttons_.clear();
    for (const QString& text : items) {
        auto* b = new QRadioButton(text, this);
        layout()->addWidget(b);
        buttons_.push_back(b);
    }
    SetItemIndex(chosen);
}

// Returns the first checked button's index, or -1 when none is checked.
int TRadioGroup::ItemIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

void TRadioGroup::SetItemIndex(int index) {
    // Radio buttons of one parent are exclusive, so unchecking the last one needs the
    // exclusivity off for a moment.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        QRadioButton* b = buttons_[i];
        b->setAutoExclusive(false);
        // An index of -1 or one past the end unchecks every button.
        b->setChecked(static_cast<int>(i) == index);
        b->setAutoExclusive(true);
    }
}

TBtn3d* MakeDialogButton(const QString& caption, QWidget* parent) {
    auto* b = new TBtn3d(caption, parent);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    b->setFont(f);
    // Dark blue ink over a light emboss: a caption that reads as a control one can press
    // (white ink over a dark shadow on the grey dialog looked like a disabled button).
    b->SetFCol(DialogButtonInk);
    b->SetBCol(clBtnHighlight);
    b->SetRad(20);
    // Not auto-default, so Enter goes only to a button made default explicitly, as OKBtn is.
    b->setAutoDefault(false);
    return b;
}

TRubDlg::TRubDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RubDlg"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(376, 228);
    setWindowTitle(QStringLiteral("Настройки"));

    SG = new TRadioGroup(this);
    SG->setObjectName(QStringLiteral("SG"));
    SG->setGeometry(8, 6, 170, 88);
    SG->setTitle(QStringLiteral("Сортировка"));
    SG->SetItems(
        {QStringLiteral("Нет"), QStringLiteral("По масти"), QStringLiteral("По старшинству")});

    DP = new TRadioGroup(this);
    DP->setObjectName(QStringLiteral("DP"));
    DP->setGeometry(8, 98, 170, 64);
    DP->setTitle(QStringLiteral("Дурак типа"));
    DP->SetItems({QStringLiteral("Подкидной"), QStringLiteral("Переводной")});

    CheckBox2 = new QCheckBox(QStringLiteral("Заход с нескольких карт"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setGeometry(10, 166, 190, 20);

    GroupBox1 = new QGroupBox(QStringLiteral("Скорость анимации"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(186, 6, 182, 88);
    TrackBar1 = new TOrbTrack(GroupBox1);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(8, 22, 110, 30);
    // The speed runs from 10 to 100 with page steps and ticks of 5, starting at 10 until
    // FormActivate reads the main window's value.
    TrackBar1->SetMin(10);
    TrackBar1->SetMax(100);
    TrackBar1->SetPageSize(5);
    TrackBar1->SetFrequency(5);
    TrackBar1->SetOrientation(Qt::Horizontal);
    TrackBar1->setCursor(Qt::PointingHandCursor);
    TrackBar1->SetPosition(10);
    OrbLed1 = new TOrbLed(GroupBox1);
    OrbLed1->setObjectName(QStringLiteral("OrbLed1"));
    // Three digits cover the largest position, 100.
    OrbLed1->SetDigits(3);
    OrbLed1->SetW1Digit(16);
    OrbLed1->SetNeg(false);
    OrbLed1->SetHiNill(true);
    OrbLed1->SetACol(clBlack);
    OrbLed1->SetNACol(RGB(168, 168, 168));
    OrbLed1->SetBack(clBtnFace);
    OrbLed1->move(126, 22);
    Label1 = new QLabel(QStringLiteral("Тормоз"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Газ"), GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* l : {Label1, Label2}) {
        l->setTextFormat(Qt::PlainText); // captions may come from the language library
        l->adjustSize();
        // Both speed labels share one row under the track bar; their x is set in FormActivate.
        l->move(l->x(), 58);
    }

    HG1 = new QGroupBox(QStringLiteral("Горячие карты"), this);
    HG1->setObjectName(QStringLiteral("HG1"));
    HG1->setGeometry(186, 98, 182, 64);
    CheckBox1 = new QCheckBox(QStringLiteral("Использовать"), HG1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(8, 18, 166, 20);
    ColBtn1 = new TColBtn(QStringLiteral("Цвет"), HG1);
    ColBtn1->setObjectName(QStringLiteral("ColBtn1"));
    ColBtn1->setGeometry(8, 38, 97, 22);
    ColBtn1->SetVid(vbRomb);
    ColBtn1->SetLorR(lrLeft);
    ColBtn1->SetBtnColor(clYellow);

    CheckBox3 = new QCheckBox(QStringLiteral("Sound"), this);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setGeometry(194, 166, 174, 20);

    OKBtn = MakeDialogButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(70, 194, 90, 28);
    OKBtn->setDefault(true);
    CancelBtn = MakeDialogButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(216, 194, 90, 28);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // The readout follows every move of the track bar.
    TrackBar1->OnChange = [this](TOrbTrack*) { TrackBar1Change(); };
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
}

void TRubDlg::SetTexts(const std::function<QString(int id)>& text) {
    setWindowTitle(text(26));
    HG1->setTitle(text(49));
    CheckBox1->setText(text(50));
    ColBtn1->setText(text(51));
    SG->setTitle(text(52));
    // Item texts are numbered from the group's first id: 53..55 for the three sort items, 57..58
    // for the two variants.
    for (int i = 0; i < SG->Count(); ++i) SG->Item(i)->setText(text(53 + i));
    DP->setTitle(text(56));
    for (int i = 0; i < DP->Count(); ++i) DP->Item(i)->setText(text(57 + i));
    GroupBox1->setTitle(text(59));
    Label1->setText(text(60));
    Label2->setText(text(61));
    // Resized to their new texts; their x positions are corrected on the next show.
    Label1->adjustSize();
    Label2->adjustSize();
    CheckBox2->setText(text(62));
    CheckBox3->setText(text(63));
    OKBtn->setText(text(64));
    CancelBtn->setText(text(65));
}

void TRubDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormActivate();
}

void TRubDlg::FormActivate() {
    if (MainASpeed) TrackBar1->SetPosition(MainASpeed());
    OrbLed1->SetNumber(TrackBar1->Position());
    const int sort = MainVidSort ? MainVidSort() : 1;
    // Without a source the sort defaults to by suit; any value other than 0 or 1 selects by rank.
    SG->SetItemIndex(sort == 0 ? 0 : sort == 1 ? 1 : 2);
    // The speed's ends sit under the ends of the track bar.
    Label1->move(TrackBar1->x(), Label1->y());
    // Right-aligns the fast label with the track bar's right edge; e.g. a bar at x 8 and 110 wide
    // with a 24-pixel label puts the label at 94.
    Label2->move(TrackBar1->x() + TrackBar1->width() - Label2->width(), Label2->y());
}

void TRubDlg::TrackBar1Change() {
    OrbLed1->SetNumber(TrackBar1->Position());
}

void TRubDlg::CheckBox1Click() {
    // The hot-card colour can be chosen only while hot cards are on.
    ColBtn1->setEnabled(CheckBox1->isChecked());
}

} // namespace durak
