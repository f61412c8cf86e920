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

std::string WithSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string SystemReason(int error) {
    return std::strerror(error);
}

std::string LinkText(const std::string& target) {
    return "symbolic link to \"" + target + "\"";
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

bool TCustomArchiver::AddDirectoryCore(const std::string& folder) {
    BeginAddingRun();
    bool result = false;
    RunOperation(TOperation::opAdd, [&] {
        EnsureOpen();
        const std::string plain = WithoutTrailingSlash(folder);
        TOpenFolder top;
        if (const int error = top.Open(AT_FDCWD, plain, true)) {
            ReportProblem(plain, SystemReason(error));
            return;
        }
        // Absolute, so that the stored names can keep the starting folder's name.
        startDirectory_ = WithSlash(std::filesystem::absolute(plain).lexically_normal().string());
        const bool estimating = total_ == 0 && !estimate_.Active();
        if (estimating) estimate_.Begin(0);
        const TEstimateEnd ending(*this, estimating);
        try {
            AddFolderContents("", top);
        } catch (...) {
            startDirectory_.clear();
            throw;
        }
        startDirectory_.clear();
        if (estimating) EndEstimate();
        result = true;
    });
    return result;
}

// The tree is walked through open folder handles, so that paths longer than
// the system's limit are stored as well, and every item is looked at once.
void TCustomArchiver::AddFolderContents(const std::string& sub, const TOpenFolder& folder) {
    const std::string dir = startDirectory_ + sub;
    std::vector<TFolderItem> items;
    if (const int error = folder.List(items)) {
        // Never stored as an empty folder: its contents are unknown.
        estimate_.FolderLeftOut();
        ReportProblem(WithoutTrailingSlash(dir), SystemReason(error));
        return;
    }
    const bool recurse = Options().Contains(TOption::oRecurseFolders);
    std::vector<std::string> files;
    std::vector<bool> listed; // false: a link followed to its file
    std::vector<std::string> folders;
    std::vector<std::string> links;
    for (const TFolderItem& item : items) {
        const bool wanted = MatchesFileMask(item.Name, Filter());
        if (item.Kind != TItemKind::Folder && !Selected(dir + item.Name, false)) continue;
        switch (item.Kind) {
        case TItemKind::Folder:
            folders.push_back(item.Name);
            break;
        case TItemKind::Link:
            if (!dereference_) {
                if (wanted) links.push_back(item.Name);
            } else if (TakeLinkAsFile(folder, item.Name, dir + item.Name, wanted, recurse)) {
                files.push_back(item.Name);
                listed.push_back(false);
            }
            break;
        case TItemKind::Special:
            if (wanted) ReportSpecialFile(folder, item.Name, dir + item.Name);
            break;
        case TItemKind::File:
        case TItemKind::Unknown: // gone meanwhile: adding it reports that
            if (wanted) {
                files.push_back(item.Name);
                listed.push_back(true);
            }
            break;
        }
    }
    if (estimate_.Active()) {
        estimate_.FolderListed(files.size() + links.size(), recurse ? folders.size() : 0);
        SetEstimatedTotal();
    }
    bool empty = true;
    {
        TPackAheadGuard packing(*this);
        for (std::size_t i = 0; i < files.size(); ++i) {
            PackAhead(folder.Fd(), dir, files, i);
            // A file that is gone, or the archive itself, leaves the folder empty.
            if (AddSource({folder.Fd(), files[i], dir + files[i], listed[i]})) empty = false;
            TakenForEstimate();
        }
    }
    for (const std::string& name : links) {
        if (AddLink(folder.Fd(), name, dir + name)) empty = false;
        TakenForEstimate();
    }
    if (recurse)
        for (const std::string& name : folders) {
            if (!Selected(dir + name, true)) {
                estimate_.FolderLeftOut();
                continue;
            }
            empty = false;
            TOpenFolder child;
            // Not through a link that took the folder's place since it was listed.
            if (const int error = child.Open(folder.Fd(), name, false)) {
                estimate_.FolderLeftOut();
                ReportProblem(dir + name, SystemReason(error));
            } else if (IsProcessTempDir(child.Status())) {
                // This run's own temporary files (a solid archive's inner one).
                estimate_.FolderLeftOut();
            } else {
                AddFolderContents(sub + name + "/", child);
            }
        }
    if (empty ? Options().Contains(TOption::oStoreEmptyFolders) : NeedsModeEntry(sub, folder))
        AddFolderEntryAt(dir + ".", folder.Status());
}

void TCustomArchiver::TakenForEstimate() {
    if (!estimate_.Active()) return;
    estimate_.FileTaken();
    SetEstimatedTotal();
}

// The file being stored counts with its own size once it is known.
void TCustomArchiver::SetEstimatedTotal(double current) {
    total_ = estimate_.Total(processed_, current);
}

// A folder with content gets an entry of its own only for a mode that
// extraction would not give it anyway; it comes after the content, so that
// a folder without write permission can still be filled first. The starting
// folder has one only when its name is stored: else its entry would name the
// destination itself.
bool TCustomArchiver::NeedsModeEntry(const std::string& sub, const TOpenFolder& folder) const {
    if (!storedAs_ && pathStorage_ == TPathStorage::psNone) return false;
    const bool startNamed =
        storedAs_ ? !storedAs_->empty() : Options().Contains(TOption::oIncludeStartingDirectory);
    if (sub.empty() && !startNamed) return false;
    return (folder.Status().st_mode & 07777) != 0755;
}

bool TCustomArchiver::TakeLinkAsFile(const TOpenFolder& folder, const std::string& name,
                                     const std::string& path, bool fileWanted, bool folderWanted) {
    if (!fileWanted && !folderWanted) return false;
    const std::string link = LinkText(LinkTargetAt(folder.Fd(), name));
    struct stat target {};
    if (::fstatat(folder.Fd(), name.c_str(), &target, 0) != 0) {
        if (fileWanted) ReportProblem(path, link + ": " + SystemReason(errno) + "; not stored");
        return false;
    }
    if (S_ISREG(target.st_mode)) return fileWanted;
    if (S_ISDIR(target.st_mode)) {
        if (folderWanted) ReportProblem(path, link + ", a folder: not followed, not stored");
        return false;
    }
    if (fileWanted)
        ReportProblem(path, link + ", a " + FileTypeText(target) + ": not stored (only files are)");
    return false;
}

void TCustomArchiver::ReportSpecialFile(const TOpenFolder& folder, const std::string& name,
                                        const std::string& path) {
    struct stat status {};
    const bool known = ::fstatat(folder.Fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    ReportProblem(path, std::string("a ") + (known ? FileTypeText(status) : "special file") +
                            ": not stored (only files and folders are)");
}

TCustomArchiver::TEstimateEnd::~TEstimateEnd() {
    if (!estimating_) return;
    owner_.estimate_.End();
}

void TCustomArchiver::EndEstimate() {
    // What was estimated is now known.
    total_ = processed_;
    UpdateProgress();
}

bool TCustomArchiver::Selected(const std::string& path, bool folder) {
    bool accept = true;
    if (OnSelectItem)
        OnSelectItem(*this, path, GetStoredName(folder ? path + "/." : path), folder, accept);
    return accept;
}

std::string TCustomArchiver::GetStoredName(const std::string& path) const {
    if (storedAs_) {
        // A folder's content goes below the name given for the folder.
        std::string name = *storedAs_;
        if (!startDirectory_.empty() && path.rfind(startDirectory_, 0) == 0) {
            const std::string below = path.substr(startDirectory_.size());
            name = name.empty() ? below : name + "/" + below;
        }
        return StoredNameFromNative(name.empty() ? NativeNameOf(path) : name);
    }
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
            base = WithoutTrailingSlash(base);
            base.resize(base.rfind('/') + 1); // its parent keeps the folder's own name
        }
        name = path.rfind(base, 0) == 0 ? path.substr(base.size()) : path;
        break;
    }
    }
    return StoredNameFromNative(name);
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

