// The keys of format-2 archives: their settings in the header, the key made
// from the key text once per archive, the check that tells a wrong key at
// once, and the bound on what an archive may make us spend on its key.
#include "engine/Exceptions.h"
#include "engine/TextFormat.h"
#include "engine/core/ArchiverRoot.h"
#include "platform/SecureMemory.h"

#include <algorithm>

namespace {

// Costs beyond these come from a damaged or hostile header, not from us: the
// key derivation would take minutes or more memory than a desktop spares.
// Nothing is written with more.
constexpr std::uint32_t kMostKdfMemory = 1024 * 1024; // KiB
constexpr std::uint32_t kMostKdfTime = 100;
// Less than 8 MiB would leave a short key to a fast guesser.
constexpr std::uint32_t kLeastKdfMemory = 8 * 1024;

bool Acceptable(std::uint32_t kib, std::uint32_t passes) {
    return kib <= kMostKdfMemory && passes <= kMostKdfTime && ValidKdfCost(kib, passes);
}

double MiB(std::uint32_t kib) {
    return kib / 1024.0;
}

} // namespace

int TArchiverRoot::GetMinKeyLength() {
    return 8;
}

std::size_t TArchiverRoot::MinNewKeyLength() {
    // Blowfish takes a shorter key as none; format 2 derives its key from any.
    return Header.Wide() ? 1 : static_cast<std::size_t>(GetMinKeyLength());
}

std::size_t TArchiverRoot::MaxKeyLength() const {
    // Blowfish drops a longer key.
    return Header.Wide() ? std::string::npos : static_cast<std::size_t>(kMaxKeyLength);
}

std::string TArchiverRoot::KeyLengthProblem(std::size_t length) {
    const TMessages& m = *messages_;
    if (length < MinNewKeyLength())
        return Format(m.KeyTooShort, {static_cast<int>(MinNewKeyLength())});
    if (length > MaxKeyLength()) return Format(m.KeyTooLong, {kMaxKeyLength});
    return {};
}

void TArchiverRoot::SetKdfMemory(std::uint32_t kib) {
    if (kib >= kLeastKdfMemory && Acceptable(kib, kdfTime_)) kdfMemory_ = kib;
}

void TArchiverRoot::SetKdfTime(std::uint32_t passes) {
    if (Acceptable(kdfMemory_, passes)) kdfTime_ = passes;
}

void TArchiverRoot::SetKdfLimit(std::uint32_t kib) {
    if (kib == 0 || (kib >= kLeastKdfMemory && kib <= kMostKdfMemory)) kdfLimit_ = kib;
}

bool TArchiverRoot::KdfCostAllowed(const TKeySettings& keys) const {
    // A limit given for this: that much memory, and the passes a writer may use.
    if (kdfLimit_ != 0) return keys.KdfMemory <= kdfLimit_;
    // Else what this component's own new archives cost, in memory and in time.
    const std::uint64_t memory = kdfMemory_;
    const std::uint64_t passes = std::max(kdfTime_, kDefaultKdfTime);
    return keys.KdfMemory <= memory &&
           static_cast<std::uint64_t>(keys.KdfMemory) * keys.KdfTime <= memory * passes;
}

bool TArchiverRoot::KeySettingsInRange(const TKeySettings& keys) {
    return keys.Cipher <= kCipherPadded && keys.Kdf == kKdfArgon2id &&
           keys.KdfMemory >= kLeastKdfMemory && Acceptable(keys.KdfMemory, keys.KdfTime);
}

void TArchiverRoot::NewKeySettings() {
    TKeySettings& keys = Header.Keys;
    keys = {};
    keys.Kdf = kKdfArgon2id;
    keys.KdfMemory = kdfMemory_;
    keys.KdfTime = kdfTime_;
    FillRandom(keys.Salt.data(), keys.Salt.size());
    archiveKeys_ = {Header.ArchiveID, true, keys, BlockCodecOf(Header)};
    TDirectoryTag::StoreIn(Header, {});
}

