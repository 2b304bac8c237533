// The champions file: the record's bytes at their offsets, the checks every record read must
// pass, how a missing, short or damaged file is read, and that a failed write leaves the old
// file as it was.

#include "chempfile.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sys/resource.h>

namespace durak {
namespace {

using Bytes = std::array<std::uint8_t, kChempRecSize>;

// A valid record as bytes: name "Ivan", password "abc" in the clear as older tables keep it.
Bytes SampleBytes() {
    // Record layout: name length at 0, name at 1..25, password length at 26, password at 27..38,
    // then int32 games, wins and losses at 40, 44 and 48, padding at 52..55, and the rating double
    // at 56..63. Only the low bytes of the counts are set, so they read as little-endian values.
    Bytes b{};
    b[0] = 4;
    std::memcpy(&b[1], "Ivan", 4);
    b[26] = 3;
    std::memcpy(&b[27], "abc", 3);
    b[40] = 10; // games
    b[44] = 6;  // wins
    b[48] = 3;  // losses
    const double rating = 0.65;
    std::memcpy(&b[56], &rating, 8);
    return b;
}

// Copies in host byte order, while the tests expect little-endian bytes in the file, so these
// helpers match the file only on a little-endian host.
void Put32(Bytes& b, int at, std::int32_t v) {
    std::memcpy(&b[at], &v, 4);
}
void PutDouble(Bytes& b, int at, double v) {
    std::memcpy(&b[at], &v, 8);
}

TEST(ChempRecord, EncodesEveryFieldAtItsOffset) {
    TChempRec rec;
    rec.NameLen = 5;
    std::memcpy(rec.Name, "\xC2\xE0\xF1\xFF!", 5); // "Вася!"
    rec.PassLen = 2;
    std::memcpy(rec.Pass, "pw", 2);
    // Every byte differs, so the expected order 04 03 02 01 proves the count is stored
    // little-endian.
    rec.Games = 0x01020304;
    rec.Wins = 0x00000102;
    rec.Losses = 7;
    rec.Rating = 0.75;
    const Bytes b = EncodeChempRec(rec);

    EXPECT_EQ(b[0], 5);
    EXPECT_EQ(std::memcmp(&b[1], "\xC2\xE0\xF1\xFF!", 5), 0);
    EXPECT_EQ(b[26], 2);
    EXPECT_EQ(b[27], 'p');
    EXPECT_EQ(b[28], 'w');
    // Byte 39 lies between the 12-byte password field and the games count, and stays zero.
    EXPECT_EQ(b[39], 0);
    const std::uint8_t games[4] = {0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(std::memcmp(&b[40], games, 4), 0);
    EXPECT_EQ(b[44], 0x02);
    EXPECT_EQ(b[45], 0x01);
    EXPECT_EQ(b[48], 7);
    for (int i = 52; i < 56; ++i) EXPECT_EQ(b[i], 0) << i;
    // 0.75 is 0x3FE8000000000000, little-endian.
    const std::uint8_t rating[8] = {0, 0, 0, 0, 0, 0, 0xE8, 0x3F};
    EXPECT_EQ(std::memcmp(&b[56], rating, 8), 0);

    // Decoding the encoded bytes and encoding again must give the same 64 bytes.
    const auto back = DecodeChempRec(b);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(EncodeChempRec(*back), b);
}

TEST(ChempRecord, DecodesAndZeroesInsignificantBytes) {
    Bytes b = SampleBytes();
    // Bytes past the stated lengths are ignored on reading and come back zero: b[10] is Name[9]
    // and b[35] is Pass[8].
    b[10] = 'x'; // past the name
    b[35] = 'y'; // past the password: a leftover of a longer one
    const auto rec = DecodeChempRec(b);
    ASSERT_TRUE(rec.has_value());
    EXPECT_EQ(std::string(rec->Name, rec->NameLen), "Ivan");
    EXPECT_EQ(rec->Name[9], 0);
    EXPECT_EQ(rec->PassLen, 3);
    EXPECT_EQ(rec->Pass[8], 0);
    EXPECT_EQ(rec->Games, 10);
    EXPECT_EQ(rec->Wins, 6);
    EXPECT_EQ(rec->Losses, 3);
    EXPECT_DOUBLE_EQ(rec->Rating, 0.65);
}

TEST(ChempRecord, RefusesFieldsOutOfRange) {
    struct Case {
        const char* what;
        void (*spoil)(Bytes&);
    };
    // Each case spoils one field of an otherwise valid record, and decoding must refuse it. The
    // name limit is 25 and the password limit 12. Wins 8 plus losses 3 make 11 results against 10
    // games.
    const Case cases[] = {
        {"empty name", [](Bytes& b) { b[0] = 0; }},
        {"name longer than its field", [](Bytes& b) { b[0] = 26; }},
        {"name with a byte of no character", [](Bytes& b) { b[2] = 0x98; }},
        {"name with a control code", [](Bytes& b) { b[2] = '\n'; }},
        {"name with a zero byte", [](Bytes& b) { b[4] = 0; }},
        {"password longer than its field", [](Bytes& b) { b[26] = 13; }},
        {"negative games", [](Bytes& b) { Put32(b, 40, -1); }},
        {"negative wins", [](Bytes& b) { Put32(b, 44, -5); }},
        {"negative losses", [](Bytes& b) { Put32(b, 48, INT32_MIN); }},
        {"more results than games", [](Bytes& b) { Put32(b, 44, 8); }},
        {"counts that overflow when added",
         [](Bytes& b) {
             // Added in 32 bits, INT32_MAX + INT32_MAX wraps to -2. That would pass a "no more
             // results than games" test, so the check must not rely on a wrapping sum.
             Put32(b, 40, INT32_MAX);
             Put32(b, 44, INT32_MAX);
             Put32(b, 48, INT32_MAX);
         }},
        {"rating not a number", [](Bytes& b) { PutDouble(b, 56, std::nan("")); }},
        {"rating infinite", [](Bytes& b) { PutDouble(b, 56, HUGE_VAL); }},
        {"rating above 1", [](Bytes& b) { PutDouble(b, 56, 1.0000001); }},
        {"rating below 0", [](Bytes& b) { PutDouble(b, 56, -0.25); }},
    };
    ASSERT_TRUE(DecodeChempRec(SampleBytes()).has_value());
    for (const Case& c : cases) {
        Bytes b = SampleBytes();
        c.spoil(b);
        EXPECT_FALSE(DecodeChempRec(b).has_value()) << c.what;
    }
    // The extremes that are valid.
    Bytes b = SampleBytes();
    // The largest valid values: a 25-byte name, the digested-password marker as the length with
    // all 12 password bytes used, and a rating of exactly 1.0.
    b[0] = 25;
    std::memset(&b[1], 'z', 25);
    b[26] = kPassDigested;
    std::memset(&b[27], 0xAB, 12);
    PutDouble(b, 56, 1.0);
    const auto rec = DecodeChempRec(b);
    ASSERT_TRUE(rec.has_value());
    // With the digested length, the last password byte is kept and not zeroed.
    EXPECT_EQ(rec->Pass[11], char(0xAB));
}

class ChempFileTest : public ::testing::Test {
protected:
    // Each call replaces the whole file, so the cases below do not mix.
    void WriteRaw(const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> Records(int n) {
        std::vector<std::uint8_t> all;
        for (int i = 0; i < n; ++i) {
            Bytes b = SampleBytes();
            // Replaces the 'n' so the records are named "Ivaa", "Ivab" and so on.
            b[4] = static_cast<std::uint8_t>('a' + i); // "Iva" + letter
            all.insert(all.end(), b.begin(), b.end());
        }
        return all;
    }
    std::string ReadRaw() {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    test::TempDir dir;
    std::filesystem::path path = dir.Path() / "durak.r";
};

TEST_F(ChempFileTest, ReadsByFileShape) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        ChempFileState state;
        std::size_t records;
    };
    std::vector<std::uint8_t> withTail = Records(3);
    withTail.insert(withTail.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    std::vector<std::uint8_t> badMiddle = Records(3);
    // Offset 64 + 26 is the second record's password length. 200 exceeds the field, and one bad
    // record makes the whole file Damaged with no records returned, not just that record skipped.
    badMiddle[64 + 26] = 200; // the second record's password length
    const Case cases[] = {
        {"empty file", {}, ChempFileState::Read, 0},
        {"shorter than one record", std::vector<std::uint8_t>(63, 'x'), ChempFileState::Read, 0},
        {"whole records", Records(3), ChempFileState::Read, 3},
        {"a trailing piece", withTail, ChempFileState::Read, 3},
        {"a bad record in the middle", badMiddle, ChempFileState::Damaged, 0},
        {"not a table at all", std::vector<std::uint8_t>(640, 0xFF), ChempFileState::Damaged, 0},
    };
    for (const Case& c : cases) {
        WriteRaw(c.bytes);
        const ChempFileResult r = ReadChempFile(path);
        EXPECT_EQ(r.State, c.state) << c.what;
        EXPECT_EQ(r.Tab.size(), c.records) << c.what;
    }
    // A path that does not exist reads as Missing. A folder, which cannot be read as a file, reads
    // as Unreadable.
    const ChempFileResult r = ReadChempFile(path.parent_path() / "nothing.r");
    EXPECT_EQ(r.State, ChempFileState::Missing);
    EXPECT_EQ(ReadChempFile(dir.Path()).State, ChempFileState::Unreadable);
}

TEST_F(ChempFileTest, RefusesATableTooBigToBeOne) {
    std::vector<std::uint8_t> one = Records(1);
    std::vector<std::uint8_t> all;
    // One record more than kMaxChempRecs makes the file Damaged. Exactly kMaxChempRecs records are
    // all read.
    all.reserve((kMaxChempRecs + 1) * kChempRecSize);
    for (std::size_t i = 0; i <= kMaxChempRecs; ++i) all.insert(all.end(), one.begin(), one.end());
    WriteRaw(all);
    EXPECT_EQ(ReadChempFile(path).State, ChempFileState::Damaged);
    all.resize(kMaxChempRecs * kChempRecSize);
    WriteRaw(all);
    EXPECT_EQ(ReadChempFile(path).Tab.size(), kMaxChempRecs);
}

TEST_F(ChempFileTest, WritesRecordsInOrderAndReadsThemBack) {
    TChempTab tab;
    for (const char* name : {"Bob", "\xC0\xED\xFF", "Zed"}) { // the middle one "Аня"
        TChempRec r;
        r.NameLen = static_cast<std::uint8_t>(std::strlen(name));
        std::memcpy(r.Name, name, r.NameLen);
        tab.push_back(r);
    }
    // Three wins in three games with a rating of 1.0 stays within every check.
    tab[1].Games = 3;
    tab[1].Wins = 3;
    tab[1].Rating = 1.0;
    std::string error;
    ASSERT_TRUE(WriteChempFile(path, tab, &error)) << error;
    // The file is exactly three 64-byte records, with no header.
    EXPECT_EQ(std::filesystem::file_size(path), 3 * kChempRecSize);
    const ChempFileResult r = ReadChempFile(path);
    ASSERT_EQ(r.State, ChempFileState::Read);
    ASSERT_EQ(r.Tab.size(), 3u);
    // Records are compared through their encoded bytes, which covers every field at once.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(EncodeChempRec(r.Tab[i]), EncodeChempRec(tab[i]));
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST_F(ChempFileTest, FailedWriteKeepsTheOldFile) {
    WriteRaw(Records(2));
    const std::string before = ReadRaw();

    // A file size limit makes the write fail half-way, as a full disk would.
    TChempTab big(200);
    // 200 records make 12 800 bytes, far over the 1000-byte limit set below.
    for (TChempRec& r : big) {
        r.NameLen = 1;
        r.Name[0] = 'q';
    }
    // The old limit is restored straight after the write. Ignoring SIGXFSZ makes the oversized
    // write fail with an error instead of ending the process.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 1000;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool ok = WriteChempFile(path, big, &error);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    // The old file must be byte-for-byte as before, and the temporary file must be removed.
    EXPECT_EQ(ReadRaw(), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
        << "the temporary file is removed";

    // A folder that does not exist: nothing written, the reason given.
    error.clear();
    // The same table to a folder that does not exist must fail and give a reason.
    EXPECT_FALSE(WriteChempFile(dir.Path() / "no" / "durak.r", big, &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace durak
