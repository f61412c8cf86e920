/*
 * Checks the command-line parser within the test process: an argument list goes into
 * ParseCommandLine, and either the options it returns or the text of the EUsage it throws is
 * compared with what is expected. Two tables carry most of the cases, one of lines that must be
 * accepted and one of lines that must be refused with a telling message. The later tests cover the
 * help texts in all languages, options files and name lists, with input files written to a scratch
 * folder. The help functions take no language: they follow the one set by the last parse, so a
 * test has to parse before it asks for help text.
 */
#include "cli/CommandLine.h"
#include "ZykRunner.h"
#include "cli/HelpTranslations.h"
#include "cli/OptionTable.h"
#include "cli/TextOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// An accepted command line and a predicate over its options. A predicate lets each row look at
// just the fields it is about, including those that must stay unset.
struct ParseCase {
    Args args;
    std::function<bool(const TCliOptions&)> holds;
};

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesTheOptions) {
    const ParseCase& c = GetParam();
    // A refusal arrives as an EUsage exception, which is not caught here, so a row that is wrongly
    // refused fails with that exception instead of reaching the checks.
    const TParsedCommandLine parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.Action, TCliAction::Run);
    EXPECT_TRUE(c.holds(parsed.Options)) << testing::PrintToString(c.args);
}

