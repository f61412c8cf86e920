/*
 * Manages an open archive: its lock, its stream, its header and its entry records. OpenArchive
 * creates the file or finds it, locks it, opens the stream and has the header checked before the
 * archive becomes active; Close undoes this and drops the keys. Between operations the lock may be
 * given up, with the file's stamp kept so that the next operation can tell whether to read the
 * archive again. Offsets in records count from GetArchiveStart, which depends on the last segment
 * name built and on a self-extractor's size. Event handlers are called along the way, and a failed
 * opening is rolled back to the saved name.
 */
#include "engine/core/ArchiverRoot.h"

#include "engine/CustomSFXGenerator.h"
#include "engine/Exceptions.h"
#include "engine/StoredNames.h"
#include "engine/TextFormat.h"
#include "platform/FileInfo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <utility>

TArchiverRoot::TArchiverRoot() : messages_(std::make_unique<TMessages>()) {}

TArchiverRoot::~TArchiverRoot() {
    CloseOnDestroy();
    // Close returns early when CheckBusy says so, and its exceptions are swallowed, so the stream
    // may still be open here.
    stream_.reset();
}

void TArchiverRoot::CloseOnDestroy() noexcept {
    // Set first, because AfterClose and ClearFileList look at it to keep their events from firing
    // during destruction.
    SetState(TState::sDestroying, true);
    try {
        Close();
    } catch (const std::exception&) {
        // Nothing can be reported from a destructor.
    }
}

// Holds a state for a scope and clears it also when an exception leaves that scope. The destructor
// clears it whatever it was before, so an inner guard for the same state would end the outer one's
// early.
TArchiverRoot::TStateGuard::TStateGuard(TArchiverRoot& owner, TState state)
    : owner_(owner), state_(state) {
    owner_.SetState(state_, true);
}

TArchiverRoot::TStateGuard::~TStateGuard() {
    owner_.SetState(state_, false);
}

void TArchiverRoot::ReplaceMessages(std::unique_ptr<TMessages> messages) {
    messages_ = std::move(messages);
}

void TArchiverRoot::SetBlockSize(std::int32_t value) {
    // A value outside the limits is ignored without an error, and the old size stays.
    if (value >= kMinBlockSize && value <= kMaxBlockSize) blockSize_ = value;
}

void TArchiverRoot::SetFileName(const std::string& value) {
    if (value == fileName_) return;
    // Close comes before the assignment: AfterClose may put the saved name back into fileName_ and
    // would overwrite the new one.
    Close();
    fileName_ = value;
    SplitFileName();
}

bool TArchiverRoot::IsSegmented() const {
    // Only a final segment numbered 0 or 1 is an archive in one file. Segment 1 without the final
    // flag has successors, and a final segment 3 has predecessors.
    return !(Header.Has(afFinalSegment) && Header.Segment <= 1);
}

bool TArchiverRoot::IsEmpty() const {
    return Header.ArchiveInfo.FileCount + Header.SegmentInfo.FileCount == 0;
}

// ---- Open and close

void TArchiverRoot::Open() {
    if (CheckBusy()) return;
    OpenArchive();
    UnlockUntilNextOperation();
}

namespace {

// A path that cannot be examined gives a default stamp instead of an error.
TFileStamp StampOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? TFileStamp::Of(status) : TFileStamp{};
}

} // namespace

// Lets other programs at the archive between two operations. Nothing happens when the lock is to
// be kept, during a reread, for a solid or inactive archive, or when no lock is held.
void TArchiverRoot::UnlockUntilNextOperation() {
    if (lockBetweenOperations_ || rereading_ || !active_ || solid_ || !lock_.Held()) return;
    // The order matters: flushing first puts our own writes into the stamp, and taking the stamp
    // while the lock is still held keeps another writer's change from being mistaken for ours.
    if (stream_) stream_->Flush();
    unlockedPath_ = lock_.Path();
    unlockedStamp_ = StampOf(unlockedPath_);
    lock_.Release();
}

