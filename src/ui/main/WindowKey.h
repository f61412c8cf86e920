#pragma once

#include <cstddef>
#include <string>

// The key of the archive the window shows, given once and kept while that archive stays
// open, so that each operation does not ask for it again. The text lives in guarded memory
// that is locked against swapping and wiped when the key is replaced or forgotten; it is
// never copied but into the component's own key text, by HandTo. Keeping it here is the
// window's only use of a key owner: a shared one can take its place behind these calls.
class TWindowKey {
public:
    TWindowKey() = default;
    ~TWindowKey();
    TWindowKey(const TWindowKey&) = delete;
    TWindowKey& operator=(const TWindowKey&) = delete;

    bool Held() const { return text_ != nullptr; }
    // Keeps a copy of the key; an empty key keeps nothing. Raises std::bad_alloc when no
    // guarded memory is left.
    void Keep(const std::string& key);
    // Puts the kept key into the component's key text.
    void HandTo(std::string& key) const;
    void Forget() noexcept;

private:
    char* text_ = nullptr;
    std::size_t size_ = 0;
};
