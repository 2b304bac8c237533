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
// kept either.
void SortBy(TChempTab& tab, int last);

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
// fails the checks is kept aside under the same name with ".bad" appended and replaced by an
// empty one, an unreadable file (or a damaged one that cannot be moved aside) gives an empty
// table and is reported as unreadable.
class ChempStore {
public:
    explicit ChempStore(std::filesystem::path path = {}) : path_(std::move(path)) {}

    const std::filesystem::path& Path() const { return path_; }
    void SetPath(std::filesystem::path path) { path_ = std::move(path); }

    // The table in file order, every password in digest form. `state` tells how the file was
    // found.
    TChempTab ReadTab(ChempFileState* state = nullptr) const;

    // Sorts the table and writes it over the file, any password still kept as typed turned
    // into a digest first; `error` says why a write failed.
    bool WriteTab(TChempTab& tab, std::string* error = nullptr) const;

    // Where a damaged file is kept.
    std::filesystem::path DamagedPath() const;

private:
    std::filesystem::path path_;
};

} // namespace durak
