/*
 * Turns the arguments of zyk into a command with checked options, or throws EUsage with a message
 * in the user's language. ParseCommandLine first looks for the language, then lets a Scanner split
 * the arguments into options and operands without applying them. The first operand gives the
 * command, and only then does each option's function from the OptionSpecs table write into
 * TCliOptions. List files are appended to the operands after that, and rules that span several
 * options come last. An options file feeds the same table line by line. Messages share
 * usageLanguage, which must be set before anything can throw.
 */
#include "cli/CommandLine.h"

#include "cli/OptionTable.h"

#include "engine/Archiver.h"
#include "engine/LanguageDetection.h"
#include "engine/StoredNames.h"
#include "engine/TextFormat.h"
#include "sfx/TagInfo.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <type_traits>

namespace {

using namespace cli;
using enum TCommand;

// The language of usage errors and help: --language when given, else the
// user's, as the engine's messages have it.
TLanguage usageLanguage = TLanguage::lgAutomatic;

// Looks the texts up on each call, so a message follows usageLanguage as it stands at that moment.
// Until ParseCommandLine has run, that is lgAutomatic.
const TZykTexts& T() {
    return ZykTexts(usageLanguage);
}

} // namespace

// NameOf and FindCommand both search this table, and its names feed the spelling suggestions. A
// command without a short form has an empty alias. A new command also needs a place in kAll, in
// the sets of the options it takes, and in the switches of CheckOperands and CheckStandardArchive.
std::span<const cli::CommandName> cli::Commands() {
    using enum TCommand;
    static constexpr CommandName commands[] = {
        {"add", "a", Add, "ARCHIVE PATH...",
         "add files and folders, stored as typed; the archive is created when missing "
         "(self-extracting when its name ends in .exe); a name stored already is replaced (see "
         "--update, --freshen, --append)"},
        {"list", "l", List, "ARCHIVE [MEMBER...]", "the entries and the totals"},
        {"test", "t", Test, "ARCHIVE [MEMBER...]", "check every block of the entries"},
        {"extract", "x", Extract, "ARCHIVE [MEMBER...]",
         "extract all entries, or the members named (-o DIR, --stdout)"},
        {"delete", "d", Delete, "ARCHIVE MEMBER...", "delete the members named"},
        {"comment", "", Comment, "ARCHIVE [TEXT]",
         "print the comment, or set it (only on an archive without entries)"},
        {"info", "", Info, "ARCHIVE",
         "the header: flags, totals, segment, block size, codec; a self-extracting program's "
         "settings"},
        {"sfx", "", Sfx, "ARCHIVE",
         "write a self-extracting copy of ARCHIVE beside it, named NAME.exe (-o NAME)"},
    };
    return commands;
}

// Gives the full name even when the alias was typed, so a message about "x" speaks of "extract".
std::string_view cli::NameOf(TCommand command) {
    for (const CommandName& c : Commands())
        if (c.command == command) return c.name;
    return "";
}

