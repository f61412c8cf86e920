// zyk add says what it could not add as asked, adds the rest and fails.
#include "ZykFixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace zyk_test;

class ZykAddProblems : public ZykFolderTest {};

TEST_F(ZykAddProblems, WhatCannotBeAddedIsReportedTheRestAddedAndTheExitFails) {
    const mode_t mask = ::umask(022); // the modes the listing shows
    dir_.Write("t/a.txt", "a\n");
    dir_.Write("t/sub/b.txt", "b\n");
    ASSERT_EQ(::symlink("nowhere", (dir_ / "t/dangling").c_str()), 0);
    ASSERT_EQ(::symlink("sub", (dir_ / "t/to-folder").c_str()), 0);
    ASSERT_EQ(::mkfifo((dir_ / "t/pipe").c_str(), 0600), 0);
    const ZykResult r = Zyk({"add", "t.zyk", "t", "--dereference"});
    EXPECT_EQ(r.code, 1) << r.err;
    for (const char* expected :
         {"t/dangling: symbolic link to \"nowhere\": No such file or directory; not stored\n",
          "t/to-folder: symbolic link to \"sub\", a folder: not followed, not stored\n",
          "t/pipe: a named pipe: not stored (only files and folders are)\n"})
        EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
    EXPECT_EQ(EntryNames(Listing("t.zyk")), (std::set<std::string>{"t/a.txt", "t/sub/b.txt"}));
    // Without --dereference the links are stored as links and come back as such.
    const ZykResult links = Zyk({"add", "l.zyk", "-C", "t", "."});
    EXPECT_EQ(links.code, 1) << links.err;
    EXPECT_EQ(links.err.find("symbolic link"), std::string::npos) << links.err;
    const JsonValue listing = Listing("l.zyk");
    EXPECT_EQ(EntryNames(listing),
              (std::set<std::string>{"a.txt", "dangling", "sub/b.txt", "to-folder"}));
    for (const JsonValue& entry : listing["entries"].items) {
        const bool file = entry["name"].text.ends_with(".txt");
        EXPECT_EQ(entry["mode"].text, file ? "-rw-r--r--" : "lrwxrwxrwx") << entry["name"].text;
        EXPECT_EQ(entry["linkTarget"].text, file                               ? ""
                                            : entry["name"].text == "dangling" ? "nowhere"
                                                                               : "sub");
    }
    // The table and the long listing show modes and targets as tar tv does.
    const std::string table = Zyk({"list", "l.zyk"}).out;
    EXPECT_NE(table.find("lrwxrwxrwx  dangling -> nowhere\n"), std::string::npos) << table;
    EXPECT_NE(table.find("-rw-r--r--  a.txt\n"), std::string::npos) << table;
    const std::string lines = Zyk({"list", "l.zyk", "-l"}).out;
    EXPECT_EQ(lines.find("-rw-r--r-- "), 0u) << lines;
    EXPECT_NE(lines.find("\nlrwxrwxrwx "), std::string::npos) << lines;
    EXPECT_NE(lines.find(" to-folder -> sub\n"), std::string::npos) << lines;
    // Its target is what viewing or piping a link gives.
    EXPECT_EQ(Zyk({"extract", "l.zyk", "dangling", "--stdout"}).out, "nowhere");
    EXPECT_EQ(Zyk({"extract", "l.zyk", "-o", "out"}).code, 0);
    EXPECT_EQ(std::filesystem::read_symlink(dir_ / "out/dangling"), "nowhere");
    EXPECT_EQ(std::filesystem::read_symlink(dir_ / "out/to-folder"), "sub");
    ::umask(mask);
}

// As tar: a link named is stored as a link; --dereference or a trailing "/" follows it.
TEST_F(ZykAddProblems, ALinkNamedIsStoredAsALinkUnlessFollowed) {
    dir_.Write("d/in.txt", "in");
    ASSERT_EQ(::symlink("d", (dir_ / "to-d").c_str()), 0);
    ASSERT_EQ(::symlink("d/in.txt", (dir_ / "to-in").c_str()), 0);
    struct Case {
        std::vector<std::string> args;
        std::set<std::string> names;
        std::string firstMode;
    };
    const Case cases[] = {
        {{"add", "a.zyk", "to-d", "to-in"}, {"to-d", "to-in"}, "lrwxrwxrwx"},
        {{"add", "b.zyk", "to-in", "--dereference"}, {"to-in"}, "-rw-r--r--"},
        {{"add", "c.zyk", "to-d/"}, {"to-d/in.txt"}, "-rw-r--r--"},
    };
    const mode_t mask = ::umask(022);
    for (const Case& c : cases) {
        const ZykResult r = Zyk(c.args);
        EXPECT_EQ(r.code, 0) << r.err;
        const JsonValue listing = Listing(c.args[1]);
        EXPECT_EQ(EntryNames(listing), c.names) << c.args[1];
        EXPECT_EQ(listing["entries"].items.at(0)["mode"].text, c.firstMode) << c.args[1];
    }
    ::umask(mask);
}

TEST_F(ZykAddProblems, NamesComeBackByteForByte) {
    for (const char* name : {"x\xE9.txt", "x\xC3\xA9.txt", "back\\slash.txt", "back/slash.txt",
                             "new\nline.txt", "new_line.txt"})
        dir_.Write(std::string("n/") + name, name);
    ASSERT_EQ(Zyk({"add", "n.zyk", "-C", "n", "."}).code, 0);
    EXPECT_EQ(Listing("n.zyk")["entries"].items.size(), 6u);
    // Shown as tar shows them, and named as Linux names them ("\\" escapes "\" in a pattern).
    const std::string table = Zyk({"list", "n.zyk"}).out;
    for (const char* shown : {"  x\\351.txt\n", "  back\\\\slash.txt\n", "  new\\012line.txt\n"})
        EXPECT_NE(table.find(shown), std::string::npos) << shown << " in\n" << table;
    const std::pair<const char*, const char*> members[] = {
        {"x\xE9.txt", "x\xE9.txt"},
        {"back\\\\slash.txt", "back\\slash.txt"},
        {"x?.txt", "x\xC3\xA9.txtx\xE9.txt"}, // a byte that is not UTF-8 is one character
    };
    for (const auto& [member, data] : members)
        EXPECT_EQ(Zyk({"extract", "n.zyk", member, "--stdout"}).out, data) << member;
    const ZykResult r = Zyk({"extract", "n.zyk", "-o", "out", "--overwrite", "overwrite"});
    EXPECT_EQ(r.code, 0) << r.err;
    ExpectSameTree(dir_ / "n", dir_ / "out");
}

} // namespace
