/*
 * Builds and runs the interface settings dialog: card backs, the table's gradient and brightness,
 * a plain table colour, the desk and card libraries, and a remark colour. The constructor creates
 * every child and wires the buttons and callbacks. Each show that is not spontaneous calls
 * FormActivate, which loads the current looks from the MainLooks callback into the controls and
 * then calls Ress. Ress opens the card library named in Label2 through OpenLibrary, loads its five
 * backs and lays out the whole dialog from the size of those pictures. The two library buttons
 * pick a file through ChooseFile and check it before showing its name.
 */
#include "interdlg.h"

#include "btn3d.h"
#include "colbtn.h"
#include "orblabel.h"
#include "orbpanel.h"
#include "orbtrack.h"
#include "pixels.h"
#include "reslib.h"
#include "rubdlg.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>

namespace durak {
namespace {

// Shows a file dialog limited to one existing file and returns its path, or an empty string when
// the dialog is cancelled or nothing is chosen.
QString OpenLibraryDialog(QWidget* parent, const QString& folder, const QString& filter) {
    // Hide read-only, do not change folder, resizable: the dialog's own defaults here.
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("dll"));
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

} // namespace

TInterDlg::TInterDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InterDlg"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("Интерфейс"));
    setFixedSize(450, 342);
    // A condensed face for the captions, so that each shows whole within the places the
    // layout gives it (the brightness group is 70 wide), in both languages and at any scale.
    QFont captions(QStringLiteral("DejaVu Sans Condensed"));
    captions.setPixelSize(CaptionFontPx);
    setFont(captions);
    StartFolder = QCoreApplication::applicationDirPath();
    // Libraries are opened, and files chosen, only through these two members, so every later step
    // uses whatever they hold.
    OpenLibrary = [](const std::string& name) { return platform::ResLib::open(name); };
    ChooseFile = [this](const QString& folder, const QString& filter) {
        return OpenLibraryDialog(this, folder, filter);
    };

    RubBox1 = new QGroupBox(QStringLiteral("Рубаха"), this);
    RubBox1->setObjectName(QStringLiteral("RubBox1"));
    RubBox1->setGeometry(10, 10, 430, 110);
    Bevel2 = new QFrame(RubBox1);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameShape(QFrame::Panel);
    Bevel2->setFrameShadow(QFrame::Raised);
    Bevel2->setLineWidth(2);
    // Bevel2 is the frame around the chosen back; it stays hidden until frameImage places it.
    Bevel2->hide();
    // The five back pictures take slots 1 to 5 of Image, which match the tags that Image1Click and
    // frameImage take. The event filter routes clicks on them to eventFilter.
    for (int k = 1; k <= 5; ++k) {
        auto* img = new QLabel(RubBox1);
        img->setObjectName(QStringLiteral("Image%1").arg(k));
        img->setCursor(Qt::PointingHandCursor);
        img->installEventFilter(this);
        Image[static_cast<std::size_t>(k)] = img;
    }

    auto colBtn = [](const char* name, const char* caption, QWidget* parent, TVid vid, TLorR side) {
        auto* b = new TColBtn(QString::fromUtf8(caption), parent);
        b->setObjectName(QString::fromLatin1(name));
        b->SetVid(vid);
        b->SetLorR(side);
        b->SetVidStar(vs5);
        b->SetBtnColor(clYellow);
        return b;
    };
    auto panel = [](const char* name, QWidget* parent) {
        auto* p = new TOrbPanel(parent);
        p->setObjectName(QString::fromLatin1(name));
        p->SetBColor(clWhite);
        return p;
    };

    GGB = new QGroupBox(QStringLiteral("Градиент"), this);
    GGB->setObjectName(QStringLiteral("GGB"));
    GGB->setGeometry(10, 130, 120, 200);
    ColBtn1 = colBtn("ColBtn1", "Верх", GGB, vb3Up, lrLeft);
    ColBtn1->setGeometry(8, 18, 104, 25);
    OrbPanel1 = panel("OrbPanel1", GGB);
    OrbPanel1->setGeometry(8, 47, 104, 116);
    ColBtn2 = colBtn("ColBtn2", "Низ", GGB, vb3Dn, lrLeft);
    ColBtn2->setGeometry(8, 167, 104, 25);

    GRB = new QGroupBox(QStringLiteral("Свет"), this);
    GRB->setObjectName(QStringLiteral("GRB"));
    GRB->setGeometry(140, 130, 70, 200);
    OrbPanel2 = panel("OrbPanel2", GRB);
    OrbPanel2->setGeometry(8, 18, 30, 174);
    TrackBar1 = new TOrbTrack(GRB);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->SetOrientation(Qt::Vertical);
    TrackBar1->SetMin(-10);
    TrackBar1->SetMax(10);
    TrackBar1->SetFrequency(1);
    TrackBar1->SetPosition(0);
    TrackBar1->setGeometry(40, 18, 26, 174);

