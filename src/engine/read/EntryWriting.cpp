// Putting one entry on disk: a file is written unnamed and appears under its
// name only once complete and checked; a pipe or link is made under a working
// name and renamed into place; links wait for the end of the run.
#include "engine/Exceptions.h"
#include "engine/TextFormat.h"
#include "engine/read/CustomExtractor.h"
#include "engine/read/ExtractionRun.h"
#include "engine/read/OutputFile.h"
#include "platform/FileInfo.h"
#include "platform/FileStream.h"
#include "platform/MemoryStream.h"
#include "platform/NativePath.h"
#include "platform/TempFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The longest link target the system takes.
constexpr std::int32_t kLongestLinkTarget = 4096;

// Why a special file of this mode is not made, or nullptr when it is.
const std::string* NotMadeBecause(unsigned mode, const TExtrMessages& m) {
    if (S_ISSOCK(mode)) return &m.SocketNotExtracted;
    if (S_ISCHR(mode)) return &m.CharacterDeviceNotExtracted;
    if (S_ISBLK(mode)) return &m.BlockDeviceNotExtracted;
    return nullptr;
}

} // namespace

unsigned TCustomExtractor::PermissionsOf(unsigned mode) {
    return RestoredPermissions(mode, Run().KeepsAll, Run().Umask);
}

TCustomExtractor::TWritten TCustomExtractor::WriteEntryFile(const std::string& dest,
                                                            const TOutputFolder& folder,
                                                            const struct stat* existing) {
    const TFileEntry& e = currentEntry_;
    const unsigned mode = UnixModeOf(e.Attributes);
    if (S_ISLNK(mode)) {
        Run().Links.push_back({e, dest, ReadLinkTarget()});
        return TWritten::Deferred;
    }
    if (S_ISFIFO(mode) || NotMadeBecause(mode, Messages()) != nullptr)
        return WriteSpecialFile(dest, folder, existing);
    // Only a regular file can hold the earlier parts: a link standing there
    // is replaced like any other existing item, never written through.
    if (e.StartOffset != 0 && existing != nullptr && S_ISREG(existing->st_mode)) {
        WriteLaterPart(dest, folder);
        return TWritten::Written;
    }
    return WriteRegularFile(dest, folder, existing);
}

TCustomExtractor::TWritten TCustomExtractor::WriteRegularFile(const std::string& dest,
                                                              const TOutputFolder& folder,
                                                              const struct stat* existing) {
    const TFileEntry& e = currentEntry_;
    const unsigned mode = UnixModeOf(e.Attributes);
    const bool unixMode = S_ISREG(mode);
    unsigned permissions = unixMode ? PermissionsOf(mode) : 0666u & ~Run().Umask;
    // The owner writes the later parts of a split file: its mode comes with the last.
    if (unixMode && !e.Has(efFinalPart)) permissions |= S_IWUSR;
    // Without a stored mode the read-only bit keeps its meaning.
    if (!unixMode && (e.Attributes & faReadOnly) != 0)
        permissions &= ~static_cast<unsigned>(S_IWUSR | S_IWGRP | S_IWOTH);
    // Temporary copies of this process stay private.
    if (IsInProcessTempDir(dest)) permissions &= 0700;
    std::unique_ptr<TOutputFile> file =
        TOutputFile::Create(folder.Fd, NativeNameOf(dest), {Run().CannotWrite, dest}, permissions);
    if (!file) CannotCreate(dest, errno);
    ExtractData(file.get());
    // The umask took its bits at the create; what it may not take is set now.
    const bool setPermissions = (permissions & (Run().Umask | 07000u)) != 0;
    // Where nothing stood, naming the file can wait for the publisher's thread.
    if (existing == nullptr && folder.Made && Run().PublishLater && folder.Handle) {
        Run().Publisher.Submit(
            {std::move(file), folder.Handle, e, dest, permissions, setPermissions});
        return TWritten::Deferred;
    }
    file->Finish(e.Date, permissions, setPermissions);
    return PublishItem(dest, existing, [&](bool replace) { return file->Publish(replace); })
               ? TWritten::Written
               : TWritten::Skipped;
}

