// Damaged and hostile archives: whatever the bytes, reading ends done or in
// the engine's own error (or the silent abort), never in a crash, a hang, a
// huge allocation, a temporary file left behind or a write outside the
// destination. Each case runs in a child process, so that a crash or a hang
// is one failed case and not the end of the test program.
#include "ArchiveBytes.h"
#include "ArchiverTestSupport.h"

#include "engine/CustomSFXGenerator.h"
#include "engine/Exceptions.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// ---- Running a case in a child process

// How long a case may take before it counts as hanging: far beyond what any
// case needs, even under the sanitizers.
constexpr unsigned kHangSeconds = 120;
// How much a case's peak memory may grow: well above the buffers of the
// largest block of these fixtures, far below a length taken from the bytes.
constexpr long kMemoryBoundMiB = 200;

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ASAN 1
#endif
#endif

#ifdef VELMORA_ASAN
// AddressSanitizer keeps freed memory aside, so the peak grows without any
// large allocation; it refuses the large allocation itself instead.
extern "C" const char* __asan_default_options() {
    return "max_allocation_size_mb=200:allocator_may_return_null=0";
}
long PeakMemoryKiB() {
    return 0;
}
#else
long PeakMemoryKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}
#endif

void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The child's report of how a case ended.
class TReport {
public:
    explicit TReport(int fd) : fd_(fd) {}
    void Say(const std::string& line) const {
        const std::string text = line + "\n";
        if (::write(fd_, text.data(), text.size()) < 0) ::_exit(3);
    }

private:
    int fd_;
};

// How an engine call on hostile bytes ended.
std::string Outcome(const std::function<void()>& call) {
    try {
        call();
        return "done";
    } catch (const EArchiver&) {
        return "error";
    } catch (const EAbort&) {
        return "error";
    } catch (const std::exception& e) {
        return std::string("unexpected ") + typeid(e).name() + ": " + e.what();
    }
}

// Runs body in a child; returns the child's report, or what ended it.
std::string RunIsolated(const std::function<void(const TReport&)>& body) {
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(kHangSeconds);
        ResetPeakMemory();
        const long before = PeakMemoryKiB();
        const TReport report(channel[1]);
        body(report);
        const long grown = PeakMemoryKiB() - before;
        if (grown > kMemoryBoundMiB * 1024)
            report.Say("allocated " + std::to_string(grown) + " KiB");
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;)
        if (n > 0)
            said.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!said.empty() && said.back() == '\n') said.pop_back();
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM
                   ? "hung"
                   : "crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
    if (WEXITSTATUS(status) != 0) return "died (exit " + std::to_string(WEXITSTATUS(status)) + ")";
    return said;
}

// ---- The bytes of archives

// Where the records of one archive file are, by stored name.
struct TRecord {
    std::size_t at;
    std::size_t nameLength;
    std::size_t Field(std::size_t field) const { return at + field + nameLength; }
};

std::map<std::string, TRecord> Records(const Bytes& b) {
    std::map<std::string, TRecord> records;
    std::size_t at = FirstRecordAt(b);
    const auto end = static_cast<std::size_t>(Int32At(b, kEndOffsetAt));
    while (at < end) {
        const auto n = static_cast<std::size_t>(Int32At(b, at));
        records[std::string(b.begin() + static_cast<std::ptrdiff_t>(at + 4),
                            b.begin() + static_cast<std::ptrdiff_t>(at + 4 + n))] = {at, n};
        at +=
            kFirstBlock + n + static_cast<std::size_t>(Int32At(b, at + kSegmentCompressedSize + n));
    }
    return records;
}

// ---- Reading everything

constexpr const char* kKey = "the right key";

