// Writes that fail or stop half way: a full disk while adding, deleting,
// setting the comment and rewriting a solid archive leaves the archive as it
// was and no working copy; a zyk process killed at many points leaves an
// archive that opens and holds every entry completed before the stop.
#include "ArchiverTestSupport.h"

#include "engine/Exceptions.h"

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

std::string Outcome(const std::function<void()>& call) {
    try {
        call();
        return "done";
    } catch (const EAbort&) {
        return "aborted";
    } catch (const Exception& e) {
        return std::string("error: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("unexpected ") + typeid(e).name() + ": " + e.what();
    }
}

int WaitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Points $TMPDIR at a folder of the test for its lifetime, so that temporary
// files left behind can be seen.
class TTempDirGuard {
public:
    explicit TTempDirGuard(const std::string& folder) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        fs::create_directories(folder);
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TTempDirGuard() {
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TTempDirGuard(const TTempDirGuard&) = delete;
    TTempDirGuard& operator=(const TTempDirGuard&) = delete;

private:
    std::optional<std::string> old_;
};

// Runs call in a child process whose files cannot grow beyond limit bytes:
// every write past it fails (EFBIG) as on a full disk. Returns how call ended.
std::string WithFileSizeLimit(rlim_t limit, const std::function<void()>& call) {
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        const std::string outcome = Outcome(call);
        if (::write(channel[1], outcome.data(), outcome.size()) < 0) ::_exit(3);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string said;
    char buffer[1024];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    const int status = WaitFor(child);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child died: " + said;
    return said;
}

// Every file below root with its bytes, folders as "name/".
std::map<std::string, Bytes> Contents(const std::string& root) {
    std::map<std::string, Bytes> items;
    for (const auto& item : fs::recursive_directory_iterator(root))
        items[item.path().lexically_relative(root).string() + (item.is_directory() ? "/" : "")] =
            item.is_regular_file() ? ReadAll(item.path().string()) : Bytes{};
    return items;
}

constexpr const char* kKey = "a key for the full disk";

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        MakeTree(dir / "src", {{"a.txt", TextBytes(50000)},
                               {"b.bin", RandomBytes(30000, 2)},
                               {"c.txt", TextBytes(700)}});
        MakeTree(dir / "more", {{"big.bin", RandomBytes(200000, 3)}, {"small.txt", TextBytes(10)}});
    }

    void Make(TOptions extra = {}) {
        TArchiver a;
        Configure(a, extra);
        a.AddDirectory(dir / "src");
    }

    void Configure(TArchiver& a, TOptions extra = {}) {
        a.SetOptions(TOptions::FromBits(a.Options().Bits() | extra.Bits()));
        a.SetErrorAction(TErrorAction::eaAbort);
        a.OnEnterCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
        a.OnRequestCryptKey = [](TArchiverRoot&, std::string& k) { k = kKey; };
        a.SetFileName(archive);
    }

    // Everything in the test's folder but the sources: the archive, working
    // copies beside it, temporary files. A solid archive is compared by its
    // entries: one written back unchanged is still the archive as it was.
    std::map<std::string, Bytes> Written() {
        auto items = Contents(dir.Path());
        std::erase_if(items, [](const auto& item) {
            return item.first.rfind("src", 0) == 0 || item.first.rfind("more", 0) == 0;
        });
        if (byEntries) items["arc.zyk"] = Fingerprint();
        return items;
    }

    // The names and bytes of the archive's entries, one after the other.
    Bytes Fingerprint() {
        Bytes all;
        for (const std::string& name : EntryNames(archive))
            all.insert(all.end(), name.begin(), name.end() + 1);
        TestArchiver a;
        Configure(a);
        for (const Bytes& data : a.ReadAllEntries())
            all.insert(all.end(), data.begin(), data.end());
        return all;
    }

    // Runs change with the files limited to each size in turn: when it fails,
    // nothing written is left but the archive as it was.
    void ExpectUnchangedWhereItFails(const std::vector<rlim_t>& limits,
                                     const std::function<void()>& change) {
        const auto before = Written();
        const Bytes original = ReadAll(archive);
        int failures = 0;
        for (const rlim_t limit : limits) {
            const std::string outcome = WithFileSizeLimit(limit, change);
            if (outcome == "done") {
                WriteAll(archive, original); // room enough: back to the archive as it was
                continue;
            }
            ++failures;
            EXPECT_EQ(outcome.rfind("error: ", 0), 0u) << "limit " << limit << ": " << outcome;
            const auto after = Written();
            std::set<std::string> names;
            for (const auto& [name, bytes] : after)
                names.insert(name);
            EXPECT_TRUE(after == before) << "limit " << limit << ": " << outcome << "; left "
                                         << ::testing::PrintToString(names);
            WriteAll(archive, original);
        }
        EXPECT_GT(failures, 0) << "no limit was small enough";
    }

    std::int64_t ArchiveSize() { return static_cast<std::int64_t>(fs::file_size(archive)); }

    // Limits from a few bytes to a little more than twice the archive.
    std::vector<rlim_t> Limits() {
        const auto size = static_cast<rlim_t>(ArchiveSize());
        return {100, 300, size / 3, size - 1, size + 100, size + 20000, size * 2 + 50000};
    }

    TempFolder dir;
    TTempDirGuard tmp{dir / "tmp"};
    std::string archive = dir / "arc.zyk";
    bool byEntries = false;
    TScriptedPrompt prompt;
    TPromptGuard guard{prompt};
};

} // namespace

