#include "engine/Masks.h"

#include "engine/StoredNames.h"
#include "platform/Utf8.h"

#include <cctype>
#include <vector>

// ---- MatchMask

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

// The position one character after p, at most the end.
std::size_t NextCharacter(std::string_view name, std::size_t p) {
    if (p >= name.size()) return name.size();
    NextCodePoint(name, p);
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

// ---- MatchesFileMask

namespace {

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

} // namespace

bool MatchesFileMask(std::string_view name, std::string_view mask) {
    if (mask == "*.*" || mask == "*") return true;
    // Iterative wildcard match with one backtracking point per "*".
    std::size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || SameLetter(mask[m], name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

// ---- TMemberPattern

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// A character of the pattern taken literally: "\" takes the next one.
char32_t NextLiteral(std::string_view p, std::size_t& i) {
    if (p[i] == '\\' && i + 1 < p.size()) ++i;
    return NextCodePoint(p, i);
}

struct TBracket {
    bool valid = false; // a "[" without its "]" is a plain character
    bool matched = false;
    std::size_t end = 0; // after the "]"
};

TBracket MatchBracket(std::string_view p, std::size_t open, char32_t c) {
    std::size_t i = open + 1;
    const bool negated = i < p.size() && (p[i] == '!' || p[i] == '^');
    if (negated) ++i;
    bool matched = false;
    bool first = true; // a "]" first in the set is one of its characters
    while (i < p.size() && (first || p[i] != ']')) {
        first = false;
        const char32_t low = NextLiteral(p, i);
        if (i + 1 < p.size() && p[i] == '-' && p[i + 1] != ']') {
            ++i;
            const char32_t high = NextLiteral(p, i);
            matched = matched || (low <= c && c <= high);
        } else {
            matched = matched || low == c;
        }
    }
    if (i >= p.size()) return {};
    return {true, c != '/' && matched != negated, i + 1};
}

// Whether the pattern character at pi matches the text character c; pi moves
// past the pattern character when it does.
bool MatchOne(std::string_view p, std::size_t& pi, char32_t c) {
    if (p[pi] == '?') {
        if (c == '/') return false;
        ++pi;
        return true;
    }
    if (p[pi] == '[') {
        const TBracket bracket = MatchBracket(p, pi, c);
        if (bracket.valid) {
            if (bracket.matched) pi = bracket.end;
            return bracket.matched;
        }
    }
    std::size_t next = pi;
    if (NextLiteral(p, next) != c) return false;
    pi = next;
    return true;
}

bool HasWildcard(std::string_view p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '\\') {
            ++i;
            continue;
        }
        if (p[i] == '*' || p[i] == '?' || p[i] == '[') return true;
    }
    return false;
}

// The pattern without "\" escapes, for comparing as it is.
std::string Unescaped(std::string_view p) {
    std::string text;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '\\' && i + 1 < p.size()) ++i;
        text += p[i];
    }
    return text;
}

std::string Normalised(std::string_view p) {
    for (;;) {
        if (p.starts_with("./"))
            p.remove_prefix(2);
        else if (p.starts_with('/'))
            p.remove_prefix(1);
        else
            break;
    }
    if (p == ".") return {};
    while (!p.empty() && p.back() == '/' && !(p.size() >= 2 && p[p.size() - 2] == '\\'))
        p.remove_suffix(1);
    return std::string(p);
}

} // namespace

bool GlobMatch(std::string_view p, std::string_view t) {
    std::size_t pi = 0;
    std::size_t ti = 0;
    // Where the last "*" was, to let it take one character more on a mismatch.
    std::size_t starPattern = kNone;
    std::size_t starText = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == '*') {
            while (pi < p.size() && p[pi] == '*')
                ++pi;
            starPattern = pi;
            starText = ti;
            continue;
        }
        std::size_t next = ti;
        const char32_t c = NextCodePoint(t, next);
        if (pi < p.size() && MatchOne(p, pi, c)) {
            ti = next;
            continue;
        }
        if (starPattern == kNone || t[starText] == '/') return false;
        NextCodePoint(t, starText);
        ti = starText;
        pi = starPattern;
    }
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

TMemberPattern::TMemberPattern(std::string_view pattern)
    : text_(pattern), pattern_(Normalised(pattern)), plain_(!HasWildcard(pattern_)),
      rooted_(pattern_.find('/') != std::string::npos) {
    if (plain_) pattern_ = Unescaped(pattern_);
}

bool TMemberPattern::Matches(std::string_view memberName) const {
    if (pattern_.empty()) return false;
    // Patterns are typed as Linux names are: "back\\slash" names the file
    // "back\slash", and a byte that is not UTF-8 stands for itself.
    const std::string native = NativeNameFromUtf8(memberName);
    const std::string_view member = native;
    if (plain_)
        return member == pattern_ ||
               (member.starts_with(pattern_) && member.size() > pattern_.size() &&
                member[pattern_.size()] == '/');
    // Each folder holding the member, from the root, and then the member itself.
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = member.find('/', start);
        const std::size_t end = slash == kNone ? member.size() : slash;
        const std::string_view candidate =
            rooted_ ? member.substr(0, end) : member.substr(start, end - start);
        if (GlobMatch(pattern_, candidate)) return true;
        if (slash == kNone) return false;
        start = slash + 1;
    }
}

std::string MemberName(std::string_view storedName) {
    std::string name = StoredNameToUtf8(storedName);
    for (char& c : name)
        if (c == '\\') c = '/';
    if (name.ends_with("/.")) name.resize(name.size() - 2);
    return name;
}
