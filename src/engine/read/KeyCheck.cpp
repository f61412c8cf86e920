// Keys tried on a stored block before anything depends on them: before an
// entry is extracted or checked (a wrong key is asked for again), and before
// new entries are encrypted (another key than the stored entries' is refused).
#include "engine/Exceptions.h"
#include "engine/TextFormat.h"
#include "engine/read/CustomExtractor.h"
#include "platform/SecureMemory.h"

bool TCustomExtractor::KeyOpensNextBlock(std::int64_t partEnd) {
    // Format 2 tells a wrong key by the header's check value, before any block.
    if (Header.Wide() && Header.Keys.Cipher != kCipherNone) return KeyMatchesCheck();
    nextBlockIndex_ = currentEntry_.StartOffset / Header.BlockSize;
    try {
        ReadBlock(partEnd);
    } catch (const EArchiverBadKey&) {
        return false;
    } catch (const EArchiverBadCRC&) {
        return false; // a wrong key may also give a pad count no block has
    } catch (const EArchiverUncompress&) {
        // The CRC held, so the key did.
    }
    return true;
}

void TCustomExtractor::VerifyKey() {
    const TFileEntry& e = currentEntry_;
    if ((keyVerified_ && !keyRing_.Empty()) || !e.Has(efCrypted) || e.SegmentCompressedSize < 8)
        return;
    TStateGuard extracting(*this, TState::sExtractingFile);
    const std::int64_t at = stream_->Position();
    const std::int64_t partEnd = at + e.SegmentCompressedSize;
    const double processed = processed_;
    keyRing_.ForgetRejected();
    for (int tries = 1;; ++tries) {
        CheckKey();
        if (keyRing_.Empty()) return; // nobody to ask: the blocks tell
        const bool again = keyRing_.IsKnownWrong();
        const bool right = !again && KeyOpensNextBlock(partEnd);
        stream_->Seek(at);
        processed_ = processed;
        if (right) {
            keyRing_.ForgetRejected();
            keyVerified_ = true;
            return;
        }
        keyRing_.RejectCurrent();
        // The same key again (a key file) cannot do better: this entry fails
        // as it always did. A person gets three tries in all.
        if (again || tries >= kKeyTries) keyRing_.ForgetRejected();
        // Format 2 checks the key against the whole archive: no entry opens with it.
        if (again && Header.Wide() && Header.Keys.Cipher != kCipherNone)
            throw EArchiverWrongKey(Messages().BadKey);
        if (again) throw EArchiverBadKey(Messages().BadKey);
        if (tries >= kKeyTries) throw EArchiverWrongKey(Messages().BadKey);
        if (!OnRequestCryptKey && givenKey_.Empty())
            ShowMessageBox(Messages().BadKey, TMsgKind::mkWarning, {TMsgButton::mbOK});
    }
}

void TCustomExtractor::CheckKeyForNewEntries() {
    // A format-2 archive with a cipher checks the key by its check value; one
    // without is walked as format 1 is, where an encrypted block is damage.
    if (Header.Wide() && Header.Keys.Cipher != kCipherNone) {
        CheckSealingKeyForNewEntries();
        return;
    }
    if (newEntriesKeyChecked_ || (keyVerified_ && !keyRing_.Empty())) return;
    const std::int64_t position = stream_->Position();
    const double processed = processed_;
    // The first encrypted part in the segment that takes the new entries.
    bool found = false;
    stream_->Seek(GetArchiveStart() + GetHeaderSize());
    while (!found && stream_->Position() < EndPosition()) {
        ReadEntry();
        found = currentEntry_.Has(efCrypted) && currentEntry_.SegmentCompressedSize >= 8;
        if (!found) stream_->SeekBy(currentEntry_.SegmentCompressedSize);
    }
    if (found) {
        CheckKey();
        const std::int64_t partEnd = stream_->Position() + currentEntry_.SegmentCompressedSize;
        const bool right = KeyOpensNextBlock(partEnd);
        processed_ = processed;
        if (!right) {
            keyRing_.Clear();
            stream_->Seek(position);
            throw EArchiverWrongKey(Messages().BadKey);
        }
        keyVerified_ = true;
    } else if (Header.Has(afCrypted) && !modified_) {
        // An encrypted archive emptied earlier: nothing tells a wrong key now, so the
        // user hears that this one becomes the archive's key.
        Notice(Format(Messages().NewKeyStarts, {FileName()}));
    }
    stream_->Seek(position);
    newEntriesKeyChecked_ = true;
}
