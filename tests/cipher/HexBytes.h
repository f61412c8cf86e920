#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Test vectors are published as hexadecimal text.
inline Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// A key given in hexadecimal, as the key text the component takes.
inline std::string TextFromHex(const std::string& hex) {
    const Bytes bytes = FromHex(hex);
    return std::string(bytes.begin(), bytes.end());
}
