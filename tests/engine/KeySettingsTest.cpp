// What a format-2 archive may make a reader spend on its key, and what its
// key settings may be set to by someone without the key: costs above ours are
// asked about or refused, every segment carries the first one's settings, a
// header set back to no cipher is damage, and a writer never takes weaker
// settings than its own without a word.
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"

namespace {

constexpr const char* kKey = "a good key";
// Header offsets of format 2.
constexpr std::size_t kCipherAt = 273, kKdfAt = 274, kKdfTimeAt = 275, kKdfMemoryAt = 279,
                      kSaltAt = 283;

void PutInt32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t Int32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void GiveKey(TArchiver& a) {
    a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
    a.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
}

class KeySettings : public ::testing::Test {
protected:
    void SetUp() override {
        MakeTree(dir / "src", {{"a.txt", TextBytes(3000)}, {"b.bin", RandomBytes(5000)}});
    }

    // A format-2 archive of src, its key made with these costs.
    void Write(const std::string& name, TOption encryption, std::uint32_t kib, std::uint32_t passes,
               std::int32_t split = 0) {
        TArchiver a;
        GiveKey(a);
        a.SetArchiveFormat(2);
        a.SetBlockSize(1024);
        a.SetKdfMemory(kib);
        a.SetKdfTime(passes);
        if (split > 0) a.SetMaxSegmentSize(split);
        a.SetOptions(a.Options() + encryption);
        a.SetFileName(dir / name);
        a.AddDirectory(dir / "src");
    }

    // src/a.txt added encrypted by a writer whose costs are 16 MiB and 1 pass;
    // returns the problems it reported.
    std::vector<std::string> AddEncrypted(const std::string& name) {
        std::vector<std::string> problems;
        TArchiver a;
        GiveKey(a);
        a.OnProblem = [&](TArchiverRoot&, const std::string&, const std::string& reason) {
            problems.push_back(reason);
        };
        a.SetKdfMemory(16 * 1024);
        a.SetKdfTime(1);
        a.SetOptions(a.Options() + TOption::oEncryptFiles);
        a.SetFileName(dir / name);
        a.AddFile(dir / "src/a.txt");
        return problems;
    }

    // "done", or the class of the exception that ended testing the archive.
    std::string Check(const std::string& name, const std::function<void(TArchiver&)>& set = {}) {
        TArchiver a;
        GiveKey(a);
        if (set) set(a);
        a.SetFileName(dir / name);
        try {
            a.Open();
            a.CheckIntegrity();
            if (a.ProblemCount() > 0) return "problem";
        } catch (const EArchiverKdfCost&) {
            return "refused";
        } catch (const EArchiverBadCRC&) {
            return "damaged";
        } catch (const EAbort&) {
            return "cancelled";
        } catch (const std::exception& e) {
            return e.what();
        }
        return "done";
    }

    TempFolder dir;
    TScriptedPrompt prompt;
    TPromptGuard guard{prompt};
};

} // namespace

// 8 MiB and 40 passes: little memory, but more work than 128 MiB and 2 passes.
TEST_F(KeySettings, ACostAboveOursIsAskedAboutOrRefusedBeforeAnythingIsDerived) {
    for (const TOption encryption : {TOption::oCrypt, TOption::oEncryptFiles}) {
        SCOPED_TRACE(encryption == TOption::oCrypt ? "whole" : "per file");
        Write("costly.zyk", encryption, 8 * 1024, 40);
        const auto refuse = [](TArchiver& a) { a.SetAskKdfCost(false); };
        EXPECT_EQ(Check("costly.zyk", refuse), "refused");
        const auto allowed = [](TArchiver& a) {
            a.SetAskKdfCost(false);
            a.SetKdfLimit(8 * 1024); // the memory; the passes are then free
        };
        EXPECT_EQ(Check("costly.zyk", allowed), "done");

        prompt.MessageBoxAnswers = {idNo};
        EXPECT_EQ(Check("costly.zyk"), "cancelled");
        ASSERT_FALSE(prompt.Log.empty());
        EXPECT_NE(prompt.Log.back().find("8 MiB and 40 passes"), std::string::npos)
            << prompt.Log.back();
        prompt.MessageBoxAnswers = {idYes};
        EXPECT_EQ(Check("costly.zyk"), "done");
        prompt.Log.clear();
        std::filesystem::remove(dir / "costly.zyk");
    }
    // Our own costs are never asked about.
    Write("ours.zyk", TOption::oEncryptFiles, 8 * 1024, 2);
    EXPECT_EQ(Check("ours.zyk"), "done");
    EXPECT_TRUE(prompt.Log.empty());
}

