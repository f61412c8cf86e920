// Blocks of encrypted format-2 entries: sealed with XChaCha20-Poly1305 under
// the archive's key and bound to their place, checked whole before any of
// their bytes is used. The CRC of a sealed block is that of its sealed bytes,
// so that nothing about the plain data can be learnt from it.
#include "engine/Exceptions.h"
#include "engine/TextFormat.h"
#include "engine/codec/BlockCodec.h"
#include "engine/write/CustomArchiver.h"
#include "platform/SecureMemory.h"

#include <cstring>

TBlockPlace TCustomExtractor::PlaceOfBlockRead(std::int64_t index, std::int64_t partEnd) const {
    TBlockPlace place;
    place.ArchiveID = Header.ArchiveID;
    place.EntryID = currentEntry_.EntryID;
    place.Index = index;
    place.Record = RecordDigest(currentEntry_);
    // The last block of the last part: a file cut after any block shows.
    place.Final = currentEntry_.Has(efFinalPart) && stream_->Position() == partEnd;
    return place;
}

void TCustomExtractor::PlaceUnpackJob(TBlockJob& job, std::int64_t index, std::int64_t partEnd) {
    if (!job.Encrypted || !Header.Wide()) return;
    job.Sealing = SealingKey();
    job.Place = PlaceOfBlockRead(index, partEnd);
}

std::int32_t TCustomExtractor::ReadSealedBlock(std::int32_t size, bool compressed,
                                               std::uint32_t crc, std::int64_t partEnd) {
    if (BlockCrc(readBuffer_.data(), size) != crc) RaiseDamaged();
    TBlockPlace place = PlaceOfBlockRead(nextBlockIndex_++, partEnd);
    place.Compressed = compressed;
    const std::int32_t plain =
        OpenBlock(*SealingKey(), place, readBuffer_.data(), size, workBuffer_.data());
    if (plain < 0) RaiseDamaged();
    if (!compressed) return plain;
    std::memcpy(readBuffer_.data(), workBuffer_.data(), static_cast<std::size_t>(plain));
    std::int32_t produced = UncompressLimit(workBuffer_.size());
    if (!UncompressBlock(workBuffer_.data(), produced, readBuffer_.data(), plain))
        RaiseBlockError(TBlockStatus::UncompressFailed);
    return produced;
}

void TCustomExtractor::CheckSealingKeyForNewEntries() {
    if (newEntriesKeyChecked_) return;
    if (!KeyMatchesCheck()) {
        keyRing_.Clear();
        throw EArchiverWrongKey(Messages().BadKey);
    }
    keyVerified_ = true;
    newEntriesKeyChecked_ = true;
}

TBlockPlace TCustomArchiver::PlaceOfBlockWritten(std::int64_t offset, std::int32_t n) const {
    TBlockPlace place;
    place.ArchiveID = Header.ArchiveID;
    place.EntryID = currentEntry_.EntryID;
    place.Index = offset / Header.BlockSize;
    place.Final = offset + n >= currentEntry_.Size;
    place.Record = RecordDigest(currentEntry_);
    return place;
}

void TCustomArchiver::TakeKeySettingsForFirstKey() {
    // Nothing is encrypted yet, so nothing depends on the salt and costs the
    // header holds, which anyone may have written: an archive of one segment
    // gets fresh ones of this component. A segmented one keeps them (every
    // segment carries them), but never weaker ones without a word.
    if (!IsSegmented()) {
        NewKeySettings();
        return;
    }
    const TKeySettings& keys = Header.Keys;
    const bool zeroSalt = keys.Salt == TKeySettings{}.Salt;
    if (keys.KdfMemory >= KdfMemory() && keys.KdfTime >= KdfTime() && !zeroSalt) return;
    ReportProblem(FileName(),
                  Format("the key of this segmented archive is made as its header says, with %.0n "
                         "MiB and %d passes%s, which is weaker than new archives get",
                         {keys.KdfMemory / 1024.0, static_cast<int>(keys.KdfTime),
                          std::string(zeroSalt ? " and an empty salt" : "")}));
}

const TArchiveKey& TCustomArchiver::WritingKey() {
    if (Header.Keys.Cipher == kCipherNone && !keyRing_.Derived(Header.Keys))
        TakeKeySettingsForFirstKey();
    const TArchiveKey* key = SealingKey();
    TKeySettings& keys = Header.Keys;
    if (keys.Cipher == kCipherNone) {
        // The first encrypted block: its key becomes the archive's; the
        // header carrying the check value is written with the entry.
        keys.Cipher = kCipherXChaCha20Poly1305;
        keys.KeyCheck = key->CheckValue();
        // Entries encrypted one by one: from now on the set of entries is
        // tagged, and the check value says so.
        if (!Header.Has(afCrypted)) {
            keys.Cipher = kCipherTaggedDirectory;
            keys.KeyCheck = key->DirectoryCheckValue();
            keyVerified_ = true;
        }
    }
    return *key;
}

void TCustomArchiver::PlacePackJob(TBlockJob& job, std::int64_t offset) {
    if (!job.Encrypted || !Header.Wide()) return;
    job.Sealing = &WritingKey();
    job.Place = PlaceOfBlockWritten(offset, job.InSize);
}

std::int32_t TCustomArchiver::SealStoredBlock(std::int32_t n, bool compressed, std::uint32_t& crc,
                                              std::int32_t size) {
    TBlockPlace place = PlaceOfBlockWritten(entryPacked_, n);
    place.Compressed = compressed;
    // The source bytes in the read buffer are no longer needed.
    const std::int32_t sealed =
        SealBlock(WritingKey(), place, workBuffer_.data(), size, readBuffer_.data());
    std::memcpy(workBuffer_.data(), readBuffer_.data(), static_cast<std::size_t>(sealed));
    crc = BlockCrc(workBuffer_.data(), sealed);
    return sealed;
}
