// Reading across segment files: finding each segment, asking for disks or
// files, checking that the right one was supplied, and carrying a split file
// over the boundary.
#include "engine/Exceptions.h"
#include "engine/Masks.h"
#include "engine/TextFormat.h"
#include "engine/read/CustomExtractor.h"
#include "platform/Drives.h"
#include "platform/FileInfo.h"
#include "platform/FolderWalk.h"

#include <algorithm>
#include <memory>

std::string TCustomExtractor::CurrentDrive() const {
    return MountPointOf(nameParts_.Folder.empty() ? "." : nameParts_.Folder);
}

// Keeps the path below the mount point: with the folder "/media/a/sets/" on "/media/a", the drive
// "/media/b" gives "/media/b/sets/". A folder that does not start with the old mount point is put
// whole below the new one. The drive must not be empty, which both callers test first.
void TCustomExtractor::RelocateToDrive(const std::string& drive) {
    const std::string old = CurrentDrive();
    std::string rest = nameParts_.Folder;
    if (rest.rfind(old, 0) == 0) rest.erase(0, old.size());
    while (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    std::string folder = drive;
    if (folder.back() != '/') folder += '/';
    nameParts_.Folder = folder + rest;
}

// Checks that the file belongs to this archive, not which segment it is: callers compare the
// number or the final flag in the header they get back.
bool TCustomExtractor::IsValidSegment(const std::string& name, TArchiveHeader& header) {
    return ReadHeaderOfFile(name, header) && header.ArchiveID == Header.ArchiveID;
}

// A solid archive written back over segments takes its place segment 1
// first; until the others have their names too (or a run stopped between
// left that to the next writer), they are found under their working names
// "~<pid>~name", so that the archive is always read whole.
std::string TCustomExtractor::FindSegment(int segment) {
    const std::string name = GetSegmentName(segment);
    TArchiveHeader header;
    // For segment 1 the plain name is returned unchecked, and so it is when the search below finds
    // nothing. A returned name is therefore no proof that the segment exists, and callers test it
    // again.
    if (segment <= 1 || (IsValidSegment(name, header) && header.Segment == segment)) return name;
    const std::string wanted = SegmentFileName({"", nameParts_.BaseName, ""}, segment);
    const std::string folder = nameParts_.Folder.empty() ? "." : nameParts_.Folder;
    std::vector<TFolderItem> items;
    if (ListFolder(folder, items) != 0) return name;
    for (const TFolderItem& item : items) {
        const std::string& found = item.Name;
        const std::size_t tagEnd = found.find('~', 1);
        // Accepts "~1234~name": the second tilde is at 5, the first non-digit after the leading
        // tilde is also at 5, and the rest equals the wanted name. In "~12a4~name" the first
        // non-digit is at 3, so it is passed over.
        if (found[0] != '~' || tagEnd == std::string::npos || found.substr(tagEnd + 1) != wanted ||
            found.find_first_not_of("0123456789", 1) != tagEnd)
            continue;
        const std::string path = nameParts_.Folder + found;
        if (IsValidSegment(path, header) && header.Segment == segment) return path;
    }
    return name;
}

// Does nothing when the segment is already open. Otherwise fileName_ ends up naming a checked
// segment, found or supplied by the user, before the stream is opened again; a user who gives up
// leaves through EAbort.
void TCustomExtractor::GoToSegment(std::uint16_t segment) {
    if (stream_ && Header.Segment == segment) return;
    PauseTiming();
    CloseStream();
    fileName_ = FindSegment(segment);
    TArchiveHeader found;
    if (!IsValidSegment(fileName_, found) || found.Segment != segment) {
        if (IsRemovableDrive(fileName_))
            AskForDisk(segment);
        else
            AskForSegmentFile(segment);
    }
    OpenStream();
    VerifyDirectory();
    AdjustTotal();
    if (OnSegmentChanged) OnSegmentChanged(*this);
    // In the middle of a file the new segment starts with an entry record for the next part. It
    // has to be read here so that the stream stands at that part's data. ReadEntry overwrites
    // currentEntry_, hence the copy to compare with.
    if (InState(TState::sExtractingFile) || InState(TState::sSkippingFile)) {
        const TFileEntry previous = currentEntry_;
        ReadEntry();
        // The continuation must be of the same file.
        if (currentEntry_.Name != previous.Name || currentEntry_.Size != previous.Size ||
            currentEntry_.Date != previous.Date)
            throw EArchiver(Messages().WrongNextSegment);
    }
    ResumeTiming();
}

void TCustomExtractor::GoToFirstSegment() {
    if (!Options().Contains(TOption::oOpenSingleSegment)) GoToSegment(1);
}

// True only when it has moved on. False means that this segment still has data, that it is the
// last, or that just one segment is to be read.
bool TCustomExtractor::CheckNextSegment() {
    if (!stream_ || stream_->Position() < EndPosition() || Header.Has(afFinalSegment) ||
        Options().Contains(TOption::oOpenSingleSegment))
        return false;
    TStateGuard changing(*this, TState::sChangingSegment);
    // Segment numbers are 16-bit; a chain that claims more is damaged.
    if (Header.Segment == 0xFFFF) RaiseDamaged();
    // The cast would turn 0xFFFF + 1 into 0, which the test above rules out.
    GoToSegment(static_cast<std::uint16_t>(Header.Segment + 1));
    return true;
}

void TCustomExtractor::AskForDisk(int segment) {
    std::string drive = CurrentDrive();
    const std::string msg = Format(Messages().InsertDisk, {segment, drive});
    for (;;) {
        const std::string kept = drive;
        if (OnInsertDisk)
            OnInsertDisk(*this, segment, drive);
        else if (!QueryString(Messages().SystemMessage, msg, drive))
            throw EAbort();
        // An answer that is no drive is dropped, and the question comes again with the previous
        // drive.
        if (!IsDriveAnswer(drive)) drive = kept;
        if (!drive.empty() && DiskInDrive(drive)) {
            // The folder stays moved even if the disk proves wrong; the next round then starts
            // from this drive and keeps the path below it.
            RelocateToDrive(drive);
            TArchiveHeader found;
            const std::string name = GetSegmentName(segment);
            if (IsValidSegment(name, found) && found.Segment == segment) break;
        }
    }
    fileName_ = GetSegmentName(segment);
}

void TCustomExtractor::AskForSegmentFile(int segment) {
    std::string name;
    for (;;) {
        const std::string msg = Format(Messages().LocateSegment, {segment, nameParts_.BaseName});
        // Set anew in each round, so that the expected name is proposed again and not the last
        // wrong answer.
        name = GetSegmentName(segment);
        if (OnLocateSegment)
            OnLocateSegment(*this, segment, name);
        else if (!SelectFile(msg, name))
            throw EAbort();
        TArchiveHeader found;
        if (IsValidSegment(name, found) && found.Segment == segment) break;
        ShowMessageBox(Format(Messages().WrongSegment, {segment, nameParts_.BaseName}),
                       TMsgKind::mkWarning, {TMsgButton::mbOK});
    }
    fileName_ = name;
    // Later segments are looked for by the folder and base name of the file the user chose.
    nameParts_ = SplitSegmentName(name, segment);
}

// Walks upwards from the open segment until one carries the final flag. From segment 2 of 4 it
// tries 3, then 4; if 4 is missing, the walk stops with its name in fileName_, which decides
// whether a disk or a file is asked for.
void TCustomExtractor::LocateLastSegment() {
    if (Header.Has(afFinalSegment) || Options().Contains(TOption::oOpenSingleSegment)) return;
    PauseTiming();
    int k = Header.Segment;
    CloseStream();
    bool found = false;
    while (!found && k < 0xFFFF) {
        ++k;
        fileName_ = FindSegment(k);
        TArchiveHeader header;
        if (!IsValidSegment(fileName_, header)) break;
        found = header.Has(afFinalSegment);
    }
    if (!found) {
        if (IsRemovableDrive(fileName_))
            AskForLastDisk();
        else
            AskForLastSegmentFile();
    }
    OpenStream();
    ResumeTiming();
}

// The number of the last segment is not known, so the disk is searched for a file of this archive
// with the final flag. If none fits, the question is put again.
void TCustomExtractor::AskForLastDisk() {
    std::string drive = CurrentDrive();
    const std::string msg = Format(Messages().InsertLastSegment, {drive});
    for (;;) {
        const std::string kept = drive;
        if (OnInsertLastDisk)
            OnInsertLastDisk(*this, drive);
        else if (!QueryString(Messages().SystemMessage, msg, drive))
            throw EAbort();
        if (!IsDriveAnswer(drive)) drive = kept;
        if (drive.empty() || !DiskInDrive(drive)) continue;
        RelocateToDrive(drive);
        std::vector<std::string> names;
        std::vector<TFolderItem> items;
        ListFolder(nameParts_.Folder, items);
        for (const TFolderItem& item : items)
            if (MatchesFileMask(item.Name, nameParts_.BaseName + "*.zyk"))
                names.push_back(nameParts_.Folder + item.Name);
        for (const std::string& name : names) {
            TArchiveHeader header;
            // The mask is loose: for the base name "set" it also takes "set2.zyk" of some other
            // archive. The archive ID and the flag decide.
            if (!IsDirectory(name) && IsValidSegment(name, header) && header.Has(afFinalSegment)) {
                fileName_ = name;
                return;
            }
        }
    }
}

void TCustomExtractor::AskForLastSegmentFile() {
    std::string name;
    TArchiveHeader header;
    for (;;) {
        const std::string msg = Format(Messages().LocateLastSegment, {nameParts_.BaseName});
        // Proposes the first name after the unbroken run of segments at hand: with segment 2 open
        // and 3 and 4 present, that of segment 5.
        int k = Header.Segment + 1;
        while (k < 0xFFFF && IsValidSegment(GetSegmentName(k), header))
            ++k;
        name = GetSegmentName(k);
        if (OnLocateLastSegment)
            OnLocateLastSegment(*this, name);
        else if (!SelectFile(msg, name))
            throw EAbort();
        if (IsValidSegment(name, header) && header.Has(afFinalSegment)) break;
        ShowMessageBox(Messages().WrongLastSegment, TMsgKind::mkWarning, {TMsgButton::mbOK});
    }
    fileName_ = name;
    // The number comes from the chosen file's own header, as the user may pick another segment
    // than the one proposed.
    nameParts_ = SplitSegmentName(name, header.Segment);
}
