#include "cli/CommandLine.h"

#include "engine/ArchiverMisc.h"
#include "engine/ArchiverRoot.h"

#include <charconv>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iostream>

namespace {

using enum TCommand;

struct CommandName {
    std::string_view name;
    std::string_view alias; // one letter, as 7z has them
    TCommand command;
    std::string_view synopsis;
    std::string_view help;
};
constexpr CommandName kCommands[] = {
    {"add", "a", Add, "ARCHIVE PATH...",
     "add files and folders; the archive is created when missing (self-extracting when\n"
     "its name ends in .exe); a name stored already is replaced (see --update, --freshen,\n"
     "--append)"},
    {"list", "l", List, "ARCHIVE [MEMBER...]", "the entries and the totals"},
    {"test", "t", Test, "ARCHIVE [MEMBER...]", "check every block of the entries"},
    {"extract", "x", Extract, "ARCHIVE [MEMBER...]",
     "extract all entries, or the members named (-o DIR, --stdout)"},
    {"delete", "d", Delete, "ARCHIVE MEMBER...", "delete the members named"},
    {"comment", "", Comment, "ARCHIVE [TEXT]",
     "print the comment, or set it (only on an archive without entries)"},
    {"info", "", Info, "ARCHIVE",
     "the header: flags, totals, segment, block size; a self-extracting program's settings"},
    {"sfx", "", Sfx, "ARCHIVE",
     "write a self-extracting copy of ARCHIVE beside it, named NAME.exe (-o NAME)"},
};

std::string_view NameOf(TCommand command) {
    for (const CommandName& c : kCommands)
        if (c.command == command) return c.name;
    return "";
}

// A set of commands as bits, for the commands an option applies to.
class CommandSet {
public:
    CommandSet(std::initializer_list<TCommand> commands) {
        for (TCommand c : commands)
            bits_ |= 1u << static_cast<unsigned>(c);
    }
    bool Contains(TCommand c) const { return (bits_ & (1u << static_cast<unsigned>(c))) != 0; }

private:
    unsigned bits_ = 0;
};

const CommandSet kAll{Add, List, Test, Extract, Delete, Comment, Info, Sfx};
// Options that shape a new archive: add creates one, and so does comment.
const CommandSet kCreating{Add, Comment};
// The settings of a self-extracting file are written when add creates one
// and when sfx makes one.
const CommandSet kSelfExtracting{Add, Sfx};

template <typename T>
struct Choice {
    std::string_view name;
    T value;
};

template <typename T, std::size_t N>
T Choose(const Choice<T> (&choices)[N], std::string_view option, std::string_view value) {
    for (const Choice<T>& c : choices)
        if (c.name == value) return c.value;
    std::string names;
    for (const Choice<T>& c : choices)
        names += (names.empty() ? "" : "|") + std::string(c.name);
    throw EUsage("--" + std::string(option) + " takes " + names + ", not \"" + std::string(value) +
                 "\"");
}

constexpr Choice<TCompressionLevel> kLevels[] = {
    {"max", TCompressionLevel::clMaximum}, {"normal", TCompressionLevel::clNormal},
    {"fast", TCompressionLevel::clFast},   {"superfast", TCompressionLevel::clSuperFast},
    {"none", TCompressionLevel::clNone},
};
constexpr Choice<TPathStorage> kPathStorages[] = {
    {"none", TPathStorage::psNone},
    {"whole", TPathStorage::psWhole},
    {"relative", TPathStorage::psRelative},
};
constexpr Choice<TRestoreAction> kRestoreActions[] = {
    {"ask", TRestoreAction::raAsk},
    {"overwrite", TRestoreAction::raOverwrite},
    {"skip", TRestoreAction::raSkip},
    {"update", TRestoreAction::raUpdate},
    {"existing", TRestoreAction::raExistingOnly},
    {"update-existing", TRestoreAction::raUpdateExisting},
};
constexpr Choice<TErrorAction> kErrorActions[] = {
    {"ask", TErrorAction::eaAsk},
    {"continue", TErrorAction::eaContinue},
    {"abort", TErrorAction::eaAbort},
};
constexpr Choice<TLanguage> kLanguages[] = {
    {"auto", TLanguage::lgAutomatic}, {"en", TLanguage::lgEnglish},
    {"fr", TLanguage::lgFrench},      {"de", TLanguage::lgGerman},
    {"zh", TLanguage::lgChinese},     {"zh-cn", TLanguage::lgChineseGB},
    {"pt", TLanguage::lgPortuguese},  {"it", TLanguage::lgItalian},
    {"ru", TLanguage::lgRussian},     {"es", TLanguage::lgSpanish},
    {"da", TLanguage::lgDanish},      {"nl", TLanguage::lgDutch},
    {"cs", TLanguage::lgCzech},
};

// The stub's overwrite modes, in the order of its list.
constexpr Choice<std::uint8_t> kSfxOverwriteModes[] = {
    {"ask", 0},    {"overwrite", 1}, {"skip", 2},
    {"update", 3}, {"existing", 4},  {"update-existing", 5},
};
// The stub's own numbering of its languages.
constexpr Choice<std::uint8_t> kSfxLanguages[] = {
    {"auto", 0}, {"en", 1}, {"fr", 2}, {"zh", 3}, {"pt", 4},
    {"de", 5},   {"it", 6}, {"ru", 7}, {"es", 8},
};

// BYTES, or a number of KiB, MiB or GiB with K, M or G after it; nullopt for
// any other text.
std::optional<std::int64_t> ParseSize(std::string_view value) {
    std::int64_t number = 0;
    const char* end = value.data() + value.size();
    const auto [rest, error] = std::from_chars(value.data(), end, number);
    if (error != std::errc() || rest == value.data() || number < 0) return std::nullopt;
    const std::string_view suffix(rest, static_cast<std::size_t>(end - rest));
    int shift = 0;
    if (suffix == "K" || suffix == "k")
        shift = 10;
    else if (suffix == "M" || suffix == "m")
        shift = 20;
    else if (suffix == "G" || suffix == "g")
        shift = 30;
    else if (!suffix.empty())
        return std::nullopt;
    if (number > (INT64_MAX >> shift)) return std::nullopt;
    return number << shift;
}

std::int32_t SizeOption(std::string_view option, std::string_view value, std::int64_t least,
                        std::int64_t most) {
    const std::optional<std::int64_t> bytes = ParseSize(value);
    if (!bytes || *bytes < least || *bytes > most)
        throw EUsage("--" + std::string(option) + " takes a number of bytes from " +
                     std::to_string(least) + " to " + std::to_string(most) + ", not \"" +
                     std::string(value) + "\"");
    return static_cast<std::int32_t>(*bytes);
}

// Text for a field of the self-extractor's settings, which holds `width` bytes.
std::string FieldText(std::string_view option, std::string_view value, std::size_t width) {
    if (value.size() > width)
        throw EUsage("--" + std::string(option) + " takes at most " + std::to_string(width) +
                     " bytes");
    return std::string(value);
}

// A switch is on when given; in an options file it may also say yes or no.
bool SwitchValue(std::string_view option, std::string_view value) {
    if (value.empty() || value == "yes") return true;
    if (value == "no") return false;
    throw EUsage("--" + std::string(option) + " takes yes or no, not \"" + std::string(value) +
                 "\"");
}

// A count of threads: 0 (one per core) up to kMaxThreads.
int ThreadsOption(std::string_view value) {
    int n = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error != std::errc() || end != value.data() + value.size() || n < 0 ||
        n > TCliOptions::kMaxThreads)
        throw EUsage("--threads takes a number from 0 to " +
                     std::to_string(TCliOptions::kMaxThreads) + ", not \"" + std::string(value) +
                     "\"");
    return n;
}

