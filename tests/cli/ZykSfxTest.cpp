// Self-extracting archives through the real zyk binary. The stub in front is
// the one zyk carries; these tests read the archive side and the settings.
#include "ZykFixture.h"

#include "sfx/SFXGenerator.h"

#include <sys/stat.h>

namespace {

using namespace zyk_test;

// The settings record of a self-extracting file, as the stub reads it.
TTagInfo TagOf(const std::string& file) {
    // The file is laid out as stub, settings record, archive, so the record starts right after as
    // many bytes as the stub has.
    const std::string bytes = ReadFile(file);
    const std::size_t at = TSFXGenerator::Stub().size();
    // Decode receives only a pointer, so the length is checked before it. ADD_FAILURE does not
    // stop the test: the caller goes on with a default record, and its own checks may fail as
    // well.
    if (bytes.size() < at + TTagInfo::kSize) {
        ADD_FAILURE() << file << " is too short for a settings record";
        return {};
    }
    return TTagInfo::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data() + at));
}

// What follows the stub and the settings record.
std::string ArchivePartOf(const std::string& file) {
    // substr throws std::out_of_range when the file is shorter than stub and record together; a
    // file of just that length gives an empty string.
    return ReadFile(file).substr(TSFXGenerator::Stub().size() + TTagInfo::kSize);
}

class ZykSfxTest : public ZykFolderTest {
protected:
    void SetUp() override {
        dir_.Write("src/readme.txt", "read me first\n");
        dir_.Write("src/data/blob.bin", RandomText(300000, 7));
    }
};

