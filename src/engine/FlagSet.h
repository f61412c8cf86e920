/*
 * Keeps membership in one 32-bit word; Include, Exclude and Set change the object and return it
 * for chaining, while + and - work on a copy.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

// A small typed set of enumeration members, one bit per member ordinal.
template <typename E>
class TFlagSet {
public:
    constexpr TFlagSet() = default;
    constexpr TFlagSet(std::initializer_list<E> members) {
        for (E m : members)
            bits_ |= Bit(m);
    }
    // Bits are taken unchecked: one that matches no member stays, and counts in Empty and ==.
    static constexpr TFlagSet FromBits(std::uint32_t bits) {
        TFlagSet s;
        s.bits_ = bits;
        return s;
    }

    constexpr bool Contains(E m) const { return (bits_ & Bit(m)) != 0; }
    constexpr TFlagSet& Include(E m) {
        bits_ |= Bit(m);
        return *this;
    }
    constexpr TFlagSet& Exclude(E m) {
        bits_ &= ~Bit(m);
        return *this;
    }
    constexpr TFlagSet& Set(E m, bool on) { return on ? Include(m) : Exclude(m); }
    constexpr std::uint32_t Bits() const { return bits_; }
    constexpr bool Empty() const { return bits_ == 0; }

    constexpr TFlagSet operator+(E m) const { return TFlagSet(*this).Include(m); }
    constexpr TFlagSet operator-(E m) const { return TFlagSet(*this).Exclude(m); }
    friend constexpr bool operator==(TFlagSet, TFlagSet) = default;

private:
    // Ordinals must stay below 32, as a larger shift is undefined; members 0 and 3 give 1 | 8 = 9.
    static constexpr std::uint32_t Bit(E m) { return std::uint32_t{1} << static_cast<unsigned>(m); }
    std::uint32_t bits_ = 0;
};