void ApplyOptionsFile(TCliOptions& o, const std::string& path);

// The parts of the help, in the order they are shown.
enum class Section {
    General,
    Choosing,
    Adding,
    Creating,
    Segments,
    Extracting,
    Listing,
    SfxSettings
};

struct OptionSpec {
    std::string_view longName;
    char shortName;
    // How the help names the value; empty for a switch.
    std::string_view valueName;
    CommandSet commands;
    Section section;
    std::string_view help;
    std::function<void(TCliOptions&, std::string_view)> apply;

    bool TakesValue() const { return !valueName.empty(); }
};

const CommandSet kChoosing{Add, List, Test, Extract};

const std::vector<OptionSpec>& OptionSpecs() {
    using O = TCliOptions;
    using V = std::string_view;
    using enum Section;
    static const std::vector<OptionSpec> specs = {
        // Any command may need it: a solid archive is unpacked when opened.
        {"key-file", 0, "FILE", kAll, General,
         "the key is the first line of FILE (\"-\": standard input); else it is asked on the "
         "terminal",
         [](O& o, V v) { o.KeyFile = std::string(v); }},
        {"kdf-max", 0, "SIZE", kAll, General,
         "most Argon2id memory an archive's key may take, with any passes (default: the cost of "
         "new archives, 128M and 2 passes); an archive asking for more is refused",
         [](O& o, V v) {
             o.KdfMax =
                 static_cast<std::uint32_t>(SizeOption("kdf-max", v, 8LL << 20, 1LL << 30) / 1024);
         }},
        {"language", 0, "CODE", kAll, General, "en fr de zh zh-cn pt it ru es da nl cs, or auto",
         [](O& o, V v) { o.Language = Choose(kLanguages, "language", v); }},
        {"threads", 0, "N", kAll, General,
         "threads that compress, encrypt and check blocks (default 0: one per core; 1: all on "
         "one thread)",
         [](O& o, V v) { o.Threads = ThreadsOption(v); }},
        {"verbose",
         'v',
         "",
         {Add, Test, Extract, Delete, List},
         General,
         "name each file as it is done (list: as --long)",
         [](O& o, V) { o.Verbose = true; }},
        {"quiet", 'q', "", kAll, General, "print only errors", [](O& o, V) { o.Quiet = true; }},
        {"exclude", 0, "PATTERN", kChoosing, Choosing,
         "leave out the files and members PATTERN matches (may be repeated)",
         [](O& o, V v) { o.Excludes.emplace_back(v); }},
        {"exclude-from", 'X', "FILE", kChoosing, Choosing,
         "leave out what the patterns of FILE match, one a line",
         [](O& o, V v) { o.ExcludeFrom.emplace_back(v); }},
        {"exclude-vcs", 0, "", kChoosing, Choosing,
         "leave out the folders and files of version control (.git, .svn, .hg...)",
         [](O& o, V) {
             o.Excludes.insert(o.Excludes.end(), VcsPatterns().begin(), VcsPatterns().end());
         }},
        {"include", 0, "PATTERN", kChoosing, Choosing,
         "take only the files and members PATTERN matches (may be repeated)",
         [](O& o, V v) { o.Includes.emplace_back(v); }},
        {"files-from",
         'T',
         "FILE",
         {Add, List, Test, Extract, Delete},
         Choosing,
         "the paths or members to take, one a line of FILE (\"-\": standard input)",
         [](O& o, V v) { o.FilesFrom.emplace_back(v); }},
        {"null",
         0,
         "",
         {Add, List, Test, Extract, Delete},
         Choosing,
         "the lines of -T end with a NUL byte (find -print0)",
         [](O& o, V) { o.NullSeparated = true; }},
        {"update",
         'u',
         "",
         {Add},
         Adding,
         "add only files that are not stored or newer than their stored copy, which they "
         "replace",
         [](O& o, V) { o.AddMode = TAddMode::amUpdate; }},
        {"freshen",
         'f',
         "",
         {Add},
         Adding,
         "only replace stored files by newer ones",
         [](O& o, V) { o.AddMode = TAddMode::amFreshen; }},
        {"append",
         0,
         "",
         {Add},
         Adding,
         "store a second entry of a name that is stored already (by default the stored one is "
         "replaced)",
         [](O& o, V) { o.AddMode = TAddMode::amAdd; }},
        {"paths",
         0,
         "HOW",
         {Add},
         Adding,
         "none|whole|relative: which part of a path is stored",
         [](O& o, V v) { o.Paths = Choose(kPathStorages, "paths", v); }},
        {"no-recurse",
         0,
         "",
         {Add},
         Adding,
         "do not add sub-folders",
         [](O& o, V) { o.NoRecurse = true; }},
        {"include-start-dir",
         0,
         "",
         {Add},
         Adding,
         "store the added folder's own name",
         [](O& o, V) { o.IncludeStartDir = true; }},
        {"no-empty-folders",
         0,
         "",
         {Add},
         Adding,
         "do not store empty folders",
         [](O& o, V) { o.NoEmptyFolders = true; }},
        {"filter",
         0,
         "MASK",
         {Add},
         Adding,
         "add only the files of folders whose names match MASK (the window's masks)",
         [](O& o, V v) { o.Filter = std::string(v); }},
        {"level",
         0,
         "LEVEL",
         {Add},
         Adding,
         "max|normal|fast|superfast|none",
         [](O& o, V v) { o.Level = Choose(kLevels, "level", v); }},
        {"encrypt-files",
         0,
         "",
         {Add},
         Adding,
         "encrypt the files added",
         [](O& o, V) { o.EncryptFiles = true; }},
        {"encrypt", 0, "", kCreating, Creating, "encrypt a new archive as a whole",
         [](O& o, V) { o.Encrypt = true; }},
        {"no-compress", 0, "", kCreating, Creating, "create the archive without compression",
         [](O& o, V) { o.NoCompress = true; }},
        {"block-size", 0, "SIZE", kCreating, Creating, "block size of a new archive",
         [](O& o, V v) {
             o.BlockSize = SizeOption("block-size", v, TArchiverRoot::kMinBlockSize,
                                      TArchiverRoot::kMaxBlockSize);
         }},
        {"format", 0, "N", kCreating, Creating,
         "1 (the default: files under 2 GiB, Blowfish, names readable) or 2 (any size; "
         "XChaCha20-Poly1305 with an Argon2id key)",
         [](O& o, V v) {
             if (v != "1" && v != "2")
                 throw EUsage("--format takes 1 or 2, not \"" + std::string(v) + "\"");
             o.Format = v == "1" ? 1 : 2;
         }},
        {"kdf-memory", 0, "SIZE", kCreating, Creating,
         "memory of the Argon2id key derivation of a new format-2 archive (default 128M)",
         [](O& o, V v) {
             o.KdfMemory = static_cast<std::uint32_t>(
                 SizeOption("kdf-memory", v, 8LL << 20, 1LL << 30) / 1024);
         }},
        {"kdf-time", 0, "N", kCreating, Creating,
         "passes of the Argon2id key derivation of a new format-2 archive (default 2)",
         [](O& o, V v) {
             int n = 0;
             const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
             if (error != std::errc() || end != v.data() + v.size() || n < 1 || n > 100)
                 throw EUsage("--kdf-time takes a number from 1 to 100, not \"" + std::string(v) +
                              "\"");
             o.KdfTime = static_cast<std::uint32_t>(n);
         }},
        {"solid", 0, "", kCreating, Creating,
         "create a solid archive: all entries packed together as one",
         [](O& o, V) { o.Solid = true; }},
        {"split",
         0,
         "SIZE",
         {Add},
         Segments,
         "segment files of at most SIZE (at least 3 block sizes); give it again when adding "
         "to a segmented archive",
         [](O& o, V v) { o.SplitSize = SizeOption("split", v, 1, INT_MAX); }},
        {"reserve",
         0,
         "SIZE",
         {Add},
         Segments,
         "with --split: leave SIZE of the first segment "
         "file unused",
         [](O& o, V v) { o.Reserve = SizeOption("reserve", v, 0, INT_MAX); }},
        {"no-spanning",
         0,
         "",
         {Add},
         Segments,
         "never start a new segment file",
         [](O& o, V) { o.NoSpanning = true; }},
        {"single-segment",
         0,
         "",
         {List, Test, Extract, Info},
         Segments,
         "read only the segment file given, not the whole archive",
         [](O& o, V) { o.SingleSegment = true; }},
        {"output",
         'o',
         "DIR",
         {Extract, Sfx},
         Extracting,
         "extract into DIR (default: the current folder); sfx: write the program as DIR, "
         "a name ending in .exe",
         [](O& o, V v) { o.OutputDir = std::string(v); }},
        {"stdout",
         'O',
         "",
         {Extract},
         Extracting,
         "write the data of the files to standard output, nothing else",
         [](O& o, V) { o.ToStdout = true; }},
        {"no-paths",
         0,
         "",
         {Extract},
         Extracting,
         "extract every file into DIR itself",
         [](O& o, V) { o.NoPaths = true; }},
        {"overwrite",
         0,
         "HOW",
         {Extract},
         Extracting,
         "ask|overwrite|skip|update|existing|update-existing",
         [](O& o, V v) { o.Overwrite = Choose(kRestoreActions, "overwrite", v); }},
        {"dereference",
         0,
         "",
         {Add},
         Adding,
         "store what symbolic links lead to instead of the links",
         [](O& o, V) { o.Dereference = true; }},
        {"absolute-links",
         0,
         "",
         {Extract},
         Extracting,
         "restore symbolic links that are absolute or lead out of DIR (else they are skipped "
         "and reported)",
         [](O& o, V) { o.AbsoluteLinks = true; }},
        {"same-permissions",
         'p',
         "",
         {Extract},
         Extracting,
         "restore stored modes whole: setuid, setgid and sticky bits too, and the umask "
         "ignored (always so for root)",
         [](O& o, V) { o.SamePermissions = true; }},
        {"on-error",
         0,
         "HOW",
         {Add, Test, Extract},
         Extracting,
         "ask|continue|abort (default: ask on a terminal, else continue)",
         [](O& o, V v) { o.OnError = Choose(kErrorActions, "on-error", v); }},
        {"long",
         'l',
         "",
         {List},
         Listing,
         "one line per entry as tar tv: mode, size, packed size, date and name",
         [](O& o, V) { o.Long = true; }},
        {"json", 0, "", {List}, Listing, "list as one JSON object", [](O& o, V) { o.Json = true; }},
        {"force",
         0,
         "",
         {Sfx},
         SfxSettings,
         "replace a self-extracting program that exists already",
         [](O& o, V) { o.Force = true; }},
        {"sfx-caption", 0, "TEXT", kSelfExtracting, SfxSettings,
         "title of the extractor's window (at most 60 bytes)",
         [](O& o, V v) { o.Sfx.Caption = FieldText("sfx-caption", v, 60); }},
        {"sfx-dest", 0, "FOLDER", kSelfExtracting, SfxSettings,
         "folder proposed for extracting (at most 80 bytes; default <TD>, a new private folder in "
         "the temporary folder)",
         [](O& o, V v) { o.Sfx.DefaultPath = FieldText("sfx-dest", v, 80); }},
        {"sfx-run", 0, "COMMAND", kSelfExtracting, SfxSettings,
         "run after extracting; \"|\" separates the arguments, <AD> stands for the folder "
         "extracted to (at most 80 bytes)",
         [](O& o, V v) { o.Sfx.CommandLine = FieldText("sfx-run", v, 80); }},
        {"sfx-no-run-choice", 0, "", kSelfExtracting, SfxSettings,
         "run the command without letting the user decline",
         [](O& o, V v) { o.Sfx.NoRunChoice = SwitchValue("sfx-no-run-choice", v); }},
        {"sfx-no-file-choice", 0, "", kSelfExtracting, SfxSettings,
         "extract every entry without letting the user choose",
         [](O& o, V v) { o.Sfx.NoFileChoice = SwitchValue("sfx-no-file-choice", v); }},
        {"sfx-no-overwrite-choice", 0, "", kSelfExtracting, SfxSettings,
         "do not let the user change the overwrite mode",
         [](O& o, V v) { o.Sfx.NoOverwriteChoice = SwitchValue("sfx-no-overwrite-choice", v); }},
        {"sfx-overwrite", 0, "HOW", kSelfExtracting, SfxSettings,
         "ask|overwrite|skip|update|existing|update-existing (default ask)",
         [](O& o, V v) { o.Sfx.OverwriteMode = Choose(kSfxOverwriteModes, "sfx-overwrite", v); }},
        {"sfx-language", 0, "CODE", kSelfExtracting, SfxSettings,
         "auto en fr zh pt de it ru es (default: as --language)",
         [](O& o, V v) { o.Sfx.Language = Choose(kSfxLanguages, "sfx-language", v); }},
        // The comments travel in the archive comment, which only a new archive takes.
        {"sfx-comment-before",
         0,
         "TEXT",
         {Add},
         SfxSettings,
         "shown before extracting (add only)",
         [](O& o, V v) { o.Sfx.CommentBefore = std::string(v); }},
        {"sfx-comment-after",
         0,
         "TEXT",
         {Add},
         SfxSettings,
         "shown after extracting (add only)",
         [](O& o, V v) { o.Sfx.CommentAfter = std::string(v); }},
        {"sfx-options", 0, "FILE", kSelfExtracting, SfxSettings,
         "KEY=VALUE lines, KEY a setting above without \"--sfx-\" (caption=My tools); switches "
         "take yes or no; \"#\" starts a remark",
         [](O& o, V v) { ApplyOptionsFile(o, std::string(v)); }},
    };
    return specs;
}

