// Solid archives: the one entry of a solid archive is a complete inner
// archive, unpacked into a temporary file on opening and packed back on
// closing when it changed.
#include "engine/CustomArchiver.h"
#include "engine/Exceptions.h"
#include "engine/TextFormat.h"
#include "platform/FaultInjection.h"
#include "platform/FileInfo.h"
#include "platform/TempFiles.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unistd.h>

namespace {

// The header's total as the progress total of unpacking; a damaged header
// may say anything.
std::int32_t ProgressTotal(double total) {
    constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
    return std::isfinite(total) ? static_cast<std::int32_t>(std::clamp(total, 0.0, kLargest)) : 0;
}

} // namespace

void TCustomExtractor::ClearSolidOptions() {
    SetOptions(Options() - TOption::oCreateSolidArchives - TOption::oWriteSFXCode -
               TOption::oCrypt - TOption::oCompress);
    maxSegmentSize_ = 0;
}

void TCustomExtractor::OpenSolidArchive() {
    if (!Header.Has(afSolid)) return;
    tempDate_ = 0;
    const std::string tmp = BuildTempFileName();
    {
        TStateGuard uncompressing(*this, TState::sUncompressingSolid);
        try {
            if (Header.SegmentInfo.FileCount > 0 || Header.ArchiveInfo.FileCount > 0) {
                GoToFirstSegment();
                ReadAndCheckHeader();
                ReadEntry();
                const TRestoreAction restore = restoreAction_;
                restoreAction_ = TRestoreAction::raOverwrite;
                // What went wrong with the inner archive, a name of our own,
                // is told as the reason the solid archive cannot be used.
                std::string reason;
                TProblemEvent problem = std::move(OnProblem);
                TErrorEvent error = std::move(OnError);
                OnProblem = [&reason](TArchiverRoot&, const std::string&, const std::string& why) {
                    reason = why;
                };
                // A failure ends the unpacking with its own exception.
                const TErrorAction action = ErrorAction();
                SetErrorAction(TErrorAction::eaAbort);
                const auto restoreEvents = [&] {
                    restoreAction_ = restore;
                    SetErrorAction(action);
                    OnProblem = std::move(problem);
                    OnError = std::move(error);
                };
                const std::string unpacking = Messages().AcceptArchiveFailed +
                                              ": unpacking it into \"" + GetTempDirectory() + "\"";
                try {
                    ExtractEntryToCore(1, currentEntry_.Offset, tmp, ProgressTotal(archiveTotal_));
                } catch (const EStreamError& e) {
                    // The temporary folder full or closed: the archive is sound.
                    restoreEvents();
                    throw EArchiver(unpacking + ": " + e.what());
                } catch (const EArchiverCannotCreate& e) {
                    restoreEvents();
                    throw EArchiver(unpacking + ": " + e.what());
                } catch (...) {
                    restoreEvents();
                    throw;
                }
                restoreEvents();
                // An inner archive that did not come out whole is never
                // replaced by an empty one.
                if (!FileExists(tmp))
                    throw EArchiver(unpacking + (reason.empty() ? std::string() : ": " + reason));
                processed_ = 0;
                elapsed_ = 0;
                tempDate_ = GetFileDateTime(tmp);
            }
        } catch (...) {
            std::remove(tmp.c_str());
            RemoveProcessTempDirIfEmpty();
            CloseStream();
            throw;
        }
        CloseStream();
    }
    // An encrypted solid archive stays encrypted when it is written back,
    // whatever the options say then.
    solidCrypted_ = Header.Has(afCrypted);
    solidArchiveID_ = Header.ArchiveID;
    solidVersion_ = Header.Version;
    solidKeys_ = Header.Keys;
    ClearSolidOptions();
    // The name parts stay those of the solid archive, so that its segment 1
    // can still be named.
    fileName_ = tmp;
    innerName_ = tmp;
    solid_ = true;
    if (FileExists(tmp)) {
        OpenStream();
        // The inner archive is one plain file: one that says it is solid or
        // segmented again is damaged.
        if (Header.Has(afSolid) || IsSegmented()) RaiseDamaged();
        ComputeTotals();
    } else {
        createExclusive_ = true;
        try {
            CreateArchive();
        } catch (...) {
            createExclusive_ = false;
            throw;
        }
        createExclusive_ = false;
        // Written back only once something was added: reading an empty solid
        // archive leaves it as it is.
        tempDate_ = GetFileDateTime(tmp);
    }
}

