// zyk as users of tar, zip and zstd expect it: paths stored as typed, "-"
// for standard input and output, and options and terminals as they know them.
#include "ZykFixture.h"

namespace {

using namespace zyk_test;

class ZykHabits : public ZykFolderTest {};

TEST_F(ZykHabits, PathsAreStoredAsTyped) {
    dir_.Write("t/a.txt", "a");
    dir_.Write("t/sub/b.c", "b");
    dir_.Write("Documents/notes.txt", "documents");
    dir_.Write("Pictures/notes.txt", "pictures");
    ZykResult r = Zyk({"add", "x.zyk", "t/a.txt", "./t//sub/b.c"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(EntryNames(Listing("x.zyk")), (std::set<std::string>{"t/a.txt", "t/sub/b.c"}));

    // A folder of another name never takes the place of a stored file.
    ASSERT_EQ(Zyk({"add", "b.zyk", "Documents"}).code, 0);
    ASSERT_EQ(Zyk({"add", "b.zyk", "Pictures"}).code, 0);
    EXPECT_EQ(EntryNames(Listing("b.zyk")),
              (std::set<std::string>{"Documents/notes.txt", "Pictures/notes.txt"}));
    EXPECT_EQ(Zyk({"x", "b.zyk", "-O", "Documents/notes.txt"}).out, "documents");

    // What would lead out of the destination is removed and said, once for
    // each part, as tar says it; the names are those extraction would give.
    const std::string absolute = (dir_.Path() / "t/a.txt").string();
    const std::string self = dir_.Path().filename().string();
    r = Zyk({"add", "w.zyk", absolute, "../" + self + "/t/sub", "t/../Pictures",
             "Documents/../t/sub/b.c"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find(absolute + ": removing leading '/' from member names\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("removing leading '../' from member names\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("t/../Pictures: removing leading 't/../' from member names\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(EntryNames(Listing("w.zyk")),
              (std::set<std::string>{absolute.substr(1), self + "/t/sub/b.c", "t/sub/b.c",
                                     "Pictures/notes.txt"}));

    // -C changes folder for the paths after it (add) and is the destination (extract).
    r = Zyk({"add", "c.zyk", "-C", "t", "a.txt", "-C", "sub", "b.c", "-v"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "a.txt\nb.c\n");
    r = Zyk({"x", "c.zyk", "-C", "out"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(TreeOf(dir_ / "out"), (std::set<std::string>{"a.txt", "b.c"}));

    // --paths keeps its meaning: relative stores the folder's content.
    r = Zyk({"add", "r.zyk", "t", "--paths", "relative"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(EntryNames(Listing("r.zyk")), (std::set<std::string>{"a.txt", "sub/b.c"}));
    ASSERT_EQ(Zyk({"add", "n.zyk", "t", "--paths", "none"}).code, 0);
    EXPECT_EQ(EntryNames(Listing("n.zyk")), (std::set<std::string>{"a.txt", "b.c"}));
}

// The help says which rule each option uses: --filter takes a MASK of the
// window (a file's own name, letter case ignored), --include a PATTERN (the
// shell's, letter case counting).
TEST_F(ZykHabits, FilterAndIncludeFollowTheRulesTheHelpNames) {
    for (const char* name : {"src/a.txt", "src/Notes.TXT", "src/notes.txt.bak", "src/b.doc"})
        dir_.Write(name, "x");
    ASSERT_EQ(Zyk({"add", "f.zyk", "src", "--filter", "*.txt"}).code, 0);
    EXPECT_EQ(EntryNames(Listing("f.zyk")), (std::set<std::string>{"src/a.txt", "src/Notes.TXT"}));
    ASSERT_EQ(Zyk({"add", "i.zyk", "src", "--include", "*.txt"}).code, 0);
    EXPECT_EQ(EntryNames(Listing("i.zyk")), (std::set<std::string>{"src/a.txt"}));
    // The help's lines joined again, its wrapping undone.
    std::string help;
    for (const char c : Zyk({"help"}).out)
        if (!(c == ' ' || c == '\n') || (!help.empty() && help.back() != ' '))
            help += c == '\n' ? ' ' : c;
    EXPECT_NE(help.find("letter case ignored (not a PATTERN)"), std::string::npos) << help;
}

TEST_F(ZykHabits, DashIsStandardInputOrOutputNeverAFile) {
    dir_.Write("t/a.txt", "a");
    dir_.Write("t/sub/b.txt", "b");
    // add writes a new archive to standard output, and only the archive.
    ZykResult r = Zyk({"add", "-", "t", "-v"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "-"));
    EXPECT_EQ(r.err, "t/a.txt\nt/sub/b.txt\n");
    dir_.Write("piped.zyk", r.out);
    EXPECT_EQ(EntryNames(Listing("piped.zyk")), (std::set<std::string>{"t/a.txt", "t/sub/b.txt"}));

    // list, test and extract read one from standard input.
    r = ZykFrom("piped.zyk", {"list", "-", "--json"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"t/sub/b.txt\""), std::string::npos) << r.out;
    r = ZykFrom("piped.zyk", {"test", "-"});
    EXPECT_EQ(r.out, "No errors: 2 entries checked.\n") << r.err;
    r = ZykFrom("piped.zyk", {"x", "-", "-C", "out"});
    EXPECT_EQ(r.code, 0) << r.err;
    ExpectSameTree(dir_ / "t", dir_ / "out/t");
    EXPECT_EQ(ZykFrom("piped.zyk", {"x", "-", "-O", "t/a.txt"}).out, "a");
    r = ZykFrom("piped.zyk", {"info", "-"});
    EXPECT_NE(r.out.find("Archive:        -\n"), std::string::npos) << r.out;

    // What cannot work on a stream is refused with the reason.
    r = ZykFrom("piped.zyk", {"delete", "-", "t/a.txt"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("in place"), std::string::npos) << r.err;
    dir_.Write("not.zyk", "no archive here");
    r = ZykFrom("not.zyk", {"list", "-"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err.find("zyk: -: "), 0u) << r.err;
    EXPECT_EQ(r.err.find("standard-input"), std::string::npos) << r.err; // names "-" only
    EXPECT_FALSE(fs::exists(dir_ / "-"));

    // A terminal takes no archive, either way.
    TTerminalRun reading({"list", "-"}, dir_ / "");
    EXPECT_EQ(reading.Finish(), 2);
    EXPECT_NE(reading.Output().find("standard input is a terminal"), std::string::npos)
        << reading.Output();
    TTerminalRun writing({"add", "-", "t"}, dir_ / "");
    EXPECT_EQ(writing.Finish(), 2);
    EXPECT_NE(writing.Output().find("standard output is a terminal"), std::string::npos)
        << writing.Output();
}

TEST_F(ZykHabits, OptionsAndTerminalsBehaveAsUsersExpect) {
    dir_.Write("t/a.txt", "a");
    // The later of -q and -v wins.
    ZykResult r = Zyk({"add", "v.zyk", "t", "-q", "-v"});
    EXPECT_EQ(r.out, "t/a.txt\n") << r.err;
    r = Zyk({"test", "v.zyk", "-v", "-q"});
    EXPECT_EQ(r.out, "");
    // -h after a command is never a run that does nothing and says it went well.
    r = Zyk({"add", "h.zyk", "t", "-h"});
    EXPECT_EQ(r.code, 2);
    EXPECT_FALSE(fs::exists(dir_ / "h.zyk"));
    EXPECT_NE(r.err.find("--dereference"), std::string::npos) << r.err;
    r = Zyk({"lsit", "v.zyk"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("did you mean list?"), std::string::npos) << r.err;

    // The bar goes to standard error, never into redirected output; a dumb
    // terminal gets no escape codes at all.
    TTerminalRun redirected({"test", "v.zyk"}, dir_ / "", "xterm", "result.txt");
    EXPECT_EQ(redirected.Finish(), 0);
    EXPECT_NE(redirected.Output().find("100% ["), std::string::npos) << redirected.Output();
    EXPECT_EQ(ReadFile(dir_ / "result.txt"), "No errors: 1 entries checked.\n");
    for (const char* term : {"dumb", static_cast<const char*>(nullptr)}) {
        TTerminalRun dumb({"test", "v.zyk"}, dir_ / "", term);
        EXPECT_EQ(dumb.Finish(), 0);
        EXPECT_EQ(dumb.Output().find('\x1B'), std::string::npos) << dumb.Output();
        EXPECT_NE(dumb.Output().find("No errors"), std::string::npos) << dumb.Output();
    }

    // Headings, totals, usage errors and help in the language asked for.
    r = Zyk({"list", "v.zyk", "--language", "de"});
    EXPECT_NE(r.out.find("Größe"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 Datei\n"), std::string::npos) << r.out;
    r = Zyk({"lsit", "v.zyk", "--language", "fr"});
    EXPECT_NE(r.err.find("commande inconnue"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Essayez \"zyk help\"."), std::string::npos) << r.err;
    EXPECT_EQ(Zyk({"help", "--language", "es"}).out.find("Uso: zyk"), 0u);
}

} // namespace
