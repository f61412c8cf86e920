// Blocks of encrypted format-2 entries, the reading half: sealed with
// XChaCha20-Poly1305 under the archive's key and bound to their place, they
// are checked whole before any of their bytes is used (codec/BlockTransform).
// The CRC of a sealed block is that of its sealed bytes, so that nothing about
// the plain data can be learnt from it.
#include "engine/Exceptions.h"
#include "engine/read/CustomExtractor.h"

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

void TCustomExtractor::CheckSealingKeyForNewEntries() {
    if (newEntriesKeyChecked_) return;
    if (!KeyMatchesCheck()) {
        keyRing_.Clear();
        throw EArchiverWrongKey(Messages().BadKey);
    }
    keyVerified_ = true;
    newEntriesKeyChecked_ = true;
}
