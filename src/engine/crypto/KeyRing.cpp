#include "engine/crypto/KeyRing.h"

#include "engine/Exceptions.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <sodium.h>
#include <thread>

namespace {

std::uint64_t NextGeneration() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// A per-process random key, so that the hash of a rejected key says nothing
// about it outside this process.
const std::uint8_t* RejectionKey() {
    static const auto key = [] {
        std::array<std::uint8_t, crypto_generichash_KEYBYTES> k{};
        FillRandom(k.data(), k.size());
        return k;
    }();
    return key.data();
}

std::array<std::uint8_t, 32> RejectionHash(std::string_view text) {
    std::array<std::uint8_t, 32> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const std::uint8_t*>(text.data()),
                       text.size(), RejectionKey(), crypto_generichash_KEYBYTES);
    return hash;
}

// One derivation, shared between the waiting caller and the thread that
// runs it, so that either may go first.
struct TDerivation {
    std::shared_ptr<TSecureText> Text;
    TKeySettings Keys;
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false;
    std::shared_ptr<const TArchiveKey> Key;
    std::exception_ptr Failure;
};

void RunDerivation(const std::shared_ptr<TDerivation>& d) {
    std::shared_ptr<const TArchiveKey> key;
    std::exception_ptr failure;
    try {
        key = std::make_shared<const TArchiveKey>(d->Text->View(), d->Keys.Salt, d->Keys.KdfMemory,
                                                  d->Keys.KdfTime);
    } catch (...) {
        failure = std::current_exception();
    }
    std::lock_guard lock(d->Mutex);
    d->Key = std::move(key);
    d->Failure = failure;
    d->Finished = true;
    d->Done.notify_all();
}

} // namespace

TSecureText& TKeyRing::Fresh() {
    Clear();
    text_ = std::make_shared<TSecureText>();
    generation_ = NextGeneration();
    return *text_;
}

void TKeyRing::TakeFrom(std::string& plain) {
    TSecureText& text = Fresh();
    try {
        text.Assign(plain);
    } catch (...) {
        SecureWipe(plain);
        throw;
    }
    SecureWipe(plain);
}

void TKeyRing::Share(const TKeyRing& other) {
    Clear();
    text_ = other.text_;
    generation_ = other.generation_;
    derived_ = other.derived_;
    derivedGeneration_ = other.derivedGeneration_;
}

void TKeyRing::Clear() noexcept {
    ForgetDerived();
    // A text shared with another ring stays there; the last owner wipes it.
    text_.reset();
    generation_ = 0;
}

void TKeyRing::RejectCurrent() {
    const auto hash = RejectionHash(Text());
    rejected_.Assign(std::string_view(reinterpret_cast<const char*>(hash.data()), hash.size()));
    Clear();
}

bool TKeyRing::IsKnownWrong() const {
    if (rejected_.Empty() || Empty()) return false;
    const auto hash = RejectionHash(Text());
    return rejected_.Equals(
        std::string_view(reinterpret_cast<const char*>(hash.data()), hash.size()));
}

const TArchiveKey* TKeyRing::Derived(const TKeySettings& keys) const {
    if (!derived_ || derivedGeneration_ != generation_ ||
        !derived_->MadeWith(keys.Salt, keys.KdfMemory, keys.KdfTime))
        return nullptr;
    return derived_.get();
}

const TArchiveKey& TKeyRing::Derive(const TKeySettings& keys,
                                    const std::function<void()>& waiting) {
    ForgetDerived();
    if (!text_) text_ = std::make_shared<TSecureText>(); // a key made of nothing: refused later
    auto d = std::make_shared<TDerivation>();
    d->Text = text_;
    d->Keys = keys;
    std::thread worker(RunDerivation, d);
    try {
        std::unique_lock lock(d->Mutex);
        while (
            !d->Done.wait_for(lock, std::chrono::milliseconds(50), [&] { return d->Finished; })) {
            lock.unlock();
            if (waiting) waiting(); // may throw
            lock.lock();
        }
    } catch (...) {
        // Stopped: the thread finishes alone and lets go of the key then.
        worker.detach();
        throw;
    }
    // Done: the thread has let go of the key when this returns, not some time later.
    worker.join();
    if (d->Failure) std::rethrow_exception(d->Failure);
    derived_ = std::move(d->Key);
    derivedGeneration_ = generation_;
    return *derived_;
}

void TKeyRing::ForgetDerived() noexcept {
    derived_.reset();
    derivedGeneration_ = 0;
}
