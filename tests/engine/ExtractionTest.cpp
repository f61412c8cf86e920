// Extracting and checking: the overwrite decisions, destinations that never
// leave ExtractPath, and existing files kept safe from damaged entries.
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"
#include "platform/FileInfo.h"

#include <cstring>

#include <sys/stat.h>

namespace {

constexpr TDateTime kEntryDate = 45000.5; // the date TestArchiver gives its entries

// Make writes the archive and Extract unpacks it below dir/out. The tests compare that folder with
// what stood there before, so they see both what was written and what was left alone.
class Extraction : public ::testing::Test {
protected:
    // An archive of entries name -> data written through the test archiver.
    void Make(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries,
              bool encrypt = false) {
        // Opening an existing archive would continue it, so an older file is removed first and the
        // archive holds exactly the given entries.
        std::remove(archive.c_str());
        TestArchiver a;
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = "the right key"; };
        a.SetFileName(archive);
        a.Open();
        for (const auto& [name, data] : entries)
            a.AddBytes(name, data, encrypt);
    }

    // Sets only the paths. Restore action, error action and events have to be set by the caller
    // beforehand, since the extraction runs right here.
    void Extract(TArchiver& a) {
        a.SetFileName(archive);
        a.SetExtractPath(dir / "out");
        a.ExtractFiles();
    }

    TempFolder dir;
    std::string archive = dir / "x.zyk";
    TScriptedPrompt prompt;
    TPromptGuard guard{prompt};
};

} // namespace

TEST_F(Extraction, DecisionTable) {
    struct Case {
        TRestoreAction action;
        const char* existing; // nullptr: no file there; "old" / "same" / "new": its date
        bool extracted;
    } cases[] = {
        {TRestoreAction::raOverwrite, "new", true},
        {TRestoreAction::raOverwrite, nullptr, true},
        {TRestoreAction::raSkip, "old", false},
        {TRestoreAction::raSkip, nullptr, true},
        {TRestoreAction::raUpdate, "old", true},
        {TRestoreAction::raUpdate, "same", false},
        {TRestoreAction::raUpdate, "new", false},
        {TRestoreAction::raUpdate, nullptr, true},
        {TRestoreAction::raExistingOnly, "new", true},
        {TRestoreAction::raExistingOnly, nullptr, false},
        {TRestoreAction::raUpdateExisting, "old", true},
        {TRestoreAction::raUpdateExisting, "new", false},
        {TRestoreAction::raUpdateExisting, nullptr, false},
    };
    Make({{"f.txt", TextBytes(1000)}});
    for (const Case& c : cases) {
        // Each case starts from an empty folder; a file left by the case before would turn a
        // "missing" row into an "existing" one.
        std::filesystem::remove_all(dir / "out");
        std::filesystem::create_directories(dir / "out");
        const std::string dest = dir / "out/f.txt";
        if (c.existing != nullptr) {
            WriteAll(dest, {'o', 'l', 'd'});
            // The shift is a whole day: "old" gives 44999.5 against the entry's 45000.5. With
            // "same" the dates are equal, and raUpdate must then skip, so only a strictly newer
            // entry replaces a file.
            const double shift = std::string(c.existing) == "old"   ? -1
                                 : std::string(c.existing) == "new" ? 1
                                                                    : 0;
            // The date is set after the write, because writing would give the file the current
            // time again.
            SetFileDateTime(dest, kEntryDate + shift);
        }
        TArchiver a;
        // Starts at -1 so that a run that never reports progress cannot pass for one that does.
        int progress = -1;
        a.OnFileProgress = [&](TArchiverRoot&, int p) { progress = p; };
        a.SetRestoreAction(c.action);
        Extract(a);
        // The old file has 3 bytes and the entry 1000, so the size alone tells whether the entry
        // was written over it.
        const bool extracted = FileExists(dest) && ReadAll(dest).size() == 1000;
        EXPECT_EQ(extracted, c.extracted)
            << static_cast<int>(c.action) << " " << (c.existing ? c.existing : "missing");
        EXPECT_EQ(progress, 100); // skipped entries still count
    }
}

