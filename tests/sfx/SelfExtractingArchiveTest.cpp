// Self-extracting archives as the archive component writes them: the stub and
// its settings in front, the size they state, and copies made by MakeSFX.
#include "../engine/ArchiverTestSupport.h"

#include "engine/Exceptions.h"
#include "platform/FileInfo.h"
#include "sfx/SFXGenerator.h"

#include <cstring>
#include <sys/stat.h>

namespace {

// Every test starts from a folder src with one text and one random file. Archivers get the address
// of the shared generator, so a change to its TagInfo reaches later calls. Questions go to a
// scripted prompt, and guard is declared after it and so ends first.
class SelfExtracting : public ::testing::Test {
protected:
    void SetUp() override {
        MakeTree(dir / "src", {{"a.txt", TextBytes(50000)}, {"b.bin", RandomBytes(3000)}});
    }

    std::size_t CodeSize() const { return TSFXGenerator::Stub().size(); }

    // The settings record lies directly behind the stub. Decode gets a bare pointer, so the file
    // must hold at least CodeSize() + 315 bytes.
    TTagInfo TagOf(const std::vector<std::uint8_t>& file) const {
        return TTagInfo::Decode(file.data() + CodeSize());
    }

    void Configure(TArchiver& a, const std::string& name) {
        a.SetSFXGenerator(&generator);
        a.SetFileName(name);
    }

    // A solid archive of src made self-extracting; it stays open on its inner
    // archive.
    void MakeSolidSelfExtracting(TArchiver& a) {
        a.SetOptions(a.Options() + TOption::oCreateSolidArchives);
        Configure(a, dir / "solid.zyk");
        a.AddDirectory(dir / "src");
        EXPECT_TRUE(a.MakeSFX());
    }

    TempFolder dir;
    TSFXGenerator generator;
    TScriptedPrompt prompt;
    TPromptGuard guard{prompt};
};

} // namespace

TEST_F(SelfExtracting, NewArchiveIsStubTagAndHeaderAndStatesItsSize) {
    ASSERT_GT(CodeSize(), 0u);
    const std::string name = dir / "setup.exe";
    {
        TArchiver a;
        Configure(a, name);
        a.Open();
    }
    auto bytes = ReadAll(name);
    // 315 is the length of the encoded settings record, 273 that of the archive while it holds no
    // file.
    ASSERT_EQ(bytes.size(), CodeSize() + 315 + 273);
    EXPECT_TRUE(
        std::equal(TSFXGenerator::Stub().begin(), TSFXGenerator::Stub().end(), bytes.begin()));
    // The stated size covers the whole file, stub and record included, not only the archive.
    EXPECT_EQ(TagOf(bytes).FileSize, static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(bytes[CodeSize() + 315], 0x38); // the archive's signature
    struct stat st {};
    stat(name.c_str(), &st);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u);

    TArchiver b;
    Configure(b, name);
    // Adding files makes the file longer, so the size in the record near the front has to be
    // written anew.
    b.AddDirectory(dir / "src");
    b.Close();
    bytes = ReadAll(name);
    EXPECT_EQ(TagOf(bytes).FileSize, static_cast<std::int32_t>(bytes.size()));

    TArchiver reader;
    Configure(reader, name);
    reader.SetExtractPath(dir / "out");
    reader.ExtractFiles();
    EXPECT_EQ(ReadAll(dir / "out/a.txt"), ReadAll(dir / "src/a.txt"));
}

TEST_F(SelfExtracting, MakeSFXCopiesTheArchiveBehindTheStub) {
    const std::string source = dir / "arc.zyk";
    TArchiver a;
    // With a name in .zyk the archive stays plain although a generator is set; MakeSFX then writes
    // the copy to arc.exe.
    a.SetSFXGenerator(&generator);
    a.SetFileName(source);
    a.AddDirectory(dir / "src");
    const auto before = ReadAll(source);
    // Changed after the generator was handed over; the copy still carries it, because the archiver
    // works with the object itself.
    generator.TagInfo.Caption = "My archive";
    EXPECT_TRUE(a.MakeSFX());
    EXPECT_EQ(ReadAll(source), before);
    const auto made = ReadAll(dir / "arc.exe");
    ASSERT_EQ(made.size(), CodeSize() + 315 + before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), made.begin() + CodeSize() + 315));
    const TTagInfo tag = TagOf(made);
    EXPECT_EQ(tag.FileSize, static_cast<std::int32_t>(made.size()));
    EXPECT_EQ(tag.Caption, "My archive");
    a.Close();

    TArchiver exe;
    Configure(exe, dir / "arc.exe");
    EXPECT_FALSE(exe.MakeSFX()); // already self-extracting
}