bool TCustomArchiver::IsOwnFile(const struct stat& status) {
    // Packing a solid archive back stores its inner archive, and only that.
    if (InState(TState::sCompressingSolid)) return false;
    const TFileStamp file = TFileStamp::Of(status);
    const std::vector<TFileStamp>& own = OwnFiles();
    return std::any_of(own.begin(), own.end(),
                       [&](const TFileStamp& s) { return s.SameFile(file); });
}

const std::vector<TFileStamp>& TCustomArchiver::OwnFiles() {
    if (ownFiles_.FileName == fileName_ && ownFiles_.Segment == Header.Segment)
        return ownFiles_.Stamps;
    ownFiles_ = {fileName_, Header.Segment, {}};
    const auto take = [this](const std::string& name) {
        struct stat status {};
        if (name.empty() || ::stat(name.c_str(), &status) != 0) return false;
        ownFiles_.Stamps.push_back(TFileStamp::Of(status));
        return true;
    };
    take(fileName_);
    take(lock_.Path());
    std::vector<TArchiveNameParts> sets = {nameParts_};
    if (solid_) {
        take(innerName_);
        sets.push_back(SplitArchiveName(savedFileName_));
    }
    if (!lock_.Path().empty()) sets.push_back(SplitArchiveName(lock_.Path()));
    for (const TArchiveNameParts& parts : sets) {
        // Every segment written so far, and any later one a stopped add left.
        for (int k = 1; k <= std::numeric_limits<std::uint16_t>::max(); ++k)
            if (!take(SegmentFileName(parts, k)) && k >= Header.Segment) break;
        for (int k = 0; k < 3; ++k)
            take(WorkingFileName(SegmentFileName(parts, 1), getpid(), k));
    }
    for (const std::string& name : createdSegments_)
        take(name);
    return ownFiles_.Stamps;
}