const OptionSpec* FindLong(std::string_view name) {
    for (const OptionSpec& s : OptionSpecs())
        if (s.longName == name) return &s;
    return nullptr;
}

const OptionSpec* FindShort(char name) {
    for (const OptionSpec& s : OptionSpecs())
        if (s.shortName != 0 && s.shortName == name) return &s;
    return nullptr;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// KEY=VALUE lines, each KEY an --sfx- option without "--sfx-"; empty lines and
// lines starting with "#" are skipped. Applied as if given at its place on
// the command line.
void ApplyOptionsFile(TCliOptions& o, const std::string& path) {
    std::ifstream in(path);
    if (!in || std::filesystem::is_directory(path))
        throw EUsage(path + ": the options file cannot be read");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.ends_with('\r')) line.pop_back();
        const std::string_view text = Trimmed(line);
        if (text.empty() || text.front() == '#') continue;
        const std::size_t eq = text.find('=');
        const std::string key(Trimmed(text.substr(0, eq)));
        const std::string value(eq == std::string_view::npos ? "" : Trimmed(text.substr(eq + 1)));
        const std::string where = path + ":" + std::to_string(number) + ": ";
        const OptionSpec* spec = FindLong("sfx-" + key);
        if (spec == nullptr || key == "options")
            throw EUsage(where + "unknown setting \"" + key + "\"");
        if (!spec->commands.Contains(o.Command))
            throw EUsage(where + key + " does not apply to " + std::string(NameOf(o.Command)));
        if (spec->TakesValue() && eq == std::string_view::npos)
            throw EUsage(where + key + " needs a value");
        try {
            spec->apply(o, value);
        } catch (const EUsage& e) {
            throw EUsage(where + e.what());
        }
    }
}

