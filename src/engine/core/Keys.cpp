// The keys of format-2 archives: their settings in the header, the key made
// from the key text once per archive, and the check that tells a wrong key
// at once.
#include "engine/Exceptions.h"
#include "engine/core/ArchiverRoot.h"
#include "platform/SecureMemory.h"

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

const TArchiveKey& TArchiverRoot::RecordKey() {
    if (cryptKey_.empty()) CheckKey();
    if (cryptKey_.empty()) throw EArchiver(KeyNeededText());
    return *SealingKey();
}

std::string TArchiverRoot::KeyNeededText() const {
    const std::string* text = messages_->Find("ArchiveKeyNeeded");
    return text != nullptr ? *text
                           : "The archive is encrypted as a whole: it cannot be opened without "
                             "its key";
}

void TArchiverRoot::OpenSealedHeader() {
    // Sealed headers come only with a key: one without is damaged.
    if (Header.Keys.Cipher != kCipherXChaCha20Poly1305) RaiseDamaged();
    std::string wrong;
    for (int tries = 1;; ++tries) {
        if (cryptKey_.empty()) RequestCryptKey();
        if (cryptKey_.empty()) {
            SecureWipe(wrong);
            throw EArchiver(KeyNeededText());
        }
        if (KeyMatchesCheck()) break;
        // The same key again (a key file) cannot do better; a person gets
        // three tries in all.
        const bool again = cryptKey_ == wrong;
        SecureWipe(wrong);
        wrong = cryptKey_;
        SecureWipe(cryptKey_);
        ForgetSealingKey();
        if (again || tries >= kKeyTries) {
            SecureWipe(wrong);
            const std::string* text = messages_->Find("BadKey");
            throw EArchiverWrongKey(text != nullptr ? *text : "The key is not this archive's");
        }
    }
    SecureWipe(wrong);
    keyVerified_ = true;
    if (!OpenHeaderSeal(Header, *SealingKey()))
        throw EArchiverBadCRC("damaged archive header at byte " +
                              std::to_string(GetArchiveStart()) +
                              ": its seal does not open (changed, cut or not written by this key)");
}
