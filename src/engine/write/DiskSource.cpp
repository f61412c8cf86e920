// The disk side of adding: the tree is walked through open folder handles,
// links are stored, followed or reported by the link policy, each path gets
// its stored name, and the archive's own files are never taken.
#include "engine/Exceptions.h"
#include "engine/Masks.h"
#include "engine/StoredNames.h"
#include "engine/TextFormat.h"
#include "engine/codec/BlockPipeline.h"
#include "engine/write/CustomArchiver.h"
#include "platform/FileInfo.h"
#include "platform/FolderWalk.h"
#include "platform/MemoryStream.h"
#include "platform/NativePath.h"
#include "platform/TempFiles.h"
#include "platform/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string WithSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// What an item that is not stored is, as the reports name it.
const std::string& KindText(const struct stat& status, const TArchMessages& m) {
    switch (status.st_mode & S_IFMT) {
    case S_IFIFO:
        return m.ANamedPipe;
    case S_IFSOCK:
        return m.ASocket;
    case S_IFCHR:
        return m.ACharacterDevice;
    case S_IFBLK:
        return m.ABlockDevice;
    case S_IFLNK:
        return m.ASymbolicLink;
    case S_IFDIR:
        return m.AFolder;
    default:
        return m.ASpecialFile;
    }
}

} // namespace

bool TCustomArchiver::AddDirectoryCore(const std::string& folder) {
    BeginAddingRun();
    bool result = false;
    RunOperation(TOperation::opAdd, [&] {
        EnsureOpen();
        const std::string plain = WithoutTrailingSlash(folder);
        TOpenFolder top;
        if (const int error = top.Open(AT_FDCWD, plain, true)) {
            ReportProblem(plain, std::strerror(error));
            return;
        }
        // Absolute, so that the stored names can keep the starting folder's name.
        startDirectory_ = WithSlash(std::filesystem::absolute(plain).lexically_normal().string());
        const bool estimating = total_ == 0 && !estimate_.Active();
        if (estimating) estimate_.Begin(0);
        const TEstimateEnd ending(*this, estimating);
        try {
            AddFolderContents("", top);
        } catch (...) {
            startDirectory_.clear();
            throw;
        }
        startDirectory_.clear();
        if (estimating) EndEstimate();
        result = true;
    });
    return result;
}

// The tree is walked through open folder handles, so that paths longer than
// the system's limit are stored as well, and every item is looked at once.
void TCustomArchiver::AddFolderContents(const std::string& sub, const TOpenFolder& folder) {
    const std::string dir = startDirectory_ + sub;
    std::vector<TFolderItem> items;
    if (const int error = folder.List(items)) {
        // Never stored as an empty folder: its contents are unknown.
        estimate_.FolderLeftOut();
        ReportProblem(WithoutTrailingSlash(dir), std::strerror(error));
        return;
    }
    const bool recurse = Options().Contains(TOption::oRecurseFolders);
    std::vector<std::string> files;
    std::vector<bool> listed; // false: a link followed to its file
    std::vector<std::string> folders;
    std::vector<std::string> links;
    for (const TFolderItem& item : items) {
        const bool wanted = MatchesFileMask(item.Name, Filter());
        if (item.Kind != TItemKind::Folder && !Selected(dir + item.Name, false)) continue;
        switch (item.Kind) {
        case TItemKind::Folder:
            folders.push_back(item.Name);
            break;
        case TItemKind::Link:
            if (!dereference_) {
                if (wanted) links.push_back(item.Name);
            } else if (TakeLinkAsFile(folder, item.Name, dir + item.Name, wanted, recurse)) {
                files.push_back(item.Name);
                listed.push_back(false);
            }
            break;
        case TItemKind::Special:
            if (wanted) ReportSpecialFile(folder, item.Name, dir + item.Name);
            break;
        case TItemKind::File:
        case TItemKind::Unknown: // gone meanwhile: adding it reports that
            if (wanted) {
                files.push_back(item.Name);
                listed.push_back(true);
            }
            break;
        }
    }
    if (estimate_.Active()) {
        estimate_.FolderListed(files.size() + links.size(), recurse ? folders.size() : 0);
        SetEstimatedTotal();
    }
    bool empty = true;
    {
        TPackAheadGuard packing(*this);
        for (std::size_t i = 0; i < files.size(); ++i) {
            PackAhead(folder.Fd(), files, i);
            // A file that is gone, or the archive itself, leaves the folder empty.
            if (AddSource({folder.Fd(), files[i], dir + files[i], listed[i]})) empty = false;
            TakenForEstimate();
        }
    }
    for (const std::string& name : links) {
        if (AddLink(folder.Fd(), name, dir + name)) empty = false;
        TakenForEstimate();
    }
    if (recurse)
        for (const std::string& name : folders) {
            if (!Selected(dir + name, true)) {
                estimate_.FolderLeftOut();
                continue;
            }
            empty = false;
            TOpenFolder child;
            // Not through a link that took the folder's place since it was listed.
            if (const int error = child.Open(folder.Fd(), name, false)) {
                estimate_.FolderLeftOut();
                ReportProblem(dir + name, std::strerror(error));
            } else if (IsProcessTempDir(child.Status())) {
                // This run's own temporary files (a solid archive's inner one).
                estimate_.FolderLeftOut();
            } else {
                AddFolderContents(sub + name + "/", child);
            }
        }
    if (empty ? Options().Contains(TOption::oStoreEmptyFolders) : NeedsModeEntry(sub, folder))
        AddFolderEntryAt(dir + ".", folder.Status());
}

