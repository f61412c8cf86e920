// Adding files and folder trees: every accepted file becomes a new entry
// appended after the existing ones, and the header on disk is complete after
// each file, so an interruption loses at most the file being written.
#include "engine/Exceptions.h"
#include "engine/Masks.h"
#include "engine/StoredNames.h"
#include "engine/TextFormat.h"
#include "engine/codec/BlockPipeline.h"
#include "engine/write/CustomArchiver.h"
#include "platform/FileInfo.h"
#include "platform/FolderWalk.h"
#include "platform/MemoryStream.h"
#include "platform/NativePath.h"
#include "platform/TempFiles.h"
#include "platform/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemReason(int error) {
    return std::strerror(error);
}

// Clears the name an AddFiles item is stored under once it is added, also
// when adding it fails.
class TStoredAsEnd {
public:
    explicit TStoredAsEnd(std::optional<std::string>& storedAs) : storedAs_(storedAs) {}
    ~TStoredAsEnd() { storedAs_.reset(); }
    TStoredAsEnd(const TStoredAsEnd&) = delete;
    TStoredAsEnd& operator=(const TStoredAsEnd&) = delete;

private:
    std::optional<std::string>& storedAs_;
};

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
    std::vector<TAddItem> items;
    items.reserve(list.size());
    for (const std::string& path : list)
        items.push_back({path, std::nullopt});
    AddFiles(items);
}

void TCustomArchiver::AddFiles(const std::vector<TAddItem>& items) {
    if (CheckBusy()) return;
    RunAdding([&] { AddFilesCore(items); });
}

void TCustomArchiver::AddFilesCore(const std::vector<TAddItem>& items) {
    BeginAddingRun();
    RunOperation(TOperation::opAdd, [&] {
        EnsureOpen();
        // Folders are measured as they are walked (TTreeEstimate).
        const bool estimating = total_ == 0 && !estimate_.Active();
        if (estimating) {
            double known = 0;
            for (const auto& [item, storedAs] : items)
                if (!IsDirectory(WithoutTrailingSlash(item)))
                    known += static_cast<double>(std::max<std::int64_t>(GetFileSize64(item), 0));
            estimate_.Begin(known);
            SetEstimatedTotal();
        }
        const TEstimateEnd ending(*this, estimating);
        // Each item reports what could not be added; the rest go on. A link named
        // is stored as a link, as tar does, unless it is to be followed (a trailing
        // "/" follows it too).
        for (const auto& [item, storedAs] : items) {
            storedAs_ = storedAs;
            const TStoredAsEnd storedAsEnd(storedAs_);
            if (!dereference_ && item == WithoutTrailingSlash(item) && IsSymbolicLink(item)) {
                AddLink(AT_FDCWD, item, item);
            } else if (IsDirectory(WithoutTrailingSlash(item))) {
                AddDirectoryCore(item);
            } else {
                const double before = processed_;
                AddFileCore(item);
                if (estimating) estimate_.KnownTaken(processed_ - before);
            }
        }
        if (estimating) EndEstimate();
    });
}

void TCustomArchiver::BeginAddingRun() {
    if (IsBusy()) return;
    namesAdded_.clear();
    ownFiles_ = {};
}

void TCustomArchiver::PrepareEntry(const std::string& path, const struct stat& status) {
    const bool known = status.st_mode != 0;
    currentEntry_ = TFileEntry{};
    currentEntry_.Name = GetStoredName(path);
    if (known) {
        currentEntry_.Date = DateTimeFromUnix(status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
        currentEntry_.Attributes = StoredAttributesOf(status, path);
    }
    currentEntry_.Size = std::max<std::int64_t>(S_ISREG(status.st_mode) ? status.st_size : 0, 0);
    currentEntry_.Segment = Header.Segment;
    currentEntry_.EntryFlags = NativeNameOf(path) == "." ? efFolder | efFinalPart : efFile;
    if (currentEntry_.Has(efFolder)) currentEntry_.Size = 0;
}

// A file named by the caller: a final symbolic link is followed.
bool TCustomArchiver::AddFileCore(const std::string& path) {
    if (NativeNameOf(path) == ".") {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) {
            ReportProblem(path, SystemReason(errno));
            return false;
        }
        AddFolderEntryAt(path, status);
        return true;
    }
    BeginAddingRun();
    return AddSource({AT_FDCWD, path, path, false});
}

