/*
 * Feeds argument vectors to ParseCommandLine and checks what comes back, without running any
 * command. Two tables carry most of the work: one pairs arguments with a predicate over the
 * resulting TCliOptions, the other pairs arguments with a piece of the EUsage message that must
 * refuse them. The single tests after them cover sfx options files, help and version, and name
 * lists. Those that need input files write them into a TScratchFolder first and hand the returned
 * path to the parser.
 */
#include "cli/CommandLine.h"
#include "ZykRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// A row holds a predicate instead of a complete expected TCliOptions, so it checks only the fields
// it mentions. A wrong value in some other field goes unnoticed by that row.
struct ParseCase {
    Args args;
    std::function<bool(const TCliOptions&)> holds;
};

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesTheOptions) {
    const ParseCase& c = GetParam();
    // A refused command line throws EUsage, which nothing here catches, so GoogleTest reports the
    // row as failed.
    const TParsedCommandLine parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.Action, TCliAction::Run);
    // The predicate answers only true or false, so the arguments are printed to show which row
    // broke.
    EXPECT_TRUE(c.holds(parsed.Options)) << testing::PrintToString(c.args);
}

// GoogleTest numbers the rows by position, so a row inserted in the middle changes the test names
// of those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTest,
    testing::Values(
        ParseCase{{"add", "a.zyk", "x", "y/"},
                  [](const TCliOptions& o) {
                      // Besides the operands, kept in order and with the trailing "/", this row
                      // pins the defaults: level and error action stay unset and the language is
                      // automatic.
                      return o.Command == TCommand::Add && o.Archive == "a.zyk" &&
                             o.Operands == Args{"x", "y/"} && !o.Level && !o.OnError &&
                             o.Language == TLanguage::lgAutomatic;
                  }},
        // Options anywhere, with "=" or as the next argument.
        ParseCase{{"--level", "max", "add", "a.zyk", "x", "--paths=whole", "--block-size", "64K",
                   "--filter", "*.c", "--no-recurse", "--include-start-dir", "--no-empty-folders",
                   "--encrypt", "--encrypt-files", "--no-compress", "--key-file", "k"},
                  [](const TCliOptions& o) {
                      // "--level max" stands before the command, so "max" must be consumed as a
                      // value or it would be read as the command word. 64K is 64 * 1024 = 65536.
                      // Of all the loose words only "x" is left as an operand.
                      return o.Level == TCompressionLevel::clMaximum &&
                             o.Paths == TPathStorage::psWhole && o.BlockSize == 65536 &&
                             o.Filter == "*.c" && o.NoRecurse && o.IncludeStartDir &&
                             o.NoEmptyFolders && o.Encrypt && o.EncryptFiles && o.NoCompress &&
                             o.KeyFile == "k" && o.Operands == Args{"x"};
                  }},
        ParseCase{{"extract", "a.zyk", "-o", "out", "*.txt", "--no-paths", "--overwrite",
                   "update-existing", "--on-error=abort", "-q", "--language", "zh-cn"},
                  [](const TCliOptions& o) {
                      // Option values must not leak into the operands: "out", "update-existing"
                      // and "zh-cn" are consumed by their options, and "*.txt" between them is the
                      // only operand. Both value forms appear, "--overwrite update-existing" and
                      // "--on-error=abort".
                      return o.OutputDir == "out" && o.Operands == Args{"*.txt"} && o.NoPaths &&
                             o.Overwrite == TRestoreAction::raUpdateExisting &&
                             o.OnError == TErrorAction::eaAbort && o.Quiet &&
                             o.Language == TLanguage::lgChineseGB;
                  }},
        ParseCase{{"extract", "a.zyk", "-oout"},
                  [](const TCliOptions& o) { return o.OutputDir == "out" && o.Operands.empty(); }},
        // Short switches combine; the last may take the rest or the next argument.
        ParseCase{{"x", "a.zyk", "-qvo", "out", "-O"},
                  [](const TCliOptions& o) {
                      // In "-qvo" the letters q and v are plain switches, and o comes last with
                      // nothing behind it, so it takes "out" from the next argument. Case matters:
                      // "-O" is standard output, not a second "-o".
                      return o.Command == TCommand::Extract && o.Quiet && o.Verbose &&
                             o.OutputDir == "out" && o.ToStdout;
                  }},
        ParseCase{{"a", "a.zyk", "x", "-uvq"},
                  [](const TCliOptions& o) {
                      // None of the three letters takes a value, so the cluster is read to its
                      // end. The "u" in it selects the update mode.
                      return o.Command == TCommand::Add && o.AddMode == TAddMode::amUpdate &&
                             o.Verbose && o.Quiet;
                  }},
        ParseCase{{"add", "a.zyk", "x", "-f", "--append"},
                  [](const TCliOptions& o) { return o.AddMode == TAddMode::amAdd; }},
        ParseCase{{"add", "a.zyk", "x"}, [](const TCliOptions& o) { return !o.AddMode; }},
        ParseCase{{"l", "a.zyk", "-l", "*.c", "--exclude-vcs", "--include", "src/*"},
                  [](const TCliOptions& o) {
                      // The first "l" is the command and "-l" the long listing. The search for
                      // ".git" checks one of the names --exclude-vcs adds, so that set can grow
                      // without touching this row. Include patterns are kept apart from the
                      // operands.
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
                      // Everything after "--" is an operand, even "--quiet", which is why Quiet
                      // must still be false.
                      return o.Operands == Args{"-x*", "--quiet"} && !o.Quiet;
                  }},
        ParseCase{{"comment", "a.zyk", ""},
                  [](const TCliOptions& o) { return o.Operands == Args{""}; }},
        ParseCase{{"comment", "a.zyk"}, [](const TCliOptions& o) { return o.Operands.empty(); }},
        ParseCase{{"list", "a.zyk", "--json"}, [](const TCliOptions& o) { return o.Json; }},
        ParseCase{
            {"add", "a.zyk", "x", "--split", "1M", "--reserve", "64k", "--no-spanning", "--solid"},
            [](const TCliOptions& o) {
                // Sizes accept either letter case: 1M is 1024 * 1024 = 1048576 and 64k is 65536.
                // --reserve is valid here only because --split is given too; the refusal table has
                // the same option without it.
                return o.SplitSize == 1048576 && o.Reserve == 65536 && o.NoSpanning && o.Solid;
            }},
        ParseCase{{"add", "a.zyk", "x", "--split=1G"},
                  [](const TCliOptions& o) { return o.SplitSize == 1073741824; }},
        ParseCase{{"list", "a-002.zyk", "--single-segment"},
                  [](const TCliOptions& o) { return o.SingleSegment; }},
        ParseCase{{"sfx", "a.zyk", "--sfx-caption", "C", "--sfx-dest", "<TD>/x", "--sfx-run",
                   "<AD>/run|-v", "--sfx-no-run-choice", "--sfx-no-file-choice",
                   "--sfx-no-overwrite-choice", "--sfx-overwrite", "update-existing",
                   "--sfx-language", "auto"},
                  [](const TCliOptions& o) {
                      // In the sfx options the words end up as numbers: "update-existing" becomes
                      // 5 and "auto" becomes 0, while extract's own --overwrite yields a
                      // TRestoreAction. The "-v" inside the --sfx-run value is part of that text
                      // and is not read as a switch.
                      const TSfxOptions& s = o.Sfx;
                      return o.Command == TCommand::Sfx && s.Caption == "C" &&
                             s.DefaultPath == "<TD>/x" && s.CommandLine == "<AD>/run|-v" &&
                             s.NoRunChoice && s.NoFileChoice && s.NoOverwriteChoice &&
                             s.OverwriteMode == 5 && s.Language == 0;
                  }},
        ParseCase{{"add", "a.exe", "x", "--sfx-comment-before", "hello", "--sfx-comment-after",
                   "bye", "--sfx-caption", std::string(60, 'c')},
                  [](const TCliOptions& o) {
                      // 60 bytes is the longest caption accepted; the refusal table tries 61. The
                      // comment options pass here because the command is add; with sfx they are
                      // refused.
                      return o.Sfx.CommentBefore == "hello" && o.Sfx.CommentAfter == "bye" &&
                             o.Sfx.Caption == std::string(60, 'c');
                  }}));