TEST_F(KeySettings, KeySettingsOutOfRangeAreDamageAlsoWithoutACipher) {
    Write("plain.zyk", TOption::oCompress, 8 * 1024, 1);
    const auto original = ReadAll(dir / "plain.zyk");
    ASSERT_EQ(original[kCipherAt], kCipherNone);
    const std::vector<std::function<void(std::vector<std::uint8_t>&)>> changes = {
        [](auto& b) { b[kKdfAt] = 7; },
        [](auto& b) { PutInt32(b, kKdfMemoryAt, 4 * 1024 * 1024); }, // 4 GiB
        [](auto& b) { PutInt32(b, kKdfMemoryAt, 1024); },            // 1 MiB
        [](auto& b) { PutInt32(b, kKdfTimeAt, 1000); },
        [](auto& b) { PutInt32(b, 12, 512); }, // BlockSize
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        auto bytes = original;
        changes[i](bytes);
        WriteAll(dir / "changed.zyk", bytes);
        EXPECT_EQ(Check("changed.zyk"), "damaged") << "change " << i;
    }
}

TEST_F(KeySettings, EverySegmentCarriesTheSaltAndCostsOfTheFirst) {
    Write("seg.zyk", TOption::oEncryptFiles, 8 * 1024, 1, 3 * 1024);
    ASSERT_TRUE(std::filesystem::exists(dir / "seg-002.zyk"));
    ASSERT_EQ(Check("seg.zyk"), "done");
    for (const std::size_t at : {kSaltAt, kKdfTimeAt}) {
        auto bytes = ReadAll(dir / "seg-002.zyk");
        const auto kept = bytes;
        bytes[at] ^= 1;
        WriteAll(dir / "seg-002.zyk", bytes);
        const std::string outcome = Check("seg.zyk");
        EXPECT_TRUE(outcome == "damaged" || outcome == "problem") << at << ": " << outcome;
        WriteAll(dir / "seg-002.zyk", kept);
    }
}

// A segmented archive keeps the settings every segment carries when its first
// encrypted entry comes, and the writer says when they are weaker than its own.
TEST_F(KeySettings, ASegmentedArchiveKeepsItsSettingsAndSaysWhenTheyAreWeaker) {
    Write("seg.zyk", TOption::oCompress, 8 * 1024, 1, 3 * 1024);
    ASSERT_TRUE(std::filesystem::exists(dir / "seg-002.zyk"));
    const std::vector<std::string> problems = AddEncrypted("seg.zyk");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("with 8 MiB and 1 passes, which is weaker"), std::string::npos)
        << problems[0];
    EXPECT_EQ(Check("seg.zyk"), "done");
}

// Set back to no cipher, with Argon2id at 8 MiB and a zero salt: the entries
// that are there are damaged, and an empty archive that gets its first key
// takes fresh settings of ours.
TEST_F(KeySettings, AHeaderSetBackToNoCipherIsDamageAndItsSettingsAreNotTaken) {
    Write("pf.zyk", TOption::oEncryptFiles, 16 * 1024, 1);
    auto bytes = ReadAll(dir / "pf.zyk");
    ASSERT_EQ(bytes[kCipherAt], kCipherTaggedDirectory);
    bytes[kCipherAt] = kCipherNone;
    PutInt32(bytes, kKdfMemoryAt, 8 * 1024);
    std::fill(bytes.begin() + kSaltAt, bytes.begin() + kSaltAt + 16, 0);
    WriteAll(dir / "pf.zyk", bytes);
    const std::string outcome = Check("pf.zyk");
    EXPECT_TRUE(outcome == "damaged" || outcome == "problem") << outcome;
    EXPECT_THROW(AddEncrypted("pf.zyk"), EArchiverBadCRC);

    // No encrypted entry yet: the weak settings someone wrote are replaced.
    Write("plain.zyk", TOption::oCompress, 16 * 1024, 1);
    bytes = ReadAll(dir / "plain.zyk");
    PutInt32(bytes, kKdfMemoryAt, 8 * 1024);
    std::fill(bytes.begin() + kSaltAt, bytes.begin() + kSaltAt + 16, 0);
    WriteAll(dir / "plain.zyk", bytes);
    AddEncrypted("plain.zyk");
    bytes = ReadAll(dir / "plain.zyk");
    EXPECT_EQ(bytes[kCipherAt], kCipherTaggedDirectory);
    EXPECT_EQ(Int32At(bytes, kKdfMemoryAt), 16u * 1024);
    EXPECT_NE(std::vector<std::uint8_t>(bytes.begin() + kSaltAt, bytes.begin() + kSaltAt + 16),
              std::vector<std::uint8_t>(16, 0));
    EXPECT_EQ(Check("plain.zyk"), "done");
}