void TCustomExtractor::CloseSolidArchive() {
    if (!solid_) return;
    CloseStream();
    fileName_ = savedFileName_;
    SplitFileName();
    SetOptions(savedOptions_);
    std::remove(innerName_.c_str());
    RemoveProcessTempDirIfEmpty();
    innerName_.clear();
    solid_ = false;
}

void TCustomArchiver::CloseSolidArchive() {
    if (!solid_) return;
    UpdateSolidArchive();
    TCustomExtractor::CloseSolidArchive();
    maxSegmentSize_ = savedMaxSegmentSize_;
    newSolid_ = false;
    solidWriteFailed_ = false;
}

namespace {

// Renames every segment of a finished archive from one set of names to
// another, segment 1 first: once it has its name (committed) the new archive
// is the archive, and should the others not get theirs now, the next writer
// gives it to them (RemoveLeftovers) before anything reads them.
void RenameSegments(const TArchiveNameParts& from, const TArchiveNameParts& to, int last,
                    bool& committed) {
    for (int k = 1; k <= last; ++k) {
        KeepAccess(SegmentFileName(to, 1), SegmentFileName(from, k));
        // Once committed, a failing rename is tried once more before giving up.
        if (RenameFile(SegmentFileName(from, k), SegmentFileName(to, k)) ||
            (committed && RenameFile(SegmentFileName(from, k), SegmentFileName(to, k)))) {
            committed = true;
            continue;
        }
        std::string text = "Could not rename archive from \"" + SegmentFileName(from, k) +
                           "\" to \"" + SegmentFileName(to, k) + "\": " + std::strerror(errno);
        if (committed) text += "; the next writer of the archive completes it";
        throw EArchiver(text);
    }
}

// Segment 1 last: while its working file is there, the others are known
// never to have taken their places.
void RemoveSegments(const TArchiveNameParts& parts, int last) {
    for (int k = last; k >= 1; --k)
        std::remove(SegmentFileName(parts, k).c_str());
}

} // namespace

