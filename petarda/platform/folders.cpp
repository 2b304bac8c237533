/*
 * Works out, once per process, where the game reads its data and where it writes its own files,
 * and makes the folders for the latter. programFolder reads the running program's place from
 * /proc/self/exe. resolveGameFolders turns that folder and the two environment values into a data
 * search order, the data folder and a files folder. gameFolders feeds it the real environment and
 * keeps the result in a function-local static, so later changes to the environment are not seen.
 */
#include "folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef PETARDA_SHARE_FROM_BIN
#error "PETARDA_SHARE_FROM_BIN (the installed data folder relative to the program) must be set"
#endif

namespace petarda {

namespace fs = std::filesystem;

namespace {

// The folder whose presence marks a folder holding the game's data.
constexpr const char* kDataMark = "BMP";
constexpr const char* kGameName = "petarda";

bool isSet(const char* value) {
    return value != nullptr && *value != '\0';
}

bool holdsData(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder / kDataMark, ec);
}

} // namespace

fs::path programFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // An error, or a path with no parent, gives an empty folder; resolveGameFolders then searches
    // nothing and puts the files under the XDG or home folder.
    if (ec || !self.has_parent_path()) return {};
    return self.parent_path();
}

GameFolders resolveGameFolders(const fs::path& programFolder, const char* xdgDataHome,
                               const char* home) {
    GameFolders f;
    if (!programFolder.empty()) {
        // An installed program (its share folder is there) reads the installed data first: the
        // folder it lies in (/usr/games) holds other programs, not its pictures.
        const fs::path installed = (programFolder / PETARDA_SHARE_FROM_BIN).lexically_normal();
        std::error_code ec;
        if (fs::is_directory(installed, ec))
            f.dataSearch = {installed, programFolder};
        else
            f.dataSearch = {programFolder, installed};
    }
    for (const fs::path& folder : f.dataSearch) {
        if (holdsData(folder)) {
            f.data = folder;
            break;
        }
    }
    // No candidate holds BMP/ (or there were none): data falls back on the program's folder
    // itself.
    if (f.data.empty()) f.data = programFolder;

    // Writes stay beside the program only when it holds BMP/ and access() grants write.
    const bool runFolder = !programFolder.empty() && holdsData(programFolder) &&
                           ::access(programFolder.c_str(), W_OK) == 0;
    if (runFolder) {
        f.files = programFolder;
    } else if (isSet(xdgDataHome) && fs::path(xdgDataHome).is_absolute()) {
        f.files = fs::path(xdgDataHome) / kGameName;
    } else if (isSet(home)) {
        f.files = fs::path(home) / ".local" / "share" / kGameName;
    } else {
        // No home to write into: the program's folder, where writes may simply fail.
        f.files = programFolder;
    }
    return f;
}

const GameFolders& gameFolders() {
    static const GameFolders folders = [] {
        const char* home = std::getenv("HOME");
        if (!isSet(home)) {
            // HOME unset or empty: the user's password entry is used; when getpwuid finds none,
            // home stays unset.
            if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
        }
        return resolveGameFolders(programFolder(), std::getenv("XDG_DATA_HOME"), home);
    }();
    return folders;
}

bool makeFolder(const fs::path& folder, std::string& error) {
    if (folder.empty()) {
        error = "no folder";
        return false;
    }
    fs::path sofar;
    // Each prefix is made in turn: for "/a/b" that is "/", "/a", "/a/b". An existing one gives
    // EEXIST and is passed over.
    for (const fs::path& part : folder) {
        sofar /= part;
        if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + sofar.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    std::error_code ec;
    // EEXIST also comes from a plain file of that name, so the end is checked to be a folder.
    if (!fs::is_directory(folder, ec)) {
        error = folder.string() + " is not a folder";
        return false;
    }
    return true;
}

} // namespace petarda
