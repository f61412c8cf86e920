/*
 * Turns a key text into the keys of an archive and uses them to seal, open and authenticate its
 * parts. The constructor stretches the text and a salt with Argon2id into a master key, derives
 * separate sub-keys and two check values from it, and discards the master. Checks compares a
 * stored value with a derived one, so a wrong key can be noticed before anything is opened. Seal
 * and Open are a pair: the same use and associated data must be given to both.
 */
#include "cipher/ArchiveKey.h"

#include <cstring>
#include <new>
#include <sodium.h>

namespace {

// sodium_init returns 0 the first time and 1 when already started, so only a negative result is a
// failure. The static runs it once, even with several threads, and a failure is remembered: every
// later call throws too.
void InitSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw EKeyDerivation("libsodium cannot start");
}

// Sub-key numbers and contexts of the key derivation; each key has one use.
constexpr std::uint64_t kBlockKeyId = 1;
constexpr std::uint64_t kCheckKeyId = 2;
constexpr std::uint64_t kRecordKeyId = 3;
constexpr std::uint64_t kHeaderKeyId = 4;
constexpr std::uint64_t kDirectoryKeyId = 5;
constexpr std::uint64_t kDirectoryCheckId = 6;
// A context is exactly 8 characters, and the extra byte holds the terminator. Number and context
// both enter the derivation, so changing either yields other keys, and data sealed under the old
// ones no longer opens.
constexpr char kBlockContext[crypto_kdf_CONTEXTBYTES + 1] = "zykblock";
constexpr char kCheckContext[crypto_kdf_CONTEXTBYTES + 1] = "zykcheck";
constexpr char kRecordContext[crypto_kdf_CONTEXTBYTES + 1] = "zykrecrd";
constexpr char kHeaderContext[crypto_kdf_CONTEXTBYTES + 1] = "zykheadr";
constexpr char kDirectoryContext[crypto_kdf_CONTEXTBYTES + 1] = "zykdirct";
constexpr char kDirectoryCheckContext[crypto_kdf_CONTEXTBYTES + 1] = "zykdirck";

} // namespace

