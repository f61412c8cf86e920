// Writing segments: the writer watches the room left for the current segment
// file and continues in the next one, asking for a new disk or place when
// needed, splitting the file being stored at a block boundary.
#include "engine/Exceptions.h"
#include "engine/TextFormat.h"
#include "engine/write/CustomArchiver.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/FaultInjection.h"
#include "platform/FileInfo.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unistd.h>

void TCustomArchiver::SetMaxSegmentSize(std::int32_t value) {
    if (value > 0 && static_cast<std::int64_t>(value) < 3LL * BlockSizeFor(value))
        throw EArchiver(Messages().MaxSegmentSizeTooSmall);
    maxSegmentSize_ = value;
}

std::int64_t TCustomArchiver::FreeSpaceFor(const std::string& drive) {
    return RoomWithinSegment(DiskRoomFor(drive));
}

std::int64_t TCustomArchiver::ReservedNow() const {
    if (Header.Segment != 1) return 0;
    const double limit = std::nearbyint(0.75 * maxSegmentSize_);
    return ReserveSpace > limit ? static_cast<std::int64_t>(limit) : ReserveSpace;
}

std::int64_t TCustomArchiver::DiskRoomFor(const std::string& drive) {
    if (!checkDiskSpace_ || drive.empty()) return -1;
    const std::int64_t current = stream_ ? stream_->Size() : 0;
    double total = 0, free = 0;
    GetDiskSpace(nameParts_.Folder.empty() ? drive : nameParts_.Folder, total, free);
    const std::int64_t largest = FormatLimit();
    // The room left is what the segment's offsets can still address.
    if (free >= static_cast<double>(largest)) return largest - current;
    if (free < 0) return -1;
    std::int64_t r = std::llround(free) - 65536 - ReservedNow();
    if (r < -1) r = 0;
    // Nor more than that when the disk has less free.
    return std::min(r, std::max<std::int64_t>(largest - current, 0));
}

std::int64_t TCustomArchiver::RoomWithinSegment(std::int64_t r) const {
    if (maxSegmentSize_ > 0) {
        const std::int64_t current = stream_ ? stream_->Size() : 0;
        // A segment already past the limit has no room left: the limit holds
        // for what is written from now on.
        const std::int64_t room =
            std::max<std::int64_t>(maxSegmentSize_ - current - ReservedNow(), 0);
        if (r < 0 || r >= maxSegmentSize_ - current) r = room;
    }
    return r < -1 ? -1 : r;
}

bool TCustomArchiver::EnoughSpace(const std::string& drive) {
    const std::int64_t f = FreeSpaceFor(drive);
    return f == -1 || f >= minFreeSpace_ || (maxSegmentSize_ > 0 && f >= maxSegmentSize_);
}

bool TCustomArchiver::NeedNewSegment(std::int64_t bytes) {
    // A held header stays in the one file it was read from: a full disk ends
    // the replacing add instead.
    if (InState(TState::sChangingSegment) || Options().Contains(TOption::oNoSpanning) ||
        replacing_.Holding)
        return false;
    if (stream_->Position() + bytes <= stream_->Size())
        return false; // rewriting inside the file never splits
    if (RoomStillKnown(bytes)) return false;
    const std::int64_t disk = DiskRoomFor(CurrentDrive());
    knownRoom_ = {fileName_, Header.Segment,  maxSegmentSize_, ReserveSpace,
                  disk,      stream_->Size(), TickCount()};
    const std::int64_t f = RoomWithinSegment(disk);
    if (f >= 0 && f < bytes) {
        const bool atFormatLimit = SegmentEndsAtFormatLimit(bytes);
        NewSegment();
        if (atFormatLimit) ReportSegmentAtFormatLimit();
        return true;
    }
    return false;
}

bool TCustomArchiver::MayNeedNewSegment(std::int64_t bytes) const {
    return !InState(TState::sChangingSegment) && !Options().Contains(TOption::oNoSpanning) &&
           !replacing_.Holding && !RoomStillKnown(bytes);
}

