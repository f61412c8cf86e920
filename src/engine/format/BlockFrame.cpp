/*
 * Folds a flag into the sign of a size and back; a size of 0 comes back as positive.
 */
#include "engine/format/BlockFrame.h"

#include <limits>

std::int32_t ApplySign(bool positive, std::int32_t value) {
    return positive ? value : -value;
}

void SplitSign(std::int32_t value, bool& positive, std::int32_t& magnitude) {
    positive = value >= 0;
    // Negating this value would overflow.
    if (value == std::numeric_limits<std::int32_t>::min())
        magnitude = std::numeric_limits<std::int32_t>::max();
    else
        magnitude = positive ? value : -value;
}