struct GivenOption {
    const OptionSpec* spec;
    std::string spelling; // as typed, for messages
    std::string value;
};

// Splits the arguments into options and operands.
class Scanner {
public:
    explicit Scanner(const std::vector<std::string>& args) : args_(args) {}

    bool help = false;
    bool version = false;
    std::vector<GivenOption> options;
    std::vector<std::string> operands;

    void Run() {
        bool optionsEnded = false;
        for (index_ = 0; index_ < args_.size(); ++index_) {
            const std::string& arg = args_[index_];
            if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-')
                operands.push_back(arg);
            else if (arg == "--")
                optionsEnded = true;
            else if (arg.starts_with("--"))
                Long(arg);
            else
                Short(arg);
        }
    }

private:
    void Long(const std::string& arg) {
        const std::size_t eq = arg.find('=');
        const std::string name = arg.substr(2, eq == std::string::npos ? eq : eq - 2);
        if (name == "help") {
            help = true;
            return;
        }
        if (name == "version") {
            version = true;
            return;
        }
        const OptionSpec* spec = FindLong(name);
        if (spec == nullptr) throw EUsage("unknown option --" + name);
        const std::string spelling = "--" + name;
        if (!spec->TakesValue()) {
            if (eq != std::string::npos) throw EUsage(spelling + " takes no value");
            options.push_back({spec, spelling, ""});
        } else if (eq != std::string::npos) {
            options.push_back({spec, spelling, arg.substr(eq + 1)});
        } else {
            options.push_back({spec, spelling, NextValue(spelling)});
        }
    }