// The counterpart of UnlockUntilNextOperation. A non-empty unlockedPath_ marks an archive whose
// lock was given up; without one there is nothing to do.
void TArchiverRoot::LockForOperation() {
    if (unlockedPath_.empty() || lock_.Held()) return;
    LockArchive(unlockedPath_);
    // Cleared only once the lock is taken: if LockArchive throws because the archive is in use,
    // the path stays and a later operation can try again. The stamp is also compared under the
    // lock, so that no writer who respects it can slip in after the comparison.
    const std::string path = std::exchange(unlockedPath_, {});
    if (StampOf(path) == unlockedStamp_) return;
    // The nested operations of reading it again must neither unlock it nor
    // take the place of the operation that is about to start.
    const TOperation starting = operation_;
    rereading_ = true;
    try {
        fileName_ = path;
        SplitFileName();
        RereadArchive();
    } catch (...) {
        rereading_ = false;
        operation_ = starting;
        throw;
    }
    rereading_ = false;
    operation_ = starting;
}

// Repeats the reading part of OpenArchive, without locking and without asking OnAcceptArchive
// again.
void TArchiverRoot::RereadArchive() {
    ClearFileList();
    OpenStream();
    if (Header.Segment > 1) nameParts_ = SplitSegmentName(fileName_, Header.Segment);
    ComputeTotals();
}

// Has three cases: with a stream there is nothing to do, an active archive without one only
// reopens its current segment, and anything else goes through the full opening.
void TArchiverRoot::OpenArchive() {
    if (stream_) return;
    if (active_) {
        // The archive is open but its file was closed between segment changes.
        fileName_ = GetSegmentName(Header.Segment);
        OpenStream();
        return;
    }
    TStateGuard opening(*this, TState::sOpening);
    modified_ = false;
    // GetArchiveStart looks at this, so a number left over from a segment of the previous archive
    // would give the wrong start.
    lastSegmentBuilt_ = 1;
    BeforeOpen();
    if (fileName_.empty()) throw EArchiver(messages_->FileNameNeeded);
    bool created = false;
    if (!FileExists(fileName_)) {
        if (readAccessOnly_) throw EArchiver(Format(messages_->CannotOpenFile, {fileName_}));
        try {
            CreateArchive();
            created = true;
        } catch (const EArchiver&) {
            // Another writer created it first: it is opened as it is.
            if (!FileExists(fileName_)) throw;
        }
    }
    if (created) {
        modified_ = true; // a new archive is a change: a solid one is written back
        // Noted before waiting for the lock, as the size ChangedByAnother compares with.
        const std::int64_t written = stream_->Size();
        LockArchive(fileName_);
        // Another writer may have found the new file and taken the lock first: what it
        // wrote is read, never written over.
        if (ChangedByAnother(written)) OpenStream();
    } else {
        LockArchive(fileName_);
        try {
            OpenStream();
        } catch (...) {
            // The cleanup at the end of this method does not cover this step, so the lock is given
            // back here.
            lock_.Release();
            throw;
        }
        // Opened at a later segment: the others are named after the archive's name.
        if (Header.Segment > 1) nameParts_ = SplitSegmentName(fileName_, Header.Segment);
    }
    try {
        bool accept = true;
        if (OnAcceptArchive) OnAcceptArchive(*this, Header, accept);
        if (!accept) throw EArchiver(messages_->AcceptArchiveFailed);
        ComputeTotals();
        // Set only after the archive is accepted and its totals are known. If one of those steps
        // throws, Close takes its short path: stream and lock go, but neither closing event fires.
        // From here on a failure runs the full close.
        active_ = true;
        AllocBuffers();
        AfterOpen();
    } catch (...) {
        Close();
        // Looking for the last segment may have left another segment's name;
        // a later attempt must not create an archive under it.
        fileName_ = savedFileName_;
        SplitFileName();
        throw;
    }
}

// Tells whether the file just created is still ours as we wrote it. Another device or inode under
// the name means it was replaced, and another size means it was written to: 300 bytes written and
// 900 found count as a change. A failed stat counts as a change too, while a stream that is not a
// file does not.
bool TArchiverRoot::ChangedByAnother(std::int64_t written) const {
    const auto* file = dynamic_cast<const TFileStream*>(stream_.get());
    if (file == nullptr) return false;
    struct stat byName {};
    struct stat byHandle {};
    if (::stat(fileName_.c_str(), &byName) != 0 || ::fstat(file->Fd(), &byHandle) != 0) return true;
    return byName.st_dev != byHandle.st_dev || byName.st_ino != byHandle.st_ino ||
           byHandle.st_size != written;
}

