// Solid archives, packing: the inner archive, when it changed, is packed back
// from its enciphered temporary file into the one entry of a new solid archive
// that takes the old one's place.
#include "engine/Exceptions.h"
#include "engine/TextFormat.h"
#include "engine/write/CustomArchiver.h"
#include "platform/Clock.h"
#include "platform/FaultInjection.h"
#include "platform/FileInfo.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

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
                    bool& committed, const TArchMessages& m) {
    for (int k = 1; k <= last; ++k) {
        KeepAccess(SegmentFileName(to, 1), SegmentFileName(from, k));
        // Once committed, a failing rename is tried once more before giving up.
        if (RenameFile(SegmentFileName(from, k), SegmentFileName(to, k)) ||
            (committed && RenameFile(SegmentFileName(from, k), SegmentFileName(to, k)))) {
            committed = true;
            continue;
        }
        const int error = errno;
        std::string text =
            Format(m.CouldNotRenameArchive, {SegmentFileName(from, k), SegmentFileName(to, k)}) +
            ": " + std::strerror(error);
        if (committed) text += "; " + m.NextWriterCompletes;
        throw EArchiver(text);
    }
}

// Segment 1 last: while its working file is there, the others are known
// never to have taken their places.
void RemoveSegments(const TArchiveNameParts& parts, int last) {
    for (int k = last; k >= 1; --k)
        RemoveFile(SegmentFileName(parts, k));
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
            PackInnerArchive();
            lastSegment = Header.Segment;
            if (Header.ArchiveInfo.FileCount != 1) throw EArchiver(Messages().CouldNotCopyArchive);
            UpdateFirstSegment();
        });
        static_cast<TFileStream&>(*stream_).Sync();
        CloseStream();
        // The new archive is locked before it takes the old one's place.
        TFileLock newLock;
        newLock.Acquire(SegmentFileName(newParts, 1), true, 0);
        RenameSegments(newParts, finalParts, lastSegment, committed, Messages());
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
        std::string outcome = committed ? "" : "; " + Messages().ArchiveAsItWas;
        if (!committed && newSolid_ && InState(TState::sClosing) && IsEmptySolidArchive(target) &&
            RemoveFile(target))
            outcome = "; " + Messages().NewArchiveRemoved;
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

// The entry is named as the inner archive's working file was before it had
// no name: readers take any name.
void TCustomArchiver::PackInnerArchive() {
    struct stat status {};
    if (::stat(innerName_.c_str(), &status) != 0)
        throw EArchiver(Messages().CouldNotCopyArchive + ": " + std::strerror(errno));
    status.st_mode = S_IFREG | 0600;
    const std::string name = Format("~Archiv-%d-%x.tmp", {static_cast<std::int64_t>(getpid()),
                                                          static_cast<std::int64_t>(TickCount())});
    LocateEnd();
    if (EncryptsNewEntries()) CheckKeyForNewEntries();
    PrepareEntry(name, status);
    currentEntry_.Name = name;
    if (total_ == 0) total_ = currentEntry_.Size;
    BeginStoredEntry();
    const TFileStart start = MarkFileStart();
    try {
        HoldSizeInFormat(status.st_size, name);
        const std::unique_ptr<TFileStream> inner = sealedFile_->Open();
        StoreFile(*inner, name);
    } catch (...) {
        // The new solid archive is removed whole; it stays sound meanwhile.
        RollBackFile(start);
        throw;
    }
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
            header.Segment != k || !RemoveFile(name))
            break;
    }
}