// The argument lists begin with the first word after the program's name. To add a case, add a row;
// a failing row prints its arguments.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTest,
    testing::Values(
        ParseCase{{"add", "a.zyk", "x", "y/"},
                  [](const TCliOptions& o) {
                      // The plain case fixes the defaults: Level and OnError stay empty, which
                      // keeps "not given" apart from a value that happens to equal the default.
                      // The slash at the end of "y/" is kept.
                      return o.Command == TCommand::Add && o.Archive == "a.zyk" &&
                             o.Operands == Args{"x", "y/"} && !o.Level && !o.OnError &&
                             o.Language == TLanguage::lgAutomatic;
                  }},
        // Options anywhere, with "=" or as the next argument.
        ParseCase{{"--level", "max", "add", "a.zyk", "x", "--paths=whole", "--block-size", "64K",
                   "--filter", "*.c", "--no-recurse", "--include-start-dir", "--no-empty-folders",
                   "--encrypt", "--encrypt-files", "--no-compress", "--key-file", "k"},
                  [](const TCliOptions& o) {
                      // The command word may come after options, and "x" is the sole operand
                      // although options stand on both sides of it. 64K counts in units of 1024:
                      // 64 * 1024 = 65536.
                      return o.Level == TCompressionLevel::clMaximum &&
                             o.Paths == TPathStorage::psWhole && o.BlockSize == 65536 &&
                             o.Filter == "*.c" && o.NoRecurse && o.IncludeStartDir &&
                             o.NoEmptyFolders && o.Encrypt && o.EncryptFiles && o.NoCompress &&
                             o.KeyFile == "k" && o.Operands == Args{"x"};
                  }},
        ParseCase{{"extract", "a.zyk", "-o", "out", "*.txt", "--no-paths", "--overwrite",
                   "update-existing", "--on-error=abort", "-q", "--language", "zh-cn"},
                  [](const TCliOptions& o) {
                      // The value of -o is taken away before the operands are gathered, so "out"
                      // is the folder and "*.txt" the one mask. Values are accepted both after "="
                      // and as the next argument within one line.
                      return o.OutputDir == "out" && o.Operands == Args{"*.txt"} && o.NoPaths &&
                             o.Overwrite == TRestoreAction::raUpdateExisting &&
                             o.OnError == TErrorAction::eaAbort && o.Quiet &&
                             o.Language == TLanguage::lgChineseGB;
                  }},
        // --level takes a name or the codec's own number; the later one wins.
        ParseCase{{"add", "a.zyk", "x", "--codec", "deflate", "--level", "max", "--level", "7"},
                  [](const TCliOptions& o) {
                      // A name goes to Level and a number to CodecLevel. The later 7 must also
                      // clear the earlier "max", or both fields would be set and contradict each
                      // other.
                      return o.Codec == TCodec::cdDeflate && o.CodecLevel == 7 && !o.Level;
                  }},
        ParseCase{{"add", "a.zyk", "x", "--level", "19", "--level", "fast", "--codec=zstd"},
                  [](const TCliOptions& o) {
                      // The same rule the other way round: "fast" clears the 19. The codec stands
                      // last here, so its place relative to --level does not matter.
                      return o.Codec == TCodec::cdZstd && !o.CodecLevel &&
                             o.Level == TCompressionLevel::clFast;
                  }},
        ParseCase{{"extract", "a.zyk", "-oout"},
                  [](const TCliOptions& o) { return o.OutputDir == "out" && o.Operands.empty(); }},
        // Short switches combine; the last may take the rest or the next argument.
        // -q and -v: the later one wins.
        ParseCase{{"x", "a.zyk", "-qvo", "out", "-O"},
                  [](const TCliOptions& o) {
                      // The group -qvo is read letter by letter: q sets quiet, v replaces it with
                      // verbose, and o, having no letters after it, takes "out" from the next
                      // argument. -O is a different switch from -o, so letter case counts.
                      return o.Command == TCommand::Extract && !o.Quiet && o.Verbose &&
                             o.OutputDir == "out" && o.ToStdout;
                  }},
        ParseCase{{"a", "a.zyk", "x", "-uvq"},
                  [](const TCliOptions& o) {
                      // Here q comes after v within the group, so quiet wins; u selects the update
                      // mode and takes no value.
                      return o.Command == TCommand::Add && o.AddMode == TAddMode::amUpdate &&
                             !o.Verbose && o.Quiet;
                  }},
        ParseCase{{"list", "a.zyk", "--quiet", "--verbose"},
                  [](const TCliOptions& o) { return o.Verbose && !o.Quiet; }},
        // -C of add holds for the PATHs after it, each taken in the one before;
        // the lines of -T take the last one.
        ParseCase{{"add", "-C", "src", "a.zyk", "x", "-C", "sub", "y", "z", "-C", "/abs", "w"},
                  [](const TCliOptions& o) {
                      // PathFolders runs parallel to Operands, one folder for each. "x" gets src;
                      // -C sub is joined to it, giving src/sub for both "y" and "z"; the absolute
                      // /abs replaces what was there. The archive's name is not moved by the -C
                      // before it.
                      return o.Archive == "a.zyk" && o.Operands == Args{"x", "y", "z", "w"} &&
                             o.PathFolders == Args{"src", "src/sub", "src/sub", "/abs"};
                  }},
        ParseCase{{"add", "a.zyk", "x"},
                  [](const TCliOptions& o) { return o.PathFolders == Args{""} && !o.Paths; }},
        ParseCase{{"extract", "a.zyk", "-C", "out"},
                  [](const TCliOptions& o) { return o.OutputDir == "out"; }},
        // "-" as the archive is standard input, or standard output for add.
        ParseCase{{"add", "-", "x", "-T", "/dev/null"},
                  [](const TCliOptions& o) { return o.Archive == "-"; }},
        ParseCase{{"list", "-", "--json"}, [](const TCliOptions& o) { return o.Archive == "-"; }},
        ParseCase{{"add", "a.zyk", "x", "-f", "--append"},
                  [](const TCliOptions& o) { return o.AddMode == TAddMode::amAdd; }},
        ParseCase{{"add", "a.zyk", "x"}, [](const TCliOptions& o) { return !o.AddMode; }},
        ParseCase{{"l", "a.zyk", "-l", "*.c", "--exclude-vcs", "--include", "src/*"},
                  [](const TCliOptions& o) {
                      // The letter l means the list command in the first place and the long format
                      // as a switch. --exclude-vcs adds patterns to Excludes, so the row searches
                      // for one of them instead of comparing the entire list.
                      return o.Command == TCommand::List && o.Long && o.Operands == Args{"*.c"} &&
                             o.Includes == Args{"src/*"} &&
                             std::find(o.Excludes.begin(), o.Excludes.end(), ".git") !=
                                 o.Excludes.end();
                  }},
        ParseCase{{"t", "a.zyk"}, [](const TCliOptions& o) { return o.Command == TCommand::Test; }},
        ParseCase{{"d", "a.zyk", "m"},
                  [](const TCliOptions& o) { return o.Command == TCommand::Delete; }},
        ParseCase{{"sfx", "a.zyk", "-o", "setup.exe", "--force"},
                  [](const TCliOptions& o) { return o.OutputDir == "setup.exe" && o.Force; }},
        // "--" lets a mask or text start with "-".
        ParseCase{{"delete", "a.zyk", "--", "-x*", "--quiet"},
                  [](const TCliOptions& o) {
                      // After "--" even a valid option is an operand: "--quiet" lands in Operands
                      // and the Quiet flag stays off.
                      return o.Operands == Args{"-x*", "--quiet"} && !o.Quiet;
                  }},
        ParseCase{{"comment", "a.zyk", ""},
                  [](const TCliOptions& o) { return o.Operands == Args{""}; }},
        ParseCase{{"comment", "a.zyk"}, [](const TCliOptions& o) { return o.Operands.empty(); }},
        ParseCase{{"list", "a.zyk", "--json"}, [](const TCliOptions& o) { return o.Json; }},
        ParseCase{
            {"add", "a.zyk", "x", "--split", "1M", "--reserve", "64k", "--no-spanning", "--solid"},
            [](const TCliOptions& o) {
                // 1M is 1024 * 1024 = 1048576, and the unit letter may be small: 64k is 65536.
                // --reserve is accepted here because --split is given too.
                return o.SplitSize == 1048576 && o.Reserve == 65536 && o.NoSpanning && o.Solid;
            }},
        ParseCase{{"add", "a.zyk", "x", "--split=1G"},
                  [](const TCliOptions& o) { return o.SplitSize == 1073741824; }},
        // Beyond the 32-bit sizes of the other SIZE options.
        ParseCase{{"test", "a.zyk", "--memory", "8G"},
                  [](const TCliOptions& o) { return o.MemoryBudget == 8LL << 30; }},
        ParseCase{{"list", "a-002.zyk", "--single-segment"},
                  [](const TCliOptions& o) { return o.SingleSegment; }},
        ParseCase{{"sfx", "a.zyk", "--sfx-caption", "C", "--sfx-dest", "<TD>/x", "--sfx-run",
                   "<AD>/run|-v", "--sfx-no-run-choice", "--sfx-no-file-choice",
                   "--sfx-no-overwrite-choice", "--sfx-overwrite", "update-existing",
                   "--sfx-language", "auto"},
                  [](const TCliOptions& o) {
                      // The texts are passed on as written: the <TD> and <AD> marks and the "|"
                      // are not expanded by the parser. The two choices arrive as plain numbers, 5
                      // for update-existing and 0 for auto, not as the enum values that
                      // --overwrite and --language give.
                      const TSfxOptions& s = o.Sfx;
                      return o.Command == TCommand::Sfx && s.Caption == "C" &&
                             s.DefaultPath == "<TD>/x" && s.CommandLine == "<AD>/run|-v" &&
                             s.NoRunChoice && s.NoFileChoice && s.NoOverwriteChoice &&
                             s.OverwriteMode == 5 && s.Language == 0;
                  }},
        ParseCase{{"add", "a.exe", "x", "--sfx-comment-before", "hello", "--sfx-comment-after",
                   "bye", "--sfx-caption", std::string(60, 'c')},
                  [](const TCliOptions& o) {
                      // A caption of 60 bytes is exactly the limit; the refused cases below try
                      // 61. The two comment options are accepted because the command is add; sfx
                      // refuses them.
                      return o.Sfx.CommentBefore == "hello" && o.Sfx.CommentAfter == "bye" &&
                             o.Sfx.Caption == std::string(60, 'c');
                  }}));

