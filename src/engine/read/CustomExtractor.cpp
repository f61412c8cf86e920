/*
 * Opens an archive for reading, walks its entries across segments and unpacks their data block by
 * block. WalkArchive drives the reading: it loads one record at a time into currentEntry_ and
 * passes control to a visitor, which must leave the stream behind that entry's data. Enumeration
 * is such a walk, with SkipEntry as the way past the data. For contents, ReadBlock takes a stored
 * block through frame checks, deciphering and uncompressing, and turns a failed status into an
 * exception. These steps share the stream position, the current entry and the progress count, so
 * their order matters.
 */
#include "engine/read/CustomExtractor.h"

#include "engine/CustomSFXGenerator.h"
#include "engine/Exceptions.h"
#include "engine/StoredNames.h"
#include "engine/TextFormat.h"
#include "engine/codec/BlockCodec.h"
#include "engine/codec/BlockPipeline.h"
#include "engine/format/BinaryIO.h"
#include "engine/format/BlockFrame.h"
#include "platform/FileInfo.h"

#include <algorithm>
#include <cstring>
#include <limits>

TCustomExtractor::TCustomExtractor() {
    ReplaceMessages(std::make_unique<TExtrMessages>());
}

TCustomExtractor::~TCustomExtractor() {
    // Called here because virtual calls still reach this class's versions while its own destructor
    // runs; once the base destructor starts, they no longer do.
    CloseOnDestroy();
}

void TCustomExtractor::ResetOperationAnswers() {
    TArchiverRoot::ResetOperationAnswers();
    overwriteAll_ = false;
    keptInWay_.clear();
    // No real end equals -1, so an archive that ends early is reported anew in the next operation.
    reportedEnd_ = -1;
    newEntriesKeyChecked_ = false;
}

void TCustomExtractor::DetectArchiveStart(const std::string& fileName) {
    if (sfxGenerator_ != nullptr && IsExeFile(fileName)) {
        sfxGenerator_->ReadSFXSizes(fileName);
        // Both sizes are read from the file: their sum may not fit.
        const std::int64_t size =
            std::int64_t{sfxGenerator_->SFXCodeSize()} + sfxGenerator_->TagInfoSize();
        // The sum is formed in 64 bits and capped: 2147483647 + 10 becomes 2147483647 instead of
        // wrapping to a negative size.
        sfxSize_ = static_cast<std::int32_t>(
            std::min<std::int64_t>(size, std::numeric_limits<std::int32_t>::max()));
    }
    TArchiverRoot::DetectArchiveStart(fileName);
}

void TCustomExtractor::AfterOpen() {
    if (!Header.Comment.empty() && OnShowComment) OnShowComment(*this, Header.Comment);
    OpenSolidArchive();
    if (OnAfterOpen) OnAfterOpen(*this);
    if (Options().Contains(TOption::oEnumerateAfterOpen) ||
        Options().Contains(TOption::oMaintainFileDirectory)) {
        TStateGuard enumerating(*this, TState::sEnumeratingAfterOpen);
        Enumerate();
    }
}

void TCustomExtractor::RereadArchive() {
    TArchiverRoot::RereadArchive();
    if (Options().Contains(TOption::oEnumerateAfterOpen) ||
        Options().Contains(TOption::oMaintainFileDirectory))
        Enumerate();
}

void TCustomExtractor::BeforeClose() {
    TArchiverRoot::BeforeClose();
    CloseSolidArchive();
}

// With 900 packed bytes for the archive and 300 for segment 1, the first header is enough. With
// 300 for both, it can't be told from one never updated, so the last segment is looked up. A
// single opened segment gets a total of 0.
void TCustomExtractor::ComputeTotals() {
    elapsed_ = 0;
    if (Options().Contains(TOption::oOpenSingleSegment)) {
        archiveTotal_ = 0;
        return;
    }
    // Segment 1 holds the whole archive's totals once it was updated; else
    // the last segment has them.
    if (!(Header.Segment == 1 &&
          Header.ArchiveInfo.CompressedSize > Header.SegmentInfo.CompressedSize))
        LocateLastSegment();
    archiveTotal_ = Header.ArchiveInfo.CompressedSize;
}

// An active archive may have its stream closed for a while, as when a rebuild swaps files; then
// only the stream is reopened.
void TCustomExtractor::EnsureOpen() {
    if (!active_)
        OpenArchive();
    else if (!stream_)
        OpenStream();
}

