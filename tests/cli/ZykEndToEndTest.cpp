// zyk through its real binary, in a folder of its own per test.
#include "ZykFixture.h"

#include <sys/stat.h>

namespace {

using namespace zyk_test;

class ZykTest : public ZykFolderTest {
protected:
    void SetUp() override {
        dir_.Write("src/readme.txt", "read me first\n");
        dir_.Write("src/docs/guide.txt", std::string(100000, 'g'));
        dir_.Write("src/docs/notes.txt.bak", "old notes\n");
        dir_.Write("src/data/blob.bin", RandomText(300000, 7)); // several blocks
        dir_.Write("src/data/zero.bin", "");
        fs::create_directories(dir_ / "src/empty");
        dir_.Write("key", "secret-key-123\n");
        dir_.Write("wrong-key", "not-the-right-key\n");
    }

    // src added as it stands, the folder's own name kept.
    void AddSource(const std::string& archive, std::vector<std::string> options = {}) {
        std::vector<std::string> args = {"add", archive, "src", "--include-start-dir"};
        args.insert(args.end(), options.begin(), options.end());
        const ZykResult r = Zyk(args);
        ASSERT_EQ(r.code, 0) << r.err;
    }
};

const std::set<std::string> kStoredSource = {
    "src\\readme.txt",     "src\\docs\\guide.txt", "src\\docs\\notes.txt.bak",
    "src\\data\\blob.bin", "src\\data\\zero.bin",  "src\\empty\\.",
};

TEST_F(ZykTest, AddedTreeIsListedTestedAndExtractedByteForByte) {
    AddSource("a.zyk");

    const ZykResult table = Zyk({"list", "a.zyk"});
    EXPECT_EQ(table.code, 0) << table.err;
    EXPECT_NE(table.out.find("src/data/blob.bin"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("src/empty/"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("5 files, 1 folder"), std::string::npos) << table.out;

    const JsonValue listing = Listing("a.zyk");
    EXPECT_EQ(EntryNames(listing), kStoredSource);
    EXPECT_EQ(listing["archive"]["fileCount"].number, 6);
    EXPECT_EQ(listing["archive"]["size"].number, 14 + 100000 + 10 + 300000);
    EXPECT_EQ(listing["archive"]["comment"].kind, JsonValue::Kind::String);
    for (const JsonValue& entry : listing["entries"].items)
        EXPECT_EQ(entry["date"].text.size(), std::string("2024-01-02T03:04:05+00:00").size())
            << entry["date"].text;

    const ZykResult test = Zyk({"test", "a.zyk"});
    EXPECT_EQ(test.code, 0) << test.err;
    EXPECT_NE(test.out.find("Checking src\\data\\blob.bin"), std::string::npos) << test.out;

    const ZykResult extract = Zyk({"extract", "a.zyk", "-o", "out"});
    EXPECT_EQ(extract.code, 0) << extract.err;
    ExpectSameTree(dir_ / "src", dir_ / "out/src");
}

TEST_F(ZykTest, MasksChooseByFileNameForExtractAndDelete) {
    AddSource("a.zyk");

    // "*.TXT" takes every name that begins with something ending in ".txt".
    ZykResult r = Zyk({"extract", "a.zyk", "-o", "out", "*.TXT"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(TreeOf(dir_ / "out"),
              (std::set<std::string>{"src/", "src/readme.txt", "src/docs/", "src/docs/guide.txt",
                                     "src/docs/notes.txt.bak"}));

    r = Zyk({"extract", "a.zyk", "-o", "flat", "--no-paths", "guide.txt", "z?ro*"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(TreeOf(dir_ / "flat"), (std::set<std::string>{"guide.txt", "zero.bin"}));

    r = Zyk({"extract", "a.zyk", "-o", "none", "GUIDE.TXT"}); // no wildcard: case counts
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no entry matches"), std::string::npos) << r.err;

    r = Zyk({"delete", "a.zyk", "*.bin"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(EntryNames(Listing("a.zyk")),
              (std::set<std::string>{"src\\readme.txt", "src\\docs\\guide.txt",
                                     "src\\docs\\notes.txt.bak", "src\\empty\\."}));
    r = Zyk({"extract", "a.zyk", "-o", "rest"});
    EXPECT_EQ(r.code, 0) << r.err;
    fs::remove_all(dir_ / "src/data");
    ExpectSameTree(dir_ / "src", dir_ / "rest/src");
}

TEST_F(ZykTest, CommentIsSetOnlyWhileTheArchiveHasNoEntries) {
    ZykResult r = Zyk({"comment", "c.zyk", "first words"}); // creates the archive
    EXPECT_EQ(r.code, 0) << r.err;
    r = Zyk({"comment", "c.zyk", "line one\nline two"});
    EXPECT_EQ(r.code, 0) << r.err;
    r = Zyk({"comment", "c.zyk"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "line one\nline two\n");

    r = Zyk({"add", "c.zyk", "src/readme.txt"});
    ASSERT_EQ(r.code, 0) << r.err;
    r = Zyk({"comment", "c.zyk", "too late"});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("without entries"), std::string::npos) << r.err;
    EXPECT_EQ(Listing("c.zyk")["archive"]["comment"].text, "line one\nline two");
    EXPECT_EQ(Zyk({"test", "c.zyk"}).code, 0);
}

TEST_F(ZykTest, EncryptedArchiveNeedsTheKeyFromTheKeyFile) {
    AddSource("e.zyk", {"--encrypt", "--key-file", "key"});
    const JsonValue listing = Listing("e.zyk");
    EXPECT_EQ(static_cast<int>(listing["archive"]["flags"].number) & 0x01, 0x01); // afCrypted
    EXPECT_NE(Zyk({"info", "e.zyk"}).out.find("encrypted"), std::string::npos);
    EXPECT_EQ(ReadFile(dir_ / "e.zyk").find("read me first"), std::string::npos);

    ZykResult r = Zyk({"extract", "e.zyk", "-o", "out", "--key-file", "key"});
    EXPECT_EQ(r.code, 0) << r.err;
    ExpectSameTree(dir_ / "src", dir_ / "out/src");

    r = Zyk({"test", "e.zyk", "--key-file", "wrong-key"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("src\\readme.txt: The file could not be decrypted. You entered a bad key"),
              std::string::npos)
        << r.err;

    // Nobody to ask for the key: the run ends at once and says what to do.
    r = Zyk({"extract", "e.zyk", "-o", "nokey"});
    EXPECT_EQ(r.code, 130);
    EXPECT_NE(r.err.find("use --key-file"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "nokey/src/readme.txt"));
}

TEST_F(ZykTest, ExistingFilesAreReplacedOnlyAsOverwriteSays) {
    dir_.Write("one/readme.txt", "read me first\n");
    ASSERT_EQ(Zyk({"add", "a.zyk", "one/readme.txt"}).code, 0);
    const std::string mine = dir_.Write("out/readme.txt", "my own text\n");

    ZykResult r = Zyk({"extract", "a.zyk", "-o", "out"}); // would ask
    EXPECT_EQ(r.code, 130);
    EXPECT_NE(r.err.find("use --overwrite"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(mine), "my own text\n");

    r = Zyk({"extract", "a.zyk", "-o", "out", "--overwrite", "skip"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadFile(mine), "my own text\n");

    r = Zyk({"extract", "a.zyk", "-o", "out", "--overwrite", "overwrite"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadFile(mine), "read me first\n");
}

TEST_F(ZykTest, UnusableArchivesAndBadUsageHaveTheirExitCodes) {
    AddSource("good.zyk");
    dir_.Write("text.zyk", "this is not an archive at all");
    std::string future = ReadFile(dir_ / "good.zyk");
    future[4] = 2; // the version field follows the signature
    dir_.Write("future.zyk", future);
    fs::copy_file(dir_ / "good.zyk", dir_ / "locked.zyk");
    ::chmod((dir_ / "locked.zyk").c_str(), 0444);

    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {{"list", "missing.zyk"}, 3, "missing.zyk: no such archive"},
        {{"extract", "missing.zyk"}, 3, "no such archive"},
        {{"delete", "missing.zyk", "*"}, 3, "no such archive"},
        {{"comment", "missing.zyk"}, 3, "no such archive"},
        {{"test", "text.zyk"}, 3, "not a valid archive"},
        {{"info", "future.zyk"}, 3, "Unknown version"},
        {{"add", "locked.zyk", "src/readme.txt"}, 3, "Archive is ReadOnly"},
        {{"delete", "locked.zyk", "*.bin"}, 3, "Archive is ReadOnly"},
        {{"add", "new.zyk", "src/readme.txt", "src/missing.txt"}, 1, "src/missing.txt: no such"},
        {{"list", "good.zyk", "--level", "max"}, 2, "does not apply to list"},
        {{"frobnicate", "good.zyk"}, 2, "unknown command"},
        {{"add", "k.zyk", "src", "--key-file", "absent"}, 2, "absent: the key file cannot be read"},
    };
    for (const Case& c : cases) {
        const ZykResult r = Zyk(c.args);
        EXPECT_EQ(r.code, c.code) << testing::PrintToString(c.args) << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << testing::PrintToString(c.args) << "\n"
                                                         << r.err;
    }
    EXPECT_FALSE(fs::exists(dir_ / "missing.zyk"));
    EXPECT_EQ(ReadFile(dir_ / "locked.zyk"), ReadFile(dir_ / "good.zyk"));
    // The path that exists was still added.
    EXPECT_EQ(EntryNames(Listing("new.zyk")), std::set<std::string>{"readme.txt"});
}

TEST_F(ZykTest, NamesThatAreNotPlainTextStayHarmless) {
    // Linux names may hold quotes, escape sequences, line breaks and bytes that
    // are not UTF-8 (old names in Latin-1, stored as the private-use character
    // U+F000 + byte, which extraction turns back into the byte).
    dir_.Write("odd/say \"hi\".txt", "1");
    dir_.Write("odd/caf\xE9.txt", "2");
    dir_.Write("odd/esc\x1B[31mred.txt", "3");
    dir_.Write("odd/two\nlines.txt", "4");
    ASSERT_EQ(Zyk({"add", "odd.zyk", "odd"}).code, 0);

    EXPECT_EQ(EntryNames(Listing("odd.zyk")),
              (std::set<std::string>{"say \"hi\".txt", "caf\xEF\x83\xA9.txt", "esc\x1B[31mred.txt",
                                     "two\nlines.txt"}));
    const ZykResult table = Zyk({"list", "odd.zyk"});
    EXPECT_EQ(table.out.find('\x1B'), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("two?lines.txt"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("caf\xEF\x83\xA9.txt"), std::string::npos) << table.out;
}

TEST_F(ZykTest, OnATerminalTheKeyIsAskedWithoutEchoAndProgressIsDrawn) {
    AddSource("e.zyk", {"--encrypt", "--key-file", "key"});

    TTerminalRun run({"test", "e.zyk"}, dir_ / "");
    ASSERT_TRUE(run.WaitFor("Enter the decrypt key:")) << run.Output();
    ASSERT_TRUE(run.WaitForEchoOff());
    run.Type("secret-key-123\n");
    EXPECT_EQ(run.Finish(), 0) << run.Output();
    EXPECT_EQ(run.Output().find("secret-key-123"), std::string::npos) << run.Output();
    EXPECT_NE(run.Output().find("100% [####################]"), std::string::npos) << run.Output();
    EXPECT_NE(run.Output().find("No errors"), std::string::npos) << run.Output();
}

} // namespace