// Asking the file system for its free space costs more than writing a small
// file: a recent answer that leaves a wide margin beyond what was written
// since still holds. The segment's own limit is known exactly.
bool TCustomArchiver::RoomStillKnown(std::int64_t bytes) const {
    constexpr std::int64_t kMargin = 64LL << 20;
    constexpr std::uint32_t kLifetimeMs = 500;
    const TKnownRoom& k = knownRoom_;
    if (k.FileName != fileName_ || k.Segment != Header.Segment ||
        k.MaxSegmentSize != maxSegmentSize_ || k.Reserve != ReserveSpace ||
        TickCount() - k.Tick >= kLifetimeMs)
        return false;
    if (k.Room != -1 && k.Room - (stream_->Size() - k.Size) < bytes + kMargin) return false;
    const std::int64_t segment = RoomWithinSegment(-1);
    return segment == -1 || segment >= bytes;
}

void TCustomArchiver::NewSegment() {
    // Entries waiting for the header are in this segment: it holds them
    // before the archive goes on elsewhere.
    WriteWaitingHeader();
    {
        TStateGuard changing(*this, TState::sChangingSegment);
        const bool writing = InState(TState::sWritingFile);
        if (writing) {
            if (currentEntry_.SegmentCompressedSize > 0)
                Header.EndOffset = stream_->Position() - GetArchiveStart();
            currentEntry_.EntryFlags &= static_cast<std::uint8_t>(~efFinalPart);
            stream_->Seek(GetArchiveStart() + currentEntry_.Offset);
            WriteEntryAtOffset();
        }
        Header.ArchiveFlags &= static_cast<std::uint8_t>(~afFinalSegment);
        // Left without a tag until the close tags it (TagEarlierSegments).
        if (KeepsDirectory() && Header.Keys.Cipher == kCipherNone) archiveKeys_.Untagged = true;
        if (writing && !deferredHeader_ && Header.Segment == firstPartSegment_) {
            // The segment the file began in keeps its old header until the
            // file is complete; the bytes written past its end stay unseen.
            deferredHeader_ = TDeferredHeader{Header, fileName_, lastSegmentBuilt_};
            stream_->Flush();
        } else {
            WriteHeader();
        }
        CloseStream();
        Header.Segment += 1;
        Header.SegmentInfo = {};
        PauseTiming();
        if (IsRemovableDrive(fileName_))
            AskForNewDisk();
        else if (!EnoughSpace(CurrentDrive()))
            ChooseNewPlace();
    }
    ResumeTiming();
    CreateSegmentFile();
    // Entries that waited went with the segment just closed, under its
    // header: they are in the archive, and the header on disk is now this one's.
    if (!InState(TState::sWritingFile)) headerBeforeWaiting_ = Header;
    if (OnSegmentChanged) OnSegmentChanged(*this);
    if (!waiting_.empty()) ReportWaiting();
}

