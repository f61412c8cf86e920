#pragma once

#include "cli/ZykTexts.h"
#include "engine/ArchiveTypes.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum class TCommand { Add, List, Test, Extract, Delete, Comment, Info, Sfx };

// The settings of a new self-extracting file; what is not given keeps the
// generator's default.
struct TSfxOptions {
    std::optional<std::string> Caption;
    std::optional<std::string> DefaultPath;
    std::optional<std::string> CommandLine;
    bool NoRunChoice = false;
    bool NoFileChoice = false;
    bool NoOverwriteChoice = false;
    std::optional<std::uint8_t> OverwriteMode; // index into the stub's six modes
    std::optional<std::uint8_t> Language;      // the stub's numbering: 0 automatic, 1 English...
    // Shown by the stub before and after extracting; empty: none.
    std::string CommentBefore;
    std::string CommentAfter;

    bool operator==(const TSfxOptions&) const = default;
};

// Everything the command line says, checked; defaults are the engine's own
// where a field is empty.
struct TCliOptions {
    TCommand Command = TCommand::List;
    // "-": standard input, or for add standard output.
    std::string Archive;
    // How messages name the archive when Archive is a copy of it; empty: as Archive.
    std::string ArchiveShownAs;
    const std::string& ShownArchive() const {
        return ArchiveShownAs.empty() ? Archive : ArchiveShownAs;
    }
    // PATH... for add, MEMBER... patterns for list, test, extract and
    // delete (with the lines of -T files after them), TEXT for comment.
    std::vector<std::string> Operands;
    // add: the folder each PATH of Operands is read in (-C DIR before it;
    // the lines of -T take the last); empty for the current folder.
    std::vector<std::string> PathFolders;
    // The files of -T and --exclude-from; ParseCommandLine has read them
    // into Operands and Excludes, with --null known.
    std::vector<std::string> FilesFrom;
    std::vector<std::string> ExcludeFrom;
    bool NullSeparated = false;
    // Patterns that leave members or files out (--exclude, --exclude-from,
    // --exclude-vcs), and that only take those they match (--include).
    std::vector<std::string> Excludes;
    std::vector<std::string> Includes;
    // What to do with a name that is stored already; nullopt: replace it.
    std::optional<TAddMode> AddMode;
    // Standard output carries data: extract --stdout, add to "-".
    bool ToStdout = false;
    bool Verbose = false;
    bool Long = false;
    bool Force = false;

    std::optional<std::string> KeyFile;
    bool Encrypt = false;
    bool EncryptFiles = false;
    std::optional<TCompressionLevel> Level;
    // --level N: the codec's own level.
    std::optional<int> CodecLevel;
    std::optional<TCodec> Codec;
    bool NoCompress = false;
    std::optional<std::int32_t> BlockSize;
    std::optional<int> Format;
    // Argon2id costs of a new format-2 archive: KiB and passes.
    std::optional<std::uint32_t> KdfMemory;
    std::optional<std::uint32_t> KdfTime;
    std::optional<std::uint32_t> KdfMax; // KiB
    // nullopt: the paths as typed, as tar stores them.
    std::optional<TPathStorage> Paths;
    bool NoRecurse = false;
    bool IncludeStartDir = false;
    bool NoEmptyFolders = false;
    std::optional<std::string> Filter;
    bool NoPaths = false;
    // extract: the destination folder; sfx: the program to write.
    std::optional<std::string> OutputDir;
    std::optional<TRestoreAction> Overwrite;
    bool SamePermissions = false;
    bool AbsoluteLinks = false;
    bool Dereference = false;
    std::optional<TErrorAction> OnError;
    TLanguage Language = TLanguage::lgAutomatic;
    bool Json = false;
    bool Quiet = false;
    static constexpr int kMaxThreads = 256;
    // Block threads: 0 for one per core.
    int Threads = 0;
    std::optional<std::int64_t> MemoryBudget; // bytes

    std::optional<std::int32_t> SplitSize;
    std::optional<std::int32_t> Reserve;
    bool NoSpanning = false;
    bool Solid = false;
    bool SingleSegment = false;
    TSfxOptions Sfx;
};

enum class TCliAction { Run, Help, Version };

struct TParsedCommandLine {
    TCliAction Action = TCliAction::Run;
    TCliOptions Options;
    // Help on one command ("zyk help add", "zyk add --help"); nullopt: on all.
    std::optional<TCommand> HelpOn;
};

// A command line that does not say what to do; the message names the fault.
class EUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name. Options may stand anywhere
// (-C DIR of add: before the PATHs it is for); short ones may be combined
// ("-qvo DIR"); "--" ends them; later ones win, also over the settings of an
// --sfx-options file; -h after a command is refused, tar's -h being
// --dereference. The files of
// --sfx-options, --exclude-from and -T are read here ("-T -": standard
// input). Raises EUsage.
TParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// zyk's texts in the language of the last command line parsed: its
// --language, else the user's.
const TZykTexts& UsageTexts();
// That language, never lgAutomatic.
TLanguage UsageLanguage();

// The language for a --language code: en fr de zh zh-cn pt it ru es da nl cs,
// or auto; nullopt for any other.
std::optional<TLanguage> LanguageForCode(std::string_view code);

// The --sfx-overwrite name of the stub's overwrite mode; "ask" for an
// unknown one, which the stub takes as ask too.
std::string SfxOverwriteModeName(std::uint8_t mode);

// The text of -h/--help and "zyk help".
std::string UsageText();
// The text of "zyk help COMMAND": its synopsis and the options it takes.
std::string CommandHelpText(TCommand command);

// The patterns of --exclude-vcs: the folders and files of version control
// systems, as tar leaves them out.
const std::vector<std::string>& VcsPatterns();
