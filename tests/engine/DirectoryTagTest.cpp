// A format-2 archive whose entries are encrypted one by one tags its set of
// entries under the key: without the key no entry can be added, dropped or
// changed, the tag cannot be taken away, and changing the archive needs the key.
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"

namespace {

constexpr const char* kKey = "a good key";
constexpr std::size_t kEndOffsetAt = 16, kTagAt = 209, kCipherAt = 273;

std::int64_t Int64At(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint64_t v = 0;
    for (std::size_t i = 8; i-- > 0;)
        v = (v << 8) | b[at + i];
    return static_cast<std::int64_t>(v);
}

void PutInt64(std::vector<std::uint8_t>& b, std::size_t at, std::int64_t v) {
    for (int i = 0; i < 8; ++i)
        b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i));
}

class DirectoryTag : public ::testing::Test {
protected:
    void SetUp() override {
        MakeTree(dir / "src", {{"contract.txt", TextBytes(3000)},
                               {"photo.bin", RandomBytes(2000)},
                               {"readme.txt", TextBytes(500)}});
    }

    void Configure(TArchiver& a, bool withKey = true, bool encrypt = true) {
        a.SetArchiveFormat(2);
        a.SetBlockSize(1024);
        a.SetKdfMemory(8 * 1024);
        a.SetKdfTime(1);
        a.SetErrorAction(TErrorAction::eaContinue);
        if (encrypt) a.SetOptions(a.Options() + TOption::oEncryptFiles);
        if (!withKey) return;
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
        a.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
    }

    void Add(const std::string& archive, const std::string& file, bool encrypt = true) {
        TArchiver a;
        Configure(a, true, encrypt);
        a.SetFileName(archive);
        a.AddFile(dir / ("src/" + file));
    }

    // "done", "changed" (the directory is not the key's), or another failure.
    std::string Test(const std::string& archive) {
        TArchiver a;
        Configure(a);
        std::vector<std::string> problems;
        a.OnProblem = [&](TArchiverRoot&, const std::string&, const std::string& reason) {
            problems.push_back(reason);
        };
        a.OnError = [&](TArchiverRoot&, const std::exception& e, const TFileEntry&, TErrorAction&) {
            problems.push_back(e.what());
        };
        a.SetFileName(archive);
        try {
            a.Open();
            a.CheckIntegrity();
        } catch (const EArchiverBadCRC& e) {
            return std::string(e.what()).find("not those its key wrote") != std::string::npos
                       ? "changed"
                       : "damaged";
        } catch (const std::exception& e) {
            return e.what();
        }
        return problems.empty() ? "done" : problems.front();
    }

    TempFolder dir;
    TScriptedPrompt prompt;
    TPromptGuard guard{prompt};
};

} // namespace

TEST_F(DirectoryTag, EntriesCannotBeAddedDroppedOrChangedWithoutTheKey) {
    const std::string two = dir / "two.zyk", three = dir / "three.zyk";
    Add(two, "contract.txt");
    Add(two, "photo.bin");
    std::filesystem::copy_file(two, three);
    Add(three, "readme.txt", false); // a plain entry, added by the owner
    ASSERT_EQ(Test(two), "done");
    ASSERT_EQ(Test(three), "done");
    const auto twoBytes = ReadAll(two), threeBytes = ReadAll(three);
    ASSERT_EQ(twoBytes[kCipherAt], kCipherTaggedDirectory);

    // Appended: the later archive's header with the earlier one's tag.
    auto appended = threeBytes;
    std::copy(twoBytes.begin() + kTagAt, twoBytes.begin() + kTagAt + 32, appended.begin() + kTagAt);
    WriteAll(dir / "appended.zyk", appended);
    EXPECT_EQ(Test(dir / "appended.zyk"), "changed");

    // Dropped: the last entry cut off and the end moved back, the tag kept.
    auto dropped = threeBytes;
    dropped.resize(static_cast<std::size_t>(Int64At(twoBytes, kEndOffsetAt)));
    PutInt64(dropped, kEndOffsetAt, Int64At(twoBytes, kEndOffsetAt));
    std::copy(twoBytes.begin() + 29, twoBytes.begin() + 77, dropped.begin() + 29); // totals
    WriteAll(dir / "dropped.zyk", dropped);
    EXPECT_EQ(Test(dir / "dropped.zyk"), "changed");

    // Changed: the plain entry renamed.
    auto renamed = threeBytes;
    const std::string name = "readme.txt";
    const auto at = std::search(renamed.begin(), renamed.end(), name.begin(), name.end());
    ASSERT_NE(at, renamed.end());
    *at = 'R';
    WriteAll(dir / "renamed.zyk", renamed);
    EXPECT_EQ(Test(dir / "renamed.zyk"), "changed");

    // The tag taken away: the check value still tells.
    auto untagged = threeBytes;
    untagged[kCipherAt] = kCipherXChaCha20Poly1305;
    WriteAll(dir / "untagged.zyk", untagged);
    EXPECT_EQ(Test(dir / "untagged.zyk").rfind("Bad CRC", 0), 0u);
}

TEST_F(DirectoryTag, ChangingATaggedArchiveNeedsItsKey) {
    const std::string archive = dir / "pf.zyk";
    Add(archive, "contract.txt");
    Add(archive, "readme.txt", false);
    const auto before = ReadAll(archive);
    {
        // A plain file added without the key.
        TArchiver a;
        Configure(a, false, false);
        a.SetFileName(archive);
        EXPECT_ANY_THROW(a.AddFile(dir / "src/photo.bin"));
    }
    {
        TArchiver a;
        Configure(a, false);
        a.SetFileName(archive);
        a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
            accept = e.Name == "contract.txt";
        };
        a.Open();
        EXPECT_THROW(a.DeleteFiles(), std::exception);
        a.Close();
    }
    EXPECT_EQ(ReadAll(archive), before);
    // With the key each change keeps the tag right.
    {
        TArchiver a;
        Configure(a);
        a.SetFileName(archive);
        a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
            accept = e.Name == "contract.txt";
        };
        a.Open();
        a.DeleteFiles();
        a.Close();
    }
    EXPECT_EQ(Test(archive), "done");
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"readme.txt"}));
    Add(archive, "photo.bin");
    EXPECT_EQ(Test(archive), "done");
}

TEST_F(DirectoryTag, EverySegmentIsTagged) {
    const std::string archive = dir / "seg.zyk";
    {
        TArchiver a;
        Configure(a);
        a.SetMaxSegmentSize(3 * 1024);
        a.SetFileName(archive);
        a.AddDirectory(dir / "src");
    }
    ASSERT_TRUE(std::filesystem::exists(dir / "seg-002.zyk"));
    ASSERT_EQ(Test(archive), "done");
    for (const char* segment : {"seg.zyk", "seg-002.zyk"}) {
        auto bytes = ReadAll(dir / segment);
        ASSERT_EQ(bytes[kCipherAt], kCipherTaggedDirectory) << segment;
        const auto kept = bytes;
        bytes[kTagAt] ^= 1;
        WriteAll(dir / segment, bytes);
        const std::string outcome = Test(archive);
        EXPECT_TRUE(outcome == "changed" || outcome == "damaged") << segment << ": " << outcome;
        WriteAll(dir / segment, kept);
    }
}
