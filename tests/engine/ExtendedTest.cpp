/*
 * Checks the conversion between double and the 10-byte x87 extended format in both directions.
 * Small helpers turn values and bit patterns into byte arrays, and the tests compare those arrays,
 * or the bits of the decoded double, with known results. Fixed tables cover layouts, round trips,
 * range limits, rounding ties and NaNs. On x86 a randomized test then compares both directions
 * with what the processor itself produces.
 */
#include "engine/format/Extended.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

using TBytes = std::array<std::uint8_t, 10>;

TBytes Encode(double value) {
    TBytes bytes{};
    EncodeExtended(value, bytes.data());
    return bytes;
}

// Lays a pattern out by hand, without EncodeExtended, so that decoding can be tested on inputs no
// double encodes to. The significand fills bytes 0 to 7, lowest byte first; sign and exponent
// follow in bytes 8 and 9. Make(0x3FFF, 0x8000000000000000) ends in 0x80, 0xFF, 0x3F, which is
// 1.0.
TBytes Make(std::uint16_t signAndExponent, std::uint64_t significand) {
    TBytes bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    bytes[8] = static_cast<std::uint8_t>(signAndExponent);
    bytes[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
    return bytes;
}

// Results are compared as bits because == calls 0.0 and -0.0 equal and a NaN unequal to itself.
std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

double Decode(const TBytes& bytes) {
    return DecodeExtended(bytes.data());
}

TEST(ExtendedTest, KnownByteLayouts) {
    using limits = std::numeric_limits<double>;
    // The exponent bias is 16383 and the leading 1 of the significand is stored. For 45000.5 the
    // exponent is 15, so 16383 + 15 = 0x400E, and the significand starts with 0xAFC880, as 45000.5
    // is 0xAFC8.8. The smallest subnormal, 2^-1074, becomes a normal number here: 16383 - 1074 =
    // 0x3BCD.
    const std::pair<double, TBytes> cases[] = {
        {1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {-2.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
        {45000.5, {0, 0, 0, 0, 0, 0x80, 0xC8, 0xAF, 0x0E, 0x40}},
        {0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {-0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
        {limits::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
        {limits::denorm_min(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B}},
        {limits::max(), {0, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43}},
    };
    for (const auto& [value, bytes] : cases) {
        EXPECT_EQ(Encode(value), bytes) << value;
        EXPECT_EQ(Bits(Decode(bytes)), Bits(value)) << value;
    }
}

TEST(ExtendedTest, EveryKindOfDoubleSurvivesTheRoundTrip) {
    using limits = std::numeric_limits<double>;
    const double values[] = {
        0.0,
        -0.0,
        1.0,
        -1.0,
        45000.5,
        M_PI,
        1e308,
        -1e-308,
        limits::max(),
        -limits::max(),
        limits::min(),
        limits::min() - limits::denorm_min(), // largest subnormal
        limits::denorm_min(),
        -limits::denorm_min(),
        3 * limits::denorm_min(),
        limits::infinity(),
        -limits::infinity(),
        limits::quiet_NaN(),
        -limits::quiet_NaN(),
        std::bit_cast<double>(0x7FF8000000012345ULL), // quiet NaN with payload
        std::bit_cast<double>(0x7FF0000000000001ULL), // signalling NaN
    };
    for (const double value : values)
        EXPECT_EQ(Bits(Decode(Encode(value))), Bits(value)) << std::hex << Bits(value);
}

TEST(ExtendedTest, OutOfRangeValuesBecomeInfinityOrZero) {
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Decode(Make(0x7FFE, 0x8000000000000000ULL)), infinity);
    EXPECT_EQ(Decode(Make(0xFFFE, 0x8000000000000000ULL)), -infinity);
    // Exponent field 1 means 2^-16382, far below half of double's smallest value, so only the sign
    // is left.
    EXPECT_EQ(Bits(Decode(Make(0x0001, 0x8000000000000000ULL))), Bits(0.0));
    EXPECT_EQ(Bits(Decode(Make(0x8001, 0x8000000000000000ULL))), Bits(-0.0));
    EXPECT_EQ(Bits(Decode(Make(0x0000, 0x0000000000000001ULL))), Bits(0.0)); // denormal
    // The largest double's exponent with every significand bit set rounds up
    // past it.
    EXPECT_EQ(Decode(Make(0x43FE, 0xFFFFFFFFFFFFFFFFULL)), infinity);
}

TEST(ExtendedTest, RoundsToNearestEven) {
    const double ulp = std::ldexp(1.0, -52);
    const double tiny = std::numeric_limits<double>::denorm_min();
    // A double keeps 53 of the 64 significand bits, so the low 11 bits are rounded away: 0x800 is
    // one unit and 0x400 exactly half. 0xC00 is 1.5 units, a tie between 1 and 2, and goes to the
    // even 2. Subnormal results lose more bits, so their ties lie higher up.
    const std::pair<TBytes, double> cases[] = {
        {Make(0x3FFF, 0x8000000000000400ULL), 1.0},            // tie, even below
        {Make(0x3FFF, 0x8000000000000C00ULL), 1.0 + 2 * ulp},  // tie, even above
        {Make(0x3FFF, 0x8000000000000401ULL), 1.0 + ulp},      // above the tie
        {Make(0x3FFF, 0x80000000000003FFULL), 1.0},            // below the tie
        {Make(0x3FFF, 0xFFFFFFFFFFFFFC00ULL), 2.0},            // carries into the exponent
        {Make(16383 - 1075, 0x8000000000000000ULL), 0.0},      // half the smallest: even is 0
        {Make(16383 - 1075, 0xC000000000000000ULL), tiny},     // 0.75 units
        {Make(16383 - 1074, 0xC000000000000000ULL), tiny * 2}, // 1.5 units: tie to 2
        {Make(16383 - 1073, 0xA000000000000000ULL), tiny * 2}, // 2.5 units: tie to 2
        {Make(16383 - 1023, 0xFFFFFFFFFFFFFFFFULL), std::numeric_limits<double>::min()},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(Bits(Decode(bytes)), Bits(expected)) << expected;
}

TEST(ExtendedTest, NaNWhosePayloadDoubleCannotHoldStaysNaN) {
    // The only payload bit is among the 11 that a double drops. Cutting them off would leave a
    // zero fraction, which with the top exponent reads as infinity.
    EXPECT_TRUE(std::isnan(Decode(Make(0x7FFF, 0x8000000000000001ULL))));
    EXPECT_TRUE(std::isnan(Decode(Make(0xFFFF, 0xC000000000000000ULL))));
}

#if defined(__x86_64__) || defined(__i386__)
// Where long double is the x87 format, the processor's own conversions are
// the reference.
TEST(ExtendedTest, AgreesWithTheProcessor) {
    static_assert(std::numeric_limits<long double>::digits == 64);
    std::mt19937_64 random(20240315);
    for (int i = 0; i < 200000; ++i) {
        const double value = std::bit_cast<double>(random());
        // Loading a signalling NaN into an x87 register makes it quiet, while the round trip test
        // wants its bits kept, so NaNs cannot be compared here.
        if (std::isnan(value)) continue;
        const long double wide = value;
        TBytes expected{};
        // Only 10 bytes are copied: a long double takes 12 or 16 in memory, and the rest is
        // padding.
        std::memcpy(expected.data(), &wide, expected.size());
        ASSERT_EQ(Encode(value), expected) << value;

        // Canonical patterns only: the integer bit set exactly when the
        // exponent is not 0. Exponents near double's limits are favoured.
        auto exponent = static_cast<std::uint16_t>(i % 2 == 0 ? random() % 0x7FFF
                                                              : 16383 - 1100 + random() % 2200);
        std::uint64_t significand = random();
        // Exponent 0 needs the integer bit clear, every other exponent needs it set. The exponent
        // never reaches 0x7FFF, so no infinity or NaN is built.
        significand = exponent == 0 ? significand >> 1 : significand | 1ULL << 63;
        if (i % 3 == 0) // on or next to a rounding tie
            significand = (significand & ~0x7FFULL) | (0x3FF + random() % 3);
        const TBytes bytes = Make(exponent | (i % 5 == 0 ? 0x8000 : 0), significand);
        long double pattern = 0;
        std::memcpy(&pattern, bytes.data(), bytes.size());
        ASSERT_EQ(Bits(Decode(bytes)), Bits(static_cast<double>(pattern)))
            << std::hex << exponent << " " << significand;
    }
}
#endif

} // namespace
