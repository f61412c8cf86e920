// File services of the archive component used by the reading and writing levels.
#include "engine/Exceptions.h"
#include "engine/Masks.h"
#include "engine/TextFormat.h"
#include "engine/core/ArchiverRoot.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/FaultInjection.h"
#include "platform/FileInfo.h"
#include "platform/FolderWalk.h"
#include "platform/NativePath.h"
#include "platform/TempFiles.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Calls visit(name, isFolder) for every item of a folder but "." and ".."
// (a link to a folder is no folder); stops when visit returns false. False
// when the folder cannot be read.
template <typename Visit>
bool ForEachItem(const std::string& folder, Visit visit) {
    std::vector<TFolderItem> items;
    if (ListFolder(folder, items) != 0) return false;
    for (const TFolderItem& item : items)
        if (!visit(item.Name, item.Kind == TItemKind::Folder)) break;
    return true;
}

// The process in a temporary file's name "~Archiv-<pid>-<x>.tmp"; 0 for others.
int TempFileOwner(const std::string& name) {
    static const std::string prefix = "~Archiv-";
    if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + 7 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
        return 0;
    int pid = 0;
    std::size_t i = prefix.size();
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && pid < 1 << 22)
        pid = pid * 10 + (name[i++] - '0');
    return i < name.size() && name[i] == '-' ? pid : 0;
}

// Removes a file even when it is marked read-only.
bool DeleteItem(const std::string& path) {
    SetReadOnly(path, false);
    return RemoveFile(path);
}

} // namespace

std::string TArchiverRoot::BuildTempFileName() {
    // Temporary copies hold archive content, decrypted ones too: they live in
    // a folder of the user alone.
    const std::string& privateFolder = ProcessTempDir();
    if (privateFolder.empty())
        throw Exception(messages_->CanNotBuildTempFileName + ": " + std::strerror(errno));
    const std::string folder = privateFolder + "/";
    const std::uint32_t tick = TickCount();
    for (std::uint32_t k = 1; k <= 1001; ++k) {
        // The process in the name tells a leftover from a file in use.
        const std::string name =
            Format("%s~Archiv-%d-%x.tmp", {folder, static_cast<std::int64_t>(getpid()),
                                           static_cast<std::int64_t>(tick + k)});
        if (!FileExists(name)) return name;
    }
    throw Exception(messages_->CanNotBuildTempFileName);
}

void TArchiverRoot::RemoveLeftovers() {
    std::vector<std::string> found;
    // Beside the archive, and beside what its link leads to, where rebuilds are written.
    std::vector<std::string> archives = {lock_.Path()};
    if (const std::string target = ReplacedFileName(lock_.Path()); target != lock_.Path())
        archives.push_back(target);
    std::vector<std::string> removed;
    for (const std::string& archive : archives) {
        const TArchiveNameParts parts = SplitArchiveName(archive);
        const std::string folder = parts.Folder.empty() ? "." : parts.Folder;
        std::vector<std::string> names;
        std::vector<std::string> own;
        ForEachItem(folder, [&](const std::string& name, bool isFolder) {
            const int owner = isFolder ? 0 : WorkingFileOwner(name, parts);
            if (owner == getpid()) own.push_back(name);
            if (owner > 0 && owner != getpid() && !ProcessRuns(owner)) names.push_back(name);
            return true;
        });
        for (const std::string& name : names)
            if (!CompleteRenaming(parts, name, names)) found.push_back(parts.Folder + name);
        // This process's own working files may be in use; a renaming it left
        // half done is not.
        for (const std::string& name : own)
            CompleteRenaming(parts, name, own);
    }
    // Unpacked solid archives of runs that ended without cleaning up.
    const std::string temp = GetTempDirectory();
    ForEachItem(temp, [&](const std::string& name, bool isFolder) {
        const int owner = isFolder ? 0 : TempFileOwner(name);
        if (owner > 0 && owner != getpid() && !ProcessRuns(owner)) found.push_back(temp + name);
        return true;
    });
    for (const std::string& path : found)
        if (RemoveFile(path)) removed.push_back(path);
    // Private folders of ended runs, inner archives of solid ones among them.
    RemoveStaleProcessTempDirs();
    for (const std::string& path : TakeRemovedTempDirs())
        removed.push_back(path);
    for (const std::string& path : removed)
        Notice(Format(messages_->RemovedLeftover, {path}));
}

// A solid archive written back over segments takes its place segment 1
// first (SolidArchive.cpp): a later segment still under the working name of
// a run whose segment 1 has its name already is the archive's, and gets its
// name now.
bool TArchiverRoot::CompleteRenaming(const TArchiveNameParts& parts, const std::string& name,
                                     const std::vector<std::string>& leftovers) {
    const std::size_t tagEnd = name.find('~', 1);
    const std::string tag = name.substr(0, tagEnd + 1);
    const std::string rest = name.substr(tagEnd + 1);
    // "~<pid>~", never "~<pid>.<k>~": only the write-back of a solid archive
    // makes later segments under that tag.
    if (tag.find('.') != std::string::npos || rest == parts.BaseName + parts.Extension ||
        rest.size() <= parts.BaseName.size() || rest.compare(rest.size() - 4, 4, ".zyk") != 0)
        return false;
    for (const std::string& other : leftovers)
        if (other == tag + parts.BaseName + parts.Extension) return false; // never took its place
    const std::string from = parts.Folder + name;
    const std::string to = parts.Folder + rest;
    TArchiveHeader first, segment;
    if (!ReadHeaderOfFile(parts.Folder + parts.BaseName + parts.Extension, first) ||
        !ReadHeaderOfFile(from, segment) || first.ArchiveID != segment.ArchiveID ||
        !RenameFile(from, to))
        return false;
    Notice(Format(messages_->RenamingCompleted, {from, to}));
    return true;
}