    // One or more switches ("-qv"), the last of which may take a value: the
    // rest of the argument ("-oDIR") or the next one ("-qo DIR").
    void Short(const std::string& arg) {
        for (std::size_t i = 1; i < arg.size(); ++i) {
            if (arg[i] == 'h') {
                help = true;
                continue;
            }
            const OptionSpec* spec = FindShort(arg[i]);
            const std::string spelling = std::string("-") + arg[i];
            if (spec == nullptr) throw EUsage("unknown option " + spelling);
            if (!spec->TakesValue()) {
                options.push_back({spec, spelling, ""});
                continue;
            }
            options.push_back(
                {spec, spelling, i + 1 < arg.size() ? arg.substr(i + 1) : NextValue(spelling)});
            return;
        }
    }

    std::string NextValue(const std::string& spelling) {
        if (index_ + 1 >= args_.size()) throw EUsage(spelling + " needs a value");
        return args_[++index_];
    }

    const std::vector<std::string>& args_;
    std::size_t index_ = 0;
};

TCommand FindCommand(const std::string& name) {
    for (const CommandName& c : kCommands)
        if (c.name == name || c.alias == name) return c.command;
    throw EUsage("unknown command \"" + name + "\"");
}

void CheckOperands(const TCliOptions& o) {
    const std::string command(NameOf(o.Command));
    const std::size_t n = o.Operands.size();
    switch (o.Command) {
    case Add:
        if (n == 0 && o.FilesFrom.empty()) throw EUsage("add needs at least one PATH");
        for (const std::string& path : o.Operands)
            if (path == "-")
                throw EUsage("add cannot read a file from standard input: an entry states its "
                             "size before its data; save it to a file first");
        break;
    case Delete:
        // Never every member for want of one: an empty -T list deletes nothing.
        if (n == 0)
            throw EUsage(o.FilesFrom.empty() ? "delete needs at least one MEMBER"
                                             : "delete needs at least one MEMBER; the -T list "
                                               "gave none");
        break;
    case Comment:
        if (n > 1) throw EUsage("comment takes one TEXT: put it in quotes");
        break;
    case Info:
    case Sfx:
        if (n > 0) throw EUsage(command + " takes no argument after ARCHIVE");
        break;
    case List:
    case Test:
    case Extract:
        break;
    }
    for (const std::string& pattern : o.Operands)
        if (pattern.empty() && o.Command != Comment) throw EUsage("an empty name matches nothing");
}

