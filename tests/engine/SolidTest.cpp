// Solid archives: one entry holding a complete inner archive.
#include "ArchiverTestSupport.h"
#include "EnvironmentGuard.h"
#include "FaultStop.h"

#include "engine/Exceptions.h"
#include "platform/FaultInjection.h"
#include "platform/FileInfo.h"
#include "platform/MemoryStream.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>

namespace {

// Changes reach the solid archive only when an archiver is done: it works on an unpacked inner
// archive and packs it back at the end. The tests therefore put each archiver in a block of its
// own and look at the file after the block.
class Solid : public ::testing::Test {
protected:
    void SetUp() override {
        MakeTree(dir / "src", {{"a.txt", TextBytes(200000)},
                               {"b.txt", TextBytes(5000)},
                               {"sub/c.bin", RandomBytes(20000)}});
    }

    // Adds to the options already set, and names the archive last, when options and key handlers
    // are in place. The two handlers give the same key, one for writing and one for reading. A
    // test that needs other handlers sets them after this call.
    void Configure(TArchiver& a, bool crypt = false) {
        a.SetOptions(a.Options() + TOption::oCreateSolidArchives + TOption::oMaintainFileDirectory);
        if (crypt) a.SetOptions(a.Options() + TOption::oCrypt);
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = "solid secret"; };
        a.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = "solid secret"; };
        a.SetFileName(archive);
    }

    // Lists the entries of the inner archive, in their stored order. OuterHeader, in contrast,
    // sees the one entry that holds them all.
    std::vector<std::string> Names(bool crypt = false) {
        TArchiver a;
        Configure(a, crypt);
        a.Open();
        std::vector<std::string> names;
        for (int i = 0; i < a.FileCount(); ++i)
            names.push_back(a.FileEntries(i).FileEntry.Name);
        return names;
    }

    // The solid archive's own header, as stored (opening it would unpack it).
    TArchiveHeader OuterHeader() {
        TFileStream file(archive, TFileMode::OpenRead);
        TArchiveHeader h;
        EXPECT_TRUE(ReadHeaderRecord(file, h, kDefaultSignature, 1000));
        return h;
    }

    TempFolder dir;
    std::string archive = dir / "s.zyk";
    TScriptedPrompt prompt;
    // Has to follow prompt, so that it is destroyed before it.
    TPromptGuard guard{prompt};
};

} // namespace

TEST_F(Solid, CreatedAddedToReopenedAndDeletedFrom) {
    {
        TArchiver a;
        Configure(a);
        a.AddFile(dir / "src/a.txt");
        EXPECT_EQ(a.FileCount(), 1);
    }
    EXPECT_TRUE(OuterHeader().Has(afSolid)); // seen from outside: one entry
    EXPECT_EQ(OuterHeader().ArchiveInfo.FileCount, 1);
    {
        TArchiver a;
        Configure(a);
        a.AddDirectory(dir / "src");
    }
    // Adding the folder appends a second a.txt and does not replace the first. Names are stored
    // with backslashes, also for folders made on Unix.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "a.txt", "b.txt", "sub\\c.bin"}));
    {
        TArchiver a;
        Configure(a);
        // Called for the entries in turn; accept decides whether that one is deleted.
        a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
            accept = e.Name == "b.txt";
        };
        a.DeleteFiles();
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "a.txt", "sub\\c.bin"}));
    TArchiver a;
    Configure(a);
    a.SetRestoreAction(TRestoreAction::raOverwrite); // a.txt is there twice
    a.SetExtractPath(dir / "out");
    a.ExtractFiles();
    EXPECT_EQ(ReadAll(dir / "out/sub/c.bin"), ReadAll(dir / "src/sub/c.bin"));
}

TEST_F(Solid, OnlyReadLeavesTheSolidArchiveUntouched) {
    {
        TArchiver a;
        Configure(a);
        a.AddDirectory(dir / "src");
    }
    // An old date makes a rewrite visible even if it were to produce the same bytes.
    SetFileDateTime(archive, 40000.0);
    const auto before = ReadAll(archive);
    // A temporary folder of its own: tests running alongside use the shared one.
    const std::string tempFolder = dir / "tmp";
    std::filesystem::create_directory(tempFolder);
    const TEnvironmentGuard tmpdir("TMPDIR", tempFolder.c_str());
    // Collects the temporary archives by the start of their names, so other files in the folder do
    // not count.
    auto temporaries = [&] {
        std::set<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(tempFolder))
            if (item.path().filename().string().rfind("~Archiv-", 0) == 0)
                names.insert(item.path().string());
        return names;
    };
    const auto tempsBefore = temporaries();
    {
        TArchiver a;
        Configure(a);
        a.Open();
        EXPECT_EQ(a.FileCount(), 3);
        a.SetExtractPath(dir / "out");
        a.ExtractFiles();
    }
    // The bytes and the date both have to survive: reading alone must not trigger the write-back.
    EXPECT_EQ(ReadAll(archive), before);
    EXPECT_EQ(GetFileDateTime(archive), 40000.0);
    EXPECT_EQ(temporaries(), tempsBefore); // the inner archive was removed
}

