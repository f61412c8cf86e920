// The keys of format 2: Argon2id with the archive's salt, BLAKE2b sub-keys,
// and XChaCha20-Poly1305 sealing bound to associated data.
#include "cipher/ArchiveKey.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets each byte of the salt to one number, so equal numbers give equal salts and different
// numbers give salts that differ throughout.
TArchiveKey::TSalt Salt(std::uint8_t fill) {
    TArchiveKey::TSalt salt;
    salt.fill(fill);
    return salt;
}

} // namespace

TEST(ArchiveKey, TheCheckValueDependsOnKeySaltAndCost) {
    const TArchiveKey key("a good key", Salt(1), 8 * 1024, 1);
    EXPECT_TRUE(key.Checks(TArchiveKey("a good key", Salt(1), 8 * 1024, 1).CheckValue()));
    // The rows from here change one input at a time: the last letter of the key, the salt, then
    // the second cost. A failing row therefore names the input that the check value ignores.
    EXPECT_FALSE(key.Checks(TArchiveKey("a good kez", Salt(1), 8 * 1024, 1).CheckValue()));
    EXPECT_FALSE(key.Checks(TArchiveKey("a good key", Salt(2), 8 * 1024, 1).CheckValue()));
    EXPECT_FALSE(key.Checks(TArchiveKey("a good key", Salt(1), 8 * 1024, 2).CheckValue()));
    // MadeWith takes no key text, so a match speaks for the salt and the costs alone.
    EXPECT_TRUE(key.MadeWith(Salt(1), 8 * 1024, 1));
    EXPECT_FALSE(key.MadeWith(Salt(3), 8 * 1024, 1));
    EXPECT_FALSE(key.MadeWith(Salt(1), 16 * 1024, 1));
}

TEST(ArchiveKey, ASealedBlockOpensOnlyWholeUnderItsKeyAtItsPlace) {
    const TArchiveKey key("a good key", Salt(1), 8 * 1024, 1);
    const std::vector<std::uint8_t> plain = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector<std::uint8_t> ad = {42, 0, 7};
    // The sealed form needs kOverhead bytes beyond the plain text, and Seal returns the full
    // length, here 10 + kOverhead.
    std::vector<std::uint8_t> sealed(plain.size() + TArchiveKey::kOverhead);
    ASSERT_EQ(key.Seal(plain.data(), 10, sealed.data(), ad.data(), ad.size()),
              static_cast<std::int32_t>(sealed.size()));
    // Filled with 0xEE so that equality with the plain text can come only from bytes that Open
    // wrote.
    std::vector<std::uint8_t> out(plain.size(), 0xEE);
    ASSERT_EQ(key.Open(sealed.data(), static_cast<std::int32_t>(sealed.size()), out.data(),
                       ad.data(), ad.size()),
              10);
    EXPECT_EQ(out, plain);

    // Two seals of the same bytes differ: a fresh nonce each time.
    std::vector<std::uint8_t> again(sealed.size());
    key.Seal(plain.data(), 10, again.data(), ad.data(), ad.size());
    EXPECT_NE(again, sealed);

    // The last byte goes from 7 to 8 while the sealed bytes stay as they were: the associated data
    // alone must decide.
    const std::vector<std::uint8_t> otherPlace = {42, 0, 8};
    EXPECT_EQ(key.Open(sealed.data(), static_cast<std::int32_t>(sealed.size()), out.data(),
                       otherPlace.data(), otherPlace.size()),
              -1);
    const TArchiveKey other("another key", Salt(1), 8 * 1024, 1);
    EXPECT_EQ(other.Open(sealed.data(), static_cast<std::int32_t>(sealed.size()), out.data(),
                         ad.data(), ad.size()),
              -1);
    // Flips the top bit of each sealed byte in turn, the overhead included, so a byte left out of
    // the authentication would show up by its index.
    for (std::size_t at = 0; at < sealed.size(); ++at) {
        std::vector<std::uint8_t> changed = sealed;
        changed[at] ^= 0x80;
        std::vector<std::uint8_t> none(plain.size(), 0xEE);
        EXPECT_EQ(key.Open(changed.data(), static_cast<std::int32_t>(changed.size()), none.data(),
                           ad.data(), ad.size()),
                  -1)
            << at;
    }
    // One byte less than the overhead would leave a plain length of -1, so such a block has to be
    // refused by its length.
    EXPECT_EQ(key.Open(sealed.data(), TArchiveKey::kOverhead - 1, out.data(), ad.data(), 3), -1);
}

TEST(ArchiveKey, CostsOutsideArgon2idAreRefused) {
    EXPECT_FALSE(ValidKdfCost(0, 1));
    EXPECT_FALSE(ValidKdfCost(8 * 1024, 0));
    // The constructor must refuse a zero cost itself, even when the caller did not ask
    // ValidKdfCost first.
    EXPECT_THROW(TArchiveKey("k", Salt(1), 0, 1), EKeyDerivation);
}
