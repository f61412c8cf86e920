// Which format an archive is written in: format 1 unless asked otherwise,
// and format 2 for an empty archive as soon as what is added needs 64-bit
// sizes; a format-1 archive that still reaches its limit goes on in a new
// segment, and says so. A new format-2 archive takes the chosen codec; one
// added to keeps the codec its header names.
#include "engine/Exceptions.h"
#include "engine/Masks.h"
#include "engine/TextFormat.h"
#include "engine/write/CustomArchiver.h"
#include "platform/Cores.h"
#include "platform/FolderWalk.h"

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

TBlockCoding TCustomArchiver::BlockCoding() {
    const TCodec codec = BlockCodecOf(Header);
    if (codecLevel_ > 0) return {codec, std::min(codecLevel_, MaxCodecLevel(codec))};
    if (codec == TCodec::cdDeflate) return {codec, DeflateLevel()};
    return {codec, CodecLevelOf(codec, compressionLevel_)};
}

std::int64_t TCustomArchiver::FormatLimit() const {
    return Header.Wide() ? LargestOf(Header.Version) : format1Limit_;
}

void TCustomArchiver::HoldSizeInFormat(std::int64_t size, const std::string& path) {
    // Only an empty archive changes its format: the records already written
    // would all have to be rewritten otherwise.
    const bool fresh =
        IsEmpty() && Header.Segment == 1 && Header.Has(afFinalSegment) && !Header.Wide();
    if (size <= FormatLimit() && !(fresh && AddOutgrowsFormat())) return;
    if (!fresh) throw EArchiver(Format(Messages().FileTooLarge, {path}));
    BecomeWide();
    if (OnFormatChanged) OnFormatChanged(*this);
}

// Compression is not counted on: it cannot be known before. The walk's
// estimate decides alone when it stays below the limit, which costs nothing
// and holds for most adds; above, it may come from a few files only, so the
// files still to take are counted: those named and the folder being walked.
bool TCustomArchiver::AddOutgrowsFormat() {
    const double room = static_cast<double>(FormatLimit() - Header.EndOffset);
    if (total_ - processed_ <= room) return false;
    if (!estimate_.Active() || startDirectory_.empty()) return true;
    const double named = estimate_.KnownLeft();
    const auto enough = static_cast<std::int64_t>(std::max(room - named, 0.0));
    const std::string top =
        startDirectory_.size() > 1 ? startDirectory_.substr(0, startDirectory_.size() - 1) : "/";
    return named + static_cast<double>(TakenBytesUpTo(AT_FDCWD, top, startDirectory_, enough)) >
           room;
}

// As AddFolderContents takes them: the file mask, OnSelectItem, the
// sub-folders when recursing. Links and what cannot be read count nothing, so
// the count is never more than what is taken (short of OnAddFile's refusals).
std::int64_t TCustomArchiver::TakenBytesUpTo(int parent, const std::string& name,
                                             const std::string& path, std::int64_t enough) {
    TOpenFolder folder;
    std::vector<TFolderItem> items;
    // The starting folder may be reached through a link, as the walk reaches it.
    if (folder.Open(parent, name, parent == AT_FDCWD) != 0 || folder.List(items) != 0) return 0;
    const bool recurse = Options().Contains(TOption::oRecurseFolders);
    std::int64_t bytes = 0;
    for (const TFolderItem& item : items) {
        if (bytes > enough) break;
        struct stat status {};
        if (item.Kind == TItemKind::File) {
            if (MatchesFileMask(item.Name, Filter()) && Selected(path + item.Name, false) &&
                ::fstatat(folder.Fd(), item.Name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(status.st_mode))
                bytes += status.st_size;
        } else if (item.Kind == TItemKind::Folder && recurse && Selected(path + item.Name, true)) {
            bytes += TakenBytesUpTo(folder.Fd(), item.Name, path + item.Name + "/", enough - bytes);
        }
    }
    return bytes;
}

namespace {

bool BeyondFormat1(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_size > LargestOf(kArchiveVersion);
}

// One stat per file, through the folder's handle: a path from the start would
// be looked up again for every file. The stats are most of the cost, and the
// kernel answers them side by side: the sub-folders of the first folder that
// has several are walked on up to `threads` threads.
bool HoldsFileBeyondFormat1In(const TOpenFolder& folder, int threads) {
    std::vector<TFolderItem> items;
    if (folder.List(items) != 0) return false;
    std::vector<const std::string*> folders;
    for (const TFolderItem& item : items) {
        if (item.Kind == TItemKind::Folder) {
            folders.push_back(&item.Name);
        } else if (item.Kind == TItemKind::File || item.Kind == TItemKind::Link) {
            struct stat status {};
            if (::fstatat(folder.Fd(), item.Name.c_str(), &status, 0) == 0 && BeyondFormat1(status))
                return true;
        }
    }
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> found = false;
    const int inner = folders.size() > 1 ? 1 : threads;
    const auto walk = [&] {
        for (std::size_t i = next++; i < folders.size() && !found; i = next++) {
            TOpenFolder child;
            if (child.Open(folder.Fd(), *folders[i], false) == 0 &&
                HoldsFileBeyondFormat1In(child, inner))
                found = true;
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (int k = 1; k < std::min<int>(threads, static_cast<int>(folders.size())); ++k)
            helpers.emplace_back(walk);
        walk();
    }
    return found;
}

} // namespace

bool TCustomArchiver::HoldsFileBeyondFormat1(const std::vector<TAddItem>& items) {
    for (const TAddItem& item : items) {
        struct stat status {};
        if (::stat(item.Path.c_str(), &status) != 0) continue;
        if (BeyondFormat1(status)) return true;
        // The cores the process was given, as for the blocks.
        const int threads = std::min(UsableCores(), 8);
        TOpenFolder folder;
        if (S_ISDIR(status.st_mode) && folder.Open(AT_FDCWD, item.Path, true) == 0 &&
            HoldsFileBeyondFormat1In(folder, threads))
            return true;
    }
    return false;
}

void TCustomArchiver::BecomeWide() {
    Header.Version = kWideVersion;
    SetBlockCodec(Header, codec_);
    NewKeySettings();
    Header.EndOffset = GetHeaderSize();
    WriteHeader();
    stream_->Seek(EndPosition());
    stream_->Truncate();
}

bool TCustomArchiver::SegmentEndsAtFormatLimit(std::int64_t bytes) const {
    return maxSegmentSize_ == 0 && stream_->Size() + bytes > FormatLimit();
}

// Nothing is lost, but a segmented archive cannot have entries deleted: the
// user learns it now rather than then.
void TCustomArchiver::ReportSegmentAtFormatLimit() {
    ReportProblem(fileName_, Messages().SegmentAtFormatLimit);
}
