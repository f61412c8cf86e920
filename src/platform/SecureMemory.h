#pragma once

#include <cstddef>
#include <string>

// Overwrites bytes so that the compiler cannot drop the write (keys).
void SecureZero(void* data, std::size_t size);

inline void SecureWipe(std::string& s) {
    SecureZero(s.data(), s.size());
    s.clear();
}