// Opening a name that does not exist creates the archive. Even with nothing added, the outer
// archive must hold one entry, the empty inner archive, or it could not be opened as a solid one
// later.
TEST_F(Solid, EmptySolidArchiveIsWrittenBackOnce) {
    {
        TArchiver a;
        Configure(a);
        a.Open();
        EXPECT_TRUE(a.IsEmpty());
    }
    EXPECT_TRUE(OuterHeader().Has(afSolid));
    EXPECT_EQ(OuterHeader().ArchiveInfo.FileCount, 1);
    EXPECT_TRUE(Names().empty());
}

TEST_F(Solid, EncryptedSolidArchive) {
    int keyRequests = 0;
    {
        TArchiver a;
        Configure(a, true);
        // Replaces the handler from Configure to count how often a key is asked for.
        a.OnEnterCryptKey = [&](TArchiverRoot&, std::string& k) {
            ++keyRequests;
            k = "solid secret";
        };
        a.AddDirectory(dir / "src");
    }
    EXPECT_EQ(keyRequests, 2); // at creation and again at the write-back
    EXPECT_TRUE(OuterHeader().Has(afCrypted));
    EXPECT_EQ(Names(true).size(), 3u);

    TArchiver wrong;
    Configure(wrong, true);
    wrong.SetErrorAction(TErrorAction::eaAbort);
    wrong.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = "not the key"; };
    // A solid archive is unpacked on opening, so a wrong key shows here already and not only at
    // extraction. The archiver must not stay half open afterwards.
    EXPECT_THROW(wrong.Open(), EArchiverBadKey);
    EXPECT_FALSE(wrong.Active());
}

TEST_F(Solid, EncryptedSolidArchiveStaysEncryptedWhenChangedWithoutTheOption) {
    {
        TArchiver a;
        Configure(a, true);
        a.AddFile(dir / "src/a.txt");
    }
    {
        TArchiver a;
        // The archive's own state has to decide: if the missing option did, the write-back would
        // store the old entry in the clear along with the new one.
        Configure(a, false); // oCrypt not set this time
        a.AddFile(dir / "src/b.txt");
    }
    EXPECT_TRUE(OuterHeader().Has(afCrypted));
    EXPECT_EQ(Names(true).size(), 2u);
}

// The inner archive's date cannot tell a change made within one tick of the
// file system's clock after the unpacking: such changes are written back too.
TEST_F(Solid, ChangeThatLeavesTheInnerDateAsItWasIsWrittenBack) {
    {
        TArchiver a;
        Configure(a);
        a.AddDirectory(dir / "src");
    }
    // The cases build on each other: the first leaves four entries, and the second starts from
    // those and removes a.txt, leaving three.
    const std::vector<std::pair<std::function<void(TArchiver&)>, std::vector<std::string>>> cases{
        {[&](TArchiver& a) { a.AddFile(dir / "src/b.txt"); },
         {"a.txt", "b.txt", "sub\\c.bin", "b.txt"}},
        {[](TArchiver& a) {
             a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
                 accept = e.Name == "a.txt";
             };
             a.DeleteFiles();
         },
         {"b.txt", "sub\\c.bin", "b.txt"}},
    };
    for (const auto& [change, expected] : cases) {
        {
            TArchiver a;
            Configure(a);
            a.Open();
            // While a solid archive is open, FileName gives the unpacked inner archive, and that
            // is the file whose date is set back below.
            const std::string inner = a.FileName();
            const TDateTime unpacked = GetFileDateTime(inner);
            change(a);
            // Done before the block ends, since the write-back happens when the archiver is
            // destroyed. By then the date looks as if nothing had changed.
            ASSERT_TRUE(SetFileDateTime(inner, unpacked));
            // A file system may store dates coarsely; the case proves something only if the date
            // really reads the same.
            ASSERT_EQ(GetFileDateTime(inner), unpacked);
        }
        EXPECT_EQ(Names(), expected);
    }
}