// A command line that must be refused, and a piece of the message it must produce. A piece is
// enough, so the rest of the wording can change without touching the table.
struct UsageCase {
    Args args;
    const char* says;
};

class UsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageTest, IsRefusedWithAReason) {
    const UsageCase& c = GetParam();
    // Caught by hand because the message matters as well as the type. An exception of another type
    // passes through and fails the test, so an internal error does not count as a proper refusal.
    try {
        ParseCommandLine(c.args);
        ADD_FAILURE() << "accepted " << testing::PrintToString(c.args);
    } catch (const EUsage& e) {
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
}

// Many rows sit just past an accepted value or differ from their neighbour in one respect. Zstd
// levels 0 and 20 enclose the range 1 to 19; 2G is refused for --split where 1G passes. "65536x"
// shows that the number must use up the whole value. In "-lx" the l is valid, so the message names
// -x alone. An unreadable -T list and an empty one give different messages. Several rows guard
// standard input and output, which can serve just one purpose in a run.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageTest,
    testing::Values(
        UsageCase{{}, "no command"}, UsageCase{{"pack", "a.zyk"}, "unknown command"},
        UsageCase{{"list"}, "needs an ARCHIVE"}, UsageCase{{"add", "a.zyk"}, "at least one PATH"},
        UsageCase{{"delete", "a.zyk"}, "at least one MEMBER"},
        UsageCase{{"info", "a.zyk", "extra"}, "takes no argument"},
        UsageCase{{"comment", "a.zyk", "two", "words"}, "quotes"},
        UsageCase{{"add", "a.zyk", "x", "--level", "best"}, "max|normal"},
        UsageCase{{"add", "a.zyk", "x", "--level", "20"}, "--level takes a number from 1 to 19"},
        UsageCase{{"add", "a.zyk", "x", "--level", "0"}, "--level takes a number from 1 to 19"},
        UsageCase{{"add", "a.zyk", "x", "--codec", "lzma"}, "zstd|deflate"},
        UsageCase{{"add", "a.zyk", "x", "--codec", "zstd", "--format", "1"},
                  "--codec needs --format 2"},
        UsageCase{{"list", "a.zyk", "--codec", "zstd"}, "does not apply to list"},
        UsageCase{{"add", "a.zyk", "x", "--block-size", "512"}, "--block-size"},
        UsageCase{{"add", "a.zyk", "x", "--block-size", "65536x"}, "--block-size"},
        UsageCase{{"add", "a.zyk", "x", "--paths"}, "needs a value"},
        UsageCase{{"extract", "a.zyk", "--overwrite", "always"}, "--overwrite"},
        UsageCase{{"test", "a.zyk", "--on-error", "retry"}, "--on-error"},
        UsageCase{{"info", "a.zyk", "--language", "xx"}, "--language"},
        UsageCase{{"list", "a.zyk", "--json=yes"}, "takes no value"},
        UsageCase{{"list", "a.zyk", "--verbos"}, "unknown option --verbos"},
        UsageCase{{"comment", "a.zyk", "-v"}, "-v does not apply to comment"},
        UsageCase{{"list", "a.zyk", "-lx"}, "unknown option -x"},
        UsageCase{{"extract", "a.zyk", "-qo"}, "-o needs a value"},
        UsageCase{{"add", "a.zyk", "-"}, "standard input"},
        UsageCase{{"add", "a.zyk", "x", "--key-file", "-", "-T", "-"}, "only one of"},
        UsageCase{{"add", "a.zyk", "-T", "/no/such/list"}, "cannot be read"},
        UsageCase{{"delete", "a.zyk", "-T", "/dev/null"}, "the -T list gave none"},
        UsageCase{{"extract", "a.zyk", ""}, "empty name"},
        UsageCase{{"sfx", "a.zyk", "-o", "a"}, "ends in .exe"},
        UsageCase{{"help", "pack"}, "unknown command"},
        UsageCase{{"list", "a.zyk", "-x"}, "unknown option -x"},
        UsageCase{{"list", "a.zyk", "--level", "max"}, "does not apply to list"},
        UsageCase{{"extract", "a.zyk", "--encrypt"}, "does not apply to extract"},
        UsageCase{{"test", "a.zyk", "--block-size", "1M"}, "does not apply to test"},
        UsageCase{{"add", "a.zyk", "x", "--split", "2G"}, "--split takes"},
        UsageCase{{"add", "a.zyk", "x", "--split", "1T"}, "--split takes"},
        UsageCase{{"add", "a.zyk", "x", "--split", "0"}, "--split takes"},
        UsageCase{{"test", "a.zyk", "--memory", "512K"}, "--memory takes"},
        UsageCase{{"add", "a.zyk", "x", "--reserve", "1K"}, "--reserve needs --split"},
        UsageCase{{"add", "a.zyk", "x", "--single-segment"}, "does not apply to add"},
        UsageCase{{"list", "a.zyk", "--split", "1M"}, "does not apply to list"},
        UsageCase{{"sfx", "a.zyk", "b.zyk"}, "takes no argument"},
        UsageCase{{"sfx", "a.zyk", "--sfx-comment-after", "x"}, "does not apply to sfx"},
        UsageCase{{"extract", "a.exe", "--sfx-caption", "x"}, "does not apply"},
        UsageCase{{"sfx", "a.zyk", "--sfx-caption", std::string(61, 'c')},
                  "--sfx-caption takes at most 60 bytes"},
        UsageCase{{"sfx", "a.zyk", "--sfx-run", std::string(81, 'r')},
                  "--sfx-run takes at most 80 bytes"},
        UsageCase{{"sfx", "a.zyk", "--sfx-overwrite", "always"}, "ask|overwrite"},
        UsageCase{{"sfx", "a.zyk", "--sfx-language", "da"}, "auto|en|fr"},
        UsageCase{{"sfx", "a.zyk", "--sfx-options", "/no/such/file"},
                  "the options file cannot be read"},
        // A mistyped word is named with the one meant.
        UsageCase{{"lsit", "a.zyk"}, "\"lsit\": did you mean list?"},
        UsageCase{{"extarct", "a.zyk"}, "did you mean extract?"},
        UsageCase{{"list", "a.zyk", "--exclud", "x"}, "did you mean --exclude?"},
        // tar's -h is not help here: never a run that does nothing.
        UsageCase{{"add", "h.zyk", "t", "-h"}, "-h is not an option after a command"},
        UsageCase{{"extract", "-vh"}, "\"zyk help extract\""},
        UsageCase{{"list", "-", "--key-file", "-"}, "carries the archive"},
        UsageCase{{"extract", "-", "-T", "-"}, "carries the archive"},
        UsageCase{{"delete", "-", "x"}, "delete changes an archive in place"},
        UsageCase{{"comment", "-", "text"}, "in place"}, UsageCase{{"sfx", "-"}, "in place"},
        UsageCase{{"add", "-", "x", "--split", "1M"}, "standard output"},
        UsageCase{{"list", "a.zyk", "-C", "d"}, "-C does not apply to list"}));