void TArchiverRoot::OpenTempArchive() {
    if (CheckBusy()) return;
    Close();
    SetFileName(BuildTempFileName());
    checkDiskSpace_ = false;
    // Created exclusively: a file that appeared under the name meanwhile is
    // never opened as ours.
    createExclusive_ = true;
    try {
        Open();
    } catch (...) {
        createExclusive_ = false;
        throw;
    }
    createExclusive_ = false;
}

void TArchiverRoot::CreateDirectories(const std::string& path) {
    if (path.empty()) throw Exception(messages_->CannotCreateDir);
    // A failure shows when the file inside is created.
    MakeFolders(WithoutTrailingSlash(path));
}

void TArchiverRoot::CopyStream(TStream& source, TStream& dest, bool ignoreAbort) {
    StartOperation();
    try {
        source.Seek(0);
        total_ = static_cast<double>(source.Size());
        processed_ = 0;
        elapsed_ = 0;
        ResumeTiming();
        std::vector<std::uint8_t> chunk(32768);
        for (;;) {
            const std::size_t n = source.Read(chunk.data(), chunk.size());
            if (n == 0) break;
            dest.WriteBuffer(chunk.data(), n);
            processed_ += static_cast<double>(n);
            try {
                UpdateProgress();
            } catch (const std::exception&) {
                if (!ignoreAbort) throw;
            }
        }
        dest.Flush();
    } catch (...) {
        FinishOperation();
        throw;
    }
    FinishOperation();
}

bool TArchiverRoot::CopyFile(const std::string& source, const std::string& dest, bool ignoreAbort,
                             bool failIfExists) {
    if (FileExists(dest)) {
        if (failIfExists) return false;
        DeleteItem(dest);
    }
    TFileStream in(source, TFileMode::OpenRead);
    TFileStream out(dest, TFileMode::CreateNew);
    out.SetWriteFailureText(Format(messages_->CannotWriteFile, {dest}));
    CopyStream(in, out, ignoreAbort);
    return true;
}

double TArchiverRoot::GetFolderSize(const std::string& folder, const std::string& mask) {
    double size = 0;
    const bool recurse = options_.Contains(TOption::oRecurseFolders);
    ForEachItem(folder, [&](const std::string& name, bool isFolder) {
        const std::string path = folder + "/" + name;
        if (isFolder) {
            if (recurse) size += GetFolderSize(path, mask);
        } else if (MatchesFileMask(name, mask)) {
            size += static_cast<double>(std::max<std::int64_t>(GetFileSize64(path), 0));
        }
        return true;
    });
    return size;
}

bool TArchiverRoot::DeleteDirectory(const std::string& folder) {
    if (!IsDirectory(folder)) return true;
    bool ok = true;
    ForEachItem(folder, [&](const std::string& name, bool isFolder) {
        const std::string path = folder + "/" + name;
        ok = isFolder ? DeleteDirectory(path) : DeleteItem(path);
        return ok;
    });
    return ok && RemoveFolder(folder);
}

bool TArchiverRoot::ClearDisk(const std::string& path) {
    if (!IsRemovableDrive(path)) return true;
    const std::string root = MountPointOf(path);
    bool ok = true;
    ForEachItem(root, [&](const std::string& name, bool isFolder) {
        const std::string item = root + "/" + name;
        ok = isFolder ? DeleteDirectory(item) : DeleteItem(item);
        return ok;
    });
    return ok;
}

bool TArchiverRoot::IsRemovableDrive(const std::string& path) {
    return ::IsRemovableDrive(path);
}

// ---- Archive file management

bool TArchiverRoot::DeleteArchive() {
    if (CheckBusy()) return false;
    const std::string name = solid_ ? savedFileName_ : fileName_;
    Close();
    return FileExists(name) && RemoveFile(name);
}

bool TArchiverRoot::ResetArchive() {
    if (CheckBusy()) return false;
    const std::string name = GetSegmentName(1);
    const bool ok = DeleteArchive();
    SetFileName(name);
    if (ok) Open();
    return ok;
}

bool TArchiverRoot::RenameArchive(const std::string& newName) {
    if (CheckBusy() || FileExists(newName) || !active_) return false;
    CloseStream();
    const bool ok = RenameFile(fileName_, newName);
    if (ok) {
        if (lock_.Path() == fileName_) lock_.Renamed(newName);
        fileName_ = newName;
        SplitFileName();
    }
    OpenStream();
    return ok;
}
