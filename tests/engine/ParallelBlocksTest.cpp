// Blocks handled by worker threads must give exactly what one thread gives:
// the same bytes, the same events in the same order, the same first error.
#include "ArchiverTestSupport.h"

#include "cipher/BlowFish.h"
#include "engine/Exceptions.h"
#include "engine/Extractor.h"
#include "engine/codec/BlockCodec.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <type_traits>
#include <typeinfo>
#include <zlib.h>

namespace {

const std::string kKey = "parallel blocks";
// Small enough to cut the test files into many blocks: the 600,000 bytes of mixed.bin make 147 of
// them, the last one short.
constexpr std::int32_t kBlockSize = 4096;
constexpr int kManyThreads = 4;

// Everything an operation tells its user, in order.
class Recorder {
public:
    // The writer's events where the component has them (TExtractor only reads).
    template <class Component>
    explicit Recorder(Component& a) {
        // Decided at compile time, because OnFileAdded does not exist in a component without
        // TCustomArchiver as its base. The handlers capture this, so a Recorder has to stay where
        // it was constructed while the component sends events.
        if constexpr (std::is_base_of_v<TCustomArchiver, Component>)
            a.OnFileAdded = [this](TCustomArchiver&, const TFileEntry& e) { Add("added", e.Name); };
        a.OnFileProgress = [this](TArchiverRoot&, int p) { Add("progress", std::to_string(p)); };
        a.OnDisplayMessage = [this](TArchiverRoot&, const std::string& m) { Add("message", m); };
        a.OnAddToLog = [this](TArchiverRoot&, const std::string& m) { Add("log", m); };
        a.OnFileExtracted = [this](TCustomExtractor&, const TFileEntry& e, const std::string&) {
            Add("extracted", e.Name);
        };
        a.OnSegmentChanged = [this](TCustomExtractor& s) {
            Add("segment", std::to_string(s.Header.Segment));
        };
        // The two key events record different names, so a run that asks for a new key where it
        // should ask for an existing one shows up in the comparison.
        a.OnEnterCryptKey = [this](TArchiverRoot&, std::string& key) {
            key = kKey;
            Add("enter key", "");
        };
        a.OnRequestCryptKey = [this](TArchiverRoot&, std::string& key) {
            key = kKey;
            Add("request key", "");
        };
        // Continuing overrides the eaAbort set by Configure, so a run goes on after a damaged
        // entry and its later events are compared too. The type name tells which exception came,
        // without depending on the wording of its message.
        a.OnError = [this](TArchiverRoot&, const std::exception& e, const TFileEntry& entry,
                           TErrorAction& action) {
            Add("error", std::string(typeid(e).name()) + " " + entry.Name);
            action = TErrorAction::eaContinue;
        };
    }

    // The temporary inner archive of a solid archive is named by the clock,
    // and a key derivation reports progress as long as it takes: a progress
    // report that repeats the one before says nothing new.
    void Add(const std::string& kind, std::string what) {
        // Cuts from the hyphen up to the extension: "~Archiv-123.tmp" becomes "~Archiv.tmp". The 7
        // is the length of "~Archiv", so the hyphen goes too.
        const std::size_t at = what.find("~Archiv-");
        if (at != std::string::npos) what.erase(at + 7, what.find(".tmp", at) - at - 7);
        std::string event = kind + ": " + what;
        // Only a report equal to the event directly before it is dropped. The same percentage
        // after another kind of event is kept, since its place in the order matters.
        if (kind == "progress" && !events.empty() && events.back() == event) return;
        events.push_back(std::move(event));
    }

