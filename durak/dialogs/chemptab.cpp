#include "chemptab.h"

#include "cp1251.h"
#include "passhash.h"
#include "safefile.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

namespace durak {

namespace {

// A damaged table reached through a link is copied aside, not renamed; a file much larger
// than the largest table the reader takes is no table, and is left as it is.
constexpr std::size_t kMaxDamagedCopy = 64u << 20;

} // namespace

void SortBy(TChempTab& tab, int last) {
    last = std::min(last, static_cast<int>(tab.size()) - 1);
    if (last < 1) return;
    const auto end = tab.begin() + last + 1;
    auto higher = [](const TChempRec& a, const TChempRec& b) { return a.Rating > b.Rating; };
    // A table read from its file is in order already, and the exchanges below would find
    // nothing to do: seeing that takes one pass instead of a pass per place.
    if (std::is_sorted(tab.begin(), end, higher)) return;
    if (last >= kExchangeSortLimit) {
        // The exchanges cost a pass per place; a table this large is put in order by a
        // stable sort instead, which differs only in the order of equal ratings.
        std::stable_sort(tab.begin(), end, higher);
        return;
    }
    for (int i = 0; i < last; ++i) {
        for (int j = last; j > i; --j) {
            if (tab[i].Rating < tab[j].Rating) std::swap(tab[i], tab[j]);
        }
    }
}

int GetPos(std::string_view name, const TChempTab& tab, int last) {
    last = std::min(last, static_cast<int>(tab.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        if (ChempName(tab[i]) == name) return i;
    }
    return -1;
}

bool NameExists(std::string_view name, const TChempTab& tab) {
    return std::any_of(tab.begin(), tab.end(), [&](const TChempRec& rec) {
        return Cp1251EqualNoCase(ChempName(rec), name);
    });
}

std::string ChempName(const TChempRec& rec) {
    return std::string(rec.Name, std::min<std::size_t>(rec.NameLen, sizeof rec.Name));
}

void SetChempName(TChempRec& rec, std::string_view name) {
    name = name.substr(0, std::min(name.size(), sizeof rec.Name));
    std::memset(rec.Name, 0, sizeof rec.Name);
    std::memcpy(rec.Name, name.data(), name.size());
    rec.NameLen = static_cast<std::uint8_t>(name.size());
}

void ResetChemp(TChempRec& rec) {
    rec.Games = 0;
    rec.Wins = 0;
    rec.Losses = 0;
    rec.Rating = 0.5;
}

std::filesystem::path ChempStore::DamagedPath() const {
    if (!damagedPath_.empty()) return damagedPath_;
    std::filesystem::path bad = path_;
    bad += ".bad";
    return bad;
}

TChempTab ChempStore::ReadTab(ChempFileState* state, std::string* error) const {
    if (!cleaned_) {
        // What a save killed half-way left beside the table is of no use and would pile up.
        platform::removeStaleTemporaries(path_);
        cleaned_ = true;
    }
    auto report = [&](std::string why) {
        if (error) *error = std::move(why);
    };
    ChempFileResult read = ReadChempFile(path_);
    if (state) *state = read.State;
    switch (read.State) {
    case ChempFileState::Read: {
        // Passwords of an older table are turned into digests once and written back, so that
        // the next start does not derive them again.
        if (DigestStoredPasswords(read.Tab) > 0) {
            std::string why;
            if (!WriteChempFile(path_, read.Tab, &why)) report(why);
        }
        return std::move(read.Tab);
    }
    case ChempFileState::Damaged: {
        // The players in it may still be recovered by hand, so the file is kept aside under a
        // name of its own, never over one kept earlier.
        std::string why;
        std::filesystem::path aside;
        if (!platform::moveAsideNumbered(path_, ".bad", kMaxDamagedCopy, &aside, &why)) {
            // It cannot be kept aside, so it must not be written over either.
            if (state) *state = ChempFileState::Unreadable;
            report(why);
            return {};
        }
        damagedPath_ = aside;
        [[fallthrough]];
    }
    case ChempFileState::Missing: {
        std::string why;
        if (!WriteChempFile(path_, {}, &why)) report(why);
        return {};
    }
    case ChempFileState::Unreadable:
        break;
    }
    return {};
}

bool ChempStore::WriteTab(TChempTab& tab, std::string* error) const {
    // Whatever way a record came in, no password reaches the file as typed (see
    // DigestStoredPasswords for the most a write turns).
    DigestStoredPasswords(tab);
    SortBy(tab, static_cast<int>(tab.size()) - 1);
    return WriteChempFile(path_, tab, error);
}

std::size_t DigestStoredPasswords(TChempTab& tab) {
    std::size_t turned = 0;
    for (TChempRec& rec : tab) {
        if (turned == kMaxDigestsAtOnce) break;
        if (!HasPassword(rec) || rec.PassLen == kPassDigested) continue;
        DigestStoredPassword(rec);
        ++turned;
    }
    return turned;
}

} // namespace durak