    GCB = new QGroupBox(QStringLiteral("Чистый цвет"), this);
    GCB->setObjectName(QStringLiteral("GCB"));
    GCB->setGeometry(220, 130, 220, 50);
    OrbPanel3 = panel("OrbPanel3", GCB);
    ColBtn3 = colBtn("ColBtn3", "Цвет стола", GCB, vbKrug, lrRight);

    QFont nameFont(QStringLiteral("Times New Roman"));
    nameFont.setBold(true);
    auto nameLabel = [&](const char* name, QWidget* parent) {
        auto* l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        // A file name is shown as it stands, never as markup.
        l->setTextFormat(Qt::PlainText);
        l->setFont(nameFont);
        return l;
    };
    GPB = new QGroupBox(QStringLiteral("Библиотека фонов"), this);
    GPB->setObjectName(QStringLiteral("GPB"));
    Label1 = nameLabel("Label1", GPB);
    Button1 = MakeDialogButton(QStringLiteral("Другая..."), GPB);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->resize(84, 25);

    CardBox = new QGroupBox(QStringLiteral("Колода"), this);
    CardBox->setObjectName(QStringLiteral("CardBox"));
    Label2 = nameLabel("Label2", CardBox);
    Button2 = MakeDialogButton(QStringLiteral("Другая..."), CardBox);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->resize(84, 25);

    ColBtn4 = colBtn("ColBtn4", "Диалог", this, vbSkosh, lrLeft);

    OKBtn = MakeDialogButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->resize(90, 28);
    OKBtn->setDefault(true);
    CancelBtn = MakeDialogButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->resize(90, 28);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    TrackBar1->OnChange = [this](TOrbTrack*) { TrackBar1Change(); };
    ColBtn1->OnColorChange = [this](TColBtn*) { ColBtn1ColorChange(); };
    ColBtn2->OnColorChange = [this](TColBtn*) { ColBtn2ColorChange(); };
    ColBtn3->OnColorChange = [this](TColBtn*) { ColBtn3ColorChange(); };

    // grbBase_ holds the brightness caption without its value, which TrackBar1Change appends.
    grbBase_ = GRB->title();
    // The order of messages_ is fixed by its uses. Entry 0 follows a library name that Ress could
    // not open, entry 1 is shown alone when a chosen library fails to open, and entries 3 and 2
    // surround the file name when the library lacks the test picture.
    messages_ = {QStringLiteral("не найдена или повреждена."),
                 QStringLiteral("Не удалось открыть эту библиотеку."),
                 QStringLiteral("не содержит нужных картинок."), QStringLiteral("Библиотека")};
    // A layout before any library is known, so that the dialog is whole from the start.
    Ress();
}

void TInterDlg::SetTexts(const std::function<QString(int id)>& text) {
    setWindowTitle(text(27));
    RubBox1->setTitle(text(31));
    GGB->setTitle(text(32));
    ColBtn1->setText(text(33));
    ColBtn2->setText(text(34));
    // The brightness group's caption is its base text followed by the value.
    grbBase_ = text(35);
    GRB->setToolTip(PlainToolTip(grbBase_));
    GCB->setTitle(text(36));
    ColBtn3->setText(text(37));
    ColBtn4->setText(text(38));
    GPB->setTitle(text(39));
    Button1->setText(text(40));
    Button2->setText(text(40));
    CardBox->setTitle(text(42));
    OKBtn->setText(text(64));
    CancelBtn->setText(text(65));
    // This keeps the constructor's order, because Ress and pickLibrary index messages_ by
    // position.
    messages_ = {text(197), text(198), text(202), text(203)};
    // Rebuilds the brightness caption from the new base text and the current value.
    TrackBar1Change();
}

void TInterDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised dialog.
    // Skipping them keeps the main window's looks from overwriting changes made in the open
    // dialog.
    if (!event->spontaneous()) FormActivate();
}

