// Adding files and folder trees: every accepted file becomes a new entry
// appended after the existing ones, and the header on disk is complete after
// each file, so an interruption loses at most the file being written.
#include "engine/ArchiverMisc.h"
#include "engine/BlockPipeline.h"
#include "engine/CustomArchiver.h"
#include "engine/Exceptions.h"
#include "engine/FileMask.h"
#include "engine/TextFormat.h"
#include "platform/FileInfo.h"
#include "platform/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string NativeNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string WithoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

struct FolderItems {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

// The items of a folder in name order, so that archives come out the same on
// every run. Links to folders are not followed (no loops); other items are
// files.
FolderItems ListFolder(const std::string& folder) {
    FolderItems items;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) return items;
    while (const dirent* item = readdir(dir.get())) {
        const std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (lstat((folder + name).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            items.folders.push_back(name);
        else if (!S_ISLNK(st.st_mode) || !IsDirectory(folder + name))
            items.files.push_back(name);
    }
    std::sort(items.files.begin(), items.files.end());
    std::sort(items.folders.begin(), items.folders.end());
    return items;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

constexpr std::int64_t kLargestSize = std::numeric_limits<std::int32_t>::max();

} // namespace

void TCustomArchiver::AddFile(const std::string& path) {
    if (CheckBusy()) return;
    RunAdding([&] { AddFileCore(path); });
}

bool TCustomArchiver::AddDirectory(const std::string& folder) {
    if (CheckBusy()) return false;
    bool result = false;
    RunAdding([&] { result = AddDirectoryCore(folder); });
    return result;
}

void TCustomArchiver::AddFiles(const std::vector<std::string>& list) {
    if (CheckBusy()) return;
    RunAdding([&] { AddFilesCore(list); });
}

void TCustomArchiver::AddFilesCore(const std::vector<std::string>& list) {
    RunOperation(TOperation::opAdd, [&] {
        EnsureOpen();
        if (total_ == 0)
            for (const std::string& item : list)
                total_ += IsDirectory(WithoutSlash(item))
                              ? GetFolderSize(WithoutSlash(item), Filter())
                              : std::max<std::int64_t>(GetFileSize64(item), 0);
        for (const std::string& item : list) {
            const bool ok =
                IsDirectory(WithoutSlash(item)) ? AddDirectoryCore(item) : AddFileCore(item);
            if (!ok) break;
        }
    });
}

bool TCustomArchiver::AddDirectoryCore(const std::string& folder) {
    bool result = false;
    RunOperation(TOperation::opAdd, [&] {
        EnsureOpen();
        const std::string plain = WithoutSlash(folder);
        if (!IsDirectory(plain)) return;
        // Absolute, so that the stored names can keep the starting folder's name.
        startDirectory_ = WithSlash(std::filesystem::absolute(plain).lexically_normal().string());
        if (total_ == 0) total_ = GetFolderSize(plain, Filter());
        try {
            result = AddFolderContents("");
        } catch (...) {
            startDirectory_.clear();
            throw;
        }
        startDirectory_.clear();
    });
    return result;
}

bool TCustomArchiver::AddFolderContents(const std::string& sub) {
    const std::string dir = startDirectory_ + sub;
    const FolderItems items = ListFolder(dir);
    bool result = true;
    bool empty = true;
    std::vector<std::string> files;
    for (const std::string& name : items.files)
        if (MatchesFileMask(name, Filter()) && !SameFile(dir + name, FileName()) &&
            Selected(dir + name, false))
            files.push_back(dir + name); // the archive never adds itself
    {
        TPackAheadGuard packing(*this);
        for (std::size_t i = 0; i < files.size(); ++i) {
            empty = false;
            PackAhead(files, i);
            result = AddFileCore(files[i]);
            if (!result) return false;
        }
    }
    if (Options().Contains(TOption::oRecurseFolders))
        for (const std::string& name : items.folders) {
            if (!Selected(dir + name, true)) continue;
            empty = false;
            result = AddFolderContents(sub + name + "/");
            if (!result) return false;
        }
    if (empty && Options().Contains(TOption::oStoreEmptyFolders)) result = AddFileCore(dir + ".");
    return result;
}

bool TCustomArchiver::Selected(const std::string& path, bool folder) {
    bool accept = true;
    if (OnSelectItem)
        OnSelectItem(*this, path, GetStoredName(folder ? path + "/." : path), folder, accept);
    return accept;
}

std::string TCustomArchiver::GetStoredName(const std::string& path) const {
    std::string name;
    switch (pathStorage_) {
    case TPathStorage::psNone:
        name = NativeNameOf(path);
        break;
    case TPathStorage::psWhole:
        // The whole path, without the root: extraction places it below the
        // destination anyway.
        name = path.substr(path.find_first_not_of('/') == std::string::npos
                               ? path.size()
                               : path.find_first_not_of('/'));
        break;
    case TPathStorage::psRelative: {
        if (startDirectory_.empty()) {
            name = NativeNameOf(path);
            break;
        }
        std::string base = startDirectory_;
        if (Options().Contains(TOption::oIncludeStartingDirectory)) {
            base = WithoutSlash(base);
            base.resize(base.rfind('/') + 1); // its parent keeps the folder's own name
        }
        name = path.rfind(base, 0) == 0 ? path.substr(base.size()) : path;
        break;
    }
    }
    return StoredNameFromNative(name);
}

void TCustomArchiver::PrepareEntry(const std::string& path) {
    currentEntry_ = TFileEntry{};
    currentEntry_.Name = GetStoredName(path);
    currentEntry_.Date = GetFileDateTime(path);
    currentEntry_.Attributes = std::max(GetFileAttributesOf(path), 0);
    currentEntry_.Size = GetFileSizeOf(path);
    currentEntry_.Segment = Header.Segment;
    currentEntry_.EntryFlags = NativeNameOf(path) == "." ? efFolder | efFinalPart : efFile;
    if (currentEntry_.Has(efFolder)) currentEntry_.Size = 0;
}

bool TCustomArchiver::AddFileCore(const std::string& path) {
    bool result = true;
    RunOperation(TOperation::opAdd, [&] {
        EnsureOpen();
        CheckReadOnly();
        const bool folderEntry = NativeNameOf(path) == ".";
        if (!folderEntry && !FileExists(path)) {
            result = false;
            return;
        }
        LocateLastSegment();
        PrepareEntry(path);
        if (folderEntry) {
            if (AcceptedByAddMode(path)) AddFolderEntry();
            return;
        }
        if (total_ == 0) total_ = currentEntry_.Size;
        bool accept = true;
        if (OnAddFile && !InState(TState::sCompressingSolid))
            OnAddFile(*this, currentEntry_, accept);
        if (accept) accept = AcceptedByAddMode(path);
        if (!accept) {
            processed_ += currentEntry_.Size;
            UpdateProgress();
            return;
        }
        if (!InState(TState::sCompressingSolid)) {
            const double size = currentEntry_.Size;
            DisplayMessage(Format(Messages().AddingFile, {NativeNameOf(path), size}));
            AddToLog(Format(Messages().AddingFile, {path, size}));
        }
        const TArchiveHeader saved = Header;
        try {
            const std::int64_t size = GetFileSize64(path);
            if (size < 0) throw EArchiver(Format(Messages().CannotOpenFile, {path}));
            if (size > kLargestSize) throw EArchiver(Format(Messages().FileTooLarge, {path}));
            TFileStream source(path, TFileMode::OpenRead);
            StoreFile(source, path);
            NoteStoredForAddMode();
        } catch (const std::exception& error) {
            // The archive stays as it was before this file, unless part of it
            // already went to a finished segment.
            if (stream_ && Header.Segment == saved.Segment) {
                Header = saved;
                stream_->Seek(EndPosition());
                stream_->Truncate();
            }
            if (dynamic_cast<const EAbort*>(&error) != nullptr) throw;
            if (!HandleError(error)) {
                if (ErrorAction() == TErrorAction::eaAsk || OnError) throw EAbort();
                throw;
            }
        }
    });
    return result;
}

void TCustomArchiver::AddFolderEntry() {
    stream_->Seek(EndPosition());
    WriteEntry();
    Header.EndOffset = static_cast<std::int32_t>(stream_->Position() - GetArchiveStart());
    Header.ArchiveInfo.FileCount += 1;
    Header.SegmentInfo.FileCount += 1;
    WriteHeader();
    modified_ = true;
    AddToDirectory(currentEntry_);
}

void TCustomArchiver::StoreFile(TStream& source, const std::string& path) {
    stream_->Seek(EndPosition());
    WriteEntry();
    firstPartSegment_ = currentEntry_.Segment;
    firstPartOffset_ = currentEntry_.Offset;
    WriteData(source, path);
    Header.EndOffset = static_cast<std::int32_t>(stream_->Position() - GetArchiveStart());
    currentEntry_.EntryFlags |= efFinalPart;
    stream_->Seek(GetArchiveStart() + currentEntry_.Offset);
    WriteEntryRecord(*stream_, currentEntry_);
    ++filesDone_;
    Header.ArchiveInfo.FileCount += 1;
    Header.SegmentInfo.FileCount += 1;
    Header.ArchiveInfo.Size += currentEntry_.Size;
    Header.ArchiveInfo.CompressedSize += currentEntry_.CompressedSize;
    archiveTotal_ += currentEntry_.CompressedSize;
    WriteHeader();
    modified_ = true;
    // The directory and the events address a file by its first part.
    currentEntry_.Segment = firstPartSegment_;
    currentEntry_.Offset = firstPartOffset_;
    AddToDirectory(currentEntry_);
    if (OnFileAdded) OnFileAdded(*this, currentEntry_);
}

void TCustomArchiver::WriteData(TStream& source, const std::string& path) {
    TStateGuard writing(*this, TState::sWritingFile);
    if (EncryptsNewEntries()) currentEntry_.EntryFlags |= efCrypted;
    currentEntry_.CompressedSize = 0;
    if (WritePackedAhead(path)) return;
    // A file of one block gains nothing from the workers.
    TBlockPipeline* pipeline = currentEntry_.Size > Header.BlockSize ? BlockPipeline() : nullptr;
    if (pipeline != nullptr)
        WriteBlocksInParallel(source, *pipeline);
    else
        WriteBlocksOneByOne(source);
}

void TCustomArchiver::FinishBlock(std::uint16_t segmentBefore, std::int64_t startOffset) {
    if (Header.Segment != segmentBefore)
        currentEntry_.StartOffset = static_cast<std::int32_t>(startOffset);
    UpdateProgress();
}

void TCustomArchiver::WriteBlocksOneByOne(TStream& source) {
    std::int64_t done = 0;
    while (done < currentEntry_.Size) {
        const auto n = static_cast<std::int32_t>(
            std::min<std::int64_t>(Header.BlockSize, currentEntry_.Size - done));
        source.ReadBuffer(readBuffer_.data(), static_cast<std::size_t>(n));
        const std::uint16_t segment = Header.Segment;
        WriteBlock(n);
        FinishBlock(segment, done);
        done += n;
    }
}

// The caller's thread reads ahead while the workers pack the blocks, and
// writes them in file order. The key prompt, every event and every error come
// exactly where the one-by-one loop has them: a read error is raised once the
// blocks before it are written.
void TCustomArchiver::WriteBlocksInParallel(TStream& source, TBlockPipeline& pipeline) {
    TPipelineDrain drain(pipeline);
    const bool encrypted = currentEntry_.Has(efCrypted);
    const bool compressArchive = Header.Has(afCompressed);
    const int level = DeflateLevel();
    std::exception_ptr readError;
    std::int64_t handedOut = 0;
    std::int64_t done = 0;
    while (done < currentEntry_.Size) {
        while (!readError && handedOut < currentEntry_.Size && !pipeline.Full()) {
            const auto n = static_cast<std::int32_t>(
                std::min<std::int64_t>(Header.BlockSize, currentEntry_.Size - handedOut));
            TBlockJob& job = pipeline.Next();
            try {
                source.ReadBuffer(job.In.data(), static_cast<std::size_t>(n));
            } catch (const std::exception&) {
                readError = std::current_exception();
                break;
            }
            if (encrypted) CheckKey();
            job.PreparePack(n, level, compressArchive, encrypted, cryptKey_);
            pipeline.Submit();
            handedOut += n;
        }
        if (pipeline.Pending() == 0) std::rethrow_exception(readError);
        const TBlockJob& job = pipeline.Collect();
        if (job.Status != TBlockStatus::Done)
            throw EArchiverCompress(Messages().CouldNotCompressBlock);
        const std::uint16_t segment = Header.Segment;
        WriteStoredBlock(job.InSize, job.Compressed, job.Crc, job.Result, job.ResultSize);
        FinishBlock(segment, done);
        done += job.InSize;
    }
}

bool TCustomArchiver::EncryptsNewEntries() {
    return Header.Has(afCrypted) || Options().Contains(TOption::oEncryptFiles);
}

namespace {

// The bytes of a file of at most `most` bytes (not empty), or -1.
std::int32_t ReadSmallFile(const std::string& path, std::uint8_t* buffer, std::int32_t most) {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat st {};
    // The size first: a larger file ends a run of packed files at every try.
    if (!fd.IsValid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > most ||
        st.st_size == 0)
        return -1;
    std::int32_t done = 0;
    for (;;) {
        const ssize_t n =
            ::read(fd.Get(), buffer + done, static_cast<std::size_t>(most + 1 - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::int32_t>(n);
        if (done > most) return -1;
    }
    return done > 0 ? done : -1;
}

} // namespace

// Files of one block gain nothing from the workers one by one; a run of them
// in a folder is packed ahead, while the files before are written. Nothing
// of this shows: a packed file is written only when its size and every
// setting the packing used are still those of the moment it is stored, and
// the key must already be known, so prompts and events stay where they were.
void TCustomArchiver::PackAhead(const std::vector<std::string>& files, std::size_t current) {
    while (!packedAhead_.empty() && packedAhead_.front().Index < current)
        DropFirstPackedAhead();
    if (packedAhead_.empty()) packingPipeline_ = BlockPipeline();
    TBlockPipeline* pipeline = packingPipeline_;
    if (pipeline == nullptr) return;
    const bool encrypted = EncryptsNewEntries();
    if (encrypted && cryptKey_.empty()) return;
    std::size_t next = packedAhead_.empty() ? current : packedAhead_.back().Index + 1;
    for (; next < files.size() && !pipeline->Full(); ++next) {
        TBlockJob& job = pipeline->Next();
        // The buffer holds a block size; one byte more tells a larger file.
        const std::int32_t n = ReadSmallFile(
            files[next], job.In.data(),
            std::min<std::int32_t>(Header.BlockSize, static_cast<std::int32_t>(job.In.size()) - 1));
        if (n < 0) break; // a larger file (or one that fails) ends the run
        job.PreparePack(n, DeflateLevel(), Header.Has(afCompressed), encrypted, cryptKey_);
        pipeline->Submit();
        packedAhead_.push_back({next, files[next]});
    }
}

void TCustomArchiver::DropFirstPackedAhead() {
    packingPipeline_->Collect();
    packedAhead_.erase(packedAhead_.begin());
}

void TCustomArchiver::DropPackedAhead() noexcept {
    while (!packedAhead_.empty())
        DropFirstPackedAhead();
}

bool TCustomArchiver::WritePackedAhead(const std::string& path) {
    if (packedAhead_.empty()) return false;
    if (packedAhead_.front().Path != path) {
        DropPackedAhead();
        return false;
    }
    packedAhead_.erase(packedAhead_.begin());
    const TBlockJob& job = packingPipeline_->Collect();
    const bool encrypted = currentEntry_.Has(efCrypted);
    if (job.InSize != currentEntry_.Size || job.Level != DeflateLevel() ||
        job.CompressArchive != Header.Has(afCompressed) || job.Encrypted != encrypted ||
        (encrypted && job.Key != cryptKey_)) {
        DropPackedAhead();
        return false;
    }
    if (job.Status != TBlockStatus::Done) throw EArchiverCompress(Messages().CouldNotCompressBlock);
    const std::uint16_t segment = Header.Segment;
    WriteStoredBlock(job.InSize, job.Compressed, job.Crc, job.Result, job.ResultSize);
    FinishBlock(segment, 0);
    return true;
}
