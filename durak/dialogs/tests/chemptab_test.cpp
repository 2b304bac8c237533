// The table in memory and its file: ordering by rating, finding players, passwords kept as
// digests, and how the store reads a missing, damaged or older file.

#include "chemptab.h"
#include "cp1251.h"
#include "passhash.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>

namespace durak {
namespace {

// Builds a record with only its name and rating set; every other field keeps the value a
// default-constructed `TChempRec` has.
TChempRec Player(const char* name, double rating = 0.5) {
    TChempRec r;
    SetChempName(r, name);
    r.Rating = rating;
    return r;
}

// Each name is followed by one space, so an empty table gives "" and the expected strings end in a
// space.
std::string Names(const TChempTab& tab) {
    std::string out;
    for (const TChempRec& r : tab) out += ChempName(r) + " ";
    return out;
}

TEST(ChempSort, HighestRatingFirstByExchangingRecords) {
    struct Case {
        std::vector<std::pair<const char*, double>> in;
        std::string out;
    };
    // Each case lists the records in the order they are pushed, and then the names expected after
    // sorting.
    const Case cases[] = {
        // Equal ratings are not kept in their order: the exchange with C moves A below B.
        {{{"A", 0.5}, {"B", 0.5}, {"C", 0.7}}, "C B A "},
        {{{"A", 0.1}, {"B", 0.9}, {"C", 0.5}, {"D", 1.0}}, "D B C A "},
        {{{"A", 0.5}, {"B", 0.5}, {"C", 0.5}}, "A B C "},
        {{{"A", 0.0}}, "A "},
        {{}, ""},
    };
    for (const Case& c : cases) {
        TChempTab tab;
        for (const auto& [name, rating] : c.in) tab.push_back(Player(name, rating));
        // The second argument is the last index that takes part, not a count. For the empty case
        // it is -1, and the table must come back empty.
        SortBy(tab, static_cast<int>(tab.size()) - 1);
        EXPECT_EQ(Names(tab), c.out);
    }
    // Only records up to the index given take part.
    TChempTab tab = {Player("A", 0.1), Player("B", 0.2), Player("C", 0.9)};
    // With index 1 only A and B are compared. C stays at index 2 even though it has the highest
    // rating.
    SortBy(tab, 1);
    EXPECT_EQ(Names(tab), "B A C ");
}

TEST(ChempSort, TheReadersLimitIsSortedAndEqualRatingsKeepTheirOrder) {
    // The most records a file may hold, after a game moved the last one to the top: the
    // exchanges would take a pass per place.
    TChempTab tab(kMaxChempRecs);
    // Records come in groups of ten with equal ratings, because `i / 10` is integer division:
    // indices 0 to 9 get 1.0, indices 10 to 19 get 0.9999, and so on.
    for (std::size_t i = 0; i < tab.size(); ++i) {
        tab[i].Games = static_cast<std::int32_t>(i); // tells the records apart
        tab[i].Rating = 1.0 - static_cast<double>(i / 10) / 1e4;
    }
    // The last record is lifted to 1.0, the same rating as the first group, so it has to travel
    // the whole table to reach the top.
    tab.back().Rating = 1.0;
    SortBy(tab, static_cast<int>(tab.size()) - 1);
    for (std::size_t i = 1; i < tab.size(); ++i) {
        // ASSERT rather than EXPECT, so that one misplaced record stops the loop instead of
        // reporting thousands of failures. The streamed index shows where the order broke.
        ASSERT_GE(tab[i - 1].Rating, tab[i].Rating) << i;
        // `Games` still holds each record's original index. Within equal ratings that index must
        // rise, except for the lifted record, which may sit anywhere among the 1.0 group.
        if (tab[i - 1].Rating == tab[i].Rating && tab[i].Games != kMaxChempRecs - 1) {
            ASSERT_LT(tab[i - 1].Games, tab[i].Games) << i;
        }
    }
}

TEST(ChempFind, ExactPositionAndNameTakenInAnyCase) {
    // The Cyrillic name is turned into code-page bytes. The conversion is dereferenced directly,
    // so it must succeed.
    const auto vasya = *UnicodeToCp1251(u"Вася");
    const TChempTab tab = {Player("Bob"), Player(vasya.c_str()), Player("bob"), Player("Bob")};
    const int last = static_cast<int>(tab.size()) - 1;
    // "Bob" is at both 0 and 3, and the first match, 0, is returned. `GetPos` compares
    // case-sensitively, so "BOB" is not found.
    EXPECT_EQ(GetPos("Bob", tab, last), 0);
    EXPECT_EQ(GetPos("bob", tab, last), 2);
    EXPECT_EQ(GetPos("BOB", tab, last), -1);
    EXPECT_EQ(GetPos(vasya, tab, last), 1);
    // With last index 1 only positions 0 and 1 are searched, so "bob" at 2 is missed.
    EXPECT_EQ(GetPos("bob", tab, 1), -1);
    EXPECT_EQ(GetPos("", tab, last), -1);

    // `NameExists` ignores case under the code page's rules, Cyrillic included, but still compares
    // the whole name, as the next two checks show.
    EXPECT_TRUE(NameExists("BOB", tab));
    EXPECT_TRUE(NameExists(*UnicodeToCp1251(u"ВАСЯ"), tab));
    EXPECT_TRUE(NameExists(*UnicodeToCp1251(u"вася"), tab));
    EXPECT_FALSE(NameExists(*UnicodeToCp1251(u"Васяя"), tab));
    EXPECT_FALSE(NameExists("Bo", tab));
}

// A 31-character name is cut to 25, and `NameLen` reports the kept length.
TEST(ChempName, KeepsTheFirst25Characters) {
    TChempRec r;
    SetChempName(r, "abcdefghijklmnopqrstuvwxyz01234");
    EXPECT_EQ(r.NameLen, 25);
    EXPECT_EQ(ChempName(r), "abcdefghijklmnopqrstuvwxy");
    SetChempName(r, "Al");
    EXPECT_EQ(ChempName(r), "Al");
    // Writing a shorter name over a longer one must zero what the old name left behind.
    EXPECT_EQ(r.Name[2], 0) << "the rest of the field is cleared";
}

TEST(ChempRatingRule, FollowsWinsAndLosses) {
    struct Case {
        int games, wins, losses;
        double rating;
    };
    // Fields are games, wins, losses, rating. The expected values fit (wins + half the remaining
    // games) / games; for example, 5 games, 1 win and 0 losses give (1 + 4/2) / 5 = 0.6. Zero or
    // negative games give 0.5.
    const Case cases[] = {
        {0, 0, 0, 0.5}, {1, 1, 0, 1.0}, {1, 0, 1, 0.0},  {4, 3, 1, 0.75},
        {3, 1, 1, 0.5}, {5, 1, 0, 0.6}, {10, 0, 4, 0.3}, {-1, 0, 0, 0.5},
    };
    for (const Case& c : cases) {
        TChempRec r;
        r.Games = c.games;
        r.Wins = c.wins;
        r.Losses = c.losses;
        EXPECT_DOUBLE_EQ(ChempRating(r), c.rating) << c.games << " " << c.wins << " " << c.losses;
    }
    TChempRec r = Player("x", 0.9);
    r.Games = 7;
    // A reset clears all three counts and puts the rating back to 0.5, whatever it was before.
    ResetChemp(r);
    EXPECT_EQ(r.Games + r.Wins + r.Losses, 0);
    EXPECT_EQ(r.Rating, 0.5);
}

TEST(ChempPassword, DigestsAndChecks) {
    TChempRec r = Player("P");
    SetPassword(r, "Secret12");
    EXPECT_TRUE(HasPassword(r));
    // `PassLen` no longer holds the password's length; `kPassDigested` marks the field as a
    // digest.
    EXPECT_EQ(r.PassLen, kPassDigested);
    // The first 12 bytes of the stored field must not contain the typed text.
    EXPECT_EQ(std::string(r.Pass, 12).find("Secret"), std::string::npos);

    struct Case {
        const char* typed;
        bool ok;
    };
    // Matching is exact: case, length and a trailing space each make an entry fail.
    const Case cases[] = {
        {"Secret12", true},   {"secret12", false}, {"Secret1", false},
        {"Secret123", false}, {"", false},         {"Secret12 ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckPassword(r, c.typed), c.ok) << c.typed;

    // The same password under another salt gives other bytes, and still checks.
    TChempRec again = Player("P");
    SetPassword(again, "Secret12");
    // Two digests of one password differ, so the comparison must go through `CheckPassword`, never
    // through the raw bytes.
    EXPECT_NE(std::memcmp(r.Pass, again.Pass, 12), 0);
    EXPECT_TRUE(CheckPassword(again, "Secret12"));

    // No password: only an empty entry passes.
    TChempRec open = Player("O");
    SetPassword(open, "");
    EXPECT_FALSE(HasPassword(open));
    EXPECT_TRUE(CheckPassword(open, ""));
    EXPECT_FALSE(CheckPassword(open, "x"));
}

TEST(ChempPassword, OlderRecordsInTheClearAreTurnedIntoDigests) {
    struct Case {
        const char* stored;
        const char* right;
        const char* wrong;
    };
    // Passwords of 1 and 12 characters. The wrong entries differ only by case or by a missing last
    // character.
    const Case cases[] = {{"a", "a", "A"}, {"twelve-chars", "twelve-chars", "twelve-char"}};
    for (const Case& c : cases) {
        TChempRec r = Player("Old");
        // An older record stores the typed length in `PassLen` and the text itself in `Pass`.
        r.PassLen = static_cast<std::uint8_t>(std::strlen(c.stored));
        std::memcpy(r.Pass, c.stored, r.PassLen);
        // Before and after the digest, the same entries pass.
        EXPECT_TRUE(CheckPassword(r, c.right));
        EXPECT_FALSE(CheckPassword(r, c.wrong));
        DigestStoredPassword(r);
        EXPECT_EQ(r.PassLen, kPassDigested);
        EXPECT_TRUE(CheckPassword(r, c.right));
        EXPECT_FALSE(CheckPassword(r, c.wrong));
    }
    TChempRec none = Player("None");
    // A record without a password is left with `PassLen` 0 rather than given a digest.
    DigestStoredPassword(none);
    EXPECT_EQ(none.PassLen, 0);
}

class ChempStoreTest : public ::testing::Test {
protected:
    std::string ReadRaw(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the next line runs.
    void WriteRaw(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

    test::TempDir dir;
    // Members are initialised in declaration order: the directory first, then the path inside it,
    // then the store that takes the path.
    std::filesystem::path path = dir.Path() / "durak.r";
    ChempStore store{path};
};

TEST_F(ChempStoreTest, MissingFileIsCreatedEmpty) {
    // Value-initialised, so the check below proves that `ReadTab` itself set the state.
    ChempFileState state{};
    EXPECT_TRUE(store.ReadTab(&state).empty());
    EXPECT_EQ(state, ChempFileState::Missing);
    ASSERT_TRUE(std::filesystem::exists(path));
    // The created file is empty, which is how an empty table is stored.
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(ChempStoreTest, DamagedFileIsKeptAsideAndTheTableStartsEmpty) {
    const std::string junk(128, '\x7f');
    WriteRaw(junk);
    ChempFileState state{};
    EXPECT_TRUE(store.ReadTab(&state).empty());
    EXPECT_EQ(state, ChempFileState::Damaged);
    // The set-aside copy keeps the damaged bytes exactly, while the table file itself is emptied.
    EXPECT_EQ(ReadRaw(store.DamagedPath()), junk);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(ChempStoreTest, EveryDamagedFileIsKeptUnderANumberOfItsOwn) {
    // Something in the way under the first name: the next number is taken.
    std::filesystem::create_directories(dir.Path() / "durak.r.bad" / "inside");
    for (int round = 1; round <= 3; ++round) {
        // Each round writes a different fill byte, so each set-aside file shows which round
        // produced it.
        const std::string junk(64, static_cast<char>(0x70 + round));
        WriteRaw(junk);
        // A new store each round, since one store keeps a single `DamagedPath`. The names found
        // are bad2, bad3 and bad4: none of them is reused.
        ChempStore fresh{path};
        ChempFileState state{};
        std::string error;
        EXPECT_TRUE(fresh.ReadTab(&state, &error).empty());
        EXPECT_EQ(state, ChempFileState::Damaged);
        EXPECT_EQ(error, "");
        EXPECT_EQ(fresh.DamagedPath().filename(), "durak.r.bad" + std::to_string(round + 1));
        EXPECT_EQ(ReadRaw(fresh.DamagedPath()), junk);
    }
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(ChempStoreTest, DamagedFileThatCannotBeKeptAsideStaysAsItIs) {
    // A name so long that no ".bad" name can be made beside it, whoever runs the test.
    const std::filesystem::path longPath = dir.Path() / std::string(252, 'r');
    std::ofstream(longPath, std::ios::binary) << std::string(64, '\x7f');
    ChempStore longStore{longPath};
    ChempFileState state{};
    std::string error;
    EXPECT_TRUE(longStore.ReadTab(&state, &error).empty());
    // When the damaged file cannot be set aside, the state is `Unreadable` rather than `Damaged`,
    // an error text is given, and the file is left byte for byte.
    EXPECT_EQ(state, ChempFileState::Unreadable);
    EXPECT_NE(error, "");
    EXPECT_EQ(ReadRaw(longPath), std::string(64, '\x7f'));
}

TEST_F(ChempStoreTest, StaleTemporariesGoAtTheFirstRead) {
    for (const char* n :
         {"durak.r.tmp-Ab3dE9", "durak.r.k2JxQ0", "durak.r.backup", "durak.r.bad100"})
        std::ofstream(dir.Path() / n) << "x";
    // Only the name with the ".tmp-" form is removed. A random suffix without it, ".backup" and a
    // numbered ".bad" file all survive.
    store.ReadTab();
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "durak.r.tmp-Ab3dE9"));
    for (const char* n : {"durak.r.k2JxQ0", "durak.r.backup", "durak.r.bad100"})
        EXPECT_TRUE(std::filesystem::exists(dir.Path() / n)) << n;
}

// A damaged table behind a link: its contents are copied aside beside the link, the link stays
// and the new table is written where it points, so later saves go there too.
TEST_F(ChempStoreTest, ADamagedTableBehindALinkIsCopiedAsideAndTheLinkKept) {
    std::filesystem::create_directory(dir.Path() / "elsewhere");
    const std::filesystem::path real = dir.Path() / "elsewhere" / "table.r";
    const std::string junk(128, '\x7f');
    std::ofstream(real, std::ios::binary) << junk;
    // The target is relative, so it resolves against the link's own directory,
    // "elsewhere/table.r".
    std::filesystem::create_symlink("elsewhere/table.r", path);
    ChempFileState state{};
    std::string error;
    EXPECT_TRUE(store.ReadTab(&state, &error).empty());
    EXPECT_EQ(state, ChempFileState::Damaged);
    EXPECT_EQ(error, "");
    // The copy is named after the link's path, not the target's, and it is a regular file holding
    // the damaged bytes.
    EXPECT_EQ(store.DamagedPath(), dir.Path() / "durak.r.bad");
    EXPECT_FALSE(std::filesystem::is_symlink(store.DamagedPath()));
    EXPECT_EQ(ReadRaw(store.DamagedPath()), junk);
    ASSERT_TRUE(std::filesystem::is_symlink(path));
    // The table the link points to is emptied in place; the link is not replaced by a file.
    EXPECT_EQ(std::filesystem::file_size(real), 0u);

    TChempTab tab{Player("Ann")};
    ASSERT_TRUE(store.WriteTab(tab, &error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    // Writing through the link puts the new table into the target file.
    EXPECT_EQ(ReadChempFile(real).Tab.size(), 1u);
    EXPECT_EQ(ReadRaw(store.DamagedPath()), junk);
}

TEST_F(ChempStoreTest, ALinkOrAProtectedFileIsNotReplaced) {
    const std::filesystem::path real = dir.Path() / "real.r";
    ASSERT_TRUE(WriteChempFile(real, {Player("Ann")}));
    // Nothing exists at this path yet, so this does not throw; it only clears the way for the
    // link.
    std::filesystem::remove(path);
    std::filesystem::create_symlink("real.r", path);
    TChempTab tab = store.ReadTab();
    tab.push_back(Player("Ben"));
    ASSERT_TRUE(store.WriteTab(tab));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(ReadChempFile(real).Tab.size(), 2u);

    // The target becomes read-only for its owner, so the next write must fail and report why.
    std::filesystem::permissions(real, std::filesystem::perms::owner_read);
    std::string error;
    tab.push_back(Player("Cid"));
    EXPECT_FALSE(store.WriteTab(tab, &error));
    EXPECT_NE(error, "");
    EXPECT_EQ(ReadChempFile(real).Tab.size(), 2u);
}

TEST_F(ChempStoreTest, LargeOlderTableIsConvertedInStepsAndWrittenBack) {
    // More players with passwords as typed than one read turns into digests.
    const std::size_t count = 2 * kMaxDigestsAtOnce + 10;
    TChempTab old(count);
    for (std::size_t i = 0; i < count; ++i) {
        old[i] = Player(("p" + std::to_string(i)).c_str());
        old[i].PassLen = 4;
        std::memcpy(old[i].Pass, "pass", 4);
    }
    ASSERT_TRUE(WriteChempFile(path, old));
    auto clearOnDisk = [&] {
        std::size_t n = 0;
        for (const TChempRec& r : ReadChempFile(path).Tab) n += r.PassLen == 4;
        return n;
    };
    for (std::size_t left = count; left > 0;) {
        const TChempTab tab = store.ReadTab();
        ASSERT_EQ(tab.size(), count);
        // `left` counts the records still stored with their typed passwords once this read is
        // done.
        left -= std::min(left, kMaxDigestsAtOnce);
        EXPECT_EQ(clearOnDisk(), left) << "each read converts its share and writes it back";
        // The last record converted by this read, such as index k-1 after the first read, checks
        // against the typed password, which shows the conversion goes in table order.
        EXPECT_TRUE(CheckPassword(tab[count - 1 - left], "pass"));
    }
    // Nothing left to convert: the file is no longer written at each read.
    const auto before = std::filesystem::last_write_time(path);
    // The file's time is set back one hour; an unchanged time after the next read proves the file
    // was not rewritten.
    std::filesystem::last_write_time(path, before - std::chrono::hours(1));
    store.ReadTab();
    EXPECT_EQ(std::filesystem::last_write_time(path), before - std::chrono::hours(1));
}

TEST_F(ChempStoreTest, OlderFileLoadsAndIsWrittenBackWithoutPasswords) {
    TChempRec a = Player("Ann", 0.25);
    a.Games = 4;
    a.Wins = 1;
    a.Losses = 3;
    a.PassLen = 6;
    std::memcpy(a.Pass, "kitten", 6);
    TChempRec b = Player("Ben", 0.75);
    b.Games = 2;
    b.Wins = 1;
    std::string raw;
    for (const TChempRec& r : {a, b}) {
        // An older file is just the encoded records one after another, with no header.
        const auto bytes = EncodeChempRec(r);
        raw.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    WriteRaw(raw);

    TChempTab tab = store.ReadTab();
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_EQ(ChempName(tab[0]), "Ann");
    EXPECT_EQ(tab[0].Games, 4);
    // Reading keeps the file order, Ann first, and her typed password still checks.
    EXPECT_TRUE(CheckPassword(tab[0], "kitten"));
    EXPECT_FALSE(HasPassword(tab[1]));

    ASSERT_TRUE(store.WriteTab(tab));
    // `WriteTab` sorts the caller's table in place, so after it Ann is at index 1.
    EXPECT_EQ(Names(tab), "Ben Ann ") << "written highest rating first";
    const std::string written = ReadRaw(path);
    // Two records take 128 bytes, 64 per record.
    EXPECT_EQ(written.size(), 128u);
    EXPECT_EQ(written.find("kitten"), std::string::npos);
    const TChempTab again = store.ReadTab();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(CheckPassword(again[1], "kitten"));

    // A record handed in with its password as typed is written with a digest.
    TChempTab handed = {a};
    ASSERT_TRUE(store.WriteTab(handed));
    EXPECT_EQ(ReadRaw(path).find("kitten"), std::string::npos);
    EXPECT_TRUE(CheckPassword(store.ReadTab().at(0), "kitten"));
}

} // namespace
} // namespace durak