void TInterDlg::FormActivate() {
    // Without a MainLooks callback, the controls take default-constructed looks.
    const InterMainLooks m = MainLooks ? MainLooks() : InterMainLooks{};
    OrbPanel1->SetTopColor(m.TopColor);
    OrbPanel1->SetBottomColor(m.BottomColor);
    ColBtn1->SetBtnColor(m.TopColor);
    ColBtn2->SetBtnColor(m.BottomColor);
    // The position is set with signals blocked, then TrackBar1Change is called directly so that
    // the panel and caption show the new value once.
    TrackBar1->blockSignals(true);
    TrackBar1->SetPosition(m.Bright);
    TrackBar1->blockSignals(false);
    TrackBar1Change();
    OrbPanel3->SetColor(m.Color);
    ColBtn3->SetBtnColor(m.Color);
    ColBtn4->SetBtnColor(m.Words);
    Label1->setText(m.DTPath);
    Label2->setText(m.ColodaPath);
    // The card library may have changed, so the backs and the layout are rebuilt.
    Ress();
}

bool TInterDlg::Ress() {
    std::unique_ptr<platform::ResLib> lib;
    // An empty name opens nothing, so all five pictures are cleared.
    if (!Label2->text().isEmpty()) lib = OpenLibrary(Label2->text().toStdString());
    const bool opened = lib != nullptr;
    for (int k = 1; k <= 5; ++k) {
        QLabel* img = Image[static_cast<std::size_t>(k)];
        std::optional<platform::Bitmap> back;
        // Back k is the bitmap named BK followed by k, for k from 1 to 5.
        if (lib) back = lib->loadBitmap("BK" + std::to_string(k));
        if (back) {
            const QImage picture = ToQImage(*back);
            img->setPixmap(QPixmap::fromImage(picture));
            // backSize_ keeps the size of the last back loaded. When no back loads, it keeps its
            // earlier value and the layout below uses that.
            backSize_ = picture.size();
        } else {
            img->clear();
        }
    }
    // The library is released before the layout, since the pixmaps already hold their images.
    lib.reset();

    // The backs, evenly spaced in their group.
    const QSize b = backSize_;
    RubBox1->setGeometry(10, 10, width() - 20, b.height() + 30);
    // For example, a group 430 wide with backs 71 wide leaves 75 pixels, so gap = 12 and back k
    // starts at 12k + 71(k − 1): the first at 12 and the fifth at 344, ending at 415.
    const int gap = (RubBox1->width() - 5 * b.width()) / 6;
    for (int k = 1; k <= 5; ++k)
        Image[static_cast<std::size_t>(k)]->setGeometry(k * gap + (k - 1) * b.width(), 20,
                                                        b.width(), b.height());

    OrbPanel1->SetFillMode(1);
    OrbPanel2->SetFillMode(3);
    OrbPanel3->SetFillMode(0);

    // Gradient and rainbow side by side; on the right the plain colour, the two libraries
    // and the remark colour, each a quarter of the gradient group high.
    const int y0 = RubBox1->y() + RubBox1->height() + 10;
    // With the gradient group 200 high, q = 50, so the plain-colour, desk and card groups are each
    // 50 high.
    const int q = GGB->height() / 4;
    GGB->move(10, y0);
    GRB->move(GGB->x() + GGB->width() + 10, y0);
    GCB->setGeometry(GRB->x() + GRB->width() + 10, y0,
                     RubBox1->x() + RubBox1->width() - (GRB->x() + GRB->width() + 10), q);
    // A group 220 by 50 gives two areas 95 by 30 each. The panel sits at x 10 with the button
    // beside it, both 5 pixels above the group's bottom.
    const int pw = (GCB->width() - 30) / 2, ph = GCB->height() - 20;
    OrbPanel3->setGeometry(10, GCB->height() - ph - 5, pw, ph);
    ColBtn3->setGeometry(OrbPanel3->width() + 20, OrbPanel3->y(), pw, ph);

    GPB->setGeometry(GCB->x(), GCB->y() + GCB->height() + 5, GCB->width(), q);
    Label1->adjustSize();
    Label1->move(10, (GPB->height() - Label1->height()) / 2 + 10);
    Button1->move(GPB->width() - Button1->width() - 10,
                  (GPB->height() - Button1->height() + 10) / 2);
    CardBox->setGeometry(GPB->x(), GPB->y() + GPB->height() + 5, GPB->width(), q);
    Label2->adjustSize();
    Label2->move(Label1->x(), (CardBox->height() - Label2->height()) / 2 + 10);
    Button2->move(Button1->x(), Button1->y());
    // A long file name gives way to the button.
    for (QLabel* l : {Label1, Label2})
        l->resize(std::min(l->width(), Button1->x() - l->x() - 4), l->height());

    ColBtn4->setGeometry(GCB->x(), CardBox->y() + CardBox->height() + 10, GCB->width() / 2,
                         (GCB->height() / 3) * 2);

    const int top = GGB->y() + GGB->height() + 10;
    // The buttons are centred on the quarter and three-quarter points. In a dialog 450 wide,
    // buttons 90 wide land at x 67 and x 291.
    OKBtn->move(width() / 4 - OKBtn->width() / 2, top);
    CancelBtn->move((width() / 4) * 3 - CancelBtn->width() / 2, top);
    // The height follows the layout, so taller backs make a taller dialog.
    setFixedSize(width(), top + OKBtn->height() + 10);

    // A card library that is named but cannot be opened is reported, the frame is hidden and false
    // is returned. The layout above is still done.
    if (!opened && !Label2->text().isEmpty()) {
        Bevel2->hide();
        say(Label2->text() + QStringLiteral("  ") + messages_[0]);
        return false;
    }
    // The back in use is framed only for tags 1 to 5; any other value hides the frame.
    const int rubaha = MainLooks ? MainLooks().Rubaha : 0;
    if (rubaha >= 1 && rubaha <= 5)
        frameImage(rubaha);
    else
        Bevel2->hide();
    return true;
}

