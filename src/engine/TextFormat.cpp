/*
 * Builds message texts from a pattern and typed arguments. Format walks the pattern once,
 * recognises a placeholder with PlaceholderAt and lets Fill convert the next argument. An empty
 * optional from Fill means that argument and placeholder do not match, and Format then copies the
 * placeholder itself.
 */
#include "engine/TextFormat.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// None of these is the start of another, so their order does not matter. "%%" is absent because it
// takes no argument.
constexpr std::array<std::string_view, 4> kPlaceholders = {"%s", "%d", "%x", "%.0n"};

std::string Hexadecimal(std::int64_t value) {
    // Below INT32_MIN all 64 bits are kept: -2147483649 gives FFFFFFFF7FFFFFFF.
    const auto bits = value < 0 && value >= INT32_MIN
                          ? static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))
                          : static_cast<std::uint64_t>(value);
    // Room for the 16 digits of a 64-bit value and the terminating zero.
    char text[17];
    const int length =
        std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(bits));
    return std::string(text, static_cast<std::size_t>(length));
}

// Digits with "," between groups of three, counted from the right.
std::string GroupThousands(const std::string& digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For "1234567" the digits left are a multiple of three at i = 1 and i = 4, which gives
        // "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::optional<std::string> Number(const TFormatArg& arg) {
    if (const std::int64_t* integer = arg.Integer()) {
        const bool negative = *integer < 0;
        // Negated as unsigned, so that the most negative value survives.
        const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(*integer)
                                                 : static_cast<std::uint64_t>(*integer);
        return (negative ? "-" : "") + GroupThousands(std::to_string(magnitude));
    }
    const double* real = arg.Real();
    // A text argument, an infinity or a NaN has no digits to group.
    if (real == nullptr || !std::isfinite(*real)) return std::nullopt;
    const double rounded = std::round(*real);
    // A double below 2^1024 has at most 309 integer digits.
    char digits[320];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
    // The sign is taken after rounding: -2.5 gives "-3", but -0.4 gives "0" and not "-0".
    return (rounded < 0 ? "-" : "") + GroupThousands(digits);
}

std::optional<std::string> Fill(std::string_view placeholder, const TFormatArg& arg) {
    if (placeholder == "%s" && arg.Text() != nullptr) return *arg.Text();
    if (placeholder == "%d" && arg.Integer() != nullptr) return std::to_string(*arg.Integer());
    if (placeholder == "%x" && arg.Integer() != nullptr) return Hexadecimal(*arg.Integer());
    if (placeholder == "%.0n") return Number(arg);
    return std::nullopt;
}

std::string_view PlaceholderAt(std::string_view text) {
    for (std::string_view placeholder : kPlaceholders)
        if (text.starts_with(placeholder)) return placeholder;
    return {};
}

} // namespace

// Inserted text is not scanned again, so a file name that contains "%s" is copied as it is and
// uses up no argument.
std::string Format(std::string_view pattern, std::initializer_list<TFormatArg> args) {
    std::string result;
    const TFormatArg* next = args.begin();
    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::string_view rest = pattern.substr(i);
        // Tested before the placeholders and skipped as a pair, so "%%d" yields "%d" and takes no
        // argument.
        if (rest.starts_with("%%")) {
            result += '%';
            i += 2;
            continue;
        }
        const std::string_view placeholder = PlaceholderAt(rest);
        if (placeholder.empty()) {
            result += pattern[i++];
            continue;
        }
        std::optional<std::string> filled;
        // The argument is used up even if Fill rejects it, which keeps later placeholders matched
        // with their own arguments.
        if (next != args.end()) filled = Fill(placeholder, *next++);
        result += filled ? *filled : std::string(placeholder);
        i += placeholder.size();
    }
    return result;
}