// Usage errors follow --language, which counts wherever it stands.
TEST(ParseCommandLine, UsageErrorsFollowTheLanguage) {
    // --language comes after the mistyped command, so the parser has to find the language before
    // it words the complaint about the first argument.
    for (const auto& [code, says] :
         {std::pair{"de", "unbekannter Befehl"}, std::pair{"fr", "commande inconnue"}}) {
        try {
            ParseCommandLine({"lsit", "a.zyk", "--language", code});
            ADD_FAILURE() << code;
        } catch (const EUsage& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
            // The suggested command is a word to type, so it stays "list" in each language.
            EXPECT_NE(std::string(e.what()).find("list"), std::string::npos) << e.what();
        }
    }
}

// The help says every option, command and paragraph in every language; a
// missing one would fall back to English unseen.
TEST(ParseCommandLine, HelpIsTranslatedWhole) {
    // The table of translations uses three kinds of key: "#" for paragraphs, the bare long name
    // for options and "@" for commands. Options and commands are taken from the parser's own
    // tables, so a new one is checked without a change here; a new paragraph has to be added to
    // this list by hand.
    std::vector<std::string> keys = {"#segments", "#sizes", "#paths", "#patterns", "#exit"};
    for (const cli::OptionSpec& spec : cli::OptionSpecs())
        keys.emplace_back(spec.longName);
    for (const cli::CommandName& c : cli::Commands())
        keys.push_back("@" + std::string(c.name));
    // Starts at French, as English is the text that the others fall back to. The loop relies on
    // the languages being numbered without gaps from there up to kLanguageCount.
    for (int i = static_cast<int>(TLanguage::lgFrench); i < kLanguageCount; ++i)
        for (const std::string& key : keys)
            EXPECT_FALSE(HelpTranslation(static_cast<TLanguage>(i), key, "").empty())
                << "language " << i << ": " << key;
}