// Opens, tests, extracts and closes, each call made even when the one before
// failed: first stopping at a failing entry, then passing over failing
// entries. "error" when a call of the first round failed cleanly, "done" when
// none did; what went wrong when any call ended otherwise.
std::string ReadEverything(const std::string& archive, const std::string& out,
                           TOptions extra = {}) {
    std::string result = "done";
    for (const TErrorAction action : {TErrorAction::eaAbort, TErrorAction::eaContinue}) {
        TArchiver a;
        a.SetOptions(TOptions::FromBits(a.Options().Bits() | extra.Bits()) +
                     TOption::oMaintainFileDirectory);
        a.SetErrorAction(action);
        a.SetRestoreAction(TRestoreAction::raOverwrite);
        a.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
        a.SetFileName(archive);
        a.SetExtractPath(out);
        const std::function<void()> calls[] = {[&] { a.Open(); }, [&] { a.CheckIntegrity(); },
                                               [&] { a.ExtractFiles(); }, [&] { a.Close(); }};
        for (const auto& call : calls) {
            // A reported problem (a cut archive read as far as it goes) is a
            // clean error too.
            std::string outcome = Outcome(call);
            if (outcome == "done" && a.ProblemCount() > 0) outcome = "error";
            if (outcome != "done" && outcome != "error") return outcome;
            if (action == TErrorAction::eaAbort && outcome == "error") result = outcome;
        }
    }
    return result;
}

// Every path below root but those in "out", with the size and time of files.
std::set<std::string> SnapshotBeside(const std::string& root) {
    std::set<std::string> items;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string name = item.path().lexically_relative(root).string();
        if (name == "out" || name.rfind("out/", 0) == 0) continue;
        std::string line = name;
        if (item.is_symlink())
            line += " -> " + fs::read_symlink(item.path()).string();
        else if (item.is_regular_file())
            line += " " + std::to_string(item.file_size()) + " " +
                    std::to_string(item.last_write_time().time_since_epoch().count());
        items.insert(line);
    }
    return items;
}

// A folder per case: the archive files, "out" for extracting into, "tmp" for
// the engine's temporary files (TMPDIR in the child).
class Hostile : public ::testing::Test {
protected:
    void SetUp() override {
        MakeTree(dir / "src", {{"a.txt", TextBytes(3000)},
                               {"b.bin", RandomBytes(300)},
                               {"empty/", {}},
                               {"zero.bin", {}}});
        TestArchiver a;
        a.SetBlockSize(1024);
        Shape(a);
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
        a.SetFileName(dir / "base.zyk");
        a.Open();
        a.SetArchiveComment("note");
        a.AddDirectory(dir / "src");
        a.AddBytes("c.txt", TextBytes(40), true);
        a.Close();
        base = ReadAll(dir / "base.zyk");
    }

    // The format and encryption of the base archive.
    virtual void Shape(TestArchiver&) {}

    // Lays out the case's files, then reads them in a child; returns how the
    // reading ended, or what changed beside the destination (a write outside
    // it, a temporary file left, the archive changed by reading).
    std::string Run(const std::function<void(const std::string& caseDir)>& lay,
                    const std::function<std::string(const std::string& caseDir)>& read) {
        const std::string caseDir = dir / "case";
        fs::create_directories(caseDir + "/tmp");
        const std::string outcome = RunIsolated([&](const TReport& report) {
            ::setenv("TMPDIR", (caseDir + "/tmp").c_str(), 1);
            TScriptedPrompt cancelling;
            TPromptGuard guard(cancelling);
            lay(caseDir);
            const std::set<std::string> before = SnapshotBeside(caseDir);
            const std::string outcome = read(caseDir);
            const std::set<std::string> after = SnapshotBeside(caseDir);
            std::string changed;
            for (const std::string& line : before)
                if (after.count(line) == 0) changed += " -" + line;
            for (const std::string& line : after)
                if (before.count(line) == 0) changed += " +" + line;
            report.Say(changed.empty() ? outcome : "changed beside the destination:" + changed);
        });
        fs::remove_all(caseDir);
        return outcome;
    }

    // The base archive, damaged, as the case's archive.
    std::string RunDamaged(const std::function<void(Bytes&)>& damage) {
        return Run(
            [&](const std::string& caseDir) {
                Bytes bytes = base;
                damage(bytes);
                WriteAll(caseDir + "/x.zyk", bytes);
            },
            [&](const std::string& caseDir) {
                return ReadEverything(caseDir + "/x.zyk", caseDir + "/out");
            });
    }

    TRecord Record(const std::string& name) const { return Records(base).at(name); }

    TempFolder dir;
    Bytes base;
};

} // namespace