// The items of a list file: lines, or with --null NUL-terminated names;
// empty ones are skipped. "-" is standard input.
std::vector<std::string> ReadList(const std::string& path, bool nullSeparated) {
    std::ifstream file;
    if (path != "-") {
        file.open(path, std::ios::binary);
        if (!file || std::filesystem::is_directory(path))
            throw EUsage(path + ": the list cannot be read");
    }
    std::istream& in = path == "-" ? std::cin : file;
    std::vector<std::string> items;
    std::string item;
    while (std::getline(in, item, nullSeparated ? '\0' : '\n'))
        if (!item.empty()) items.push_back(item);
    if (in.bad()) throw EUsage(path + ": the list cannot be read");
    return items;
}

// Reads the lists of -T and --exclude-from, and checks what they share.
void ReadLists(TCliOptions& o) {
    int fromStandardInput = o.KeyFile == "-" ? 1 : 0;
    for (const std::string& path : o.FilesFrom) {
        fromStandardInput += path == "-";
        for (std::string& item : ReadList(path, o.NullSeparated))
            o.Operands.push_back(std::move(item));
    }
    for (const std::string& path : o.ExcludeFrom) {
        fromStandardInput += path == "-";
        for (std::string& line : ReadList(path, false)) {
            if (line.ends_with('\r')) line.pop_back();
            if (!line.empty()) o.Excludes.push_back(std::move(line));
        }
    }
    if (fromStandardInput > 1)
        throw EUsage("standard input (\"-\") can give only one of the key, the -T list and the "
                     "--exclude-from list");
}

} // namespace