bool TCustomArchiver::NameTakenByAnother(const std::string& path, const TFileStamp& file) {
    const auto found = namesAdded_.find(DestinationFromStoredName("", currentEntry_.Name));
    if (found == namesAdded_.end() || found->second.SameFile(file)) return false;
    ReportProblem(path, "not added: another file of this run is already stored as \"" +
                            StoredNameToUtf8(currentEntry_.Name) + "\"");
    return true;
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

std::string TCustomArchiver::CannotOpenReason(const TSource& source, const TSourceFile& file) {
    const std::string cannot = Format(Messages().CannotOpenFile, {source.Path}) + ": ";
    if (file.Error() == 0)
        return cannot + "not a regular file but a " + FileTypeText(file.Status());
    if (S_ISLNK(file.Status().st_mode))
        return cannot + LinkText(LinkTargetAt(source.Folder, source.Name)) + " leads nowhere (" +
               SystemReason(file.Error()) + ")";
    return cannot + SystemReason(file.Error());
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
            ReportProblem(s.Path, SystemReason(source.Error()) +
                                      (s.Listed ? "; it was removed before it could be read" : ""));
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
        if (!accept || (!solid && NameTakenByAnother(s.Path, stamp))) {
            processed_ += currentEntry_.Size;
            UpdateProgress();
            return;
        }
        if (!solid) {
            const double size = currentEntry_.Size;
            DisplayMessage(Format(Messages().AddingFile, {NativeNameOf(s.Path), size}));
            AddToLog(Format(Messages().AddingFile, {s.Path, size}));
        }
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
        namesAdded_.emplace(DestinationFromStoredName("", currentEntry_.Name), stamp);
        // What is stored is whole and tests clean, but it is not the file as
        // it is now, nor perhaps as it ever was.
        if (source.ChangedSinceOpen())
            ReportProblem(s.Path, source.EndedEarly()
                                      ? "changed as we read it: it got shorter, and the missing "
                                        "end was stored as zeros"
                                      : "changed as we read it");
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
            ReportProblem(path, SystemReason(errno) + "; it was removed before it could be read");
            return;
        }
        const std::string target = LinkTargetAt(folder, name);
        if (!S_ISLNK(status.st_mode) || target.empty()) {
            ReportProblem(path, "a symbolic link that changed before it could be read; not stored");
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
        if (!accept || (!solid && NameTakenByAnother(path, TFileStamp::Of(status)))) return;
        if (!solid) {
            const double size = currentEntry_.Size;
            DisplayMessage(Format(Messages().AddingFile, {NativeNameOf(path), size}));
            AddToLog(Format(Messages().AddingFile, {path, size}));
        }
        TMemoryStream data(std::vector<std::uint8_t>(target.begin(), target.end()));
        sourceStamp_ = TFileStamp::Of(status);
        BeginStoredEntry();
        StoreFile(data, path);
        NoteStoredForAddMode();
        namesAdded_.emplace(DestinationFromStoredName("", currentEntry_.Name),
                            TFileStamp::Of(status));
        result = true;
    });
    return result;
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
    WriteData(source, path);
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

