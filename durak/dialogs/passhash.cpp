/*
 * Stores, checks and converts player passwords in a record's fixed Pass field: a 4-byte salt from
 * the system random generator followed by a PBKDF2-SHA256 digest filling the rest of the field,
 * with PassLen set to kPassDigested as the marker. CheckPassword and SamePasswordField also accept
 * records still holding the plain bytes, and DigestStoredPassword turns those into the salted
 * form.
 */
#include "passhash.h"

#include "chempfile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

namespace durak {
namespace {

constexpr int kSaltSize = 4;
// Salt and digest together fill exactly kMaxPassLen bytes of Pass.
constexpr int kDigestSize = kMaxPassLen - kSaltSize;
// Makes each guess at a copied table cost milliseconds while a check at the keyboard stays
// instant and an older table of many players is converted in moments (see durak_chemp_bench).
constexpr int kIterations = 4000;

QByteArray Digest(std::string_view password, const char* salt) {
    return QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256,
        QByteArray(password.data(), static_cast<qsizetype>(password.size())),
        QByteArray(salt, kSaltSize), kIterations, kDigestSize);
}

void Wipe(char* p, std::size_t n) {
    volatile char* v = p;
    for (std::size_t i = 0; i < n; ++i) v[i] = 0;
}

} // namespace

bool HasPassword(const TChempRec& rec) {
    return rec.PassLen != 0;
}

void SetPassword(TChempRec& rec, std::string_view password) {
    // The old field is zeroed first so no byte of a former password or digest survives, even when
    // the new password is empty.
    Wipe(rec.Pass, sizeof rec.Pass);
    if (password.empty()) {
        rec.PassLen = 0;
        return;
    }
    char salt[kSaltSize];
    const quint32 r = QRandomGenerator::system()->generate();
    std::memcpy(salt, &r, kSaltSize);
    // Bytes beyond kMaxPassLen are dropped before digesting, matching the length limit
    // CheckPassword applies.
    const QByteArray digest = Digest(password.substr(0, kMaxPassLen), salt);
    std::memcpy(rec.Pass, salt, kSaltSize);
    std::memcpy(rec.Pass + kSaltSize, digest.constData(), kDigestSize);
    rec.PassLen = kPassDigested;
}

bool SamePasswordField(const TChempRec& a, const TChempRec& b) {
    if (a.PassLen != b.PassLen) return false;
    const std::size_t n =
        a.PassLen == kPassDigested ? kMaxPassLen : std::min<std::size_t>(a.PassLen, kMaxPassLen);
    return std::memcmp(a.Pass, b.Pass, n) == 0;
}

bool CheckPassword(const TChempRec& rec, std::string_view typed) {
    if (rec.PassLen == 0) return typed.empty();
    if (rec.PassLen != kPassDigested) {
        // Still as typed (a record not read from a file): compare every byte of the field.
        char padded[kMaxPassLen] = {};
        std::memcpy(padded, typed.data(), std::min<std::size_t>(typed.size(), kMaxPassLen));
        // A length difference alone marks a mismatch; e.g. stored "abc" (PassLen 3) against typed
        // "ab" fails both by length and by 'c' against the zero padding, with no early exit.
        unsigned diff = typed.size() == rec.PassLen ? 0u : 1u;
        for (int i = 0; i < kMaxPassLen; ++i) {
            const char stored = i < rec.PassLen ? rec.Pass[i] : 0;
            diff |= static_cast<unsigned char>(stored ^ padded[i]);
        }
        Wipe(padded, sizeof padded);
        return diff == 0;
    }
    // Longer entries cannot match, since SetPassword never digests more than kMaxPassLen bytes.
    if (typed.empty() || typed.size() > kMaxPassLen) return false;
    const QByteArray digest = Digest(typed, rec.Pass);
    unsigned diff = 0;
    for (int i = 0; i < kDigestSize; ++i) {
        diff |= static_cast<unsigned char>(digest[i] ^ rec.Pass[kSaltSize + i]);
    }
    return diff == 0;
}

void DigestStoredPassword(TChempRec& rec) {
    if (rec.PassLen == 0 || rec.PassLen == kPassDigested || rec.PassLen > kMaxPassLen) return;
    char typed[kMaxPassLen];
    // Copied out first because SetPassword zeroes rec.Pass before it reads the password.
    std::memcpy(typed, rec.Pass, rec.PassLen);
    SetPassword(rec, std::string_view(typed, rec.PassLen));
    Wipe(typed, sizeof typed);
}

} // namespace durak