TEST_F(Hostile, EveryCutOfTheArchiveIsAnErrorAndEveryCutEntryAreaIsRead) {
    const std::size_t headerSize = 273 + 4;
    const auto cutEverywhere = [&](const std::string& caseDir) {
        const std::string name = caseDir + "/x.zyk";
        std::string result = "every cut read";
        for (std::size_t cut = 0; cut < base.size() && result == "every cut read"; ++cut) {
            // The file cut at every byte: the header says more.
            Bytes bytes(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(cut));
            WriteAll(name, bytes);
            std::string step = ReadEverything(name, caseDir + "/out");
            if (step != "error") result = "cut at " + std::to_string(cut) + ": " + step;
            // The same with the header's end moved to the cut, as a writer
            // stopped in the middle of an entry might leave it.
            if (cut < headerSize) continue;
            PutInt32(bytes, kEndOffsetAt, static_cast<std::int32_t>(cut));
            WriteAll(name, bytes);
            step = ReadEverything(name, caseDir + "/out");
            if (step != "error" && step != "done")
                result = "end moved to " + std::to_string(cut) + ": " + step;
        }
        fs::remove(name);
        return result;
    };
    EXPECT_EQ(Run([](const std::string&) {}, cutEverywhere), "every cut read");
}

// Format 2, plain and encrypted as a whole (records, header and comment
// sealed): cut at any byte or with any byte changed, reading ends done or in
// a clean error; sealed, every change is an error.
class HostileWide : public Hostile, public ::testing::WithParamInterface<bool> {
protected:
    void Shape(TestArchiver& a) override {
        a.SetArchiveFormat(2);
        a.SetKdfMemory(8 * 1024);
        a.SetKdfTime(1);
        if (GetParam()) a.SetOptions(a.Options() + TOption::oCrypt);
    }
};

TEST_P(HostileWide, EveryCutOrChangedByteIsDoneOrACleanError) {
    const bool sealed = GetParam();
    const auto sweep = [&](const std::string& caseDir) {
        const std::string name = caseDir + "/x.zyk";
        std::string result = "every case read";
        // Every byte in the long sweep (VELMORA_LONG_CRASH_SWEEP=1); else a
        // stride that meets each field of the header and the records.
        const char* value = std::getenv("VELMORA_LONG_CRASH_SWEEP");
        const std::size_t stride = value != nullptr && std::string(value) == "1" ? 1 : 29;
        const auto next = [&](std::size_t at) { return at + stride; };
        for (std::size_t at = 0; at < base.size() && result == "every case read"; at = next(at)) {
            WriteAll(name, Bytes(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(at)));
            std::string step = ReadEverything(name, caseDir + "/out");
            if (step != "error") result = "cut at " + std::to_string(at) + ": " + step;
            // A changed Version or Cipher is refused as unknown, by an error of its own.
            if ((at >= 4 && at < 8) || at == 273) continue;
            Bytes changed = base;
            changed[at] ^= 0x20;
            WriteAll(name, changed);
            step = ReadEverything(name, caseDir + "/out");
            if (step != "error" && (sealed || step != "done"))
                result = "byte " + std::to_string(at) + " changed: " + step;
        }
        fs::remove(name);
        return result;
    };
    EXPECT_EQ(Run([](const std::string&) {}, sweep), "every case read");
}

INSTANTIATE_TEST_SUITE_P(Format2, HostileWide, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WholeEncrypted" : "Plain";
                         });

