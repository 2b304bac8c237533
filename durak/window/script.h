#pragma once
// Plays the program from a script, for the test that runs it in a real window on a virtual
// display (DURAK_SCRIPT names the file). One step a line, each waiting until what it needs is
// on the screen and the cards are still:
//   click NAME          a left click on the widget of that name, in the dialog on top if one
//                       is open, else in the main window
//   text NAME TEXT      the edit of that name takes the text
//   menu NAME [DIALOG]  the main menu's item NAME; with DIALOG, waits until that dialog is up
//   accept              the dialog or message box on top closes as with OK
//   play                plays the game to its end: a marked card, else a round button
//   shot FILE           the whole screen into a PNG file
//   mark FILE           an empty file, so the test knows the script got there
// Lines starting with '#' and empty lines are skipped. A step that waits for more than 20
// seconds, or a line that is not understood, ends the program with code 3.

#include <QObject>
#include <QStringList>

class QTimer;

namespace durak {

class TForm1;

class ScriptRunner : public QObject {
public:
    ScriptRunner(TForm1& form, const QStringList& lines);

private:
    void tick();
    bool step(const QStringList& words);
    bool playOnce();
    void fail(const QString& why);

    TForm1& form_;
    QStringList lines_;
    int at_ = 0;
    int waited_ = 0;
    bool menuSent_ = false;
    QTimer* timer_;
};

} // namespace durak
