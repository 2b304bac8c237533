#pragma once
// Where the action game finds its pictures, sounds and tunes (BMP/, WAV/, MIDI/) and where it
// keeps the files it writes.
//
// Data is looked for in the installed share folder, found from the program's own place
// (games/../share/games/petarda), so an installed tree works wherever its prefix is, then
// beside the program. Where there is no installed share folder (the run folder the build
// lays out), beside the program comes first.
//
// Files the game writes (the keys and the saved games) go beside the program when it runs
// from a run folder, one that holds BMP/, and that folder may be written. Otherwise they go
// to $XDG_DATA_HOME/petarda, by default ~/.local/share/petarda. An installed program thus
// never writes into the system's games folder, even when run by root.

#include <filesystem>
#include <string>
#include <vector>

namespace petarda {

struct GameFolders {
    // The folders that may hold the data, in the order they are tried.
    std::vector<std::filesystem::path> dataSearch;
    // The first of them that holds BMP/ (the first of all when none does).
    std::filesystem::path data;
    // Where the keys and the saved games are read and written.
    std::filesystem::path files;
};

// The folder of the running program, empty when the system does not say.
std::filesystem::path programFolder();

// The folders of a program that lies in `programFolder`, with the values of $XDG_DATA_HOME
// and $HOME as given (null or empty: unset). A relative $XDG_DATA_HOME is ignored, as the
// XDG rules ask. Looks at the disk to find the data and to tell a writable run folder.
GameFolders resolveGameFolders(const std::filesystem::path& programFolder, const char* xdgDataHome,
                               const char* home);

// The folders of this process, from its program's place and its environment; worked out once.
const GameFolders& gameFolders();

// Makes `folder` and its missing parents, each new one for the user alone (0700). True when
// the folder is there afterwards; otherwise false with the reason in `error`.
bool makeFolder(const std::filesystem::path& folder, std::string& error);

} // namespace petarda