TEST_F(Extraction, AskingWithYesToAllAndCancel) {
    Make({{"a.txt", TextBytes(10)}, {"b.txt", TextBytes(20)}, {"c.txt", TextBytes(30)}});
    MakeTree(dir / "out", {{"a.txt", {1}}, {"b.txt", {2}}, {"c.txt", {3}}});
    // No keeps a.txt. Yes to all, given for b.txt, also covers c.txt, so three conflicts lead to
    // only two questions.
    prompt.OverwriteAnswers = {idNoToThis, idYesToAll};
    TArchiver a;
    Extract(a);
    EXPECT_EQ(prompt.Log.size(), 2u);
    EXPECT_EQ(ReadAll(dir / "out/a.txt"), std::vector<std::uint8_t>{1});
    EXPECT_EQ(ReadAll(dir / "out/c.txt"), TextBytes(30));

    prompt.Log.clear();
    prompt.OverwriteAnswers = {idCancel};
    TArchiver b; // the next operation asks again, and Cancel ends it
    EXPECT_THROW(Extract(b), EAbort);
    EXPECT_EQ(prompt.Log.size(), 1u);
}

TEST_F(Extraction, WrongKeyLeavesExistingFilesAsTheyWere) {
    Make({{"a.txt", TextBytes(5000)}, {"b.txt", TextBytes(6000)}, {"c.txt", TextBytes(7000)}},
         true);
    MakeTree(dir / "out", {{"b.txt", {'k', 'e', 'e', 'p'}}});
    TArchiver a;
    a.SetRestoreAction(TRestoreAction::raOverwrite);
    // Going on after an error lets all three entries be tried; stopping at the first would leave
    // the other two untested.
    a.SetErrorAction(TErrorAction::eaContinue);
    a.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = "the wrong key"; };
    int badKeys = 0;
    a.OnError = [&](TArchiverRoot&, const std::exception& e, const TFileEntry&, TErrorAction&) {
        // The cast gives null for any other kind of error, which then adds 0 to the count.
        badKeys += dynamic_cast<const EArchiverBadKey*>(&e) != nullptr;
    };
    Extract(a);
    EXPECT_EQ(badKeys, 3);
    // Comparing the whole tree also shows that a.txt and c.txt, which did not exist before, left
    // no empty, partial or working file behind.
    EXPECT_EQ(ReadTree(dir / "out"),
              (std::map<std::string, std::vector<std::uint8_t>>{{"b.txt", {'k', 'e', 'e', 'p'}}}));
}

TEST_F(Extraction, DamagedBlockIsBadCrcAndKeepsTheOldFile) {
    // Random bytes do not compress, so the stored data is long enough for the position damaged
    // below to fall inside it.
    Make({{"a.txt", RandomBytes(3000)}});
    auto bytes = ReadAll(archive);
    // The header takes 273 bytes, the fixed part of the record 45 and the name a.txt 5. The
    // damaged byte, at 431, therefore lies 108 bytes past the end of the record, and only one of
    // its bits is flipped.
    bytes[273 + 45 + 5 + 8 + 100] ^= 0x40;
    WriteAll(archive, bytes);
    MakeTree(dir / "out", {{"a.txt", {'o', 'l', 'd'}}});
    TArchiver a;
    a.SetRestoreAction(TRestoreAction::raOverwrite);
    a.SetErrorAction(TErrorAction::eaAbort);
    EXPECT_THROW(Extract(a), EArchiverBadCRC);
    EXPECT_EQ(ReadTree(dir / "out"),
              (std::map<std::string, std::vector<std::uint8_t>>{{"a.txt", {'o', 'l', 'd'}}}));

    TArchiver check;
    check.SetFileName(archive);
    std::vector<std::string> errors;
    // With eaContinue the same damage reaches OnError instead of being thrown, so the check runs
    // to its end and the exact message can be compared.
    check.SetErrorAction(TErrorAction::eaContinue);
    check.OnError = [&](TArchiverRoot&, const std::exception& e, const TFileEntry& entry,
                        TErrorAction&) { errors.push_back(entry.Name + ": " + e.what()); };
    check.CheckIntegrity();
    EXPECT_EQ(errors,
              std::vector<std::string>{"a.txt: Bad CRC: data stored in the archive is corrupted"});
}

