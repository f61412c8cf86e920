#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

struct ParseCase {
    Args args;
    std::function<bool(const TCliOptions&)> holds;
};

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesTheOptions) {
    const ParseCase& c = GetParam();
    const TParsedCommandLine parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.Action, TCliAction::Run);
    EXPECT_TRUE(c.holds(parsed.Options)) << testing::PrintToString(c.args);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTest,
    testing::Values(
        ParseCase{{"add", "a.zyk", "x", "y/"},
                  [](const TCliOptions& o) {
                      return o.Command == TCommand::Add && o.Archive == "a.zyk" &&
                             o.Operands == Args{"x", "y/"} && !o.Level && !o.OnError &&
                             o.Language == TLanguage::lgAutomatic;
                  }},
        // Options anywhere, with "=" or as the next argument.
        ParseCase{{"--level", "max", "add", "a.zyk", "x", "--paths=whole", "--block-size", "64K",
                   "--filter", "*.c", "--no-recurse", "--include-start-dir", "--no-empty-folders",
                   "--encrypt", "--encrypt-files", "--no-compress", "--key-file", "k"},
                  [](const TCliOptions& o) {
                      return o.Level == TCompressionLevel::clMaximum &&
                             o.Paths == TPathStorage::psWhole && o.BlockSize == 65536 &&
                             o.Filter == "*.c" && o.NoRecurse && o.IncludeStartDir &&
                             o.NoEmptyFolders && o.Encrypt && o.EncryptFiles && o.NoCompress &&
                             o.KeyFile == "k" && o.Operands == Args{"x"};
                  }},
        ParseCase{{"extract", "a.zyk", "-o", "out", "*.txt", "--no-paths", "--overwrite",
                   "update-existing", "--on-error=abort", "-q", "--language", "zh-cn"},
                  [](const TCliOptions& o) {
                      return o.OutputDir == "out" && o.Operands == Args{"*.txt"} && o.NoPaths &&
                             o.Overwrite == TRestoreAction::raUpdateExisting &&
                             o.OnError == TErrorAction::eaAbort && o.Quiet &&
                             o.Language == TLanguage::lgChineseGB;
                  }},
        ParseCase{{"extract", "a.zyk", "-oout"},
                  [](const TCliOptions& o) { return o.OutputDir == "out" && o.Operands.empty(); }},
        // "--" lets a mask or text start with "-".
        ParseCase{{"delete", "a.zyk", "--", "-x*", "--quiet"},
                  [](const TCliOptions& o) {
                      return o.Operands == Args{"-x*", "--quiet"} && !o.Quiet;
                  }},
        ParseCase{{"comment", "a.zyk", ""},
                  [](const TCliOptions& o) { return o.Operands == Args{""}; }},
        ParseCase{{"comment", "a.zyk"}, [](const TCliOptions& o) { return o.Operands.empty(); }},
        ParseCase{{"list", "a.zyk", "--json"}, [](const TCliOptions& o) { return o.Json; }}));

struct UsageCase {
    Args args;
    const char* says;
};

class UsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageTest, IsRefusedWithAReason) {
    const UsageCase& c = GetParam();
    try {
        ParseCommandLine(c.args);
        ADD_FAILURE() << "accepted " << testing::PrintToString(c.args);
    } catch (const EUsage& e) {
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsageTest,
    testing::Values(UsageCase{{}, "no command"}, UsageCase{{"pack", "a.zyk"}, "unknown command"},
                    UsageCase{{"list"}, "needs an ARCHIVE"},
                    UsageCase{{"add", "a.zyk"}, "at least one PATH"},
                    UsageCase{{"delete", "a.zyk"}, "at least one MASK"},
                    UsageCase{{"list", "a.zyk", "extra"}, "takes no argument"},
                    UsageCase{{"comment", "a.zyk", "two", "words"}, "quotes"},
                    UsageCase{{"add", "a.zyk", "x", "--level", "best"}, "max|normal"},
                    UsageCase{{"add", "a.zyk", "x", "--block-size", "512"}, "--block-size"},
                    UsageCase{{"add", "a.zyk", "x", "--block-size", "65536x"}, "--block-size"},
                    UsageCase{{"add", "a.zyk", "x", "--paths"}, "needs a value"},
                    UsageCase{{"extract", "a.zyk", "--overwrite", "always"}, "--overwrite"},
                    UsageCase{{"test", "a.zyk", "--on-error", "retry"}, "--on-error"},
                    UsageCase{{"info", "a.zyk", "--language", "xx"}, "--language"},
                    UsageCase{{"list", "a.zyk", "--json=yes"}, "takes no value"},
                    UsageCase{{"list", "a.zyk", "--verbose"}, "unknown option --verbose"},
                    UsageCase{{"list", "a.zyk", "-x"}, "unknown option -x"},
                    UsageCase{{"list", "a.zyk", "--level", "max"}, "does not apply to list"},
                    UsageCase{{"extract", "a.zyk", "--encrypt"}, "does not apply to extract"},
                    UsageCase{{"test", "a.zyk", "--block-size", "1M"}, "does not apply to test"}));

TEST(ParseCommandLine, HelpAndVersionNeedNothingElse) {
    EXPECT_EQ(ParseCommandLine({"--help"}).Action, TCliAction::Help);
    EXPECT_EQ(ParseCommandLine({"extract", "-h"}).Action, TCliAction::Help);
    EXPECT_EQ(ParseCommandLine({"--version"}).Action, TCliAction::Version);
}

} // namespace
