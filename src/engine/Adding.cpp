// Adding files and folder trees: every accepted file becomes a new entry
// appended after the existing ones, and the header on disk is complete after
// each file, so an interruption loses at most the file being written.
#include "engine/ArchiverMisc.h"
#include "engine/CustomArchiver.h"
#include "engine/Exceptions.h"
#include "engine/FileMask.h"
#include "engine/TextFormat.h"
#include "platform/FileInfo.h"

#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>

namespace {

std::string NativeNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string WithoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

struct FolderItems {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

// The items of a folder in name order, so that archives come out the same on
// every run. Links to folders are not followed (no loops); other items are
// files.
FolderItems ListFolder(const std::string& folder) {
    FolderItems items;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) return items;
    while (const dirent* item = readdir(dir.get())) {
        const std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (lstat((folder + name).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            items.folders.push_back(name);
        else if (!S_ISLNK(st.st_mode) || !IsDirectory(folder + name))
            items.files.push_back(name);
    }
    std::sort(items.files.begin(), items.files.end());
    std::sort(items.folders.begin(), items.folders.end());
    return items;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

constexpr std::int64_t kLargestSize = std::numeric_limits<std::int32_t>::max();

} // namespace

void TCustomArchiver::AddFile(const std::string& path) {
    if (CheckBusy()) return;
    AddFileCore(path);
}

bool TCustomArchiver::AddDirectory(const std::string& folder) {
    if (CheckBusy()) return false;
    return AddDirectoryCore(folder);
}

void TCustomArchiver::AddFiles(const std::vector<std::string>& list) {
    if (CheckBusy()) return;
    RunOperation(TOperation::opAdd, [&] {
        EnsureOpen();
        if (total_ == 0)
            for (const std::string& item : list)
                total_ += IsDirectory(WithoutSlash(item))
                              ? GetFolderSize(WithoutSlash(item), Filter())
                              : std::max<std::int64_t>(GetFileSize64(item), 0);
        for (const std::string& item : list) {
            const bool ok =
                IsDirectory(WithoutSlash(item)) ? AddDirectoryCore(item) : AddFileCore(item);
            if (!ok) break;
        }
    });
}

bool TCustomArchiver::AddDirectoryCore(const std::string& folder) {
    bool result = false;
    RunOperation(TOperation::opAdd, [&] {
        EnsureOpen();
        const std::string plain = WithoutSlash(folder);
        if (!IsDirectory(plain)) return;
        // Absolute, so that the stored names can keep the starting folder's name.
        startDirectory_ = WithSlash(std::filesystem::absolute(plain).lexically_normal().string());
        if (total_ == 0) total_ = GetFolderSize(plain, Filter());
        try {
            result = AddFolderContents("");
        } catch (...) {
            startDirectory_.clear();
            throw;
        }
        startDirectory_.clear();
    });
    return result;
}

bool TCustomArchiver::AddFolderContents(const std::string& sub) {
    const std::string dir = startDirectory_ + sub;
    const FolderItems items = ListFolder(dir);
    bool result = true;
    bool empty = true;
    for (const std::string& name : items.files) {
        if (!MatchesFileMask(name, Filter())) continue;
        const std::string full = dir + name;
        if (SameFile(full, FileName())) continue; // the archive never adds itself
        empty = false;
        result = AddFileCore(full);
        if (!result) return false;
    }
    if (Options().Contains(TOption::oRecurseFolders))
        for (const std::string& name : items.folders) {
            empty = false;
            result = AddFolderContents(sub + name + "/");
            if (!result) return false;
        }
    if (empty && Options().Contains(TOption::oStoreEmptyFolders)) result = AddFileCore(dir + ".");
    return result;
}

std::string TCustomArchiver::GetStoredName(const std::string& path) const {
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
            base = WithoutSlash(base);
            base.resize(base.rfind('/') + 1); // its parent keeps the folder's own name
        }
        name = path.rfind(base, 0) == 0 ? path.substr(base.size()) : path;
        break;
    }
    }
    return StoredNameFromNative(name);
}

void TCustomArchiver::PrepareEntry(const std::string& path) {
    currentEntry_ = TFileEntry{};
    currentEntry_.Name = GetStoredName(path);
    currentEntry_.Date = GetFileDateTime(path);
    currentEntry_.Attributes = std::max(GetFileAttributesOf(path), 0);
    currentEntry_.Size = GetFileSizeOf(path);
    currentEntry_.Segment = Header.Segment;
    currentEntry_.EntryFlags = NativeNameOf(path) == "." ? efFolder | efFinalPart : efFile;
    if (currentEntry_.Has(efFolder)) currentEntry_.Size = 0;
}

