#pragma once
// The game settings dialog: how the player's hand is sorted, which variant is played,
// whether an attack may open with several cards, the animation speed, the hot cards and
// their colour, and sound. The main window fills the check boxes, the variant and the hot
// colour before showing it and reads every control back after OK; the dialog itself takes
// the speed and the sort order from the main window when it opens.

#include "tcolor.h"

#include <QDialog>
#include <QGroupBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace durak {

class TBtn3d;
class TColBtn;
class TOrbLed;
class TOrbTrack;

// A group of radio buttons with one chosen item (-1 for none), by index.
class TRadioGroup : public QGroupBox {
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    void SetItems(const QStringList& items);
    int ItemIndex() const;
    void SetItemIndex(int index);
    int Count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton* Item(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<QRadioButton*> buttons_;
};

// The ink of the dialogs' buttons: a dark blue ($00BBGGRR).
constexpr TColor DialogButtonInk = 0x00702800;

// An OK or Cancel button of the settings dialogs: "Arial" of 13 pixels, dark blue ink over a
// light emboss, round corners.
TBtn3d* MakeDialogButton(const QString& caption, QWidget* parent);

class TRubDlg : public QDialog {
public:
    explicit TRubDlg(QWidget* parent = nullptr);

    // Where the dialog takes the main window's animation step and sort order when it opens.
    std::function<int()> MainASpeed;
    std::function<int()> MainVidSort;

    // Texts by their numbers in the language library (caption 26, groups and labels 49..63,
    // the buttons 64 and 65); a number without a text leaves its caption empty.
    void SetTexts(const std::function<QString(int id)>& text);

    // Runs whenever the dialog is shown.
    void FormActivate();
    void TrackBar1Change();
    void CheckBox1Click();

    TRadioGroup* SG;      // sort: 0 none, 1 by suit, 2 by rank
    TRadioGroup* DP;      // variant: 0 throw-in, 1 transfer
    QCheckBox* CheckBox2; // an attack may open with several cards
    QGroupBox* GroupBox1; // animation speed
    TOrbTrack* TrackBar1;
    TOrbLed* OrbLed1;
    QLabel* Label1; // slow end
    QLabel* Label2; // fast end
    QGroupBox* HG1; // hot cards
    QCheckBox* CheckBox1;
    TColBtn* ColBtn1;
    QCheckBox* CheckBox3; // sound
    TBtn3d* OKBtn;
    TBtn3d* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace durak
