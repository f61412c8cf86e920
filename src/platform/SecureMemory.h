#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Overwrites bytes so that the compiler cannot drop the write (keys).
void SecureZero(void* data, std::size_t size);

inline void SecureWipe(std::string& s) {
    // The whole buffer: bytes past the size may hold an earlier, longer text.
    SecureZero(s.data(), s.capacity());
    s.clear();
}

// While at least one guard lives the process cannot be dumped: no core file,
// no ptrace by other processes of the same user, no /proc/PID/mem for them.
// The last guard gives back the core limit and the dumpable flag as they were.
class TNoCoreDumps {
public:
    TNoCoreDumps();
    ~TNoCoreDumps();
    TNoCoreDumps(const TNoCoreDumps&) = delete;
    TNoCoreDumps& operator=(const TNoCoreDumps&) = delete;
    // Whether a guard is in force now (tests).
    static bool Active();
};

// Secret bytes (a key text) in memory from sodium_malloc: locked against
// swapping, between guard pages, wiped when freed. Growing moves the bytes
// into a new allocation and wipes the old one, so no copy is left behind. The
// process is kept undumpable while any of them holds memory. Move-only.
class TSecureText {
public:
    TSecureText() = default;
    ~TSecureText();
    TSecureText(TSecureText&& other) noexcept;
    TSecureText& operator=(TSecureText&& other) noexcept;
    TSecureText(const TSecureText&) = delete;
    TSecureText& operator=(const TSecureText&) = delete;

    std::string_view View() const { return {data_, size_}; }
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    void Assign(std::string_view text);
    // size random bytes, made straight into the locked memory (a key).
    void AssignRandom(std::size_t size);
    void Append(char c);
    // Drops the last byte (a line end); wipes it.
    void PopBack();
    // Wipes and frees the memory.
    void Clear() noexcept;
    // Same bytes, in time that depends on the lengths only.
    bool Equals(std::string_view text) const;

private:
    void Reserve(std::size_t capacity);

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::unique_ptr<TNoCoreDumps> guard_;
};