TEST_F(FullDisk, AddingLeavesTheArchiveAsItWas) {
    for (const TOptions extra : {TOptions{}, TOptions{TOption::oCrypt}}) {
        fs::remove(archive);
        Make(extra);
        ExpectUnchangedWhereItFails(Limits(), [&] {
            TArchiver a;
            Configure(a, extra);
            a.AddDirectory(dir / "more");
            a.Close();
        });
    }
}

TEST_F(FullDisk, DeletingLeavesTheArchiveAsItWasAndNoWorkingCopy) {
    Make();
    ExpectUnchangedWhereItFails(Limits(), [&] {
        TArchiver a;
        Configure(a);
        a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
            accept = e.Name == "c.txt";
        };
        a.DeleteFiles();
        a.Close();
    });
}

TEST_F(FullDisk, SettingTheCommentLeavesTheArchiveAsItWas) {
    {
        TArchiver a;
        Configure(a);
        a.Open();
    }
    ExpectUnchangedWhereItFails({100, 273, 280, 300}, [&] {
        TArchiver a;
        Configure(a);
        a.SetArchiveComment(std::string(500, 'c'));
        a.Close();
    });
}

TEST_F(FullDisk, RewritingASolidArchiveLeavesItAsItWasAndNoWorkingCopy) {
    const TOptions solid{TOption::oCreateSolidArchives};
    Make(solid);
    byEntries = true;
    const auto size = static_cast<rlim_t>(ArchiveSize());
    // Unpacking, adding to the inner archive and packing it again each fail
    // at some of these.
    ExpectUnchangedWhereItFails({100, size / 2, size + 1000, 90000, 120000, 300000, 500000}, [&] {
        TArchiver a;
        Configure(a, solid);
        a.AddDirectory(dir / "more");
        a.Close();
    });
    ExpectUnchangedWhereItFails({100, size / 2, 60000, 90000}, [&] {
        TArchiver a;
        Configure(a, solid);
        a.OnDeleteFile = [](TCustomArchiver&, const TFileEntry& e, bool& accept) {
            accept = e.Name == "c.txt";
        };
        a.DeleteFiles();
        a.Close();
    });
}

// ---- zyk killed at many points

