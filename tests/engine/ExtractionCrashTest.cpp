// Extraction stopped at every write, truncation, create, rename and removal it
// makes: by a failing call (a full disk) or by the process ending right there.
// Afterwards every entry's name holds nothing, the file that stood there or
// the complete new file, never a part; the next extraction gives back every
// file and leaves no working file behind.
#include "../EnvironmentGuard.h"
#include "ArchiverTestSupport.h"
#include "FaultStop.h"

#include "platform/FaultInjection.h"

#include <cerrno>
#include <functional>

namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "a good key";

// One way of building and unpacking the archive; each flag is turned into settings by Configure
// or, for OverExisting, by PrepareOut. A SegmentSize of 0 leaves the segment size unset.
struct TExtractCase {
    const char* Name;
    bool Encrypted = false;
    bool Solid = false;
    std::int32_t SegmentSize = 0;
    // Older files of the same names stand in the destination.
    bool OverExisting = false;
};

// The files that go into the archive and the reference for every later check. They are built once,
// so that all comparisons use the same bytes.
const std::map<std::string, std::vector<std::uint8_t>>& Files() {
    static const std::map<std::string, std::vector<std::uint8_t>> files = {
        {"a.txt", TextBytes(3000)},
        {"sub/b.bin", RandomBytes(5000, 2)},
        {"sub/deeper/c.txt", TextBytes(9000)},
        {"d.bin", RandomBytes(700, 4)}};
    return files;
}

// Between 105 and 116 bytes for the names in Files(), while the shortest new file has 700, so old
// and new content can never be confused.
std::vector<std::uint8_t> OldContent(const std::string& name) {
    return TextBytes(100 + name.size());
}

// Shared by archiving and extraction, so that both agree on format and key. A single thread keeps
// the order of calls repeatable, which gives call n the same meaning in every run. eaAbort makes
// the first failure end the run.
void Configure(TArchiver& a, const TExtractCase& c) {
    a.SetThreads(1);
    a.SetBlockSize(1024);
    a.SetLockWait(0);
    a.SetErrorAction(TErrorAction::eaAbort);
    a.SetKdfMemory(8 * 1024);
    a.SetKdfTime(1);
    if (c.Encrypted) {
        a.SetArchiveFormat(2);
        a.SetOptions(a.Options() + TOption::oCrypt);
    }
    if (c.Solid) a.SetOptions(a.Options() + TOption::oCreateSolidArchives);
    if (c.SegmentSize > 0) a.SetMaxSegmentSize(c.SegmentSize);
    a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
    a.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
}

class ExtractionCrash : public ::testing::TestWithParam<TExtractCase> {
protected:
    // Runs once per test, before any fault is set, so only extraction is ever interrupted.
    void MakeArchive() {
        MakeTree(dir / "src", {Files().begin(), Files().end()});
        TArchiver a;
        Configure(a, GetParam());
        a.SetFileName(archive);
        a.AddDirectory(dir / "src");
        a.Close();
    }

    void PrepareOut() {
        fs::remove_all(out);
        fs::create_directories(out);
        if (GetParam().OverExisting)
            for (const auto& [name, data] : Files())
                MakeTree(out, {{name, OldContent(name)}});
    }

    void Extract() {
        TArchiver a;
        Configure(a, GetParam());
        a.SetFileName(archive);
        a.SetExtractPath(out);
        a.SetRestoreAction(TRestoreAction::raOverwrite);
        a.ExtractFiles();
        a.Close();
    }

    // Stops the extraction at call n; false once it ran to its end first.
    bool StopAt(int n, int error, bool exit) {
        // Every stop starts from a fresh destination; otherwise files from the previous round
        // would hide what this one left.
        PrepareOut();
        return StopAtCall(n, error, exit, [this] { Extract(); });
    }

    // What is wrong with the destination after a stop; empty when nothing.
    std::string CheckStopped() {
        for (const auto& [name, data] : Files()) {
            const std::string path = out + "/" + name;
            // A missing file is an allowed outcome.
            if (!fs::exists(fs::symlink_status(path))) continue;
            const std::vector<std::uint8_t> now = ReadAll(path);
            // The old content is accepted only where it was there to begin with. Anything else,
            // such as 1024 of the 3000 bytes of "a.txt", is reported as a part.
            if (now != data && !(GetParam().OverExisting && now == OldContent(name)))
                return name + " holds " + std::to_string(now.size()) + " bytes of neither file";
        }
        return {};
    }

    // Extracts again with no fault into the destination as the stop left it, without PrepareOut,
    // so that leftovers are really met. Returns a description of the first thing wrong, or an
    // empty string.
    std::string CheckNextRun() {
        Extract();
        for (const auto& [name, data] : Files())
            if (ReadAll(out + "/" + name) != data) return name + " did not come back";
        for (const auto& item : fs::recursive_directory_iterator(out))
            if (item.path().filename().string().starts_with(".~"))
                return "left " + item.path().string();
        return {};
    }

    TempFolder dir;
    std::string archive = dir / "arc.zyk";
    std::string out = dir / "out";
};

} // namespace

TEST_P(ExtractionCrash, EveryStopLeavesWholeFilesOnly) {
    // Keeps temporary files inside the test's own folder, including those of a process that ended
    // too early to remove them.
    TEnvironmentGuard tmp("TMPDIR", dir.Path().c_str());
    MakeArchive();
    int points = 0;
    for (const bool exit : {false, true}) {
        for (int n = 1; n < 10000; ++n) {
            // The number of calls is not known beforehand, so n grows until an extraction finishes
            // before reaching call n. The 10000 is just an upper bound.
            if (!StopAt(n, ENOSPC, exit)) break;
            ++points;
            const std::string where =
                std::string(exit ? "ended" : "failed") + " at call " + std::to_string(n) + ": ";
            if (const std::string fault = CheckStopped(); !fault.empty())
                ADD_FAILURE() << where << fault;
            // Must come after CheckStopped, since this run replaces the state that the stop left.
            if (const std::string fault = CheckNextRun(); !fault.empty())
                ADD_FAILURE() << where << fault;
        }
    }
    // If no call were ever intercepted, the loops would end at once and the test would pass
    // without having checked a thing.
    EXPECT_GT(points, 0);
    std::printf("%s: %d fault points\n", GetParam().Name, points);
}

INSTANTIATE_TEST_SUITE_P(Extraction, ExtractionCrash,
                         ::testing::Values(TExtractCase{"plain"}, TExtractCase{"encrypted", true},
                                           TExtractCase{"segmented", false, false, 4096},
                                           TExtractCase{"solid", false, true},
                                           TExtractCase{"over_existing", false, false, 0, true},
                                           TExtractCase{"segmented_over_existing", false, false,
                                                        4096, true}),
                         [](const ::testing::TestParamInfo<TExtractCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits and underscores only.
                             return std::string(info.param.Name);
                         });