void TCustomArchiver::CreateSegmentFile() {
    CloseStream();
    const std::string name = GetSegmentName(Header.Segment);
    if (FileExists(name)) {
        // Only a segment of this archive left by an interrupted add is
        // replaced; any other file under the name is not ours to remove.
        TArchiveHeader found;
        if (!IsValidSegment(name, found))
            throw EArchiver(Format(Messages().CannotCreateFile, {name}) + ": " +
                            Messages().NotASegmentOfThis);
        if (!RemoveFile(name)) {
            const int error = errno;
            throw EArchiver(Format(Messages().CannotCreateFile, {name}) + ": " +
                            Messages().RemovingOldSegment + ": " + std::strerror(error));
        }
    }
    Header.SegmentInfo.FileCount = 0;
    Header.ArchiveFlags |= afFinalSegment;
    Header.EndOffset = GetHeaderSize();
    // Made under a working name, and named once its header is whole: a stop
    // leaves either a working file or a segment that tells whose it is, and
    // the next writer removes either. A solid archive written back is under
    // working names already.
    const bool working = !InState(TState::sCompressingSolid);
    fileName_ = working ? WorkingFileName(name, getpid(), 1) : name;
    createdSegments_.push_back(fileName_);
    CreateArchiveFile();
    if (working) {
        stream_->Flush();
        if (!RenameFile(fileName_, name))
            throw EArchiver(Format(Messages().CannotCreateFile, {name}) + ": " +
                            std::strerror(errno));
        createdSegments_.back() = name;
        fileName_ = name;
        // Opened again under its name, which its messages then give.
        stream_ = OpenFile(name, TOpenMode::omReadWriteExclusive);
        stream_->Seek(EndPosition());
    }
    if (!InState(TState::sWritingFile)) return;
    const bool previousPartEmpty = currentEntry_.SegmentCompressedSize == 0;
    if (previousPartEmpty) currentEntry_.Segment = Header.Segment;
    currentEntry_.SegmentSize = 0;
    currentEntry_.SegmentCompressedSize = 0;
    WriteEntry();
    // The continuation record is then the file's first visible record.
    if (previousPartEmpty) {
        firstPartSegment_ = currentEntry_.Segment;
        firstPartOffset_ = currentEntry_.Offset;
    }
}

// A segment file after the last one that carries this archive's identity was
// written by an add that ended before the segments it began in pointed to
// it: no reader reaches it, and the next add may not either.
void TCustomArchiver::LocateEnd() {
    LocateLastSegment();
    if (solid_ || readOnly_ || !Header.Has(afFinalSegment) ||
        endChecked_ == std::make_pair(fileName_, Header.ArchiveID) || IsRemovableDrive(fileName_))
        return;
    endChecked_ = {fileName_, Header.ArchiveID};
    for (int k = Header.Segment + 1; k <= 0xFFFF; ++k) {
        const std::string name = SegmentFileName(nameParts_, k);
        TArchiveHeader found;
        if (!IsValidSegment(name, found) || found.Segment != k || !RemoveFile(name)) break;
        Notice(Format(Messages().RemovedLeftover, {name}));
    }
}

void TCustomArchiver::AskForNewDisk() {
    std::string drive = CurrentDrive();
    const std::string msg = Format(Messages().InsertNewDisk, {Header.Segment, drive});
    std::string label;
    std::uint32_t previousSerial = 0;
    GetVolumeInfo(drive, label, previousSerial);
    const TDateTime previousDate = GetFileDateTime(fileName_);
    const std::int64_t previousSize = GetFileSize64(fileName_);
    bool ask = Header.Segment != 1 || Options().Contains(TOption::oEraseFirstDisk);
    for (;;) {
        if (ask) {
            const std::string kept = drive;
            if (OnNeedNewDisk)
                OnNeedNewDisk(*this, Header.Segment, drive);
            else if (!QueryString(Messages().SystemMessage, msg, drive))
                throw EAbort();
            if (!IsDriveAnswer(drive)) drive = kept;
        }
        ask = true;
        std::uint32_t serial = 0;
        if (!GetVolumeInfo(drive, label, serial)) continue;
        // The disk of the segment just written must not come back.
        if (serial != 0 && Header.Segment != 1 && serial == previousSerial) continue;
        if (serial == 0 && Header.Segment != 1) {
            RelocateToDrive(drive);
            const std::string last = GetSegmentName(Header.Segment - 1);
            if (FileExists(last) && GetFileDateTime(last) == previousDate &&
                GetFileSize64(last) == previousSize)
                continue;
        }
        RelocateToDrive(drive);
        if (PrepareDisk(drive)) return;
    }
}

