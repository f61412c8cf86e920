#include "engine/format/Extended.h"

#include <bit>

namespace {

constexpr int kDoubleBias = 1023;
constexpr int kExtendedBias = 16383;
constexpr std::uint16_t kExtendedMaxExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = 1ULL << 63;
constexpr std::uint64_t kFractionMask = kIntegerBit - 1;
constexpr std::uint64_t kDoubleFractionMask = (1ULL << 52) - 1;
constexpr std::uint64_t kDoubleQuietBit = 1ULL << 51;
constexpr std::uint64_t kDoubleInfinity = 0x7FFULL << 52;
// Bits of the 64-bit significand beyond double's 53.
constexpr int kDroppedBits = 11;

struct TExtended {
    bool negative;
    std::uint16_t exponent;
    std::uint64_t significand;
};

void Store(const TExtended& x, std::uint8_t out[10]) {
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(x.significand >> (8 * i));
    const std::uint16_t top = x.exponent | (x.negative ? 0x8000 : 0);
    out[8] = static_cast<std::uint8_t>(top);
    out[9] = static_cast<std::uint8_t>(top >> 8);
}

TExtended Load(const std::uint8_t in[10]) {
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = significand << 8 | in[i];
    const auto top = static_cast<std::uint16_t>(in[8] | in[9] << 8);
    return {(top & 0x8000) != 0, static_cast<std::uint16_t>(top & 0x7FFF), significand};
}

TExtended FromDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>(bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & kDoubleFractionMask;
    if (exponent == 0x7FF) // infinity or NaN, payload kept in place
        return {negative, kExtendedMaxExponent, kIntegerBit | fraction << kDroppedBits};
    if (exponent != 0)
        return {negative, static_cast<std::uint16_t>(exponent - kDoubleBias + kExtendedBias),
                kIntegerBit | fraction << kDroppedBits};
    if (fraction == 0) return {negative, 0, 0};
    // Subnormal: fraction × 2^-1074, normalised so the integer bit is set.
    const int shift = std::countl_zero(fraction);
    return {negative, static_cast<std::uint16_t>(kExtendedBias - 1074 + 63 - shift),
            fraction << shift};
}

// value >> shift rounded to nearest, ties to even.
std::uint64_t RoundShiftRight(std::uint64_t value, int shift) {
    if (shift == 0) return value;
    if (shift > 64) return 0;
    const std::uint64_t kept = shift == 64 ? 0 : value >> shift;
    const std::uint64_t rest = shift == 64 ? value : value & ((1ULL << shift) - 1);
    const std::uint64_t half = 1ULL << (shift - 1);
    return rest > half || (rest == half && (kept & 1) != 0) ? kept + 1 : kept;
}

std::uint64_t NaNBits(std::uint64_t significand) {
    std::uint64_t fraction = (significand >> kDroppedBits) & kDoubleFractionMask;
    if (fraction == 0) // the payload lies only in bits double cannot hold
        fraction = kDoubleQuietBit;
    return kDoubleInfinity | fraction;
}

// Magnitude bits of significand × 2^scale (significand not zero) as a double.
std::uint64_t FiniteBits(std::uint64_t significand, int scale) {
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    scale -= shift;
    const int exponent = scale + 63; // of the leading bit
    if (exponent > kDoubleBias) return kDoubleInfinity;
    if (exponent < 1 - kDoubleBias) // subnormal: count in units of 2^-1074
        return RoundShiftRight(significand, -(scale + 1074));
    const std::uint64_t rounded = RoundShiftRight(significand, kDroppedBits);
    // Rounding up to 2^53 carries into the exponent, which adding the
    // fraction bits to the biased exponent does by itself.
    const auto biased = static_cast<std::uint64_t>(exponent + kDoubleBias - 1);
    const std::uint64_t bits = (biased << 52) + rounded;
    return bits >= kDoubleInfinity ? kDoubleInfinity : bits;
}

} // namespace

void EncodeExtended(double value, std::uint8_t out[10]) {
    Store(FromDouble(value), out);
}

double DecodeExtended(const std::uint8_t in[10]) {
    const TExtended x = Load(in);
    std::uint64_t magnitude = 0;
    if (x.exponent == kExtendedMaxExponent)
        magnitude = (x.significand & kFractionMask) == 0 ? kDoubleInfinity : NaNBits(x.significand);
    else if (x.significand != 0)
        // Denormals (exponent 0) share the scale of exponent 1.
        magnitude =
            FiniteBits(x.significand, (x.exponent == 0 ? 1 : x.exponent) - kExtendedBias - 63);
    return std::bit_cast<double>(magnitude | (x.negative ? 1ULL << 63 : 0));
}