void TCustomArchiver::UpdateSolidArchive() {
    if (!solid_) return;
    const std::string comment = Header.Comment;
    CloseStream();
    // Only read: the solid archive stays as it is. A change made within the
    // file system's clock tick of the unpacking leaves the date as it was, so
    // the changes this component made count too.
    if (tempDate_ == 0 || readAccessOnly_ ||
        (!modified_ && tempDate_ == GetFileDateTime(innerName_)))
        return;
    // A failed write-back is not tried again unasked when the component goes.
    if (solidWriteFailed_ && InState(TState::sDestroying)) return;
    const TOptions innerOptions = Options();
    const std::int32_t innerMaxSegmentSize = maxSegmentSize_;
    maxSegmentSize_ = savedMaxSegmentSize_;
    SetOptions(solidCrypted_ ? savedOptions_ + TOption::oCrypt : savedOptions_);
    // Through a symbolic link, the file it leads to is written; the link stays.
    const std::string target = ReplacedFileName(savedFileName_);
    // Segments only where they were asked for: the working copy never spans
    // into another place for want of room, which its renaming could not follow.
    if (maxSegmentSize_ == 0 && !IsRemovableDrive(target))
        SetOptions(Options() + TOption::oNoSpanning);
    const TArchiveNameParts finalParts = SplitArchiveName(target);
    // The new solid archive is written beside the old one and replaces it only
    // once it is complete.
    fileName_ = WorkingFileName(target, getpid(), 0);
    SplitFileName();
    const TArchiveNameParts newParts = nameParts_;
    TStateGuard compressing(*this, TState::sCompressingSolid);
    int lastSegment = 1;
    bool committed = false;
    // Written back in its own format, whatever this component would give a new
    // archive: a format-2 archive never falls back to format 1 and Blowfish.
    // Nor does its key get cheaper to guess: the cost chosen for it stays.
    const int format = ArchiveFormat();
    const std::uint32_t kdfMemory = KdfMemory(), kdfTime = KdfTime();
    const auto restore = [&] {
        SetArchiveFormat(format);
        SetKdfMemory(kdfMemory);
        SetKdfTime(kdfTime);
    };
    SetArchiveFormat(solidVersion_);
    if (solidKeys_.Kdf == kKdfArgon2id) {
        SetKdfTime(solidKeys_.KdfTime);
        SetKdfMemory(solidKeys_.KdfMemory);
    }
    try {
        CreateArchive();
        restore();
        Header.ArchiveFlags |= afSolid;
        Header.Comment = comment;
        Header.EndOffset = GetHeaderSize();
        WriteHeader();
        RunOperation(TOperation::opAdd, [&] {
            DisplayMessage(Messages().CompressingSolidArchive);
            AddToLog(Messages().CompressingSolidArchive);
            AddFileCore(innerName_);
            lastSegment = Header.Segment;
            if (Header.ArchiveInfo.FileCount != 1) throw EArchiver(Messages().CouldNotCopyArchive);
            UpdateFirstSegment();
        });
        static_cast<TFileStream&>(*stream_).Sync();
        CloseStream();
        // The new archive is locked before it takes the old one's place.
        TFileLock newLock;
        newLock.Acquire(SegmentFileName(newParts, 1), true, 0);
        RenameSegments(newParts, finalParts, lastSegment, committed);
        newLock.Renamed(savedFileName_);
        lock_ = std::move(newLock);
    } catch (const std::exception& error) {
        restore();
        // The old solid archive and the inner archive stay; the archive stays
        // open on the inner one.
        lastSegment = std::max<int>(lastSegment, Header.Segment);
        CloseStream();
        if (!committed) RemoveSegments(newParts, lastSegment);
        nameParts_ = SplitArchiveName(savedFileName_);
        fileName_ = innerName_;
        SetOptions(innerOptions);
        maxSegmentSize_ = innerMaxSegmentSize;
        solidWriteFailed_ = true;
        if (dynamic_cast<const EAbort*>(&error) != nullptr) {
            OpenStream();
            throw;
        }
        // A new solid archive that could not be written is not left behind
        // empty, as a new plain one that received nothing is not.
        std::string outcome = committed ? "" : "; it is as it was";
        if (!committed && newSolid_ && InState(TState::sClosing) && IsEmptySolidArchive(target) &&
            std::remove(target.c_str()) == 0)
            outcome = "; the new archive was removed";
        OpenStream();
        throw EArchiver(Messages().CompressingSolidArchive + " \"" + savedFileName_ +
                        "\": " + error.what() + outcome);
    }
    solidWriteFailed_ = false;
    newSolid_ = false;
    RemoveOldSegments(finalParts, lastSegment);
    fileName_ = savedFileName_;
    SplitFileName();
}

bool TCustomArchiver::IsEmptySolidArchive(const std::string& name) {
    TArchiveHeader header;
    return ReadHeaderOfFile(name, header) && header.Has(afSolid) &&
           header.ArchiveInfo.FileCount == 0 && header.SegmentInfo.FileCount == 0;
}

// The segments of the archive written over that come after the new one's last.
void TCustomArchiver::RemoveOldSegments(const TArchiveNameParts& parts, int last) {
    for (int k = last + 1; k <= 0xFFFF; ++k) {
        const std::string name = SegmentFileName(parts, k);
        TArchiveHeader header;
        if (!ReadHeaderOfFile(name, header) || header.ArchiveID != solidArchiveID_ ||
            header.Segment != k || std::remove(name.c_str()) != 0)
            break;
    }
}