TEST_F(Extraction, DestinationsStayBelowExtractPath) {
    Make({{"..\\..\\up.txt", TextBytes(1)},
          {"C:\\Windows\\drive.txt", TextBytes(2)},
          {"\\\\server\\share\\net.txt", TextBytes(3)},
          {"a\\.\\..\\b\\dots.txt", TextBytes(4)},
          {"/etc/slash.txt", TextBytes(5)},
          {"a\\\\\\empty.txt", TextBytes(6)}});
    TArchiver a;
    Extract(a);
    const auto tree = ReadTree(dir / "out");
    std::vector<std::string> files;
    for (const auto& [name, data] : tree)
        if (name.back() != '/') files.push_back(name);
    // Parts that would lead outside are dropped or turned into plain folders: the drive C: becomes
    // the folder C and a server name an ordinary folder. A ".." is left out, not resolved, so
    // a\.\..\b gives a/b and not b. The tree is a sorted map, which puts the capital C first.
    EXPECT_EQ(files, (std::vector<std::string>{"C/Windows/drive.txt", "a/b/dots.txt", "a/empty.txt",
                                               "etc/slash.txt", "server/share/net.txt", "up.txt"}));

    std::filesystem::remove_all(dir / "out");
    TArchiver flat;
    flat.SetOptions(flat.Options() - TOption::oRestorePath);
    Extract(flat);
    // The six base names all differ. Two equal ones would land on the same path and the count
    // would fall short.
    EXPECT_EQ(ReadTree(dir / "out").size(), 6u); // all directly in ExtractPath
}

TEST_F(Extraction, LinksInTheDestinationAreReplacedNotFollowed) {
    Make({{"sub\\f.txt", TextBytes(10)}, {"g.txt", TextBytes(20)}});
    std::filesystem::create_directories(dir / "elsewhere");
    std::filesystem::create_directories(dir / "out");
    // Two kinds of link are set up: a folder link on the way to sub\f.txt and a file link at the
    // very place of g.txt. Writing through either would change something outside ExtractPath.
    std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "out/sub");
    WriteAll(dir / "victim.txt", {'v'});
    std::filesystem::create_symlink(dir / "victim.txt", dir / "out/g.txt");
    TArchiver a;
    a.SetRestoreAction(TRestoreAction::raOverwrite);
    Extract(a);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "elsewhere"));
    EXPECT_EQ(ReadAll(dir / "victim.txt"), std::vector<std::uint8_t>{'v'});
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "out/g.txt"));
    // The file is found under out/sub while the link's old target is empty, so a real folder has
    // taken the place of the link.
    EXPECT_EQ(ReadAll(dir / "out/sub/f.txt"), TextBytes(10));
}

TEST_F(Extraction, FoldersEmptyFilesDatesAndReadOnlyFiles) {
    MakeTree(dir / "src", {{"empty/", {}}, {"zero.bin", {}}, {"ro.txt", TextBytes(3)}});
    SetFileDateTime(dir / "src/zero.bin", 44000.25);
    SetReadOnly(dir / "src/ro.txt", true);
    TArchiver w;
    w.SetFileName(archive);
    w.AddDirectory(dir / "src");
    w.Close();
    MakeTree(dir / "out", {{"zero.bin", TextBytes(50)}, {"ro.txt", {'x'}}});
    // The file in the way is read-only as well, so overwriting must get past that and still leave
    // the new file read-only, as its entry says.
    SetReadOnly(dir / "out/ro.txt", true);

    TArchiver a;
    a.SetRestoreAction(TRestoreAction::raOverwrite);
    std::vector<std::string> extracted;
    a.OnFileExtracted = [&](TCustomExtractor&, const TFileEntry& e, const std::string&) {
        extracted.push_back(e.Name);
    };
    Extract(a);
    EXPECT_TRUE(IsDirectory(dir / "out/empty"));
    EXPECT_EQ(ReadAll(dir / "out/zero.bin").size(), 0u);
    // The tolerance is in days: 1e-6 is a little under a tenth of a second.
    EXPECT_NEAR(GetFileDateTime(dir / "out/zero.bin"), 44000.25, 1e-6);
    // Written privately, then given the permissions of any new file of the user.
    struct stat made {};
    ASSERT_EQ(stat((dir / "out/zero.bin").c_str(), &made), 0);
    // The mask can only be read by setting another, so it is put back at once. It belongs to the
    // whole process, and a file created between the two calls would get wider permissions. With
    // the usual mask 022 the expected mode is 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(made.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(ReadAll(dir / "out/ro.txt"), TextBytes(3));
    EXPECT_NE(GetFileAttributesOf(dir / "out/ro.txt") & faReadOnly, 0);
    EXPECT_EQ(extracted, (std::vector<std::string>{"ro.txt", "zero.bin"})); // no folder
}

