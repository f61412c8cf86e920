// Adding a name that is stored already: a second entry (amAdd), or the new
// file in place of the stored one (amAddAndReplace, amUpdate, amFreshen).
// The new entries are appended as always; the entries they replace are
// removed by one rebuild at the end, and until that rebuild is in place the
// header on disk still says what it said before the first replacing file.
#include "engine/Exceptions.h"
#include "engine/TextFormat.h"
#include "engine/write/CustomArchiver.h"
#include "platform/NativePath.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace {

// Gives the deletion events to the rebuild of an add and back to the
// component's user afterwards, whatever happens.
class TDeletionEventsGuard {
public:
    TDeletionEventsGuard(TDeleteFileEvent& byEntry, TDeleteFileByIndexEvent& byIndex,
                         TDeleteFileEvent chooser)
        : byEntry_(byEntry), byIndex_(byIndex), savedByEntry_(std::move(byEntry)),
          savedByIndex_(std::move(byIndex)) {
        byEntry_ = std::move(chooser);
        byIndex_ = nullptr;
    }
    ~TDeletionEventsGuard() {
        byEntry_ = std::move(savedByEntry_);
        byIndex_ = std::move(savedByIndex_);
    }
    TDeletionEventsGuard(const TDeletionEventsGuard&) = delete;
    TDeletionEventsGuard& operator=(const TDeletionEventsGuard&) = delete;

private:
    TDeleteFileEvent& byEntry_;
    TDeleteFileByIndexEvent& byIndex_;
    TDeleteFileEvent savedByEntry_;
    TDeleteFileByIndexEvent savedByIndex_;
};

} // namespace

void TCustomArchiver::RunAdding(const std::function<void()>& add) {
    if (addMode_ == TAddMode::amAdd) {
        add();
        return;
    }
    replacing_ = {};
    replacing_.Active = true;
    try {
        add();
        const auto kept = std::move(replacing_.Kept);
        if (kept.empty())
            CommitHeld();
        else
            RemoveReplaced(kept);
    } catch (const std::exception& error) {
        AbandonHeld(error.what());
        replacing_ = {};
        throw;
    } catch (...) {
        AbandonHeld(Messages().Stopped);
        replacing_ = {};
        throw;
    }
    replacing_ = {};
}

void TCustomArchiver::ScanStoredNames() {
    // The walk reads entries and counts its own progress; the entry being
    // added and the add's progress stay as they were.
    const TFileEntry adding = currentEntry_;
    const double total = total_;
    const double processed = processed_;
    const std::int32_t filesDone = filesDone_;
    // The walk reads the archive as its header on disk has it: entries still
    // waiting for their header write would be lost to it.
    WriteWaitingHeader();
    WalkArchive([this] {
        SkipEntry();
        TDateTime& newest =
            replacing_.Stored.try_emplace(currentEntry_.Name, currentEntry_.Date).first->second;
        if (currentEntry_.Date > newest) newest = currentEntry_.Date;
    });
    total_ = total;
    processed_ = processed;
    filesDone_ = filesDone;
    currentEntry_ = adding;
    replacing_.Scanned = true;
    // The walk ends in the last segment, but a segmented archive is written
    // where LocateLastSegment puts it.
    if (IsSegmented()) LocateLastSegment();
}

bool TCustomArchiver::AcceptedByAddMode(const std::string& path) {
    if (!replacing_.Active || InState(TState::sCompressingSolid)) return true;
    if (!replacing_.Scanned) ScanStoredNames();
    // A folder entry holds nothing to replace: it is stored once, and
    // freshening adds none.
    if (currentEntry_.Has(efFolder))
        return addMode_ != TAddMode::amFreshen &&
               replacing_.Stored.try_emplace(currentEntry_.Name, currentEntry_.Date).second;
    const auto stored = replacing_.Stored.find(currentEntry_.Name);
    const bool isStored = stored != replacing_.Stored.end();
    const bool newer = isStored && currentEntry_.Date > stored->second;
    switch (addMode_) {
    case TAddMode::amAdd:
        return true;
    case TAddMode::amAddAndReplace:
        break;
    case TAddMode::amUpdate:
        if (isStored && !newer) return false;
        break;
    case TAddMode::amFreshen:
        if (!newer) return false;
        break;
    }
    if (!isStored) return true;
    if (!CanReplace(path)) return false;
    HoldHeader();
    return true;
}

bool TCustomArchiver::CanReplace(const std::string& path) {
    if (IsSegmented()) {
        ReportProblem(path, Messages().UnableToDeleteFiles);
        return false;
    }
    // Written over several segments, the new entry could never have the old
    // one removed.
    if (maxSegmentSize_ > 0 && !Options().Contains(TOption::oNoSpanning)) {
        ReportProblem(path, Messages().ReplaceInSegments);
        return false;
    }
    // The rebuild that removes the old entry is renamed into its place.
    const std::string target = ReplacedFileName(FileName());
    const std::string folder = NativeFolderOf(target);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        const int error = errno;
        ReportProblem(
            path, Format(Messages().ReplaceNeedsCopy, {folder, std::string(std::strerror(error))}));
        return false;
    }
    return true;
}

void TCustomArchiver::HoldHeader() {
    if (replacing_.Holding) return;
    // The entries before are in the archive already: they stay whatever comes.
    SettleWaiting();
    replacing_.HeldFrom = Header;
    replacing_.Holding = true;
}

void TCustomArchiver::AbandonHeld(const std::string& reason) noexcept {
    if (!replacing_.Holding) return;
    replacing_.Holding = false;
    Header = replacing_.HeldFrom;
    try {
        // What was written past the header's end is unseen; it goes now if it can.
        if (stream_) CutTail();
    } catch (const std::exception&) {
        // The next writer cuts it.
    }
    DropWaiting(Format(Messages().ArchiveAsBeforeReplacing, {reason}));
}

void TCustomArchiver::CommitHeld() {
    if (!replacing_.Holding) return;
    replacing_.Holding = false;
    try {
        if (!stream_) throw EArchiver(Messages().ArchiveClosed);
        WriteWaitingHeader();
    } catch (const std::exception& error) {
        Header = replacing_.HeldFrom;
        DropWaiting(error.what());
        throw;
    }
}

void TCustomArchiver::NoteStoredForAddMode() {
    if (!replacing_.Active || InState(TState::sCompressingSolid)) return;
    const TFileEntry& e = currentEntry_;
    if (replacing_.Stored.contains(e.Name)) replacing_.Kept[e.Name] = {e.Segment, e.Offset};
    replacing_.Stored[e.Name] = e.Date;
}

void TCustomArchiver::RemoveReplaced(
    const std::map<std::string, std::pair<std::uint16_t, std::int64_t>>& kept) {
    const TDeletionEventsGuard events(
        OnDeleteFile, OnDeleteFileByIndex,
        [&kept](TCustomArchiver&, const TFileEntry& entry, bool& accept) {
            const auto found = kept.find(entry.Name);
            accept =
                found != kept.end() && found->second != std::make_pair(entry.Segment, entry.Offset);
        });
    DeleteFiles();
    // The rebuild that holds them is the archive now; its directory was read
    // again from it.
    replacing_.Holding = false;
    std::vector<TWaitingEntry> added;
    added.swap(waiting_);
    waitingBytes_ = 0;
    for (TWaitingEntry& w : added) {
        if (!Options().Contains(TOption::oMaintainFileDirectory)) AddToDirectory(w.Entry);
        if (OnFileAdded) OnFileAdded(*this, w.Entry);
    }
}