void TArchiverRoot::BeforeOpen() {
    ClearFileList();
    // Saved before the event, so that changes made by its handler are not what gets restored
    // later.
    savedFileName_ = fileName_;
    savedOptions_ = options_;
    savedMaxSegmentSize_ = maxSegmentSize_;
    if (OnBeforeOpen) OnBeforeOpen(*this);
}

void TArchiverRoot::AfterOpen() {
    if (OnAfterOpen) OnAfterOpen(*this);
}

void TArchiverRoot::Close() {
    if (CheckBusy()) return;
    // CloseStream marks an archive read-only just in this state, which tells a real close from a
    // segment change.
    TStateGuard closing(*this, TState::sClosing);
    if (active_) {
        BeforeClose();
        // Must come before the keys are dropped: it may still write the header, and a sealed
        // header needs its key.
        CloseStream();
        keyRing_.Clear();
        directories_.Forget();
        archiveKeys_ = {};
        kdfCostAccepted_ = {};
        active_ = false;
        AfterClose();
    } else {
        CloseStream();
    }
    // Released last, after the final write. The path is cleared so that LockForOperation does not
    // lock and reread an archive that has been closed.
    lock_.Release();
    unlockedPath_.clear();
}

void TArchiverRoot::LockArchive(const std::string& name) {
    const bool exclusive = !readAccessOnly_ && GetOpenMode() == TOpenMode::omReadWriteExclusive;
    switch (lock_.Acquire(name, exclusive, lockWait_)) {
    case TFileLock::TResult::Locked:
        // Done only under the exclusive lock, when no other holder of the lock can be at work on
        // the archive.
        if (exclusive) RemoveLeftovers();
        return;
    case TFileLock::TResult::Missing: // opening it shows why
        return;
    case TFileLock::TResult::Busy:
        // An archive that was just created already has its stream open when the lock turns out to
        // be taken.
        CloseStream();
        throw EArchiver(messages_->ArchiveInUse);
    }
}

void TArchiverRoot::BeforeClose() {
    if (OnBeforeClose) OnBeforeClose(*this);
}

void TArchiverRoot::AfterClose() {
    // Asks the saved options, as the current ones may have changed since the opening. For a solid
    // archive the options, name and segment size go back to what they were before it was opened.
    if (savedOptions_.Contains(TOption::oCreateSolidArchives)) {
        options_ = savedOptions_;
        fileName_ = savedFileName_;
        SplitFileName();
        maxSegmentSize_ = savedMaxSegmentSize_;
    }
    ClearFileList();
    if (OnAfterClose && !InState(TState::sDestroying)) OnAfterClose(*this);
}

void TArchiverRoot::OpenStream() {
    CloseStream();
    // Has to precede reading the header, which seeks to the start found here.
    DetectArchiveStart(fileName_);
    const std::int32_t attributes = GetFileAttributesOf(fileName_);
    // Negative attributes, those of a file that could not be examined, count as read-only.
    readOnly_ = readAccessOnly_ || attributes < 0 || (attributes & faReadOnly) != 0;
    const TOpenMode mode = readOnly_ ? TOpenMode::omReadShared : GetOpenMode();
    try {
        stream_ = OpenFile(fileName_, mode);
    } catch (const EArchiver&) {
        // With readOnly_ set the first attempt was already for shared reading, so a second would
        // be the same. Otherwise the archive is opened for reading after all and marked read-only,
        // and CheckReadOnly then refuses changes.
        if (readOnly_) throw;
        readOnly_ = true;
        stream_ = OpenFile(fileName_, TOpenMode::omReadShared);
    }
    try {
        ReadAndCheckHeader();
        filesDone_ = 0;
    } catch (...) {
        // A stream left behind would make OpenArchive take the refused file for an open archive.
        CloseStream();
        throw;
    }
}