// Only a fragment of the message is held, so the wording around it may change without breaking the
// row.
struct UsageCase {
    Args args;
    const char* says;
};

class UsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageTest, IsRefusedWithAReason) {
    const UsageCase& c = GetParam();
    // The message has to be inspected, so the exception is caught by hand. Reaching the line after
    // the call means the arguments were accepted, which is the failure. An exception of another
    // type is not caught and fails the test as well.
    try {
        ParseCommandLine(c.args);
        ADD_FAILURE() << "accepted " << testing::PrintToString(c.args);
    } catch (const EUsage& e) {
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
}

// Several rows sit next to an accepted form. "-lx" gets past the valid l and complains about x
// only, "65536x" is a number with something left over, and --split refuses 0 and 2G while 1G is
// accepted above. "/no/such/list" must not exist, whereas "/dev/null" can be read but holds no
// names, so the two give different messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageTest,
    testing::Values(UsageCase{{}, "no command"}, UsageCase{{"pack", "a.zyk"}, "unknown command"},
                    UsageCase{{"list"}, "needs an ARCHIVE"},
                    UsageCase{{"add", "a.zyk"}, "at least one PATH"},
                    UsageCase{{"delete", "a.zyk"}, "at least one MEMBER"},
                    UsageCase{{"info", "a.zyk", "extra"}, "takes no argument"},
                    UsageCase{{"comment", "a.zyk", "two", "words"}, "quotes"},
                    UsageCase{{"add", "a.zyk", "x", "--level", "best"}, "max|normal"},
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
                    UsageCase{{"add", "a.zyk", "x", "--reserve", "1K"}, "--reserve needs --split"},
                    UsageCase{{"add", "a.zyk", "x", "--single-segment"}, "does not apply to add"},
                    UsageCase{{"list", "a.zyk", "--split", "1M"}, "does not apply to list"},
                    UsageCase{{"sfx", "a.zyk", "b.zyk"}, "takes no argument"},
                    UsageCase{{"sfx", "a.zyk", "--sfx-comment-after", "x"},
                              "does not apply to sfx"},
                    UsageCase{{"extract", "a.exe", "--sfx-caption", "x"}, "does not apply"},
                    UsageCase{{"sfx", "a.zyk", "--sfx-caption", std::string(61, 'c')},
                              "--sfx-caption takes at most 60 bytes"},
                    UsageCase{{"sfx", "a.zyk", "--sfx-run", std::string(81, 'r')},
                              "--sfx-run takes at most 80 bytes"},
                    UsageCase{{"sfx", "a.zyk", "--sfx-overwrite", "always"}, "ask|overwrite"},
                    UsageCase{{"sfx", "a.zyk", "--sfx-language", "da"}, "auto|en|fr"},
                    UsageCase{{"sfx", "a.zyk", "--sfx-options", "/no/such/file"},
                              "the options file cannot be read"}));