// Placed in raw memory from sodium_malloc without a constructor call, so it must stay plain bytes.
struct TArchiveKey::TSecrets {
    std::uint8_t BlockKey[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    std::uint8_t RecordKey[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    std::uint8_t HeaderKey[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    std::uint8_t DirectoryKey[crypto_generichash_KEYBYTES];
};

// The product is widened first: 4194304 KiB times 1024 is 2^32, which would wrap to 0 in 32 bits
// and be judged as no memory at all.
bool ValidKdfCost(std::uint32_t memoryKiB, std::uint32_t passes) {
    const unsigned long long bytes = static_cast<unsigned long long>(memoryKiB) * 1024;
    return passes >= crypto_pwhash_argon2id_OPSLIMIT_MIN &&
           passes <= crypto_pwhash_argon2id_OPSLIMIT_MAX &&
           bytes >= crypto_pwhash_argon2id_MEMLIMIT_MIN &&
           bytes <= crypto_pwhash_argon2id_MEMLIMIT_MAX;
}

void FillRandom(void* data, std::size_t size) {
    InitSodium();
    randombytes_buf(data, size);
}

// Without a key this is a plain BLAKE2b hash that anyone can recompute, unlike DirectoryTag.
std::array<std::uint8_t, 32> Digest(const std::uint8_t* data, std::size_t size) {
    InitSodium();
    std::array<std::uint8_t, 32> digest{};
    crypto_generichash(digest.data(), digest.size(), data, size, nullptr, 0);
    return digest;
}

TArchiveKey::TArchiveKey(std::string_view keyText, const TSalt& salt, std::uint32_t memoryKiB,
                         std::uint32_t passes)
    : salt_(salt), memory_(memoryKiB), passes_(passes) {
    InitSodium();
    // Checked before any allocation, so this throw has nothing to release.
    if (!ValidKdfCost(memoryKiB, passes)) throw EKeyDerivation("key derivation cost out of range");
    secrets_ = static_cast<TSecrets*>(sodium_malloc(sizeof(TSecrets)));
    if (secrets_ == nullptr) throw std::bad_alloc();
    // The destructor does not run when a constructor throws, so each failure from here on frees by
    // hand what was already allocated.
    auto* master = static_cast<std::uint8_t*>(sodium_malloc(crypto_kdf_KEYBYTES));
    if (master == nullptr) {
        sodium_free(secrets_);
        throw std::bad_alloc();
    }
    const int derived = crypto_pwhash(
        master, crypto_kdf_KEYBYTES, keyText.data(), keyText.size(), salt.data(), passes,
        static_cast<std::size_t>(memoryKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13);
    if (derived != 0) {
        sodium_free(master);
        sodium_free(secrets_);
        throw EKeyDerivation("not enough memory for the key derivation");
    }
    crypto_kdf_derive_from_key(secrets_->BlockKey, sizeof secrets_->BlockKey, kBlockKeyId,
                               kBlockContext, master);
    crypto_kdf_derive_from_key(check_.data(), check_.size(), kCheckKeyId, kCheckContext, master);
    crypto_kdf_derive_from_key(secrets_->RecordKey, sizeof secrets_->RecordKey, kRecordKeyId,
                               kRecordContext, master);
    crypto_kdf_derive_from_key(secrets_->HeaderKey, sizeof secrets_->HeaderKey, kHeaderKeyId,
                               kHeaderContext, master);
    crypto_kdf_derive_from_key(secrets_->DirectoryKey, sizeof secrets_->DirectoryKey,
                               kDirectoryKeyId, kDirectoryContext, master);
    crypto_kdf_derive_from_key(directoryCheck_.data(), directoryCheck_.size(), kDirectoryCheckId,
                               kDirectoryCheckContext, master);
    sodium_free(master); // wipes it
}

TArchiveKey::~TArchiveKey() {
    sodium_free(secrets_);
}

// Compares the salt and cost only. The key text is not kept, so a match does not show that the
// same text was used.
bool TArchiveKey::MadeWith(const TSalt& salt, std::uint32_t memoryKiB, std::uint32_t passes) const {
    return salt == salt_ && memoryKiB == memory_ && passes == passes_;
}

// A keyed hash: equal data gives an equal tag, but only a holder of DirectoryKey can compute it.
TArchiveKey::TTag TArchiveKey::DirectoryTag(const std::uint8_t* data, std::size_t size) const {
    TTag tag{};
    crypto_generichash(tag.data(), tag.size(), data, size, secrets_->DirectoryKey,
                       sizeof secrets_->DirectoryKey);
    return tag;
}

// Each kind of check has its own derived value. The comparison takes the same time wherever the
// bytes differ.
bool TArchiveKey::Checks(const TCheck& stored, bool tagged) const {
    const TCheck& expected = tagged ? directoryCheck_ : check_;
    return sodium_memcmp(stored.data(), expected.data(), expected.size()) == 0;
}

const std::uint8_t* TArchiveKey::KeyFor(TUse use) const {
    switch (use) {
    case TUse::Records:
        return secrets_->RecordKey;
    case TUse::Header:
        return secrets_->HeaderKey;
    case TUse::Blocks:
        break;
    }
    return secrets_->BlockKey;
}

// Writes nonce, cipher text and tag in that order, so dest needs size + kOverhead bytes: with the
// 24-byte nonce and 16-byte tag, 100 plain bytes take 140.
std::int32_t TArchiveKey::Seal(const std::uint8_t* plain, std::int32_t size, std::uint8_t* dest,
                               const std::uint8_t* ad, std::size_t adSize, TUse use) const {
    std::uint8_t* nonce = dest;
    // A new nonce per call is essential, since repeating one under the same key would reveal
    // relations between the texts. At 24 bytes, random choice makes a repeat negligible.
    randombytes_buf(nonce, kNonceSize);
    std::uint8_t* text = dest + kNonceSize;
    crypto_aead_xchacha20poly1305_ietf_encrypt_detached(text, text + size, nullptr, plain,
                                                        static_cast<unsigned long long>(size), ad,
                                                        adSize, nullptr, nonce, KeyFor(use));
    return size + kOverhead;
}

std::int32_t TArchiveKey::Open(const std::uint8_t* sealed, std::int32_t size, std::uint8_t* dest,
                               const std::uint8_t* ad, std::size_t adSize, TUse use) const {
    // Also keeps plain from going negative, which the cast below would turn into a huge length. A
    // size of exactly kOverhead is valid and returns 0, so callers must treat only -1 as failure.
    if (size < kOverhead) return -1;
    const std::int32_t plain = size - kOverhead;
    const std::uint8_t* nonce = sealed;
    const std::uint8_t* text = sealed + kNonceSize;
    // The tag is checked before anything is deciphered: dest gets no byte of
    // a block that is not whole.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt_detached(
            dest, nullptr, text, static_cast<unsigned long long>(plain), text + plain, ad, adSize,
            nonce, KeyFor(use)) != 0)
        return -1;
    return plain;
}