void TCustomArchiver::AddFolderEntryAt(const std::string& path, const struct stat& status) {
    RunOperation(TOperation::opAdd, [&] {
        EnsureOpen();
        CheckReadOnly();
        LocateEnd();
        PrepareEntry(path, status);
        if (AcceptedByAddMode(path)) AddFolderEntry(path);
    });
}

bool TCustomArchiver::AddSource(const TSource& s) {
    bool result = true;
    RunOperation(TOperation::opAdd, [&] {
        EnsureOpen();
        CheckReadOnly();
        TSourceFile source;
        struct stat packed {};
        UniqueFd packedFile = TakePackedFile(s, packed);
        const TSourceFile::TOutcome outcome =
            packedFile ? source.Adopt(std::move(packedFile), packed)
                       : source.Open(s.Folder, s.Name, !s.Listed, s.Listed);
        if (outcome == TSourceFile::TOutcome::Missing) {
            const std::string reason = SystemReason(source.Error());
            ReportProblem(s.Path,
                          s.Listed ? Format(Messages().RemovedBeforeRead, {reason}) : reason);
            result = false;
            return;
        }
        if (outcome == TSourceFile::TOutcome::Opened && IsOwnFile(source.Status())) {
            result = false; // the archive never adds itself
            return;
        }
        LocateEnd();
        if (EncryptsNewEntries()) CheckKeyForNewEntries();
        PrepareEntry(s.Path, source.Status());
        if (total_ == 0) total_ = currentEntry_.Size;
        // A file named by the caller is in the estimate already, by its size.
        if (estimate_.Active()) SetEstimatedTotal(startDirectory_.empty() ? 0 : currentEntry_.Size);
        bool accept = true;
        const bool solid = InState(TState::sCompressingSolid);
        if (OnAddFile && !solid) OnAddFile(*this, currentEntry_, accept);
        if (accept) accept = AcceptedByAddMode(s.Path);
        const TFileStamp stamp = TFileStamp::Of(source.Status());
        const std::string destination = DestinationFromStoredName("", currentEntry_.Name);
        if (!accept || (!solid && NameTakenByAnother(s.Path, stamp, destination))) {
            processed_ += currentEntry_.Size;
            UpdateProgress();
            return;
        }
        if (!solid) AnnounceAdding(s.Path);
        // Outside the undoing of this file: what waits is settled first.
        BeginStoredEntry();
        const TFileStart start = MarkFileStart();
        try {
            if (outcome != TSourceFile::TOutcome::Opened)
                throw EArchiver(CannotOpenReason(s, source));
            HoldSizeInFormat(source.Status().st_size, s.Path);
            sourceStamp_ = stamp;
            StoreFile(source, s.Path);
            NoteStoredForAddMode();
        } catch (const std::exception& error) {
            // The archive stays exactly as it was before this file, across
            // every segment the file reached.
            RollBackFile(start);
            // Packing a solid archive back fails as a whole, for its own reason.
            if (dynamic_cast<const EAbort*>(&error) != nullptr ||
                InState(TState::sCompressingSolid))
                throw;
            if (!HandleError(error)) {
                if (ErrorAction() == TErrorAction::eaAsk || OnError) throw EAbort();
                throw;
            }
            return;
        }
        namesAdded_.emplace(destination, stamp.Id());
        // What is stored is whole and tests clean, but it is not the file as
        // it is now, nor perhaps as it ever was.
        if (source.ChangedSinceOpen())
            ReportProblem(s.Path, source.EndedEarly() ? Messages().ShrankWhileRead
                                                      : Messages().ChangedWhileRead);
    });
    return result;
}

