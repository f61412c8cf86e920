#pragma once

#include <string>
#include <string_view>

// The three rules by which a user's text picks names. Each is the one its
// users know, so they differ; the table shows how (yes: matches).
//
//   text       name             MatchMask  MatchesFileMask  TMemberPattern
//   readme     README           no         yes              no
//   *.txt      Notes.TXT        yes        yes              no
//   *.txt      notes.txt.bak    yes        no               no
//   *.*        README           no         yes              no
//   *.c        src/main.c       yes        yes              yes
//   src/*.c    src/lib/util.c   yes        yes              no
//   docs       docs/a.txt       no         no               yes
//   [ab]*      beta             no         no               yes
//
// - MatchMask: the self-extractor's masks, tried on a stored name and on its
//   file name.
// - MatchesFileMask: the Filter property (zyk --filter, the window's add
//   filter), tried on a file name; also the search for an archive's segments.
// - TMemberPattern: zyk's member arguments, --include and --exclude, and the
//   window's masks, tried on a member's whole name.

// ---- MatchMask
// The masks users type to pick entries by file name: "*" any run of
// characters, "?" one character. A mask without either compares exactly, case
// included; otherwise letters compare without regard to case and the mask only
// has to match a beginning of the name ("*.TXT" matches "notes.txt.bak").
bool MatchMask(std::string_view mask, std::string_view name);

// ---- MatchesFileMask
// File-name masks as users know them: "*" any run, "?" one character, letter
// case ignored; "*.*" matches every name, also one without a dot.
bool MatchesFileMask(std::string_view name, std::string_view mask);

// ---- TMemberPattern
// Patterns that pick archive members the way the shell picks files: "*" any
// run of characters, "?" one character, "[...]" one of a set ("[!...]" or
// "[^...]" none of it, "a-z" a range), "\" takes the next character as it
// is. None of them matches "/", and letter case counts.
//
// A pattern is matched against the member's whole name ("/" between folders):
// - a plain name (no wildcard) is exactly that member, or every member below
//   it when it names a folder;
// - a pattern without "/" matches the name of the file, or of any folder
//   holding it, at any depth ("*.c" matches "src/main.c");
// - a pattern with "/" matches the path from the archive's root, or a folder
//   from the root holding the member ("src/*.c" matches "src/main.c" but not
//   "src/lib/util.c"; "src/*" matches both).
// Leading "./" and "/" and trailing "/" are dropped. A pattern that names
// nothing but the archive's root ("/", "//", ".", "./") matches no member, as
// tar finds no such member: an unset variable in "$DIR/" must never pick the
// whole archive. Every member is picked by "*".
class TMemberPattern {
public:
    explicit TMemberPattern(std::string_view pattern);

    bool Matches(std::string_view member) const;
    // The pattern as given, for messages.
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::string pattern_; // normalised
    bool plain_ = true;
    bool rooted_ = false; // holds a "/"
};

// Whether the glob pattern matches the whole text, "/" matched only by itself.
bool GlobMatch(std::string_view pattern, std::string_view text);

// The member name of a stored name: UTF-8 as the name is shown, "/" between
// folders, and a folder entry ("docs\empty\.") as its folder ("docs/empty").
std::string MemberName(std::string_view storedName);