TEST_F(SelfExtracting, SegmentedArchivesCannotBeMadeSelfExtracting) {
    // 600000 random bytes hardly shrink and a segment holds at most 196608, so the archive takes
    // more than one.
    MakeTree(dir / "src", {{"big.bin", RandomBytes(600000)}});
    TArchiver a;
    a.SetSFXGenerator(&generator);
    a.SetMaxSegmentSize(3 * 65536);
    a.SetFileName(dir / "seg.zyk");
    a.AddDirectory(dir / "src");
    EXPECT_THROW(a.MakeSFX(), EArchiver);
}

TEST_F(SelfExtracting, DeletingKeepsTheArchiveRunnable) {
    const std::string name = dir / "setup.exe";
    {
        TArchiver a;
        Configure(a, name);
        a.AddDirectory(dir / "src");
    }
    TArchiver a;
    Configure(a, name);
    // accept decides for each entry, so a.txt is the only one marked for deletion.
    a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
        accept = e.Name == "a.txt";
    };
    a.DeleteFiles();
    a.Close();
    const auto bytes = ReadAll(name);
    EXPECT_TRUE(
        std::equal(TSFXGenerator::Stub().begin(), TSFXGenerator::Stub().end(), bytes.begin()));
    EXPECT_EQ(TagOf(bytes).FileSize, static_cast<std::int32_t>(bytes.size()));
    TArchiver reader;
    Configure(reader, name);
    std::vector<std::string> names;
    reader.OnEnumeration = [&](TCustomExtractor&, const TFileEntry& e) { names.push_back(e.Name); };
    reader.Open();
    reader.Enumerate();
    EXPECT_EQ(names, std::vector<std::string>{"b.bin"});
}

TEST_F(SelfExtracting, SolidArchiveIsMadeSelfExtractingAsStored) {
    TArchiver a;
    MakeSolidSelfExtracting(a);
    // Goes to solid.zyk; the finished solid.exe keeps the two files it was given.
    a.AddFile(dir / "src/b.bin"); // still open on its inner archive
    a.Close();
    TArchiver exe;
    exe.SetSFXGenerator(&generator);
    exe.SetOptions(exe.Options() + TOption::oMaintainFileDirectory);
    exe.SetFileName(dir / "solid.exe");
    exe.Open();
    EXPECT_EQ(exe.FileCount(), 2);
}

TEST_F(SelfExtracting, SolidArchiveLeftUnchangedAfterMakeSFXIsNotPackedAgain) {
    TArchiver a;
    MakeSolidSelfExtracting(a);
    // An old time set by hand is the tell-tale: rewriting the archive on Close would replace it
    // with the current time. It is set after MakeSFX, so that only Close is under test.
    ASSERT_TRUE(SetFileDateTime(dir / "solid.zyk", 40000.0));
    a.Close();
    EXPECT_EQ(GetFileDateTime(dir / "solid.zyk"), 40000.0);
}

TEST_F(SelfExtracting, SettingsRecord) {
    TTagInfo tag;
    tag.CommandLine = std::string(80, 'c');
    tag.Caption = std::string(70, 'x'); // longer than its field
    tag.OverwriteMode = 3;
    tag.CommentKind = 2;
    const auto bytes = tag.Encode();
    ASSERT_EQ(bytes.size(), 315u);
    // 80 does not come from the text, whose bytes are 99 each: the field starts with its length.
    EXPECT_EQ(bytes[9], 80);
    const TTagInfo back = TTagInfo::Decode(bytes.data());
    EXPECT_EQ(back.CommandLine, tag.CommandLine);
    // The field holds 60 characters; the other ten are cut off without an error.
    EXPECT_EQ(back.Caption, std::string(60, 'x'));
    // Not set above, so this is the value a new record starts with.
    EXPECT_EQ(back.DefaultPath, "<TD>");
    EXPECT_EQ(back.OverwriteMode, 3);
    EXPECT_EQ(back.CommentKind, 2);

    // A round trip: the two texts for the user are packed into one comment with the rest and must
    // come out separately.
    const TSFXCommentTexts comments =
        SplitSFXComment(JoinSFXComment({"read me first", "thank you"}, "the rest"));
    EXPECT_EQ(comments.Before, "read me first");
    EXPECT_EQ(comments.After, "thank you");

    TSFXGenerator g;
    g.SetLanguage(TLanguage::lgGerman);
    EXPECT_EQ(g.TagInfo.SFXLanguage, 5);
    g.SetLanguage(TLanguage::lgAutomatic);
    EXPECT_EQ(g.TagInfo.SFXLanguage, 0);
}