std::string SfxOverwriteModeName(std::uint8_t mode) {
    for (const Choice<std::uint8_t>& c : kSfxOverwriteModes)
        if (c.value == mode) return std::string(c.name);
    return std::string(kSfxOverwriteModes[0].name);
}

std::optional<TLanguage> LanguageForCode(std::string_view code) {
    for (const Choice<TLanguage>& c : kLanguages)
        if (c.name == code) return c.value;
    return std::nullopt;
}

TParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    Scanner scanner(args);
    scanner.Run();
    TParsedCommandLine parsed;
    std::vector<std::string>& operands = scanner.operands;
    const bool helpCommand = !operands.empty() && operands[0] == "help";
    if (scanner.help || helpCommand) {
        parsed.Action = TCliAction::Help;
        const std::size_t named = helpCommand ? 1 : 0;
        if (operands.size() > named) parsed.HelpOn = FindCommand(operands[named]);
        return parsed;
    }
    if (scanner.version) {
        parsed.Action = TCliAction::Version;
        return parsed;
    }
    if (operands.empty()) throw EUsage("no command given");
    TCliOptions& o = parsed.Options;
    o.Command = FindCommand(operands[0]);
    if (operands.size() < 2) throw EUsage(operands[0] + " needs an ARCHIVE");
    o.Archive = operands[1];
    o.Operands.assign(operands.begin() + 2, operands.end());
    for (const GivenOption& given : scanner.options) {
        if (!given.spec->commands.Contains(o.Command))
            throw EUsage(given.spelling + " does not apply to " + std::string(NameOf(o.Command)));
        given.spec->apply(o, given.value);
    }
    ReadLists(o);
    CheckOperands(o);
    // The reserve is a part of the segment size.
    if (o.Reserve && !o.SplitSize) throw EUsage("--reserve needs --split");
    if (o.Command == Sfx && o.OutputDir && !IsExeFile(*o.OutputDir))
        throw EUsage("-o: the name of a self-extracting program ends in .exe, so that it is "
                     "known as one");
    return parsed;
}

namespace {

constexpr std::string_view kSectionTitles[] = {
    "General",        "Choosing files and members (PATTERN: see Patterns)",
    "Adding (add)",   "Creating archives (add, comment)",
    "Segments",       "Extracting (extract; -o also sfx)",
    "Listing (list)", "Self-extracting archives (sfx, and add creating NAME.exe)",
};

constexpr std::size_t kHelpColumn = 30;
constexpr std::size_t kHelpWidth = 92;

// The words of text in lines of at most kHelpWidth characters, each but the
// first indented to kHelpColumn.
std::string Wrapped(std::string_view text) {
    std::string out;
    std::size_t lineLength = kHelpColumn;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        if (lineLength > kHelpColumn && lineLength + 1 + word.size() > kHelpWidth) {
            out += "\n" + std::string(kHelpColumn, ' ');
            lineLength = kHelpColumn;
        } else if (lineLength > kHelpColumn) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
        start = end + 1;
    }
    return out + "\n";
}

// "  -o, --output DIR       text", the text on a line of its own when the
// option is too long to leave room for it.
std::string OptionLine(const OptionSpec& spec) {
    std::string left = "  ";
    left += spec.shortName != 0 ? std::string("-") + spec.shortName + ", " : std::string("    ");
    left += "--" + std::string(spec.longName);
    if (spec.TakesValue()) left += " " + std::string(spec.valueName);
    if (left.size() + 1 > kHelpColumn)
        return left + "\n" + std::string(kHelpColumn, ' ') + Wrapped(spec.help);
    return left + std::string(kHelpColumn - left.size(), ' ') + Wrapped(spec.help);
}

std::string OptionsOf(Section section, const std::function<bool(const OptionSpec&)>& shown) {
    std::string text;
    for (const OptionSpec& spec : OptionSpecs())
        if (spec.section == section && shown(spec)) text += OptionLine(spec);
    return text;
}

constexpr std::string_view kPatterns =
    R"(Patterns: "*" any characters, "?" one character, "[a-z]" one of a set, "\" takes the
next character as it is; none of them matches "/", and letter case counts. A plain
name is that member, or everything below it when it is a folder. A pattern without
"/" matches the name of a file or folder at any depth ("*.c" matches src/main.c); one
with "/" matches from the archive's root ("src/*.c"). A MEMBER that matches nothing
is an error; delete then deletes nothing.
)";

constexpr std::string_view kExitStatus =
    R"(Exit status: 0 done; 1 done, but some files failed or were left out (each is named);
2 a fatal error: bad usage, a member not found, a command that stopped; 3 the archive
cannot be used (also a missing segment); 4 a question had no answer (no terminal to
ask, or cancelled); 130 interrupted.
)";

std::string CommandLineOf(const CommandName& c) {
    std::string line = "  " + std::string(c.name) + " " + std::string(c.synopsis);
    if (!c.alias.empty()) line += "   (or " + std::string(c.alias) + ")";
    return line;
}

// Help lines start at this column; text that ends in "\n" goes on below.
std::string Indented(std::string_view text, std::size_t column) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        out += std::string(column, ' ') + std::string(text.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return out;
}

} // namespace

const std::vector<std::string>& VcsPatterns() {
    static const std::vector<std::string> patterns = {
        "CVS",        ".cvsignore",     "RCS",          "SCCS",      ".git",
        ".gitignore", ".gitattributes", ".gitmodules",  ".svn",      ".arch-ids",
        "{arch}",     "=RELEASE-ID",    "=meta-update", "=update",   ".bzr",
        ".bzrignore", ".bzrtags",       ".hg",          ".hgignore", ".hgtags",
        "_darcs",
    };
    return patterns;
}

std::string UsageText() {
    std::string text = "Usage: zyk COMMAND ARCHIVE [ARGUMENTS] [OPTIONS]\n"
                       "       zyk help [COMMAND]\n"
                       "Velmora File Encryption command-line archiver.\n\nCommands:\n";
    for (const CommandName& c : kCommands)
        text += CommandLineOf(c) + "\n" + Indented(c.help, 6);
    text += R"(
A segmented archive is NAME.zyk, NAME-002.zyk, NAME-003.zyk...: list, test, extract and info
take any of its segment files. A segment that is not beside it is asked for on a terminal.
)";
    for (std::size_t i = 0; i < std::size(kSectionTitles); ++i) {
        text += "\n" + std::string(kSectionTitles[i]) + ":\n";
        if (i == 0) {
            text += "  -h, --help                    help on all commands, or with one: on it\n";
            text += "      --version                 the version\n";
        }
        text += OptionsOf(static_cast<Section>(i), [](const OptionSpec&) { return true; });
    }
    text +=
        "\nSIZE: bytes, or a number of KiB, MiB or GiB with K, M or G after it (64K, 1M, 2G).\n";
    text += "\n" + std::string(kPatterns) + "\n" + std::string(kExitStatus);
    return text;
}

std::string CommandHelpText(TCommand command) {
    const CommandName* found = &kCommands[0];
    for (const CommandName& c : kCommands)
        if (c.command == command) found = &c;
    std::string text = "Usage: zyk " + std::string(found->name) + " " +
                       std::string(found->synopsis) + " [OPTIONS]\n" +
                       (found->alias.empty() ? ""
                                             : "       zyk " + std::string(found->alias) + " " +
                                                   std::string(found->synopsis) + " [OPTIONS]\n") +
                       Indented(found->help, 2) + "\nOptions:\n";
    for (std::size_t i = 0; i < std::size(kSectionTitles); ++i)
        text += OptionsOf(static_cast<Section>(i),
                          [command](const OptionSpec& s) { return s.commands.Contains(command); });
    if (CommandSet{Add, List, Test, Extract, Delete}.Contains(command))
        text += "\n" + std::string(kPatterns);
    return text + "\n" + std::string(kExitStatus);
}
