#pragma once

#include "cipher/ArchiveKey.h"
#include "engine/format/ArchiveRecords.h"
#include "platform/SecureMemory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The one owner of an archive component's key: the key text and every key
// derived from it, in locked memory that is wiped when released. Block jobs
// and ciphers refer to it and never copy it; while it holds a key the process
// cannot be dumped (TSecureText). One thread changes it; workers only read it
// while no change can happen (between a pipeline's submit and drain).
class TKeyRing {
public:
    TKeyRing() = default;
    TKeyRing(const TKeyRing&) = delete;
    TKeyRing& operator=(const TKeyRing&) = delete;

    bool Empty() const { return !text_ || text_->Empty(); }
    std::string_view Text() const { return text_ ? text_->View() : std::string_view(); }
    // Changes with every new key text, in every ring of the process: what a
    // cipher's key schedule was made from. 0 for no key.
    std::uint64_t Generation() const { return Empty() ? 0 : generation_; }
    bool Holds(std::string_view text) const { return !Empty() && text_->Equals(text); }

    // A new key text, to be written straight in (the terminal reads into it).
    TSecureText& Fresh();
    // Takes a key text handed over in an ordinary string and wipes the whole
    // of that string's buffer.
    void TakeFrom(std::string& plain);
    // The same key as `other` holds, sharing its memory (a working copy of an
    // archive): no bytes are copied.
    void Share(const TKeyRing& other);
    // Forgets the key text and the derived keys.
    void Clear() noexcept;

    // Remembers that the key text held is not the archive's (as a keyed hash,
    // not the text) and forgets it; IsKnownWrong tells whether a key given
    // next is that one again.
    void RejectCurrent();
    bool IsKnownWrong() const;
    void ForgetRejected() noexcept { rejected_.Clear(); }

    // The key derived from the text held with these settings, or nullptr when
    // it has not been made yet.
    const TArchiveKey* Derived(const TKeySettings& keys) const;
    // Derives it (Argon2id) on a thread of its own; `waiting` runs every few
    // tens of milliseconds meanwhile, and may throw to stop waiting (abort):
    // the derivation then ends unseen and its memory is wiped.
    const TArchiveKey& Derive(const TKeySettings& keys, const std::function<void()>& waiting);
    void ForgetDerived() noexcept;

private:
    std::shared_ptr<TSecureText> text_;
    std::uint64_t generation_ = 0;
    std::shared_ptr<const TArchiveKey> derived_;
    std::uint64_t derivedGeneration_ = 0;
    TSecureText rejected_;
};