void TArchiverRoot::CloseStream() {
    if (!stream_) return;
    // Marked once the archive is closed for good: a segment change must leave
    // the archive open for the next file.
    if (options_.Contains(TOption::oCreateReadOnly) && InState(TState::sClosing) &&
        !Header.Has(afReadOnly) && !readOnly_ && !EndsEarly()) {
        // The flag reaches the file only through a rewritten header, so this happens while the
        // stream is still open. A file opened read-only or cut short is left as it is.
        Header.ArchiveFlags |= afReadOnly;
        WriteHeader();
    }
    stream_->Flush();
    stream_.reset();
}

std::unique_ptr<TFileStream> TArchiverRoot::OpenFile(const std::string& name, TOpenMode mode) {
    // Indexed by the numeric value of TOpenMode, so the order and number of entries must follow
    // that enumeration.
    static constexpr TFileMode kFileModes[] = {TFileMode::Create, TFileMode::CreateNew,
                                               TFileMode::OpenRead, TFileMode::OpenRead,
                                               TFileMode::OpenReadWrite};
    try {
        // When the name is that of sealedFile_, the file is opened through it and the mode is not
        // used.
        std::unique_ptr<TFileStream> file =
            sealedFile_ && name == sealedFile_->Path()
                ? sealedFile_->Open()
                : std::make_unique<TFileStream>(name, kFileModes[static_cast<int>(mode)]);
        file->SetWriteFailureText(Format(messages_->CannotWriteFile, {name}));
        return file;
    } catch (const EStreamError&) {
        // Copied at once, because building the message may itself change errno.
        const int error = errno;
        const bool creating = mode == TOpenMode::omCreate || mode == TOpenMode::omCreateNew;
        const std::string& text =
            creating ? messages_->CannotCreateFile : messages_->CannotOpenFile;
        throw EArchiver(Format(text, {name}) + ": " + std::strerror(error));
    }
}

void TArchiverRoot::CreateArchiveFile() {
    CloseStream();
    const std::size_t slash = fileName_.rfind('/');
    // For /data/new/x the last slash is at 9 and /data/new is created. A slash at 0 means the root
    // directory, which needs no creating.
    if (slash != std::string::npos && slash > 0) CreateDirectories(fileName_.substr(0, slash));
    DetectArchiveStart(fileName_);
    stream_ = OpenFile(fileName_, createExclusive_ ? TOpenMode::omCreateNew : TOpenMode::omCreate);
    WriteHeader();
    filesDone_ = 0;
    readOnly_ = false;
}

// There is no way to create an archive at this level. OpenArchive passes the error on as long as
// the file still does not exist.
void TArchiverRoot::CreateArchive() {
    throw EArchiver(messages_->CanNotCreateArchive);
}

// With this mode LockArchive asks for a lock that is not exclusive and removes no leftovers.
TOpenMode TArchiverRoot::GetOpenMode() {
    return TOpenMode::omReadExclusive;
}

// ---- Records

std::int32_t TArchiverRoot::GetSignature() {
    // Both reading and writing a header ask here, so a handler must give the same value each time
    // or the archive will not be recognised again.
    std::int32_t signature = kDefaultSignature;
    if (OnGetSignature) OnGetSignature(*this, signature);
    return signature;
}

std::int32_t TArchiverRoot::GetHeaderSize() {
    return HeaderSizeOf(Header);
}

// Rewrites the header at the archive's start. The stream position is moved and not restored, so a
// caller that goes on writing elsewhere must seek first.
void TArchiverRoot::WriteHeader() {
    stream_->Seek(GetArchiveStart());
    // Without a handler the area is written as zeros, not as the data read from an earlier header.
    Header.UserData.fill(0);
    if (OnWriteUserData) OnWriteUserData(*this, Header.UserData);
    const TArchiveKey* sealing = nullptr;
    if (SealsRecords(Header)) {
        sealing = &RecordKey();
        // A sealed header always carries its key's check value, also that of
        // an empty archive that has just become format 2.
        if (Header.Keys.Cipher == kCipherNone) {
            Header.Keys.Cipher = kCipherPadded;
            Header.Keys.KeyCheck = sealing->CheckValue();
        }
    }
    TagDirectory();
    WriteHeaderRecord(*stream_, Header, GetSignature(), InState(TState::sWritingFile) ? 1 : 0,
                      sealing);
    stream_->Flush();
    declaredEnd_ = 0; // a header just written is never cut
    AfterHeaderUpdate();
}

