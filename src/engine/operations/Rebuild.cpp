// Deleting entries rebuilds the archive into a working copy, blocks copied
// untouched, and puts the copy in place of the archive only once it is
// complete. Also the archive comment, which only an empty archive can change.
#include "engine/Exceptions.h"
#include "engine/StoredNames.h"
#include "engine/TextFormat.h"
#include "engine/write/CustomArchiver.h"
#include "platform/Drives.h"
#include "platform/FaultInjection.h"
#include "platform/FileInfo.h"
#include "platform/NativePath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

void TCustomArchiver::DeleteFiles() {
    if (CheckBusy()) return;
    if (!OnDeleteFile && !OnDeleteFileByIndex) throw EArchiver(Messages().DeleteFileEventNeeded);
    RunOperation(TOperation::opDelete, [this] {
        EnsureOpen();
        CheckReadOnly();
        if (IsSegmented()) throw EArchiverRefused(Messages().UnableToDeleteFiles);
        GoToFirstSegment();
        total_ = archiveTotal_;
        {
            std::unique_ptr<TCustomArchiver> copy = NewWorkingCopy();
            // The copy takes the archive's header; nothing of a new archive's
            // own (a key, a solid or read-only archive) may happen to it.
            // It never spans: a copy split over segments could not replace the archive.
            copy->SetOptions(Options() - TOption::oMaintainFileDirectory - TOption::oCrypt -
                             TOption::oCreateSolidArchives - TOption::oWriteSFXCode -
                             TOption::oCreateReadOnly + TOption::oNoSpanning);
            copy->SetBlockSize(Header.BlockSize);
            OpenWorkingCopy(*copy);
            try {
                RebuildInto(*copy);
                ReplaceArchiveWith(*copy);
            } catch (...) {
                copy->DeleteArchive();
                if (!stream_) OpenStream();
                throw;
            }
        }
        modified_ = true;
        archiveTotal_ = Header.ArchiveInfo.CompressedSize;
        if (Options().Contains(TOption::oMaintainFileDirectory)) {
            elapsed_ = 0;
            ResumeTiming();
            // Inside this operation: the public Enumerate would refuse as busy.
            EnumerateEntries();
        }
    });
}

void TCustomArchiver::OpenWorkingCopy(TCustomArchiver& copy) {
    // The inner archive of a solid one: the copy has no name and is
    // enciphered too.
    if (sealedFile_) {
        copy.sealedFile_ = std::make_unique<TSealedTempFile>();
        copy.SetFileName(copy.sealedFile_->Path());
        copy.createExclusive_ = true;
        copy.CreateArchive();
        copy.createExclusive_ = false;
        return;
    }
    double totalSpace = 0, freeSpace = 0;
    const std::string target = ReplacedFileName(FileName());
    GetDiskSpace(NativeFolderOf(target), totalSpace, freeSpace);
    copy.SetSFXGenerator(sfxGenerator_);
    copy.createExclusive_ = true;
    try {
        // A self-extracting archive is rebuilt beside itself, under a name
        // that keeps its extension, so that the copy gets the stub in front too.
        if (freeSpace > static_cast<double>(stream_->Size()) || IsExeFile(FileName())) {
            // Never an existing file: a name that is taken is passed over.
            for (int k = 0;; ++k) {
                const std::string name = WorkingFileName(target, getpid(), k);
                if (FileExists(name)) continue;
                copy.SetFileName(name);
                try {
                    copy.Open();
                    break;
                } catch (const EArchiver&) {
                    if (!FileExists(name) || k > 100) throw;
                }
            }
        } else {
            copy.OpenTempArchive();
        }
    } catch (const EStreamError&) {
        // The copy was created but its header could not be written (a full
        // disk): it is ours, and goes.
        copy.DeleteArchive();
        throw;
    }
    copy.createExclusive_ = false;
}

void TCustomArchiver::RebuildInto(TCustomArchiver& copy) {
    DisplayMessage(Messages().DeletingFiles);
    // A replacing add rebuilds what it holds, not what the disk says yet.
    const TArchiveHeader held = Header;
    ReadAndCheckHeader();
    if (replacing_.Holding) Header = held;
    copy.Header = Header;
    // Records and header of an archive encrypted as a whole are sealed for
    // their new places with the archive's key; a tagged directory is tagged
    // anew with it.
    if (TagsDirectory(Header)) DirectoryKey();
    if (SealsRecords(Header) || TagsDirectory(Header)) {
        copy.keyRing_.Share(keyRing_);
        copy.keyVerified_ = keyVerified_;
    }
    copy.Header.ArchiveInfo = {};
    copy.Header.SegmentInfo = {};
    copy.Header.EndOffset = copy.GetHeaderSize();
    copy.stream_->Seek(copy.GetArchiveStart() + copy.Header.EndOffset);
    // Every entry up to EndOffset, even when the header's count is wrong:
    // nothing that is in the archive is lost by a rebuild.
    int index = 0;
    while (stream_->Position() < EndPosition()) {
        DisplayMessage(Messages().DeletingFiles);
        ReadEntry();
        bool accept = false;
        if (!currentEntry_.Has(efFolder)) {
            if (OnDeleteFile) OnDeleteFile(*this, currentEntry_, accept);
            if (OnDeleteFileByIndex) OnDeleteFileByIndex(*this, index, accept);
        }
        ++index;
        if (accept) {
            DisplayMessage(Format(Messages().DeleteFile, {ExtractFileName(currentEntry_.Name)}));
            AddToLog(Format(Messages().DeleteFile, {currentEntry_.Name}));
            SkipEntry();
        } else {
            DisplayMessage(Messages().DeletingFiles);
            CopyEntryInto(copy);
        }
    }
    copy.WriteHeader();
}

