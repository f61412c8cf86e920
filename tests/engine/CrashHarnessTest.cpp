// Every writer is stopped at every write, truncation, rename and sync it makes:
// by a failing call (a full disk, an I/O error) or by the process ending right
// there. Afterwards the archive must open, test clean and hold the entries it
// held before, or those plus entries completed before the stop; the next
// operation leaves no working file behind.
//
// VELMORA_LONG_CRASH_SWEEP=1 sweeps larger files with every kind of stop.
#include "../EnvironmentGuard.h"
#include "ArchiverTestSupport.h"
#include "FaultStop.h"

#include "platform/FaultInjection.h"
#include "platform/FileInfo.h"

#include <cerrno>
#include <deque>
#include <functional>
#include <unistd.h>

namespace {

constexpr const char* kKey = "a good key";

bool LongSweep() {
    const char* value = std::getenv("VELMORA_LONG_CRASH_SWEEP");
    return value != nullptr && std::string(value) == "1";
}

struct TOpCase {
    const char* Name;
    bool Encrypted = false;
    bool Solid = false;
    std::int32_t SegmentSize = 0;
    std::vector<std::string> Before;
    // The entries once the operation is complete; a stop may leave any
    // prefix of them that begins with Before (adds) or exactly Before.
    std::vector<std::string> After;
    bool PrefixesAllowed = false;
    std::function<void(TArchiver&, const TempFolder&)> Run;
    // The format the archive is created in.
    int Format = 1;
    // Other sound outcomes of a stop.
    std::vector<std::vector<std::string>> AlsoAllowed = {};
    // What else a stop must leave sound: empty, or what is wrong.
    std::function<std::string(const TempFolder&)> Check = {};
};

const std::vector<std::uint8_t> kOldProgram = TextBytes(500);

void Configure(TArchiver& a, const TOpCase& c) {
    a.SetThreads(1);
    a.SetBlockSize(1024);
    a.SetLockWait(0);
    a.SetErrorAction(TErrorAction::eaAbort);
    a.SetArchiveFormat(c.Format);
    a.SetKdfMemory(8 * 1024); // the cheapest key: the sweep is about the writers
    a.SetKdfTime(1);
    if (c.Encrypted) a.SetOptions(a.Options() + TOption::oCrypt);
    if (c.Solid) a.SetOptions(a.Options() + TOption::oCreateSolidArchives);
    if (c.SegmentSize > 0) a.SetMaxSegmentSize(c.SegmentSize);
    a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
    a.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
}

std::size_t DataSize() {
    return LongSweep() ? 200000 : 6000;
}

void MakeSources(const TempFolder& dir) {
    MakeTree(dir / "src", {{"a.txt", TextBytes(3000)},
                           {"b.bin", RandomBytes(2000, 2)},
                           {"n1.bin", RandomBytes(DataSize(), 3)},
                           {"n2.txt", TextBytes(DataSize() * 2)},
                           {"n3.bin", RandomBytes(700, 4)},
                           {"s1.txt", TextBytes(300)},
                           {"s2.bin", RandomBytes(900, 5)},
                           {"s3.txt", TextBytes(40)},
                           {"s4.bin", RandomBytes(1000, 6)},
                           {"s5.txt", TextBytes(700)},
                           {"s6.bin", RandomBytes(800, 7)},
                           {"next.txt", TextBytes(10)}});
}

std::string Archive(const TempFolder& dir) {
    return dir / "arc.zyk";
}

void AddAll(TArchiver& a, const TempFolder& dir, const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(dir / ("src/" + name));
    a.AddFiles(paths);
}

const std::vector<TOpCase>& Cases() {
    static const std::vector<TOpCase> cases = [] {
        const auto add = [](TArchiver& a, const TempFolder& dir) {
            AddAll(a, dir, {"n1.bin", "n2.txt", "n3.bin"});
        };
        std::vector<TOpCase> list;
        list.push_back({"add",
                        false,
                        false,
                        0,
                        {"a.txt", "b.bin"},
                        {"a.txt", "b.bin", "n1.bin", "n2.txt", "n3.bin"},
                        true,
                        add});
        list.push_back({"add encrypted",
                        true,
                        false,
                        0,
                        {"a.txt", "b.bin"},
                        {"a.txt", "b.bin", "n1.bin", "n2.txt", "n3.bin"},
                        true,
                        add});
        list.push_back({"add spanning segments",
                        false,
                        false,
                        4096,
                        {"a.txt", "b.bin"},
                        {"a.txt", "b.bin", "n1.bin", "n2.txt", "n3.bin"},
                        true,
                        add});
        // Small files share header writes, also across a segment's end.
        list.push_back(
            {"add small files spanning segments",
             false,
             false,
             4096,
             {"a.txt", "b.bin"},
             {"a.txt", "b.bin", "s1.txt", "s2.bin", "s3.txt", "s4.bin", "s5.txt", "s6.bin"},
             true,
             [](TArchiver& a, const TempFolder& dir) {
                 AddAll(a, dir, {"s1.txt", "s2.bin", "s3.txt", "s4.bin", "s5.txt", "s6.bin"});
             }});
        // A solid archive is written back with the files its inner archive
        // completed before a failure.
        list.push_back({"add solid",
                        false,
                        true,
                        0,
                        {"a.txt", "b.bin"},
                        {"a.txt", "b.bin", "n1.bin", "n2.txt", "n3.bin"},
                        true,
                        add});
        // Written back over several segments: every segment is the new one or
        // every one the old, also when the renaming stopped half way.
        list.push_back({"add solid spanning segments",
                        false,
                        true,
                        4096,
                        {"a.txt", "b.bin"},
                        {"a.txt", "b.bin", "n1.bin", "n2.txt", "n3.bin"},
                        true,
                        add});
        // All or nothing: the old b.bin and the new one are never both there.
        // n1.bin replaces nothing, so it may stay when the replacement does not.
        const auto replacing = [](TArchiver& a, const TempFolder& dir) {
            a.SetAddMode(TAddMode::amAddAndReplace);
            AddAll(a, dir, {"n1.bin", "b.bin"});
        };
        for (const bool solid : {false, true}) {
            list.push_back({solid ? "add replacing solid" : "add replacing",
                            false,
                            solid,
                            0,
                            {"a.txt", "b.bin"},
                            {"a.txt", "n1.bin", "b.bin"},
                            false,
                            replacing});
            list.back().AlsoAllowed = {{"a.txt", "b.bin", "n1.bin"}};
        }
        const auto deleting = [](TArchiver& a, const TempFolder&) {
            a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
                accept = e.Name == "a.txt";
            };
            a.DeleteFiles();
        };
        list.push_back({"delete", false, false, 0, {"a.txt", "b.bin"}, {"b.bin"}, false, deleting});
        // Without room beside the archive the copy is made in the temporary
        // folder, copied back beside the archive and renamed over it; the copy
        // in the temporary folder is then removed.
        list.push_back({"delete through the temporary folder",
                        false,
                        false,
                        0,
                        {"a.txt", "b.bin"},
                        {"b.bin"},
                        false,
                        [deleting](TArchiver& a, const TempFolder& dir) {
                            NoFreeSpace disk;
                            TDriveServicesOverride override(disk);
                            deleting(a, dir);
                        }});
        list.push_back(
            {"set comment", false, false, 0, {}, {}, false, [](TArchiver& a, const TempFolder&) {
                 a.SetArchiveComment(std::string(3000, 'c'));
             }});
        list.push_back({"make self-extracting",
                        false,
                        false,
                        0,
                        {"a.txt", "b.bin"},
                        {"a.txt", "b.bin"},
                        false,
                        [](TArchiver& a, const TempFolder&) { a.MakeSFX(); }});
        // Over an older copy, which stays until the new one is complete.
        list.push_back({"make self-extracting over an old one",
                        false,
                        false,
                        0,
                        {"a.txt", "b.bin"},
                        {"a.txt", "b.bin"},
                        false,
                        [](TArchiver& a, const TempFolder& dir) {
                            if (!FileExists(dir / "arc.exe"))
                                WriteAll(dir / "arc.exe", kOldProgram);
                            a.MakeSFX();
                        }});
        list.back().Check = [](const TempFolder& dir) -> std::string {
            if (ReadAll(dir / "arc.exe") == kOldProgram) return {};
            TArchiver exe;
            exe.SetReadAccessOnly(true);
            exe.SetFileName(dir / "arc.exe");
            exe.Open();
            exe.CheckIntegrity();
            return exe.Header.ArchiveInfo.FileCount == 2 ? "" : "arc.exe is neither old nor whole";
        };
        // The writers of format 2, sealed blocks among them, are the same
        // writers: the adds and the delete go through the sweep again.
        const std::size_t format1Cases = list.size();
        for (std::size_t k = 0; k < format1Cases; ++k) {
            const std::string name = list[k].Name;
            if (name.rfind("add", 0) != 0 && name != "delete") continue;
            TOpCase wide = list[k];
            static std::deque<std::string> names; // keeps each name where it is
            names.push_back(name + " format 2");
            wide.Name = names.back().c_str();
            wide.Format = 2;
            list.push_back(wide);
        }
        // Encrypted as a whole, format 2 also seals every record and header
        // it writes: each writer again, records rewritten in place included.
        for (std::size_t k = 0; k < format1Cases; ++k) {
            // "add encrypted format 2" above is this case for "add".
            if (list[k].Encrypted || std::string(list[k].Name) == "add") continue;
            TOpCase sealed = list[k];
            static std::deque<std::string> names;
            names.push_back(std::string(list[k].Name) + " whole-encrypted format 2");
            sealed.Name = names.back().c_str();
            sealed.Format = 2;
            sealed.Encrypted = true;
            list.push_back(sealed);
        }
        return list;
    }();
    return cases;
}

