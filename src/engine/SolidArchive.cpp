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
#include <cmath>
#include <cstdio>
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
                try {
                    ExtractEntryToCore(1, currentEntry_.Offset, tmp, ProgressTotal(archiveTotal_));
                } catch (...) {
                    restoreAction_ = restore;
                    throw;
                }
                restoreAction_ = restore;
                // An inner archive that did not come out whole is never
                // replaced by an empty one.
                if (!FileExists(tmp)) throw EArchiver(Messages().AcceptArchiveFailed);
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
}

namespace {

// Renames every segment of a finished archive from one set of names to
// another, segment 1 last: until then the old archive stays whole.
void RenameSegments(const TArchiveNameParts& from, const TArchiveNameParts& to, int last) {
    for (int k = last; k >= 1; --k) {
        KeepAccess(SegmentFileName(to, 1), SegmentFileName(from, k));
        if (!RenameFile(SegmentFileName(from, k), SegmentFileName(to, k)))
            throw EArchiver("Could not rename archive from \"" + SegmentFileName(from, k) +
                            "\" to \"" + SegmentFileName(to, k) + "\"");
    }
}

void RemoveSegments(const TArchiveNameParts& parts, int last) {
    for (int k = 1; k <= last; ++k)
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
    const TOptions innerOptions = Options();
    const std::int32_t innerMaxSegmentSize = maxSegmentSize_;
    maxSegmentSize_ = savedMaxSegmentSize_;
    SetOptions(solidCrypted_ ? savedOptions_ + TOption::oCrypt : savedOptions_);
    const TArchiveNameParts finalParts = SplitArchiveName(savedFileName_);
    // The new solid archive is written beside the old one and replaces it only
    // once it is complete.
    const std::string folder = finalParts.Folder;
    fileName_ = WorkingFileName(savedFileName_, getpid(), 0);
    SplitFileName();
    const TArchiveNameParts newParts = nameParts_;
    TStateGuard compressing(*this, TState::sCompressingSolid);
    int lastSegment = 1;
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
        RenameSegments(newParts, finalParts, lastSegment);
        newLock.Renamed(SegmentFileName(finalParts, 1));
        lock_ = std::move(newLock);
    } catch (...) {
        restore();
        // The old solid archive and the inner archive stay; the archive stays
        // open on the inner one.
        lastSegment = std::max<int>(lastSegment, Header.Segment);
        CloseStream();
        RemoveSegments(newParts, lastSegment);
        nameParts_ = finalParts;
        fileName_ = innerName_;
        SetOptions(innerOptions);
        maxSegmentSize_ = innerMaxSegmentSize;
        OpenStream();
        throw;
    }
    fileName_ = savedFileName_;
    nameParts_ = finalParts;
}
