// Adding files and folder trees, read back through extraction.
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"
#include "platform/FileInfo.h"

#include <sys/stat.h>

namespace {

// Each test starts from a fresh temporary folder holding the same small source tree, with the
// archive path beside that tree and not inside it. The scripted prompt is installed for the whole
// test, so a key question is answered from its queued answers.
class Adding : public ::testing::Test {
protected:
    void SetUp() override {
        // The tree covers the size cases. a.txt and sub/b.bin are longer than the 65536-byte block
        // of a new archive, c.txt is far shorter and empty.bin has no data. The folder hollow has
        // no files, so it survives only if it gets an entry of its own. Other tests count on
        // exactly these five items and their sizes.
        MakeTree(dir / "src", {{"a.txt", TextBytes(100000)},
                               {"empty.bin", {}},
                               {"sub/b.bin", RandomBytes(70000)},
                               {"sub/deeper/c.txt", TextBytes(10)},
                               {"hollow/", {}}});
    }

    // Adds the source tree with the given settings, extracts everything and
    // returns the extracted tree.
    std::map<std::string, std::vector<std::uint8_t>> RoundTrip(TArchiver& a) {
        // Options, compression level and key handler must be set on the archiver before this call,
        // since the archive is created and filled here.
        a.SetFileName(archive);
        a.AddDirectory(dir / "src");
        // The archive has to be closed before a second object opens the same file for reading.
        a.Close();
        TArchiver reader;
        // This key must stay equal to the one the encrypting test enters when it writes, or its
        // extraction can't succeed.
        reader.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = "a good key"; };
        reader.SetFileName(archive);
        reader.SetExtractPath(dir / "out");
        reader.ExtractFiles();
        return ReadTree(dir / "out");
    }

    // Members are built in this order and destroyed in reverse. The archive path needs dir to
    // exist already, and the guard refers to prompt, so it has to come after it and go away before
    // it.
    TempFolder dir;
    std::string archive = dir / "a.zyk";
    TScriptedPrompt prompt;
    TPromptGuard guard{prompt};
};

} // namespace

TEST_F(Adding, TreeComesBackByteForByte) {
    TArchiver a;
    const auto tree = RoundTrip(a);
    EXPECT_EQ(tree, ReadTree(dir / "src"));
    // The comparison is order-sensitive, so it also fixes the order in which the folder is walked.
    // An empty folder is stored as its name followed by a backslash and a dot.
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"a.txt", "empty.bin", "hollow\\.",
                                                             "sub\\b.bin", "sub\\deeper\\c.txt"}));
    TArchiver check;
    check.SetFileName(archive);
    check.Open();
    // The folder entry is counted too: four files and hollow make 5. Size adds up the original
    // lengths, to which empty.bin and hollow contribute nothing.
    EXPECT_EQ(check.Header.ArchiveInfo.FileCount, 5);
    EXPECT_EQ(check.Header.ArchiveInfo.Size, 100000 + 70000 + 10);
}

TEST_F(Adding, EveryCompressionLevelAndEncryption) {
    // The extra option is read only when withExtra is true; in the other rows it merely fills the
    // field.
    struct Case {
        TCompressionLevel level;
        TOption extra;
        bool withExtra;
    } cases[] = {
        {TCompressionLevel::clMaximum, TOption::oCrypt, false},
        {TCompressionLevel::clNormal, TOption::oCrypt, true},
        {TCompressionLevel::clFast, TOption::oEncryptFiles, true},
        {TCompressionLevel::clSuperFast, TOption::oCompress, false},
        {TCompressionLevel::clNone, TOption::oCompress, false},
    };
    for (const Case& c : cases) {
        // Both leftovers of the previous case have to go. An archive that already exists is opened
        // and added to, and old extracted files could hide an extraction that wrote nothing.
        std::filesystem::remove_all(dir / "out");
        std::remove(archive.c_str());
        TArchiver a;
        a.SetCompressionLevel(c.level);
        if (c.withExtra) a.SetOptions(a.Options() + c.extra);
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = "a good key"; };
        EXPECT_EQ(RoundTrip(a), ReadTree(dir / "src")) << static_cast<int>(c.level);
        if (c.withExtra && c.extra != TOption::oCompress) {
            TArchiver check;
            // The option is set before Open because the entries are then read by index without
            // extracting anything.
            check.SetOptions(check.Options() + TOption::oMaintainFileDirectory);
            check.SetFileName(archive);
            check.Open();
            // Either way of asking for encryption must mark each entry that isn't a folder; hollow
            // has no content to encrypt and is let through by its folder flag.
            for (int i = 0; i < check.FileCount(); ++i)
                EXPECT_TRUE(check.FileEntries(i).FileEntry.Has(efCrypted) ||
                            check.FileEntries(i).FileEntry.Has(efFolder));
        }
    }
}

