#pragma once
// What the main window's units share and nothing outside the window uses: a UTF-8 text for
// Qt, the program's own pictures and the libraries' pictures with their larger versions, and
// the window's own texts that the language library does not hold.

#include "reslib.h"
#include "viewscale.h"

#include <QString>

#include <string>

namespace durak::formparts {

inline QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A picture of the program's own, with its larger versions where the program holds them.
PictureSet OwnPicture(const std::string& name);

// A bitmap of a library by name, with its larger versions where the library holds them, each
// refused beyond `cap`. With `english`, the name's twin with Latin letters comes first where
// the library holds one (the default deck writes its court cards and aces with Russian
// letters). Null when the library lacks the name itself; a library with the plain names only
// gives the pictures at their own size.
PictureSet LibPicture(const platform::ResLib& lib, const std::string& name,
                      platform::PictureCap cap, bool english = false);

// Texts of the window's own that the language library does not hold, by language 1 or 2.
enum OwnTextId {
    FitWindowText,
    SpaceKeyText,
    BackspaceKeyText,
    StrengthText, // the options submenu of the computer's strength
    NormalText,
    StrongText,
    HintText,
    StrongOpponentText, // the champions table's note while the computer plays strong
};
QString OwnText(int language, OwnTextId id);

} // namespace durak::formparts
