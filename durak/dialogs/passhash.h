#pragma once
// Players' passwords. A record never keeps a password itself: `Pass` holds a random salt and
// a digest of the password derived from it, and `PassLen` is `kPassDigested`. A player
// without a password keeps `PassLen` 0, so such a player is still chosen without being
// asked. Records of older tables that hold the password as typed are turned into the digest
// form when they are read (a bounded number at each read, see DigestStoredPasswords).

#include "chemprec.h"

#include <string_view>

namespace durak {

// Whether the player has to give a password.
bool HasPassword(const TChempRec& rec);

// Stores the password (Windows-1251 bytes, at most 12) in digest form; an empty password
// leaves the player without one.
void SetPassword(TChempRec& rec, std::string_view password);

// Whether the typed password (Windows-1251 bytes) is the player's. The digests are compared
// without stopping at the first difference. An empty entry matches a player without a
// password.
bool CheckPassword(const TChempRec& rec, std::string_view typed);

// Whether two records keep the same password field: both without a password, or the same
// salt and digest (a record copied from the other), or the same password kept as typed.
// Records whose one password was digested twice, each with its own salt, differ.
bool SamePasswordField(const TChempRec& a, const TChempRec& b);

// Turns a password kept as typed into the digest form; other records are left as they are.
void DigestStoredPassword(TChempRec& rec);

} // namespace durak