// The visitor is called with the stream just behind the record. If it doesn't consume or skip the
// data, the next ReadEntry would take block bytes for a record.
void TCustomExtractor::WalkArchive(const std::function<void()>& visit) {
    EnsureOpen();
    total_ = archiveTotal_;
    processed_ = 0;
    GoToFirstSegment();
    ReadAndCheckHeader();
    VerifyDirectory();
    for (;;) {
        if (stream_->Position() >= EndPosition()) {
            ReportEarlyEnd();
            ReportDataPastEnd();
            if (Header.Has(afFinalSegment) || Options().Contains(TOption::oOpenSingleSegment) ||
                !CheckNextSegment())
                break;
            continue;
        }
        // Entries follow each other without any mark between them: behind a
        // damaged record there is nothing to go on with, but what came before
        // has been given back.
        const std::int64_t recordAt = stream_->Position();
        // Only the record is read inside the try: a checksum error thrown by the visitor concerns
        // file data and passes on to the caller.
        try {
            ReadEntry();
        } catch (const EArchiverBadCRC&) {
            // When the file is cut short, that explains the broken record, so only the early end
            // is reported.
            if (!EndsEarly())
                ReportProblem(FileName(), Format(Messages().EntryRecordDamaged,
                                                 {static_cast<double>(recordAt)}));
            ReportEarlyEnd();
            break;
        }
        // Kept because reading later parts overwrites currentEntry_; SkipEntry puts these two
        // values back.
        firstPartSegment_ = currentEntry_.Segment;
        firstPartOffset_ = currentEntry_.Offset;
        visit();
    }
}

void TCustomExtractor::ReportDataPastEnd() {
    // Left by an add that was stopped, or a header set back to an older one
    // that hides what came later: either way not read, and said.
    const std::int64_t past = stream_->Size() - EndPosition();
    // A file of 1000 bytes whose archive ends at 900 is reported with 100 bytes left over.
    if (past <= 0 || EndsEarly()) return;
    ReportProblem(FileName(), Format(Messages().DataPastEnd, {static_cast<double>(past),
                                                              static_cast<double>(EndPosition())}));
}

void TCustomExtractor::ReportEarlyEnd() {
    // Both ways out of the walk come through here; remembering the declared end keeps one cut from
    // being reported twice.
    if (!EndsEarly() || reportedEnd_ == declaredEnd_) return;
    reportedEnd_ = declaredEnd_;
    ReportProblem(FileName(),
                  Format(Messages().ArchiveEndsEarly,
                         {static_cast<double>(EndPosition()), static_cast<double>(declaredEnd_)}));
}

void TCustomExtractor::SkipEntry() {
    TStateGuard skipping(*this, TState::sSkippingFile);
    // From the record of the current part again: a failed entry may have left
    // the position anywhere in its data.
    stream_->Seek(recordPosition_);
    ReadEntry();
    for (;;) {
        stream_->SeekBy(currentEntry_.SegmentCompressedSize);
        // Each part adds its own packed size: parts of 300 and 200 bytes move the progress by 500.
        processed_ += currentEntry_.SegmentCompressedSize;
        UpdateProgress();
        if (currentEntry_.Has(efFinalPart) || Options().Contains(TOption::oOpenSingleSegment))
            break;
        // The next part begins the next segment; it reads and checks the
        // continuation record.
        if (!CheckNextSegment()) RaiseDamaged();
    }
    // The entry now mixes both ends: place from the first part, the rest, such as the full
    // CompressedSize, from the last.
    currentEntry_.Segment = firstPartSegment_;
    currentEntry_.Offset = firstPartOffset_;
    ++filesDone_;
    SetState(TState::sSkippingFile, false);
    // The result is ignored: having no further segment is no error here, since the entry is
    // complete.
    CheckNextSegment();
}

// Answers without opening the archive; a folder, an unreadable header or a version newer than
// kLatestVersion gives no value.
std::optional<TArchiveHeader> TCustomExtractor::PeekHeader() {
    if (active_) return Header;
    TArchiveHeader header;
    if (IsDirectory(FileName()) || !ReadHeaderOfFile(FileName(), header) ||
        header.Version > kLatestVersion)
        return std::nullopt;
    return header;
}

void TCustomExtractor::Enumerate() {
    if (CheckBusy()) return;
    RunOperation(TOperation::opEnumerate, [this] { EnumerateEntries(); });
}

void TCustomExtractor::EnumerateEntries() {
    ClearFileList();
    DisplayMessage(Messages().LoadingArchiveContnent);
    AddToLog(Messages().LoadingArchiveContnent);
    WalkArchive([this] {
        // A file split over segments is one record to the directory and the
        // event: its first part's, which tells where it begins, with the
        // packed bytes of all parts, which only the last part's record counts.
        AddToDirectory(currentEntry_);
        // Copied before SkipEntry, which replaces currentEntry_ with the record of the last part.
        TFileEntry entry = currentEntry_;
        SkipEntry();
        entry.CompressedSize = currentEntry_.CompressedSize;
        if (Options().Contains(TOption::oMaintainFileDirectory))
            FileEntries(FileCount() - 1).FileEntry.CompressedSize = entry.CompressedSize;
        if (OnEnumeration &&
            (!entry.Has(efFolder) || Options().Contains(TOption::oShowEmptyFolders)))
            OnEnumeration(*this, entry);
    });
}

