// The main window's layout: the bars built and laid out at the view scale (fitting the window
// or at the actual size), the table's layout computed again on every resize, and the cards of
// the hand, the talon and the rows put in their places.

#include "mainform.h"

#include "btn3d.h"
#include "card.h"
#include "layout.h"
#include "orblabel.h"
#include "orbled.h"
#include "orbpanel.h"
#include "pixels.h"
#include "screenfit.h"

#include <QLabel>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindow>

namespace durak {

namespace {

constexpr TColor BarColor = 0x0000588C;
// The bars' captions and button texts: dark ink on the pale wood of the bars, in the bold
// sans face of the remark line, the button captions engraved (a light line below and to the
// right), so all the writing on the bars reads alike and at a glance.
constexpr TColor BarInk = 0x00102A44;   // dark brown
constexpr TColor BarLight = 0x00D8F0FF; // the light of the engraving
const char* const BarFace = "DejaVu Sans";
const char* const BarCaptionFace = "DejaVu Sans Condensed";
constexpr int ButtonFontPx = 15; // the round buttons' captions, in logical units
constexpr int BarFontPx = 13;    // the side bar's captions and the remark line
constexpr int SideBarW = 62;
constexpr int BottomBarH = 45;
// The window's client area at its design size: fitting the window scales this up.
constexpr QSize DesignArea(630, 420);
constexpr int ButtonLefts[6] = {0, 7, 40, 73, 105, 138};

} // namespace

void TForm1::buildBars() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    Panel3 = new TOrbPanel(central);
    Panel3->setObjectName("Panel3");
    Panel2 = new TOrbPanel(central);
    Panel2->setObjectName("Panel2");
    Panel2->SetColor(BarColor);
    Panel1 = new TOrbPanel(central);
    Panel1->setObjectName("Panel1");
    Panel1->SetColor(BarColor);

    auto makeLed = [this](int digits, int width) {
        auto* led = new TOrbLed(Panel2);
        led->SetNeg(false);
        led->SetDigits(digits);
        led->SetW1Digit(width);
        led->SetACol(0x0020FF20);
        led->SetNACol(0x00005000);
        led->SetBack(clBlack);
        led->SetHiNill(true);
        return led;
    };
    HerLed1 = makeLed(3, 17);
    ColLed1 = makeLed(2, 20);
    MyLed1 = makeLed(3, 17);
    auto makeLabel = [this](const char* text) {
        auto* l = new QLabel(Panel2);
        // Captions come from the language library and the champions file: plain text only.
        l->setTextFormat(Qt::PlainText);
        l->setText(QString::fromUtf8(text));
        QFont f(BarCaptionFace);
        f.setPixelSize(BarFontPx);
        f.setBold(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, ToQColor(BarInk));
        l->setPalette(p);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->adjustSize();
        return l;
    };
    Label7 = makeLabel("Мое");
    Label1 = makeLabel("В колоде");
    Label6 = makeLabel("Твое");

    static const char* captions[6] = {"", "Беру", "Замесить", "Забирай", "Бито", "Бейся"};
    for (int b = 1; b <= 5; ++b) {
        auto* btn = new TBtn3d(QString::fromUtf8(captions[b]), Panel1);
        btn->setObjectName(QString("Button%1").arg(b));
        btn->setGeometry(ButtonLefts[b], 7, 92, 31);
        // The window's own keys press the buttons; a focused button would take Space twice.
        btn->setFocusPolicy(Qt::NoFocus);
        QFont f(BarFace);
        f.setPixelSize(ButtonFontPx);
        f.setBold(true);
        btn->setFont(f);
        btn->SetFCol(BarInk);
        btn->SetBCol(BarLight);
        btn->SetRad(1);
        btn->hide();
        Buttons[static_cast<std::size_t>(b)] = btn;
    }
    // The round buttons' handlers; after each the keyboard's focus is checked again.
    for (int b = 1; b <= 5; ++b)
        QObject::connect(Buttons[static_cast<std::size_t>(b)], &QPushButton::clicked, this,
                         [this, b] {
                             // A strength chosen during the last game applies from this deal.
                             if (b == Button2) applyChosenStrength();
                             Game.PressButton(b);
                             refreshFocus();
                         });

    Label2 = new QLabel(Panel1);
    Label2->setObjectName("Label2");
    Label2->setTextFormat(Qt::PlainText); // remarks are language library texts
    Label2->setGeometry(241, 13, 343, 24);
    QFont rf(BarFace);
    rf.setPixelSize(BarFontPx);
    rf.setBold(true);
    Label2->setFont(rf);
    Label2->setAttribute(Qt::WA_TranslucentBackground);

    Image2 = new QLabel(Panel3);
    Image2->setObjectName("Image2");
    Image2->hide();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutBars();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The pictures are made for the screen's pixel ratio: a window moved to a screen with
    // another ratio gets pictures made for that one (the layout in logical units stays).
    if (QWindow* w = windowHandle(); w != nullptr && !watchingScreen_) {
        watchingScreen_ = true;
        connect(w, &QWindow::screenChanged, this, [this] { applyPictures(); });
    }
}

void TForm1::SetFitWindow(bool fit) {
    if (QAction* a = Action("FitWindow"); a != nullptr && a->isChecked() != fit) {
        a->setChecked(fit); // comes back here through the item's toggle
        return;
    }
    if (set_.FitWindow == fit) return;
    set_.FitWindow = fit;
    layoutBars();
}

