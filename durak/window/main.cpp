// The card game's program: the main window over the resource libraries in the game's data
// folders. A start-up failure says what is missing on standard error and ends with a non-zero
// code. --help and --version answer without opening a window.

#include "folders.h"
#include "mainform.h"
#include "safefile.h"
#include "script.h"
#include "signalend.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>

#ifndef DURAK_VERSION
#error "DURAK_VERSION must be set"
#endif

namespace {

void printHelp() {
    const auto& folders = durak::platform::Folders();
    std::string data;
    for (const auto& f : folders.Data) data += (data.empty() ? "" : ", then ") + f.string();
    const std::string files = folders.Files.string();
    std::printf("Usage: durak [--help] [--version]\n"
                "\n"
                "Durak, the card game, one person against the computer: 36 cards, the throw-in\n"
                "and transfer variants, a champions table, card decks, backs and table pictures\n"
                "to choose from, Russian and English texts.\n"
                "\n"
                "Play with the mouse: click a card of your hand to lead, cover, transfer or throw\n"
                "in; the buttons on the bottom bar deal, take the cards or end the round; the\n"
                "right button on the table chooses its picture.\n"
                "  F2           a new match\n"
                "  Alt+F4       leave the game (settings and champions are kept)\n"
                "\n"
                "Files:\n"
                "  data         durlang.dll, c36.dll, dtop.dll, SND.DLL ... looked for in\n"
                "               %s\n"
                "  settings     %s/durak.ini\n"
                "  champions    %s/durak.r\n"
                "  The game's files lie beside the program when it runs from its build folder,\n"
                "  otherwise under $XDG_DATA_HOME/durak, made on the first start.\n"
                "\n"
                "Environment:\n"
                "  XDG_DATA_HOME    where the game's files are kept (default ~/.local/share)\n"
                "  HOME             the home folder\n"
                "  QT_QPA_PLATFORM  the window system plugin (for example offscreen)\n"
                "\n"
                "Options:\n"
                "  -h, --help       this text\n"
                "  --version        the program's version\n",
                data.c_str(), files.c_str(), files.c_str());
}

// The toolkit's own command-line options (those it takes out of argv itself), and whether
// each takes a value. Anything else is refused before the toolkit starts, so that a mistyped
// option gets its message even where no display can be opened.
int toolkitOptionValues(const char* arg) {
    if (arg[0] != '-') return -1;
    const char* name = arg + (arg[1] == '-' ? 2 : 1);
    static const char* const withValue[] = {"platform",        "platformpluginpath",
                                            "platformtheme",   "plugin",
                                            "qwindowgeometry", "qwindowicon",
                                            "qwindowtitle",    "session",
                                            "display",         "name",
                                            "title",           "style",
                                            "stylesheet",      "geometry",
                                            "visual",          "qmljsdebugger"};
    static const char* const alone[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char* o : withValue) {
        if (std::strcmp(name, o) == 0) return 1;
        // -style=fusion and the like carry their value with them.
        const std::size_t n = std::strlen(o);
        if (std::strncmp(name, o, n) == 0 && name[n] == '=') return 0;
    }
    for (const char* o : alone)
        if (std::strcmp(name, o) == 0) return 0;
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("durak %s\n", DURAK_VERSION);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const int values = toolkitOptionValues(argv[i]);
        if (values < 0) {
            std::fprintf(stderr, "durak: unknown option '%s' (see durak --help)\n", argv[i]);
            return 2;
        }
        i += values;
    }
    QApplication app(argc, argv);
    // The window system's own options are taken out of argv by now; anything left is unknown.
    if (argc > 1) {
        std::fprintf(stderr, "durak: unknown option '%s' (see durak --help)\n", argv[1]);
        return 2;
    }

    std::string error;
    if (!durak::platform::MakeFolder(durak::platform::Folders().Files, error))
        std::fprintf(stderr, "durak: %s; the settings and champions will not be kept\n",
                     error.c_str());

    auto sound = durak::platform::makeSdlSoundPlayer();
    durak::TForm1::Options options;
    options.Sound = sound.get();
    durak::TForm1 form(options);
    // Ctrl+C and kill end the program as closing the window does, settings saved; a failed
    // write is said on standard error, with no box for a person who is not there.
    durak::SignalEnd signalEnd(
        &form, [&form] { return form.Game.Busy || form.Animating(); },
        [&form] { form.CloseWithoutAsking(); });
    form.show();
    // A script plays the program without hands, for the test on a virtual display.
    if (const QByteArray script = qgetenv("DURAK_SCRIPT"); !script.isEmpty()) {
        // A script is a short list of steps; a megabyte is far more than any needs.
        const durak::platform::FileBytes file =
            durak::platform::readFileChecked(script.constData(), 1u << 20);
        if (!file.ok()) {
            std::fprintf(stderr, "durak: cannot read the script %s\n", script.constData());
            return 2;
        }
        const QByteArray text(reinterpret_cast<const char*>(file.bytes.data()),
                              static_cast<qsizetype>(file.bytes.size()));
        new durak::ScriptRunner(form, QString::fromUtf8(text).split('\n'));
    }
    QTimer::singleShot(0, &form, [&form] { form.FormActivate(); });
    const int rc = app.exec();
    if (!form.FailureText().empty()) {
        std::fprintf(stderr, "durak: %s\n", form.FailureText().c_str());
        return 1;
    }
    // The settings of this run were lost (said on standard error when it happened).
    if (form.SettingsLost()) return 1;
    return rc;
}
