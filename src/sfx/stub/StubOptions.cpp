#include "sfx/stub/StubOptions.h"

#include "engine/StoredNames.h"
#include "engine/TextFormat.h"

namespace {

std::optional<int> OverwriteModeOf(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kSfxOverwriteModeNames); ++i)
        if (name == kSfxOverwriteModeNames[i] || name == std::to_string(i) ||
            (!name.empty() && name == kOldOverwriteModeNames[i]))
            return static_cast<int>(i);
    return std::nullopt;
}

// Splits "--name=value" into its two parts; the value is nullopt without "=".
std::pair<std::string, std::optional<std::string>> SplitOption(const std::string& arg) {
    const std::size_t equals = arg.find('=');
    if (equals == std::string::npos) return {arg, std::nullopt};
    return {arg.substr(0, equals), arg.substr(equals + 1)};
}

// Applies one of the options that take a value.
std::optional<TUsageError> ApplyValue(const std::string& name, const std::string& value,
                                      TStubOptions& options) {
    if (name == "--dest") {
        options.Dest = value;
    } else if (name == "--key-file") {
        options.KeyFile = value;
    } else {
        options.Overwrite = OverwriteModeOf(value);
        if (!options.Overwrite) return TUsageError{TUsageError::TKind::BadMode, value};
    }
    return std::nullopt;
}

bool TakesValue(const std::string& name) {
    return name == "--dest" || name == "--key-file" || name == "--overwrite";
}

} // namespace

std::optional<TUsageError> ParseStubOptions(const std::vector<std::string>& args,
                                            TStubOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            if (i + 1 < args.size())
                return TUsageError{TUsageError::TKind::UnexpectedArgument, args[i + 1]};
            break;
        }
        if (arg.rfind("-", 0) != 0) return TUsageError{TUsageError::TKind::UnexpectedArgument, arg};
        auto [name, value] = SplitOption(arg);
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--yes") {
            options.Yes = true;
        } else if (!TakesValue(name)) {
            return TUsageError{TUsageError::TKind::UnknownOption, arg};
        } else {
            if (!value) {
                if (i + 1 == args.size())
                    return TUsageError{TUsageError::TKind::MissingValue, name};
                value = args[++i];
            }
            if (auto error = ApplyValue(name, *value, options)) return error;
        }
    }
    return std::nullopt;
}

std::string UsageErrorText(const TUsageError& error, const TStubTexts& texts) {
    std::string_view pattern;
    switch (error.Kind) {
    case TUsageError::TKind::UnknownOption:
        pattern = texts.UnknownOption;
        break;
    case TUsageError::TKind::MissingValue:
        pattern = texts.MissingValue;
        break;
    case TUsageError::TKind::BadMode:
        pattern = texts.BadMode;
        break;
    case TUsageError::TKind::UnexpectedArgument:
        pattern = texts.UnexpectedArgument;
        break;
    }
    return Format(pattern, {error.Argument}) + "\n" + std::string(texts.SeeHelp) + "\n";
}

std::string StubHelpText(const TStubTexts& texts, const std::string& programName,
                         const TTagInfo& tag) {
    // Every text of the archive is shown safe for the terminal.
    const std::string caption = DisplayLines(tag.Caption);
    const std::string aboutLine = DisplayLines(tag.AboutLine);
    std::string modes;
    for (std::string_view name : kSfxOverwriteModeNames)
        modes += (modes.empty() ? "" : ", ") + std::string(name);
    const auto line = [](std::string_view option, std::string_view text) {
        std::string padded(option);
        padded.resize(20, ' ');
        return "  " + padded + std::string(text) + "\n";
    };
    // The settings this program proposes, in brackets after their options.
    const std::size_t mode =
        tag.OverwriteMode < std::size(kSfxOverwriteModeNames) ? tag.OverwriteMode : 0;
    const auto proposed = [](std::string_view value) { return " [" + std::string(value) + "]"; };
    return caption + "\n" + (aboutLine.empty() ? "" : aboutLine + "\n") + "\n" +
           Format(texts.Usage, {programName}) + "\n" + std::string(texts.Purpose) + "\n\n" +
           line("--dest DIR",
                std::string(texts.HelpDest) + proposed(DisplayLines(tag.DefaultPath))) +
           line("--yes", texts.HelpYes) +
           line("--overwrite MODE",
                Format(texts.HelpOverwrite, {modes}) + proposed(kSfxOverwriteModeNames[mode])) +
           line("--key-file FILE", texts.HelpKeyFile) + line("--help", texts.HelpHelp) + "\n" +
           (tag.ExecuteFile && !tag.CommandLine.empty()
                ? Format(texts.HelpRuns, {DisplayLines(tag.CommandLine)}) + "\n\n"
                : std::string()) +
           std::string(texts.ExitCodes) + "\n";
}