bool TCustomArchiver::AddFileCore(const std::string& path) {
    bool result = true;
    RunOperation(TOperation::opAdd, [&] {
        EnsureOpen();
        CheckReadOnly();
        const bool folderEntry = NativeNameOf(path) == ".";
        if (!folderEntry && !FileExists(path)) {
            result = false;
            return;
        }
        LocateLastSegment();
        PrepareEntry(path);
        if (folderEntry) {
            AddFolderEntry();
            return;
        }
        if (total_ == 0) total_ = currentEntry_.Size;
        bool accept = true;
        if (OnAddFile && !InState(TState::sCompressingSolid))
            OnAddFile(*this, currentEntry_, accept);
        if (!accept) {
            processed_ += currentEntry_.Size;
            UpdateProgress();
            return;
        }
        if (!InState(TState::sCompressingSolid)) {
            const double size = currentEntry_.Size;
            DisplayMessage(Format(Messages().AddingFile, {NativeNameOf(path), size}));
            AddToLog(Format(Messages().AddingFile, {path, size}));
        }
        const TArchiveHeader saved = Header;
        try {
            const std::int64_t size = GetFileSize64(path);
            if (size < 0) throw EArchiver(Format(Messages().CannotOpenFile, {path}));
            if (size > kLargestSize) throw EArchiver(Format(Messages().FileTooLarge, {path}));
            TFileStream source(path, TFileMode::OpenRead);
            StoreFile(source);
        } catch (const std::exception& error) {
            // The archive stays as it was before this file, unless part of it
            // already went to a finished segment.
            if (stream_ && Header.Segment == saved.Segment) {
                Header = saved;
                stream_->Seek(EndPosition());
                stream_->Truncate();
            }
            if (dynamic_cast<const EAbort*>(&error) != nullptr) throw;
            if (!HandleError(error)) {
                if (ErrorAction() == TErrorAction::eaAsk || OnError) throw EAbort();
                throw;
            }
        }
    });
    return result;
}

void TCustomArchiver::AddFolderEntry() {
    stream_->Seek(EndPosition());
    WriteEntry();
    Header.EndOffset = static_cast<std::int32_t>(stream_->Position() - GetArchiveStart());
    Header.ArchiveInfo.FileCount += 1;
    Header.SegmentInfo.FileCount += 1;
    WriteHeader();
    modified_ = true;
    AddToDirectory(currentEntry_);
}

void TCustomArchiver::StoreFile(TStream& source) {
    stream_->Seek(EndPosition());
    WriteEntry();
    firstPartSegment_ = currentEntry_.Segment;
    firstPartOffset_ = currentEntry_.Offset;
    WriteData(source);
    Header.EndOffset = static_cast<std::int32_t>(stream_->Position() - GetArchiveStart());
    currentEntry_.EntryFlags |= efFinalPart;
    stream_->Seek(GetArchiveStart() + currentEntry_.Offset);
    WriteEntryRecord(*stream_, currentEntry_);
    ++filesDone_;
    Header.ArchiveInfo.FileCount += 1;
    Header.SegmentInfo.FileCount += 1;
    Header.ArchiveInfo.Size += currentEntry_.Size;
    Header.ArchiveInfo.CompressedSize += currentEntry_.CompressedSize;
    archiveTotal_ += currentEntry_.CompressedSize;
    WriteHeader();
    modified_ = true;
    // The directory and the events address a file by its first part.
    currentEntry_.Segment = firstPartSegment_;
    currentEntry_.Offset = firstPartOffset_;
    AddToDirectory(currentEntry_);
    if (OnFileAdded) OnFileAdded(*this, currentEntry_);
}

void TCustomArchiver::WriteData(TStream& source) {
    TStateGuard writing(*this, TState::sWritingFile);
    if (Header.Has(afCrypted) || Options().Contains(TOption::oEncryptFiles))
        currentEntry_.EntryFlags |= efCrypted;
    currentEntry_.CompressedSize = 0;
    std::int64_t left = currentEntry_.Size;
    while (left > 0) {
        const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(Header.BlockSize, left));
        const std::int64_t startOffset = currentEntry_.Size - left;
        source.ReadBuffer(readBuffer_.data(), static_cast<std::size_t>(n));
        const std::uint16_t segment = Header.Segment;
        WriteBlock(n);
        if (Header.Segment != segment)
            currentEntry_.StartOffset = static_cast<std::int32_t>(startOffset);
        left -= n;
        UpdateProgress();
    }
}
