#pragma once

#include "engine/codec/BlockCompression.h"
#include "platform/SourceFile.h"
#include "platform/UniqueFd.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

class TBlockTools;
class TKeyRing;

// The files of one block in a folder are read and packed by worker threads
// that run through them one after another, a window of them ahead of the
// caller, who takes them back in the folder's order. Handing a worker one
// file of a few hundred bytes at a time costs more than packing it: here a
// worker is woken once for many files, and a caller that catches up with
// them packs the next file itself rather than wait. The results are those
// of one thread: the same steps, in the same order.
class TSmallFilePacker {
public:
    // What every file of a run is packed with; Keys: the ring whose key
    // enciphers the blocks with Blowfish (read, never copied), or null.
    // Sealed: the blocks are of encrypted entries, sealed when they are
    // written, which needs the key only then.
    struct TSettings {
        std::int32_t Most = 0; // the largest file packed: one block
        TBlockCoding Coding;
        bool CompressArchive = false;
        const TKeyRing* Keys = nullptr;
        bool Sealed = false;

        bool operator==(const TSettings&) const = default;
    };

    // One file of the run, once the workers are done with it.
    struct TFile {
        // False: not a regular file of at most Most bytes (nor empty), or it
        // could not be read or packed; the caller stores it itself.
        bool Packed = false;
        TFileStamp Stamp;   // as it was read
        struct stat Status; // as it was read
        UniqueFd File;      // still open, so that it is not opened twice
        std::int32_t Size = 0;
        // The stored form: Data (inside the packer) holds StoredSize bytes.
        bool Compressed = false;
        std::uint32_t Crc = 0;
        const std::uint8_t* Data = nullptr;
        std::int32_t StoredSize = 0;
    };

    // Files of at most `most` bytes: the window of files read ahead holds
    // as many as fit in a few MiB, whatever the block size.
    TSmallFilePacker(int workers, std::int32_t most);
    static std::size_t WindowFor(std::int32_t most);
    // Ends the run, waiting for the files being packed.
    ~TSmallFilePacker();
    TSmallFilePacker(const TSmallFilePacker&) = delete;
    TSmallFilePacker& operator=(const TSmallFilePacker&) = delete;

    // Packs names[first...] of the open folder, which stays open, and names
    // unchanged, until the run ends.
    void Begin(int folder, const std::vector<std::string>& names, std::size_t first,
               const TSettings& settings);
    // Waits for the files being packed and forgets the rest; the buffers of
    // an encrypted run are wiped.
    void End() noexcept;
    bool Running() const { return names_ != nullptr; }
    int Workers() const { return static_cast<int>(workers_.size()); }
    std::int32_t Most() const { return most_; }
    const TSettings& Settings() const { return settings_; }
    // Whether names[index] is in the run and still to be taken.
    bool Holds(std::size_t index) const { return Running() && index >= next_ && index < end_; }

    // The file names[index] (Holds), once packed; the files before it are
    // given up. It stays valid until the next Take or End.
    TFile& Take(std::size_t index);

private:
    struct TSlot {
        TFile File;
        std::vector<std::uint8_t> In;
        std::vector<std::uint8_t> Out;
        std::atomic<bool> Ready = false;
    };
    void Work(std::stop_token stop);
    // The next file for a worker, claimed or not; false when there is none
    // to claim now. Under mutex_.
    bool Claimable(std::size_t& index) const;
    bool Claim(std::size_t& index);
    void Pack(TBlockTools& tools, std::size_t index, TSlot& slot);
    void Await(TSlot& slot);
    // Lets the slots of files before index be filled again.
    void Release(std::size_t index);
    void Clear(TSlot& slot) noexcept;

    // The run. names_, folder_, settings_ and end_ change only while no
    // worker packs (End waits for them).
    const std::vector<std::string>* names_ = nullptr;
    int folder_ = -1;
    TSettings settings_;
    std::size_t end_ = 0;
    // The next file to claim, the next the caller takes, and the first whose
    // slot is not yet free again (the caller's thread alone changes it).
    std::size_t claimed_ = 0;
    std::size_t next_ = 0;
    std::atomic<std::size_t> released_ = 0;
    int packing_ = 0; // workers inside Pack
    std::atomic<bool> callerWaiting_ = false;

    std::int32_t most_;
    std::vector<std::unique_ptr<TSlot>> slots_;
    // The caller's own, for the files it packs itself.
    std::unique_ptr<TBlockTools> callerTools_;
    std::mutex mutex_;
    std::condition_variable_any workReady_;
    std::condition_variable packed_;
    std::vector<std::jthread> workers_;
};
