// zyk through its real binary, in a folder of its own per test.
#include "ZykFixture.h"

#include <sys/stat.h>

#include <chrono>

namespace {

using namespace zyk_test;

// Runs zyk as a user would and judges it by exit code, the two output streams and the files left
// on disk. Each test starts from the tree SetUp writes, builds its archives from that tree or from
// files of its own, then reads them back through the JSON listing, extraction or a test run. Steps
// within a test build on each other, since later commands work on the archive that earlier ones
// left. Runs go without a terminal, except in the last test, which answers the key prompt on one.
class ZykTest : public ZykFolderTest {
protected:
    // The key files lie beside src, not in it, so adding src never stores them. Sizes and counts
    // written here are repeated in the tests: five files and one empty folder make the 6 entries
    // that several messages name.
    void SetUp() override {
        dir_.Write("src/readme.txt", "read me first\n");
        dir_.Write("src/docs/guide.txt", std::string(100000, 'g'));
        dir_.Write("src/docs/notes.txt.bak", "old notes\n");
        dir_.Write("src/data/blob.bin", RandomText(300000, 7)); // several blocks
        dir_.Write("src/data/zero.bin", "");
        // A folder gets an entry of its own only when nothing below it is stored, so this one is
        // needed to have a folder entry at all.
        fs::create_directories(dir_ / "src/empty");
        // The final line break is not part of the key: the terminal test opens an archive made
        // with this file by typing the same text and Enter.
        dir_.Write("key", "secret-key-123\n");
        dir_.Write("wrong-key", "not-the-right-key\n");
    }