void TArchiverRoot::AfterHeaderUpdate() {
    if (OnAfterHeaderUpdate) OnAfterHeaderUpdate(*this);
}

bool TArchiverRoot::ReadHeader(TArchiveHeader& header) {
    // The bytes left beyond the header's fixed part; negative when the file ends before that.
    const std::int64_t room = stream_->Size() - stream_->Position() - kHeaderFixedSize;
    return ReadHeaderRecord(*stream_, header, GetSignature(), room);
}

// Checks from the outside in: signature, version, codec and sizes, then key settings, the sealed
// part and finally the totals. Each step relies on those before it, and a refusal at any of them
// restores the previous header.
void TArchiverRoot::ReadAndCheckHeader() {
    // A refused header is never kept: its block size would size the buffers
    // of the next operation.
    const TArchiveHeader previous = Header;
    try {
        stream_->Seek(GetArchiveStart());
        bool isArchive = false;
        try {
            isArchive = ReadHeader(Header);
        } catch (const EStreamError&) {
            // Too short for a signature: not an archive. Signature but cut: damaged.
            if (stream_->Size() - GetArchiveStart() >= 4 && Header.Signature == GetSignature())
                RaiseDamaged();
        }
        if (!isArchive) throw EArchiver(Format(messages_->BadSignature, {fileName_}));
        if (Header.Version > kLatestVersion ||
            (Header.Wide() && Header.Keys.Cipher > kCipherPadded))
            throw Exception(messages_->UnknownVersion);
        const std::int64_t fileEnd = stream_->Size();
        // Format 1 was written with any block size; format 2 never below the least.
        const std::int32_t leastBlock = Header.Wide() ? kMinBlockSize : 1;
        // Format 2 has no use for flag bits 6-7: set, they were not written by us.
        if (Header.Wide() && (Header.ArchiveFlags & 0xC0) != 0) RaiseDamaged();
        if (Header.Wide() && Header.Has(afCodec)) CheckCodec();
        // The block size sizes the buffers, and an end before the header's own end would place
        // records inside the header.
        if (Header.BlockSize < leastBlock || Header.BlockSize > kMaxBlockSize ||
            Header.EndOffset < GetHeaderSize() || fileEnd < GetArchiveStart() + GetHeaderSize())
            RaiseDamaged();
        if (Header.Wide()) CheckSegmentKeySettings();
        // The key is asked only for a header that is whole so far; its
        // totals are known once it is opened.
        if (SealsRecords(Header)) OpenSealedHeader();
        if (Header.ArchiveInfo.FileCount < 0 || Header.SegmentInfo.FileCount < 0) RaiseDamaged();
        // A cut archive is read as far as it goes; the walk reports where it
        // ends, and nothing is written to it.
        declaredEnd_ = 0;
        if (EndPosition() > fileEnd) {
            // EndOffset counts from the archive's start: with a start of 200 and a file cut from
            // 5,000 to 3,000 bytes, declaredEnd_ keeps 5,000 and EndOffset becomes 2,800.
            declaredEnd_ = EndPosition();
            Header.EndOffset = fileEnd - GetArchiveStart();
        }
    } catch (...) {
        Header = previous;
        throw;
    }
}

void TArchiverRoot::CheckCodec() {
    const std::uint8_t codec = Header.Reserved[kCodecAt];
    // The flag says the blocks are not deflate: a zero here contradicts it.
    if (codec == static_cast<std::uint8_t>(TCodec::cdDeflate)) RaiseDamaged();
    // A codec number above the latest known one is reported as unknown, not as damage.
    if (codec > kLatestCodec) throw Exception(messages_->UnknownCodec);
}

