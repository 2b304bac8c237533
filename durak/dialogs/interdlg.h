#pragma once
// The looks dialog: the card back, the table's gradient colours, the rainbow's brightness,
// the plain table colour, the desk picture library, the card library and the colour of the
// computer's remarks. It takes the present looks from the main window when it opens; the
// main window reads the previews, the two library names and the remark colour back after
// OK. A click on a back is written into the main window at once (the main window puts the
// old back back when the dialog is cancelled).

#include "msgbox.h"
#include "tcolor.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QFrame;
class QGroupBox;
class QLabel;

namespace durak {
namespace platform {
class ResLib;
}

class TBtn3d;
class TColBtn;
class TOrbPanel;
class TOrbTrack;

// What the dialog takes from the main window when it opens.
struct InterMainLooks {
    TColor TopColor = clBtnFace;    // the table's gradient
    TColor BottomColor = clBtnFace; //
    int Bright = 0;                 // the table's rainbow brightness
    TColor Color = clBtnFace;       // the table's plain colour
    TColor Words = clBlack;         // the remark line's colour
    QString DTPath;                 // desk picture library
    QString ColodaPath;             // card library
    int Rubaha = 1;                 // the back in use, 1..5
};

class TInterDlg : public QDialog {
public:
    // The pixel size of the dialog's captions.
    static constexpr int CaptionFontPx = 11;
    explicit TInterDlg(QWidget* parent = nullptr);

    // The main window's looks, asked for whenever the dialog opens.
    std::function<InterMainLooks()> MainLooks;
    // Writes a clicked back into the main window.
    std::function<void(int back)> SetMainRubaha;
    // Asks for a file in Folder with a file-dialog Filter; empty when cancelled. The default
    // opens the open dialog.
    std::function<QString(const QString& folder, const QString& filter)> ChooseFile;
    // Where the open dialog starts: the program's folder unless set.
    QString StartFolder;
    // Opens a library by bare name as the program finds its libraries; the default looks in
    // the game's data folders.
    std::function<std::unique_ptr<platform::ResLib>(const std::string& name)> OpenLibrary;
    void SetMessageFn(MessageFn fn) { message_ = std::move(fn); }

    // Texts by their numbers in the language library (caption 27, groups and buttons 31..42,
    // 64, 65, messages 197, 198, 202, 203); a number without a text leaves its place empty.
    void SetTexts(const std::function<QString(int id)>& text);

    // Runs whenever the dialog is shown: takes the main window's looks, then Ress.
    void FormActivate();
    // Loads the backs of the card library named by Label2 and lays the dialog out; false
    // when that library cannot be opened (the person is told).
    bool Ress();

    void Image1Click(int tag);
    void TrackBar1Change();
    void ColBtn1ColorChange();
    void ColBtn2ColorChange();
    void ColBtn3ColorChange();
    void Button1Click(); // another desk picture library
    void Button2Click(); // another card library

    QGroupBox* RubBox1;
    std::array<QLabel*, 6> Image{}; // [1..5], Tag 1..5
    QFrame* Bevel2;
    QGroupBox* GGB;
    TColBtn* ColBtn1; // gradient top
    TOrbPanel* OrbPanel1;
    TColBtn* ColBtn2; // gradient bottom
    QGroupBox* GRB;
    TOrbPanel* OrbPanel2;
    TOrbTrack* TrackBar1;
    QGroupBox* GCB;
    TOrbPanel* OrbPanel3;
    TColBtn* ColBtn3; // table colour
    QGroupBox* GPB;
    QLabel* Label1; // desk picture library's file name
    TBtn3d* Button1;
    QGroupBox* CardBox;
    QLabel* Label2; // card library's file name
    TBtn3d* Button2;
    TColBtn* ColBtn4; // remark colour
    TBtn3d* OKBtn;
    TBtn3d* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lets the person pick a library; accepted when it holds the test bitmap.
    bool pickLibrary(const QString& filter, const char* testBitmap, QLabel* name, bool& opened);
    void frameImage(int tag);
    void say(const QString& text);

    QString grbBase_;
    std::array<QString, 4> messages_; // 197, 198, 202, 203
    MessageFn message_ = ShowMessageBox;
    QSize backSize_{59, 80};
};

} // namespace durak