// Every line of the help fits a terminal of 80 columns, in every language.
TEST(ParseCommandLine, HelpFitsEightyColumns) {
    for (const char* code :
         {"en", "fr", "de", "zh", "zh-cn", "pt", "it", "ru", "es", "da", "nl", "cs"}) {
        // This parse also sets the language for the help calls below, so it must come first in
        // each round. ASSERT is used because measuring the wrong text would say nothing.
        ASSERT_EQ(ParseCommandLine({"--help", "--language", code}).Action, TCliAction::Help);
        std::string text = UsageText();
        for (const TCommand command :
             {TCommand::Add, TCommand::List, TCommand::Test, TCommand::Extract, TCommand::Delete,
              TCommand::Comment, TCommand::Info, TCommand::Sfx})
            text += CommandHelpText(command);
        // Cuts the text at line feeds. For "ab\ncd", of size 5, the first end is 2 and start
        // becomes 3; then find gives npos, min turns it into 5, and start becomes 6, which ends
        // the loop. The last line is therefore measured even without a line feed after it.
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string line = text.substr(start, end - start);
            // Measured in columns, not bytes: a Chinese character takes two columns but three
            // bytes in UTF-8. The limit of 79 leaves the last column of an 80-column terminal
            // free.
            EXPECT_LE(DisplayWidth(line), 79u) << code << ": " << line;
            start = end + 1;
        }
    }
}