void Prepare(const TempFolder& dir, const TOpCase& c) {
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path() + "/tmp");
    MakeSources(dir);
    TArchiver a;
    Configure(a, c);
    a.SetFileName(Archive(dir));
    a.Open();
    AddAll(a, dir, c.Before);
}

// The entries of the archive, after it tested clean; segments: how many it has.
std::vector<std::string> Inspect(const TOpCase& c, const TempFolder& dir, int* segments = nullptr) {
    TArchiver a;
    Configure(a, c);
    a.SetReadAccessOnly(true);
    std::vector<std::string> names;
    a.OnEnumeration = [&](TCustomExtractor&, const TFileEntry& e) { names.push_back(e.Name); };
    // Also while a solid archive is unpacked: its segments are seen only then.
    int last = 1;
    a.OnSegmentChanged = [&](TArchiverRoot& r) { last = std::max<int>(last, r.Header.Segment); };
    a.SetFileName(Archive(dir));
    a.Open();
    a.Enumerate();
    a.CheckIntegrity();
    if (segments != nullptr) *segments = std::max<int>(last, a.Header.Segment);
    return names;
}

// Segment files of the archive beyond its last segment.
std::vector<std::string> SegmentsPastTheEnd(const TempFolder& dir, int segments) {
    std::vector<std::string> past;
    for (const auto& item : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = item.path().filename().string();
        if (name.size() == 11 && name.rfind("arc-", 0) == 0 &&
            std::stoi(name.substr(4, 3)) > segments)
            past.push_back(name);
    }
    return past;
}

