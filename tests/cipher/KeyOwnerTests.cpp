// The engine's key owner: whatever an archive operation does with a key, no
// freed heap block keeps a piece of it (the watcher of KeyWipeTests.cpp sees
// every operator delete), and while a key is held the process cannot be dumped.
#include "engine/Archiver.h"
#include "engine/crypto/KeyRing.h"
#include "platform/SecureMemory.h"
#include "platform/TempFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <thread>

// Both are defined in KeyWipeTests.cpp, so the two files must be linked into one program. The
// watcher keeps the pointer, not a copy, and each call clears the earlier finding.
void WatchFreedMemoryFor(const char* key);
bool FreedMemoryHeldKey();

namespace {

// Nothing else in the process holds four of its bytes in a row.
constexpr const char* kKey = "Qx7#Jk2$Wm9%Zp4&Rt6*Yv3@Hn8!Bc5^Lq1~";

// One kind of encrypted archive. Name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct TArchiveCase {
    const char* Name;
    int Format;
    TOption Encryption;
};

class KeyOwner : public testing::TestWithParam<TArchiveCase> {
protected:
    void SetUp() override {
        dir_ = MakePrivateTempDir("velmora-keys");
        std::filesystem::create_directories(dir_ + "/src");
        // The files grow from 4000 lines in f0 to 24000 in f5.
        for (int i = 0; i < 6; ++i) {
            std::ofstream out(dir_ + "/src/f" + std::to_string(i) + ".txt", std::ios::binary);
            for (int line = 0; line < 4000 * (i + 1); ++line)
                out << "line " << line << " of a file that is packed\n";
        }
    }
    void TearDown() override {
        // Ends the watch even after a failed test. This also clears the finding, so a test must
        // read it before teardown.
        WatchFreedMemoryFor(nullptr);
        std::filesystem::remove_all(dir_);
    }

    // Used for the writing and the reading archiver alike, so both work with the same costs and
    // the same key.
    void Configure(TArchiver& a) const {
        a.SetThreads(4);
        a.SetArchiveFormat(GetParam().Format);
        a.SetKdfMemory(8 * 1024);
        a.SetKdfTime(1);
        a.SetOptions(a.Options() + GetParam().Encryption);
        // Both questions get the same answer. At 36 characters the key is too long for a string's
        // inline storage, so each assigned copy lies on the heap, where the watcher can see it
        // released.
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
        a.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
    }

    std::string dir_;
};

TEST_P(KeyOwner, NoFreedBlockKeepsTheKeyAndNoCoreIsDumpedWhileItIsHeld) {
    // Read before a key is held, to be compared with the limit at the end.
    rlimit before{};
    getrlimit(RLIMIT_CORE, &before);
    WatchFreedMemoryFor(kKey);
    const std::string archive = dir_ + "/a.zyk";
    int undumpable = 0;
    {
        TArchiver a;
        Configure(a);
        // Samples the dumpable flag in the middle of the work. Without a sample of 0, the later
        // check for 1 would also pass if the protection had never been switched on.
        a.OnFileProgress = [&](TArchiverRoot&, int) {
            if (prctl(PR_GET_DUMPABLE) == 0) ++undumpable;
        };
        a.SetFileName(archive);
        a.AddDirectory(dir_ + "/src");
        a.Close();
    }
    {
        // A second archiver starts without the first one's key, so reading has to obtain the key
        // anew.
        TArchiver a;
        Configure(a);
        a.SetExtractPath(dir_ + "/out");
        a.SetFileName(archive);
        a.Open();
        a.ExtractFiles();
        a.CheckIntegrity();
        a.Close();
    }
    // Read after both archivers are destroyed, so that the blocks freed by their destructors count
    // too.
    EXPECT_FALSE(FreedMemoryHeldKey());
    EXPECT_GT(undumpable, 0);
    // Shows that the key really was used to extract; otherwise finding no trace of it would prove
    // little.
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/out/f5.txt"));
    // Given back once no key is held.
    EXPECT_FALSE(TNoCoreDumps::Active());
    EXPECT_EQ(prctl(PR_GET_DUMPABLE), 1);
    rlimit after{};
    getrlimit(RLIMIT_CORE, &after);
    EXPECT_EQ(after.rlim_cur, before.rlim_cur);
}

INSTANTIATE_TEST_SUITE_P(Archives, KeyOwner,
                         testing::Values(TArchiveCase{"Blowfish", 1, TOption::oCrypt},
                                         TArchiveCase{"SealedWhole", 2, TOption::oCrypt},
                                         TArchiveCase{"SealedFiles", 2, TOption::oEncryptFiles}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(KeyRing, HoldsTheKeyUndumpablyAndKnowsARejectedKeyOnlyByItsHash) {
    WatchFreedMemoryFor(kKey);
    {
        TKeyRing ring;
        std::string handed = kKey;
        // The ring empties the caller's string, so no second copy of the key stays behind there.
        ring.TakeFrom(handed);
        EXPECT_TRUE(handed.empty());
        EXPECT_TRUE(ring.Holds(kKey));
        EXPECT_EQ(prctl(PR_GET_DUMPABLE), 0);
        const std::uint64_t first = ring.Generation();
        ring.RejectCurrent();
        EXPECT_TRUE(ring.Empty());
        // The same text is entered again after the rejection. It must be known as wrong although
        // the ring was emptied, yet count as a new generation.
        ring.Fresh().Assign(kKey);
        EXPECT_TRUE(ring.IsKnownWrong());
        EXPECT_NE(ring.Generation(), first);
        ring.Fresh().Assign("another key");
        EXPECT_FALSE(ring.IsKnownWrong());
        TKeyRing copy;
        copy.Share(ring);
        EXPECT_EQ(copy.Text().data(), ring.Text().data()); // the same memory, not a copy
    }
    // The ring and its sharer are gone here, so their releases have been searched as well.
    EXPECT_FALSE(FreedMemoryHeldKey());
    EXPECT_EQ(prctl(PR_GET_DUMPABLE), 1);
}

TEST(KeyRing, AnAbortWhileDerivingStopsAtOnce) {
    TKeyRing ring;
    ring.Fresh().Assign("a good key");
    TKeySettings keys;
    keys.Kdf = kKdfArgon2id;
    keys.KdfMemory = 256 * 1024;
    keys.KdfTime = 8; // seconds of work
    const auto start = std::chrono::steady_clock::now();
    int calls = 0;
    // Derive calls back while it works; the second call throws, and that exception must reach the
    // caller within a second, long before the derivation could finish.
    EXPECT_THROW(ring.Derive(keys,
                             [&] {
                                 if (++calls == 2) throw std::runtime_error("stopped");
                             }),
                 std::runtime_error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(ring.Derived(keys), nullptr);
    // The derivation left behind ends by itself and gives its memory back.
    ring.Clear();
    // The abandoned derivation still keeps core dumps off. Waiting for its end, for at most 60
    // seconds from the start, keeps that state from reaching the tests that follow in this
    // process.
    while (TNoCoreDumps::Active() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(TNoCoreDumps::Active());
}

} // namespace