// An options file is read where it stands among the options: later ones win.
TEST(ParseCommandLine, SfxOptionsFileSetsWhatItSays) {
    const TScratchFolder dir;
    // One file holds the forms a line can take: a remark ended by CR LF, an empty line, blanks
    // around the name and the value, a switch with no value, and a switch that is turned off.
    const std::string file = dir.Write("sfx.options", "# remark\r\n"
                                                      "\n"
                                                      "  caption = Tools of mine \n"
                                                      "run=<AD>/setup|--all\n"
                                                      "no-run-choice\n"
                                                      "no-file-choice=no\n"
                                                      "comment-after=Done\n");
    // The order of the arguments is the point. --sfx-no-file-choice comes before the file, so the
    // file's "no" undoes it; --sfx-run comes after, so "other" replaces the command from the file.
    const TCliOptions o = ParseCommandLine({"add", "a.exe", "x", "--sfx-no-file-choice",
                                            "--sfx-options", file, "--sfx-run", "other"})
                              .Options;
    // The blanks around the value are dropped while those inside it stay.
    EXPECT_EQ(o.Sfx.Caption, "Tools of mine");
    EXPECT_EQ(o.Sfx.CommandLine, "other");
    // A switch named without a value counts as yes.
    EXPECT_TRUE(o.Sfx.NoRunChoice);
    EXPECT_FALSE(o.Sfx.NoFileChoice);
    EXPECT_EQ(o.Sfx.CommentAfter, "Done");
}