TEST_F(Adding, StoredNamesFollowThePathStorage) {
    // The path is made absolute because the psWhole check below derives the expected stored name
    // from the very string passed to AddFile.
    const std::string src = std::filesystem::absolute(dir / "src").string();
    struct Case {
        TPathStorage storage;
        bool includeStart;
        const char* expected; // stored name of sub/deeper/c.txt
    } cases[] = {
        {TPathStorage::psNone, false, "c.txt"},
        {TPathStorage::psRelative, false, "sub\\deeper\\c.txt"},
        {TPathStorage::psRelative, true, "src\\sub\\deeper\\c.txt"},
    };
    for (const Case& c : cases) {
        std::remove(archive.c_str());
        TArchiver a;
        a.SetPathStorage(c.storage);
        if (c.includeStart) a.SetOptions(a.Options() + TOption::oIncludeStartingDirectory);
        a.SetFileName(archive);
        a.AddDirectory(dir / "src");
        a.Close();
        const auto names = EntryNames(archive);
        // Only the deepest file is looked up, as its name shows every folder level that was kept
        // or dropped.
        EXPECT_NE(std::find(names.begin(), names.end(), c.expected), names.end()) << c.expected;
    }
    std::remove(archive.c_str());
    TArchiver whole;
    whole.SetPathStorage(TPathStorage::psWhole);
    whole.SetFileName(archive);
    whole.AddFile(src + "/a.txt");
    whole.Close();
    std::string expected = (src + "/a.txt").substr(1);
    std::replace(expected.begin(), expected.end(), '/', '\\');
    EXPECT_EQ(EntryNames(archive), std::vector<std::string>{expected});
}

TEST_F(Adding, EmptyFileIsARecordWithoutBlocks) {
    TArchiver a;
    a.SetFileName(archive);
    a.Open();
    // Open has already written the header, so EndOffset is where the first entry record will
    // begin.
    const std::int32_t before = a.Header.EndOffset;
    a.AddFile(dir / "src/empty.bin");
    // An entry record takes 45 fixed bytes plus the name, and empty.bin has 9 characters. The end
    // moves by exactly 54 bytes, which leaves no room for a data block.
    EXPECT_EQ(a.Header.EndOffset, before + 45 + 9);
    a.AddFile(dir / "src/empty.bin"); // the same file twice: two entries
    a.Close();
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"empty.bin", "empty.bin"}));
}

TEST_F(Adding, TheArchiveNeverAddsItself) {
    // The archive lies inside the folder being added, so the walk can come across it. The count of
    // 5 below shows that leaving it out costs none of the real items.
    const std::string inside = dir / "src/self.zyk";
    TArchiver a;
    a.SetFileName(inside);
    a.AddDirectory(dir / "src");
    a.Close();
    const auto names = EntryNames(inside);
    EXPECT_EQ(std::count(names.begin(), names.end(), "self.zyk"), 0);
    EXPECT_EQ(names.size(), 5u);
}

TEST_F(Adding, AddFilesReportsAMissingItemAndGoesOn) {
    TArchiver a;
    std::vector<std::string> reported;
    a.OnProblem = [&](TArchiverRoot&, const std::string& file, const std::string&) {
        reported.push_back(file);
    };
    a.SetFileName(archive);
    // Names are relative to each item given, not to a common parent: a.txt is stored bare, and the
    // contents of src/sub lose the sub prefix. The missing path sits in the middle to show that
    // later items are still added.
    a.AddFiles({dir / "src/a.txt", dir / "src/missing", dir / "src/sub"});
    a.Close();
    EXPECT_EQ(reported, std::vector<std::string>{dir / "src/missing"});
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"a.txt", "b.bin", "deeper\\c.txt"}));
    TArchiver b;
    b.SetFileName(archive);
    EXPECT_FALSE(b.AddDirectory(dir / "src/a.txt")); // not a folder
}

TEST_F(Adding, RefusedFilesStillCountTowardsProgress) {
    TArchiver a;
    // A start value of -1 tells a handler that was never called from one that reported 0.
    int last = -1;
    a.OnFileProgress = [&](TArchiverRoot&, int p) { last = p; };
    a.OnAddFile = [](TCustomArchiver&, TFileEntry& e, bool& accept) {
        // The test on the name comes before the renaming and refuses empty.bin and sub\b.bin.
        // These are 70000 of 170010 bytes, so progress that left them out would stop near 58
        // instead of reaching 100.
        accept = e.Name.find(".bin") == std::string::npos;
        e.Name = "renamed\\" + e.Name; // the handler may change the entry
    };
    a.SetFileName(archive);
    a.AddDirectory(dir / "src");
    EXPECT_EQ(last, 100);
    a.Close();
    // hollow\. comes back without the prefix, so the handler's renaming does not reach the entry
    // of an empty folder.
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"renamed\\a.txt", "hollow\\.",
                                                             "renamed\\sub\\deeper\\c.txt"}));
}