namespace {

// An option carries the set of commands it may be given with, and ParseCommandLine and
// ApplyOptionsFile refuse it for the others. A command missing from kAll could not even take
// --quiet or --key-file.
const CommandSet kAll{Add, List, Test, Extract, Delete, Comment, Info, Sfx};
// Options that shape a new archive: add creates one, and so does comment.
const CommandSet kCreating{Add, Comment};
// The settings of a self-extracting file are written when add creates one
// and when sfx makes one.
const CommandSet kSelfExtracting{Add, Sfx};

// A word an option accepts and the value it stands for. The name is only a view, so it must point
// at text that outlives the table, as string literals do.
template <typename Value>
struct Choice {
    std::string_view name;
    Value value;
};

// "--OPTION takes a|b|c, not "VALUE"".
EUsage NotOneOf(std::string_view option, const std::string& names, std::string_view value) {
    // The error is returned and not thrown, so that the throw stays visible at the call. Option
    // names arrive without dashes, as the table holds them, and get them here.
    return EUsage(Format(T().TakesOneOf, {"--" + std::string(option), names, std::string(value)}));
}

// `texts` is the message to fill in, for byte sizes or for plain numbers. Both bounds are named in
// it as allowed values.
EUsage NotInRange(std::string_view texts, std::string_view option, std::int64_t least,
                  std::int64_t most, std::string_view value) {
    return EUsage(Format(texts, {"--" + std::string(option), std::to_string(least),
                                 std::to_string(most), std::string(value)}));
}

// Matches the whole word, letter case included. Value has to be named by the caller, since it
// cannot be deduced from Choices.
template <typename Value, typename Choices>
Value ChooseAmong(const Choices& choices, std::string_view option, std::string_view value) {
    for (const Choice<Value>& c : choices)
        if (c.name == value) return c.value;
    // Reached only when nothing matched. The list in the message is built from the table itself,
    // such as "zstd|deflate", so a new choice appears there without further work.
    std::string names;
    for (const Choice<Value>& c : choices)
        names += (names.empty() ? "" : "|") + std::string(c.name);
    throw NotOneOf(option, names, value);
}

template <typename Value, std::size_t N>
Value Choose(const Choice<Value> (&choices)[N], std::string_view option, std::string_view value) {
    return ChooseAmong<Value>(choices, option, value);
}

// The same for the tables that Numbered makes, which are std::array and would not match the
// overload for plain arrays.
template <typename Value, std::size_t N>
Value Choose(const std::array<Choice<Value>, N>& choices, std::string_view option,
             std::string_view value) {
    return ChooseAmong<Value>(choices, option, value);
}

constexpr Choice<TCompressionLevel> kLevels[] = {
    {"max", TCompressionLevel::clMaximum}, {"normal", TCompressionLevel::clNormal},
    {"fast", TCompressionLevel::clFast},   {"superfast", TCompressionLevel::clSuperFast},
    {"none", TCompressionLevel::clNone},
};
constexpr Choice<TCodec> kCodecs[] = {
    {"zstd", TCodec::cdZstd},
    {"deflate", TCodec::cdDeflate},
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
// Serves --language as well as LanguageForCode, and through it the early search of GivenLanguage,
// so all of them accept the same codes.
constexpr Choice<TLanguage> kLanguages[] = {
    {"auto", TLanguage::lgAutomatic}, {"en", TLanguage::lgEnglish},
    {"fr", TLanguage::lgFrench},      {"de", TLanguage::lgGerman},
    {"zh", TLanguage::lgChinese},     {"zh-cn", TLanguage::lgChineseGB},
    {"pt", TLanguage::lgPortuguese},  {"it", TLanguage::lgItalian},
    {"ru", TLanguage::lgRussian},     {"es", TLanguage::lgSpanish},
    {"da", TLanguage::lgDanish},      {"nl", TLanguage::lgDutch},
    {"cs", TLanguage::lgCzech},
};

// The stub's overwrite modes and languages, numbered as its settings record
// numbers them.
template <std::size_t N, typename Name>
constexpr std::array<Choice<std::uint8_t>, N> Numbered(const Name (&names)[N]) {
    // A choice's value is its index in `names`: the first name gives 0, the second 1. Reordering
    // or inserting names would therefore change the numbers that go into the settings.
    std::array<Choice<std::uint8_t>, N> choices{};
    for (std::size_t i = 0; i < N; ++i) {
        // The language table holds structures with a Code, the mode table plain names. The test is
        // made at compile time because neither branch would compile for the other type.
        if constexpr (std::is_same_v<Name, TSfxLanguage>)
            choices[i] = {names[i].Code, static_cast<std::uint8_t>(i)};
        else
            choices[i] = {names[i], static_cast<std::uint8_t>(i)};
    }
    return choices;
}
constexpr auto kSfxOverwriteChoices = Numbered(kSfxOverwriteModeNames);
constexpr auto kSfxLanguageChoices = Numbered(kSfxLanguages);

// BYTES, or a number of KiB, MiB or GiB with K, M or G after it; nullopt for
// any other text.
std::optional<std::int64_t> ParseSize(std::string_view value) {
    // from_chars takes no leading blank or plus sign and stops at the first character that is not
    // a digit. For "16K" it reads 16 and leaves "K" as the suffix, which gives 16 << 10 = 16384.
    std::int64_t number = 0;
    const char* end = value.data() + value.size();
    const auto [rest, error] = std::from_chars(value.data(), end, number);
    // A number too large for 64 bits is reported in `error`, and a minus sign is accepted by
    // from_chars, so negative sizes need their own test.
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
    // Tested before the shift, which would otherwise overflow. With "G" the largest number that
    // passes is 8589934591, as INT64_MAX >> 30 gives.
    if (number > (INT64_MAX >> shift)) return std::nullopt;
    return number << shift;
}

// Both bounds are allowed values. Text that is no size and a size out of range give the same
// message, which names the bounds in bytes.
std::int64_t BytesOption(std::string_view option, std::string_view value, std::int64_t least,
                         std::int64_t most) {
    const std::optional<std::int64_t> bytes = ParseSize(value);
    if (!bytes || *bytes < least || *bytes > most)
        throw NotInRange(T().TakesBytes, option, least, most, value);
    return *bytes;
}

// The upper bound is cut to INT32_MAX before the check, so the cast cannot lose bits. "2G" is
// 2147483648, one more than fits, and is refused.
std::int32_t SizeOption(std::string_view option, std::string_view value, std::int64_t least,
                        std::int64_t most) {
    return static_cast<std::int32_t>(
        BytesOption(option, value, least, std::min<std::int64_t>(most, INT32_MAX)));
}

// Text for a field of the self-extractor's settings, which holds `width` bytes.
std::string FieldText(std::string_view option, std::string_view value, std::size_t width) {
    // Counts bytes, not letters: in UTF-8 a text of 31 two-byte letters is already too long for a
    // field of 60. A text of exactly `width` bytes passes.
    if (value.size() > width)
        throw EUsage(Format(T().TakesAtMost, {"--" + std::string(option), width}));
    return std::string(value);
}

// A switch is on when given; in an options file it may also say yes or no.
bool SwitchValue(std::string_view option, std::string_view value) {
    // An empty value is what Scanner passes for a switch, and what ApplyOptionsFile passes for a
    // line without "=". Both mean on.
    if (value.empty() || value == "yes") return true;
    if (value == "no") return false;
    throw NotOneOf(option, "yes|no", value);
}

// A count of threads: 0 (one per core) up to kMaxThreads.
int ThreadsOption(std::string_view value) {
    // All of the text has to be the number, so "4x" is refused because `end` stops before the x.
    // Empty text fails with an error from from_chars.
    int n = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error != std::errc() || end != value.data() + value.size() || n < 0 ||
        n > TCliOptions::kMaxThreads)
        throw NotInRange(T().TakesNumber, "threads", 0, TCliOptions::kMaxThreads, value);
    return n;
}

void ApplyOptionsFile(TCliOptions& o, const std::string& path);

// The commands that take the patterns. Delete is not among them, so --exclude with delete is
// refused instead of being ignored.
const CommandSet kChoosing{Add, List, Test, Extract};

} // namespace

