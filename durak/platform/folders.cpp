/*
 * Works out where the game reads its libraries and where it writes its own files. ProgramFolder
 * reads the link /proc/self/exe. ResolveGameFolders turns a program folder and the environment
 * values into the Data search list and the Files folder. Folders does this once per process,
 * taking $HOME from the password database when the variable is unset. MakeFolder then builds a
 * folder such as Files part by part.
 */
#include "folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef DURAK_SHARE_FROM_BIN
#error "DURAK_SHARE_FROM_BIN (the installed data folder relative to the program) must be set"
#endif

namespace durak::platform {

namespace fs = std::filesystem;

namespace {

// The library whose presence marks a run folder laid out by the build.
constexpr const char* kRunFolderMark = "durlang.dll";
constexpr const char* kGameName = "durak";

bool isSet(const char* value) {
    return value != nullptr && *value != '\0';
}

} // namespace

fs::path ProgramFolder() {
    std::error_code ec;
    // Any error, or a path with no parent, yields an empty path, which ResolveGameFolders treats
    // as an unknown program folder.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || !self.has_parent_path()) return {};
    return self.parent_path();
}

GameFolders ResolveGameFolders(const fs::path& programFolder, const char* xdgDataHome,
                               const char* home) {
    GameFolders f;
    std::error_code ec;
    if (!programFolder.empty()) {
        // An installed program (its share folder is there) reads the installed data first: the
        // folder it lies in (/usr/games) holds other programs, not its libraries.
        const fs::path installed = (programFolder / DURAK_SHARE_FROM_BIN).lexically_normal();
        // Either order keeps both candidates, so a library missing from the first is still looked
        // for in the second. An empty programFolder leaves Data empty.
        if (fs::is_directory(installed, ec))
            f.Data = {installed, programFolder};
        else
            f.Data = {programFolder, installed};
    }

    // access checks writability with the real user and group ids, so a folder the user cannot
    // write is never taken as a run folder.
    const bool runFolder = !programFolder.empty() &&
                           fs::is_regular_file(programFolder / kRunFolderMark, ec) &&
                           ::access(programFolder.c_str(), W_OK) == 0;
    if (runFolder) {
        f.Files = programFolder;
    } else if (isSet(xdgDataHome) && fs::path(xdgDataHome).is_absolute()) {
        f.Files = fs::path(xdgDataHome) / kGameName;
    } else if (isSet(home)) {
        f.Files = fs::path(home) / ".local" / "share" / kGameName;
    } else {
        // No home to write into: the program's folder, where writes may simply fail.
        f.Files = programFolder;
    }
    return f;
}

const GameFolders& Folders() {
    // A function-local static is initialised exactly once, even with several threads, so the
    // environment is read only on the first call.
    static const GameFolders folders = [] {
        const char* home = std::getenv("HOME");
        if (!isSet(home)) {
            // getpwuid may return null, which leaves home unset and lets ResolveGameFolders fall
            // through to its last case.
            if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
        }
        return ResolveGameFolders(ProgramFolder(), std::getenv("XDG_DATA_HOME"), home);
    }();
    return folders;
}

bool MakeFolder(const fs::path& folder, std::string& error) {
    if (folder.empty()) {
        error = "no folder";
        return false;
    }
    fs::path sofar;
    // The parts run from the root down. For /home/u/.local/share/durak, mkdir is tried on "/",
    // "/home", "/home/u" and so on, with EEXIST passed over.
    for (const fs::path& part : folder) {
        sofar /= part;
        if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + sofar.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    std::error_code ec;
    // EEXIST is also returned when a part is a plain file, so the end result is checked here.
    if (!fs::is_directory(folder, ec)) {
        error = folder.string() + " is not a folder";
        return false;
    }
    return true;
}

} // namespace durak::platform