void TCustomArchiver::TakenForEstimate() {
    if (!estimate_.Active()) return;
    estimate_.FileTaken();
    SetEstimatedTotal();
}

// The file being stored counts with its own size once it is known.
void TCustomArchiver::SetEstimatedTotal(double current) {
    total_ = estimate_.Total(processed_, current);
}

// A folder with content gets an entry of its own only for a mode that
// extraction would not give it anyway; it comes after the content, so that
// a folder without write permission can still be filled first. The starting
// folder has one only when its name is stored: else its entry would name the
// destination itself.
bool TCustomArchiver::NeedsModeEntry(const std::string& sub, const TOpenFolder& folder) const {
    if (!storedAs_ && pathStorage_ == TPathStorage::psNone) return false;
    const bool startNamed =
        storedAs_ ? !storedAs_->empty() : Options().Contains(TOption::oIncludeStartingDirectory);
    if (sub.empty() && !startNamed) return false;
    return (folder.Status().st_mode & 07777) != 0755;
}

bool TCustomArchiver::TakeLinkAsFile(const TOpenFolder& folder, const std::string& name,
                                     const std::string& path, bool fileWanted, bool folderWanted) {
    if (!fileWanted && !folderWanted) return false;
    const std::string target = LinkTargetAt(folder.Fd(), name);
    struct stat status {};
    if (::fstatat(folder.Fd(), name.c_str(), &status, 0) != 0) {
        if (fileWanted)
            ReportProblem(path, Format(Messages().LinkNotStored, {target, std::strerror(errno)}));
        return false;
    }
    if (S_ISREG(status.st_mode)) return fileWanted;
    if (S_ISDIR(status.st_mode)) {
        if (folderWanted) ReportProblem(path, Format(Messages().LinkToFolderNotFollowed, {target}));
        return false;
    }
    if (fileWanted)
        ReportProblem(
            path, Format(Messages().LinkToOtherNotStored, {target, KindText(status, Messages())}));
    return false;
}