void TCustomExtractor::WriteLaterPart(const std::string& dest, const TOutputFolder& folder) {
    const TFileEntry& e = currentEntry_;
    UniqueFd fd(::openat(folder.Fd, NativeNameOf(dest).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) CannotCreate(dest, errno);
    TFileStream output(std::move(fd), dest);
    output.SetWriteFailureText(Format(Messages().CannotWriteFile, {dest}));
    ExtractData(&output);
    // The last part ends the file: whatever lay behind it was another file's.
    if (e.Has(efFinalPart)) output.Truncate();
    output.Flush();
    const unsigned mode = UnixModeOf(e.Attributes);
    if (S_ISREG(mode) && e.Has(efFinalPart))
        ::fchmod(output.Fd(), static_cast<mode_t>(PermissionsOf(mode)));
    SetFileDateTimeOf(output.Fd(), e.Date);
}

TCustomExtractor::TWritten TCustomExtractor::WriteSpecialFile(const std::string& dest,
                                                              const TOutputFolder& folder,
                                                              const struct stat* existing) {
    const TFileEntry& e = currentEntry_;
    const unsigned mode = UnixModeOf(e.Attributes);
    // Whatever data a crafted entry holds is checked, not used.
    ExtractData(nullptr);
    if (const std::string* reason = NotMadeBecause(mode, Messages())) {
        ReportProblem(dest, *reason);
        return TWritten::Skipped;
    }
    const unsigned permissions = PermissionsOf(mode);
    std::optional<TWorkingItem> pipe =
        TWorkingItem::Make(folder.Fd, NativeNameOf(dest), [&](const std::string& work) {
            return ::mkfifoat(folder.Fd, work.c_str(), static_cast<mode_t>(permissions)) == 0
                       ? 0
                       : errno;
        });
    if (!pipe) CannotCreate(dest, errno);
    const timespec times[2] = {{0, UTIME_OMIT}, TimespecFromDateTime(e.Date)};
    ::utimensat(folder.Fd, pipe->WorkName().c_str(), times, AT_SYMLINK_NOFOLLOW);
    return PublishItem(dest, existing, [&](bool replace) { return pipe->Publish(replace); })
               ? TWritten::Written
               : TWritten::Skipped;
}

bool TCustomExtractor::PublishItem(const std::string& dest, const struct stat* existing,
                                   const std::function<bool(bool replace)>& publish,
                                   bool tellLink) {
    if (publish(existing != nullptr)) {
        if (tellLink && existing != nullptr && ReplaceLink(dest, *existing))
            ReportProblem(dest, Messages().LinkReplacedByFile);
        return true;
    }
    if (errno != EEXIST || existing != nullptr) CannotCreate(dest, errno);
    return PublishOverWhatCame(dest, publish, tellLink);
}

bool TCustomExtractor::PublishOverWhatCame(const std::string& dest,
                                           const std::function<bool(bool replace)>& publish,
                                           bool tellLink) {
    // Something came to stand there since the look (or this run put it there):
    // the rule decides now.
    struct stat now {};
    if (!Run().Disk.Look(dest, now, false)) CannotCreate(dest, EEXIST);
    if (Decide(dest, &now) == TDecision::Skip) return false;
    const bool tell = tellLink && ReplaceLink(dest, now);
    if (!publish(true)) CannotCreate(dest, errno);
    if (tell) ReportProblem(dest, Messages().LinkReplacedByFile);
    return true;
}

void TCustomExtractor::CollectPublished(bool all) {
    TPublisher& publisher = Run().Publisher;
    while (publisher.Pending() > (all ? 0 : TPublisher::kMostPending))
        if (std::optional<TPublisher::TJob> job = publisher.Collect()) HandlePublished(*job);
}

void TCustomExtractor::HandlePublished(TPublisher::TJob& job) {
    // The entry walked now is not the one whose file this was.
    const TFileEntry walked = currentEntry_;
    const struct TRestore {
        TFileEntry& Current;
        const TFileEntry& Walked;
        ~TRestore() { Current = Walked; }
    } restore{currentEntry_, walked};
    currentEntry_ = job.Entry;
    confirmedPath_.clear();
    try {
        if (job.Failure) std::rethrow_exception(job.Failure);
        if (!job.Published && job.Error != EEXIST) CannotCreate(job.Dest, job.Error);
        const bool named =
            job.Published ||
            PublishOverWhatCame(
                job.Dest, [&](bool replace) { return job.File->Publish(replace); }, true);
        ++filesDone_;
        if (named && OnFileExtracted)
            OnFileExtracted(*this, job.Entry, NativeFolderOf(job.Dest) + "/");
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& error) {
        ++filesDone_;
        if (!HandleError(error)) {
            if (ErrorAction() == TErrorAction::eaAsk || OnError) throw EAbort();
            throw;
        }
    }
}

std::string TCustomExtractor::ReadLinkTarget() {
    const TFileEntry& e = currentEntry_;
    if (e.Size <= 0 || e.Size > kLongestLinkTarget || e.StartOffset != 0) RaiseDamaged();
    TMemoryStream data;
    ExtractData(&data);
    std::string target(data.Bytes().begin(), data.Bytes().end());
    if (target.find('\0') != std::string::npos) RaiseDamaged();
    return target;
}

void TCustomExtractor::MakePendingLinks() {
    std::vector<TPendingLink> links;
    links.swap(Run().Links);
    std::vector<TPendingLink> made;
    for (const TPendingLink& link : links) {
        currentEntry_ = link.Entry;
        confirmedPath_.clear();
        Run().Announced = true;
        try {
            if (MakeLink(link)) made.push_back(link);
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& error) {
            if (!HandleError(error)) {
                if (ErrorAction() == TErrorAction::eaAsk || OnError) throw EAbort();
                throw;
            }
        }
    }
    RemoveLinksLeadingOutside(made);
    for (const TPendingLink& link : made) {
        currentEntry_ = link.Entry;
        ++filesDone_;
        if (OnFileExtracted) OnFileExtracted(*this, link.Entry, NativeFolderOf(link.Dest) + "/");
    }
}

bool TCustomExtractor::MakeLink(const TPendingLink& link) {
    TDiskOutput& disk = Run().Disk;
    const std::string folderPath = NativeFolderOf(link.Dest);
    if (!outsideLinks_ && disk.LeadsOutside(folderPath, link.Target)) {
        ReportProblem(link.Dest, Format(Messages().LinkLeadsOutside, {link.Target}));
        return false;
    }
    struct stat existing {};
    const bool exists = disk.Look(link.Dest, existing, false);
    if (Decide(link.Dest, exists ? &existing : nullptr) == TDecision::Skip) return false;
    const std::optional<TOutputFolder> folder =
        disk.Folder(folderPath, [&](const std::string& path, const struct stat& status) {
            return ClearWayForFolder(path, status, link.Dest);
        });
    if (!folder) return false;
    std::optional<TWorkingItem> item =
        TWorkingItem::Make(folder->Fd, NativeNameOf(link.Dest), [&](const std::string& work) {
            return ::symlinkat(link.Target.c_str(), folder->Fd, work.c_str()) == 0 ? 0 : errno;
        });
    if (!item) CannotCreate(link.Dest, errno);
    const timespec times[2] = {{0, UTIME_OMIT}, TimespecFromDateTime(link.Entry.Date)};
    ::utimensat(folder->Fd, item->WorkName().c_str(), times, AT_SYMLINK_NOFOLLOW);
    return PublishItem(
        link.Dest, exists ? &existing : nullptr,
        [&](bool replace) { return item->Publish(replace); }, false);
}

void TCustomExtractor::RemoveLinksLeadingOutside(std::vector<TPendingLink>& made) {
    if (outsideLinks_) return;
    // A link made later can change where an earlier one leads ("c -> ." after
    // "esc -> c/.."): the finished tree is checked until nothing changes.
    TDiskOutput& disk = Run().Disk;
    for (bool removed = true; removed;) {
        removed = false;
        for (auto link = made.begin(); link != made.end();) {
            if (!disk.LeadsOutside(NativeFolderOf(link->Dest), link->Target)) {
                ++link;
                continue;
            }
            disk.RemoveLink(link->Dest, link->Target);
            ReportProblem(link->Dest, Format(Messages().LinkRemovedLeadsOutside, {link->Target}));
            link = made.erase(link);
            removed = true;
        }
    }
}
