// Extracting and checking entries: destinations, the overwrite decision, and
// writing each file so that an existing one is replaced only once the entry
// came out complete.
#include "engine/ArchiverMisc.h"
#include "engine/BlockPipeline.h"
#include "engine/CustomExtractor.h"
#include "engine/Exceptions.h"
#include "engine/TextFormat.h"
#include "platform/DateTime.h"
#include "platform/FileInfo.h"
#include "platform/MemoryStream.h"
#include "platform/TempFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::string NativeFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string NativeNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The temporary name of a file being extracted, beside it: ".~NAME.PID-K.part",
// with NAME shortened so that the whole fits the folder's limit on names.
std::string PartName(const std::string& dest, int k) {
    const std::string folder = NativeFolderOf(dest);
    const long limit = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    const std::size_t most = limit > 0 ? static_cast<std::size_t>(limit) : 255;
    const std::string suffix = "." + std::to_string(getpid()) + "-" + std::to_string(k) + ".part";
    std::string name = ".~" + NativeNameOf(dest);
    if (name.size() + suffix.size() > most) name.resize(most - suffix.size());
    return (folder.empty() ? "" : folder + "/") + name + suffix;
}

// A file created beside the destination, removed again unless committed.
class TPendingFile {
public:
    explicit TPendingFile(const std::string& dest) {
        for (int k = 0; k < 1000 && !fd_; ++k) {
            path_ = PartName(dest, k);
            fd_ = CreateExclusiveFile(path_);
            error_ = errno;
            if (!fd_ && error_ != EEXIST) break;
        }
        if (!fd_) path_.clear();
    }
    ~TPendingFile() {
        if (!path_.empty()) unlink(path_.c_str());
    }
    TPendingFile(const TPendingFile&) = delete;
    TPendingFile& operator=(const TPendingFile&) = delete;

    bool Valid() const { return !path_.empty(); }
    // Why the file could not be created.
    int Error() const { return error_; }
    const std::string& Path() const { return path_; }
    // Puts the file in place of dest with the given permissions (it was private while
    // incomplete; a temporary copy of this process stays so); it is no longer removed. False
    // with errno set when it cannot.
    bool Commit(const std::string& dest, unsigned permissions) {
        if (IsInProcessTempDir(dest)) permissions &= 0700;
        fchmod(fd_.Get(), static_cast<mode_t>(permissions));
        if (std::rename(path_.c_str(), dest.c_str()) != 0) return false;
        path_.clear();
        return true;
    }

private:
    std::string path_;
    UniqueFd fd_;
    int error_ = 0;
};

// Sets a folder's permissions, never through a link that took its place;
// 0 or the errno of the failure.
int SetFolderPermissions(const std::string& path, unsigned permissions) {
    const UniqueFd fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd || fchmod(fd.Get(), static_cast<mode_t>(permissions)) != 0) return errno;
    return 0;
}

// The longest link target the system takes.
constexpr std::int32_t kLongestLinkTarget = 4096;

// Whether a link target, read from a link `depth` folders below the
// destination, is absolute or climbs out of the destination.
bool LeadsOutside(const std::string& target, int depth) {
    if (target.starts_with('/')) return true;
    std::size_t from = 0;
    while (from <= target.size()) {
        const std::size_t end = std::min(target.find('/', from), target.size());
        const std::string part = target.substr(from, end - from);
        from = end + 1;
        if (part.empty() || part == ".") continue;
        depth += part == ".." ? -1 : 1;
        if (depth < 0) return true;
    }
    return false;
}

// How many folders below root a path lies; 0 when it is not below it.
int DepthBelow(const std::string& root, const std::string& folder) {
    if (root.empty() || !folder.starts_with(root + "/")) return 0;
    int depth = 0;
    std::size_t from = root.size() + 1;
    while (from < folder.size()) {
        const std::size_t end = std::min(folder.find('/', from), folder.size());
        if (end > from && folder.compare(from, end - from, ".") != 0) ++depth;
        from = end + 1;
    }
    return depth;
}

