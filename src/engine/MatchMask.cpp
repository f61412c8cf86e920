#include "engine/MatchMask.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

bool IsWildcard(char c) {
    return c == '*' || c == '?';
}

// Only ASCII letters change; the bytes of other UTF-8 characters stay as they
// are, so both sides of a comparison change alike.
std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (static_cast<unsigned char>(c) < 0x80)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Each "*" and "?" is a token of its own; each run of other characters is one.
std::vector<std::string_view> Tokens(std::string_view mask) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (!IsWildcard(mask[i])) continue;
        if (i > start) tokens.push_back(mask.substr(start, i - start));
        tokens.push_back(mask.substr(i, 1));
        start = i + 1;
    }
    if (start < mask.size()) tokens.push_back(mask.substr(start));
    return tokens;
}

// The position one character (one UTF-8 sequence) after p, at most the end.
std::size_t NextCharacter(std::string_view name, std::size_t p) {
    if (p >= name.size()) return name.size();
    ++p;
    while (p < name.size() && (static_cast<unsigned char>(name[p]) & 0xC0) == 0x80)
        ++p;
    return p;
}

bool WalkTokens(const std::vector<std::string_view>& tokens, std::string_view name) {
    std::size_t p = 0;
    bool star = false;
    for (std::string_view token : tokens) {
        if (token == "*") {
            star = true;
        } else if (token == "?") {
            p = NextCharacter(name, p);
            star = false;
        } else {
            const std::size_t found = name.find(token, p);
            if (found == std::string_view::npos || (!star && found != p)) return false;
            p = found + token.size();
            star = false;
        }
    }
    return true;
}

} // namespace

bool MatchMask(std::string_view mask, std::string_view name) {
    if (mask.find_first_of("*?") == std::string_view::npos) return mask == name;
    const std::string upperMask = UpperCase(mask);
    const std::string upperName = UpperCase(name);
    const std::vector<std::string_view> tokens = Tokens(upperMask);
    if (tokens.size() == 1) return tokens.front() == "*" || !name.empty();
    return WalkTokens(tokens, upperName);
}