TEST_F(Adding, ReadOnlyArchiveRefusesChanges) {
    {
        // The inner scope creates an empty archive and closes it before its file mode is changed.
        TArchiver a;
        a.SetFileName(archive);
        a.Open();
    }
    chmod(archive.c_str(), 0444);
    TArchiver a;
    a.SetFileName(archive);
    EXPECT_THROW(a.AddFile(dir / "src/a.txt"), EArchiver);
    // 273 bytes is the bare header, so the refused call has added nothing to the file.
    EXPECT_EQ(ReadAll(archive).size(), 273u);
}

TEST_F(Adding, AFileThatCannotBeReadIsHandledPerEntry) {
    // A named pipe exists as a path, so it isn't reported as a missing item, but it can't be
    // opened as a file to archive. That takes the failure through OnError and not through
    // OnProblem.
    ASSERT_EQ(mkfifo((dir / "src/pipe").c_str(), 0600), 0);
    TArchiver a;
    a.SetErrorAction(TErrorAction::eaContinue);
    std::vector<std::string> errors;
    a.OnError = [&](TArchiverRoot&, const std::exception& e, const TFileEntry& entry,
                    TErrorAction&) { errors.push_back(entry.Name + ": " + e.what()); };
    a.SetFileName(archive);
    a.AddFiles({dir / "src/a.txt", dir / "src/pipe", dir / "src/sub/b.bin"});
    a.Close();
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; the rest of the message may vary.
    EXPECT_EQ(errors[0].rfind("pipe: Can not open", 0), 0u) << errors[0];
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"a.txt", "b.bin"}));

    // Without OnError and with eaAbort the failure reaches the caller.
    TArchiver b;
    b.SetErrorAction(TErrorAction::eaAbort);
    // This opens the archive left by the first part, which is why two entries are expected after
    // the failed call.
    b.SetFileName(archive);
    EXPECT_THROW(b.AddFile(dir / "src/pipe"), EArchiver);
    b.Close();
    EXPECT_EQ(EntryNames(archive).size(), 2u);
}

TEST_F(Adding, EncryptedArchiveAsksForItsKeyOnceAtCreation) {
    // Two equal answers are queued for one key. With two files added, a log of 2 shows that the
    // second file didn't ask again.
    prompt.PasswordAnswers = {"12345678", "12345678"};
    TArchiver a;
    a.SetOptions(a.Options() + TOption::oCrypt);
    a.SetFileName(archive);
    a.AddFiles({dir / "src/a.txt", dir / "src/sub/b.bin"});
    a.Close();
    EXPECT_EQ(prompt.Log.size(), 2u); // the key and its confirmation
    TArchiver reader;
    reader.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = "12345678"; };
    reader.SetFileName(archive);
    reader.SetExtractPath(dir / "out");
    reader.ExtractFiles();
    EXPECT_EQ(ReadAll(dir / "out/b.bin"), ReadAll(dir / "src/sub/b.bin"));
}

TEST_F(Adding, CancelledKeyLeavesNoArchive) {
    TArchiver a;
    a.SetOptions(a.Options() + TOption::oCrypt);
    a.SetFileName(archive);
    // No answers are queued, so the prompt yields no key. The call ends with EAbort before an
    // archive file is left on disk.
    EXPECT_THROW(a.AddFile(dir / "src/a.txt"), EAbort);
    EXPECT_FALSE(FileExists(archive));
}

// An archive that holds entries keeps its format: the file is refused with the way out.
TEST_F(Adding, FilesOf2GiBOrMoreAreRefusedByAFormat1ArchiveThatStaysAsItWas) {
    // 2147483648 is 2 to the power of 31, one more than a signed 32-bit size field can hold, so
    // this is the smallest size that must be refused.
    const std::string huge = dir / "src/huge.bin";
    {
        // Sparse: no disk space is used.
        std::filesystem::resize_file((WriteAll(huge, {}), huge), 2147483648ULL);
    }
    TArchiver a;
    a.SetErrorAction(TErrorAction::eaContinue);
    std::vector<std::string> errors;
    a.OnError = [&](TArchiverRoot&, const std::exception& e, const TFileEntry&, TErrorAction&) {
        errors.push_back(e.what());
    };
    a.SetFileName(archive);
    // It holds an entry first: a new archive would take format 2 for them.
    a.AddFile(dir / "src/a.txt");
    // b.bin follows the refused file to prove that adding goes on, and the version check after it
    // proves that the archive wasn't converted on the way.
    a.AddFiles({huge, dir / "src/sub/b.bin"});
    EXPECT_EQ(a.Header.Version, 1);
    a.Close();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("--format 2"), std::string::npos) << errors[0];
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"a.txt", "b.bin"}));
}