bool IsLink(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

std::string TCustomExtractor::GetDestPath(const TFileEntry& entry) {
    const std::string root = WithoutTrailingSlash(extractPath_);
    if (!Options().Contains(TOption::oRestorePath)) return root;
    // The stored folder always lands below ExtractPath: drives, network
    // prefixes, "." and ".." become nothing or plain folders.
    return DestinationFromStoredName(root, ExtractFilePath(entry.Name));
}

bool TCustomExtractor::AcceptedForExtraction(int index, std::string& destPath) {
    destPath = GetDestPath(currentEntry_);
    bool accept = true;
    if (OnExtractFile) OnExtractFile(*this, currentEntry_, destPath, accept);
    if (OnExtractFileByIndex) OnExtractFileByIndex(*this, index, destPath, accept);
    return accept;
}

void TCustomExtractor::ExtractFiles() {
    if (CheckBusy()) return;
    if (extractPath_.empty()) throw EArchiver(Messages().NeedExtractPath);
    RunOperation(TOperation::opExtract, [this] {
        folderModes_.clear();
        deferFolderModes_ = true;
        run_ = {true, ProcessUmask(), KeepsAllPermissions(), {}};
        const struct TDeferral {
            bool& Flag;
            TRunFacts& Run;
            ~TDeferral() {
                Flag = false;
                Run = {};
            }
        } deferral{deferFolderModes_, run_};
        int index = 0;
        WalkArchive([&] {
            std::string destPath;
            const bool accept = AcceptedForExtraction(index++, destPath);
            if (accept)
                ExtractToFile(DestinationFromStoredName(WithoutTrailingSlash(destPath),
                                                        ExtractFileName(currentEntry_.Name)));
            else
                SkipEntry();
        });
        SetFolderModes();
    });
}

void TCustomExtractor::ExtractEntry(std::uint16_t segment, std::int64_t offset, std::int64_t size) {
    if (CheckBusy()) return;
    if (extractPath_.empty()) throw EArchiver(Messages().NeedExtractPath);
    EnsureOpen();
    GoToSegment(segment);
    SeekToEntry(offset);
    const std::string dest =
        DestinationFromStoredName(GetDestPath(currentEntry_), ExtractFileName(currentEntry_.Name));
    ExtractEntryTo(segment, offset, dest, size);
}

void TCustomExtractor::ExtractEntryTo(std::uint16_t segment, std::int64_t offset,
                                      const std::string& destFileName, std::int64_t size) {
    if (CheckBusy()) return;
    ExtractEntryToCore(segment, offset, destFileName, size);
}

void TCustomExtractor::ExtractEntryToCore(std::uint16_t segment, std::int64_t offset,
                                          const std::string& destFileName, std::int64_t size) {
    RunOperation(TOperation::opExtract, [&] {
        EnsureOpen();
        if (total_ == 0) total_ = size;
        GoToSegment(segment);
        SeekToEntry(offset);
        ExtractToFile(destFileName);
    });
}

void TCustomExtractor::SeekToEntry(std::int64_t offset) {
    // Positions come from records of the archive itself: a damaged one may
    // point anywhere.
    if (offset < GetHeaderSize() || GetArchiveStart() + offset >= EndPosition()) RaiseDamaged();
    stream_->Seek(GetArchiveStart() + offset);
    ReadEntry();
}

void TCustomExtractor::CheckIntegrity() {
    if (CheckBusy()) return;
    RunOperation(TOperation::opCheck, [this] {
        WalkArchive([this] {
            const TFileEntry& e = currentEntry_;
            bool accept = true;
            if (OnCheckFile && !e.Has(efFolder)) OnCheckFile(*this, e, accept);
            if (!accept) {
                SkipEntry();
                return;
            }
            DisplayMessage(Format(Messages().CheckingFile, {ExtractFileName(e.Name), e.Size}));
            AddToLog(Format(Messages().CheckingFile, {e.Name, e.Size}));
            const double processedBefore = processed_;
            if (e.Has(efFolder)) {
                SkipEntry();
                return;
            }
            try {
                VerifyKey();
                ExtractData(nullptr);
                ++filesDone_;
                CheckNextSegment();
            } catch (const EAbort&) {
                throw;
            } catch (const EArchiverWrongKey&) {
                throw;
            } catch (const std::exception& error) {
                RecoverFromEntryError(error, processedBefore);
            }
        });
    });
}

void TCustomExtractor::RecoverFromEntryError(const std::exception& e, double processedBefore) {
    // A segment that could not be opened leaves nothing to go on with.
    if (!stream_) throw;
    if (!HandleError(e)) {
        if (ErrorAction() == TErrorAction::eaAsk || OnError) throw EAbort();
        throw;
    }
    processed_ = processedBefore;
    SkipEntry();
}

TCustomExtractor::TDecision TCustomExtractor::Decide(const std::string& dest) {
    // Overwriting needs no look: the file is made where nothing stands, else replaced.
    if (restoreAction_ == TRestoreAction::raOverwrite) return TDecision::Extract;
    const bool exists = FileExists(dest);
    const auto newer = [&] { return GetFileDateTime(dest) < currentEntry_.Date; };
    switch (restoreAction_) {
    case TRestoreAction::raOverwrite:
        return TDecision::Extract;
    case TRestoreAction::raSkip:
        return exists ? TDecision::Skip : TDecision::Extract;
    case TRestoreAction::raUpdate:
        return !exists || newer() ? TDecision::Extract : TDecision::Skip;
    case TRestoreAction::raAsk:
        return !exists || ConfirmReplace(dest) ? TDecision::Extract : TDecision::Skip;
    case TRestoreAction::raExistingOnly:
        return exists ? TDecision::Extract : TDecision::Skip;
    case TRestoreAction::raUpdateExisting:
        return exists && newer() ? TDecision::Extract : TDecision::Skip;
    }
    return TDecision::Extract;
}

bool TCustomExtractor::ConfirmReplace(const std::string& dest) {
    if (overwriteAll_) return true;
    PauseTiming();
    const int answer = QueryOverwrite(
        ShortenFileName(dest, 50), ShortenFileName(currentEntry_.Name, 50), GetFileSize64(dest),
        currentEntry_.Size, GetFileDateTime(dest), currentEntry_.Date);
    ResumeTiming();
    if (answer == idCancel) throw EAbort();
    overwriteAll_ = answer == idYesToAll;
    const bool replace = answer == idYes || overwriteAll_;
    if (replace) confirmedPath_ = dest;
    return replace;
}

void TCustomExtractor::CannotCreate(const std::string& path, int error) {
    throw EArchiver(Format(Messages().CannotCreateFile, {path}) + ": " + std::strerror(error));
}

bool TCustomExtractor::ReplaceLink(const std::string& path) {
    if (!IsLink(path)) return false;
    // The link itself goes, never what it points to; unless the user said so
    // for this very item, it is told.
    return confirmedPath_ != path;
}

bool TCustomExtractor::ClearWayForFolder(const std::string& path, const std::string& dest) {
    const bool link = IsLink(path);
    const char* what = link ? "a symbolic link" : "a file";
    const bool kept = keptInWay_.contains(path);
    confirmedPath_.clear();
    if (kept || Decide(path) == TDecision::Skip) {
        keptInWay_.insert(path);
        ReportProblem(dest, Format("not extracted: %s stands where the folder %s goes",
                                   {std::string(what), path}));
        return false;
    }
    // Removing needs no right on the item itself, and a link's target stays untouched.
    const bool tell = ReplaceLink(path);
    if (unlink(path.c_str()) != 0) CannotCreate(path, errno);
    if (tell)
        ReportProblem(path, "a symbolic link stood where a folder goes; replaced by the folder");
    return true;
}

bool TCustomExtractor::MakeRealFolders(const std::string& root, const std::string& path,
                                       const std::string& dest) {
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) CannotCreate(root, error.value());
    std::size_t from = root.size();
    while (from < path.size()) {
        const std::size_t end = std::min(path.find('/', from + 1), path.size());
        const std::string current = path.substr(0, end);
        from = end;
        struct stat st {};
        if (lstat(current.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            if (!ClearWayForFolder(current, dest)) return false;
        }
        if (mkdir(current.c_str(), 0777) != 0 && errno != EEXIST) CannotCreate(current, errno);
    }
    return true;
}

void TCustomExtractor::AnnounceEntry(const std::string& dest) {
    if (std::exchange(run_.Announced, true)) return;
    if (InState(TState::sUncompressingSolid)) {
        DisplayMessage(Messages().UncompressingSolidArchive);
        AddToLog(Messages().UncompressingSolidArchive);
    } else {
        DisplayMessage(Format(Messages().ExtractingFile, {NativeNameOf(dest), currentEntry_.Size}));
        AddToLog(Format(Messages().ExtractingFile, {dest, currentEntry_.Size}));
    }
}

void TCustomExtractor::ExtractToFile(const std::string& dest) {
    const TFileEntry& e = currentEntry_;
    // A folder entry is the folder itself; it is never skipped.
    confirmedPath_.clear();
    run_.Announced = false;
    // Most files go where nothing stands: their create says so, without a look before.
    run_.DecideAtCreate = DecidesAtCreate(NativeFolderOf(dest));
    if (!e.Has(efFolder) && !run_.DecideAtCreate && Decide(dest) == TDecision::Skip) {
        SkipEntry();
        return;
    }
    if (!run_.DecideAtCreate) AnnounceEntry(dest);
    const double processedBefore = processed_;
    const std::string replacing = confirmedPath_;
    try {
        const std::string root = WithoutTrailingSlash(extractPath_);
        // A stored name without any file name ("", "..", "C:") leads to the
        // folder itself; its file would be written beside the folder.
        if (!e.Has(efFolder) && WithoutTrailingSlash(dest) == root) CannotCreate(dest, EISDIR);
        // Nothing is made for an entry before its key is known to be right.
        VerifyKey();
        const std::string folder = e.Has(efFolder) ? dest : NativeFolderOf(dest);
        bool placed = true;
        if (!run_.MadeFolder.empty() && folder == run_.MadeFolder && !e.Has(efFolder))
            placed = true; // the folder of the entry before, made real then
        else if (!root.empty() && folder.rfind(root, 0) == 0)
            placed = MakeRealFolders(root, folder, dest);
        else if (!folder.empty())
            CreateDirectories(folder);
        if (!placed || e.Has(efFolder)) {
            if (placed && S_ISDIR(UnixModeOf(e.Attributes)))
                folderModes_.push_back(
                    {dest, RestoredPermissions(UnixModeOf(e.Attributes), KeepsAllPermissions())});
            if (!deferFolderModes_) SetFolderModes();
            SkipEntry();
            return;
        }
        if (run_.Known) run_.MadeFolder = folder;
        confirmedPath_ = replacing;
        if (!WriteEntryFile(dest)) {
            SkipEntry();
            return;
        }
        ++filesDone_;
        if (OnFileExtracted) OnFileExtracted(*this, e, NativeFolderOf(dest) + "/");
        CheckNextSegment();
    } catch (const EAbort&) {
        throw;
    } catch (const EArchiverWrongKey&) {
        AnnounceEntry(dest);
        throw;
    } catch (const std::exception& error) {
        // A failure before the create still follows the entry's line.
        AnnounceEntry(dest);
        RecoverFromEntryError(error, processedBefore);
    }
}

// A link comes back as a link, made beside its place and renamed into it, so
// that nothing already there is written through it.
std::string TCustomExtractor::ReadLinkTarget() {
    const TFileEntry& e = currentEntry_;
    // A link may stand where a folder of a later entry goes: it is looked at again.
    run_.MadeFolder.clear();
    if (e.Size <= 0 || e.Size > kLongestLinkTarget || e.StartOffset != 0) RaiseDamaged();
    TMemoryStream data;
    ExtractData(&data);
    std::string target(data.Bytes().begin(), data.Bytes().end());
    if (target.find('\0') != std::string::npos) RaiseDamaged();
    return target;
}

void TCustomExtractor::WriteLinkEntry(const std::string& dest) {
    const TFileEntry& e = currentEntry_;
    const std::string target = ReadLinkTarget();
    const std::string root = WithoutTrailingSlash(extractPath_);
    if (!outsideLinks_ && LeadsOutside(target, DepthBelow(root, NativeFolderOf(dest)))) {
        ReportProblem(dest, "symbolic link to \"" + target +
                                "\" not extracted: it leads outside the destination folder");
        return;
    }
    std::string part;
    for (int k = 0;; ++k) {
        part = PartName(dest, k);
        if (symlink(target.c_str(), part.c_str()) == 0) break;
        if (errno != EEXIST || k == 999) CannotCreate(dest, errno);
    }
    const timespec times[2] = {{0, UTIME_OMIT}, TimespecFromDateTime(e.Date)};
    utimensat(AT_FDCWD, part.c_str(), times, AT_SYMLINK_NOFOLLOW);
    if (std::rename(part.c_str(), dest.c_str()) != 0) {
        const int error = errno;
        unlink(part.c_str());
        CannotCreate(dest, error);
    }
}

// Folders get their modes once everything is written: a folder without write
// permission is filled first, whatever the order of the entries.
void TCustomExtractor::SetFolderModes() {
    std::vector<TFolderMode> modes;
    modes.swap(folderModes_);
    for (auto mode = modes.rbegin(); mode != modes.rend(); ++mode)
        if (const int error = SetFolderPermissions(mode->Path, mode->Permissions))
            ReportProblem(mode->Path,
                          std::string("its permissions could not be set: ") + std::strerror(error));
}

bool TCustomExtractor::KeepsAllPermissions() const {
    return samePermissions_ || geteuid() == 0;
}

bool TCustomExtractor::WriteEntryFile(const std::string& dest) {
    const TFileEntry& e = currentEntry_;
    const unsigned mode = UnixModeOf(e.Attributes);
    if (S_ISLNK(mode)) {
        WriteLinkEntry(dest);
        return true;
    }
    const bool unixMode = S_ISREG(mode);
    unsigned permissions =
        unixMode ? PermissionsOf(mode) : (run_.Known ? 0666u & ~run_.Umask : NewFileMode());
    // Only a regular file can hold the earlier parts: a link standing there
    // is replaced like any other existing item, never written through.
    struct stat st {};
    const bool continuation =
        e.StartOffset != 0 && lstat(dest.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (continuation) {
        // A later part of a split file goes into the file holding the earlier ones.
        std::unique_ptr<TFileStream> output;
        try {
            output = std::make_unique<TFileStream>(dest, TFileMode::OpenReadWrite);
        } catch (const EStreamError& error) {
            throw EArchiver(error.what());
        }
        ExtractData(output.get());
        // The last part ends the file: whatever lay behind it was another file's.
        if (e.Has(efFinalPart)) output->Truncate();
        output->Flush();
        if (unixMode && e.Has(efFinalPart)) chmod(dest.c_str(), static_cast<mode_t>(permissions));
    } else {
        // The owner writes the later parts of a split file: its mode comes with the last.
        if (unixMode && !e.Has(efFinalPart)) permissions |= S_IWUSR;
        // Without a stored mode the read-only bit keeps its meaning.
        if (!unixMode && (e.Attributes & faReadOnly) != 0)
            permissions &= ~static_cast<unsigned>(S_IWUSR | S_IWGRP | S_IWOTH);
        const TNewFile created = WriteNewFile(dest, permissions);
        if (created != TNewFile::Replace) return created == TNewFile::Written;
        TPendingFile pending(dest);
        if (!pending.Valid()) CannotCreate(dest, pending.Error());
        {
            TFileStream output(pending.Path(), TFileMode::OpenReadWrite);
            ExtractData(&output);
            output.Flush();
        }
        SetFileDateTime(pending.Path(), e.Date);
        const bool tell = ReplaceLink(dest);
        if (!pending.Commit(dest, permissions)) CannotCreate(dest, errno);
        if (tell) ReportProblem(dest, "a symbolic link stood here; replaced by the extracted file");
    }
    SetFileDateTime(dest, e.Date);
    // Without a stored mode the read-only bit keeps its meaning.
    if (!unixMode && (e.Attributes & faReadOnly) != 0) SetReadOnly(dest, true);
    return true;
}

void TCustomExtractor::ExtractData(TStream* output) {
    TStateGuard extracting(*this, TState::sExtractingFile);
    // The parts follow each other from the start of the file; a segment read
    // alone begins where its part does.
    const bool single = Options().Contains(TOption::oOpenSingleSegment);
    const std::int64_t start = single ? currentEntry_.StartOffset : 0;
    if (currentEntry_.StartOffset != start) RaiseDamaged();
    if (output != nullptr) output->Seek(start);
    std::int64_t written = 0;
    for (;;) {
        const std::int64_t partEnd = stream_->Position() + currentEntry_.SegmentCompressedSize;
        // A part of one block gains nothing from the workers.
        TBlockPipeline* pipeline =
            currentEntry_.SegmentCompressedSize > Header.BlockSize ? BlockPipeline() : nullptr;
        if (pipeline != nullptr)
            ReadPartInParallel(output, partEnd, start, written, *pipeline);
        else
            ReadPartOneByOne(output, partEnd, start, written);
        if (currentEntry_.Has(efFinalPart) || single) break;
        if (!CheckNextSegment() || currentEntry_.StartOffset != start + written) RaiseDamaged();
    }
    // Blocks that hold less than the entry's size are damage too.
    if (!single && written != currentEntry_.Size) RaiseDamaged();
}

void TCustomExtractor::DeliverBlock(TStream* output, const std::uint8_t* data, std::int32_t n,
                                    std::int64_t start, std::int64_t& written) {
    written += n;
    if (start + written > currentEntry_.Size) RaiseDamaged();
    if (output != nullptr) output->WriteBuffer(data, static_cast<std::size_t>(n));
    UpdateProgress();
}

void TCustomExtractor::ReadPartOneByOne(TStream* output, std::int64_t partEnd, std::int64_t start,
                                        std::int64_t& written) {
    nextBlockIndex_ = (start + written) / Header.BlockSize;
    while (stream_->Position() < partEnd) {
        const std::int32_t n = ReadBlock(partEnd);
        DeliverBlock(output, workBuffer_.data(), n, start, written);
    }
}

// The caller's thread reads ahead while the workers check and unpack the
// blocks, and passes them on in order. The key prompt, every event and every
// error come exactly where the one-by-one loop has them: a block that cannot
// be read raises its error once the blocks before it are passed on.
void TCustomExtractor::ReadPartInParallel(TStream* output, std::int64_t partEnd, std::int64_t start,
                                          std::int64_t& written, TBlockPipeline& pipeline) {
    TPipelineDrain drain(pipeline);
    const bool encrypted = currentEntry_.Has(efCrypted);
    const std::int32_t limit = UncompressLimit(pipeline.BufferSize());
    std::exception_ptr readError;
    std::int64_t blockIndex = (start + written) / Header.BlockSize;
    for (;;) {
        while (!readError && stream_->Position() < partEnd && !pipeline.Full()) {
            TBlockJob& job = pipeline.Next();
            bool compressed = false;
            std::uint32_t crc = 0;
            std::int32_t size = 0;
            try {
                size = ReadStoredBlock(partEnd, job.In, compressed, crc);
            } catch (...) {
                readError = std::current_exception();
                break;
            }
            if (encrypted) CheckKey();
            job.PrepareUnpack(size, compressed, crc, encrypted, keyRing_, limit);
            PlaceUnpackJob(job, blockIndex++, partEnd);
            pipeline.Submit();
        }
        if (pipeline.Pending() == 0) {
            if (readError) std::rethrow_exception(readError);
            return;
        }
        const TBlockJob& job = pipeline.Collect();
        processed_ += static_cast<double>(job.InSize) + 8;
        RaiseBlockError(job.Status);
        DeliverBlock(output, job.Result, job.ResultSize, start, written);
    }
}
