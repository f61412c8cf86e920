// Solid archives: the one entry of a solid archive is a complete inner
// archive, unpacked into an unnamed, enciphered temporary file on opening
// (here) and packed back on closing when it changed (write/SolidArchive.cpp).
#include "engine/Exceptions.h"
#include "engine/TextFormat.h"
#include "engine/read/CustomExtractor.h"
#include "platform/Exceptions.h"
#include "platform/FileInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The header's total as the progress total of unpacking; a damaged header
// may say anything.
std::int32_t ProgressTotal(double total) {
    constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
    return std::isfinite(total) ? static_cast<std::int32_t>(std::clamp(total, 0.0, kLargest)) : 0;
}

} // namespace

void TCustomExtractor::ClearSolidOptions() {
    SetOptions(Options() - TOption::oCreateSolidArchives - TOption::oWriteSFXCode -
               TOption::oCrypt - TOption::oCompress);
    maxSegmentSize_ = 0;
}

void TCustomExtractor::OpenSolidArchive() {
    if (!Header.Has(afSolid)) return;
    tempDate_ = 0;
    const std::string unpacking = Messages().AcceptArchiveFailed + ": " +
                                  Format(Messages().UnpackingInto, {GetTempDirectory()});
    // The inner archive never reaches a disk in the clear, nor outlives the
    // process: an unnamed file under a key of this run.
    try {
        sealedFile_ = std::make_unique<TSealedTempFile>();
    } catch (const EStreamError& e) {
        throw EArchiver(unpacking + ": " + e.what());
    }
    const std::string tmp = sealedFile_->Path();
    bool unpacked = false;
    {
        TStateGuard uncompressing(*this, TState::sUncompressingSolid);
        try {
            if (Header.SegmentInfo.FileCount > 0 || Header.ArchiveInfo.FileCount > 0) {
                GoToFirstSegment();
                ReadAndCheckHeader();
                ReadEntry();
                // What went wrong with the inner archive, a name of our own,
                // is told as the reason the solid archive cannot be used.
                std::string reason;
                TProblemEvent problem = std::move(OnProblem);
                TErrorEvent error = std::move(OnError);
                OnProblem = [&reason](TArchiverRoot&, const std::string&, const std::string& why) {
                    reason = why;
                };
                // A failure ends the unpacking with its own exception.
                const TErrorAction action = ErrorAction();
                SetErrorAction(TErrorAction::eaAbort);
                const auto restoreEvents = [&] {
                    SetErrorAction(action);
                    OnProblem = std::move(problem);
                    OnError = std::move(error);
                };
                std::int64_t size = 0;
                try {
                    const std::unique_ptr<TFileStream> inner = sealedFile_->Open();
                    ExtractEntryToStreamCore(1, currentEntry_.Offset, *inner,
                                             ProgressTotal(archiveTotal_));
                    inner->Flush();
                    size = inner->Size();
                } catch (const EStreamError& e) {
                    // The temporary folder full or closed: the archive is sound.
                    restoreEvents();
                    throw EArchiver(unpacking + ": " + e.what());
                } catch (...) {
                    restoreEvents();
                    throw;
                }
                restoreEvents();
                // An inner archive that did not come out whole is never
                // replaced by an empty one.
                if (size == 0)
                    throw EArchiver(unpacking + (reason.empty() ? std::string() : ": " + reason));
                unpacked = true;
                processed_ = 0;
                elapsed_ = 0;
                tempDate_ = GetFileDateTime(tmp);
            }
        } catch (...) {
            sealedFile_.reset();
            CloseStream();
            throw;
        }
        CloseStream();
    }
    // An encrypted solid archive stays encrypted when it is written back,
    // whatever the options say then.
    solidCrypted_ = Header.Has(afCrypted);
    solidArchiveID_ = Header.ArchiveID;
    solidVersion_ = Header.Version;
    solidKeys_ = Header.Keys;
    ClearSolidOptions();
    // The name parts stay those of the solid archive, so that its segment 1
    // can still be named.
    fileName_ = tmp;
    innerName_ = tmp;
    solid_ = true;
    if (unpacked) {
        OpenStream();
        // The inner archive is one plain file: one that says it is solid or
        // segmented again is damaged.
        if (Header.Has(afSolid) || IsSegmented()) RaiseDamaged();
        ComputeTotals();
    } else {
        createExclusive_ = true;
        try {
            CreateArchive();
        } catch (...) {
            createExclusive_ = false;
            throw;
        }
        createExclusive_ = false;
        // Written back only once something was added: reading an empty solid
        // archive leaves it as it is.
        tempDate_ = GetFileDateTime(tmp);
    }
}

void TCustomExtractor::CloseSolidArchive() {
    if (!solid_) return;
    CloseStream();
    fileName_ = savedFileName_;
    SplitFileName();
    SetOptions(savedOptions_);
    sealedFile_.reset();
    innerName_.clear();
    solid_ = false;
}
