// Renders the champions table in its three modes and the name and password form in both of
// its modes offscreen, and writes each to a PNG file in the folder given.

#include "chempgrid.h"
#include "chemptab.h"
#include "cp1251.h"
#include "passdlg.h"
#include "passhash.h"
#include "tabchemp.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>

#include <cstdio>
#include <string>

namespace {

using namespace durak;

// The rating is computed from the counts set just above, so they must be filled in first. The name
// is converted to the single-byte code page before it is stored.
TChempRec Player(const char16_t* name, int games, int wins, int losses, const char* password) {
    TChempRec r;
    SetChempName(r, *UnicodeToCp1251(name));
    r.Games = games;
    r.Wins = wins;
    r.Losses = losses;
    r.Rating = ChempRating(r);
    SetPassword(r, password);
    return r;
}

// Grabs the widget as it is drawn now and saves it as `name` in `dir`, the image format following
// the file's extension. Prints the path on success; on failure prints a message to standard error
// and returns false.
bool Save(QWidget& w, const QDir& dir, const char* name) {
    const QString file = dir.filePath(QString::fromLatin1(name));
    if (!w.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // This must come before QApplication is built, since the platform is chosen there; a platform
    // the caller set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    // Creates the folder and any missing parents; an existing folder passes.
    if (!dir.mkpath(QStringLiteral("."))) return 1;

    TChempTab tab = {
        Player(u"Александр", 40, 30, 9, "a"), Player(u"Маша", 25, 15, 10, ""),
        Player(u"Petya", 12, 5, 6, "p"),      Player(u"Ёжик в тумане", 3, 1, 2, ""),
        Player(u"Оля", 8, 2, 6, "o"),         Player(u"Dmitry", 60, 20, 38, "d"),
        Player(u"Ника", 1, 0, 1, ""),         Player(u"Stas", 5, 3, 2, "s"),
        Player(u"Гоша", 9, 4, 4, "g"),        Player(u"Vera", 14, 9, 5, "v"),
        Player(u"Лёва", 2, 2, 0, ""),         Player(u"Zoe", 30, 12, 17, "z"),
    };
    const std::filesystem::path file = dir.filePath(QStringLiteral("durak.r")).toStdString();
    ChempStore store(file);
    if (!store.WriteTab(tab)) return 1;

    TChempForm form;
    // The form's store is pointed at the same file the table was just written to.
    form.Store.SetPath(file);
    bool ok = true;
    for (int mode = 0; mode <= 2; ++mode) {
        // Mode 0 shows the first player with row 3 selected; modes 1 and 2 show the tenth.
        // processEvents lets the drawing finish before the grab.
        form.CurChemp = tab[mode == 0 ? 0 : 9];
        form.ChempMode = static_cast<std::uint8_t>(mode);
        const std::string name = "chemp_mode" + std::to_string(mode) + ".png";
        form.show(); // runs FormActivate
        if (mode == 0) form.StringGrid1->SelectRow(3);
        QApplication::processEvents();
        // Save comes before `&& ok`, so one failed shot does not skip the rest, yet still makes
        // the exit code 1.
        ok = Save(form, dir, name.c_str()) && ok;
        form.hide();
    }

    TPassForm& pass = form.PassForm();
    // Mode 1 is shown with a new name and two matching passwords, checked against the form's
    // table.
    pass.PassMode = 1;
    pass.ChempTab = &form.ChempTab;
    pass.show();
    pass.Edit1->setText(QStringLiteral("Новичок"));
    pass.MaskEdit1->setText(QStringLiteral("secret"));
    pass.MaskEdit2->setText(QStringLiteral("secret"));
    QApplication::processEvents();
    ok = Save(pass, dir, "pass_register.png") && ok;
    pass.hide();

    // Mode 0 is shown for the first player with a password typed in.
    pass.PassMode = 0;
    pass.CurChemp = tab[0];
    pass.show();
    pass.MaskEdit1->setText(QStringLiteral("abc"));
    QApplication::processEvents();
    ok = Save(pass, dir, "pass_check.png") && ok;
    pass.hide();
    return ok ? 0 : 1;
}