void TCustomArchiver::ReportSpecialFile(const TOpenFolder& folder, const std::string& name,
                                        const std::string& path) {
    struct stat status {};
    const bool known = ::fstatat(folder.Fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    ReportProblem(path, Format(Messages().SpecialNotStored,
                               {known ? KindText(status, Messages()) : Messages().ASpecialFile}));
}

TCustomArchiver::TEstimateEnd::~TEstimateEnd() {
    if (!estimating_) return;
    owner_.estimate_.End();
}

void TCustomArchiver::EndEstimate() {
    // What was estimated is now known.
    total_ = processed_;
    UpdateProgress();
}

bool TCustomArchiver::Selected(const std::string& path, bool folder) {
    bool accept = true;
    if (OnSelectItem)
        OnSelectItem(*this, path, GetStoredName(folder ? path + "/." : path), folder, accept);
    return accept;
}

std::string TCustomArchiver::GetStoredName(const std::string& path) const {
    if (storedAs_) {
        // A folder's content goes below the name given for the folder.
        std::string name = *storedAs_;
        if (!startDirectory_.empty() && path.rfind(startDirectory_, 0) == 0) {
            const std::string below = path.substr(startDirectory_.size());
            name = name.empty() ? below : name + "/" + below;
        }
        return StoredNameFromNative(name.empty() ? NativeNameOf(path) : name);
    }
    std::string name;
    switch (pathStorage_) {
    case TPathStorage::psNone:
        name = NativeNameOf(path);
        break;
    case TPathStorage::psWhole:
        // The whole path, without the root: extraction places it below the
        // destination anyway.
        name = path.substr(path.find_first_not_of('/') == std::string::npos
                               ? path.size()
                               : path.find_first_not_of('/'));
        break;
    case TPathStorage::psRelative: {
        if (startDirectory_.empty()) {
            name = NativeNameOf(path);
            break;
        }
        std::string base = startDirectory_;
        if (Options().Contains(TOption::oIncludeStartingDirectory)) {
            base = WithoutTrailingSlash(base);
            base.resize(base.rfind('/') + 1); // its parent keeps the folder's own name
        }
        name = path.rfind(base, 0) == 0 ? path.substr(base.size()) : path;
        break;
    }
    }
    return StoredNameFromNative(name);
}

bool TCustomArchiver::IsOwnFile(const struct stat& status) {
    // Packing a solid archive back stores its inner archive, and only that.
    if (InState(TState::sCompressingSolid)) return false;
    const TFileStamp file = TFileStamp::Of(status);
    const std::vector<TFileStamp>& own = OwnFiles();
    return std::any_of(own.begin(), own.end(),
                       [&](const TFileStamp& s) { return s.SameFile(file); });
}

const std::vector<TFileStamp>& TCustomArchiver::OwnFiles() {
    if (ownFiles_.FileName == fileName_ && ownFiles_.Segment == Header.Segment)
        return ownFiles_.Stamps;
    ownFiles_ = {fileName_, Header.Segment, {}};
    const auto take = [this](const std::string& name) {
        struct stat status {};
        if (name.empty() || ::stat(name.c_str(), &status) != 0) return false;
        ownFiles_.Stamps.push_back(TFileStamp::Of(status));
        return true;
    };
    take(fileName_);
    take(lock_.Path());
    std::vector<TArchiveNameParts> sets = {nameParts_};
    if (solid_) {
        take(innerName_);
        sets.push_back(SplitArchiveName(savedFileName_));
    }
    if (!lock_.Path().empty()) sets.push_back(SplitArchiveName(lock_.Path()));
    for (const TArchiveNameParts& parts : sets) {
        // Every segment written so far, and any later one a stopped add left.
        for (int k = 1; k <= std::numeric_limits<std::uint16_t>::max(); ++k)
            if (!take(SegmentFileName(parts, k)) && k >= Header.Segment) break;
        for (int k = 0; k < 3; ++k)
            take(WorkingFileName(SegmentFileName(parts, 1), getpid(), k));
    }
    for (const std::string& name : createdSegments_)
        take(name);
    return ownFiles_.Stamps;
}

bool TCustomArchiver::NameTakenByAnother(const std::string& path, const TFileStamp& file,
                                         const std::string& destination) {
    const auto found = namesAdded_.find(destination);
    if (found == namesAdded_.end() || found->second == file.Id()) return false;
    ReportProblem(path, Format(Messages().NameTakenInRun, {StoredNameToUtf8(currentEntry_.Name)}));
    return true;
}

std::string TCustomArchiver::CannotOpenReason(const TSource& source, const TSourceFile& file) {
    const std::string cannot = Format(Messages().CannotOpenFile, {source.Path}) + ": ";
    if (file.Error() == 0)
        return cannot + Format(Messages().NotARegularFile, {KindText(file.Status(), Messages())});
    if (S_ISLNK(file.Status().st_mode))
        return cannot +
               Format(Messages().LinkLeadsNowhere, {LinkTargetAt(source.Folder, source.Name),
                                                    std::string(std::strerror(file.Error()))});
    return cannot + std::strerror(file.Error());
}