void TInterDlg::frameImage(int tag) {
    const QLabel* img = Image[static_cast<std::size_t>(tag)];
    Bevel2->setGeometry(img->geometry().adjusted(-5, -5, 5, 5));
    Bevel2->show();
    // Lowering puts the frame beneath the pictures, so it shows only as a border around the chosen
    // one.
    Bevel2->lower();
}

bool TInterDlg::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on one of the five back pictures is handled, and that event is
    // consumed. Every other event goes to the base filter.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int k = 1; k <= 5; ++k) {
            if (watched == Image[static_cast<std::size_t>(k)]) {
                Image1Click(k);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TInterDlg::Image1Click(int tag) {
    // Tags outside 1 to 5 are ignored, matching the slots of Image.
    if (tag < 1 || tag > 5) return;
    frameImage(tag);
    // The chosen back is reported through SetMainRubaha at the click itself, not on OK.
    if (SetMainRubaha) SetMainRubaha(tag);
}

void TInterDlg::TrackBar1Change() {
    OrbPanel2->SetBright(TrackBar1->Position());
    GRB->setTitle(grbBase_ + QStringLiteral(" (") + QString::number(TrackBar1->Position()) +
                  QStringLiteral(")"));
}

void TInterDlg::ColBtn1ColorChange() {
    OrbPanel1->SetTopColor(ColBtn1->BtnColor());
}

void TInterDlg::ColBtn2ColorChange() {
    OrbPanel1->SetBottomColor(ColBtn2->BtnColor());
}

void TInterDlg::ColBtn3ColorChange() {
    OrbPanel3->SetColor(ColBtn3->BtnColor());
}

bool TInterDlg::pickLibrary(const QString& filter, const char* testBitmap, QLabel* name,
                            bool& opened) {
    // opened becomes true once the library loads, even if it then lacks the test picture, so the
    // caller can tell a failed load from a library without the expected pictures.
    opened = false;
    const QString chosen = ChooseFile ? ChooseFile(StartFolder, filter) : QString();
    if (chosen.isEmpty()) return false;
    // The library is taken by its bare name, as the program finds its libraries.
    const QString file = QFileInfo(chosen).fileName();
    auto lib = OpenLibrary(file.toStdString());
    if (!lib) {
        say(messages_[1]);
        return false;
    }
    opened = true;
    // Without the test bitmap, the name label keeps its previous text.
    if (!lib->hasBitmap(testBitmap)) {
        say(messages_[3] + QLatin1Char(' ') + file + QLatin1Char('\n') + messages_[2]);
        return false;
    }
    name->setText(file);
    name->adjustSize();
    // This is the same clamp as in Ress, so a long name stops 4 pixels before the button.
    name->resize(std::min(name->width(), Button1->x() - name->x() - 4), name->height());
    return true;
}

void TInterDlg::Button1Click() {
    bool opened = false;
    // A desk library is accepted when it holds the bitmap DT7.
    pickLibrary(QStringLiteral("Desk pictures (dtop*.dll);;Libraries (*.dll)"), "DT7", Label1,
                opened);
}

void TInterDlg::Button2Click() {
    // Ress runs whenever the chosen library opened, even if its name was not taken, and then
    // reloads from the name Label2 still shows.
    bool opened = false;
    // Every card library the game reads: the default deck as well as the other decks, and
    // any library at all for one kept under a name of the person's own.
    pickLibrary(QStringLiteral("Card Library (coloda*.col c36.dll);;Libraries (*.col *.dll)"),
                "BK1", Label2, opened);
    // The backs shown are those of the library now named.
    if (opened) Ress();
}

void TInterDlg::say(const QString& text) {
    // Without a message_ callback, warnings are dropped.
    if (message_) message_(this, MsgKind::Warning, text);
}

} // namespace durak