// An options file is read where it stands among the options: later ones win.
TEST(ParseCommandLine, SfxOptionsFileSetsWhatItSays) {
    const TScratchFolder dir;
    // Each line tries one rule of the format: a remark, a CRLF ending, an empty line, spaces
    // around "=" and at the end, a value containing "|", a switch without a value, a switch set to
    // "no", and a last plain setting.
    const std::string file = dir.Write("sfx.options", "# remark\r\n"
                                                      "\n"
                                                      "  caption = Tools of mine \n"
                                                      "run=<AD>/setup|--all\n"
                                                      "no-run-choice\n"
                                                      "no-file-choice=no\n"
                                                      "comment-after=Done\n");
    // The position of the file matters: --sfx-no-file-choice stands before it and --sfx-run after
    // it, so the file overrides the first and is overridden by the second.
    const TCliOptions o = ParseCommandLine({"add", "a.exe", "x", "--sfx-no-file-choice",
                                            "--sfx-options", file, "--sfx-run", "other"})
                              .Options;
    // Spaces around the value are trimmed, those inside it are kept.
    EXPECT_EQ(o.Sfx.Caption, "Tools of mine");
    EXPECT_EQ(o.Sfx.CommandLine, "other");
    // A switch named without "=" counts as yes.
    EXPECT_TRUE(o.Sfx.NoRunChoice);
    // The switch was turned on before the file was read, and "no-file-choice=no" in the file turns
    // it off again.
    EXPECT_FALSE(o.Sfx.NoFileChoice);
    // comment-after is accepted because the command is add; the next test shows a comment setting
    // refused under sfx.
    EXPECT_EQ(o.Sfx.CommentAfter, "Done");
}