// A disk that fills while the solid archive is written back: the write fails
// with its reason, no other place is asked for, and a new solid archive is
// not left behind empty; an existing one stays as it was.
TEST_F(Solid, AFullDiskFailsTheWriteBackWithItsReason) {
    for (const bool existing : {false, true}) {
        std::filesystem::remove(archive);
        std::vector<std::uint8_t> before;
        if (existing) {
            TArchiver a;
            Configure(a);
            a.AddFile(dir / "src/b.txt");
            a.Close();
            before = ReadAll(archive);
        }
        TArchiver a;
        Configure(a);
        int asked = 0;
        a.OnNeedNewFolder = [&](TCustomArchiver&, int, std::string&) { ++asked; };
        a.AddFile(dir / "src/a.txt");
        ArmFault({1, ENOSPC, false});
        try {
            a.Close();
            ADD_FAILURE() << "closed without its write-back";
        } catch (const EArchiver& e) {
            EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos)
                << e.what();
        }
        DisarmFault();
        EXPECT_EQ(asked, 0);
        if (existing)
            EXPECT_EQ(ReadAll(archive), before);
        else
            EXPECT_FALSE(FileExists(archive));
        for (const auto& item : std::filesystem::directory_iterator(dir.Path()))
            EXPECT_NE(item.path().filename().string().front(), '~') << existing;
    }
}

// A sound solid archive that cannot be unpacked for want of room says so.
TEST_F(Solid, AFullTemporaryFolderIsTheReasonGiven) {
    {
        TArchiver a;
        Configure(a);
        a.AddFile(dir / "src/a.txt");
    }
    TArchiver a;
    Configure(a);
    ArmFault({1, ENOSPC, false});
    try {
        a.Open();
        ADD_FAILURE() << "opened";
    } catch (const EArchiver& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("unpacking it into"), std::string::npos) << text;
        EXPECT_NE(text.find("No space left on device"), std::string::npos) << text;
    }
    DisarmFault();
    EXPECT_EQ(Names(), std::vector<std::string>{"a.txt"});
}

namespace {

const std::string kMarker = "inner archive plain marker";

// Whether any of these bytes hold the marker.
bool HoldsMarker(const std::vector<std::uint8_t>& bytes) {
    return std::search(bytes.begin(), bytes.end(), kMarker.begin(), kMarker.end()) != bytes.end();
}

std::vector<std::uint8_t> MarkedBytes(std::size_t copies) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t k = 0; k < copies; ++k)
        bytes.insert(bytes.end(), kMarker.begin(), kMarker.end());
    return bytes;
}

// Every file below folder, whatever its depth.
std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
        files.push_back(item.path().string());
    return files;
}

class SolidInner : public Solid {
protected:
    void SetUp() override {
        Solid::SetUp();
        WriteAll(dir / "src/marked.txt", MarkedBytes(3000));
        std::filesystem::create_directory(tempFolder);
    }

    // Neither a file of the temporary folder nor the inner archive's own
    // bytes, as the disk holds them, show the marker.
    void ExpectNothingInTheClear(TArchiver& a) {
        for (const std::string& file : FilesBelow(tempFolder))
            EXPECT_FALSE(HoldsMarker(ReadAll(file))) << file;
        if (!a.ReadAsSolid()) return;
        ++innerLooks;
        const std::vector<std::uint8_t> raw = ReadAll(a.FileName());
        EXPECT_FALSE(raw.empty());
        EXPECT_FALSE(HoldsMarker(raw));
    }

    // Format 2 with the cheapest key: the tests are about the temporary file.
    void ConfigureWide(TArchiver& a) {
        Configure(a, true);
        a.SetArchiveFormat(2);
        // Blocks small enough that a file of 2 MiB reports its progress often.
        a.SetBlockSize(64 * 1024);
        a.SetKdfMemory(8 * 1024);
        a.SetKdfTime(1);
    }

    const std::string tempFolder = dir / "tmp";
    const TEnvironmentGuard tmpdir{"TMPDIR", tempFolder.c_str()};
    int innerLooks = 0;
};

} // namespace

// While the user works with an encrypted solid archive (looked at from its
// progress events) and after, its inner archive is on disk only enciphered.
TEST_F(SolidInner, AnEncryptedOneIsNeverOnDiskInTheClear) {
    for (const int format : {1, 2}) {
        std::filesystem::remove(archive);
        const std::vector<std::pair<const char*, std::function<void(TArchiver&)>>> operations{
            {"add", [&](TArchiver& a) { a.AddDirectory(dir / "src"); }},
            {"add again", [&](TArchiver& a) { a.AddFile(dir / "src/b.txt"); }},
            {"list", [](TArchiver& a) { a.Open(); }},
            {"extract",
             [&](TArchiver& a) {
                 a.SetRestoreAction(TRestoreAction::raOverwrite);
                 a.SetExtractPath(dir / "out");
                 a.ExtractFiles();
             }},
            {"test", [](TArchiver& a) { a.CheckIntegrity(); }},
            {"delete",
             [](TArchiver& a) {
                 a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
                     accept = e.Name == "b.txt";
                 };
                 a.DeleteFiles();
             }},
        };
        for (const auto& [name, operation] : operations) {
            innerLooks = 0;
            {
                TArchiver a;
                ConfigureWide(a);
                a.SetArchiveFormat(format);
                a.OnFileProgress = [&](TArchiverRoot&, int) { ExpectNothingInTheClear(a); };
                operation(a);
                ExpectNothingInTheClear(a);
            }
            EXPECT_GT(innerLooks, 0) << name;
            EXPECT_TRUE(FilesBelow(tempFolder).empty()) << name;
            EXPECT_FALSE(HoldsMarker(ReadAll(archive))) << name;
        }
        EXPECT_EQ(ReadAll(dir / "out/marked.txt"), MarkedBytes(3000));
        EXPECT_EQ(Names(true), (std::vector<std::string>{"a.txt", "marked.txt", "sub\\c.bin"}));
    }
}