    std::vector<std::string> events;
};

// One way of writing an archive. The options are listed as changes to the component's defaults,
// and kSetups fills the members by position, so a new member belongs at the end or every longer
// entry there has to be adapted.
struct Settings {
    const char* name;
    std::vector<TOption> include;
    std::vector<TOption> exclude;
    std::int32_t split = 0;
    TCompressionLevel level = TCompressionLevel::clNormal;
    // OnAddFile refuses some small files and changes the level for others.
    bool meddle = false;
    int format = 1;
};

// The setups cover the paths on which blocks are treated differently: compressed or stored,
// encrypted or not, split over segments, wrapped in a solid archive, and both formats. The name
// also becomes part of a folder name and has to be unique.
const Settings kSetups[] = {
    {"plain", {}, {}},
    {"encrypted archive", {TOption::oCrypt}, {}},
    {"encrypted files, fastest level",
     {TOption::oEncryptFiles},
     {},
     0,
     TCompressionLevel::clSuperFast},
    {"segmented", {}, {}, 150'000},
    {"segmented and encrypted", {TOption::oCrypt}, {}, 150'000, TCompressionLevel::clMaximum},
    {"solid", {TOption::oCreateSolidArchives}, {}},
    {"without compression", {}, {TOption::oCompress}},
    {"level changed while adding", {}, {}, 0, TCompressionLevel::clNormal, true},
    {"format 2", {}, {}, 0, TCompressionLevel::clNormal, false, 2},
    {"format 2, encrypted files",
     {TOption::oEncryptFiles},
     {},
     0,
     TCompressionLevel::clNormal,
     false,
     2},
    {"format 2, encrypted and segmented",
     {TOption::oCrypt},
     {},
     150'000,
     TCompressionLevel::clFast,
     false,
     2},
};

// Keyed by the path relative to folder, so two trees in different places compare equal when their
// file names and contents match. Folders without files do not appear.
std::map<std::string, std::vector<std::uint8_t>> FilesIn(const std::string& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
        if (item.is_regular_file())
            files[std::filesystem::relative(item.path(), folder).string()] =
                ReadAll(item.path().string());
    return files;
}

// Archive files with what differs between any two runs cleared: the archive
// id, and in a solid archive the name and date of the inner archive's
// temporary file.
std::map<std::string, std::vector<std::uint8_t>> ArchiveFiles(const std::string& folder,
                                                              bool solid) {
    auto files = FilesIn(folder);
    for (auto& [name, bytes] : files) {
        // The archive id takes the four bytes from offset 8, in each segment file.
        std::fill_n(bytes.begin() + 8, 4, 0);
        if (!solid) continue;
        // The first entry starts at offset 273 with its name length, low byte first; the shift
        // binds more tightly than the bitwise or. Bytes 0x14 and 0x00 give 20.
        const std::size_t nameLength = bytes[273] | bytes[274] << 8;
        // The name starts after the four bytes of its length, at 277. The 10 further bytes reach
        // over the date behind it: a name of 20 bytes clears 30, from 277 to 306.
        std::fill_n(bytes.begin() + 277, nameLength + 10, 0);
    }
    return files;
}

// Holds the source tree, the archives and the extracted files in separate folders, so that the
// source can be compared as a whole with what comes out. Make and Read run the same steps for any
// thread count and return the recorded events.
class ParallelBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(source / "sub");
        std::filesystem::create_directories(source / "many");
        WriteAll(source / "mixed.bin", MixedBytes(600'000));
        WriteAll(source / "sub/noise.bin", RandomBytes(100'000, 7));
        // The small and the empty file check entries with one short block and with no data at all,
        // between larger ones.
        WriteAll(source / "sub/small.txt", TextBytes(100));
        WriteAll(source / "sub/empty.txt", {});
        // Files of one block (and one of two) in a row.
        for (int i = 0; i < 40; ++i)
            WriteAll(source / ("many/f" + std::to_string(i) + ".txt"),
                     i % 2 == 0 ? TextBytes(static_cast<std::size_t>(100 * i + 1))
                                : RandomBytes(static_cast<std::size_t>(97 * i), i));
        // Replaces the f25.txt from the loop. The loop's files reach at most 3801 bytes and fit in
        // one block of 4096; this one is a single byte too long and needs a second block.
        WriteAll(source / "many/f25.txt", MixedBytes(kBlockSize + 1));
    }

    // Shared by the writing and the reading components. Level and segment size are set only where
    // the component can write, again chosen at compile time, as TExtractor has no such setters.
    template <class Component>
    static void Configure(Component& a, int threads, const Settings& s) {
        a.SetThreads(threads);
        a.SetBlockSize(kBlockSize);
        TOptions options = a.Options();
        for (TOption o : s.include)
            options.Include(o);
        for (TOption o : s.exclude)
            options.Exclude(o);
        a.SetOptions(options);
        if constexpr (std::is_base_of_v<TCustomArchiver, Component>) {
            a.SetCompressionLevel(s.level);
            a.SetMaxSegmentSize(s.split);
        }
        // Neither errors nor existing files may lead to a question, since no prompt is scripted
        // here.
        a.SetErrorAction(TErrorAction::eaAbort);
        a.SetRestoreAction(TRestoreAction::raOverwrite);
        a.SetArchiveFormat(s.format);
    }

    // Adds the source folder to a new archive in folder; returns the events.
    std::vector<std::string> Make(const std::string& folder, int threads, const Settings& s) {
        std::filesystem::create_directories(folder);
        TArchiver a;
        Recorder r(a);
        Configure(a, threads, s);
        if (s.meddle)
            a.OnAddFile = [](TCustomArchiver& sender, TFileEntry& e, bool& accept) {
                // Refuses f3, f13, f23 and f33, and stores f7, f17, f27 and f37 at the fastest
                // level. The level thus changes between neighbouring small files whose blocks may
                // be in work together, and each block has to keep the level that held for its own
                // file.
                accept = !e.Name.ends_with("3.txt");
                sender.SetCompressionLevel(e.Name.ends_with("7.txt")
                                               ? TCompressionLevel::clSuperFast
                                               : TCompressionLevel::clNormal);
            };
        a.SetFileName(folder + "/a.zyk");
        a.Open();
        a.Header.ArchiveID = 42; // written with every header from now on
        a.AddDirectory(source.Path());
        a.Close();
        return r.events;
    }

    // Checks and extracts archive into out with the writing or the read-only
    // component; returns the events.
    template <class Component = TArchiver>
    std::vector<std::string> Read(const std::string& archive, int threads, const Settings& s) {
        // Removes what an earlier call extracted, so that old files cannot stand in for ones this
        // run failed to write.
        std::filesystem::remove_all(out.Path());
        Component a;
        Recorder r(a);
        Configure(a, threads, s);
        a.SetFileName(archive);
        a.SetExtractPath(out.Path());
        a.CheckIntegrity();
        a.ExtractFiles();
        a.Close();
        return r.events;
    }

    TempFolder source;
    TempFolder archives;
    TempFolder out;
};

// The run with one thread sets the standard for events, archive bytes and extracted files. Writing
// is then repeated with more threads into other folders, while reading uses the archive written by
// one thread, so a difference in reading cannot come from the writing.
TEST_F(ParallelBlocks, ManyThreadsWriteAndReadExactlyAsOne) {
    for (const Settings& s : kSetups) {
        SCOPED_TRACE(s.name);
        const std::string one = archives / (std::string(s.name) + " 1");
        const auto oneEvents = Make(one, 1, s);
        const bool solid = std::ranges::count(s.include, TOption::oCreateSolidArchives) > 0;
        if (s.split > 0) {
            // Makes sure that the segmented setups really are split; with a single file they would
            // prove nothing about changing segments.
            EXPECT_GE(FilesIn(one).size(), 3u);
        }
        const auto readByOne = Read(one + "/a.zyk", 1, s);
        // TExtractor has no event for added files, but reading sends none, so both components have
        // to report the same list.
        EXPECT_EQ(Read<TExtractor>(one + "/a.zyk", 1, s), readByOne);
        for (int threads : {2, kManyThreads, 8}) {
            SCOPED_TRACE(threads);
            const std::string many = archives / (std::string(s.name) + std::to_string(threads));
            EXPECT_EQ(Make(many, threads, s), oneEvents);
            // Format 2 takes a random salt, entry ids and nonces: its archives
            // differ in every run, and their events and contents are compared.
            if (s.format == 1) EXPECT_EQ(ArchiveFiles(many, solid), ArchiveFiles(one, solid));
            EXPECT_EQ(Read(one + "/a.zyk", threads, s), readByOne);
            EXPECT_EQ(Read<TExtractor>(one + "/a.zyk", threads, s), readByOne);
        }
        // The output folder now holds the result of the last read, by TExtractor with 8 threads.
        // Files refused by OnAddFile are taken out of the expectation by the same name ending.
        auto expected = FilesIn(source.Path());
        if (s.meddle)
            std::erase_if(expected, [](const auto& file) { return file.first.ends_with("3.txt"); });
        EXPECT_EQ(FilesIn(out.Path()), expected);
    }
}

TEST_F(ParallelBlocks, AbortTakesEffectAtTheNextProgressReportAndLeavesAReadableArchive) {
    const Settings plain{"plain", {}, {}};
    std::map<std::string, std::vector<std::uint8_t>> first;
    std::vector<std::string> firstEvents;
    for (int threads : {1, kManyThreads}) {
        SCOPED_TRACE(threads);
        const std::string folder = archives / std::to_string(threads);
        std::filesystem::create_directories(folder);
        TArchiver a;
        Recorder r(a);
        Configure(a, threads, plain);
        a.SetFileName(folder + "/a.zyk");
        a.Open();
        a.Header.ArchiveID = 42;
        // The small files come first; the abort falls in the middle of mixed.bin.
        a.OnFileProgress = [&](TArchiverRoot& sender, int percent) {
            r.Add("progress", std::to_string(percent));
            if (percent >= 20 && sender.CurrentEntry().Name == "mixed.bin") {
                r.Add("abort", "");
                sender.RequestAbort();
            }
        };
        a.SetOptions(a.Options() - TOption::oRecurseFolders);
        EXPECT_THROW(a.AddFiles({source / "sub/small.txt", source / "mixed.bin"}), EAbort);
        a.Close();

        // Add joins kind and text with a colon and a space, so the event with an empty text reads
        // "abort: ".
        const auto abort = std::find(r.events.begin(), r.events.end(), "abort: ");
        ASSERT_NE(abort, r.events.end());
        // Blocks already handed to workers when the abort came must not report progress any more.
        EXPECT_EQ(std::count_if(abort, r.events.end(),
                                [](const std::string& e) { return e.starts_with("progress"); }),
                  0);
        // The first round, with one thread, stores its archive and events; the round with more
        // threads is compared with them.
        if (first.empty()) {
            first = ArchiveFiles(folder, false);
            firstEvents = r.events;
        } else {
            EXPECT_EQ(ArchiveFiles(folder, false), first);
            EXPECT_EQ(r.events, firstEvents);
        }

        TArchiver check;
        Recorder checked(check);
        check.SetThreads(threads);
        check.SetFileName(folder + "/a.zyk");
        check.SetOptions(check.Options() + TOption::oMaintainFileDirectory);
        check.Open();
        check.CheckIntegrity();
        // The finished small.txt remains, and nothing of the interrupted mixed.bin is listed. The
        // Recorder lets checking continue after an error, so the count below sees errors instead
        // of an exception.
        EXPECT_EQ(check.FileCount(), 1);
        EXPECT_EQ(std::count_if(checked.events.begin(), checked.events.end(),
                                [](const std::string& e) { return e.starts_with("error"); }),
                  0);
    }
}

// Where the blocks of the first entry lie in an archive without comment.
std::vector<std::size_t> BlockPositions(const std::vector<std::uint8_t>& bytes) {
    // Copies the bytes instead of casting the pointer, because the numbers can lie at any offset
    // and need not be aligned.
    auto int32At = [&](std::size_t at) {
        std::int32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    // The two 273 cancel out: the end is simply the offset stored at byte 16. It closes the whole
    // list of entries, so the walk below is right only for an archive with a single entry, as the
    // callers here make it.
    const std::size_t end = 273 + static_cast<std::size_t>(int32At(16) - 273);
    std::vector<std::size_t> blocks;
    // An entry has 45 fixed bytes and its name before its first block: for "big.txt" the blocks
    // start at 273 + 45 + 7 = 325. Each block has 8 bytes for size and CRC before its data, so a
    // size of 100 leads 108 bytes on. A block stored uncompressed has a negative size, hence the
    // absolute value.
    for (std::size_t at = 273 + 45 + static_cast<std::size_t>(int32At(273)); at < end;
         at += 8 + static_cast<std::size_t>(std::abs(int32At(at))))
        blocks.push_back(at);
    return blocks;
}

// The ways to damage a block, each caught at a different step: comparing the CRC, inflating the
// data, or reading the length before any data.
enum class Damage { Crc, Inflate, Length };

// Damages one block in place; block is an offset from BlockPositions. The block has to be a
// compressed one, because a negative size would break the arithmetic on size below.
void Spoil(std::vector<std::uint8_t>& bytes, std::size_t block, Damage damage) {
    std::int32_t size = 0;
    std::memcpy(&size, bytes.data() + block, 4);
    std::uint8_t* data = bytes.data() + block + 8;
    switch (damage) {
    case Damage::Crc:
        // Changes the middle byte of the data and leaves the stored CRC as it was, so the two no
        // longer match.
        data[size / 2] ^= 0x55;
        break;
    case Damage::Inflate: {
        // Not a zlib stream, under a CRC that matches it.
        std::fill_n(data, size, 0);
        // The CRC lies 4 bytes into the block, behind the size. With a matching one the check
        // passes and the fault is found only when the data is inflated.
        const std::uint32_t crc = BlockCrc(data, size);
        std::memcpy(bytes.data() + block + 4, &crc, 4);
        break;
    }
    case Damage::Length: {
        // Still a positive number, so it reads as a compressed block, but one far longer than the
        // file.
        const std::int32_t huge = 0x7FFFFFF0;
        std::memcpy(bytes.data() + block, &huge, 4);
        break;
    }
    }
}

// Two damaged blocks lie close enough together to be in work at the same time. Whichever worker
// fails first, the error of the earlier block in the file has to be the one reported, as with one
// thread.
TEST_F(ParallelBlocks, TheFirstDamagedBlockRaisesItsError) {
    struct Case {
        Damage first;
        Damage later;
        const char* raised;
    };
    const Case cases[] = {
        {Damage::Inflate, Damage::Crc, typeid(EArchiverUncompress).name()},
        {Damage::Crc, Damage::Inflate, typeid(EArchiverBadCRC).name()},
        {Damage::Inflate, Damage::Length, typeid(EArchiverUncompress).name()},
    };
    const Settings plain{"plain", {}, {}};
    std::filesystem::create_directories(archives / "x");
    TArchiver a;
    Configure(a, 1, plain);
    a.SetFileName(archives / "x/a.zyk");
    WriteAll(source / "big.txt", TextBytes(200'000));
    a.AddFile(source / "big.txt");
    a.Close();
    const auto good = ReadAll(archives / "x/a.zyk");
    const auto blocks = BlockPositions(good);
    // 200,000 bytes make 49 blocks of 4096, so blocks 3 and 10 exist with good ones before,
    // between and after them.
    ASSERT_GT(blocks.size(), 20u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raised);
        // Each case starts from the undamaged bytes, so the damage does not add up.
        auto bytes = good;
        Spoil(bytes, blocks[3], c.first);
        Spoil(bytes, blocks[10], c.later);
        WriteAll(archives / "x/a.zyk", bytes);
        const auto byOne = Read(archives / "x/a.zyk", 1, plain);
        EXPECT_EQ(Read(archives / "x/a.zyk", kManyThreads, plain), byOne);
        // Built the way the Recorder writes an error: the type name, a space and the entry's name.
        const std::string expected = std::string("error: ") + c.raised + " big.txt";
        EXPECT_EQ(std::count(byOne.begin(), byOne.end(), expected), 2); // test and extract
    }
}

// With a block event assigned, its work stays on the caller's thread.
TEST_F(ParallelBlocks, AssignedBlockEventsRunOnTheCallersThread) {
    // The writer or the reader assigns the block event under test and notes the thread of each
    // call; the other one is none, so that this side works with the engine's own code.
    struct Case {
        const char* name;
        std::vector<TOption> options;
        std::function<void(TArchiver&, std::vector<std::thread::id>&)> writer;
        std::function<void(TArchiver&, std::vector<std::thread::id>&)> reader;
    };
    const auto none = [](TArchiver&, std::vector<std::thread::id>&) {};
    const Case cases[] = {
        {"compress",
         {},
         [](TArchiver& a, std::vector<std::thread::id>& ids) {
             a.OnCompressBlock = [&ids](TCustomArchiver&, std::uint8_t* dest, std::int32_t& size,
                                        const std::uint8_t* src, std::int32_t n,
                                        TCompressionLevel) {
                 // The vector has no lock. It needs none as long as the rule under test holds and
                 // the calls all come from one thread.
                 ids.push_back(std::this_thread::get_id());
                 // On entry size is the room in dest, on return the number of bytes produced. zlib
                 // wants it as uLongf, so it goes through a variable of that type.
                 uLongf produced = static_cast<uLongf>(size);
                 const bool ok = compress(dest, &produced, src, static_cast<uLong>(n)) == Z_OK;
                 size = static_cast<std::int32_t>(produced);
                 return ok;
             };
         },
         none},
        {"crypt",
         {TOption::oEncryptFiles},
         [](TArchiver& a, std::vector<std::thread::id>& ids) {
             a.OnCryptBlock = [&ids](TCustomArchiver&, std::uint8_t* dest, const std::uint8_t*,
                                     std::int32_t& size, std::int32_t n) {
                 ids.push_back(std::this_thread::get_id());
                 TBlowFish cipher;
                 // Works in place: dest already holds the data, which is why the source parameter
                 // has no name. The new length goes back through size, since encryption may change
                 // it.
                 size = EncipherBlock(cipher, kKey, dest, n);
             };
         },
         none},
        {"uncompress",
         {},
         none,
         [](TArchiver& a, std::vector<std::thread::id>& ids) {
             // Plain zlib reads every block the engine writes.
             a.OnUncompressBlock = [&ids](TCustomExtractor&, std::uint8_t* dest, std::int32_t& size,
                                          const std::uint8_t* src, std::int32_t n) {
                 ids.push_back(std::this_thread::get_id());
                 uLongf produced = static_cast<uLongf>(size);
                 const bool ok = uncompress(dest, &produced, src, static_cast<uLong>(n)) == Z_OK;
                 size = static_cast<std::int32_t>(produced);
                 return ok;
             };
         }},
        {"decrypt",
         {TOption::oEncryptFiles},
         none,
         [](TArchiver& a, std::vector<std::thread::id>& ids) {
             a.OnDecryptBlock = [&ids](TCustomExtractor&, std::uint8_t* dest, const std::uint8_t*,
                                       std::int32_t& size, std::int32_t n) {
                 ids.push_back(std::this_thread::get_id());
                 TBlowFish cipher;
                 // Reverses the encryption in place, with the same key that the Recorder gives to
                 // the engine, and returns the plain length through size.
                 size = DecipherBlock(cipher, kKey, dest, n);
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Settings s{c.name, c.options, {}};
        std::vector<std::thread::id> ids;
        std::filesystem::remove_all(archives / c.name);
        std::filesystem::create_directories(archives / c.name);
        {
            // The inner block ends the writer's life before the reader opens the same file.
            TArchiver a;
            Recorder r(a);
            Configure(a, kManyThreads, s);
            c.writer(a, ids);
            a.SetFileName(archives / c.name + "/a.zyk");
            a.AddDirectory(source.Path());
        }
        {
            std::filesystem::remove_all(out.Path());
            TArchiver a;
            Recorder r(a);
            Configure(a, kManyThreads, s);
            c.reader(a, ids);
            a.SetFileName(archives / c.name + "/a.zyk");
            a.SetExtractPath(out.Path());
            a.ExtractFiles();
        }
        EXPECT_EQ(FilesIn(out.Path()), FilesIn(source.Path()));
        // Guards the next check, which would also hold for an empty list if the event were never
        // called.
        EXPECT_GT(ids.size(), 10u);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), std::this_thread::get_id()),
                  static_cast<std::ptrdiff_t>(ids.size()));
    }
}

// A job needs two buffers. For 65 MiB each that is 130 MiB, so 1024 MiB hold 7 jobs, 520 MiB
// exactly 4, and one byte less only 3. The result is also limited to two jobs per worker, 30 for
// 15 workers, and is at least 1, even without workers or when the budget is too small for a single
// job.
TEST(BlockPipelineSizing, TheJobsFitTheBudget) {
    constexpr std::size_t kMiB = 1 << 20;
    const struct {
        int workers;
        std::size_t buffer;
        std::size_t budget;
        int jobs;
    } cases[] = {
        {15, 64 * 1024, 256 * kMiB, 30}, // two per worker where they fit
        {15, 65 * kMiB, 256 * kMiB, 1},  // large blocks: as many as fit
        {15, 65 * kMiB, 1024 * kMiB, 7},
        {4, 65 * kMiB, 520 * kMiB, 4}, // exactly four pairs of buffers
        {4, 65 * kMiB, 520 * kMiB - 1, 3},
        {8, 65 * kMiB, 1 * kMiB, 1}, // a block larger than the budget: still one
        {1, 64 * 1024, 256 * kMiB, 2},
        {0, 64 * 1024, 256 * kMiB, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.workers) + " workers, budget " + std::to_string(c.budget));
        EXPECT_EQ(TBlockPipeline::JobsWithin(c.workers, c.buffer, c.budget), c.jobs);
    }
}

// An archive's block size is its own choice: blocks larger than the budget
// allows in parallel are worked on fewer at a time, the last one on the
// caller's thread, and the archive is the same byte for byte.
TEST_F(ParallelBlocks, LargeBlocksReadAndWriteWithinASmallBudget) {
    constexpr std::int32_t kLargeBlock = TArchiverRoot::kMaxBlockSize;
    // Two blocks, the second short and stored as read: no more, so that the
    // sanitizers' largest allocation still holds the file read back.
    std::vector<std::uint8_t> data = TextBytes(kLargeBlock + 5000);
    // The random tail does not compress, which makes the short second block a stored one. The
    // temporary vector lives until the end of the statement, long enough for the copy.
    std::copy_n(RandomBytes(5000, 5).begin(), 5000, data.begin() + kLargeBlock);
    WriteAll(source / "large.bin", data);
    const auto make = [&](const std::string& name, int threads, std::int64_t budget) {
        TArchiver a;
        a.SetThreads(threads);
        a.SetMemoryBudget(budget);
        a.SetBlockSize(kLargeBlock);
        // many.zyk is written once for each budget; removing it makes every call start a new
        // archive.
        std::filesystem::remove(archives / name);
        a.SetFileName(archives / name);
        a.Open();
        // Whole files are compared here without ArchiveFiles, so the id has to be the same in each
        // of them.
        a.Header.ArchiveID = 42;
        a.AddFile(source / "large.bin");
        a.Close();
        return ReadAll(archives / name);
    };
    const auto byOne = make("one.zyk", 1, TArchiver::kDefaultMemoryBudget);
    // Room for the caller's buffers and two jobs; then for nothing beside the caller's.
    for (const std::int64_t budget : {std::int64_t{400} << 20, TArchiver::kLeastMemoryBudget}) {
        SCOPED_TRACE(budget);
        EXPECT_EQ(make("many.zyk", 8, budget), byOne);
        std::filesystem::remove_all(out.Path());
        TArchiver a;
        a.SetThreads(8);
        a.SetMemoryBudget(budget);
        // There is no Recorder here to continue after errors, so a bad block ends the operation
        // instead of being passed over.
        a.SetErrorAction(TErrorAction::eaAbort);
        a.SetFileName(archives / "one.zyk");
        a.SetExtractPath(out.Path());
        a.CheckIntegrity();
        a.ExtractFiles();
        a.Close();
        EXPECT_EQ(ReadAll(out / "large.bin"), data);
    }
}

// Walks through the archive without the engine's reader and inflates the blocks with zlib alone,
// so an error shared by the engine's writer and reader cannot hide.
TEST_F(ParallelBlocks, EveryLevelReadsBackWithPlainZlib) {
    for (TCompressionLevel level : {TCompressionLevel::clMaximum, TCompressionLevel::clNormal,
                                    TCompressionLevel::clFast, TCompressionLevel::clSuperFast}) {
        SCOPED_TRACE(static_cast<int>(level));
        TestArchiver a;
        a.SetBlockSize(kBlockSize);
        a.SetCompressionLevel(level);
        a.SetFileName(archives / "levels.zyk");
        a.AddFile(source / "mixed.bin");
        a.Close();
        const auto bytes = ReadAll(archives / "levels.zyk");
        std::vector<std::uint8_t> data;
        std::vector<std::uint8_t> block(kBlockSize);
        for (std::size_t at : BlockPositions(bytes)) {
            std::int32_t size = 0;
            std::memcpy(&size, bytes.data() + at, 4);
            // Stored as read: the data is -size bytes long. Subtracting the negative size in the
            // end position therefore moves forward, by 4096 for a size of -4096.
            if (size < 0) {
                data.insert(data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at) + 8,
                            bytes.begin() + static_cast<std::ptrdiff_t>(at) + 8 - size);
                continue;
            }
            // Set again for each block, because uncompress takes the room from it and overwrites
            // it with the length produced. The last block gives only 600,000 - 146 * 4096 = 1984
            // bytes, so just that many are appended.
            uLongf produced = kBlockSize;
            ASSERT_EQ(uncompress(block.data(), &produced, bytes.data() + at + 8,
                                 static_cast<uLong>(size)),
                      Z_OK);
            data.insert(data.end(), block.begin(),
                        block.begin() + static_cast<std::ptrdiff_t>(produced));
        }
        // MixedBytes gives the same bytes for the same length, so the content written by SetUp can
        // be made again here.
        EXPECT_EQ(data, MixedBytes(600'000));
        // The next level needs a new archive: BlockPositions starts from the first entry and would
        // not find one added behind it.
        std::filesystem::remove(archives / "levels.zyk");
    }
}

} // namespace
