// Solid archives: one entry holding a complete inner archive.
#include "ArchiverTestSupport.h"
#include "EnvironmentGuard.h"

#include "engine/Exceptions.h"
#include "platform/FaultInjection.h"
#include "platform/FileInfo.h"

#include <cerrno>
#include <functional>
#include <set>

namespace {

class Solid : public ::testing::Test {
protected:
    void SetUp() override {
        MakeTree(dir / "src", {{"a.txt", TextBytes(200000)},
                               {"b.txt", TextBytes(5000)},
                               {"sub/c.bin", RandomBytes(20000)}});
    }

    void Configure(TArchiver& a, bool crypt = false) {
        a.SetOptions(a.Options() + TOption::oCreateSolidArchives + TOption::oMaintainFileDirectory);
        if (crypt) a.SetOptions(a.Options() + TOption::oCrypt);
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = "solid secret"; };
        a.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = "solid secret"; };
        a.SetFileName(archive);
    }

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
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "a.txt", "b.txt", "sub\\c.bin"}));
    {
        TArchiver a;
        Configure(a);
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
    SetFileDateTime(archive, 40000.0);
    const auto before = ReadAll(archive);
    // A temporary folder of its own: tests running alongside use the shared one.
    const std::string tempFolder = dir / "tmp";
    std::filesystem::create_directory(tempFolder);
    const TEnvironmentGuard tmpdir("TMPDIR", tempFolder.c_str());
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
    EXPECT_EQ(ReadAll(archive), before);
    EXPECT_EQ(GetFileDateTime(archive), 40000.0);
    EXPECT_EQ(temporaries(), tempsBefore); // the inner archive was removed
}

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
            const std::string inner = a.FileName();
            const TDateTime unpacked = GetFileDateTime(inner);
            change(a);
            ASSERT_TRUE(SetFileDateTime(inner, unpacked));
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
