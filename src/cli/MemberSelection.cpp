/*
 * Decides which members a command takes by testing them against the named, included and excluded
 * patterns. Takes also records which named patterns have matched, so Unmatched is meaningful only
 * after the candidates have gone through Takes.
 */
#include "cli/MemberSelection.h"

#include <algorithm>

namespace {

std::vector<TMemberPattern> Patterns(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

bool AnyMatches(const std::vector<TMemberPattern>& patterns, std::string_view member) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [member](const TMemberPattern& p) { return p.Matches(member); });
}

} // namespace

TMemberSelection::TMemberSelection(const TCliOptions& options)
    : includes_(Patterns(options.Includes)), excludes_(Patterns(options.Excludes)) {
    // The operands of add are paths, not members.
    if (options.Command != TCommand::Add) members_ = Patterns(options.Operands);
    // Runs parallel to members_: the same index means the same pattern.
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
        if (!matched_[i]) texts.push_back(members_[i].Text());
    return texts;
}
