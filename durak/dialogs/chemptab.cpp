#include "chemptab.h"

#include "cp1251.h"
#include "passhash.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

namespace durak {

void SortBy(TChempTab& tab, int last) {
    last = std::min(last, static_cast<int>(tab.size()) - 1);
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
    std::filesystem::path bad = path_;
    bad += ".bad";
    return bad;
}

TChempTab ChempStore::ReadTab(ChempFileState* state) const {
    ChempFileResult read = ReadChempFile(path_);
    if (state) *state = read.State;
    switch (read.State) {
    case ChempFileState::Read:
        for (TChempRec& rec : read.Tab) DigestStoredPassword(rec);
        return std::move(read.Tab);
    case ChempFileState::Damaged: {
        // The players in it may still be recovered by hand, so the file is not overwritten.
        std::error_code ec;
        std::filesystem::rename(path_, DamagedPath(), ec);
        if (ec) {
            // It cannot be kept aside, so it must not be written over either.
            if (state) *state = ChempFileState::Unreadable;
            return {};
        }
        [[fallthrough]];
    }
    case ChempFileState::Missing: {
        TChempTab empty;
        WriteChempFile(path_, empty);
        return {};
    }
    case ChempFileState::Unreadable:
        break;
    }
    return {};
}

bool ChempStore::WriteTab(TChempTab& tab, std::string* error) const {
    // Whatever way a record came in, no password reaches the file as typed.
    for (TChempRec& rec : tab) DigestStoredPassword(rec);
    SortBy(tab, static_cast<int>(tab.size()) - 1);
    return WriteChempFile(path_, tab, error);
}

} // namespace durak
