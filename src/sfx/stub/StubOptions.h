#pragma once

#include "sfx/TagInfo.h"

#include "sfx/stub/StubTexts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the command line of a self-extracting file asks for. Each option set
// here replaces a question the stub would otherwise ask.
struct TStubOptions {
    std::optional<std::string> Dest;
    bool Yes = false;
    // Index into the overwrite modes of the settings record.
    std::optional<int> Overwrite;
    std::optional<std::string> KeyFile;
    bool Help = false;
};

// A command line the stub cannot follow.
struct TUsageError {
    enum class TKind { UnknownOption, MissingValue, BadMode, UnexpectedArgument } Kind;
    std::string Argument;
};

// Parses the arguments after the program name: --dest DIR, --yes,
// --overwrite MODE, --key-file FILE, --help (-h); "--name=value" is accepted
// too, and "--" ends the options.
std::optional<TUsageError> ParseStubOptions(const std::vector<std::string>& args,
                                            TStubOptions& options);

// --overwrite takes the record's mode names (kSfxOverwriteModeNames), those of
// zyk; a digit 0 to 5 names the mode of that index too, and so do the names of
// earlier versions.
inline constexpr std::string_view kOldOverwriteModeNames[] = {
    "", "", "", "newer", "existing", "existing-newer"};

// The text of the error, in the stub's language.
std::string UsageErrorText(const TUsageError& error, const TStubTexts& texts);

// The text of --help: the caption and about line of the settings record, then
// the options with the settings the record proposes.
std::string StubHelpText(const TStubTexts& texts, const std::string& programName,
                         const TTagInfo& tag);
