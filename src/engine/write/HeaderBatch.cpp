// Small files stored one after the other share one write of their records
// and blocks and one header write. An entry is reported as added only once a
// header that holds it is on disk, so an interruption at any moment never
// loses an entry that was reported.
#include "engine/TextFormat.h"
#include "engine/write/CustomArchiver.h"

#include <exception>
#include <stdexcept>

namespace {

// A batch ends at whichever comes first; the stream's buffer holds about one.
constexpr std::size_t kBatchFiles = 256;
constexpr std::int64_t kBatchBytes = 48 * 1024;

} // namespace

bool TCustomArchiver::HeaderMayWait() const {
    if (replacing_.Holding) return true;
    // A file that spans segments keeps its header: the segment it began in
    // is written once it is complete. Solid archives keep the header after
    // every file.
    return !deferredHeader_ && !InState(TState::sCompressingSolid) &&
           waiting_.size() + 1 < kBatchFiles &&
           waitingBytes_ + currentEntry_.CompressedSize < kBatchBytes;
}

void TCustomArchiver::BeginStoredEntry() {
    if (waiting_.empty()) {
        headerBeforeWaiting_ = Header;
        return;
    }
    // A file larger than a batch takes a while: the entries before it do not
    // wait for it. Nor for a file that may go on in a new segment: the
    // segment they are in is closed then, and their header must be written
    // where a failure undoes them and not the file after them.
    if (currentEntry_.Size >= kBatchBytes || MayNeedNewSegment(StoredBound())) SettleWaiting();
}

std::int64_t TCustomArchiver::StoredBound() const {
    // Each block may be stored as read, behind its head, sealed or padded.
    constexpr std::int64_t kMostPerBlock = 8 + 64;
    const std::int64_t blocks = currentEntry_.Size / Header.BlockSize + 1;
    return currentEntry_.Size + blocks * kMostPerBlock + GetEntrySize();
}

void TCustomArchiver::SettleWaiting() {
    try {
        WriteWaitingHeader();
    } catch (const std::exception& error) {
        // Their bytes may not all have reached the disk: the header goes back
        // to before them, so that a later header never claims them.
        const TFileEntry current = currentEntry_;
        Header = headerBeforeWaiting_;
        DropWaiting(error.what());
        try {
            WriteHeader();
            CutTail();
        } catch (const std::exception&) {
            // The header on disk is the older one still, or the next writer cuts.
        }
        currentEntry_ = current;
        throw;
    }
}

void TCustomArchiver::FinishStoredEntry(const std::string& path, bool headerWritten) {
    waiting_.push_back({currentEntry_, path});
    waitingBytes_ += currentEntry_.CompressedSize + GetEntrySize();
    headerOfWaiting_ = Header;
    if (headerWritten) ReportWaiting();
}

void TCustomArchiver::WriteWaitingHeader() {
    if (waiting_.empty() || replacing_.Holding) return;
    // Between two files the header is that of the waiting entries; while a
    // file is written, it already counts some of that file, and its writing
    // goes on where it was.
    const TArchiveHeader now = Header;
    const bool writing = InState(TState::sWritingFile);
    const std::int64_t position = stream_->Position();
    Header = headerOfWaiting_;
    SetState(TState::sWritingFile, false);
    try {
        WriteHeader();
    } catch (...) {
        Header = now;
        SetState(TState::sWritingFile, writing);
        throw;
    }
    Header = now;
    SetState(TState::sWritingFile, writing);
    stream_->Seek(position);
}

void TCustomArchiver::ReportWaiting() {
    std::vector<TWaitingEntry> added;
    added.swap(waiting_);
    waitingBytes_ = 0;
    for (TWaitingEntry& w : added) {
        AddToDirectory(w.Entry);
        if (OnFileAdded) OnFileAdded(*this, w.Entry);
    }
}

void TCustomArchiver::DropWaiting(const std::string& reason) noexcept {
    std::vector<TWaitingEntry> lost;
    lost.swap(waiting_);
    waitingBytes_ = 0;
    for (const TWaitingEntry& w : lost)
        try {
            ReportProblem(w.Path, Format(Messages().NotAdded, {reason}));
        } catch (const std::exception&) {
            // Reporting cannot undo what it reports.
        }
}

void TCustomArchiver::FinishOperation() {
    // Held entries wait for the rebuild that ends a replacing add.
    if (OperationDepth() == 1 && !waiting_.empty() && !replacing_.Holding) {
        try {
            if (!stream_) throw std::runtime_error("the archive is closed");
            WriteWaitingHeader();
        } catch (const std::exception& error) {
            // They are not in the archive: it stays as its header on disk says.
            Header = headerBeforeWaiting_;
            DropWaiting(error.what());
        }
    }
    // Blocks packed ahead read the key ring, which goes with the operation;
    // the packer's workers and key schedules with it.
    if (OperationDepth() == 1) {
        DropPackedAhead();
        smallFiles_.reset();
    }
    TCustomExtractor::FinishOperation();
}