bool Allowed(const TOpCase& c, const std::vector<std::string>& names) {
    if (names == c.Before || names == c.After) return true;
    if (std::find(c.AlsoAllowed.begin(), c.AlsoAllowed.end(), names) != c.AlsoAllowed.end())
        return true;
    if (!c.PrefixesAllowed || names.size() < c.Before.size() || names.size() > c.After.size())
        return false;
    return std::equal(names.begin(), names.end(), c.After.begin());
}

// Names in the archive's folder that are not the archive, its segments, the
// sources or a self-extracting copy: working files left behind.
std::vector<std::string> Leftovers(const TempFolder& dir) {
    std::vector<std::string> left;
    for (const std::string& folder : {dir.Path(), dir / "tmp"})
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            const std::string name = item.path().filename().string();
            if (name.front() == '~') left.push_back(name);
        }
    return left;
}

// The operation of the case, start to end, on the archive of the folder.
void RunOperation(const TOpCase& c, const TempFolder& dir) {
    TArchiver a;
    Configure(a, c);
    a.SetFileName(Archive(dir));
    a.Open();
    c.Run(a, dir);
    a.Close();
}

// Stops the operation at call n; false once the operation ran to its end
// before reaching call n.
bool StopAt(const TOpCase& c, const TempFolder& dir, int n, int error, bool exit) {
    Prepare(dir, c);
    return StopAtCall(n, error, exit, [&] { RunOperation(c, dir); });
}