void TForm1::layoutBars() {
    QWidget* c = centralWidget();
    const int w = c->width(), h = c->height();
    view_.S = set_.FitWindow ? FitScale(c->size(), DesignArea) : 1.0;
    const int barH = view_.Px(BottomBarH), sideW = view_.Px(SideBarW);
    Panel1->setGeometry(0, h - barH, w, barH);
    Panel2->setGeometry(w - sideW, 0, sideW, h - barH);
    Panel3->setGeometry(0, 0, w - sideW, h - barH);

    // The bars' controls at their design places and sizes times the view scale.
    for (int b = 1; b <= 5; ++b) {
        TBtn3d* btn = Buttons[static_cast<std::size_t>(b)];
        btn->setGeometry(view_.Rect(ButtonLefts[b], 7, 92, 31));
        QFont f = btn->font();
        f.setPixelSize(view_.Px(ButtonFontPx));
        btn->setFont(f);
    }
    Label2->setGeometry(view_.Rect(241, 13, 343, 24));
    QFont rf = Label2->font();
    rf.setPixelSize(view_.Px(BarFontPx));
    Label2->setFont(rf);
    HerLed1->SetW1Digit(view_.Px(17));
    ColLed1->SetW1Digit(view_.Px(20));
    MyLed1->SetW1Digit(view_.Px(17));
    for (QLabel* l : {Label1, Label6, Label7}) {
        QFont f = l->font();
        f.setPixelSize(view_.Px(BarFontPx));
        l->setFont(f);
    }
    for (int tag = 1; tag <= 36; ++tag)
        if (cards_[static_cast<std::size_t>(tag)] != nullptr) card(tag).SetScale(view_.S);
    applyPictures();
    Res();
}

void TForm1::Res() {
    layout_ = ComputeLayout(view_.Logical(Panel3->width()), view_.Logical(Panel3->height()),
                            layout_.CardW, layout_.CardH);
    ColodaPaint(Game);
    PlaceRow(Game, 0);
    PlaceRow(Game, 1);

    // The side bar in widget pixels: its controls centred, 2 units apart.
    const int bw = Panel2->width(), bh = Panel2->height();
    const int gap = view_.Px(2);
    auto centre = [bw](QWidget* wdg, int top) { wdg->move((bw - wdg->width()) / 2, top); };
    for (QLabel* l : {Label1, Label7}) l->adjustSize();
    centre(HerLed1, gap);
    centre(Label7, HerLed1->y() + HerLed1->height() + gap);
    centre(MyLed1, bh - gap - MyLed1->height());
    // A name too wide for the bar is shortened with an ellipsis and shown whole in a tooltip;
    // the caption keeps its size, so it stays readable.
    const QString full = playerCaption_.isEmpty() ? Label6->text() : playerCaption_;
    const int room = bw - 2 * gap - 2;
    const QString shown = Label6->fontMetrics().elidedText(full, Qt::ElideRight, room);
    Label6->setText(shown);
    Label6->setToolTip(shown != full ? PlainToolTip(full) : QString());
    Label6->adjustSize();
    centre(Label6, MyLed1->y() - gap - Label6->height());
    ColLed1->move((bw - ColLed1->width()) / 2, (bh - ColLed1->height()) / 2);
    // The talon caption shrinks to fit, as its text depends on the language.
    QFont f1 = Label1->font();
    f1.setPixelSize(view_.Px(BarFontPx));
    Label1->setFont(f1);
    Label1->adjustSize();
    while ((bw - Label1->width()) / 2 <= gap && f1.pixelSize() > 1) {
        f1.setPixelSize(f1.pixelSize() - 1);
        Label1->setFont(f1);
        Label1->adjustSize();
    }
    centre(Label1, ColLed1->y() + ColLed1->height() + gap);
}

void TForm1::ColodaPaint(durak::Game& game) {
    const TableLayout& L = layout_;
    placeTrumpPicture();
    ColLed1->SetNumber(static_cast<int>(game.Coloda.size()));
    // The cards under the talon's top show their edges as the side of a stack; every other
    // card is plain.
    std::array<int, 37> depth{};
    for (std::size_t k = 1; k + 1 < game.Coloda.size(); ++k)
        depth[static_cast<std::size_t>(game.Coloda[k].Tag)] = static_cast<int>(k);
    for (int tag = 1; tag <= 36; ++tag)
        if (cards_[static_cast<std::size_t>(tag)] != nullptr)
            card(tag).SetPileDepth(depth[static_cast<std::size_t>(tag)]);
    for (const CardPlace& p : HandAndTalonPlaces(game, L)) {
        THotCard& c = card(p.Tag);
        switch (p.Spot) {
        case CardSpot::TalonTrump:
            // The trump card comes forward only when it is first turned across.
            if (c.CardState() != 1) c.SetCardState(1);
            if (!c.Turned()) {
                c.Rotate();
                BringToFront(p.Tag);
            }
            c.SetBounds(p.Left, p.Top, c.Width(), c.Height());
            continue;
        case CardSpot::Talon:
            c.SetBounds(p.Left, p.Top, L.CardW, L.CardH);
            if (c.CardState() == 1) c.SetCardState(0);
            break;
        default:
            c.SetBounds(p.Left, p.Top, c.Width(), c.Height());
            break;
        }
        BringToFront(p.Tag);
    }
}

void TForm1::PlaceRow(const durak::Game& game, int row) {
    for (const CardPlace& p : RowPlaces(game, layout_, row))
        card(p.Tag).SetBounds(p.Left, p.Top, layout_.CardW, layout_.CardH);
}

} // namespace durak
