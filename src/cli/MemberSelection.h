#pragma once

#include "cli/CommandLine.h"
#include "engine/MemberPattern.h"

#include <string>
#include <string_view>
#include <vector>

// Which members (or, for add, which files) a command takes: those the MEMBER
// patterns name, if any were given, that an --include pattern matches, if
// any were given, and that no --exclude pattern matches.
class TMemberSelection {
public:
    explicit TMemberSelection(const TCliOptions& options);

    // Whether the member is taken; notes which MEMBER patterns matched it,
    // also when an exclusion then leaves it out.
    bool Takes(std::string_view member);
    // Whether an --exclude pattern matches the member.
    bool Excluded(std::string_view member) const;
    // Whether anything but every member is taken.
    bool Chooses() const { return !members_.empty() || !includes_.empty() || !excludes_.empty(); }
    // The MEMBER patterns that matched nothing so far, as given.
    std::vector<std::string> Unmatched() const;

private:
    std::vector<TMemberPattern> members_;
    std::vector<bool> matched_;
    std::vector<TMemberPattern> includes_;
    std::vector<TMemberPattern> excludes_;
};