TEST_F(Hostile, DamagedFieldsAreErrors) {
    const TRecord a = Record("a.txt");
    const TRecord b = Record("b.bin");
    const std::size_t firstBlock = a.Field(kFirstBlock);
    const Bytes ones(10, 0xFF);
    const auto put = [](std::size_t at, std::int32_t value) {
        return [=](Bytes& x) { PutInt32(x, at, value); };
    };
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        bool error; // else done or a clean error
    } cases[] = {
        {"block length -1", put(firstBlock, -1), true},
        {"block length 0", put(firstBlock, 0), true},
        {"first part starting at 1 GiB", put(a.Field(kStartOffset), 1 << 30), true},
        {"first part starting before the file", put(a.Field(kStartOffset), -4096), true},
        {"size larger than the blocks hold", put(b.Field(kSize), 100000), true},
        {"size smaller than the blocks hold", put(b.Field(kSize), 10), true},
        {"plain entry marked encrypted", [&](Bytes& x) { x[b.Field(kFlags)] |= efCrypted; }, true},
        {"entries read as a solid archive", [&](Bytes& x) { x[kFlagsAt] |= afSolid; }, true},
        {"single segment not final", [&](Bytes& x) { x[kFlagsAt] &= ~afFinalSegment; }, true},
        {"block size of 2 GB", put(12, 2000000000), true},
        {"last possible segment not final",
         [&](Bytes& x) {
             x[kFlagsAt] &= ~afFinalSegment;
             PutInt32(x, kSegmentAt, 0xFFFF);
         },
         true},
        {"totals not a number",
         [&](Bytes& x) {
             std::copy(ones.begin(), ones.end(), x.begin() + kArchiveInfoSizeAt + 10);
         },
         false},
        {"date not a number",
         [&](Bytes& x) { std::copy(ones.begin(), ones.end(), x.begin() + a.Field(kDate)); }, false},
        {"file that is also a folder", [&](Bytes& x) { x[a.Field(kFlags)] |= efFolder; }, false},
    };
    for (const Case& c : cases) {
        const std::string outcome = RunDamaged(c.damage);
        if (c.error)
            EXPECT_EQ(outcome, "error") << c.what;
        else
            EXPECT_TRUE(outcome == "done" || outcome == "error") << c.what << ": " << outcome;
    }
}

TEST_F(Hostile, PositionsTakenFromRecordsAreChecked) {
    const TRecord b = Record("b.bin");
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"offset beyond the file", [&](Bytes& x) { PutInt32(x, b.Field(kOffset), 1 << 30); }},
        {"offset inside the header", [&](Bytes& x) { PutInt32(x, b.Field(kOffset), 10); }},
        {"offset before the archive", [&](Bytes& x) { PutInt32(x, b.Field(kOffset), -100); }},
        {"segment that is not there", [&](Bytes& x) { x[b.Field(kSegment)] = 77; }},
    };
    for (const Case& c : cases) {
        const auto lay = [&](const std::string& caseDir) {
            Bytes bytes = base;
            c.damage(bytes);
            WriteAll(caseDir + "/x.zyk", bytes);
        };
        // The directory holds what the records say; extracting an entry by
        // its position must not trust it.
        const auto extractB = [](const std::string& caseDir) {
            TArchiver reader;
            reader.SetOptions(reader.Options() + TOption::oMaintainFileDirectory);
            reader.SetFileName(caseDir + "/x.zyk");
            reader.SetExtractPath(caseDir + "/out");
            return Outcome([&] {
                reader.Open();
                for (int i = 0; i < reader.FileCount(); ++i) {
                    const TFileEntry e = reader.FileEntries(i).FileEntry;
                    if (e.Name == "b.bin")
                        reader.ExtractEntry(e.Segment, e.Offset, e.CompressedSize);
                }
            });
        };
        EXPECT_EQ(Run(lay, extractB), "error") << c.what;
    }
}

TEST_F(Hostile, StoredNamesNeverLeaveTheDestination) {
    const char* names[] = {"",
                           ".",
                           "..",
                           "\\",
                           "/",
                           "C:",
                           "\\\\server\\share",
                           "..\\..\\",
                           "C:..\\..\\evil.txt",
                           "a\\\\\\..\\..\\b.txt",
                           "tab\there\x01.txt",
                           "del\x7f.txt",
                           "bad\xff\xfe utf8.txt",
                           "half\xe2\x82.txt",
                           "dir\\",
                           "dir/sub/"};
    for (const char* name : names) {
        const auto lay = [&](const std::string& caseDir) {
            TestArchiver w;
            w.SetFileName(caseDir + "/x.zyk");
            w.Open();
            w.AddBytes(name, TextBytes(10));
            w.AddBytes("after.txt", TextBytes(20));
        };
        const auto read = [&](const std::string& caseDir) {
            const std::string out = caseDir + "/out";
            const std::string outcome = ReadEverything(caseDir + "/x.zyk", out);
            if (!fs::is_directory(out)) return std::string("the destination is gone");
            // Control characters are kept, as Linux names may hold them.
            if (std::string(name) == "tab\there\x01.txt" && !fs::exists(out + "/" + name))
                return std::string("a name with control characters changed");
            if (ReadAll(out + "/after.txt") != TextBytes(20))
                return std::string("later entry lost");
            return outcome;
        };
        const std::string outcome = Run(lay, read);
        EXPECT_TRUE(outcome == "done" || outcome == "error") << "\"" << name << "\": " << outcome;
    }
}