namespace {

// Runs zyk in folder with its output on a pipe (one line per file), kills it
// once `lines` lines arrived and `delayMicros` more passed (or lets it finish
// when it prints fewer); returns the lines read.
std::vector<std::string> RunZykUntilKilled(std::vector<std::string> args, const std::string& folder,
                                           std::size_t lines, useconds_t delayMicros) {
    args.insert(args.begin(), ZYK_BINARY);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(nothing, 0);
        ::dup2(out[1], 1);
        ::dup2(nothing, 2);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        if (::chdir(folder.c_str()) == 0) ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::vector<std::string> seen;
    std::string pending;
    char c;
    while (seen.size() < lines && ::read(out[0], &c, 1) == 1) {
        if (c != '\n') {
            pending += c;
            continue;
        }
        seen.push_back(pending);
        pending.clear();
    }
    if (delayMicros > 0) ::usleep(delayMicros);
    ::kill(child, SIGKILL);
    WaitFor(child);
    ::close(out[0]);
    return seen;
}

// The data of every entry, read and checked through the engine; fails the
// test when the archive does not open or an entry does not test.
std::map<std::string, Bytes> EntriesOf(const std::string& archive, const std::string& out) {
    fs::remove_all(out);
    std::map<std::string, Bytes> entries;
    TArchiver a;
    a.SetErrorAction(TErrorAction::eaAbort);
    a.SetFileName(archive);
    a.SetExtractPath(out);
    a.SetOptions(a.Options() - TOption::oRestorePath);
    const std::string outcome = Outcome([&] {
        a.CheckIntegrity();
        a.ExtractFiles();
    });
    EXPECT_EQ(outcome, "done") << archive;
    if (fs::exists(out))
        for (const auto& item : fs::directory_iterator(out))
            entries[item.path().filename().string()] = ReadAll(item.path().string());
    return entries;
}

class KilledZyk : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::pair<std::string, Bytes>> first, more;
        for (int i = 0; i < 3; ++i)
            first.push_back({"old" + std::to_string(i) + ".txt", TextBytes(20000 + i)});
        for (int i = 0; i < 24; ++i)
            more.push_back({"new" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".bin",
                            RandomBytes(40000, static_cast<unsigned>(i))});
        MakeTree(dir / "first", first);
        MakeTree(dir / "more", more);
    }

    // A fresh archive of the three first files.
    void Make(const std::vector<std::string>& options = {}) {
        fs::remove(archive);
        std::vector<std::string> args = {"add", archive, dir / "first", "-q"};
        args.insert(args.end(), options.begin(), options.end());
        RunZykUntilKilled(args, dir.Path(), SIZE_MAX, 0);
    }

    // Every file of a source folder: name -> bytes.
    std::map<std::string, Bytes> Source(const std::string& folder) {
        return Contents(dir / folder);
    }

    TempFolder dir;
    TTempDirGuard tmp{dir / "tmp"};
    std::string archive = dir / "arc.zyk";
};

// Every entry is one of the files of `before` or `added`, with its bytes, and
// every file of `before` is there. Returns how many of `added` are there.
std::size_t ExpectKnownEntries(const std::map<std::string, Bytes>& entries,
                               const std::map<std::string, Bytes>& before,
                               const std::map<std::string, Bytes>& added, const std::string& when) {
    std::size_t newOnes = 0;
    for (const auto& [name, bytes] : entries) {
        const auto old = before.find(name);
        const auto fresh = added.find(name);
        if (old != before.end()) {
            EXPECT_TRUE(bytes == old->second) << when << ": " << name;
        } else if (fresh != added.end()) {
            EXPECT_TRUE(bytes == fresh->second) << when << ": " << name;
            ++newOnes;
        } else {
            ADD_FAILURE() << when << ": unknown entry " << name;
        }
    }
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(entries.count(name), 1u) << when << ": lost " << name;
    return newOnes;
}

// As ExpectKnownEntries; the files of `added` are stored in name order, so
// those there are the first ones, and at least `completed` of them.
void ExpectOldEntriesAndCompletedOnes(const std::map<std::string, Bytes>& entries,
                                      const std::map<std::string, Bytes>& before,
                                      const std::map<std::string, Bytes>& added,
                                      std::size_t completed, const std::string& when) {
    const std::size_t newOnes = ExpectKnownEntries(entries, before, added, when);
    EXPECT_GE(newOnes, completed) << when;
    auto name = added.begin();
    for (std::size_t k = 0; k < newOnes; ++k, ++name)
        EXPECT_EQ(entries.count(name->first), 1u) << when << ": gap at " << name->first;
}