// The table behind the command line, the options file and the spelling suggestions. Each entry
// names its commands, and its function stores the value in TCliOptions. The table is built at the
// first call and stays in place, which GivenOption relies on when it keeps pointers into it. The
// functions run in the order the options were given, so for a single setting the last one wins,
// while lists such as Excludes grow.
const std::vector<cli::OptionSpec>& cli::OptionSpecs() {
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
             // Sizes are typed in bytes but Argon2id memory is kept in KiB: "128M" is 134217728
             // bytes and is stored as 131072. The upper bound of 1 GiB still fits the 32 bits of
             // SizeOption.
             o.KdfMax =
                 static_cast<std::uint32_t>(SizeOption("kdf-max", v, 8LL << 20, 1LL << 30) / 1024);
         }},
        {"language", 0, "CODE", kAll, General, "en fr de zh zh-cn pt it ru es da nl cs, or auto",
         [](O& o, V v) { o.Language = Choose(kLanguages, "language", v); }},
        {"memory", 0, "SIZE", kAll, General,
         "most memory the blocks in work take together (default 256M); fewer blocks are worked "
         "on at once where more do not fit",
         [](O& o, V v) {
             // Uses BytesOption because the upper bound, 1 TiB, does not fit the 32 bits that
             // SizeOption returns.
             o.MemoryBudget = BytesOption("memory", v, TArchiver::kLeastMemoryBudget, 1LL << 40);
         }},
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
         [](O& o, V) {
             // Each of --verbose and --quiet clears the other, so the later one on the command
             // line holds and both are never set together.
             o.Verbose = true;
             o.Quiet = false;
         }},
        {"quiet", 'q', "", kAll, General, "print only errors",
         [](O& o, V) {
             o.Quiet = true;
             o.Verbose = false;
         }},
        // add takes it where it stands: ParseCommandLine gives each PATH its folder.
        {"directory",
         'C',
         "DIR",
         {Add, Extract},
         General,
         "add: read the PATHs after it in DIR, stored as typed there; extract: into DIR (as -o)",
         [](O& o, V v) {
             // Works only because ParseCommandLine sets Command before it applies the options. For
             // add nothing is stored here, since one value could not tell which PATHs come after
             // it.
             if (o.Command == Extract) o.OutputDir = std::string(v);
         }},
        {"exclude", 0, "PATTERN", kChoosing, Choosing,
         "leave out the files and members PATTERN matches (may be repeated)",
         [](O& o, V v) { o.Excludes.emplace_back(v); }},
        {"exclude-from", 'X', "FILE", kChoosing, Choosing,
         "leave out what the patterns of FILE match, one a line",
         [](O& o, V v) { o.ExcludeFrom.emplace_back(v); }},
        {"exclude-vcs", 0, "", kChoosing, Choosing,
         "leave out the folders and files of version control (.git, .svn, .hg...)",
         [](O& o, V) {
             // The patterns become ordinary excludes, beside those of --exclude. The two calls of
             // VcsPatterns give the same vector, which a valid pair of iterators needs.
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
         "none|whole|relative: store only a part of each path, not the path as typed",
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
         "with --paths relative: store the added folder's own name",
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
         "add only the files whose own names match MASK: \"*\" any characters, \"?\" one, the "
         "whole name, letter case ignored (not a PATTERN)",
         [](O& o, V v) { o.Filter = std::string(v); }},
        {"level",
         0,
         "LEVEL",
         {Add},
         Adding,
         "max|normal|fast|superfast|none|N (zstd 19|3|2|1|0|1-19, deflate 9|6|5|1|0|1-9)",
         [](O& o, V v) {
             // A value that is not a number from end to end is looked up as a name, so "max" finds
             // its level and "5x" ends in the message that lists the names.
             int n = 0;
             const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
             if (v.empty() || error != std::errc() || end != v.data() + v.size()) {
                 o.Level = Choose(kLevels, "level", v);
                 // Level and CodecLevel exclude each other: setting one clears the other, so after
                 // "--level 7 --level fast" only the named level is left.
                 o.CodecLevel.reset();
                 return;
             }
             // The bound is that of zstd whichever codec is meant, because --codec may still
             // follow and is not known at this point. The number 0 is refused; storing without
             // compression is asked for by the name "none".
             const int most = MaxCodecLevel(TCodec::cdZstd);
             if (n < 1 || n > most) throw NotInRange(T().TakesNumber, "level", 1, most, v);
             o.CodecLevel = n;
             o.Level.reset();
         }},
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
        {"codec", 0, "CODEC", kCreating, Creating,
         "zstd|deflate: how a new format-2 archive compresses its blocks (default zstd; older "
         "versions of Velmora read only deflate); without --format it gives format 2",
         [](O& o, V v) { o.Codec = Choose(kCodecs, "codec", v); }},
        {"format", 0, "N", kCreating, Creating,
         "1 (the default without --encrypt, for older readers: files under 2 GiB, Blowfish, "
         "names readable) or 2 (the default with --encrypt: any size; XChaCha20-Poly1305 with "
         "an Argon2id key)",
         [](O& o, V v) {
             // Compared as text, so "01" or "2 " is refused although it would read as a number.
             if (v != "1" && v != "2") throw NotOneOf("format", "1|2", v);
             o.Format = v == "1" ? 1 : 2;
         }},
        {"kdf-memory", 0, "SIZE", kCreating, Creating,
         "memory of the Argon2id key derivation of a new format-2 archive (default 128M)",
         [](O& o, V v) {
             // Bytes to KiB, as for --kdf-max and within the same bounds, 8 MiB to 1 GiB. "64M" is
             // stored as 65536.
             o.KdfMemory = static_cast<std::uint32_t>(
                 SizeOption("kdf-memory", v, 8LL << 20, 1LL << 30) / 1024);
         }},
        {"kdf-time", 0, "N", kCreating, Creating,
         "passes of the Argon2id key derivation of a new format-2 archive (default 2)",
         [](O& o, V v) {
             // The checks reject trailing text, so "3x" is no 3. Since n is known to lie between 1
             // and 100, the cast to unsigned below keeps its value.
             int n = 0;
             const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
             if (error != std::errc() || end != v.data() + v.size() || n < 1 || n > 100)
                 throw NotInRange(T().TakesNumber, "kdf-time", 1, 100, v);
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
         [](O& o, V v) { o.Sfx.OverwriteMode = Choose(kSfxOverwriteChoices, "sfx-overwrite", v); }},
        {"sfx-language", 0, "CODE", kSelfExtracting, SfxSettings,
         "auto en fr zh pt de it ru es (default: as --language)",
         [](O& o, V v) { o.Sfx.Language = Choose(kSfxLanguageChoices, "sfx-language", v); }},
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

namespace {

// Takes the name without dashes and only in full; a shortened name is not found. The pointer stays
// valid because the table is static.
const OptionSpec* FindLong(std::string_view name) {
    for (const OptionSpec& s : OptionSpecs())
        if (s.longName == name) return &s;
    return nullptr;
}

const OptionSpec* FindShort(char name) {
    // Options without a letter hold 0 there, which must not count as a match. The letter h never
    // gets this far, as Scanner::Short handles it first.
    for (const OptionSpec& s : OptionSpecs())
        if (s.shortName != 0 && s.shortName == name) return &s;
    return nullptr;
}

// Cuts blanks and tabs at both ends and returns a view into `text`, which has to live on. Text of
// nothing but blanks gives an empty view.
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
    // Opening a folder for reading can succeed on Linux and fail only at the first read, which
    // would look like an empty file. Here "-" is not standard input but a file of that name.
    if (!in || std::filesystem::is_directory(path))
        throw EUsage(path + ": " + std::string(T().OptionsFileUnreadable));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Drops the carriage return of a file with Windows line ends, which Trimmed would leave at
        // the end of the value.
        if (line.ends_with('\r')) line.pop_back();
        const std::string_view text = Trimmed(line);
        if (text.empty() || text.front() == '#') continue;
        // Only the first "=" separates, so "run=prog|a=b" gives the key "run" and the value
        // "prog|a=b". Without any "=", the whole line is the key.
        const std::size_t eq = text.find('=');
        const std::string key(Trimmed(text.substr(0, eq)));
        const std::string value(eq == std::string_view::npos ? "" : Trimmed(text.substr(eq + 1)));
        const std::string where = path + ":" + std::to_string(number) + ": ";
        const OptionSpec* spec = FindLong("sfx-" + key);
        // "options" would find --sfx-options itself, and a file naming itself would then be read
        // without end. An unknown key is refused with the same message.
        if (spec == nullptr || key == "options")
            throw EUsage(where + Format(T().UnknownSetting, {key}));
        // Command is already known here, because options are applied after it is set. A line
        // "comment-before=..." is refused for sfx, since that option belongs to add alone.
        if (!spec->commands.Contains(o.Command))
            throw EUsage(where + Format(T().DoesNotApply, {key, std::string(NameOf(o.Command))}));
        // "caption" alone is an error, while "caption=" sets an empty text. A switch needs no "="
        // and is then on.
        if (spec->TakesValue() && eq == std::string_view::npos)
            throw EUsage(where + Format(T().NeedsValue, {key}));
        // The value checks know nothing of the file, so their message gets the path and line
        // number put before it, as in "my.txt:3: ".
        try {
            spec->apply(o, value);
        } catch (const EUsage& e) {
            throw EUsage(where + e.what());
        }
    }
}

// An option as found on the command line, kept until the command is known. `spec` points into the
// static table of OptionSpecs.
struct GivenOption {
    const OptionSpec* spec;
    std::string spelling; // as typed, for messages
    std::string value;
    // Counts the command and the archive too: in "add a.zip x -C d y" it is 3 for -C. PathFolders
    // uses it to find the PATHs that come after.
    std::size_t operandsBefore = 0; // where it stood among the operands
};

// The edits (insert, delete, replace, swap two neighbours) from one text to
// the other, as a mistyped word differs from the right one.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // d[i][j] holds the edits between the first i letters of a and the first j of b. The extra row
    // and column stand for empty text, where the distance is simply the length of the other.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The cheapest of dropping a letter, inserting one, and replacing one, which costs
            // nothing when the two letters agree.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // Two neighbours swapped count as one edit, not two. For "lsit" and "list", at i = 3
            // and j = 3, the pairs "si" and "is" cross, so the result is d[1][1] + 1 = 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// The name closest to the word typed, when it is close enough to be meant.
std::optional<std::string_view> Closest(std::string_view typed,
                                        const std::vector<std::string_view>& names) {
    std::optional<std::string_view> best;
    // The limit grows with the word: one edit for up to five letters, two from six on. Without it
    // a short word would be close to almost any name.
    std::size_t bestDistance = std::max<std::size_t>(1, std::min<std::size_t>(2, typed.size() / 3));
    for (const std::string_view name : names)
        if (const std::size_t distance = EditDistance(typed, name);
            distance <= bestDistance && (!best || distance < bestDistance)) {
            // A name exactly at the limit can be the first match, but later ones must be strictly
            // closer, so among equals the one listed first is suggested.
            best = name;
            bestDistance = distance;
        }
    return best;
}

// `typed` and `names` are compared without dashes; `prefix` puts them back before the suggestion.
// When no name is close enough, the message comes back unchanged.
std::string WithSuggestion(const std::string& message, std::string_view typed,
                           const std::vector<std::string_view>& names, std::string_view prefix) {
    const std::optional<std::string_view> closest = Closest(typed, names);
    if (!closest) return message;
    return Format(T().DidYouMean, {message, std::string(prefix) + std::string(*closest)});
}

std::vector<std::string_view> LongOptionNames() {
    // These two are handled in Scanner::Long and have no entry in the table, so they are added by
    // hand to be suggested for "--hlep".
    std::vector<std::string_view> names = {"help", "version"};
    for (const OptionSpec& s : OptionSpecs())
        names.push_back(s.longName);
    return names;
}

// Splits the arguments into options and operands.
class Scanner {
public:
    // Keeps only a reference, so the arguments must live as long as the scanner.
    explicit Scanner(const std::vector<std::string>& args) : args_(args) {}

    bool help = false;
    bool version = false;
    std::vector<GivenOption> options;
    std::vector<std::string> operands;

    // Options are collected and not applied, because the command may come after them, as in "-q
    // list a.zip". index_ is a member so that NextValue can step over an argument it has taken as
    // a value.
    void Run() {
        bool optionsEnded = false;
        for (index_ = 0; index_ < args_.size(); ++index_) {
            const std::string& arg = args_[index_];
            // A lone "-" is an operand, as it stands for standard input or output, and so is empty
            // text. After "--" everything is an operand, even "-x".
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
        // For "--split=4M" the "=" is at 7, so 7 - 2 = 5 letters from position 2 give "split".
        // Without "=", npos takes the rest of the argument.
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
        if (spec == nullptr)
            throw EUsage(WithSuggestion(Format(T().UnknownOption, {"--" + name}), name,
                                        LongOptionNames(), "--"));
        const std::string spelling = "--" + name;
        if (!spec->TakesValue()) {
            // A switch refuses any "=", even "--quiet=", so the yes or no of SwitchValue can come
            // only from an options file.
            if (eq != std::string::npos) throw EUsage(Format(T().TakesNoValue, {spelling}));
            Given(spec, spelling, "");
        } else if (eq != std::string::npos) {
            // Everything after the first "=" is the value, further "=" included. It may be empty,
            // and the next argument is then not used in its place.
            Given(spec, spelling, arg.substr(eq + 1));
        } else {
            Given(spec, spelling, NextValue(spelling));
        }
    }

    // One or more switches ("-qv"), the last of which may take a value: the
    // rest of the argument ("-oDIR") or the next one ("-qo DIR").
    void Short(const std::string& arg) {
        // Starts after the dash and goes letter by letter until one takes a value. In "-qoDIR", q
        // is a switch and o takes "DIR", so the letters of the value are never read as options.
        for (std::size_t i = 1; i < arg.size(); ++i) {
            if (arg[i] == 'h') {
                // After a command it is more likely tar's -h than a wish for help:
                // never a run that does nothing and says it went well.
                if (!operands.empty() && operands[0] != "help")
                    throw EUsage(Format(T().HelpAfterCommand, {operands[0]}));
                help = true;
                continue;
            }
            const OptionSpec* spec = FindShort(arg[i]);
            const std::string spelling = std::string("-") + arg[i];
            if (spec == nullptr) throw EUsage(Format(T().UnknownOption, {spelling}));
            if (!spec->TakesValue()) {
                Given(spec, spelling, "");
                continue;
            }
            // The rest of the argument is the value if there is one, else the next argument.
            // Either way nothing is left to scan here, hence the return.
            Given(spec, spelling, i + 1 < arg.size() ? arg.substr(i + 1) : NextValue(spelling));
            return;
        }
    }

    std::string NextValue(const std::string& spelling) {
        // The next argument is taken whatever it looks like, so in "-o -q" the value is "-q". Only
        // the end of the arguments is an error.
        if (index_ + 1 >= args_.size()) throw EUsage(Format(T().NeedsValue, {spelling}));
        return args_[++index_];
    }

    void Given(const OptionSpec* spec, const std::string& spelling, std::string value) {
        // Operands are counted at this moment, so the call has to come before any later operand is
        // added.
        options.push_back({spec, spelling, std::move(value), operands.size()});
    }

    const std::vector<std::string>& args_;
    std::size_t index_ = 0;
};

TCommand FindCommand(const std::string& name) {
    // "help" is no entry of Commands() and is only offered as a suggestion here; ParseCommandLine
    // deals with the word itself.
    std::vector<std::string_view> names = {"help"};
    for (const CommandName& c : Commands()) {
        if (c.name == name || c.alias == name) return c.command;
        names.push_back(c.name);
    }
    throw EUsage(WithSuggestion(Format(T().UnknownCommand, {name}), name, names, ""));
}

// Runs after ReadLists, so the operands include the lines of -T. That is why a count of 0 can also
// mean that the lists were empty.
void CheckOperands(const TCliOptions& o) {
    const std::string command(NameOf(o.Command));
    const std::size_t n = o.Operands.size();
    switch (o.Command) {
    case Add:
        // With -T given, no PATH at all is accepted: the list may be empty, and add then simply
        // has nothing named.
        if (n == 0 && o.FilesFrom.empty()) throw EUsage(std::string(T().NeedsPath));
        // Paths of add are files to be stored, so "-" cannot mean standard input among them,
        // whether typed or taken from a list.
        for (const std::string& path : o.Operands)
            if (path == "-") throw EUsage(std::string(T().PathFromInput));
        break;
    case Delete:
        // Never every member for want of one: an empty -T list deletes nothing.
        if (n == 0)
            throw EUsage(
                std::string(o.FilesFrom.empty() ? T().NeedsMember : T().NeedsMemberListEmpty));
        break;
    case Comment:
        if (n > 1) throw EUsage(std::string(T().OneText));
        break;
    case Info:
    case Sfx:
        if (n > 0) throw EUsage(Format(T().NoArgument, {command}));
        break;
    case List:
    case Test:
    case Extract:
        break;
    }
    // ReadList skips empty items, so an empty name can only have been typed, for example from an
    // unset shell variable. For comment the operand is the text itself, which may be empty.
    for (const std::string& pattern : o.Operands)
        if (pattern.empty() && o.Command != Comment) throw EUsage(std::string(T().EmptyName));
}

// The items of a list file: lines, or with --null NUL-terminated names;
// empty ones are skipped. "-" is standard input.
std::vector<std::string> ReadList(const std::string& path, bool nullSeparated) {
    std::ifstream file;
    if (path != "-") {
        // Binary mode keeps the bytes as they are, which matters for names that may hold anything
        // but NUL.
        file.open(path, std::ios::binary);
        // The test for a folder is needed since opening one can succeed and fail only when read.
        if (!file || std::filesystem::is_directory(path))
            throw EUsage(path + ": " + std::string(T().ListUnreadable));
    }
    std::istream& in = path == "-" ? std::cin : file;
    std::vector<std::string> items;
    std::string item;
    // The last item counts even without a line end or NUL after it. With '\0' as separator, a name
    // may contain line breaks.
    while (std::getline(in, item, nullSeparated ? '\0' : '\n'))
        if (!item.empty()) items.push_back(item);
    // Reaching the end only sets eof and fail; bad means that reading broke off, and a list cut
    // short must not pass as a whole one.
    if (in.bad()) throw EUsage(path + ": " + std::string(T().ListUnreadable));
    return items;
}

// Reads the lists of -T and --exclude-from, and checks what they share.
void ReadLists(TCliOptions& o) {
    // Counts the uses of "-" by the key file and both kinds of list. Standard input can be read
    // only once, so a second user would find nothing left.
    int fromStandardInput = o.KeyFile == "-" ? 1 : 0;
    for (const std::string& path : o.FilesFrom) {
        fromStandardInput += path == "-";
        // List items go behind the typed operands, in the order of the lists. PathFolders depends
        // on their coming last.
        for (std::string& item : ReadList(path, o.NullSeparated))
            o.Operands.push_back(std::move(item));
    }
    for (const std::string& path : o.ExcludeFrom) {
        fromStandardInput += path == "-";
        // Pattern lists are always read as lines, even with --null, which concerns only -T. A
        // carriage return is cut here but stays in -T items, where it may be part of a name.
        for (std::string& line : ReadList(path, false)) {
            if (line.ends_with('\r')) line.pop_back();
            if (!line.empty()) o.Excludes.push_back(std::move(line));
        }
    }
    if (fromStandardInput > 1) throw EUsage(std::string(T().InputOnce));
}

} // namespace

// A number beyond the table gives the first name, so an unknown mode cannot read outside the
// array.
std::string SfxOverwriteModeName(std::uint8_t mode) {
    return std::string(kSfxOverwriteModeNames[mode < std::size(kSfxOverwriteModeNames) ? mode : 0]);
}

// Returns nullopt for an unknown code. "auto" is a known one and gives lgAutomatic, so the two
// cases stay apart.
std::optional<TLanguage> LanguageForCode(std::string_view code) {
    for (const Choice<TLanguage>& c : kLanguages)
        if (c.name == code) return c.value;
    return std::nullopt;
}

namespace {

// The --language given, looked for before anything else so that every
// message about the command line is in it.
TLanguage GivenLanguage(const std::vector<std::string>& args) {
    TLanguage language = TLanguage::lgAutomatic;
    // Stops at "--", after which nothing is an option. The 11 below is the length of
    // "--language=".
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        std::optional<TLanguage> code;
        if (args[i].starts_with("--language="))
            code = LanguageForCode(std::string_view(args[i]).substr(11));
        else if (args[i] == "--language" && i + 1 < args.size())
            code = LanguageForCode(args[i + 1]);
        // A wrong code is passed over here and leaves the language as it was. It is reported
        // later, when the option is applied through Choose. The last valid code wins.
        if (code) language = *code;
    }
    return language;
}

// The folder of each PATH of add: the -C options before it, each taken in
// the folder the one before it named, as tar does.
std::vector<std::string> PathFolders(const std::vector<GivenOption>& options,
                                     std::size_t pathCount) {
    // The result runs parallel to the operands, one folder each, and is empty for a PATH with no
    // -C before it.
    std::vector<std::string> folders;
    std::string folder;
    std::size_t next = 0;
    // The PATHs start after the command and the archive; -T lines come last.
    for (std::size_t path = 0; path < pathCount; ++path) {
        // The first PATH is operand 2, hence path + 2. In "add a.zip x -C d y" the -C has 2 + 1 =
        // 3 operands before it: 3 <= 2 fails for x, and 3 <= 3 holds for y. `next` never goes
        // back, so the folder carries on to later PATHs. "-C a -C b" gives "a/b", and an absolute
        // folder starts afresh.
        for (; next < options.size() && options[next].operandsBefore <= path + 2; ++next)
            if (options[next].spec->shortName == 'C')
                folder = options[next].value.starts_with('/') || folder.empty()
                             ? options[next].value
                             : folder + "/" + options[next].value;
        folders.push_back(folder);
    }
    return folders;
}

// "-" as the archive: read from standard input, or written to standard
// output by add; never a file of that name.
void CheckStandardArchive(const TCliOptions& o) {
    if (o.Archive != "-") return;
    switch (o.Command) {
    case Add:
        // Several segment files cannot go into one stream. Add returns straight away because its
        // archive is written to standard output, which leaves standard input free for the key or a
        // list.
        if (o.SplitSize) throw EUsage(std::string(T().SplitNotToStandardOutput));
        return;
    case List:
    case Test:
    case Extract:
    case Info:
        break;
    case Comment:
        // Without a text, comment only prints and can read from standard input. With one it
        // changes the archive and is refused like delete and sfx.
        if (o.Operands.empty()) break;
        [[fallthrough]];
    case Delete:
    case Sfx:
        throw EUsage(Format(T().ChangesInPlace, {std::string(NameOf(o.Command))}));
    }
    // From here on the archive itself comes through standard input, so neither the key nor a list
    // may be read from there as well.
    const bool listsFromInput =
        std::find(o.FilesFrom.begin(), o.FilesFrom.end(), "-") != o.FilesFrom.end() ||
        std::find(o.ExcludeFrom.begin(), o.ExcludeFrom.end(), "-") != o.ExcludeFrom.end();
    if (o.KeyFile == "-" || listsFromInput) throw EUsage(std::string(T().InputTakenByArchive));
}

} // namespace

