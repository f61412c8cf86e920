// Packing ahead: while one file is stored, the small files after it in its
// folder are already read and packed by the workers.
#include "engine/Exceptions.h"
#include "engine/codec/BlockCodec.h"
#include "engine/codec/BlockPipeline.h"
#include "engine/crypto/BlockSealing.h"
#include "engine/write/CustomArchiver.h"
#include "engine/write/SmallFilePacker.h"

#include <sys/stat.h>

// Files of one block gain nothing from the workers one by one; a folder's
// run of them is packed ahead, while the files before are written. Nothing
// of this shows: a packed file is written only when it is still the file as
// it was packed, and every setting the packing used is still that of the
// moment it is stored, and a key that packing needs must already be known,
// so prompts and events stay where they were. Blocks of format 2 are sealed
// as they are written: they are bound to their entry, and the key may still
// be in the making while the first ones are packed.
void TCustomArchiver::PackAhead(int folder, const std::vector<std::string>& names,
                                std::size_t current) {
    packedFile_ = nullptr;
    packCurrent_ = current;
    const std::optional<TSmallFilePacker::TSettings> settings = PackSettings();
    if (!settings) {
        DropPackedAhead();
        return;
    }
    TSmallFilePacker* packer = SmallFilePacker();
    if (packer->Holds(current) && packFolder_ == folder && packNames_ == &names &&
        packer->Settings() == *settings)
        return;
    packFolder_ = folder;
    packNames_ = &names;
    packer->Begin(folder, names, current, *settings);
}

std::optional<TSmallFilePacker::TSettings> TCustomArchiver::PackSettings() {
    // Only where the blocks are worked on by other threads at all.
    if (BlockPipeline() == nullptr) return std::nullopt;
    const bool encrypted = EncryptsNewEntries();
    // A sealed block is bound to its entry, which does not exist yet: it is
    // sealed when written. Blowfish needs the key now, and one found right:
    // the workers read the ring, and a wrong key is taken out of it.
    const bool sealed = encrypted && Header.Wide();
    if (encrypted && !sealed && (keyRing_.Empty() || !(newEntriesKeyChecked_ || keyVerified_)))
        return std::nullopt;
    return TSmallFilePacker::TSettings{Header.BlockSize, BlockCoding(), Header.Has(afCompressed),
                                       encrypted && !sealed ? &keyRing_ : nullptr, sealed};
}

TSmallFilePacker* TCustomArchiver::SmallFilePacker() {
    const int workers = BlockPipeline()->Workers();
    if (!smallFiles_ || smallFiles_->Workers() != workers ||
        smallFiles_->Most() != Header.BlockSize)
        smallFiles_ = std::make_unique<TSmallFilePacker>(workers, Header.BlockSize);
    return smallFiles_.get();
}

void TCustomArchiver::DropPackedAhead() noexcept {
    packedFile_ = nullptr;
    if (smallFiles_) smallFiles_->End();
}

// A file packed ahead is stored from the handle that read it, when it is
// still that file as it was read and still has its name; else it is opened
// again, which tells what became of it.
UniqueFd TCustomArchiver::TakePackedFile(const TSource& source, struct stat& status) {
    packedFile_ = nullptr;
    if (!source.Listed || !smallFiles_ || !smallFiles_->Holds(packCurrent_) ||
        source.Folder != packFolder_ || packNames_ == nullptr ||
        (*packNames_)[packCurrent_] != source.Name)
        return {};
    TSmallFilePacker::TFile& packed = smallFiles_->Take(packCurrent_);
    if (!packed.File) return {};
    struct stat now {};
    if (packed.Packed && (::fstat(packed.File.Get(), &now) != 0 || now.st_nlink == 0 ||
                          !(TFileStamp::Of(now) == packed.Stamp)))
        return {};
    status = packed.Status;
    if (packed.Packed) packedFile_ = &packed;
    return std::move(packed.File);
}

bool TCustomArchiver::WritePackedAhead() {
    TSmallFilePacker::TFile* packed = std::exchange(packedFile_, nullptr);
    if (packed == nullptr) return false;
    const TSmallFilePacker::TSettings& used = smallFiles_->Settings();
    const bool encrypted = currentEntry_.Has(efCrypted);
    const bool sealed = encrypted && Header.Wide();
    if (!(packed->Stamp == sourceStamp_) || packed->Size != currentEntry_.Size ||
        used.Coding != BlockCoding() || used.CompressArchive != Header.Has(afCompressed) ||
        used.Sealed != sealed || (used.Keys != nullptr) != (encrypted && !sealed) ||
        (used.Keys != nullptr && (used.Keys != &keyRing_ || keyRing_.Empty()))) {
        // Packed with what no longer holds: the run begins again at the next file.
        DropPackedAhead();
        return false;
    }
    const std::uint8_t* data = packed->Data;
    std::int32_t size = packed->StoredSize;
    std::uint32_t crc = packed->Crc;
    if (sealed) {
        // The CRC of a sealed block is that of its sealed bytes.
        TBlockPlace place = PlaceOfBlockWritten(0, packed->Size);
        place.Compressed = packed->Compressed;
        size = SealBlock(WritingKey(), place, data, size, workBuffer_.data());
        data = workBuffer_.data();
        crc = BlockCrc(data, size);
    }
    const std::uint16_t segment = Header.Segment;
    WriteStoredBlock(packed->Size, packed->Compressed, crc, data, size);
    FinishBlock(segment, 0);
    return true;
}
