/*
 * Keeps secret bytes in locked memory and the process undumpable for as long as such memory is
 * held. A text takes a guard before its first allocation and drops it after the memory is wiped
 * and freed. The guards share one mutex-protected count: the first saves and lowers the process
 * settings, the last restores them.
 */
#include "platform/SecureMemory.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <sodium.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <utility>

void SecureZero(void* data, std::size_t size) {
    if (size != 0) explicit_bzero(data, size);
}

namespace {

struct TDumpState {
    std::mutex Mutex;
    int Holders = 0;
    int Dumpable = 1;
    rlimit Core{};
    bool CoreSaved = false;
};

TDumpState& DumpState() {
    static TDumpState state;
    return state;
}

} // namespace

TNoCoreDumps::TNoCoreDumps() {
    TDumpState& s = DumpState();
    std::lock_guard lock(s.Mutex);
    // Only the first holder saves the settings; a later one would record the lowered values as the
    // originals.
    if (s.Holders++ > 0) return;
    s.Dumpable = prctl(PR_GET_DUMPABLE, 0, 0, 0, 0);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    // Only the soft limit, which can be raised again; the hard one stays.
    s.CoreSaved = getrlimit(RLIMIT_CORE, &s.Core) == 0;
    if (s.CoreSaved) {
        rlimit none = s.Core;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_CORE, &none);
    }
}

TNoCoreDumps::~TNoCoreDumps() {
    TDumpState& s = DumpState();
    std::lock_guard lock(s.Mutex);
    if (--s.Holders > 0) return;
    if (s.CoreSaved) setrlimit(RLIMIT_CORE, &s.Core);
    // A flag that was 0, or could not be read (-1), is left alone.
    if (s.Dumpable > 0) prctl(PR_SET_DUMPABLE, s.Dumpable, 0, 0, 0);
}

bool TNoCoreDumps::Active() {
    TDumpState& s = DumpState();
    std::lock_guard lock(s.Mutex);
    return s.Holders > 0;
}

TSecureText::~TSecureText() {
    Clear();
}

TSecureText::TSecureText(TSecureText&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)), guard_(std::move(other.guard_)) {}

// The guard moves along with the memory it covers, so the holder count does not drop in between.
TSecureText& TSecureText::operator=(TSecureText&& other) noexcept {
    if (this != &other) {
        Clear();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        guard_ = std::move(other.guard_);
    }
    return *this;
}

void TSecureText::Reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    if (sodium_init() < 0) throw std::bad_alloc();
    // Whole pages: sodium_malloc locks and guards at least one anyway.
    capacity = std::max<std::size_t>(capacity, 4000);
    // Taken before the allocation, so no secret is ever stored while dumps are possible.
    if (!guard_) guard_ = std::make_unique<TNoCoreDumps>();
    auto* fresh = static_cast<char*>(sodium_malloc(capacity));
    if (fresh == nullptr) throw std::bad_alloc();
    if (size_ != 0) std::memcpy(fresh, data_, size_);
    if (data_ != nullptr) sodium_free(data_); // wipes the old bytes
    data_ = fresh;
    capacity_ = capacity;
}

// text must not point into this object's own bytes: they are freed or zeroed before the copy.
void TSecureText::Assign(std::string_view text) {
    if (text.empty()) {
        Clear();
        return;
    }
    Reserve(text.size());
    // Without this, a shorter text would leave the tail of the old one behind it.
    SecureZero(data_, size_);
    std::memcpy(data_, text.data(), text.size());
    size_ = text.size();
}

void TSecureText::AssignRandom(std::size_t size) {
    Clear();
    if (size == 0) return;
    Reserve(size);
    randombytes_buf(data_, size);
    size_ = size;
}

void TSecureText::Append(char c) {
    // The first append asks for 1 byte and gets 4000; the next growth asks for 8001.
    if (size_ == capacity_) Reserve(capacity_ * 2 + 1);
    data_[size_++] = c;
}

void TSecureText::PopBack() {
    if (size_ == 0) return;
    data_[--size_] = '\0';
}

void TSecureText::Clear() noexcept {
    if (data_ != nullptr) sodium_free(data_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
    guard_.reset();
}

// Lengths are compared first, so the constant-time comparison never reads past either text; two
// empty texts are equal without touching a null pointer.
bool TSecureText::Equals(std::string_view text) const {
    return text.size() == size_ && (size_ == 0 || sodium_memcmp(text.data(), data_, size_) == 0);
}
