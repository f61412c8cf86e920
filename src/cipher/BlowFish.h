#pragma once

#include "cipher/BlowFishTables.h"
#include "cipher/Crypto.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Blowfish: 64-bit blocks, 16 rounds, keys of 8 to 65 characters. A key outside that range is
// dropped by the key schedule, which then leaves the tables at their published initial values.
// Blocks are read as two big-endian 32-bit halves, so the published test vectors hold byte for
// byte.
class TBlowFish final : public TCrypto {
public:
    static constexpr std::size_t MinKeyLength = 8;
    static constexpr std::size_t MaxKeyLength = 65;

    TBlowFish();

    // The key schedule of the current key (what Encrypt(false) runs first).
    void ScheduleKey() { InitKey(); }
    // The key schedule of `key`, read where it lies and not kept: the key text
    // of the component stays as it was. A key outside the limits gives the
    // published tables, as InitKey does.
    void ScheduleKey(std::string_view key);

    // Encipher or decipher length bytes (a multiple of 8) in place in ECB mode with the current
    // key schedule; identical to Encrypt(true) / Decrypt(true) over 8-byte chunks, without the
    // per-chunk copies. Throws std::invalid_argument when length is not a multiple of 8.
    void EncryptECB(std::uint8_t* data, std::size_t length) const;
    void DecryptECB(std::uint8_t* data, std::size_t length) const;

protected:
    void EncipherBlock() override;
    void DecipherBlock() override;
    void InitKey() override;

private:
    static constexpr std::size_t BlockBytes = 8;

    std::uint32_t F(std::uint32_t x) const {
        return ((S_[0][x >> 24] + S_[1][(x >> 16) & 0xFF]) ^ S_[2][(x >> 8) & 0xFF]) +
               S_[3][x & 0xFF];
    }
    void EncipherHalves(std::uint32_t& left, std::uint32_t& right) const;
    void DecipherHalves(std::uint32_t& left, std::uint32_t& right) const;
    void MixKeyIntoP(std::string_view key);
    void ExpandTables();

    std::array<std::uint32_t, BlowFishRounds + 2> P_;
    std::array<std::array<std::uint32_t, 256>, 4> S_;
};
