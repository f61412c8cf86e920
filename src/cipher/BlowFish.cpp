/*
 * Runs the Blowfish cipher over single blocks or whole buffers and builds its key tables. All of
 * it works on P_ and S_: ScheduleKey resets them to the initial tables, mixes the key into P_ and
 * then lets the cipher overwrite both tables with its own output. EncipherHalves and
 * DecipherHalves only read them, so a key schedule has to come before any data, or the data is
 * processed with the initial tables.
 */
#include "cipher/BlowFish.h"

#include <stdexcept>

namespace {

std::uint32_t LoadBigEndian(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

void StoreBigEndian(std::uint32_t value, std::uint8_t* bytes) {
    bytes[0] = static_cast<std::uint8_t>(value >> 24);
    bytes[1] = static_cast<std::uint8_t>(value >> 16);
    bytes[2] = static_cast<std::uint8_t>(value >> 8);
    bytes[3] = static_cast<std::uint8_t>(value);
}

// The ECB loops stop only when the pointer equals the end. With 12 bytes it would step from 8 to
// 16 and miss it, so the length is tested before any byte changes.
void CheckWholeBlocks(std::size_t length) {
    if (length % 8 != 0)
        throw std::invalid_argument("TBlowFish: ECB length is not a multiple of 8");
}

} // namespace

TBlowFish::TBlowFish() : TCrypto(BlockBytes), P_(BlowFishInitialP), S_(BlowFishInitialS) {}

// Two rounds per pass, with l and r changing roles, save the swap that Blowfish makes after each
// round. The halves therefore leave crosswise.
void TBlowFish::EncipherHalves(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left ^ P_[0];
    std::uint32_t r = right;
#pragma GCC unroll 8
    for (std::size_t i = 1; i <= BlowFishRounds; i += 2) {
        r ^= F(l) ^ P_[i];
        l ^= F(r) ^ P_[i + 1];
    }
    left = r ^ P_[BlowFishRounds + 1];
    right = l;
}

// The same network with the entries of P_ taken from 17 down to 0, which undoes EncipherHalves.
void TBlowFish::DecipherHalves(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left ^ P_[BlowFishRounds + 1];
    std::uint32_t r = right;
#pragma GCC unroll 8
    for (std::size_t i = BlowFishRounds; i >= 2; i -= 2) {
        r ^= F(l) ^ P_[i];
        l ^= F(r) ^ P_[i - 1];
    }
    left = r ^ P_[0];
    right = l;
}

void TBlowFish::EncipherBlock() {
    std::uint8_t* block = Block();
    std::uint32_t left = LoadBigEndian(block);
    std::uint32_t right = LoadBigEndian(block + 4);
    EncipherHalves(left, right);
    StoreBigEndian(left, block);
    StoreBigEndian(right, block + 4);
}

void TBlowFish::DecipherBlock() {
    std::uint8_t* block = Block();
    std::uint32_t left = LoadBigEndian(block);
    std::uint32_t right = LoadBigEndian(block + 4);
    DecipherHalves(left, right);
    StoreBigEndian(left, block);
    StoreBigEndian(right, block + 4);
}

void TBlowFish::EncryptECB(std::uint8_t* data, std::size_t length) const {
    CheckWholeBlocks(length);
    for (std::uint8_t* block = data; block != data + length; block += BlockBytes) {
        std::uint32_t left = LoadBigEndian(block);
        std::uint32_t right = LoadBigEndian(block + 4);
        EncipherHalves(left, right);
        StoreBigEndian(left, block);
        StoreBigEndian(right, block + 4);
    }
}

void TBlowFish::DecryptECB(std::uint8_t* data, std::size_t length) const {
    CheckWholeBlocks(length);
    for (std::uint8_t* block = data; block != data + length; block += BlockBytes) {
        std::uint32_t left = LoadBigEndian(block);
        std::uint32_t right = LoadBigEndian(block + 4);
        DecipherHalves(left, right);
        StoreBigEndian(left, block);
        StoreBigEndian(right, block + 4);
    }
}

void TBlowFish::InitKey() {
    // ClearKey empties a key of a wrong length, so ScheduleKey then sees size 0 and stops at the
    // initial tables.
    const std::size_t length = KeyText().size();
    if (length < MinKeyLength || length > MaxKeyLength) ClearKey();
    ScheduleKey(KeyText());
}

void TBlowFish::ScheduleKey(std::string_view key) {
    P_ = BlowFishInitialP;
    S_ = BlowFishInitialS;
    if (key.size() < MinKeyLength || key.size() > MaxKeyLength) return;
    MixKeyIntoP(key);
    ExpandTables();
}

// Needs a key that is not empty, for the modulo. The key repeats over the 72 bytes of P_: with 8
// characters, words 0 and 2 get the same four.
void TBlowFish::MixKeyIntoP(std::string_view key) {
    // The key bytes are read where they lie; no copy of them is kept here.
    const std::size_t n = key.size();
    std::size_t i = 0;
    for (std::uint32_t& word : P_) {
        std::uint32_t keyWord = 0;
        for (int k = 0; k < 4; ++k) {
            // Without the cast, a character above 127 could be negative and set the upper bits of
            // keyWord.
            keyWord = (keyWord << 8) | static_cast<unsigned char>(key[i]);
            i = (i + 1) % n;
        }
        word ^= keyWord;
    }
}

void TBlowFish::ExpandTables() {
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    // left and right carry on from P_ through all four boxes, and each call already uses the
    // entries replaced before it, so the order of filling matters.
    const auto fill = [&](std::uint32_t* table, std::size_t size) {
        for (std::size_t j = 0; j < size; j += 2) {
            EncipherHalves(left, right);
            table[j] = left;
            table[j + 1] = right;
        }
    };
    fill(P_.data(), P_.size());
    for (auto& box : S_)
        fill(box.data(), box.size());
}