// Killed while it unpacks, adds, deletes or packs back, it leaves nothing in
// the temporary folder, and the solid archive is as it was.
TEST_F(SolidInner, KilledAtAnyStepItLeavesNothing) {
    WriteAll(dir / "large.bin", RandomBytes(2 << 20, 5));
    {
        TArchiver a;
        ConfigureWide(a);
        a.AddDirectory(dir / "src");
        a.AddFile(dir / "large.bin");
    }
    const auto before = ReadAll(archive);
    const auto packing = [](TArchiverRoot& a) {
        return a.CurrentEntry().Name.rfind("~Archiv-", 0) == 0;
    };
    struct TStep {
        const char* Name;
        std::function<void(TArchiver&)> Run;
        std::function<bool(TArchiverRoot&)> During;
    };
    const std::vector<TStep> steps{
        {"unpack", [](TArchiver& a) { a.Open(); },
         [&](TArchiverRoot& a) { return packing(a) && !a.ReadAsSolid(); }},
        {"add", [&](TArchiver& a) { a.AddFile(dir / "large.bin"); },
         [](TArchiverRoot& a) { return a.CurrentEntry().Name == "large.bin" && a.ReadAsSolid(); }},
        {"delete",
         [](TArchiver& a) {
             a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
                 accept = e.Name == "b.txt";
             };
             a.DeleteFiles();
         },
         // The entries are copied into a working copy of the inner archive.
         [](TArchiverRoot& a) { return a.CurrentEntry().Name == "large.bin" && a.ReadAsSolid(); }},
        {"pack back",
         [&](TArchiver& a) {
             a.AddFile(dir / "src/b.txt");
             a.Close();
         },
         [&](TArchiverRoot& a) { return packing(a) && a.ReadAsSolid(); }},
    };
    for (const TStep& step : steps) {
        int seen = 0;
        const bool reached = KillWhen(
            [&](TArchiver& a) {
                ConfigureWide(a);
                step.Run(a);
            },
            [&](TArchiverRoot& a) { return step.During(a) && ++seen == 3; });
        EXPECT_TRUE(reached) << step.Name;
        EXPECT_TRUE(FilesBelow(tempFolder).empty()) << step.Name;
        EXPECT_EQ(ReadAll(archive), before) << step.Name;
    }
    EXPECT_EQ(Names(true), (std::vector<std::string>{"a.txt", "b.txt", "marked.txt", "sub\\c.bin",
                                                     "large.bin"}));
}

// The inner archive's cipher is only on its temporary file: what the solid
// archive stores is the inner archive itself, read here as a plain entry.
TEST_F(SolidInner, TheArchiveStoresThePlainInnerArchive) {
    for (const bool crypt : {false, true}) {
        std::filesystem::remove(archive);
        {
            TArchiver a;
            Configure(a, crypt);
            a.SetArchiveFormat(1); // a header without a seal: its solid flag can be taken away
            a.AddDirectory(dir / "src");
        }
        auto bytes = ReadAll(archive);
        bytes[24] &= static_cast<std::uint8_t>(~afSolid);
        WriteAll(dir / "plain.zyk", bytes);
        TArchiver outer;
        outer.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = "solid secret"; };
        outer.SetFileName(dir / "plain.zyk");
        outer.SetOptions(outer.Options() + TOption::oMaintainFileDirectory);
        outer.Open();
        ASSERT_EQ(outer.FileCount(), 1);
        const TFileEntry entry = outer.FileEntries(0).FileEntry;
        EXPECT_EQ(entry.Name.rfind("~Archiv-", 0), 0u) << entry.Name;
        TMemoryStream inner;
        outer.ExtractEntryToStream(entry.Segment, entry.Offset, inner);
        ASSERT_GT(inner.Bytes().size(), 4u);
        EXPECT_EQ(inner.Bytes()[0], 0x38);                // the signature
        EXPECT_TRUE(HoldsMarker(inner.Bytes())) << crypt; // the inner one is not encrypted
        WriteAll(dir / "inner.zyk", inner.Bytes());
        EXPECT_EQ(EntryNames(dir / "inner.zyk"),
                  (std::vector<std::string>{"a.txt", "b.txt", "marked.txt", "sub\\c.bin"}));
    }
}
