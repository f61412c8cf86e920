// A file extracted where nothing stands is written straight to its name, as
// tar does: one create, its writes, its date and mode on the open handle. Only
// a file that replaces another goes through a temporary name.
#include "engine/CustomExtractor.h"
#include "engine/Exceptions.h"
#include "platform/FileInfo.h"
#include "platform/FileStream.h"
#include "platform/TempFiles.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

unsigned TCustomExtractor::PermissionsOf(unsigned mode) {
    if (!run_.Known) return RestoredPermissions(mode, KeepsAllPermissions());
    return RestoredPermissions(mode, run_.KeepsAll, run_.Umask);
}

bool TCustomExtractor::DecidesAtCreate(const std::string& folder) const {
    const TFileEntry& e = currentEntry_;
    // A link is made beside its place and renamed over it; a later part goes into the file
    // of the earlier ones; both need the decision first.
    if (!run_.Known || e.Has(efFolder) || e.StartOffset != 0 || S_ISLNK(UnixModeOf(e.Attributes)))
        return false;
    if (run_.MadeFolder.empty() || folder != run_.MadeFolder) return false;
    switch (restoreAction_) {
    case TRestoreAction::raSkip:
    case TRestoreAction::raAsk:
    case TRestoreAction::raUpdate:
        return true; // nothing there means extract
    default:
        return false;
    }
}

TCustomExtractor::TNewFile TCustomExtractor::WriteNewFile(const std::string& dest,
                                                          unsigned permissions) {
    // Temporary copies of this process stay private, which the replacing path sees to.
    if (!run_.Known || IsInProcessTempDir(dest)) {
        if (run_.DecideAtCreate && Decide(dest) == TDecision::Skip) return TNewFile::Skipped;
        AnnounceEntry(dest);
        return TNewFile::Replace;
    }
    // O_EXCL refuses whatever stands there, a link too, even a dangling one.
    UniqueFd fd(::open(dest.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       static_cast<mode_t>(permissions)));
    if (!fd) {
        const int error = errno;
        if (error != EEXIST) CannotCreate(dest, error);
        if (run_.DecideAtCreate && Decide(dest) == TDecision::Skip) return TNewFile::Skipped;
        AnnounceEntry(dest);
        return TNewFile::Replace;
    }
    AnnounceEntry(dest);
    try {
        TFileStream output(std::move(fd), dest);
        ExtractData(&output);
        output.Flush();
        SetFileDateTimeOf(output.Fd(), currentEntry_.Date);
        // The umask took its bits at the create; what it may not take is set now.
        if ((permissions & (run_.Umask | 07000u)) != 0 &&
            ::fchmod(output.Fd(), static_cast<mode_t>(permissions)) != 0)
            CannotCreate(dest, errno);
    } catch (...) {
        ::unlink(dest.c_str());
        throw;
    }
    return TNewFile::Written;
}