TEST_F(Extraction, NeedsAnExtractPath) {
    Make({{"a.txt", TextBytes(1)}});
    TArchiver a;
    a.SetFileName(archive);
    EXPECT_THROW(a.ExtractFiles(), EArchiver);
}

TEST_F(Extraction, SingleEntriesByPosition) {
    Make({{"a.txt", TextBytes(100)}, {"dir\\b.txt", TextBytes(200)}});
    TArchiver reader;
    // With this option the entries can be looked up by index after Open. That supplies the
    // segment, offset and compressed size which the calls below need to find an entry without a
    // search.
    reader.SetOptions(reader.Options() + TOption::oMaintainFileDirectory);
    reader.SetFileName(archive);
    reader.Open();
    const TFileEntry second = reader.FileEntries(1).FileEntry;
    reader.Close();

    TArchiver a; // not open: ExtractEntryTo opens it
    a.SetFileName(archive);
    a.ExtractEntryTo(second.Segment, second.Offset, dir / "copy.txt", second.CompressedSize);
    EXPECT_EQ(ReadAll(dir / "copy.txt"), TextBytes(200));
    a.SetExtractPath(dir / "out");
    // ExtractEntryTo writes to the path it is given, while ExtractEntry builds one from
    // ExtractPath and the stored name, here dir\b.txt.
    a.ExtractEntry(second.Segment, second.Offset, second.CompressedSize);
    EXPECT_EQ(ReadAll(dir / "out/dir/b.txt"), TextBytes(200));
    // Offset 5 lies inside the archive header, before the first record at 273, so what is read
    // there is no entry and has to be refused as damage.
    EXPECT_THROW(a.ExtractEntryTo(1, 5, dir / "bad.txt", 0), EArchiverBadCRC);
}

TEST_F(Extraction, HostileEntryRecordsAreDamageNotCrashes) {
    Make({{"a.txt", TextBytes(3000)}, {"b.txt", TextBytes(100)}});
    const auto valid = ReadAll(archive);
    auto put = [](std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
        // Copied as bytes because the position need not be aligned for a 32-bit integer.
        std::memcpy(b.data() + at, &v, 4);
    };
    // The first record follows the 273 header bytes directly, as this archive has no comment. It
    // begins with the name length. Fields behind the name are moved by its five letters, hence the
    // + 5: the part size of a.txt lies at 273 + 41 + 5 = 319.
    const std::size_t record = 273;
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } cases[] = {
        {"name length negative", [&](auto& b) { put(b, record, -1); }},
        {"name length past the end", [&](auto& b) { put(b, record, 1 << 30); }},
        {"part size negative", [&](auto& b) { put(b, record + 41 + 5, -8); }},
        {"part size past the end", [&](auto& b) { put(b, record + 41 + 5, 1 << 30); }},
        {"size negative", [&](auto& b) { put(b, record + 29 + 5, -1); }},
        {"block larger than the part", [&](auto& b) { put(b, record + 41 + 5, 20); }},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so exactly one field is wrong at a time.
        auto bytes = valid;
        c.damage(bytes);
        WriteAll(archive, bytes);
        TArchiver a;
        a.SetErrorAction(TErrorAction::eaContinue);
        a.SetExtractPath(dir / "out");
        a.SetFileName(archive);
        // Only EArchiver is accepted. Any other exception, such as a failed allocation for a
        // length of 1 << 30, leaves the try block and fails the test. If the check throws, the
        // extraction of that case is skipped.
        try {
            a.CheckIntegrity();
            a.ExtractFiles();
        } catch (const EArchiver&) {
            // a clear error is fine; a crash or a hang is not
        }
    }
}
