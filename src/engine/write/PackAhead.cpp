// Packing ahead: while one file is stored, the block jobs of the small files
// after it are already packed by the workers.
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

// Below this, a file is packed faster by the caller's thread than handed to a
// worker and collected again.
constexpr std::int32_t kPackedByWorkersFrom = 4096;

// The bytes of a file of at most `most` bytes (not empty) in the open folder,
// or -1, or kOpenedOnly for a file too small for the workers, opened but not
// read; stamp and status tell the file as it was opened, file stays open.
constexpr std::int32_t kOpenedOnly = -2;
std::int32_t ReadSmallFile(int folder, const std::string& name, std::uint8_t* buffer,
                           std::int32_t most, TFileStamp& stamp, UniqueFd& file, struct stat& st) {
    UniqueFd fd(
        ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    // The size first: a larger file ends a run of packed files at every try.
    if (!fd.IsValid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > most ||
        st.st_size == 0)
        return -1;
    if (st.st_size < kPackedByWorkersFrom) {
        stamp = TFileStamp::Of(st);
        file = std::move(fd);
        return kOpenedOnly;
    }
    std::int32_t done = 0;
    for (;;) {
        const auto wanted = static_cast<std::size_t>(most + 1 - done);
        const ssize_t n = ::read(fd.Get(), buffer + done, wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        done += static_cast<std::int32_t>(n);
        if (done > most) return -1;
        // Short of what was asked: the end of a regular file.
        if (static_cast<std::size_t>(n) < wanted) break;
    }
    // A change while it was read shows when it is stored (TakePackedFile).
    if (done != st.st_size) return -1;
    stamp = TFileStamp::Of(st);
    file = std::move(fd);
    return done;
}

} // namespace

// Files of one block gain nothing from the workers one by one; a run of them
// in a folder is packed ahead, while the files before are written. Nothing
// of this shows: a packed file is written only when it is still the file as
// it was packed, and every setting the packing used is still that of the
// moment it is stored, and the key must already be known, so prompts and
// events stay where they were.
void TCustomArchiver::PackAhead(int folder, const std::string& dir,
                                const std::vector<std::string>& names, std::size_t current) {
    while (!packedAhead_.empty() && packedAhead_.front().Index < current)
        DropFirstPackedAhead();
    if (packedAhead_.empty()) packingPipeline_ = BlockPipeline();
    TBlockPipeline* pipeline = packingPipeline_;
    if (pipeline == nullptr) return;
    const bool encrypted = EncryptsNewEntries();
    // A sealed block is bound to its entry, which does not exist yet.
    if (encrypted && (keyRing_.Empty() || Header.Wide())) return;
    std::size_t next = packedAhead_.empty() ? current : packedAhead_.back().Index + 1;
    for (; next < names.size() && !pipeline->Full(); ++next) {
        TBlockJob& job = pipeline->Next();
        TFileStamp stamp;
        UniqueFd file;
        struct stat status {};
        // The buffer holds a block size; one byte more tells a larger file.
        const std::int32_t n = ReadSmallFile(
            folder, names[next], job.In.data(),
            std::min<std::int32_t>(Header.BlockSize, static_cast<std::int32_t>(job.In.size()) - 1),
            stamp, file, status);
        if (n == kOpenedOnly) {
            // Kept open for the caller, who packs it: it ends the run too.
            packedAhead_.push_back(
                {next, dir + names[next], stamp, std::move(file), status, false});
            break;
        }
        if (n < 0) break; // a larger file (or one that fails) ends the run
        job.PreparePack(n, BlockCoding(), Header.Has(afCompressed), encrypted, keyRing_);
        pipeline->Submit();
        packedAhead_.push_back({next, dir + names[next], stamp, std::move(file), status, true});
    }
}

void TCustomArchiver::DropFirstPackedAhead() {
    if (packedAhead_.front().Packed) packingPipeline_->Collect();
    packedAhead_.erase(packedAhead_.begin());
}

void TCustomArchiver::DropPackedAhead() noexcept {
    while (!packedAhead_.empty())
        DropFirstPackedAhead();
}

// A file packed ahead is stored from the handle that read it, when it is
// still that file as it was read and still has its name; else it is opened
// again, which tells what became of it.
UniqueFd TCustomArchiver::TakePackedFile(const TSource& source, struct stat& status) {
    if (!source.Listed || packedAhead_.empty() || packedAhead_.front().Path != source.Path ||
        !packedAhead_.front().File)
        return {};
    TPackedAhead& packed = packedAhead_.front();
    struct stat now {};
    // One only opened has just been opened: nothing came between.
    if (packed.Packed && (::fstat(packed.File.Get(), &now) != 0 || now.st_nlink == 0 ||
                          !(TFileStamp::Of(now) == packed.Stamp)))
        return {};
    status = packed.Status;
    return std::move(packed.File);
}

bool TCustomArchiver::WritePackedAhead(const std::string& path) {
    if (packedAhead_.empty()) return false;
    if (packedAhead_.front().Path != path || !(packedAhead_.front().Stamp == sourceStamp_)) {
        DropPackedAhead();
        return false;
    }
    if (!packedAhead_.front().Packed) {
        packedAhead_.erase(packedAhead_.begin());
        return false;
    }
    packedAhead_.erase(packedAhead_.begin());
    const TBlockJob& job = packingPipeline_->Collect();
    const bool encrypted = currentEntry_.Has(efCrypted);
    if (job.InSize != currentEntry_.Size || job.Coding != BlockCoding() ||
        job.CompressArchive != Header.Has(afCompressed) || job.Encrypted != encrypted ||
        (encrypted && (job.Keys != &keyRing_ || keyRing_.Empty() || Header.Wide()))) {
        DropPackedAhead();
        return false;
    }
    if (job.Status != TBlockStatus::Done) throw EArchiverCompress(Messages().CouldNotCompressBlock);
    const std::uint16_t segment = Header.Segment;
    WriteStoredBlock(job.InSize, job.Compressed, job.Crc, job.Result, job.ResultSize);
    FinishBlock(segment, 0);
    return true;
}
