#pragma once
// Where the card game finds its resource libraries and where it keeps the files it writes.
//
// Data is looked for in the installed share folder, found from the program's own place
// (games/../share/games/durak), so an installed tree works wherever its prefix is, then beside
// the program. Where there is no installed share folder (the run folder the build lays out),
// beside the program comes first.
//
// Files the game writes (the settings and the champions table) go beside the program when it
// runs from a run folder, one that holds the language library, and that folder may be
// written. Otherwise they go to $XDG_DATA_HOME/durak, by default ~/.local/share/durak. An
// installed program thus never writes into the system's games folder, even when run by root.
//
// Plain C++: no Qt or SDL here.

#include <filesystem>
#include <string>
#include <vector>

namespace durak::platform {

struct GameFolders {
    // Searched in this order for a library given by bare name.
    std::vector<std::filesystem::path> Data;
    // Where the settings file and the champions file are read and written.
    std::filesystem::path Files;
};

// The folder of the running program, empty when the system does not say.
std::filesystem::path ProgramFolder();

// The folders of a program that lies in `programFolder`, with the values of $XDG_DATA_HOME
// and $HOME as given (null or empty: unset). A relative $XDG_DATA_HOME is ignored, as the
// XDG rules ask. Looks at the disk only to tell a writable run folder.
GameFolders ResolveGameFolders(const std::filesystem::path& programFolder, const char* xdgDataHome,
                               const char* home);

// The folders of this process, from its program's place and its environment; worked out once.
const GameFolders& Folders();

// Makes `folder` and its missing parents, each new one for the user alone (0700). True when
// the folder is there afterwards; otherwise false with the reason in `error`.
bool MakeFolder(const std::filesystem::path& folder, std::string& error);

} // namespace durak::platform
