#pragma once

#include <cstdint>

// The 80-bit x87 extended format of dates and totals in archives: 64-bit
// significand with an explicit integer bit, 15-bit exponent biased by 16383,
// sign in the top bit; little-endian in 10 bytes.

// Every double, special values included, is represented exactly.
void EncodeExtended(double value, std::uint8_t out[10]);

// Values beyond the range of double become infinity or zero; others are
// rounded to the nearest double (ties to even). NaN payloads that fit are
// kept, so that decoding an encoded double gives back the same bits.
double DecodeExtended(const std::uint8_t in[10]);