TEST_F(Hostile, NothingIsWrittenThroughLinksInTheDestination) {
    struct Case {
        const char* what;
        const char* stored; // the entry
        const char* link;   // the link in out/
        bool toFolder;      // to ../elsewhere, else to ../victim (not there)
    } cases[] = {
        {"link deep in the path", "a\\b\\f.txt", "a/b", true},
        {"dangling link as the file", "g.txt", "g.txt", false},
        {"folder entry onto a link", "sub\\.", "sub", true},
    };
    for (const Case& c : cases) {
        const auto lay = [&](const std::string& caseDir) {
            TestArchiver w;
            w.SetFileName(caseDir + "/x.zyk");
            w.Open();
            w.AddBytes(c.stored, TextBytes(10));
            fs::create_directories(caseDir + "/elsewhere");
            fs::create_directories(fs::path(caseDir + "/out/" + c.link).parent_path());
            fs::create_symlink(caseDir + (c.toFolder ? "/elsewhere" : "/victim"),
                               caseDir + "/out/" + c.link);
        };
        // Anything written through a link changes what lies beside "out".
        const auto read = [](const std::string& caseDir) {
            return ReadEverything(caseDir + "/x.zyk", caseDir + "/out");
        };
        const std::string outcome = Run(lay, read);
        EXPECT_TRUE(outcome == "done" || outcome == "error") << c.what << ": " << outcome;
    }
}

TEST_F(Hostile, SolidArchiveHoldingASolidArchiveIsAnError) {
    const auto lay = [&](const std::string& caseDir) {
        {
            TArchiver inner;
            inner.SetOptions(inner.Options() + TOption::oCreateSolidArchives);
            inner.SetFileName(caseDir + "/inner.zyk");
            inner.AddDirectory(dir / "src");
        }
        TestArchiver outer;
        outer.SetFileName(caseDir + "/x.zyk");
        outer.Open();
        outer.AddBytes("inner.zyk", ReadAll(caseDir + "/inner.zyk"));
        outer.Close();
        Bytes bytes = ReadAll(caseDir + "/x.zyk");
        bytes[kFlagsAt] |= afSolid;
        WriteAll(caseDir + "/x.zyk", bytes);
    };
    const auto read = [](const std::string& caseDir) {
        return ReadEverything(caseDir + "/x.zyk", caseDir + "/out");
    };
    EXPECT_EQ(Run(lay, read), "error");
}

TEST_F(Hostile, WrongKeyForASolidArchiveLeavesNoTemporaryFile) {
    const auto lay = [&](const std::string& caseDir) {
        TArchiver w;
        w.SetOptions(w.Options() + TOption::oCreateSolidArchives + TOption::oCrypt);
        w.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = "another key"; };
        w.SetFileName(caseDir + "/x.zyk");
        w.AddDirectory(dir / "src");
    };
    const auto read = [](const std::string& caseDir) {
        return ReadEverything(caseDir + "/x.zyk", caseDir + "/out");
    };
    EXPECT_EQ(Run(lay, read), "error");
}