bool TCustomArchiver::PrepareDisk(const std::string& drive) {
    try {
        if (IsRemovableDrive(drive) && Options().Contains(TOption::oEraseNewDisk) &&
            (Header.Segment != 1 || Options().Contains(TOption::oEraseFirstDisk)))
            ClearDiskIfNeeded(drive);
        if (EnoughSpace(drive)) return true;
        const int answer =
            ShowMessageBox(Format(Messages().NotEnoughFreeSpaceOn, {drive}), TMsgKind::mkWarning,
                           {TMsgButton::mbOK, TMsgButton::mbCancel});
        if (answer != idOk) throw EAbort();
        return false;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

void TCustomArchiver::ClearDiskIfNeeded(const std::string& drive) {
    if (!IsRemovableDrive(drive) || GetFolderSize(drive, "*.*") == 0) return;
    int answer = idYes;
    if (Options().Contains(TOption::oConfirmFileDeletion))
        answer = ShowMessageBox(Format(Messages().ConfirmFileDeletion, {drive}),
                                TMsgKind::mkConfirmation,
                                {TMsgButton::mbYes, TMsgButton::mbNo, TMsgButton::mbCancel});
    if (answer == idCancel) throw EAbort();
    if (answer != idYes) return;
    if (OnClearDisk)
        OnClearDisk(*this, drive);
    else
        ClearDisk(drive);
}

void TCustomArchiver::ChooseNewPlace() {
    for (;;) {
        std::string path = nameParts_.Folder;
        if (OnNeedNewFolder) {
            OnNeedNewFolder(*this, Header.Segment, path);
        } else {
            ShowMessageBox(Format(Messages().SelectNewPlace, {Header.Segment, nameParts_.BaseName}),
                           TMsgKind::mkInformation, {TMsgButton::mbOK});
            if (!SelectFolder(path)) throw EAbort();
        }
        if (!path.empty() && path.back() != '/') path += '/';
        CreateDirectories(path);
        nameParts_.Folder = path;
        if (EnoughSpace(CurrentDrive())) return;
        ShowMessageBox(Format(Messages().NotEnoughFreeSpaceOn, {CurrentDrive()}),
                       TMsgKind::mkWarning, {TMsgButton::mbOK});
    }
}

void TCustomArchiver::UpdateFirstSegment() {
    if (!IsSegmented() || !modified_ || Options().Contains(TOption::oDoNotUpdateFirstSegment))
        return;
    const TArchiveInfo totals = Header.ArchiveInfo;
    // The key check value may have come with a later segment's first encrypted block.
    const TKeySettings keys = Header.Keys;
    try {
        // The segments written before it are tagged now; segment 1 then says
        // that every segment is.
        const bool everyTagged = TagsDirectory(Header) && TagEarlierSegments();
        GoToFirstSegment();
        Header.ArchiveInfo = totals;
        Header.Keys = keys;
        if (everyTagged) Header.Reserved[kEverySegmentTaggedAt] = 1;
        WriteHeader();
        if (everyTagged) {
            archiveKeys_.Untagged = false;
            archiveKeys_.EveryTagged = true;
        }
    } catch (const std::exception&) {
        // Segment 1 only speeds up opening; the last segment has the totals.
    }
}

bool TCustomArchiver::TagEarlierSegments() {
    if (archiveKeys_.EveryTagged || Header.Segment <= 2) return true;
    const TArchiveHeader last = Header;
    const std::string lastName = fileName_;
    const int lastBuilt = lastSegmentBuilt_;
    const bool open = stream_ != nullptr;
    if (open) static_cast<TFileStream&>(*stream_).Sync();
    stream_.reset();
    std::string name, why;
    // Not reached, it may have a tag: it is told only when some segment is
    // known to have none.
    bool unreached = false;
    for (int k = 2; k < last.Segment && why.empty(); ++k) {
        name = GetSegmentName(k);
        try {
            why = TagSegment(name, k, last.Keys);
            unreached = !why.empty();
        } catch (const std::exception& e) {
            why = e.what();
        }
        stream_.reset();
    }
    Header = last;
    fileName_ = lastName;
    lastSegmentBuilt_ = lastBuilt;
    if (open) stream_ = OpenFile(fileName_, TOpenMode::omReadWriteExclusive);
    if (why.empty()) return true;
    if (!unreached || archiveKeys_.Untagged)
        ReportProblem(name, Format(Messages().SegmentNotTagged, {why}));
    return false;
}

std::string TCustomArchiver::TagSegment(const std::string& name, int segment,
                                        const TKeySettings& keys) {
    // Never a question: a segment elsewhere (a disk, a place chosen when
    // one was full) stays as it is.
    if (IsRemovableDrive(name)) return Messages().SegmentOnOtherDisk;
    TArchiveHeader found;
    if (!IsValidSegment(name, found) || found.Segment != segment)
        return Messages().SegmentNotFoundThere;
    if (found.Keys.Cipher == kCipherTaggedDirectory) return "";
    if (found.Keys.Cipher != kCipherNone || found.Keys.Salt != keys.Salt) RaiseDamaged();
    // In place: the header keeps its length, and its records and blocks stay.
    stream_ = OpenFile(name, TOpenMode::omReadWriteExclusive);
    Header = found;
    Header.Keys = keys;
    WriteHeader();
    static_cast<TFileStream&>(*stream_).Sync();
    return "";
}

void TCustomArchiver::BeforeClose() {
    UpdateFirstSegment();
    TCustomExtractor::BeforeClose();
}

TCustomArchiver::TFileStart TCustomArchiver::MarkFileStart() {
    createdSegments_.clear();
    deferredHeader_.reset();
    return {Header, fileName_, nameParts_, lastSegmentBuilt_};
}

void TCustomArchiver::CutTail() {
    if (stream_->Size() > EndPosition()) {
        stream_->Seek(EndPosition());
        stream_->Truncate();
    }
    stream_->Seek(EndPosition());
}

void TCustomArchiver::WriteDeferredHeader() {
    if (!deferredHeader_) return;
    const TDeferredHeader deferred = *deferredHeader_;
    const TArchiveHeader current = Header;
    const std::string currentName = fileName_;
    const int currentBuilt = lastSegmentBuilt_;
    // The later segments are on the device before the first one points to them.
    static_cast<TFileStream&>(*stream_).Sync();
    stream_.reset();
    try {
        fileName_ = deferred.FileName;
        lastSegmentBuilt_ = deferred.LastSegmentBuilt;
        stream_ = OpenFile(fileName_, TOpenMode::omReadWriteExclusive);
        Header = deferred.Header;
        WriteHeader();
        static_cast<TFileStream&>(*stream_).Sync();
    } catch (...) {
        stream_.reset();
        Header = current;
        fileName_ = currentName;
        lastSegmentBuilt_ = currentBuilt;
        throw;
    }
    stream_.reset();
    deferredHeader_.reset();
    createdSegments_.clear();
    Header = current;
    fileName_ = currentName;
    lastSegmentBuilt_ = currentBuilt;
    stream_ = OpenFile(fileName_, TOpenMode::omReadWriteExclusive);
}

void TCustomArchiver::RollBackFile(const TFileStart& start) {
    const bool sameFile = fileName_ == start.FileName && stream_ != nullptr;
    if (!sameFile) {
        try {
            CloseStream();
        } catch (const std::exception&) {
            stream_.reset(); // a full disk: what it kept goes with the file
        }
        for (const std::string& name : createdSegments_)
            RemoveFile(name);
    }
    createdSegments_.clear();
    deferredHeader_.reset();
    Header = start.Header;
    fileName_ = start.FileName;
    nameParts_ = start.NameParts;
    lastSegmentBuilt_ = start.LastSegmentBuilt;
    if (!sameFile) stream_ = OpenFile(fileName_, TOpenMode::omReadWriteExclusive);
    if (!replacing_.Holding) WriteHeader();
    stream_->Seek(EndPosition());
    stream_->Truncate();
}
