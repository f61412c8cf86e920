// Blocks of encrypted format-2 entries, the writing half: the key a new
// block is sealed under (the first one sets the archive's key settings) and
// the place it is bound to. The transform (codec/BlockTransform) seals.
#include "engine/TextFormat.h"
#include "engine/write/CustomArchiver.h"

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
    ReportProblem(FileName(), Format(zeroSalt ? Messages().SegmentedKeyEmptySalt
                                              : Messages().SegmentedKeyWeaker,
                                     {keys.KdfMemory / 1024.0, static_cast<int>(keys.KdfTime)}));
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
