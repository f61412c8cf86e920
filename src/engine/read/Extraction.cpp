// Extracting and checking entries: the walk, destinations and the overwrite
// decision; read/EntryWriting.cpp puts each entry on disk.
#include "engine/Exceptions.h"
#include "engine/StoredNames.h"
#include "engine/TextFormat.h"
#include "engine/codec/BlockPipeline.h"
#include "engine/read/CustomExtractor.h"
#include "engine/read/ExtractionRun.h"
#include "platform/DateTime.h"
#include "platform/FileInfo.h"
#include "platform/MemoryStream.h"
#include "platform/NativePath.h"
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
        RunExtraction(
            WithoutTrailingSlash(extractPath_),
            [this] {
                int index = 0;
                WalkArchive([&] {
                    std::string destPath;
                    const bool accept = AcceptedForExtraction(index++, destPath);
                    if (accept)
                        ExtractToFile(DestinationOfFileName(WithoutTrailingSlash(destPath),
                                                            ExtractFileName(currentEntry_.Name)));
                    else
                        SkipEntry();
                    CollectPublished(false);
                });
            },
            true);
    });
}

void TCustomExtractor::ExtractEntry(std::uint16_t segment, std::int64_t offset, std::int64_t size) {
    if (CheckBusy()) return;
    if (extractPath_.empty()) throw EArchiver(Messages().NeedExtractPath);
    EnsureOpen();
    GoToSegment(segment);
    SeekToEntry(offset);
    const std::string dest =
        DestinationOfFileName(GetDestPath(currentEntry_), ExtractFileName(currentEntry_.Name));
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
        // Below the destination folder its names are made safely; a file the
        // caller names elsewhere goes where the caller said.
        const std::string root = WithoutTrailingSlash(extractPath_);
        RunExtraction(IsPathBelow(root, destFileName) ? root : NativeFolderOf(destFileName), [&] {
            EnsureOpen();
            if (total_ == 0) total_ = size;
            GoToSegment(segment);
            SeekToEntry(offset);
            ExtractToFile(destFileName);
        });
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
            // Formatted only for a display or a log that is kept: it costs as
            // much as a small entry.
            if (OnDisplayMessage)
                DisplayMessage(Format(Messages().CheckingFile, {ExtractFileName(e.Name), e.Size}));
            if (OnAddToLog) AddToLog(Format(Messages().CheckingFile, {e.Name, e.Size}));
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

void TCustomExtractor::RunExtraction(const std::string& root, const std::function<void()>& body,
                                     bool publishLater) {
    TExtractionRun run{
        TDiskOutput(
            root, [this](const std::string& path, int error) { CannotCreate(path, error); },
            [this](const std::string& path) {
                Notice(Format(Messages().RemovedLeftover, {path}));
            }),
        {},
        ProcessUmask(),
        KeepsAllPermissions(),
        false,
        publishLater,
        std::make_shared<const std::string>(Messages().CannotWriteFile)};
    // A solid archive's inner archive is unpacked in a run of its own inside another.
    TExtractionRun* const outer = std::exchange(extraction_, &run);
    const struct TRestore {
        TExtractionRun*& Current;
        TExtractionRun* Outer;
        ~TRestore() { Current = Outer; }
    } restore{extraction_, outer};
    body();
    CollectPublished(true);
    MakePendingLinks();
    run.Disk.SetFolderModes([this](const std::string& path, int error) {
        ReportProblem(path, Format(Messages().PermissionsNotSet, {std::strerror(error)}));
    });
}

TExtractionRun& TCustomExtractor::Run() {
    return *extraction_;
}

TCustomExtractor::TDecision TCustomExtractor::Decide(const std::string& dest,
                                                     const struct stat* existing) {
    const auto newer = [&] {
        return DateTimeFromUnix(existing->st_mtim.tv_sec, existing->st_mtim.tv_nsec) <
               currentEntry_.Date;
    };
    switch (restoreAction_) {
    case TRestoreAction::raOverwrite:
        return TDecision::Extract;
    case TRestoreAction::raSkip:
        return existing ? TDecision::Skip : TDecision::Extract;
    case TRestoreAction::raUpdate:
        return !existing || newer() ? TDecision::Extract : TDecision::Skip;
    case TRestoreAction::raAsk:
        return !existing || ConfirmReplace(dest, *existing) ? TDecision::Extract : TDecision::Skip;
    case TRestoreAction::raExistingOnly:
        return existing ? TDecision::Extract : TDecision::Skip;
    case TRestoreAction::raUpdateExisting:
        return existing && newer() ? TDecision::Extract : TDecision::Skip;
    }
    return TDecision::Extract;
}

bool TCustomExtractor::ConfirmReplace(const std::string& dest, const struct stat& existing) {
    if (overwriteAll_) return true;
    PauseTiming();
    const std::int64_t size = S_ISREG(existing.st_mode) ? existing.st_size : -1;
    const int answer = QueryOverwrite(
        ShortenFileName(dest, 50), ShortenFileName(currentEntry_.Name, 50), size,
        currentEntry_.Size, DateTimeFromUnix(existing.st_mtim.tv_sec, existing.st_mtim.tv_nsec),
        currentEntry_.Date);
    ResumeTiming();
    if (answer == idCancel) throw EAbort();
    overwriteAll_ = answer == idYesToAll;
    const bool replace = answer == idYes || overwriteAll_;
    if (replace) confirmedPath_ = dest;
    return replace;
}

void TCustomExtractor::CannotCreate(const std::string& path, int error) {
    throw EArchiverCannotCreate(Format(Messages().CannotCreateFile, {path}) + ": " +
                                std::strerror(error));
}

bool TCustomExtractor::ReplaceLink(const std::string& path, const struct stat& status) {
    // The link itself goes, never what it points to; unless the user said so
    // for this very item, it is told.
    return S_ISLNK(status.st_mode) && confirmedPath_ != path;
}

bool TCustomExtractor::ClearWayForFolder(const std::string& path, const struct stat& status,
                                         const std::string& dest) {
    const bool kept = keptInWay_.contains(path);
    confirmedPath_.clear();
    if (kept || Decide(path, &status) == TDecision::Skip) {
        keptInWay_.insert(path);
        ReportProblem(dest, Format(S_ISLNK(status.st_mode) ? Messages().LinkInTheWayOfFolder
                                                           : Messages().FileInTheWayOfFolder,
                                   {path}));
        return false;
    }
    // Removing needs no right on the item itself, and a link's target stays untouched.
    if (ReplaceLink(path, status)) ReportProblem(path, Messages().LinkReplacedByFolder);
    return true;
}

void TCustomExtractor::AnnounceEntry(const std::string& dest) {
    if (std::exchange(Run().Announced, true)) return;
    if (InState(TState::sUncompressingSolid)) {
        DisplayMessage(Messages().UncompressingSolidArchive);
        AddToLog(Messages().UncompressingSolidArchive);
    } else {
        if (OnDisplayMessage)
            DisplayMessage(
                Format(Messages().ExtractingFile, {NativeNameOf(dest), currentEntry_.Size}));
        if (OnAddToLog) AddToLog(Format(Messages().ExtractingFile, {dest, currentEntry_.Size}));
    }
}

void TCustomExtractor::ExtractToFile(const std::string& dest) {
    const TFileEntry& e = currentEntry_;
    TDiskOutput& disk = Run().Disk;
    confirmedPath_.clear();
    Run().Announced = false;
    const double processedBefore = processed_;
    try {
        // A folder entry is the folder itself; it is never skipped.
        struct stat existing {};
        bool exists = false;
        if (!e.Has(efFolder)) {
            // Where nothing can stand yet the rule is asked again at the create, should
            // something come to stand there; the rules that skip a missing file look now.
            const bool trustMade = restoreAction_ != TRestoreAction::raExistingOnly &&
                                   restoreAction_ != TRestoreAction::raUpdateExisting;
            exists = disk.Look(dest, existing, trustMade);
            if (Decide(dest, exists ? &existing : nullptr) == TDecision::Skip) {
                SkipEntry();
                return;
            }
        }
        const std::string replacing = confirmedPath_;
        AnnounceEntry(dest);
        // Where entries are encrypted one by one, one that is not is told: anyone
        // could read it in the archive.
        if (!e.Has(efFolder) && !e.Has(efCrypted) && Header.Wide() && !Header.Has(afCrypted) &&
            Header.Keys.Cipher != kCipherNone)
            ReportProblem(dest, Messages().EntryNotEncrypted);
        // A stored name without any file name ("", "..", "C:") leads to the
        // folder itself; its file would be written beside the folder.
        if (!e.Has(efFolder) && WithoutTrailingSlash(dest) == WithoutTrailingSlash(extractPath_))
            CannotCreate(dest, EISDIR);
        // Nothing is made for an entry before its key is known to be right.
        VerifyKey();
        const std::optional<TOutputFolder> folder =
            disk.Folder(e.Has(efFolder) ? WithoutTrailingSlash(dest) : NativeFolderOf(dest),
                        [&](const std::string& path, const struct stat& status) {
                            return ClearWayForFolder(path, status, dest);
                        });
        if (!folder || e.Has(efFolder)) {
            // Stored modes are for folders this run made, never for one that was there.
            if (folder && folder->Made && S_ISDIR(UnixModeOf(e.Attributes)))
                disk.KeepFolderMode(dest, RestoredPermissions(UnixModeOf(e.Attributes),
                                                              Run().KeepsAll, Run().Umask));
            SkipEntry();
            return;
        }
        confirmedPath_ = replacing;
        switch (WriteEntryFile(dest, *folder, exists ? &existing : nullptr)) {
        case TWritten::Skipped:
            processed_ = processedBefore;
            SkipEntry();
            return;
        case TWritten::Deferred:
            CheckNextSegment();
            return;
        case TWritten::Written:
            break;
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

bool TCustomExtractor::KeepsAllPermissions() const {
    return samePermissions_ || geteuid() == 0;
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
        const std::span<const std::uint8_t> block = ReadBlock(partEnd);
        DeliverBlock(output, block.data(), static_cast<std::int32_t>(block.size()), start, written);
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
            job.PrepareUnpack(size, BlockCodecOf(Header), compressed, crc, encrypted, keyRing_,
                              limit);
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
