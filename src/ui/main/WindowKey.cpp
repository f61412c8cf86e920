#include "ui/main/WindowKey.h"

#include <sodium.h>
#include <sys/prctl.h>

#include <cstring>
#include <new>

TWindowKey::~TWindowKey() {
    Forget();
}

void TWindowKey::Keep(const std::string& key) {
    Forget();
    if (key.empty()) return;
    if (sodium_init() < 0) throw std::bad_alloc();
    // A process that holds a key leaves no core dump, and no other process of the user may
    // read its memory.
    ::prctl(PR_SET_DUMPABLE, 0);
    // sodium_malloc locks the pages and wipes them in sodium_free.
    text_ = static_cast<char*>(sodium_malloc(key.size()));
    if (text_ == nullptr) throw std::bad_alloc();
    std::memcpy(text_, key.data(), key.size());
    size_ = key.size();
}

void TWindowKey::HandTo(std::string& key) const {
    if (text_ != nullptr) key.assign(text_, size_);
}

void TWindowKey::Forget() noexcept {
    if (text_ != nullptr) sodium_free(text_);
    text_ = nullptr;
    size_ = 0;
}