    // src added as it stands, the folder's own name kept.
    void AddSource(const std::string& archive, std::vector<std::string> options = {}) {
        std::vector<std::string> args = {"add", archive, "src", "--include-start-dir"};
        args.insert(args.end(), options.begin(), options.end());
        const ZykResult r = Zyk(args);
        // A fatal assertion in a helper leaves only the helper. The calling test goes on after a
        // failed add, and its later failures then follow from this one.
        ASSERT_EQ(r.code, 0) << r.err;
    }
};

// Members are named with "/" whatever the format stores; folders end in "/".
const std::set<std::string> kStoredSource = {
    "src/readme.txt",    "src/docs/guide.txt", "src/docs/notes.txt.bak",
    "src/data/blob.bin", "src/data/zero.bin",  "src/empty/",
};

TEST_F(ZykTest, AddedTreeIsListedTestedAndExtractedByteForByte) {
    AddSource("a.zyk");

    const ZykResult table = Zyk({"list", "a.zyk"});
    EXPECT_EQ(table.code, 0) << table.err;
    EXPECT_NE(table.out.find("src/data/blob.bin"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("src/empty/"), std::string::npos) << table.out;
    // The table counts files and folders apart, while the JSON fileCount below counts entries, so
    // the same archive gives 5 and 1 here and 6 there.
    EXPECT_NE(table.out.find("5 files, 1 folder"), std::string::npos) << table.out;

    const JsonValue listing = Listing("a.zyk");
    EXPECT_EQ(EntryNames(listing), kStoredSource);
    EXPECT_EQ(listing["archive"]["fileCount"].number, 6);
    // The unpacked sizes of readme, guide, notes and blob, 400024 bytes together. The empty file
    // and the folder add nothing.
    EXPECT_EQ(listing["archive"]["size"].number, 14 + 100000 + 10 + 300000);
    // No comment was set, yet the field must still be there as a string, so that scripts can read
    // it without a check.
    EXPECT_EQ(listing["archive"]["comment"].kind, JsonValue::Kind::String);
    // Only the length of each date is compared, 25 characters with the offset from UTC. The sample
    // date is a pattern for the form, not an expected value.
    for (const JsonValue& entry : listing["entries"].items)
        EXPECT_EQ(entry["date"].text.size(), std::string("2024-01-02T03:04:05+00:00").size())
            << entry["date"].text;

    // Without a terminal nothing but the result is printed, as tar does;
    // --verbose names each file.
    ZykResult test = Zyk({"test", "a.zyk"});
    EXPECT_EQ(test.code, 0) << test.err;
    EXPECT_EQ(test.out, "No errors: 6 entries checked.\n");
    test = Zyk({"test", "a.zyk", "-v"});
    EXPECT_EQ(test.code, 0) << test.err;
    // The line breaks on both sides make sure the name stands alone on its line, not inside a
    // longer message.
    EXPECT_NE(test.out.find("\nsrc/data/blob.bin\n"), std::string::npos) << test.out;

    const ZykResult extract = Zyk({"extract", "a.zyk", "-o", "out"});
    EXPECT_EQ(extract.code, 0) << extract.err;
    // The start folder was stored with the files, so the tree comes back one level down, in
    // out/src.
    ExpectSameTree(dir_ / "src", dir_ / "out/src");
}

TEST_F(ZykTest, PatternsChooseMembersAsTheShellDoes) {
    dir_.Write("code/main.c", "c");
    dir_.Write("code/main.cpp", "cpp");
    dir_.Write("code/lib/util.c", "util");
    dir_.Write("code/notes.csv", "csv");
    dir_.Write("code/app.conf", "conf");
    ASSERT_EQ(Zyk({"add", "src.zyk", "-C", "code", "."}).code, 0);

    struct Case {
        std::vector<std::string> patterns;
        std::set<std::string> listed;
    };
    const Case cases[] = {
        // Without "/": the file name at any depth, the whole name, letter case counting.
        {{"*.c"}, {"main.c", "lib/util.c"}},
        {{"*.C"}, {}},
        {{"main.c?"}, {}},
        {{"main.c??"}, {"main.cpp"}},
        {{"[mn]*"}, {"main.c", "main.cpp", "notes.csv"}},
        {{"[!mn]*.c"}, {"lib/util.c"}},
        // With "/": from the root. A plain name is that member, a folder all below it.
        {{"lib/*"}, {"lib/util.c"}},
        {{"*/util.c"}, {"lib/util.c"}},
        {{"lib"}, {"lib/util.c"}},
        {{"./main.c", "lib/"}, {"main.c", "lib/util.c"}},
        {{"util.c"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"list", "src.zyk", "--json"};
        args.insert(args.end(), c.patterns.begin(), c.patterns.end());
        const ZykResult r = Zyk(args);
        std::optional<JsonValue> json = MiniJsonParser(r.out).Document();
        // The listing must parse even when nothing matched and the run fails: the JSON then holds
        // no entries, and the error goes to standard error.
        ASSERT_TRUE(json.has_value()) << r.out;
        EXPECT_EQ(EntryNames(*json), c.listed) << testing::PrintToString(c.patterns);
        // A pattern that matches nothing is an error that names it.
        EXPECT_EQ(r.code, c.listed.empty() ? 2 : 0) << testing::PrintToString(c.patterns);
        if (c.listed.empty()) {
            // Cases that list nothing hold a single pattern, so the first one is the one the
            // message must name.
            EXPECT_NE(r.err.find(c.patterns.front() + ": not found in the archive"),
                      std::string::npos)
                << r.err;
        }
    }

    // The case of the issue: "*.c" deletes main.c and util.c, nothing else.
    ZykResult r = Zyk({"delete", "src.zyk", "*.c"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(EntryNames(Listing("src.zyk")),
              (std::set<std::string>{"main.cpp", "notes.csv", "app.conf"}));
    // One mistyped member and delete deletes nothing at all.
    r = Zyk({"delete", "src.zyk", "notes.csv", "app.cnf"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("app.cnf: not found in the archive"), std::string::npos) << r.err;
    // notes.csv did match, so its survival shows that all patterns are checked before anything is
    // removed.
    EXPECT_EQ(EntryNames(Listing("src.zyk")),
              (std::set<std::string>{"main.cpp", "notes.csv", "app.conf"}));

    // extract takes the others and still fails for the one that matched nothing.
    r = Zyk({"extract", "src.zyk", "-o", "out", "*.csv", "nothing*"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("nothing*: not found"), std::string::npos) << r.err;
    EXPECT_EQ(TreeOf(dir_ / "out"), std::set<std::string>{"notes.csv"});
}

TEST_F(ZykTest, ExclusionsLeaveOutFilesAndMembers) {
    dir_.Write("proj/main.c", "c");
    dir_.Write("proj/main.o", "o");
    dir_.Write("proj/.git/HEAD", "ref");
    dir_.Write("proj/.git/objects/ab", "obj");
    // An empty folder would get an entry of its own, so this one shows whether the exclusion of
    // .git covers folder entries as well as files.
    fs::create_directories(dir_ / "proj/.git/branches");
    dir_.Write("proj/build/out.bin", "bin");
    dir_.Write("proj/docs/a.txt", "a");
    dir_.Write("skip.txt", "build\n*.txt\n");

    ZykResult r = Zyk({"add", "p.zyk", "proj", "--exclude-vcs", "--exclude", "*.o",
                       "--exclude-from", "skip.txt", "-v"});
    EXPECT_EQ(r.code, 0) << r.err;
    // Nothing below an excluded folder is stored, not even its empty folders;
    // a pattern without "/" matches below the folder named, as in tar.
    EXPECT_EQ(EntryNames(Listing("p.zyk")), (std::set<std::string>{"proj/main.c", "proj/docs/"}));
    // docs is stored as an empty folder because its only file matched "*.txt" from skip.txt. The
    // verbose output names the stored file but not that folder.
    EXPECT_EQ(r.out, "proj/main.c\n");

    ASSERT_EQ(Zyk({"add", "all.zyk", "proj"}).code, 0);
    r = Zyk({"extract", "all.zyk", "-o", "out", "--exclude-vcs", "--include", "*.[co]", "--exclude",
             "main.o"});
    EXPECT_EQ(r.code, 0) << r.err;
    // "*.[co]" takes main.c and main.o, and the exclusion then drops main.o: a member must match
    // an inclusion and no exclusion.
    EXPECT_EQ(TreeOf(dir_ / "out"), (std::set<std::string>{"proj/", "proj/main.c"}));
    r = Zyk({"test", "all.zyk", "--exclude", ".git", "--exclude", "*.bin"});
    // Of the seven entries, .git accounts for three, counting its empty branches folder, and
    // "*.bin" for one. That leaves main.c, main.o and docs/a.txt.
    EXPECT_EQ(r.out, "No errors: 3 entries checked.\n");
}

TEST_F(ZykTest, FileListsAndStandardOutput) {
    dir_.Write("in/one.txt", "first\n");
    dir_.Write("in/two words.txt", "second\n");
    dir_.Write("in/new\nline.txt", "third\n");
    // The length is given because a string built from the bare literal would stop at the first
    // NUL. The 28 bytes are 11 for the first name with its NUL, 16 for the second with its NUL,
    // and the literal's own terminator, so the list ends in an empty item that must not count as a
    // name.
    dir_.Write("list0", std::string("in/one.txt\0in/new\nline.txt\0", 28));
    dir_.Write("list", "in/one.txt\nin/two words.txt\n");

    ZykResult r = Zyk({"add", "l.zyk", "-T", "list0", "--null", "--paths", "whole"});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::set<std::string> names = EntryNames(Listing("l.zyk"));
    EXPECT_EQ(names.size(), 2u);
    // Whole paths may be stored as typed or as the full path without its leading "/", and either
    // is accepted. What matters is that the line break inside the name did not split it when
    // --null was given.
    EXPECT_TRUE(names.contains("in/new\nline.txt") ||
                names.contains((dir_.Path() / "in/new\nline.txt").relative_path().string()))
        << testing::PrintToString(names);
    r = Zyk({"add", "m.zyk", "-T", "list"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(EntryNames(Listing("m.zyk")),
              (std::set<std::string>{"in/one.txt", "in/two words.txt"}));

    // Only the files' data on standard output, in stored order; the names
    // of --verbose go to standard error.
    r = Zyk({"x", "m.zyk", "-vO"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The data must stand alone here, because a pipe would take any name or message as part of the
    // files.
    EXPECT_EQ(r.out, "first\nsecond\n");
    EXPECT_EQ(r.err, "in/one.txt\nin/two words.txt\n");
    // Nothing may be written to disk when the data goes to standard output, neither under a new
    // name beside the original nor in the current folder.
    EXPECT_FALSE(fs::exists(dir_ / "in/one.txt.1"));
    EXPECT_FALSE(fs::exists(dir_ / "one.txt"));
    r = Zyk({"extract", "m.zyk", "--stdout", "two*"});
    EXPECT_EQ(r.out, "second\n");

    // A lone "-" is refused as bad usage with a message about standard input, instead of being
    // looked up as a file name.
    r = Zyk({"add", "m.zyk", "-"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("standard input"), std::string::npos) << r.err;
    // An empty list must not be taken as no restriction. The command fails and both entries stay.
    r = Zyk({"delete", "m.zyk", "-T", "/dev/null"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(EntryNames(Listing("m.zyk")).size(), 2u);
}

TEST_F(ZykTest, AddingAStoredNameReplacesUpdatesFreshensOrAppends) {
    const std::string a = dir_.Write("f/a.txt", "a1");
    const std::string b = dir_.Write("f/b.txt", "b1");
    ASSERT_EQ(Zyk({"add", "u.zyk", "f"}).code, 0);
    const auto content = [&](const std::string& member) {
        return Zyk({"extract", "u.zyk", "-O", member}).out;
    };
    // Counts entries, not distinct names, so a name stored twice by --append counts twice.
    const auto count = [&] { return Listing("u.zyk")["entries"].items.size(); };
    // Moves the modification time by a fixed step from its present value, so that newer and older
    // do not depend on how fast the test runs or how finely the file system keeps time.
    const auto age = [](const std::string& path, int seconds) {
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(seconds));
    };

    // By default one entry per name: the new file in place of the stored one.
    dir_.Write("f/a.txt", "a2");
    age(a, 10);
    EXPECT_EQ(Zyk({"add", "u.zyk", "f"}).code, 0);
    EXPECT_EQ(count(), 2u);
    EXPECT_EQ(content("f/a.txt"), "a2");

    // --update: only what is newer than its stored copy, or new.
    dir_.Write("f/b.txt", "b2");
    // The content differs from the stored copy but the file is now older, so only the date can
    // decide, and it must keep b2 out.
    age(b, -1000);
    dir_.Write("f/c.txt", "c1");
    ZykResult r = Zyk({"add", "u.zyk", "f", "-uv"});
    EXPECT_EQ(r.code, 0) << r.err;
    // a.txt is unchanged since it was stored and b.txt is older than its copy, which leaves the
    // new c.txt as the only file added.
    EXPECT_EQ(r.out, "f/c.txt\n");
    EXPECT_EQ(content("f/b.txt"), "b1");

    // --freshen: only stored names, when newer.
    dir_.Write("f/a.txt", "a3");
    // Twenty seconds against the ten given before the last store make a.txt newer than its stored
    // copy.
    age(a, 20);
    dir_.Write("f/d.txt", "d1");
    r = Zyk({"add", "u.zyk", "f", "--freshen", "-v"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "f/a.txt\n");
    // Still a, b and c: d.txt exists on disk but has no stored entry, so --freshen passes it over.
    EXPECT_EQ(count(), 3u);
    EXPECT_EQ(content("f/a.txt"), "a3");

    // --append keeps the stored entry beside the new one: the file named is
    // stored as typed, under the name the folder gave it.
    EXPECT_EQ(Zyk({"add", "u.zyk", "f/a.txt", "--append"}).code, 0);
    EXPECT_EQ(count(), 4u);
    // The next plain add leaves one again.
    EXPECT_EQ(Zyk({"add", "u.zyk", "f/a.txt"}).code, 0);
    // Replacing takes out both entries named f/a.txt, not just one, and puts a single new one in
    // their place: 4 - 2 + 1 = 3.
    EXPECT_EQ(count(), 3u);
    EXPECT_EQ(Zyk({"test", "u.zyk"}).code, 0);
}

TEST_F(ZykTest, CommentIsSetOnlyWhileTheArchiveHasNoEntries) {
    ZykResult r = Zyk({"comment", "c.zyk", "first words"}); // creates the archive
    EXPECT_EQ(r.code, 0) << r.err;
    r = Zyk({"comment", "c.zyk", "line one\nline two"});
    EXPECT_EQ(r.code, 0) << r.err;
    r = Zyk({"comment", "c.zyk"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The second comment replaced the first instead of being added to it. The last line break
    // comes from printing and is not stored, as the JSON listing below shows.
    EXPECT_EQ(r.out, "line one\nline two\n");

    r = Zyk({"add", "c.zyk", "src/readme.txt"});
    ASSERT_EQ(r.code, 0) << r.err;
    r = Zyk({"comment", "c.zyk", "too late"});
    // With an entry in the archive the change is refused with the exit code for archives that
    // cannot be used as asked, and the old comment stays as it was.
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("without entries"), std::string::npos) << r.err;
    EXPECT_EQ(Listing("c.zyk")["archive"]["comment"].text, "line one\nline two");
    EXPECT_EQ(Zyk({"test", "c.zyk"}).code, 0);
}

// Format 1, whose wrong key fails entry by entry.
TEST_F(ZykTest, EncryptedArchiveNeedsTheKeyFromTheKeyFile) {
    AddSource("e.zyk", {"--encrypt", "--format", "1", "--key-file", "key"});
    // No key is given here: in format 1 the names and flags can be read without one, and only the
    // files' data needs it.
    const JsonValue listing = Listing("e.zyk");
    EXPECT_EQ(static_cast<int>(listing["archive"]["flags"].number) & 0x01, 0x01); // afCrypted
    EXPECT_NE(Zyk({"info", "e.zyk"}).out.find("encrypted"), std::string::npos);
    // Searches the raw archive for the readme's text, which would show up if the data had been
    // stored in the clear.
    EXPECT_EQ(ReadFile(dir_ / "e.zyk").find("read me first"), std::string::npos);

    ZykResult r = Zyk({"extract", "e.zyk", "-o", "out", "--key-file", "key"});
    EXPECT_EQ(r.code, 0) << r.err;
    ExpectSameTree(dir_ / "src", dir_ / "out/src");

    r = Zyk({"test", "e.zyk", "--key-file", "wrong-key"});
    // A wrong key counts as failed entries, exit 1, because the archive itself could still be
    // read.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("src/readme.txt: The file could not be decrypted. You entered a bad key"),
              std::string::npos)
        << r.err;

    // Nobody to ask for the key: the run ends at once and says what to do.
    r = Zyk({"extract", "e.zyk", "-o", "nokey"});
    // Exit 4 stands for a question that nobody is there to answer. The overwrite test expects the
    // same code for the same reason.
    EXPECT_EQ(r.code, 4);
    EXPECT_NE(r.err.find("use --key-file"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "nokey/src/readme.txt"));
}

TEST_F(ZykTest, ExistingFilesAreReplacedOnlyAsOverwriteSays) {
    dir_.Write("one/readme.txt", "read me first\n");
    // Stores readme.txt at the root of the archive, so that extraction into out meets the file
    // already lying there.
    ASSERT_EQ(Zyk({"add", "a.zyk", "-C", "one", "readme.txt"}).code, 0);
    const std::string mine = dir_.Write("out/readme.txt", "my own text\n");

    ZykResult r = Zyk({"extract", "a.zyk", "-o", "out"}); // would ask
    EXPECT_EQ(r.code, 4);
    EXPECT_NE(r.err.find("use --overwrite"), std::string::npos) << r.err;
    // Refusing to go on must leave the file untouched, so its content is read back after each run
    // and the exit code is not relied on alone.
    EXPECT_EQ(ReadFile(mine), "my own text\n");

    r = Zyk({"extract", "a.zyk", "-o", "out", "--overwrite", "skip"});
    // Skipping is what the user asked for, so leaving the file out is a success and not a failed
    // entry.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadFile(mine), "my own text\n");

    r = Zyk({"extract", "a.zyk", "-o", "out", "--overwrite", "overwrite"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadFile(mine), "read me first\n");
}

// The codes sort failures for scripts: 1 when some entries failed and the rest were done, 2 for
// bad usage or a name that matched nothing, 3 when the archive cannot be used, 4 when an answer
// was needed.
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
    // Commands that only read, or that delete, must not create the archive they failed to find.
    EXPECT_FALSE(fs::exists(dir_ / "missing.zyk"));
    // Compares whole files, because a refused add or delete must not have changed a single byte,
    // the header included.
    EXPECT_EQ(ReadFile(dir_ / "locked.zyk"), ReadFile(dir_ / "good.zyk"));
    // The path that exists was still added.
    EXPECT_EQ(EntryNames(Listing("new.zyk")), std::set<std::string>{"src/readme.txt"});
}

// zyk's own messages speak the language the engine's messages speak; the
// English ones stay as scripts know them.
TEST_F(ZykTest, OwnMessagesFollowTheInterfaceLanguage) {
    AddSource("a.zyk");
    fs::copy_file(dir_ / "a.zyk", dir_ / "locked.zyk");
    ::chmod((dir_ / "locked.zyk").c_str(), 0444);

    struct Case {
        const char* language;
        const char* notFound;
        const char* noErrors;
        const char* failed;
        const char* readOnly; // the engine's, for comparison
    };
    // Messages are compared in full, line ends and the "zyk: " prefix included, so a changed word
    // or a plural in the wrong form fails. "1 entry failed" checks the singular, "6 entries
    // checked" the plural.
    const Case cases[] = {
        {"en", "zyk: nothing*: not found in the archive\n", "No errors: 6 entries checked.\n",
         "zyk: absent.txt: no such file or folder\nzyk: 1 entry failed\n", "Archive is ReadOnly"},
        {"de", "zyk: nothing*: nicht im Archiv gefunden\n", "Keine Fehler: 6 Einträge geprüft.\n",
         "zyk: absent.txt: Datei oder Ordner nicht vorhanden\nzyk: 1 Eintrag fehlgeschlagen\n",
         "Das Archiv ist schreibgeschützt"},
        {"fr", "zyk: nothing*: introuvable dans l'archive\n",
         "Aucune erreur : 6 entrées vérifiées.\n",
         "zyk: absent.txt: fichier ou dossier introuvable\nzyk: 1 entrée en échec\n",
         "L'archive est en lecture seule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ZykResult r = Zyk({"list", "a.zyk", "--language", c.language, "nothing*"});
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, c.notFound);

        r = Zyk({"test", "a.zyk", "--language", c.language});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.noErrors);

        // b.zyk is shared by all languages: the first run creates it and the later ones replace
        // its readme.txt. The one failure counted each time is absent.txt.
        r = Zyk({"add", "b.zyk", "--language", c.language, "src/readme.txt", "absent.txt"});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, c.failed);

        r = Zyk({"add", "locked.zyk", "--language", c.language, "src/readme.txt"});
        EXPECT_EQ(r.code, 3);
        EXPECT_NE(r.err.find(c.readOnly), std::string::npos) << r.err;
    }
}

// The engine's own reports speak the chosen language too: no line mixes two.
TEST_F(ZykTest, TheEnginesReportsFollowTheInterfaceLanguage) {
    AddSource("a.zyk");
    fs::copy_file(dir_ / "a.zyk", dir_ / "cut.zyk");
    // Cutting 100 bytes off the end leaves the start of the archive whole, so the run gets as far
    // as the entries before it finds data missing.
    fs::resize_file(dir_ / "cut.zyk", fs::file_size(dir_ / "cut.zyk") - 100);
    // Bytes behind the entries, as a stopped add or a header set back leaves them.
    dir_.Write("past.zyk", ReadFile(dir_ / "a.zyk") + "left behind");
    // Whole-encrypted: a changed header, and a key that costs more than allowed.
    AddSource("sealed.zyk", {"--format", "2", "--encrypt", "--key-file", "key", "--kdf-memory",
                             "16M", "--kdf-time", "1"});
    std::string sealed = ReadFile(dir_ / "sealed.zyk");
    // XOR with a value other than zero always changes the byte, whatever it was, so the header is
    // sure to differ from the one that was sealed.
    sealed[100] = static_cast<char>(sealed[100] ^ 0x5A);
    dir_.Write("changed.zyk", sealed);
    const struct {
        const char* language;
        const char* endsEarly;
        const char* pastEnd;
        const char* sealBroken;
        const char* costRefused;
    } cases[] = {
        {"en", "the archive ends early, after ", "bytes after the end of the entries (byte ",
         "damaged archive header at byte 0: its seal does not open",
         "more than allowed without asking (8 MiB) (--kdf-max SIZE allows more)"},
        {"fr", "l'archive s'arrête trop tôt, après ", "octets après la fin des entrées (octet ",
         "en-tête d'archive endommagé à l'octet 0 : son sceau ne s'ouvre pas",
         "plus que ce qui est permis sans demander (8 Mio) (--kdf-max SIZE en permet davantage)"},
        {"de", "das Archiv endet vorzeitig, nach ", "Bytes nach dem Ende der Einträge (Byte ",
         "beschädigter Archivkopf bei Byte 0: sein Siegel lässt sich nicht öffnen",
         "mehr als ohne Nachfrage erlaubt (8 MiB) (--kdf-max SIZE erlaubt mehr)"},
        {"zh-cn", "压缩文件提前结束，只有 ", "个字节位于条目末尾（字节 ",
         "字节 0 处的压缩文件头已损坏：其封印无法打开",
         "超过了无需询问所允许的范围（8 MiB） (--kdf-max SIZE 可允许更多)"},
    };
    // Pieces of the English messages above. Any of them in the output of another language means
    // that part of a line was left untranslated.
    const char* const english[] = {"ends early", "after the end of the entries",
                                   "its seal does not open", "without asking", "allows more"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Gathers the errors of all four runs, so that one search per phrase covers them together.
        std::string said;
        for (const auto& [args, says] :
             std::vector<std::pair<std::vector<std::string>, const char*>>{
                 {{"test", "cut.zyk"}, c.endsEarly},
                 {{"test", "past.zyk"}, c.pastEnd},
                 {{"test", "changed.zyk", "--key-file", "key"}, c.sealBroken},
                 {{"test", "sealed.zyk", "--key-file", "key", "--kdf-max", "8M"}, c.costRefused}}) {
            // The arguments in the list are const, so the language is appended to a copy. The last
            // case asks for 16 MiB of key memory against a limit of 8, which is why it is refused
            // before the seal matters.
            std::vector<std::string> command = args;
            command.insert(command.end(), {"--language", c.language});
            const ZykResult r = Zyk(command);
            EXPECT_NE(r.code, 0) << args[1];
            EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
            said += r.err;
        }
        // English output is meant to hold these phrases. The string_view makes this a comparison
        // of text, where two plain pointers would compare addresses.
        if (std::string_view(c.language) != "en")
            for (const char* words : english)
                EXPECT_EQ(said.find(words), std::string::npos) << said;
    }
    // Adding names what it leaves out in the same language, down to the kind of item.
    fs::create_directory(dir_ / "odd");
    ASSERT_EQ(::mkfifo((dir_ / "odd/pipe").c_str(), 0600), 0);
    const std::pair<const char*, const char*> fifo[] = {
        {"en", "odd/pipe: a named pipe: not stored (only files and folders are)\n"},
        {"fr", "odd/pipe: un tube nommé : non enregistré (seuls les fichiers et les dossiers le "
               "sont)\n"},
        {"cs", "odd/pipe: pojmenovaná roura: neuloženo (ukládají se jen soubory a složky)\n"},
    };
    for (const auto& [language, says] : fifo) {
        SCOPED_TRACE(language);
        const ZykResult r =
            Zyk({"add", std::string("f-") + language + ".zyk", "--language", language, "odd"});
        // The folder holds nothing but the pipe, so the exit code comes from the item left out.
        // Each language writes an archive of its own, and no run depends on the one before.
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    }
}

// Linux names may hold quotes, escape sequences, line breaks, backslashes and
// bytes that are not UTF-8 (old names in Latin-1, stored as the private-use
// character U+F000 + byte, which extraction turns back into the byte). The
// listings show them harmlessly, and every name shown, in text or in JSON,
// selects its entry when given back.
TEST_F(ZykTest, NamesThatAreNotPlainTextStayHarmlessAndComeBack) {
    // Each file holds a different digit, which later tells which entry a name has selected.
    dir_.Write("odd/say \"hi\".txt", "1");
    dir_.Write("odd/caf\xE9.txt", "2");
    dir_.Write("odd/esc\x1B[31mred.txt", "3");
    dir_.Write("odd/two\nlines.txt", "4");
    dir_.Write("odd/back\\slash.txt", "5");
    dir_.Write("odd/star*.txt", "6");
    ASSERT_EQ(Zyk({"add", "odd.zyk", "-C", "odd", "."}).code, 0);

    const JsonValue listing = Listing("odd.zyk");
    // The listing gives the stored form: byte E9 becomes U+F000 + E9 = U+F0E9, in UTF-8 EF 83 A9.
    // The backslash, byte 5C, is kept the same way as U+F05C, EF 81 9C, so it cannot be mistaken
    // for a folder separator.
    EXPECT_EQ(EntryNames(listing),
              (std::set<std::string>{"say \"hi\".txt", "caf\xEF\x83\xA9.txt", "esc\x1B[31mred.txt",
                                     "two\nlines.txt", "back\xEF\x81\x9Cslash.txt", "star*.txt"}));
    const ZykResult table = Zyk({"list", "odd.zyk"});
    // A raw escape character would let a file name steer the terminal, so the table shows it as
    // the octal \033. In the same way a line break becomes \012 and byte E9 becomes \351.
    EXPECT_EQ(table.out.find('\x1B'), std::string::npos) << table.out;
    // As tar shows them.
    for (const char* shown :
         {"two\\012lines.txt", "caf\\351.txt", "esc\\033[31mred.txt", "back\\\\slash.txt"})
        EXPECT_NE(table.out.find(shown), std::string::npos) << shown << "\n" << table.out;

    const ZykResult lines = Zyk({"list", "odd.zyk", "-l"});
    ASSERT_EQ(lines.code, 0) << lines.err;
    std::vector<std::string> shownNames;
    // Takes one name from each line, which works only because a line break inside a name is shown
    // escaped and every line ends in a real one.
    for (std::size_t start = 0; start < lines.out.size();) {
        const std::size_t end = lines.out.find('\n', start);
        // mode, size, packed size, date and time, then the name
        shownNames.push_back(lines.out.substr(start + 54, end - start - 54));
        start = end + 1;
    }
    // Fatal, because the loop below uses one index for both lists and relies on them having the
    // same length and order.
    ASSERT_EQ(shownNames.size(), listing["entries"].items.size()) << lines.out;
    std::set<std::string> contents;
    for (std::size_t i = 0; i < shownNames.size(); ++i) {
        const std::string& json = listing["entries"].items[i]["name"].text;
        const ZykResult byJson = Zyk({"x", "odd.zyk", "-O", json});
        const ZykResult byText = Zyk({"x", "odd.zyk", "-O", shownNames[i]});
        EXPECT_EQ(byJson.code, 0) << json << "\n" << byJson.err;
        EXPECT_EQ(byText.code, 0) << shownNames[i] << "\n" << byText.err;
        // One byte means that exactly one entry was selected. A name read as a wider pattern, such
        // as "star*.txt", would bring more digits along.
        EXPECT_EQ(byJson.out.size(), 1u) << json;
        EXPECT_EQ(byText.out, byJson.out) << shownNames[i];
        contents.insert(byJson.out);
    }
    // Six different digits show that no two names led to the same entry.
    EXPECT_EQ(contents, (std::set<std::string>{"1", "2", "3", "4", "5", "6"}));
}

TEST_F(ZykTest, OnATerminalTheKeyIsAskedWithoutEchoAndProgressIsDrawn) {
    AddSource("e.zyk", {"--encrypt", "--key-file", "key"});

    TTerminalRun run({"test", "e.zyk"}, dir_ / "");
    ASSERT_TRUE(run.WaitFor("Enter the decrypt key:")) << run.Output();
    // The prompt can appear before echo is switched off. A key typed in between would be shown by
    // the terminal and fail the search for it below.
    ASSERT_TRUE(run.WaitForEchoOff());
    run.Type("secret-key-123\n");
    EXPECT_EQ(run.Finish(), 0) << run.Output();
    EXPECT_EQ(run.Output().find("secret-key-123"), std::string::npos) << run.Output();
    // The progress bar is drawn only on a terminal, and it must reach its full width before the
    // result is printed.
    EXPECT_NE(run.Output().find("100% [####################]"), std::string::npos) << run.Output();
    EXPECT_NE(run.Output().find("No errors"), std::string::npos) << run.Output();
}

} // namespace