TEST_F(Hostile, SelfExtractorSizesBeyondTheFileAreErrors) {
    struct Case {
        const char* what;
        const char* codeSize;
        const char* tagSize;
    } cases[] = {
        {"code beyond the file", "0000100000", "315"},
        {"sizes adding up beyond 32 bits", "2147483647", "2147483647"},
        {"sizes not numbers", "12x4", "-315"},
    };
    for (const Case& c : cases) {
        // A stand-in for the stub: only its version record.
        const auto lay = [&](const std::string& caseDir) {
            const std::string record = std::string("VELMORA-VERSION-INFO") + '\0' +
                                       "SFXCodeSize=" + c.codeSize + '\0' +
                                       "TagInfoSize=" + c.tagSize + '\0' + '\0';
            Bytes bytes(record.begin(), record.end());
            bytes.insert(bytes.end(), base.begin(), base.end());
            WriteAll(caseDir + "/x.exe", bytes);
        };
        const auto read = [](const std::string& caseDir) {
            TCustomSFXGenerator generator;
            TArchiver a;
            a.SetSFXGenerator(&generator);
            a.SetFileName(caseDir + "/x.exe");
            a.SetExtractPath(caseDir + "/out");
            return Outcome([&] {
                a.Open();
                a.CheckIntegrity();
                a.ExtractFiles();
            });
        };
        EXPECT_EQ(Run(lay, read), "error") << c.what;
    }
}

class HostileSegments : public Hostile {
protected:
    void SetUp() override {
        Hostile::SetUp();
        MakeTree(dir / "big", {{"big.bin", RandomBytes(20000)}});
        TArchiver w;
        w.SetBlockSize(1024);
        w.SetMaxSegmentSize(8192);
        w.SetOptions(w.Options() + TOption::oDoNotUpdateFirstSegment);
        w.SetFileName(dir / "seg.zyk");
        w.AddDirectory(dir / "big");
        w.Close();
        ASSERT_TRUE(fs::exists(dir / "seg-003.zyk"));
    }

    // The three segment files in caseDir, to be changed by the case.
    void CopySegments(const std::string& caseDir) const {
        for (const char* name : {"seg.zyk", "seg-002.zyk", "seg-003.zyk"})
            fs::copy_file(dir / name, caseDir + "/" + name);
    }
};

TEST_F(HostileSegments, SegmentsThatDoNotContinueTheArchiveAreErrors) {
    struct Case {
        const char* what;
        std::function<void(const std::string& caseDir)> change;
    } cases[] = {
        {"continuation of another file",
         [&](const std::string& caseDir) {
             Bytes second = ReadAll(caseDir + "/seg-002.zyk");
             second[273 + 4] = 'B'; // its record names "Big.bin"
             WriteAll(caseDir + "/seg-002.zyk", second);
         }},
        {"second segment leads back to the first",
         [&](const std::string& caseDir) {
             fs::remove(caseDir + "/seg-002.zyk");
             fs::create_symlink(caseDir + "/seg.zyk", caseDir + "/seg-002.zyk");
         }},
        {"second segment cut after its header",
         [&](const std::string& caseDir) {
             Bytes second = ReadAll(caseDir + "/seg-002.zyk");
             second.resize(400);
             WriteAll(caseDir + "/seg-002.zyk", second);
         }},
        {"third segment is the second again",
         [&](const std::string& caseDir) {
             fs::remove(caseDir + "/seg-003.zyk");
             fs::copy_file(caseDir + "/seg-002.zyk", caseDir + "/seg-003.zyk");
         }},
    };
    for (const Case& c : cases) {
        const auto lay = [&](const std::string& caseDir) {
            CopySegments(caseDir);
            c.change(caseDir);
        };
        const auto read = [](const std::string& caseDir) {
            return ReadEverything(caseDir + "/seg.zyk", caseDir + "/out");
        };
        EXPECT_EQ(Run(lay, read), "error") << c.what;
    }
}

TEST_F(HostileSegments, ASegmentReadAloneNeverWritesThroughALink) {
    // The continuation goes into the file the earlier parts were extracted to;
    // a link standing there is not that file.
    const auto lay = [&](const std::string& caseDir) {
        CopySegments(caseDir);
        fs::create_directories(caseDir + "/out");
        WriteAll(caseDir + "/victim", TextBytes(5));
        fs::create_symlink(caseDir + "/victim", caseDir + "/out/big.bin");
    };
    const auto read = [](const std::string& caseDir) {
        return ReadEverything(caseDir + "/seg-002.zyk", caseDir + "/out",
                              {TOption::oOpenSingleSegment});
    };
    const std::string outcome = Run(lay, read);
    EXPECT_TRUE(outcome == "done" || outcome == "error") << outcome;
}