// Reads another file's header through its own stream, leaving stream_ and Header alone but setting
// archiveStart_ for that file. It makes none of the checks of ReadAndCheckHeader, and a missing or
// unreadable file gives false instead of an exception.
bool TArchiverRoot::ReadHeaderOfFile(const std::string& name, TArchiveHeader& header) {
    if (!FileExists(name)) return false;
    try {
        TFileStream file(name, TFileMode::OpenRead);
        DetectArchiveStart(name);
        file.Seek(GetArchiveStart());
        const std::int64_t room = file.Size() - file.Position() - kHeaderFixedSize;
        return ReadHeaderRecord(file, header, GetSignature(), room);
    } catch (const std::exception&) {
        return false;
    }
}

void TArchiverRoot::ReadEntry() {
    CheckNextSegment();
    // Taken after CheckNextSegment, which may move on to another segment's file.
    recordPosition_ = stream_->Position();
    const std::int64_t end = EndPosition();
    const bool sealed = SealsRecords(Header);
    // What the variable part of the record may take up: with the end at 1,000, the position at 900
    // and 60 fixed bytes, 40 remain. A sealed record has a further fixed cost.
    const std::int64_t room = end - stream_->Position() - EntryFixedSizeOf(Header.Version) -
                              (sealed ? kSealedRecordExtra : 0);
    if (room < 0) RaiseDamaged();
    try {
        if (sealed) {
            // These values must equal those WriteEntryAtOffset sealed with. The offset counts from
            // the archive's start, so a self-extractor in front of the archive does not alter it.
            const TRecordSeal seal{RecordKey(), Header.ArchiveID, Header.Segment,
                                   recordPosition_ - GetArchiveStart(), PadsSeals(Header)};
            ReadEntryRecord(*stream_, currentEntry_, room, Header.Version, &seal);
        } else {
            ReadEntryRecord(*stream_, currentEntry_, room, Header.Version);
        }
    } catch (const EStreamError&) {
        RaiseDamaged();
    }
    const TFileEntry& e = currentEntry_;
    // The part in this segment cannot exceed the whole file, and its stored bytes must end within
    // the archive. The size is compared with the bytes left, because adding a huge size to the
    // position could overflow.
    if (e.Size < 0 || e.CompressedSize < 0 || e.SegmentSize < 0 || e.SegmentSize > e.Size ||
        e.SegmentCompressedSize < 0 || e.SegmentCompressedSize > end - stream_->Position())
        RaiseDamaged();
    // Encrypted blocks in a segment whose header has no cipher: the header was
    // set back (its key settings could then be replaced by weaker ones).
    if (Header.Wide() && e.Has(efCrypted) && e.SegmentCompressedSize > 0 &&
        Header.Keys.Cipher == kCipherNone)
        RaiseDamaged();
}

void TArchiverRoot::WriteEntry() {
    const std::uint16_t segment = Header.Segment;
    // May switch to a new segment, so the segment number is compared afterwards and the offset is
    // measured only then, in the file that takes the record.
    NeedNewSegment(GetEntrySize());
    if (Header.Segment != segment) currentEntry_.Segment = Header.Segment;
    // A record must end where EndOffset can still point (32-bit in format 1).
    const std::int64_t offset = stream_->Position() - GetArchiveStart();
    if (offset + GetEntrySize() > LargestOf(Header.Version)) {
        throw EArchiver(messages_->ArchiveTooLarge);
    }
    currentEntry_.Offset = offset;
    WriteEntryAtOffset();
}

// Writes at the current position without seeking, so the stream must already stand at
// currentEntry_.Offset from the archive's start; a sealed record is bound to that offset.
void TArchiverRoot::WriteEntryAtOffset() {
    if (!SealsRecords(Header)) {
        NoteDirectoryRecord();
        try {
            WriteEntryRecord(*stream_, currentEntry_, Header.Version);
        } catch (const EArchiverFormatLimit&) {
            // Said by the format below the message sets; said again in the user's language.
            throw EArchiverFormatLimit(messages_->SizeBeyondFormat1);
        }
        return;
    }
    const TRecordSeal seal{RecordKey(), Header.ArchiveID, Header.Segment, currentEntry_.Offset,
                           PadsSeals(Header)};
    WriteEntryRecord(*stream_, currentEntry_, Header.Version, &seal);
}