// Where to stop zyk: after this many lines of its output and this much more time.
struct TStop {
    std::size_t lines;
    useconds_t delayMicros;
};

std::string Describe(const TStop& stop) {
    return "killed at line " + std::to_string(stop.lines) + " +" +
           std::to_string(stop.delayMicros) + "us";
}

} // namespace

TEST_F(KilledZyk, AddingKeepsEveryCompletedEntry) {
    const auto before = Source("first");
    const auto added = Source("more");
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"--block-size", "4K"}}) {
        for (std::size_t lines = 1; lines <= added.size(); lines += 3) {
            for (const useconds_t delay : {0u, 3000u}) {
                Make(options);
                const auto seen =
                    RunZykUntilKilled({"add", archive, dir / "more"}, dir.Path(), lines, delay);
                // A file's line is printed before it is stored: those before
                // the last line seen are complete.
                ExpectOldEntriesAndCompletedOnes(EntriesOf(archive, dir / "out"), before, added,
                                                 seen.empty() ? 0 : seen.size() - 1,
                                                 Describe({seen.size(), delay}));
            }
        }
    }
}

TEST_F(KilledZyk, DeletingLeavesTheOldArchiveOrTheNewOne) {
    const auto before = Source("first");
    const auto added = Source("more");
    // One line per deleted entry while the copy is written, then the copy
    // replaces the archive.
    const TStop stops[] = {{1, 0},     {5, 0},     {10, 0},     {15, 0},     {20, 0},
                           {20, 1000}, {20, 3000}, {20, 10000}, {20, 30000}, {20, 100000}};
    for (const TStop& stop : stops) {
        Make();
        RunZykUntilKilled({"add", archive, dir / "more", "-q"}, dir.Path(), SIZE_MAX, 0);
        RunZykUntilKilled({"delete", archive, "new0*", "new1*"}, dir.Path(), stop.lines,
                          stop.delayMicros);
        const auto entries = EntriesOf(archive, dir / "out");
        const bool untouched = entries.size() == before.size() + added.size();
        const bool deleted = entries.size() == before.size() + 4; // new20 to new23 stay
        EXPECT_TRUE(untouched || deleted) << Describe(stop) << ": " << entries.size();
        ExpectKnownEntries(entries, before, added, Describe(stop));
    }
}

TEST_F(KilledZyk, SettingTheCommentLeavesAnArchive) {
    // Nothing is printed: the stops are times.
    for (const useconds_t delay : {0u, 10000u, 30000u, 60000u, 100000u, 200000u, 400000u}) {
        fs::remove(archive);
        RunZykUntilKilled({"comment", archive, "an older comment"}, dir.Path(), SIZE_MAX, 0);
        RunZykUntilKilled({"comment", archive, std::string(3000, 'n')}, dir.Path(), 0, delay);
        TArchiver a;
        a.SetFileName(archive);
        EXPECT_EQ(Outcome([&] { a.Open(); }), "done") << delay;
        EXPECT_TRUE(a.Header.Comment == "an older comment" ||
                    a.Header.Comment == std::string(3000, 'n'))
            << delay;
    }
}

TEST_F(KilledZyk, RewritingASolidArchiveLeavesTheOldOneOrTheNewOne) {
    const auto before = Source("first");
    const auto added = Source("more");
    // A line for unpacking, one per file added to the inner archive, one for
    // packing it again; then the new solid archive replaces the old one.
    const TStop stops[] = {{1, 0},     {5, 0},     {13, 0},     {25, 0},     {26, 0},
                           {26, 2000}, {26, 8000}, {26, 30000}, {26, 100000}};
    for (const TStop& stop : stops) {
        Make({"--solid"});
        RunZykUntilKilled({"add", archive, dir / "more"}, dir.Path(), stop.lines, stop.delayMicros);
        const auto entries = EntriesOf(archive, dir / "out");
        EXPECT_TRUE(entries.size() == before.size() ||
                    entries.size() == before.size() + added.size())
            << Describe(stop) << ": " << entries.size();
        ExpectKnownEntries(entries, before, added, Describe(stop));
    }
}