const TZykTexts& UsageTexts() {
    return T();
}

TLanguage UsageLanguage() {
    // usageLanguage can still be lgAutomatic, so it goes through EffectiveLanguage first.
    return EffectiveLanguage(usageLanguage);
}

TParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    // Has to come first: Run already throws for unknown options, and that message needs the
    // language.
    usageLanguage = GivenLanguage(args);
    Scanner scanner(args);
    scanner.Run();
    TParsedCommandLine parsed;
    std::vector<std::string>& operands = scanner.operands;
    // "help extract", "--help extract" and "extract --help" all lead to the help on extract. Help
    // goes before every other check, so it needs no archive.
    const bool helpCommand = !operands.empty() && operands[0] == "help";
    if (scanner.help || helpCommand) {
        parsed.Action = TCliAction::Help;
        // After the word "help" the command asked about is operand 1, while with the option it is
        // operand 0. Without one, HelpOn stays as it was.
        const std::size_t named = helpCommand ? 1 : 0;
        if (operands.size() > named) parsed.HelpOn = FindCommand(operands[named]);
        return parsed;
    }
    if (scanner.version) {
        parsed.Action = TCliAction::Version;
        return parsed;
    }
    if (operands.empty()) throw EUsage(std::string(T().NoCommand));
    TCliOptions& o = parsed.Options;
    o.Command = FindCommand(operands[0]);
    if (operands.size() < 2) throw EUsage(Format(T().NeedsArchive, {operands[0]}));
    o.Archive = operands[1];
    o.Operands.assign(operands.begin() + 2, operands.end());
    // Applied in the order given and only now, because some functions read o.Command: -C does, and
    // so does an options file for its own check.
    for (const GivenOption& given : scanner.options) {
        if (!given.spec->commands.Contains(o.Command))
            throw EUsage(
                Format(T().DoesNotApply, {given.spelling, std::string(NameOf(o.Command))}));
        given.spec->apply(o, given.value);
    }
    // Before the lists are read: standard input may carry the archive.
    CheckStandardArchive(o);
    // Appends to Operands, so CheckOperands and PathFolders must follow it to see the complete
    // list.
    ReadLists(o);
    CheckOperands(o);
    // Works on the options as scanned, not on TCliOptions, since only GivenOption knows where each
    // -C stood.
    if (o.Command == Add) o.PathFolders = PathFolders(scanner.options, o.Operands.size());
    // The reserve is a part of the segment size.
    if (o.Reserve && !o.SplitSize) throw EUsage(std::string(T().ReserveNeedsSplit));
    // Format 1 is read by every version: its blocks stay deflate.
    if (o.Codec && o.Format == 1) throw EUsage(std::string(T().CodecNeedsFormat2));
    // -o fills OutputDir for both extract and sfx, but for sfx it names the program to write, so
    // only there must it be the name of an .exe file.
    if (o.Command == Sfx && o.OutputDir && !IsExeFile(*o.OutputDir))
        throw EUsage(std::string(T().SfxNameExe));
    return parsed;
}

// Returns the same static vector each time, so iterators from separate calls may be used together.
// The entries go into the excludes as patterns, so a name added here is treated like one given
// with --exclude.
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
