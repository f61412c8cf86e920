// Adding a name that is stored already: a second entry (amAdd), or the new
// file in place of the stored one (amAddAndReplace, amUpdate, amFreshen).
// The new entries are appended as always; the entries they replace are
// removed by one rebuild at the end, so that an add stopped half way leaves
// both copies rather than neither.
#include "engine/CustomArchiver.h"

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
    } catch (...) {
        replacing_ = {};
        throw;
    }
    const auto kept = std::move(replacing_.Kept);
    replacing_ = {};
    if (!kept.empty()) RemoveReplaced(kept);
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
    if (isStored && IsSegmented()) {
        ReportProblem(path, Messages().UnableToDeleteFiles);
        return false;
    }
    return true;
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
}
