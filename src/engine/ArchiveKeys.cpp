// The keys of format-2 archives: their settings in the header, the key made
// from the key text once per archive, and the check that tells a wrong key
// at once.
#include "engine/ArchiverRoot.h"
#include "engine/Exceptions.h"

namespace {

// Costs beyond these come from a damaged or hostile header, not from us: the
// key derivation would take minutes or more memory than a desktop spares.
// Nothing is written with more.
constexpr std::uint32_t kMostKdfMemory = 1024 * 1024; // KiB
constexpr std::uint32_t kMostKdfTime = 100;

bool Acceptable(std::uint32_t kib, std::uint32_t passes) {
    return kib <= kMostKdfMemory && passes <= kMostKdfTime && ValidKdfCost(kib, passes);
}

} // namespace

void TArchiverRoot::SetKdfMemory(std::uint32_t kib) {
    // Less than 8 MiB would leave a short key to a fast guesser.
    constexpr std::uint32_t kLeastKdfMemory = 8 * 1024;
    if (kib >= kLeastKdfMemory && Acceptable(kib, kdfTime_)) kdfMemory_ = kib;
}

void TArchiverRoot::SetKdfTime(std::uint32_t passes) {
    if (Acceptable(kdfMemory_, passes)) kdfTime_ = passes;
}

void TArchiverRoot::NewKeySettings() {
    TKeySettings& keys = Header.Keys;
    keys = {};
    keys.Kdf = kKdfArgon2id;
    keys.KdfMemory = kdfMemory_;
    keys.KdfTime = kdfTime_;
    FillRandom(keys.Salt.data(), keys.Salt.size());
}

const TArchiveKey* TArchiverRoot::SealingKey() {
    if (!Header.Wide()) return nullptr;
    CheckKey();
    const TKeySettings& keys = Header.Keys;
    if (archiveKey_ && archiveKey_->MadeFrom(cryptKey_, keys.Salt, keys.KdfMemory, keys.KdfTime))
        return archiveKey_.get();
    archiveKey_.reset();
    if (keys.Kdf != kKdfArgon2id || !Acceptable(keys.KdfMemory, keys.KdfTime)) RaiseDamaged();
    try {
        archiveKey_ =
            std::make_unique<TArchiveKey>(cryptKey_, keys.Salt, keys.KdfMemory, keys.KdfTime);
    } catch (const EKeyDerivation& e) {
        throw EArchiver(e.what());
    }
    return archiveKey_.get();
}

bool TArchiverRoot::KeyMatchesCheck() {
    const TArchiveKey* key = SealingKey();
    return key == nullptr || Header.Keys.Cipher == kCipherNone || key->Checks(Header.Keys.KeyCheck);
}