TEST_F(ZykSfxTest, SfxWritesACopyWithTheArchiveBehindStubAndSettings) {
    ASSERT_EQ(Zyk({"add", "a.zyk", "-C", "src", "."}).code, 0);
    // Taken before sfx runs, to show both that the copy carries these bytes unchanged and that
    // a.zyk itself is left alone.
    const std::string archive = ReadFile(dir_ / "a.zyk");

    const ZykResult r = Zyk({"sfx", "a.zyk", "--sfx-caption", "Tools"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("a.exe"), std::string::npos) << r.out;
    const std::string exe = dir_ / "a.exe";
    // EXPECT_TRUE on the comparison keeps some 300000 random bytes out of the message when it
    // fails; EXPECT_EQ would print both strings.
    EXPECT_TRUE(ArchivePartOf(exe) == archive);
    EXPECT_TRUE(ReadFile(dir_ / "a.zyk") == archive);
    const TTagInfo tag = TagOf(exe);
    EXPECT_EQ(tag.Caption, "Tools");
    // The record holds the size of the whole program, stub and settings included, and not that of
    // the archive part.
    EXPECT_EQ(tag.FileSize, static_cast<std::int32_t>(fs::file_size(exe)));
    // The word struct is needed because a function named stat exists too.
    struct stat status {};
    ASSERT_EQ(::stat(exe.c_str(), &status), 0);
    EXPECT_NE(status.st_mode & S_IXUSR, 0u);

    // zyk must find the archive behind the stub by itself, as extract is given the program and no
    // offset.
    const ZykResult extract = Zyk({"extract", "a.exe", "-o", "out"});
    EXPECT_EQ(extract.code, 0) << extract.err;
    ExpectSameTree(dir_ / "src", dir_ / "out");
}

TEST_F(ZykSfxTest, SfxRefusesWhatCannotBeMadeSelfExtracting) {
    // 700000 random bytes do not fit in two segments of 256K (524288 bytes), so seg.zyk is
    // certainly segmented.
    dir_.Write("big.bin", RandomText(700000, 3));
    ASSERT_EQ(Zyk({"add", "seg.zyk", "big.bin", "--split", "256K"}).code, 0);
    ASSERT_EQ(Zyk({"add", "x.exe", "-C", "src", "."}).code, 0);
    ASSERT_EQ(Zyk({"add", "src.zyk", "-C", "src", "."}).code, 0);
    // x.exe is both a refused source and a refused target below; its bytes are kept to show that
    // neither refusal touched it.
    const std::string program = ReadFile(dir_ / "x.exe");

    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    // The last case names the segmented archive again but expects code 2 and the complaint about
    // the option: a wrong option is reported before the archive's own problem, which would give 3.
    const Case cases[] = {
        {{"sfx", "seg.zyk"}, 3, "Can't perform this operation on a segmented archive"},
        {{"sfx", "x.exe"}, 2, "x.exe: is a self-extracting archive already"},
        {{"sfx", "src.zyk", "-o", "x.exe"}, 2, "x.exe: exists already; --force replaces it"},
        {{"sfx", "src.zyk", "-o", "setup"}, 2, "ends in .exe"},
        {{"sfx", "missing.zyk"}, 3, "no such archive"},
        {{"sfx", "seg.zyk", "--sfx-comment-before", "hi"}, 2, "does not apply to sfx"},
    };
    for (const Case& c : cases) {
        const ZykResult r = Zyk(c.args);
        EXPECT_EQ(r.code, c.code) << testing::PrintToString(c.args) << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << testing::PrintToString(c.args) << "\n"
                                                         << r.err;
    }
    // sfx on seg.zyk would write seg.exe by default, so a refusal must not leave even a partial
    // file there.
    EXPECT_FALSE(fs::exists(dir_ / "seg.exe"));
    EXPECT_TRUE(ReadFile(dir_ / "x.exe") == program);

    // -o names the program; --force replaces one that exists.
    const ZykResult r = Zyk({"sfx", "src.zyk", "-qo", "x.exe", "--force"});
    // In -qo the two short options are joined and o takes the next argument, x.exe. The q accounts
    // for the empty output checked next.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(ArchivePartOf(dir_ / "x.exe") == ReadFile(dir_ / "src.zyk"));
    // With -o given, the default name must not be written as well.
    EXPECT_FALSE(fs::exists(dir_ / "src.exe"));
}

TEST_F(ZykSfxTest, NewSelfExtractingArchiveCarriesTheSettingsGiven) {
    // The lines cover the forms the file may use: a comment, spaces around the equals sign, a
    // switch without a value and one with =yes.
    dir_.Write("setup.options", "# settings of the installer\n"
                                "caption = Velmora tools\n"
                                "dest=<TD>/velmora\n"
                                "overwrite=update\n"
                                "no-file-choice\n"
                                "no-run-choice=yes\n"
                                "language=de\n");
    // The .EXE ending alone, in capitals here, makes add create a self-extracting archive. The
    // overwrite mode is set both in the file and on the command line, to test which one counts.
    const ZykResult r = Zyk({"add", "Setup.EXE", "-C", "src", ".", "--sfx-options", "setup.options",
                             "--sfx-run", "<AD>/install.sh|--quiet", "--sfx-overwrite", "skip",
                             "--sfx-comment-before", "Welcome", "--sfx-comment-after", "Done"});
    ASSERT_EQ(r.code, 0) << r.err;

    const TTagInfo tag = TagOf(dir_ / "Setup.EXE");
    // The spaces around the equals sign in "caption = Velmora tools" are not part of the value.
    EXPECT_EQ(tag.Caption, "Velmora tools");
    EXPECT_EQ(tag.DefaultPath, "<TD>/velmora");
    EXPECT_EQ(tag.CommandLine, "<AD>/install.sh|--quiet");
    // No option asks for this directly; it follows from --sfx-run naming a command.
    EXPECT_TRUE(tag.ExecuteFile);
    EXPECT_EQ(tag.OverwriteMode, 2); // skip: given after the file, so it wins
    EXPECT_FALSE(tag.UserChooseFiles);
    EXPECT_FALSE(tag.UserAllowNotRun);
    // Nothing given restricts this choice, so it keeps its default while the two switches in the
    // file turned theirs off.
    EXPECT_TRUE(tag.UserChooseOverwrite);
    EXPECT_EQ(tag.SFXLanguage, 5); // German in the stub's numbering
    EXPECT_EQ(tag.CommentKind, 3);
    EXPECT_EQ(tag.FileSize, static_cast<std::int32_t>(fs::file_size(dir_ / "Setup.EXE")));
    // info shows what the program will do.
    const std::string info = Zyk({"info", "Setup.EXE"}).out;
    // Each text includes its line break, so a line with anything after the expected value does not
    // match.
    for (const char* line :
         {"SFX folder:     <TD>/velmora\n", "SFX overwrite:  skip (the user may change it)\n",
          "SFX runs:       <AD>/install.sh|--quiet\n", "SFX files:      all\n"})
        EXPECT_NE(info.find(line), std::string::npos) << line << info;

    const JsonValue listing = Listing("Setup.EXE");
    // Both comments travel in the archive's single comment, separated by markers, and not in the
    // settings record.
    EXPECT_EQ(listing["archive"]["comment"].text,
              "<SFXStartComment>Welcome<SFXEndComment>Done<SFXCommentEnd>");
    EXPECT_EQ(EntryNames(listing), (std::set<std::string>{"readme.txt", "data/blob.bin"}));
    const ZykResult extract = Zyk({"extract", "Setup.EXE", "-o", "out"});
    EXPECT_EQ(extract.code, 0) << extract.err;
    ExpectSameTree(dir_ / "src", dir_ / "out");

    // The settings are written only when the file is created.
    const ZykResult again = Zyk({"add", "Setup.EXE", "-C", "src", ".", "--sfx-caption", "Other"});
    EXPECT_EQ(again.code, 2);
    EXPECT_NE(again.err.find("only when a self-extracting archive is created"), std::string::npos)
        << again.err;
    // The refused add must leave the record as it was, so the first caption is still there.
    EXPECT_EQ(TagOf(dir_ / "Setup.EXE").Caption, "Velmora tools");
}

} // namespace
