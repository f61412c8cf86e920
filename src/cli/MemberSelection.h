#pragma once

#include "cli/CommandLine.h"
#include "engine/Masks.h"

#include <string>
#include <string_view>
#include <vector>

// A pattern as typed, with the names zyk shows taken as the bytes they stand
// for: "\351" (octal, as listings show a byte that is not text) and the
// character U+F000 plus a byte (as --json gives it). "\\" stays a backslash
// taken as it is.
std::string PatternFromShown(std::string_view shown);

// Which members (or, for add, which files) a command takes: those the MEMBER
// patterns name, if any were given, that an --include pattern matches, if
// any were given, and that no --exclude pattern matches. --include and
// --exclude patterns match at any depth, as tar's --exclude does: also the
// part of a name after any "/".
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
    std::vector<std::string> memberTexts_; // as given, for messages
    std::vector<bool> matched_;
    std::vector<TMemberPattern> includes_;
    std::vector<TMemberPattern> excludes_;
};