void TCustomArchiver::CopyEntryInto(TCustomArchiver& copy) {
    copy.currentEntry_ = currentEntry_;
    copy.WriteEntry();
    // The blocks are copied as stored: no key is needed and nothing is decoded.
    std::int64_t left = currentEntry_.SegmentCompressedSize;
    while (left > 0) {
        const auto n = static_cast<std::size_t>(
            std::min<std::int64_t>(left, static_cast<std::int64_t>(readBuffer_.size())));
        stream_->ReadBuffer(readBuffer_.data(), n);
        copy.stream_->WriteBuffer(readBuffer_.data(), n);
        left -= static_cast<std::int64_t>(n);
        processed_ += static_cast<double>(n);
        UpdateProgress();
    }
    TArchiveHeader& h = copy.Header;
    h.EndOffset = copy.stream_->Position() - copy.GetArchiveStart();
    h.ArchiveInfo.FileCount += 1;
    h.SegmentInfo.FileCount += 1;
    h.ArchiveInfo.Size += currentEntry_.Size;
    h.SegmentInfo.Size += currentEntry_.SegmentSize;
    h.ArchiveInfo.CompressedSize += currentEntry_.CompressedSize;
    h.SegmentInfo.CompressedSize += currentEntry_.SegmentCompressedSize;
    copy.archiveTotal_ += currentEntry_.CompressedSize;
    ++filesDone_;
}

void TCustomArchiver::ReplaceArchiveWith(TCustomArchiver& copy) {
    if (copy.sealedFile_) {
        copy.CloseStream();
        CloseStream();
        // Under the inner archive's name; the old one goes with its file.
        sealedFile_->Replace(std::move(*copy.sealedFile_));
        copy.sealedFile_.reset();
        OpenStream();
        return;
    }
    const std::string copyName = copy.FileName();
    const std::string target = ReplacedFileName(FileName());
    copy.stream_->Flush();
    static_cast<TFileStream&>(*copy.stream_).Sync();
    CloseStream();
    // The copy's lock becomes the archive's once it is in place; the old one
    // is held until then, so that nobody else writes in between.
    TFileLock newLock = std::move(copy.lock_);
    copy.Close();
    KeepAccess(target, copyName);
    const auto cannot = [&](const std::string& what, int error) {
        return EArchiver(Messages().CouldNotCopyArchive + ": " + what + ": " +
                         std::strerror(error));
    };
    if (NativeFolderOf(copyName) == NativeFolderOf(target)) {
        // One rename replaces the archive: there is no moment without it.
        if (!RenameFile(copyName, target))
            throw cannot(Format(Messages().RenamingFile, {copyName, target}), errno);
    } else {
        DisplayMessage(Messages().CopyingArchive);
        AddToLog(Messages().CopyingArchive);
        // Copied next to the archive first, then renamed over it: a copy that
        // fails half way leaves the archive untouched.
        std::string pending;
        for (int k = 0; pending.empty() || FileExists(pending); ++k)
            pending = WorkingFileName(target, getpid(), k);
        std::string failure;
        int error = 0;
        try {
            if (!CopyFile(copyName, pending, true, true)) {
                failure = Format(Messages().CopyingFile, {copyName, pending});
                error = EEXIST;
            } else {
                TFileStream written(pending, TFileMode::OpenRead);
                written.Sync();
                KeepAccess(target, pending);
                if (newLock.Acquire(pending, true, 0) != TFileLock::TResult::Locked) {
                    failure = Format(Messages().LockingFile, {pending});
                    error = errno;
                } else if (!RenameFile(pending, target)) {
                    failure = Format(Messages().RenamingFile, {pending, target});
                    error = errno;
                }
            }
        } catch (const std::exception& e) {
            RemoveFile(pending);
            throw EArchiver(Messages().CouldNotCopyArchive + ": " + e.what());
        }
        if (!failure.empty()) {
            RemoveFile(pending);
            throw cannot(failure, error);
        }
        RemoveFile(copyName);
    }
    newLock.Renamed(FileName());
    lock_ = std::move(newLock);
    OpenStream();
}

void TCustomArchiver::SetArchiveComment(const std::string& comment) {
    if (CheckBusy()) return;
    EnsureOpen();
    if (!IsEmpty()) return;
    CheckReadOnly();
    const TArchiveHeader old = Header;
    Header.Comment = comment;
    Header.EndOffset = GetHeaderSize();
    try {
        // The header is rewritten in place: the room for a longer one is taken
        // first, so that a full disk leaves the old header whole.
        static_cast<TFileStream&>(*stream_).Reserve(EndPosition());
        WriteHeader();
    } catch (...) {
        Header = old;
        throw;
    }
    stream_->Seek(EndPosition());
    stream_->Truncate();
    modified_ = true;
}
