#pragma once

#include "engine/Archiver.h"
#include "engine/ScriptedPrompt.h"
#include "platform/Drives.h"
#include "platform/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder() : path_(MakePrivateTempDir("velmora-test")) {}
    // Deletes the folder with all its contents, including files a failed test left behind.
    ~TempFolder() { std::filesystem::remove_all(path_); }
    // Not copyable, because the first copy destroyed would delete the folder the other still uses.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Joins the strings and creates nothing, so it also serves for names that must not exist yet.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A file that is missing or can't be opened gives an empty vector, the same as an empty file.
// Tests that care about the difference check FileExists.
inline std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces earlier contents. The parent folder must exist, since a stream doesn't create it.
inline void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The fixed seed gives the same bytes on each run, and a shorter request is a prefix of a longer
// one. Such data doesn't shrink under compression, so its blocks are stored as read.
inline std::vector<std::uint8_t> RandomBytes(std::size_t n, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Repeats a 44-character phrase, so byte 44 is 't' again. This compresses well even at 100 bytes.
inline std::vector<std::uint8_t> TextBytes(std::size_t n) {
    static const std::string words = "the quick brown fox jumps over the lazy dog ";
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(words[i % words.size()]);
    return bytes;
}

// Text and noise in turns, so that blocks are stored both compressed and as read.
inline std::vector<std::uint8_t> MixedBytes(std::size_t n) {
    const auto text = TextBytes(n);
    const auto noise = RandomBytes(n, 3);
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = (i / 30'000) % 2 == 0 ? text[i] : noise[i];
    return bytes;
}

// Opens the protected steps of the component to the tests, and writes entries
// the way the writer does, so that the reading side can be tested on archives
// with real blocks.
class TestArchiver : public TArchiver {
public:
    using TArchiverRoot::CheckKey;
    using TArchiverRoot::CopyFile;
    using TArchiverRoot::CreateDirectories;
    using TArchiverRoot::DeleteDirectory;
    using TArchiverRoot::FinishOperation;
    using TArchiverRoot::GetFolderSize;
    using TArchiverRoot::HandleError;
    using TArchiverRoot::OpenTempArchive;
    using TArchiverRoot::StartOperation;
    using TArchiverRoot::UpdateProgress;
    using TArchiverRoot::WriteEntry;
    using TCustomArchiver::BlockCoding;
    using TCustomArchiver::FreeSpaceFor;
    using TCustomArchiver::WriteBlock;
    using TCustomExtractor::ReadBlock;
    using TCustomExtractor::WalkArchive;

    void SetOperation(TOperation op) { operation_ = op; }
    std::string Key() const { return std::string(keyRing_.Text()); }
    void SetKey(std::string key) { keyRing_.TakeFrom(key); }
    double& Processed() { return processed_; }
    double& Total() { return total_; }
    std::int32_t& FilesDone() { return filesDone_; }
    TFileEntry& Entry() { return currentEntry_; }
    TStream& Stream() { return *stream_; }
    std::vector<std::uint8_t>& ReadBuffer() { return readBuffer_; }
    std::vector<std::uint8_t>& WorkBuffer() { return workBuffer_; }
    std::string BuildTemp() { return BuildTempFileName(); }
    void SetErrorEntry(const TFileEntry& e) { currentEntry_ = e; }
    // What happens at format 1's 2 GiB happens at `bytes`, without writing 2 GiB.
    void SetFormat1Limit(std::int64_t bytes) { format1Limit_ = bytes; }

    // Appends one entry holding `data` and rewrites the header; attributes as
    // stored (a Unix mode in the high 16 bits makes a folder, link or pipe entry).
    void AddBytes(const std::string& name, const std::vector<std::uint8_t>& data,
                  bool encrypt = false, std::int32_t attributes = 0x20) {
        RunOperation(TOperation::opAdd, [&] {
            stream_->Seek(EndPosition());
            currentEntry_ = TFileEntry{};
            currentEntry_.Name = name;
            currentEntry_.Date = 45000.5;
            currentEntry_.Attributes = attributes;
            currentEntry_.Segment = Header.Segment;
            currentEntry_.EntryFlags = ((attributes & 0x10) != 0 ? efFolder : efFile) | efFinalPart;
            if (encrypt || Header.Has(afCrypted)) currentEntry_.EntryFlags |= efCrypted;
            currentEntry_.Size = static_cast<std::int64_t>(data.size());
            currentEntry_.EntryID = 0x0102030405060708ULL;
            entryPacked_ = 0;
            const std::int64_t recordAt = stream_->Position();
            WriteEntry();
            const std::int32_t blockSize = Header.BlockSize;
            for (std::size_t done = 0; done < data.size();) {
                const auto n = static_cast<std::int32_t>(
                    std::min<std::size_t>(static_cast<std::size_t>(blockSize), data.size() - done));
                std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(done), n,
                            readBuffer_.begin());
                WriteBlock(n);
                done += static_cast<std::size_t>(n);
            }
            const std::int64_t end = stream_->Position();
            stream_->Seek(recordAt);
            WriteEntryRecord(*stream_, currentEntry_, Header.Version);
            Header.EndOffset = end - GetArchiveStart();
            Header.SegmentInfo.FileCount += 1;
            Header.ArchiveInfo.FileCount += 1;
            Header.ArchiveInfo.Size += currentEntry_.Size;
            Header.ArchiveInfo.CompressedSize += currentEntry_.CompressedSize;
            WriteHeader();
        });
    }

    // Reads every block of the current entry (just read) into one vector.
    std::vector<std::uint8_t> ReadEntryData() {
        std::vector<std::uint8_t> data;
        const std::int64_t end = stream_->Position() + currentEntry_.SegmentCompressedSize;
        while (stream_->Position() < end) {
            const std::span<const std::uint8_t> block = ReadBlock(end);
            data.insert(data.end(), block.begin(), block.end());
        }
        return data;
    }

    // The data of every entry, in order, read back through the block pipeline.
    std::vector<std::vector<std::uint8_t>> ReadAllEntries() {
        std::vector<std::vector<std::uint8_t>> entries;
        // WalkArchive reads each record and then calls back; the callback consumes that entry's
        // blocks.
        RunOperation(TOperation::opCheck,
                     [&] { WalkArchive([&] { entries.push_back(ReadEntryData()); }); });
        return entries;
    }
};

// A small tree of files: name (with "/") -> contents. Folders named with a
// trailing "/" are created empty.
inline void MakeTree(const std::string& root,
                     const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& items) {
    for (const auto& [name, bytes] : items) {
        const std::string path = root + "/" + name;
        // Looks at the last character, so names must not be empty.
        if (name.back() == '/') {
            std::filesystem::create_directories(path);
            continue;
        }
        // Lets the list name a file in a deep folder without listing the folder first.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteAll(path, bytes);
    }
}

// Every file below root: relative name -> contents; folders as "name/".
inline std::map<std::string, std::vector<std::uint8_t>> ReadTree(const std::string& root) {
    // The map sorts by name, so two trees compare equal whatever order the file system lists them
    // in.
    std::map<std::string, std::vector<std::uint8_t>> tree;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = std::filesystem::relative(item.path(), root).string();
        if (item.is_directory())
            tree[name + "/"] = {};
        else
            tree[name] = ReadAll(item.path().string());
    }
    return tree;
}

// The stored names of an archive's entries, in stored order; with the key
// when one is given (an archive encrypted as a whole in format 2 needs it).
inline std::vector<std::string> EntryNames(const std::string& archive,
                                           const std::string& key = {}) {
    TArchiver a;
    // Without a key no handler is installed, and the key derivation settings stay as they are.
    if (!key.empty()) {
        a.SetKdfMemory(8 * 1024);
        a.SetKdfTime(1);
        a.OnRequestCryptKey = [key](TArchiverRoot&, std::string& k) { k = key; };
    }
    std::vector<std::string> names;
    a.SetOptions(a.Options() + TOption::oShowEmptyFolders);
    a.OnEnumeration = [&](TCustomExtractor&, const TFileEntry& e) { names.push_back(e.Name); };
    a.SetFileName(archive);
    a.Open();
    a.Enumerate();
    return names;
}

// A disk without free space: a rebuild's working copy goes to the temporary folder.
class NoFreeSpace : public TPosixDriveServices {
public:
    void GetDiskSpace(const std::string& folder, double& total, double& free) const override {
        TPosixDriveServices::GetDiskSpace(folder, total, free);
        free = 0;
    }
};