// A symbolic link is stored as itself: its target's text is the entry's data
// and the link type is in its mode bits. It is never followed.
bool TCustomArchiver::AddLink(int folder, const std::string& name, const std::string& path) {
    bool result = false;
    RunOperation(TOperation::opAdd, [&] {
        EnsureOpen();
        CheckReadOnly();
        struct stat status {};
        if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            ReportProblem(path, Format(Messages().RemovedBeforeRead, {SystemReason(errno)}));
            return;
        }
        const std::string target = LinkTargetAt(folder, name);
        if (!S_ISLNK(status.st_mode) || target.empty()) {
            ReportProblem(path, Messages().LinkChangedBeforeRead);
            return;
        }
        LocateEnd();
        if (EncryptsNewEntries()) CheckKeyForNewEntries();
        PrepareEntry(path, status);
        currentEntry_.Size = static_cast<std::int64_t>(target.size());
        bool accept = true;
        const bool solid = InState(TState::sCompressingSolid);
        if (OnAddFile && !solid) OnAddFile(*this, currentEntry_, accept);
        if (accept) accept = AcceptedByAddMode(path);
        const std::string destination = DestinationFromStoredName("", currentEntry_.Name);
        if (!accept || (!solid && NameTakenByAnother(path, TFileStamp::Of(status), destination)))
            return;
        if (!solid) AnnounceAdding(path);
        TMemoryStream data(std::vector<std::uint8_t>(target.begin(), target.end()));
        sourceStamp_ = TFileStamp::Of(status);
        BeginStoredEntry();
        StoreFile(data, path);
        NoteStoredForAddMode();
        namesAdded_.emplace(destination, TFileStamp::Of(status).Id());
        result = true;
    });
    return result;
}

void TCustomArchiver::AnnounceAdding(const std::string& path) {
    const double size = currentEntry_.Size;
    // Formatted only for a display or a log that is kept: for a small file it
    // costs about as much as storing it.
    if (OnDisplayMessage) DisplayMessage(Format(Messages().AddingFile, {NativeNameOf(path), size}));
    if (OnAddToLog) AddToLog(Format(Messages().AddingFile, {path, size}));
}

void TCustomArchiver::AddFolderEntry(const std::string& path) {
    if (replacing_.Holding) BeginStoredEntry();
    CutTail();
    WriteEntry();
    Header.EndOffset = stream_->Position() - GetArchiveStart();
    Header.ArchiveInfo.FileCount += 1;
    Header.SegmentInfo.FileCount += 1;
    modified_ = true;
    if (replacing_.Holding) {
        FinishStoredEntry(path, false);
        return;
    }
    WriteHeader();
    AddToDirectory(currentEntry_);
}

void TCustomArchiver::StoreFile(TStream& source, const std::string& path) {
    if (Header.Wide()) FillRandom(&currentEntry_.EntryID, sizeof currentEntry_.EntryID);
    CutTail();
    WriteEntry();
    firstPartSegment_ = currentEntry_.Segment;
    firstPartOffset_ = currentEntry_.Offset;
    WriteData(source);
    Header.EndOffset = stream_->Position() - GetArchiveStart();
    currentEntry_.EntryFlags |= efFinalPart;
    stream_->Seek(GetArchiveStart() + currentEntry_.Offset);
    WriteEntryAtOffset();
    ++filesDone_;
    Header.ArchiveInfo.FileCount += 1;
    Header.SegmentInfo.FileCount += 1;
    Header.ArchiveInfo.Size += currentEntry_.Size;
    Header.ArchiveInfo.CompressedSize += currentEntry_.CompressedSize;
    archiveTotal_ += currentEntry_.CompressedSize;
    const bool wait = HeaderMayWait();
    if (!wait) WriteHeader();
    WriteDeferredHeader();
    modified_ = true;
    // The directory and the events address a file by its first part.
    currentEntry_.Segment = firstPartSegment_;
    currentEntry_.Offset = firstPartOffset_;
    FinishStoredEntry(path, !wait);
}

void TCustomArchiver::WriteData(TStream& source) {
    TStateGuard writing(*this, TState::sWritingFile);
    if (EncryptsNewEntries()) currentEntry_.EntryFlags |= efCrypted;
    currentEntry_.CompressedSize = 0;
    entryPacked_ = 0;
    if (WritePackedAhead()) return;
    // A file of one block gains nothing from the workers.
    TBlockPipeline* pipeline = currentEntry_.Size > Header.BlockSize ? BlockPipeline() : nullptr;
    if (pipeline != nullptr)
        WriteBlocksInParallel(source, *pipeline);
    else
        WriteBlocksOneByOne(source);
}

void TCustomArchiver::FinishBlock(std::uint16_t segmentBefore, std::int64_t startOffset) {
    if (Header.Segment != segmentBefore) currentEntry_.StartOffset = startOffset;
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
    const TBlockCoding coding = BlockCoding();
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
            job.PreparePack(n, coding, compressArchive, encrypted ? &keyRing_ : nullptr);
            PlacePackJob(job, handedOut);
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