void TArchiverRoot::CheckSegmentKeySettings() {
    const TKeySettings& keys = Header.Keys;
    if (!KeySettingsInRange(keys)) RaiseDamaged();
    // A tagged directory goes with entries encrypted one by one, padded seals
    // with an archive encrypted as a whole.
    if ((keys.Cipher == kCipherTaggedDirectory && Header.Has(afCrypted)) ||
        (keys.Cipher == kCipherPadded && !Header.Has(afCrypted)))
        RaiseDamaged();
    TArchiveKeySettings& first = archiveKeys_;
    if (!first.Known || first.ArchiveID != Header.ArchiveID)
        first = {Header.ArchiveID, true, keys, BlockCodecOf(Header)};
    if (BlockCodecOf(Header) != first.Codec) RaiseDamaged();
    // A segment that has no tag where every one has: its tag was taken away.
    first.Untagged = first.Untagged || keys.Cipher == kCipherNone;
    first.EveryTagged = first.EveryTagged || EverySegmentTagged(Header);
    if (first.Untagged && first.EveryTagged) RaiseDamaged();
    if (first.Keys == keys) return;
    // One archive, one key: a segment with other settings would make us
    // derive again for it (or take a weaker key).
    if (keys.Kdf != first.Keys.Kdf || keys.KdfTime != first.Keys.KdfTime ||
        keys.KdfMemory != first.Keys.KdfMemory || keys.Salt != first.Keys.Salt)
        RaiseDamaged();
    if (keys.Cipher == kCipherNone) return;
    if (first.Keys.Cipher != kCipherNone &&
        (keys.KeyCheck != first.Keys.KeyCheck || keys.Cipher != first.Keys.Cipher))
        RaiseDamaged();
    first.Keys.Cipher = keys.Cipher;
    first.Keys.KeyCheck = keys.KeyCheck;
}

void TArchiverRoot::ConfirmKdfCost(const TKeySettings& keys) {
    if (KdfCostAllowed(keys)) return;
    const TKeySettings& asked = kdfCostAccepted_;
    if (asked.Salt == keys.Salt && asked.KdfMemory == keys.KdfMemory &&
        asked.KdfTime == keys.KdfTime && asked.Kdf == kKdfArgon2id)
        return;
    const TMessages& m = *messages_;
    const std::string cost =
        Format(m.KdfCost, {MiB(keys.KdfMemory), static_cast<int>(keys.KdfTime)});
    const std::string own =
        kdfLimit_ != 0
            ? Format(m.KdfLimit, {MiB(kdfLimit_)})
            : Format(m.KdfOwnCost,
                     {MiB(kdfMemory_), static_cast<int>(std::max(kdfTime_, kDefaultKdfTime))});
    if (!askKdfCost_) throw EArchiverKdfCost(Format(m.KdfCostRefused, {cost, own}));
    const std::string question = Format(m.KdfCostQuestion, {cost, own});
    if (ShowMessageBox(question, TMsgKind::mkConfirmation, {TMsgButton::mbYes, TMsgButton::mbNo}) !=
        idYes)
        throw EAbort();
    kdfCostAccepted_ = keys;
}

const TArchiveKey* TArchiverRoot::SealingKey() {
    if (!Header.Wide()) return nullptr;
    CheckKey();
    const TKeySettings& keys = Header.Keys;
    if (const TArchiveKey* made = keyRing_.Derived(keys)) {
        CheckTagNotTakenAway(*made);
        return made;
    }
    if (!KeySettingsInRange(keys)) RaiseDamaged();
    ConfirmKdfCost(keys);
    const TArchiveKey* key = nullptr;
    try {
        key = &keyRing_.Derive(keys, [this] { UpdateProgress(); });
    } catch (const EKeyDerivation& e) {
        throw EArchiver(e.what());
    }
    CheckTagNotTakenAway(*key);
    return key;
}

void TArchiverRoot::CheckTagNotTakenAway(const TArchiveKey& key) {
    // The check value of a tagged directory under a header that says it has
    // none: the tag was taken away.
    const TKeySettings& keys = Header.Keys;
    if (keys.Cipher == kCipherXChaCha20Poly1305 && !SealsRecords(Header) &&
        key.Checks(keys.KeyCheck, true))
        RaiseDamaged();
}

bool TArchiverRoot::KeyMatchesCheck() {
    const TArchiveKey* key = SealingKey();
    if (key == nullptr || Header.Keys.Cipher == kCipherNone) return true;
    return key->Checks(Header.Keys.KeyCheck, TagsDirectory(Header));
}

const TArchiveKey& TArchiverRoot::RecordKey() {
    if (keyRing_.Empty()) CheckKey();
    if (keyRing_.Empty()) throw EArchiver(messages_->ArchiveKeyNeeded);
    return *SealingKey();
}

