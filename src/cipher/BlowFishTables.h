#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t BlowFishRounds = 16;

// The published initial Blowfish tables; every key schedule starts again from these.
extern const std::array<std::uint32_t, BlowFishRounds + 2> BlowFishInitialP;
extern const std::array<std::array<std::uint32_t, 256>, 4> BlowFishInitialS;
