#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// One argument of Format: a text, an integer or a real number.
class TFormatArg {
public:
    TFormatArg(std::string_view text) : value_(std::string(text)) {}
    TFormatArg(const char* text) : value_(std::string(text)) {}
    TFormatArg(const std::string& text) : value_(text) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) TFormatArg(T number)
        : value_(static_cast<std::int64_t>(number)) {}
    template <std::floating_point T>
    TFormatArg(T number) : value_(static_cast<double>(number)) {}

    const std::string* Text() const { return std::get_if<std::string>(&value_); }
    const std::int64_t* Integer() const { return std::get_if<std::int64_t>(&value_); }
    const double* Real() const { return std::get_if<double>(&value_); }

private:
    std::variant<std::string, std::int64_t, double> value_;
};

// Fills the placeholders of a message text with the arguments, in order:
//   %s    a text
//   %d    an integer in decimal
//   %x    an integer in upper-case hexadecimal; a negative value that fits 32
//         bits is shown as its 32-bit two's complement (FFFFFFFF for -1)
//   %.0n  an integer or real number rounded to a whole number (halves away
//         from zero), with "," between groups of three digits
//   %%    a percent sign
// A placeholder without an argument, or whose argument is of another kind, is
// left in the text as it stands (its argument is still used up). Any other
// "%" is copied and takes no argument.
std::string Format(std::string_view pattern, std::initializer_list<TFormatArg> args);
