#pragma once
// The champions table in memory and its file: ordering by rating, finding players by name,
// and reading and writing the table the way the table form needs it.

#include "chempfile.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace durak {

// Orders records 0..last by `Rating`, highest first, by exchanging whole records: for each
// place from the top, every later record rated higher is swapped into it, scanning from the
// bottom. Equal ratings are never swapped with each other, but the order among them is not
// kept either. Records in order already are left as they are at the cost of one pass; from
// kExchangeSortLimit records on, a stable sort (equal ratings keep their order) takes the
// place of the exchanges, whose cost grows with the square of the count.
constexpr int kExchangeSortLimit = 4096;
void SortBy(TChempTab& tab, int last);

// The most passwords kept as typed (older tables) that one read or write turns into digests.
// Each digest is made slow on purpose; a table of thousands of such records is converted
// over several writes instead of freezing the program for minutes. The rest stay in the
// file as they were until then.
constexpr std::size_t kMaxDigestsAtOnce = 16;
// Turns up to kMaxDigestsAtOnce passwords kept as typed into digests; gives how many.
std::size_t DigestStoredPasswords(TChempTab& tab);

// Index of the first of records 0..last whose name equals `name` exactly, else -1.
int GetPos(std::string_view name, const TChempTab& tab, int last);

// Whether some record's name equals `name` in the code page's upper case.
bool NameExists(std::string_view name, const TChempTab& tab);

// The record's name as Windows-1251 bytes.
std::string ChempName(const TChempRec& rec);
// Stores the first 25 bytes of the name; the rest of the field is zeroed.
void SetChempName(TChempRec& rec, std::string_view name);

// Clears the standings: no games, no wins, no losses, rating 0.5.
void ResetChemp(TChempRec& rec);

// The file of the table. Reading never fails: a missing file is created empty, a file that
// fails the checks is kept aside under the same name with ".bad" appended (".bad2", ".bad3"
// ... when that is taken: none is ever replaced) and replaced by an empty one, an unreadable
// file (or a damaged one that cannot be moved aside) gives an empty table and is reported as
// unreadable. A table reached through a link is copied aside and the empty one written where
// the link points, so the link keeps working. The first read removes temporaries that killed
// saves left behind.
class ChempStore {
public:
    explicit ChempStore(std::filesystem::path path = {}) : path_(std::move(path)) {}

    const std::filesystem::path& Path() const { return path_; }
    void SetPath(std::filesystem::path path) {
        path_ = std::move(path);
        damagedPath_.clear();
        cleaned_ = false;
    }

    // The table in file order, passwords kept as typed turned into digests (see
    // DigestStoredPasswords) and written back. `state` tells how the file was found; `error`
    // is set when a file could not be written or moved aside.
    TChempTab ReadTab(ChempFileState* state = nullptr, std::string* error = nullptr) const;

    // Sorts the table and writes it over the file, passwords still kept as typed turned into
    // digests first (see DigestStoredPasswords); `error` says why a write failed.
    bool WriteTab(TChempTab& tab, std::string* error = nullptr) const;

    // Where the last damaged file was kept (before any: where the first would be).
    std::filesystem::path DamagedPath() const;

private:
    std::filesystem::path path_;
    mutable std::filesystem::path damagedPath_;
    mutable bool cleaned_ = false;
};

} // namespace durak
