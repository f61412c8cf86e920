#pragma once

#include "engine/ArchiveTypes.h"

#include <array>
#include <cstdint>
#include <string_view>

// The stub's own messages in one of its eight languages (UTF-8). Texts with
// "%s" or "%d" are patterns for Format.
struct TStubTexts {
    std::string_view WrongSize;
    std::string_view NoArchive;
    std::string_view CannotOpen; // %s the reason
    std::string_view ExtractTo;
    std::string_view FilesToExtract;
    std::string_view WhenFileExists;
    // The overwrite modes in the order of the settings record's index.
    std::array<std::string_view, 6> Modes;
    std::string_view Choice;
    std::string_view ExecuteFile;
    std::string_view Extracted;    // %s folder, %d count
    std::string_view NotExtracted; // %d count
    std::string_view Cancelled;
    std::string_view NoTerminal;
    std::string_view NoKeyTerminal;      // a key is needed and --yes was given
    std::string_view NotRun;             // %s program
    std::string_view CannotRun;          // %s program, %s reason
    std::string_view CommandFailed;      // %s program, %d exit code
    std::string_view CommandKilled;      // %s program, %d signal
    std::string_view UnknownOption;      // %s
    std::string_view MissingValue;       // %s
    std::string_view BadMode;            // %s
    std::string_view BadKeyFile;         // %s
    std::string_view UnexpectedArgument; // %s
    std::string_view SeeHelp;
    std::string_view Usage; // %s program name
    std::string_view Purpose;
    std::string_view HelpDest;
    std::string_view HelpYes;
    std::string_view HelpOverwrite; // %s the mode names
    std::string_view HelpKeyFile;
    std::string_view HelpHelp;
    std::string_view ExitCodes;
    // The command the program runs after extracting, for --help.
    std::string_view HelpRuns;
};

// The stub's language numbers are those of the settings record (kSfxLanguages).
inline constexpr std::uint8_t kStubAutomatic = 0;
inline constexpr std::uint8_t kStubEnglish = 1;

// The language to use for a settings record's SFXLanguage: automatic takes
// the user's locale; a number the stub does not know gives English.
std::uint8_t ResolveStubLanguage(std::uint8_t sfxLanguage);

// The texts of a resolved language.
const TStubTexts& StubTexts(std::uint8_t language);

// The archive component's language for the same texts, so that its own
// questions (keys, overwriting) speak the stub's language.
TLanguage EngineLanguageOf(std::uint8_t language);