struct TSweepResult {
    int Points = 0;
    std::vector<std::string> Faults;
};

TSweepResult Sweep(const TOpCase& c, const TempFolder& dir, int error, bool exit) {
    TSweepResult result;
    for (int n = 1; n < 100000; ++n) {
        if (!StopAt(c, dir, n, error, exit)) break;
        ++result.Points;
        const std::string where = std::string(c.Name) + (exit ? " ended" : " failed") +
                                  " at call " + std::to_string(n) + ": ";
        try {
            if (c.Check)
                if (const std::string wrong = c.Check(dir); !wrong.empty())
                    result.Faults.push_back(where + wrong);
            const std::vector<std::string> names = Inspect(c, dir);
            if (!Allowed(c, names)) {
                std::string list;
                for (const std::string& name : names)
                    list += name + " ";
                result.Faults.push_back(where + "entries " + list);
            }
            // The next operation continues the archive and clears what is left.
            TArchiver next;
            Configure(next, c);
            next.SetFileName(Archive(dir));
            next.AddFile(dir / "src/next.txt");
            next.Close();
            int segments = 0;
            const std::vector<std::string> after = Inspect(c, dir, &segments);
            if (after.empty() || after.back() != "next.txt")
                result.Faults.push_back(where + "the next add did not continue the archive");
            const std::vector<std::string> left = Leftovers(dir);
            if (!left.empty()) result.Faults.push_back(where + "left " + left.front());
            const std::vector<std::string> past = SegmentsPastTheEnd(dir, segments);
            if (!past.empty()) result.Faults.push_back(where + "left " + past.front());
        } catch (const std::exception& e) {
            result.Faults.push_back(where + e.what());
        }
    }
    return result;
}

} // namespace

class CrashHarness : public ::testing::TestWithParam<TOpCase> {
protected:
    TempFolder folder;
};

TEST_P(CrashHarness, EveryStopLeavesASoundArchive) {
    const TOpCase& c = GetParam();
    const TempFolder& dir = folder;
    TEnvironmentGuard tmp("TMPDIR", (dir / "tmp").c_str());
    struct TKind {
        int Error;
        bool Exit;
    };
    std::vector<TKind> kinds = {{ENOSPC, false}, {0, true}};
    if (LongSweep()) kinds.push_back({EIO, false});
    int points = 0;
    for (const TKind& kind : kinds) {
        const TSweepResult r = Sweep(c, dir, kind.Error, kind.Exit);
        points += r.Points;
        for (const std::string& fault : r.Faults)
            ADD_FAILURE() << fault;
    }
    EXPECT_GT(points, 0);
    RecordProperty("FaultPoints", points);
    std::printf("%s: %d fault points\n", c.Name, points);
}

INSTANTIATE_TEST_SUITE_P(Writers, CrashHarness, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TOpCase>& info) {
                             std::string name = info.param.Name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });
