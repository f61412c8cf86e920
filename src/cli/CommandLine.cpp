#include "cli/CommandLine.h"

#include "engine/ArchiverRoot.h"

#include <charconv>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>

namespace {

using enum TCommand;

struct CommandName {
    std::string_view name;
    TCommand command;
};
constexpr CommandName kCommands[] = {
    {"add", Add},       {"list", List},       {"test", Test}, {"extract", Extract},
    {"delete", Delete}, {"comment", Comment}, {"info", Info}, {"sfx", Sfx},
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

struct OptionSpec {
    std::string_view longName;
    char shortName;
    bool takesValue;
    CommandSet commands;
    std::function<void(TCliOptions&, std::string_view)> apply;
};

const std::vector<OptionSpec>& OptionSpecs() {
    using O = TCliOptions;
    using V = std::string_view;
    static const std::vector<OptionSpec> specs = {
        // Any command may need it: a solid archive is unpacked when opened.
        {"key-file", 0, true, kAll, [](O& o, V v) { o.KeyFile = std::string(v); }},
        {"encrypt", 0, false, kCreating, [](O& o, V) { o.Encrypt = true; }},
        {"encrypt-files", 0, false, {Add}, [](O& o, V) { o.EncryptFiles = true; }},
        {"level", 0, true, {Add}, [](O& o, V v) { o.Level = Choose(kLevels, "level", v); }},
        {"no-compress", 0, false, kCreating, [](O& o, V) { o.NoCompress = true; }},
        {"block-size", 0, true, kCreating,
         [](O& o, V v) {
             o.BlockSize = SizeOption("block-size", v, TArchiverRoot::kMinBlockSize,
                                      TArchiverRoot::kMaxBlockSize);
         }},
        {"solid", 0, false, kCreating, [](O& o, V) { o.Solid = true; }},
        {"split",
         0,
         true,
         {Add},
         [](O& o, V v) { o.SplitSize = SizeOption("split", v, 1, INT_MAX); }},
        {"reserve",
         0,
         true,
         {Add},
         [](O& o, V v) { o.Reserve = SizeOption("reserve", v, 0, INT_MAX); }},
        {"no-spanning", 0, false, {Add}, [](O& o, V) { o.NoSpanning = true; }},
        {"single-segment",
         0,
         false,
         {List, Test, Extract, Info},
         [](O& o, V) { o.SingleSegment = true; }},
        {"paths", 0, true, {Add}, [](O& o, V v) { o.Paths = Choose(kPathStorages, "paths", v); }},
        {"no-recurse", 0, false, {Add}, [](O& o, V) { o.NoRecurse = true; }},
        {"include-start-dir", 0, false, {Add}, [](O& o, V) { o.IncludeStartDir = true; }},
        {"no-empty-folders", 0, false, {Add}, [](O& o, V) { o.NoEmptyFolders = true; }},
        {"filter", 0, true, {Add}, [](O& o, V v) { o.Filter = std::string(v); }},
        {"no-paths", 0, false, {Extract}, [](O& o, V) { o.NoPaths = true; }},
        {"output", 'o', true, {Extract}, [](O& o, V v) { o.OutputDir = std::string(v); }},
        {"overwrite",
         0,
         true,
         {Extract},
         [](O& o, V v) { o.Overwrite = Choose(kRestoreActions, "overwrite", v); }},
        {"dereference", 0, false, {Add}, [](O& o, V) { o.Dereference = true; }},
        {"absolute-links", 0, false, {Extract}, [](O& o, V) { o.AbsoluteLinks = true; }},
        {"same-permissions", 'p', false, {Extract}, [](O& o, V) { o.SamePermissions = true; }},
        {"on-error",
         0,
         true,
         {Add, Test, Extract},
         [](O& o, V v) { o.OnError = Choose(kErrorActions, "on-error", v); }},
        {"json", 0, false, {List}, [](O& o, V) { o.Json = true; }},
        {"language", 0, true, kAll,
         [](O& o, V v) { o.Language = Choose(kLanguages, "language", v); }},
        {"quiet", 'q', false, kAll, [](O& o, V) { o.Quiet = true; }},
        {"threads", 0, true, kAll, [](O& o, V v) { o.Threads = ThreadsOption(v); }},
        {"sfx-caption", 0, true, kSelfExtracting,
         [](O& o, V v) { o.Sfx.Caption = FieldText("sfx-caption", v, 60); }},
        {"sfx-dest", 0, true, kSelfExtracting,
         [](O& o, V v) { o.Sfx.DefaultPath = FieldText("sfx-dest", v, 80); }},
        {"sfx-run", 0, true, kSelfExtracting,
         [](O& o, V v) { o.Sfx.CommandLine = FieldText("sfx-run", v, 80); }},
        {"sfx-no-run-choice", 0, false, kSelfExtracting,
         [](O& o, V v) { o.Sfx.NoRunChoice = SwitchValue("sfx-no-run-choice", v); }},
        {"sfx-no-file-choice", 0, false, kSelfExtracting,
         [](O& o, V v) { o.Sfx.NoFileChoice = SwitchValue("sfx-no-file-choice", v); }},
        {"sfx-no-overwrite-choice", 0, false, kSelfExtracting,
         [](O& o, V v) { o.Sfx.NoOverwriteChoice = SwitchValue("sfx-no-overwrite-choice", v); }},
        {"sfx-overwrite", 0, true, kSelfExtracting,
         [](O& o, V v) { o.Sfx.OverwriteMode = Choose(kSfxOverwriteModes, "sfx-overwrite", v); }},
        {"sfx-language", 0, true, kSelfExtracting,
         [](O& o, V v) { o.Sfx.Language = Choose(kSfxLanguages, "sfx-language", v); }},
        // The comments travel in the archive comment, which only a new archive takes.
        {"sfx-comment-before",
         0,
         true,
         {Add},
         [](O& o, V v) { o.Sfx.CommentBefore = std::string(v); }},
        {"sfx-comment-after",
         0,
         true,
         {Add},
         [](O& o, V v) { o.Sfx.CommentAfter = std::string(v); }},
        {"sfx-options", 0, true, kSelfExtracting,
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
        if (spec->takesValue && eq == std::string_view::npos)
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
        if (!spec->takesValue) {
            if (eq != std::string::npos) throw EUsage(spelling + " takes no value");
            options.push_back({spec, spelling, ""});
        } else if (eq != std::string::npos) {
            options.push_back({spec, spelling, arg.substr(eq + 1)});
        } else {
            options.push_back({spec, spelling, NextValue(spelling)});
        }
    }

    void Short(const std::string& arg) {
        if (arg == "-h") {
            help = true;
            return;
        }
        const OptionSpec* spec = FindShort(arg[1]);
        const std::string spelling = arg.substr(0, 2);
        if (spec == nullptr) throw EUsage("unknown option " + spelling);
        if (!spec->takesValue) {
            if (arg.size() > 2) throw EUsage("unknown option " + arg);
            options.push_back({spec, spelling, ""});
        } else {
            options.push_back(
                {spec, spelling, arg.size() > 2 ? arg.substr(2) : NextValue(spelling)});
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
        if (c.name == name) return c.command;
    throw EUsage("unknown command \"" + name + "\"");
}

void CheckOperands(const TCliOptions& o) {
    const std::string command(NameOf(o.Command));
    const std::size_t n = o.Operands.size();
    switch (o.Command) {
    case Add:
        if (n == 0) throw EUsage("add needs at least one PATH");
        break;
    case Delete:
        if (n == 0) throw EUsage("delete needs at least one MASK");
        break;
    case Comment:
        if (n > 1) throw EUsage("comment takes one TEXT: put it in quotes");
        break;
    case List:
    case Test:
    case Info:
    case Sfx:
        if (n > 0) throw EUsage(command + " takes no argument after ARCHIVE");
        break;
    case Extract:
        break;
    }
}

} // namespace

std::optional<TLanguage> LanguageForCode(std::string_view code) {
    for (const Choice<TLanguage>& c : kLanguages)
        if (c.name == code) return c.value;
    return std::nullopt;
}

TParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    Scanner scanner(args);
    scanner.Run();
    TParsedCommandLine parsed;
    if (scanner.help) {
        parsed.Action = TCliAction::Help;
        return parsed;
    }
    if (scanner.version) {
        parsed.Action = TCliAction::Version;
        return parsed;
    }
    std::vector<std::string>& operands = scanner.operands;
    if (operands.empty()) throw EUsage("no command given");
    TCliOptions& o = parsed.Options;
    o.Command = FindCommand(operands[0]);
    if (operands.size() < 2) throw EUsage(operands[0] + " needs an ARCHIVE");
    o.Archive = operands[1];
    o.Operands.assign(operands.begin() + 2, operands.end());
    CheckOperands(o);
    for (const GivenOption& given : scanner.options) {
        if (!given.spec->commands.Contains(o.Command))
            throw EUsage(given.spelling + " does not apply to " + std::string(NameOf(o.Command)));
        given.spec->apply(o, given.value);
    }
    // The reserve is a part of the segment size.
    if (o.Reserve && !o.SplitSize) throw EUsage("--reserve needs --split");
    return parsed;
}

std::string UsageText() {
    return R"(Usage: zyk COMMAND ARCHIVE [ARGUMENTS] [OPTIONS]
Velmora File Encryption command-line archiver.

Commands:
  add ARCHIVE PATH...          add files and folders; the archive is created when missing,
                               as a self-extracting archive when its name ends in .exe
  list ARCHIVE [--json]        entries and totals
  test ARCHIVE                 check every block
  extract ARCHIVE [-o DIR] [MASK...]
                               extract all entries, or those whose file name matches a mask
  delete ARCHIVE MASK...       delete the entries whose file name matches a mask
  comment ARCHIVE [TEXT]       print the comment, or set it (only on an archive without entries)
  info ARCHIVE                 the header: flags, totals, segment, block size
  sfx ARCHIVE                  write a self-extracting copy of ARCHIVE beside it, named NAME.exe

Masks: "*" any characters, "?" one character; with either, letter case is ignored.

A segmented archive is NAME.zyk, NAME-002.zyk, NAME-003.zyk...: list, test, extract and info
take any of its segment files. A segment that is not beside it is asked for on a terminal.

Options:
  --key-file FILE        the key is the first line of FILE (else it is asked on the terminal)
  --encrypt              encrypt a new archive as a whole
  --encrypt-files        encrypt the files added
  --level LEVEL          max|normal|fast|superfast|none
  --no-compress          create the archive without compression
  --block-size SIZE      block size of a new archive
  --solid                create a solid archive: all entries packed together as one
  --split SIZE           segment files of at most SIZE (at least 3 block sizes); give it
                         again when adding to a segmented archive
  --reserve SIZE         with --split: leave SIZE of the first segment file unused
  --no-spanning          never start a new segment file
  --single-segment       read only the segment file given, not the whole archive
  --paths HOW            none|whole|relative: which part of a path is stored
  --no-recurse           do not add sub-folders
  --include-start-dir    store the added folder's own name
  --no-empty-folders     do not store empty folders
  --filter MASK          add only the files of folders that match MASK
  -o, --output DIR       extract into DIR (default: the current folder)
  --no-paths             extract every file into DIR itself
  --overwrite HOW        ask|overwrite|skip|update|existing|update-existing
  --dereference          store what symbolic links lead to instead of the links
  --absolute-links       restore symbolic links that are absolute or lead out of DIR
                         (else they are skipped and reported)
  -p, --same-permissions restore stored modes whole: setuid, setgid and sticky bits
                         too, and the umask ignored (always so for root)
  --on-error HOW         ask|continue|abort (default: ask on a terminal, else continue)
  --json                 list as one JSON object
  --language CODE        en fr de zh zh-cn pt it ru es da nl cs, or auto
  --threads N            threads that compress, encrypt and check blocks (default 0:
                         one per core; 1: all on one thread)
  -q, --quiet            print only errors
  -h, --help             this text
  --version              the version

SIZE: bytes, or a number of KiB, MiB or GiB with K, M or G after it (64K, 1M, 2G).

Settings of a self-extracting archive, for sfx and for add creating NAME.exe:
  --sfx-caption TEXT     title of the extractor's window (at most 60 bytes)
  --sfx-dest FOLDER      folder proposed for extracting (at most 80 bytes;
                         default <TD>, a new private folder in the temporary folder)
  --sfx-run COMMAND      run after extracting; "|" separates the arguments, <AD> stands
                         for the folder extracted to (at most 80 bytes)
  --sfx-no-run-choice    run the command without letting the user decline
  --sfx-no-file-choice   extract every entry without letting the user choose
  --sfx-no-overwrite-choice
                         do not let the user change the overwrite mode
  --sfx-overwrite HOW    ask|overwrite|skip|update|existing|update-existing (default ask)
  --sfx-language CODE    auto en fr zh pt de it ru es (default: as --language)
  --sfx-comment-before TEXT
                         shown before extracting (add only)
  --sfx-comment-after TEXT
                         shown after extracting (add only)
  --sfx-options FILE     KEY=VALUE lines, KEY a setting above without "--sfx-"
                         (caption=My tools); switches take yes or no; "#" starts a remark

Exit codes: 0 done; 1 something was reported (entries that failed or were kept out,
a cut or damaged archive, a wrong key, output not written), or no self-extracting
archive was made; 2 usage error; 3 the archive cannot be used (also a missing segment);
130 aborted or a question cancelled.
)";
}
