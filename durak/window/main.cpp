// The card game's program: the main window over the resource libraries in the working
// folder (or beside the program). A start-up failure says what is missing on standard error
// and ends with a non-zero code.

#include "mainform.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto sound = durak::platform::makeSdlSoundPlayer();
    durak::TForm1::Options options;
    options.Sound = sound.get();
    durak::TForm1 form(options);
    form.show();
    QTimer::singleShot(0, &form, [&form] { form.FormActivate(); });
    const int rc = app.exec();
    if (!form.FailureText().empty()) {
        std::fprintf(stderr, "durak: %s\n", form.FailureText().c_str());
        return 1;
    }
    return rc;
}