// At this level no new segment is ever started, and the size asked for is ignored.
bool TArchiverRoot::NeedNewSegment(std::int64_t) {
    return true;
}

// Structural damage raises the same exception type as a wrong checksum, so callers can handle both
// in one place.
void TArchiverRoot::RaiseDamaged() {
    throw EArchiverBadCRC(messages_->BadCRC);
}

std::string TArchiverRoot::GetSegmentName(int segment) {
    // Building a name has a side effect: GetArchiveStart goes by the last segment asked for.
    lastSegmentBuilt_ = segment;
    return SegmentFileName(nameParts_, segment);
}

void TArchiverRoot::SplitFileName() {
    nameParts_ = SplitArchiveName(fileName_);
}

std::int64_t TArchiverRoot::GetArchiveStart() const {
    // Without a self-extractor size, segments after the first start at 0. With one, archiveStart_
    // already holds the right value for the file last examined.
    return lastSegmentBuilt_ == 1 || sfxSize_ > 0 ? archiveStart_ : 0;
}

void TArchiverRoot::DetectArchiveStart(const std::string& fileName) {
    // With sfxSize_ at 60,000 an executable's archive starts at 60,000, while a plain archive file
    // starts at 0.
    archiveStart_ = sfxSize_ > 0 && IsExeFile(fileName) ? sfxSize_ : 0;
}

// To be called before anything is changed. A read-only archive is refused first; one that ends
// early is then reported as damaged, since writing to it would build on missing data.
void TArchiverRoot::CheckReadOnly() {
    if (readOnly_ || Header.Has(afReadOnly)) throw EArchiverRefused(messages_->ArchiveIsReadOnly);
    if (EndsEarly()) RaiseDamaged();
}

void TArchiverRoot::DisplayMessage(const std::string& text) {
    if (OnDisplayMessage) OnDisplayMessage(*this, text);
}

void TArchiverRoot::AddToLog(const std::string& text) {
    if (OnAddToLog) OnAddToLog(*this, text);
}

void TArchiverRoot::Notice(const std::string& text) {
    DisplayMessage(text);
    AddToLog(text);
    if (OnNotice) OnNotice(*this, text);
}

void TArchiverRoot::ReportProblem(const std::string& file, const std::string& reason) {
    // Counted whether or not a handler takes the report; the log gets it only when there is no
    // OnProblem handler.
    ++problems_;
    if (OnProblem)
        OnProblem(*this, file, reason);
    else
        AddToLog(file + ": " + reason);
}

void TArchiverRoot::ClearFileList() {
    files_.clear();
    if (OnClearFileList && !InState(TState::sDestroying)) OnClearFileList(*this);
}

void TArchiverRoot::AddToDirectory(const TFileEntry& entry) {
    if (!options_.Contains(TOption::oMaintainFileDirectory)) return;
    // Each entry is copied into an object of its own, so its address stays the same while files_
    // grows.
    auto object = std::make_unique<TFileObject>();
    object->FileEntry = entry;
    files_.push_back(std::move(object));
}

// ---- Prompts through the shared routines

bool TArchiverRoot::SelectFolder(std::string& folder) {
    return QueryString(messages_->SystemMessage, messages_->SelectADirectory, folder);
}

bool TArchiverRoot::SelectFile(const std::string& title, std::string& fileName) {
    return QueryString(messages_->SystemMessage, title, fileName);
}

int TArchiverRoot::ShowMessageBox(const std::string& msg, TMsgKind kind, TMsgButtons buttons) {
    // The leading colons pick the free function; without them the method would call itself without
    // end. The query methods below do the same.
    return ::ShowMessageBox(msg, kind, buttons);
}

bool TArchiverRoot::QueryString(const std::string& caption, const std::string& prompt,
                                std::string& value) {
    return ::QueryString(caption, prompt, value);
}

bool TArchiverRoot::QueryPassword(const std::string& caption, const std::string& prompt,
                                  std::string& value) {
    return ::QueryPassword(caption, prompt, value);
}

bool TArchiverRoot::QueryKey(const std::string& caption, const std::string& prompt,
                             TSecureText& key) {
    return ::QueryKey(caption, prompt, key);
}
