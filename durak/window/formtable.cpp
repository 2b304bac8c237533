// The main window as the game's card table: the CardTable operations the rules drive (the
// cards, remarks, round buttons, trump picture, score, sounds, champions table and covering
// menu), and the input dropped while cards move.

#include "formparts.h"
#include "mainform.h"

#include "animclock.h"
#include "btn3d.h"
#include "card.h"
#include "covermenu.h"
#include "inputgate.h"
#include "orbled.h"
#include "tabchemp.h"

#include <QLabel>

#include <optional>
#include <stdexcept>

namespace durak {

namespace {

// Keeps a dialog over the middle of its owner while the owner moves or changes size, until
// the person moves the dialog.
class KeepCentred : public QObject {
public:
    KeepCentred(QWidget* owner, QWidget* dialog) : owner_(owner), dialog_(dialog) {
        owner_->installEventFilter(this);
    }
    ~KeepCentred() override { owner_->removeEventFilter(this); }
    KeepCentred(const KeepCentred&) = delete;
    KeepCentred& operator=(const KeepCentred&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == owner_ && dialog_->isVisible() &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
             event->type() == QEvent::WindowStateChange)) {
            if (!placed_ || dialog_->pos() == *placed_) {
                QRect r = dialog_->frameGeometry();
                r.moveCenter(owner_->frameGeometry().center());
                dialog_->move(r.topLeft());
                placed_ = dialog_->pos();
            }
        }
        return false;
    }

private:
    QWidget* owner_;
    QWidget* dialog_;
    std::optional<QPoint> placed_;
};

} // namespace

using namespace formparts;

int TForm1::CardState(int tag) const {
    return card(tag).CardState();
}
void TForm1::SetCardState(int tag, int state) {
    card(tag).SetCardState(static_cast<std::uint8_t>(state));
}
bool TForm1::Turned(int tag) const {
    return card(tag).Turned();
}
void TForm1::Rotate(int tag) {
    card(tag).Rotate();
}
int TForm1::CardLeft(int tag) const {
    return card(tag).Left();
}
int TForm1::CardTop(int tag) const {
    return card(tag).Top();
}
void TForm1::SetLeft(int tag, int left) {
    THotCard& c = card(tag);
    c.SetBounds(left, c.Top(), c.Width(), c.Height());
}
void TForm1::SetBounds(int tag, int left, int top, int width, int height) {
    card(tag).SetBounds(left, top, width, height);
}
void TForm1::BringToFront(int tag) {
    card(tag).raise();
}
void TForm1::MoveTo(int tag, int x, int y, int delay, int step, bool flip) {
    card(tag).MoveTo(x, y, delay, step, flip);
    dropQueuedInput();
}
void TForm1::MoveTurning(int tag, int x, int y, int delay, int step) {
    card(tag).MoveTurning(x, y, delay, step);
    dropQueuedInput();
}
void TForm1::TurnOver(int tag, int delay, bool horizontal) {
    card(tag).TurnOver(delay, horizontal);
    dropQueuedInput();
}
bool TForm1::HotMouse(int tag) const {
    return card(tag).HotMouse();
}
void TForm1::SetHotMouse(int tag, bool hot) {
    card(tag).SetHotMouse(hot);
}

void TForm1::SetClickable(int tag, bool clickable) {
    THotCard& c = card(tag);
    if (clickable) {
        c.setCursor(Qt::PointingHandCursor);
        c.OnClick = [this, tag](TCustomCard*) {
            Game.Card1Click(tag);
            refreshFocus();
        };
    } else {
        c.unsetCursor();
        c.OnClick = nullptr;
    }
}

void TForm1::ShowSpeech(durak::RemarkId id) {
    // The variant is drawn afresh each time, so the same remark reads differently.
    const int r = static_cast<int>(speechRng_() % 5);
    const int n = durak::Number(id);
    if (n == 0)
        Label2->clear();
    else if (n >= 1 && n <= 19)
        Label2->setText(Q(texts_.Remark(n, r)));
    lastSpeech_ = id;
    Label2->repaint();
}

void TForm1::SetButtonVisible(int button, bool visible) {
    if (button < 1 || button > 5) throw std::out_of_range("button " + std::to_string(button));
    if (button == hintedButton_) clearHintedButton(); // the round moved on
    Buttons[static_cast<std::size_t>(button)]->setVisible(visible);
}

void TForm1::ShowTrumpPicture(int suit) {
    static const char* names[5] = {"", "BS", "BC", "BD", "BH"};
    trumpSuit_ = suit;
    if (suit < 1 || suit > 4) {
        Image2->hide();
        return;
    }
    trumpSource_ = OwnPicture(names[suit]);
    placeTrumpPicture();
    Image2->lower();
    Image2->show();
}

void TForm1::ShowScore(int myScore, int herScore) {
    MyLed1->SetNumber(myScore);
    HerLed1->SetNumber(herScore);
}

void TForm1::PlaySound(durak::SoundId n) {
    if (options_.Sound == nullptr || !sndLib_) return;
    options_.Sound->playWave(*sndLib_, "SND" + std::to_string(durak::Number(n)));
}

bool TForm1::ShowChampions(durak::Game& game, int mode) {
    bool ok = false;
    if (options_.Champions) {
        ok = options_.Champions(game, mode);
    } else {
        // At start the window may still be growing to its maximized size when the table
        // opens; the table keeps to the window's middle until the person moves it.
        KeepCentred keep(this, chempForm_);
        chempForm_->SetNote(Game.Level == Strength::Strong
                                ? OwnText(set_.Language, StrongOpponentText)
                                : QString());
        ok = chempForm_->ShowModal(game.CurChemp, mode) == QDialog::Accepted;
    }
    setPlayerCaption(playerName());
    return ok;
}

void TForm1::Sleep(int ms) {
    CurrentAnimClock().Sleep(ms);
    dropQueuedInput();
}

void TForm1::ProcessMessages() {
    // The game lets messages through in the middle of its moves so the window keeps painting;
    // what the person clicked meanwhile is not a move.
    dropQueuedInput();
}

void TForm1::dropQueuedInput() {
    gate_->Shut([] { CurrentAnimClock().ProcessMessages(); });
}

bool TForm1::Animating() const {
    return gate_->IsShut();
}

std::string TForm1::ShortText(int id) const {
    if (id < 1 || id > LangTextCount) return {};
    return texts_[id];
}

int TForm1::ShowCoverMenu(int clickedTag, const std::vector<CoverMenuItem>& items) {
    THotCard& c = card(clickedTag);
    int choice = -1;
    if (options_.CoverMenuAnswer) {
        choice = options_.CoverMenuAnswer(clickedTag, items);
    } else {
        choice = coverMenu_->Ask(
            items, [this](int tag) { return card(tag).Face(); },
            c.mapToGlobal(QPoint(0, view_.Px(layout_.CardH))));
    }
    c.ShowFace();
    return choice;
}

} // namespace durak