void TArchiverRoot::RequireArchiveKey() {
    keyRing_.ForgetRejected();
    for (int tries = 1;; ++tries) {
        if (keyRing_.Empty()) RequestCryptKey();
        if (keyRing_.Empty()) throw EArchiver(messages_->ArchiveKeyNeeded);
        // The same key again (a key file) cannot do better; a person gets
        // three tries in all.
        const bool again = keyRing_.IsKnownWrong();
        if (!again && KeyMatchesCheck()) break;
        keyRing_.RejectCurrent();
        if (again || tries >= kKeyTries) {
            keyRing_.ForgetRejected();
            throw EArchiverWrongKey(messages_->BadKey);
        }
    }
    keyRing_.ForgetRejected();
    keyVerified_ = true;
}

void TArchiverRoot::OpenSealedHeader() {
    // Sealed headers come only with a key: one without is damaged.
    if (Header.Keys.Cipher != kCipherXChaCha20Poly1305 && Header.Keys.Cipher != kCipherPadded)
        RaiseDamaged();
    RequireArchiveKey();
    if (!OpenHeaderSeal(Header, *SealingKey()))
        throw EArchiverBadCRC(
            Format(messages_->HeaderSealDamaged, {static_cast<double>(GetArchiveStart())}));
}

const TArchiveKey& TArchiverRoot::DirectoryKey() {
    if (keyRing_.Empty() || !keyVerified_) RequireArchiveKey();
    return *SealingKey();
}

TDirectoryTag& TArchiverRoot::SegmentDirectory() {
    if (directories_.Has(Header.ArchiveID, Header.Segment)) return directories_.Of(Header.Segment);
    const std::int64_t position = stream_->Position();
    const TFileEntry entry = currentEntry_;
    const std::int64_t recordAt = recordPosition_;
    const auto restore = [&] {
        stream_->Seek(position);
        currentEntry_ = entry;
        recordPosition_ = recordAt;
    };
    TDirectoryTag& directory = directories_.Start(Header.ArchiveID, Header.Segment);
    try {
        // As it is on disk: a tag there is of what is there. A segment being
        // created has no header yet.
        TArchiveHeader stored;
        stream_->Seek(GetArchiveStart());
        const bool tagged = stream_->Size() >= GetArchiveStart() + GetHeaderSize() &&
                            ReadHeader(stored) && stored.ArchiveID == Header.ArchiveID &&
                            stored.Segment == Header.Segment && TagsDirectory(stored) &&
                            !EndsEarly();
        const TArchiveKey* key = tagged ? &DirectoryKey() : keyRing_.Derived(Header.Keys);
        stream_->Seek(GetArchiveStart() + GetHeaderSize());
        while (stream_->Position() < EndPosition()) {
            ReadEntry();
            const std::int64_t at = recordPosition_ - GetArchiveStart();
            // Two records for one place would count as one.
            if (tagged && currentEntry_.Offset != at) RaiseDamaged();
            directory.Record(at, currentEntry_, key);
            stream_->SeekBy(currentEntry_.SegmentCompressedSize);
        }
        if (tagged && stored.EndOffset == Header.EndOffset &&
            directory.Of(*key, stored, GetSignature(), 0) != TDirectoryTag::StoredIn(stored))
            throw EArchiverBadCRC(Format(messages_->DirectoryChanged,
                                         {static_cast<int>(Header.Segment), FileName()}));
    } catch (...) {
        restore();
        directories_.Forget();
        throw;
    }
    restore();
    return directory;
}

void TArchiverRoot::VerifyDirectory() {
    if (!TagsDirectory(Header) || !stream_) return;
    if (keyRing_.Empty() && operation_ != TOperation::opExtract &&
        operation_ != TOperation::opCheck)
        return; // listed without the key: what is shown is unchecked
    SegmentDirectory();
}

void TArchiverRoot::NoteDirectoryRecord() {
    if (!KeepsDirectory()) return;
    const TArchiveKey* key =
        TagsDirectory(Header) ? &DirectoryKey() : keyRing_.Derived(Header.Keys);
    SegmentDirectory().Record(currentEntry_.Offset, currentEntry_, key);
}

void TArchiverRoot::TagDirectory() {
    if (!TagsDirectory(Header)) return;
    const TArchiveKey& key = DirectoryKey();
    TDirectoryTag& directory = SegmentDirectory();
    TDirectoryTag::StoreIn(
        Header, directory.Of(key, Header, GetSignature(), InState(TState::sWritingFile) ? 1 : 0));
}