TEST(ParseCommandLine, SfxOptionsFileFaultsNameTheLine) {
    const TScratchFolder dir;
    // Each "says" begins with the line number, counted from 1. In the first row the caption is
    // fine and the fault is on the second line, hence ":2:". The row with "options" shows that one
    // options file cannot pull in another, and the one with comment-before that a setting is held
    // to the same command rules as its option.
    const struct {
        const char* content;
        const char* says;
    } cases[] = {
        {"caption=x\ncolour=red\n", ":2: unknown setting \"colour\""},
        {"options=other.file\n", ":1: unknown setting \"options\""},
        {"caption\n", ":1: caption needs a value"},
        {"no-run-choice=maybe\n", ":1: --sfx-no-run-choice takes yes|no"},
        {"comment-before=hi\n", ":1: comment-before does not apply to sfx"},
        {"overwrite=always\n", ":1: --sfx-overwrite takes"},
    };
    for (const auto& c : cases) {
        // The same name is written anew in each round and must be complete before the parse, which
        // reads the file at once.
        const std::string file = dir.Write("bad.options", c.content);
        try {
            ParseCommandLine({"sfx", "a.zyk", "--sfx-options", file});
            ADD_FAILURE() << "accepted " << c.content;
        } catch (const EUsage& e) {
            // The file's path is joined directly to the expected text, so the message must give
            // path, line and reason in one piece, as in "path:2: unknown setting".
            EXPECT_NE(std::string(e.what()).find(file + c.says), std::string::npos) << e.what();
        }
    }
}

TEST(ParseCommandLine, HelpAndVersionNeedNothingElse) {
    EXPECT_EQ(ParseCommandLine({"--help"}).Action, TCliAction::Help);
    EXPECT_EQ(ParseCommandLine({"--version"}).Action, TCliAction::Version);
    // Four ways to ask for the same page. The short command name x is resolved to Extract, and no
    // archive is demanded although extract otherwise needs one.
    for (const Args& args :
         {Args{"-h", "extract"}, Args{"help", "extract"}, Args{"help", "x"}, Args{"x", "--help"}}) {
        const TParsedCommandLine parsed = ParseCommandLine(args);
        EXPECT_EQ(parsed.Action, TCliAction::Help);
        EXPECT_EQ(parsed.HelpOn, TCommand::Extract) << testing::PrintToString(args);
    }
    // Help without a command leaves HelpOn empty, which tells it apart from a request for the page
    // of one command.
    EXPECT_EQ(ParseCommandLine({"help"}).HelpOn, std::nullopt);
    // The help of one command shows only what applies to it.
    const std::string add = CommandHelpText(TCommand::Add);
    EXPECT_NE(add.find("--update"), std::string::npos) << add;
    EXPECT_NE(add.find("--exclude PATTERN"), std::string::npos) << add;
    EXPECT_EQ(add.find("--stdout"), std::string::npos) << add;
    // The general help does list --stdout, so its absence from the page of add comes from the
    // selection by command and not from the option being unknown.
    EXPECT_NE(UsageText().find("--stdout"), std::string::npos);
}

TEST(ParseCommandLine, ListsAreReadOnceNullIsKnown) {
    const TScratchFolder dir;
    const std::string lines = dir.Write("lines", "a b\n\nc\r\n");
    // The length 7 has to be given: without it the string would end at the first NUL, after
    // "x\ny".
    const std::string nul = dir.Write("nul", std::string("x\ny\0\0z\0", 7));
    TCliOptions o = ParseCommandLine({"add", "a.zyk", "first", "-T", lines}).Options;
    // Names from -T follow those on the command line. The empty line is dropped, but the CR stays
    // in "c\r", since it can be part of a file name.
    EXPECT_EQ(o.Operands, (Args{"first", "a b", "c\r"}));
    o = ParseCommandLine({"add", "a.zyk", "--files-from", nul, "--null"}).Options;
    // With --null the line feed belongs to the name, and the empty entry between the two NULs is
    // dropped. The switch works although it stands after the list it applies to, so the list
    // cannot be split until the switch is known.
    EXPECT_EQ(o.Operands, (Args{"x\ny", "z"}));
    o = ParseCommandLine({"list", "a.zyk", "--exclude-from", lines, "--exclude", "*.o"}).Options;
    // Pattern lists do lose the CR: "c", where -T gave "c\r". The pattern from --exclude comes
    // first although it was given last, because the file's patterns are added after those of the
    // command line.
    EXPECT_EQ(o.Excludes, (Args{"*.o", "a b", "c"}));
}

} // namespace
