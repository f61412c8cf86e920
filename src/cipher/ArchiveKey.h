#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

// Argon2id cost of new format-2 keys: about half a second on a current desktop.
inline constexpr std::uint32_t kDefaultKdfMemory = 128 * 1024; // KiB
inline constexpr std::uint32_t kDefaultKdfTime = 2;

// The key could not be made (too little memory for the chosen cost, or cost
// values outside what Argon2id takes).
class EKeyDerivation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether libsodium's Argon2id takes these costs.
bool ValidKdfCost(std::uint32_t memoryKiB, std::uint32_t passes);

// Fills `size` bytes from the system's secure random source.
void FillRandom(void* data, std::size_t size);

// BLAKE2b-256 of `size` bytes (libsodium's generic hash, without a key).
std::array<std::uint8_t, 32> Digest(const std::uint8_t* data, std::size_t size);

// The keys of a format-2 archive, made once from the key text: Argon2id with
// the archive's salt and costs gives a master key, from which BLAKE2b (the
// libsodium key derivation) draws the block key and the key check value. They
// live in guarded memory that is locked against swapping and wiped when freed.
//
// A block is sealed with XChaCha20-Poly1305 (IETF) under a fresh random
// 24-byte nonce: nonce, cipher text, 16-byte tag. The associated data binds
// it to its place, so that a block moved, swapped or dropped fails to open.
// The entry records and the header of an archive encrypted as a whole are
// sealed alike, each under a key of its own.
class TArchiveKey {
public:
    // Which derived key seals: each has one use.
    enum class TUse { Blocks, Records, Header };
    using TTag = std::array<std::uint8_t, 32>;

    static constexpr std::size_t kSaltSize = 16;
    static constexpr std::size_t kCheckSize = 16;
    static constexpr std::size_t kNonceSize = 24;
    static constexpr std::size_t kTagSize = 16;
    static constexpr std::int32_t kOverhead = static_cast<std::int32_t>(kNonceSize + kTagSize);

    using TSalt = std::array<std::uint8_t, kSaltSize>;
    using TCheck = std::array<std::uint8_t, kCheckSize>;

    // Raises EKeyDerivation when Argon2id fails. The key text is not kept.
    TArchiveKey(std::string_view keyText, const TSalt& salt, std::uint32_t memoryKiB,
                std::uint32_t passes);
    ~TArchiveKey();
    TArchiveKey(const TArchiveKey&) = delete;
    TArchiveKey& operator=(const TArchiveKey&) = delete;

    // Whether this key was made with these settings (its owner knows the key text).
    bool MadeWith(const TSalt& salt, std::uint32_t memoryKiB, std::uint32_t passes) const;
    const TCheck& CheckValue() const { return check_; }
    // The check value of an archive whose directory carries a tag: another
    // value, so that the tag cannot be taken away without the key check
    // failing.
    const TCheck& DirectoryCheckValue() const { return directoryCheck_; }
    // True when `stored` is this key's check value (constant time), the one
    // of a tagged directory when `tagged`.
    bool Checks(const TCheck& stored, bool tagged = false) const;

    // Seals size bytes at plain into dest, which holds size + kOverhead bytes
    // and does not overlap plain. Returns the sealed size.
    std::int32_t Seal(const std::uint8_t* plain, std::int32_t size, std::uint8_t* dest,
                      const std::uint8_t* ad, std::size_t adSize, TUse use = TUse::Blocks) const;
    // Opens a sealed block into dest (room for size - kOverhead bytes, no
    // overlap). Returns the plain size, or -1 when the block is not what was
    // sealed with this key and these associated data; dest then holds nothing
    // of it.
    std::int32_t Open(const std::uint8_t* sealed, std::int32_t size, std::uint8_t* dest,
                      const std::uint8_t* ad, std::size_t adSize, TUse use = TUse::Blocks) const;

    // BLAKE2b-256 of size bytes under the directory key: the tag of a
    // directory, which nobody without the key can make.
    TTag DirectoryTag(const std::uint8_t* data, std::size_t size) const;

private:
    struct TSecrets;
    const std::uint8_t* KeyFor(TUse use) const;

    TSecrets* secrets_; // in sodium_malloc'd memory
    TSalt salt_{};
    std::uint32_t memory_ = 0;
    std::uint32_t passes_ = 0;
    TCheck check_{};
    TCheck directoryCheck_{};
};
