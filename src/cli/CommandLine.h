#pragma once

#include "engine/ArchiveTypes.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum class TCommand { Add, List, Test, Extract, Delete, Comment, Info };

// Everything the command line says, checked; defaults are the engine's own
// where a field is empty.
struct TCliOptions {
    TCommand Command = TCommand::List;
    std::string Archive;
    // PATH... for add, MASK... for extract and delete, TEXT for comment.
    std::vector<std::string> Operands;

    std::optional<std::string> KeyFile;
    bool Encrypt = false;
    bool EncryptFiles = false;
    std::optional<TCompressionLevel> Level;
    bool NoCompress = false;
    std::optional<std::int32_t> BlockSize;
    std::optional<TPathStorage> Paths;
    bool NoRecurse = false;
    bool IncludeStartDir = false;
    bool NoEmptyFolders = false;
    std::optional<std::string> Filter;
    bool NoPaths = false;
    std::optional<std::string> OutputDir;
    std::optional<TRestoreAction> Overwrite;
    std::optional<TErrorAction> OnError;
    TLanguage Language = TLanguage::lgAutomatic;
    bool Json = false;
    bool Quiet = false;
};

enum class TCliAction { Run, Help, Version };

struct TParsedCommandLine {
    TCliAction Action = TCliAction::Run;
    TCliOptions Options;
};

// A command line that does not say what to do; the message names the fault.
class EUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name. Options may stand anywhere;
// "--" ends them. Raises EUsage.
TParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The language for a --language code: en fr de zh zh-cn pt it ru es da nl cs,
// or auto; nullopt for any other.
std::optional<TLanguage> LanguageForCode(std::string_view code);

// The text of -h/--help.
std::string UsageText();