void TCustomArchiver::WriteData(TStream& source, const std::string& path) {
    TStateGuard writing(*this, TState::sWritingFile);
    if (EncryptsNewEntries()) currentEntry_.EntryFlags |= efCrypted;
    currentEntry_.CompressedSize = 0;
    entryPacked_ = 0;
    if (WritePackedAhead(path)) return;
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

namespace {

// Below this, a file is packed faster by the caller's thread than handed to a
// worker and collected again.
constexpr std::int32_t kPackedByWorkersFrom = 4096;

// The bytes of a file of at most `most` bytes (not empty) in the open folder,
// or -1, or kOpenedOnly for a file too small for the workers, opened but not
// read; stamp and status tell the file as it was opened, file stays open.
constexpr std::int32_t kOpenedOnly = -2;
std::int32_t ReadSmallFile(int folder, const std::string& name, std::uint8_t* buffer,
                           std::int32_t most, TFileStamp& stamp, UniqueFd& file, struct stat& st) {
    UniqueFd fd(
        ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    // The size first: a larger file ends a run of packed files at every try.
    if (!fd.IsValid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > most ||
        st.st_size == 0)
        return -1;
    if (st.st_size < kPackedByWorkersFrom) {
        stamp = TFileStamp::Of(st);
        file = std::move(fd);
        return kOpenedOnly;
    }
    std::int32_t done = 0;
    for (;;) {
        const auto wanted = static_cast<std::size_t>(most + 1 - done);
        const ssize_t n = ::read(fd.Get(), buffer + done, wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        done += static_cast<std::int32_t>(n);
        if (done > most) return -1;
        // Short of what was asked: the end of a regular file.
        if (static_cast<std::size_t>(n) < wanted) break;
    }
    // A change while it was read shows when it is stored (TakePackedFile).
    if (done != st.st_size) return -1;
    stamp = TFileStamp::Of(st);
    file = std::move(fd);
    return done;
}

} // namespace

// Files of one block gain nothing from the workers one by one; a run of them
// in a folder is packed ahead, while the files before are written. Nothing
// of this shows: a packed file is written only when it is still the file as
// it was packed, and every setting the packing used is still that of the
// moment it is stored, and the key must already be known, so prompts and
// events stay where they were.
void TCustomArchiver::PackAhead(int folder, const std::string& dir,
                                const std::vector<std::string>& names, std::size_t current) {
    while (!packedAhead_.empty() && packedAhead_.front().Index < current)
        DropFirstPackedAhead();
    if (packedAhead_.empty()) packingPipeline_ = BlockPipeline();
    TBlockPipeline* pipeline = packingPipeline_;
    if (pipeline == nullptr) return;
    const bool encrypted = EncryptsNewEntries();
    // A sealed block is bound to its entry, which does not exist yet.
    if (encrypted && (cryptKey_.empty() || Header.Wide())) return;
    std::size_t next = packedAhead_.empty() ? current : packedAhead_.back().Index + 1;
    for (; next < names.size() && !pipeline->Full(); ++next) {
        TBlockJob& job = pipeline->Next();
        TFileStamp stamp;
        UniqueFd file;
        struct stat status {};
        // The buffer holds a block size; one byte more tells a larger file.
        const std::int32_t n = ReadSmallFile(
            folder, names[next], job.In.data(),
            std::min<std::int32_t>(Header.BlockSize, static_cast<std::int32_t>(job.In.size()) - 1),
            stamp, file, status);
        if (n == kOpenedOnly) {
            // Kept open for the caller, who packs it: it ends the run too.
            packedAhead_.push_back(
                {next, dir + names[next], stamp, std::move(file), status, false});
            break;
        }
        if (n < 0) break; // a larger file (or one that fails) ends the run
        job.PreparePack(n, DeflateLevel(), Header.Has(afCompressed), encrypted, cryptKey_);
        pipeline->Submit();
        packedAhead_.push_back({next, dir + names[next], stamp, std::move(file), status, true});
    }
}

void TCustomArchiver::DropFirstPackedAhead() {
    if (packedAhead_.front().Packed) packingPipeline_->Collect();
    packedAhead_.erase(packedAhead_.begin());
}

void TCustomArchiver::DropPackedAhead() noexcept {
    while (!packedAhead_.empty())
        DropFirstPackedAhead();
}

// A file packed ahead is stored from the handle that read it, when it is
// still that file as it was read and still has its name; else it is opened
// again, which tells what became of it.
UniqueFd TCustomArchiver::TakePackedFile(const TSource& source, struct stat& status) {
    if (!source.Listed || packedAhead_.empty() || packedAhead_.front().Path != source.Path ||
        !packedAhead_.front().File)
        return {};
    TPackedAhead& packed = packedAhead_.front();
    struct stat now {};
    // One only opened has just been opened: nothing came between.
    if (packed.Packed && (::fstat(packed.File.Get(), &now) != 0 || now.st_nlink == 0 ||
                          !(TFileStamp::Of(now) == packed.Stamp)))
        return {};
    status = packed.Status;
    return std::move(packed.File);
}

bool TCustomArchiver::WritePackedAhead(const std::string& path) {
    if (packedAhead_.empty()) return false;
    if (packedAhead_.front().Path != path || !(packedAhead_.front().Stamp == sourceStamp_)) {
        DropPackedAhead();
        return false;
    }
    if (!packedAhead_.front().Packed) {
        packedAhead_.erase(packedAhead_.begin());
        return false;
    }
    packedAhead_.erase(packedAhead_.begin());
    const TBlockJob& job = packingPipeline_->Collect();
    const bool encrypted = currentEntry_.Has(efCrypted);
    if (job.InSize != currentEntry_.Size || job.Level != DeflateLevel() ||
        job.CompressArchive != Header.Has(afCompressed) || job.Encrypted != encrypted ||
        (encrypted && (job.Key != cryptKey_ || Header.Wide()))) {
        DropPackedAhead();
        return false;
    }
    if (job.Status != TBlockStatus::Done) throw EArchiverCompress(Messages().CouldNotCompressBlock);
    const std::uint16_t segment = Header.Segment;
    WriteStoredBlock(job.InSize, job.Compressed, job.Crc, job.Result, job.ResultSize);
    FinishBlock(segment, 0);
    return true;
}