std::int32_t TCustomExtractor::ReadStoredBlock(std::int64_t partEnd, std::span<std::uint8_t> buffer,
                                               bool& compressed, std::uint32_t& crc) {
    if (partEnd - stream_->Position() < 8) RaiseDamaged();
    const std::int32_t length = ReadInteger(*stream_);
    crc = static_cast<std::uint32_t>(ReadInteger(*stream_));
    // This value has no positive counterpart in 32 bits, so it is refused before the sign is split
    // off.
    if (length == std::numeric_limits<std::int32_t>::min()) RaiseDamaged();
    std::int32_t size = 0;
    SplitSign(length, compressed, size);
    // Checked before reading, against buffer and part alike: with 20 bytes left, the frame takes
    // 8, and a size of 13 is refused.
    if (size > static_cast<std::int64_t>(buffer.size()) || size > partEnd - stream_->Position())
        RaiseDamaged();
    stream_->ReadBuffer(buffer.data(), static_cast<std::size_t>(size));
    return size;
}

// The component's own steps, which fire the block events when they are assigned.
class TCustomExtractor::TUnpackEvents final : public TUnpackSteps {
public:
    explicit TUnpackEvents(TCustomExtractor& owner) : owner_(owner) {}

    bool Uncompress(const TBlockJob&, std::uint8_t* dest, std::int32_t& destSize,
                    const std::uint8_t* src, std::int32_t srcSize) override {
        return owner_.UncompressBlock(dest, destSize, src, srcSize);
    }
    std::int32_t Decipher(const TBlockJob&, std::uint8_t* data, std::int32_t size) override {
        std::int32_t plain = size;
        owner_.DecryptBlock(data, data, plain, size);
        return plain;
    }

private:
    TCustomExtractor& owner_;
};

// The result is a view, not a copy, so its bytes should be used before the next block is read.
std::span<const std::uint8_t> TCustomExtractor::ReadBlock(std::int64_t partEnd) {
    TBlockJob job = OwnBlockJob();
    bool compressed = false;
    std::uint32_t crc = 0;
    const std::int32_t size = ReadStoredBlock(partEnd, job.In, compressed, crc);
    // The 8 bytes are the length and checksum ahead of the data: a block of 100 counts as 108.
    processed_ += static_cast<double>(size) + 8;
    const bool encrypted = currentEntry_.Has(efCrypted);
    if (encrypted) CheckKey();
    job.PrepareUnpack(size, BlockCodecOf(Header), compressed, crc, encrypted, keyRing_,
                      UncompressLimit(job.Out.size()));
    PlaceUnpackJob(job, nextBlockIndex_++, partEnd);
    TUnpackEvents steps(*this);
    UnpackBlock(steps, job);
    RaiseBlockError(job.Status);
    return {job.Result, static_cast<std::size_t>(job.ResultSize)};
}

std::int32_t TCustomExtractor::UncompressLimit(std::size_t capacity) const {
    // A header stating 1 MiB blocks can't push output past a buffer of 65536 bytes; the smaller
    // limit wins.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(Header.BlockSize, static_cast<std::int64_t>(capacity)));
}

void TCustomExtractor::RaiseBlockError(TBlockStatus status) {
    switch (status) {
    case TBlockStatus::Done:
        return;
    case TBlockStatus::BadCrc:
        // A wrong key shows up as a checksum mismatch, so for encrypted entries damage and a bad
        // key give the same error.
        if (currentEntry_.Has(efCrypted)) throw EArchiverBadKey(Messages().BadKey);
        throw EArchiverBadCRC(Messages().BadCRC);
    case TBlockStatus::UncompressFailed:
        throw EArchiverUncompress(Messages().CouldNotUncompressBlock);
    case TBlockStatus::CompressFailed:
    case TBlockStatus::Damaged:
        break;
    }
    RaiseDamaged();
}

bool TCustomExtractor::UncompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                                       const std::uint8_t* srcBlock, std::int32_t srcSize) {
    if (OnUncompressBlock) return OnUncompressBlock(*this, destBlock, destSize, srcBlock, srcSize);
    // Without an event the block is copied unchanged. destSize comes in as the room available and
    // goes out as the bytes written.
    if (srcSize > destSize) return false;
    std::memmove(destBlock, srcBlock, static_cast<std::size_t>(srcSize));
    destSize = srcSize;
    return true;
}

void TCustomExtractor::DecryptBlock(std::uint8_t* destBlock, const std::uint8_t* srcBlock,
                                    std::int32_t& destSize, std::int32_t srcSize) {
    if (OnDecryptBlock) {
        OnDecryptBlock(*this, destBlock, srcBlock, destSize, srcSize);
        return;
    }
    // ReadBlock deciphers in place, with both pointers equal, so the move is needed only for
    // separate buffers.
    if (destBlock != srcBlock) std::memmove(destBlock, srcBlock, static_cast<std::size_t>(srcSize));
    destSize = srcSize;
}
