#include "cli/MemberSelection.h"

#include "engine/StoredNames.h"

#include <algorithm>

namespace {

bool IsOctalDigit(char c, char highest = '7') {
    return c >= '0' && c <= highest;
}

// The byte as a pattern takes it as it is: text behind "\", and a byte of
// another script as itself, so that the bytes of a character stay together.
void AddLiteralByte(std::string& pattern, int byte) {
    if (byte < 0x80) pattern += '\\';
    pattern += static_cast<char>(byte);
}

} // namespace

std::string PatternFromShown(std::string_view shown) {
    std::string pattern;
    for (std::size_t i = 0; i < shown.size();) {
        if (shown[i] == '\\' && i + 3 < shown.size() && IsOctalDigit(shown[i + 1], '3') &&
            IsOctalDigit(shown[i + 2]) && IsOctalDigit(shown[i + 3])) {
            AddLiteralByte(pattern, (shown[i + 1] - '0') << 6 | (shown[i + 2] - '0') << 3 |
                                        (shown[i + 3] - '0'));
            i += 4;
        } else if (shown[i] == '\\' && i + 1 < shown.size()) {
            pattern += shown.substr(i, 2);
            i += 2;
        } else if (const int byte = EscapedByteAt(shown, i); byte >= 0) {
            AddLiteralByte(pattern, byte);
            i += 3;
        } else {
            pattern += shown[i++];
        }
    }
    return pattern;
}

namespace {

std::vector<TMemberPattern> Patterns(const std::vector<std::string>& texts) {
    std::vector<TMemberPattern> patterns;
    patterns.reserve(texts.size());
    for (const std::string& text : texts)
        patterns.emplace_back(PatternFromShown(text));
    return patterns;
}

// Whether a pattern matches the member or what follows any "/" in it: as
// tar's --exclude, so that "build" or ".git" leaves out that folder wherever
// it is, also below a folder whose name was typed.
bool AnyMatches(const std::vector<TMemberPattern>& patterns, std::string_view member) {
    for (std::size_t start = 0;;) {
        const std::string_view rest = member.substr(start);
        if (std::any_of(patterns.begin(), patterns.end(),
                        [rest](const TMemberPattern& p) { return p.Matches(rest); }))
            return true;
        const std::size_t slash = member.find('/', start);
        if (slash == std::string_view::npos) return false;
        start = slash + 1;
    }
}

} // namespace

TMemberSelection::TMemberSelection(const TCliOptions& options)
    : includes_(Patterns(options.Includes)), excludes_(Patterns(options.Excludes)) {
    // The operands of add are paths, not members.
    if (options.Command != TCommand::Add) {
        members_ = Patterns(options.Operands);
        memberTexts_ = options.Operands;
    }
    matched_.assign(members_.size(), false);
}

bool TMemberSelection::Takes(std::string_view member) {
    bool named = members_.empty();
    // The loop does not stop at the first match: if two patterns match one member, both must be
    // marked, or Unmatched would report the second.
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (members_[i].Matches(member)) {
            matched_[i] = true;
            named = true;
        }
    return named && (includes_.empty() || AnyMatches(includes_, member)) && !Excluded(member);
}

bool TMemberSelection::Excluded(std::string_view member) const {
    return AnyMatches(excludes_, member);
}

std::vector<std::string> TMemberSelection::Unmatched() const {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (!matched_[i]) texts.push_back(memberTexts_[i]);
    return texts;
}