TEST(ParseCommandLine, SfxOptionsFileFaultsNameTheLine) {
    const TScratchFolder dir;
    // "says" starts with a colon and the line number because it is appended to the file's path.
    // For the first row the message must contain the path followed by ":2: unknown setting", the
    // fault being on the second line. The "options" row shows that one options file cannot name
    // another.
    const struct {
        const char* content;
        const char* says;
    } cases[] = {
        {"caption=x\ncolour=red\n", ":2: unknown setting \"colour\""},
        {"options=other.file\n", ":1: unknown setting \"options\""},
        {"caption\n", ":1: caption needs a value"},
        {"no-run-choice=maybe\n", ":1: --sfx-no-run-choice takes yes or no"},
        {"comment-before=hi\n", ":1: comment-before does not apply to sfx"},
        {"overwrite=always\n", ":1: --sfx-overwrite takes"},
    };
    for (const auto& c : cases) {
        // The same file is rewritten for each case, so it has to be written before the parse that
        // reads it.
        const std::string file = dir.Write("bad.options", c.content);
        try {
            ParseCommandLine({"sfx", "a.zyk", "--sfx-options", file});
            ADD_FAILURE() << "accepted " << c.content;
        } catch (const EUsage& e) {
            EXPECT_NE(std::string(e.what()).find(file + c.says), std::string::npos) << e.what();
        }
    }
}

TEST(ParseCommandLine, HelpAndVersionNeedNothingElse) {
    // Neither a command nor an archive is given, though a normal run is refused without them.
    EXPECT_EQ(ParseCommandLine({"--help"}).Action, TCliAction::Help);
    EXPECT_EQ(ParseCommandLine({"--version"}).Action, TCliAction::Version);
    // Four spellings lead to the same page: a help switch after the command, or the command named
    // after "help", each with the full name or the alias "x". No archive is needed in any of them.
    for (const Args& args :
         {Args{"extract", "-h"}, Args{"help", "extract"}, Args{"help", "x"}, Args{"x", "--help"}}) {
        const TParsedCommandLine parsed = ParseCommandLine(args);
        EXPECT_EQ(parsed.Action, TCliAction::Help);
        EXPECT_EQ(parsed.HelpOn, TCommand::Extract) << testing::PrintToString(args);
    }
    // Help without a topic leaves HelpOn empty, which tells it apart from help on a command.
    EXPECT_EQ(ParseCommandLine({"help"}).HelpOn, std::nullopt);
    // The help of one command shows only what applies to it.
    const std::string add = CommandHelpText(TCommand::Add);
    EXPECT_NE(add.find("--update"), std::string::npos) << add;
    EXPECT_NE(add.find("--exclude PATTERN"), std::string::npos) << add;
    // --stdout does not apply to add. The next check finds it in the full usage text, so its
    // absence here comes from the selection by command and not from a missing entry.
    EXPECT_EQ(add.find("--stdout"), std::string::npos) << add;
    EXPECT_NE(UsageText().find("--stdout"), std::string::npos);
}

TEST(ParseCommandLine, ListsAreReadOnceNullIsKnown) {
    const TScratchFolder dir;
    const std::string lines = dir.Write("lines", "a b\n\nc\r\n");
    // The explicit length of 7 keeps the NUL bytes; built from the literal alone, the string would
    // end after "x\ny".
    const std::string nul = dir.Write("nul", std::string("x\ny\0\0z\0", 7));
    TCliOptions o = ParseCommandLine({"add", "a.zyk", "first", "-T", lines}).Options;
    // The operand given directly comes first, then the list in its own order. The empty line is
    // dropped, but the "\r" stays because it can be part of a file name.
    EXPECT_EQ(o.Operands, (Args{"first", "a b", "c\r"}));
    // --null stands after the list it applies to, so the list cannot be split until all options
    // have been seen.
    o = ParseCommandLine({"add", "a.zyk", "--files-from", nul, "--null"}).Options;
    // With NUL as the separator a line break belongs to the name, and the empty item between the
    // two NULs is skipped.
    EXPECT_EQ(o.Operands, (Args{"x\ny", "z"}));
    o = ParseCommandLine({"list", "a.zyk", "--exclude-from", lines, "--exclude", "*.o"}).Options;
    // The same file read as patterns loses the "\r" that names keep. "*.o" comes first although it
    // stands later on the command line, because patterns from a list follow those given directly.
    EXPECT_EQ(o.Excludes, (Args{"*.o", "a b", "c"}));
}

} // namespace
