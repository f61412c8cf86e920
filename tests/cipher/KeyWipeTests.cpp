#include "cipher/BlowFish.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include <malloc.h>

// Every heap block freed while a key is watched is searched for fragments of that key, so a key
// copy released without wiping is caught even after its memory is gone.
namespace {

const char* watchedKey = nullptr;
bool keyFoundInFreedMemory = false;

// Any 4 consecutive characters of the key count as a copy: a partial wipe leaves some.
bool HoldsKeyFragment(const void* data, std::size_t size, const char* key) {
    constexpr std::size_t Fragment = 4;
    const std::size_t keyLength = std::strlen(key);
    for (std::size_t start = 0; start + Fragment <= keyLength; ++start)
        if (::memmem(data, size, key + start, Fragment) != nullptr) return true;
    return false;
}

void InspectFreed(void* block) {
    if (block != nullptr && watchedKey != nullptr &&
        HoldsKeyFragment(block, ::malloc_usable_size(block), watchedKey))
        keyFoundInFreedMemory = true;
}

} // namespace

// For the other tests of this program.
void WatchFreedMemoryFor(const char* key) {
    watchedKey = key;
    keyFoundInFreedMemory = false;
}

bool FreedMemoryHeldKey() {
    return keyFoundInFreedMemory;
}

void* operator new(std::size_t size) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    InspectFreed(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    InspectFreed(block);
    std::free(block);
}

namespace {

// Long enough to live on the heap rather than inside the string object.
constexpr const char* HeapKey = "Velmora heap key: 0123456789 abcdefghijklmnopqrstuvwxyz";
// Starts with HeapKey and needs a larger allocation.
constexpr const char* LongerHeapKey =
    "Velmora heap key: 0123456789 abcdefghijklmnopqrstuvwxyz, longer so the storage is replaced";
// Short enough to live inside the string object, and so inside the component.
constexpr const char* InlineKey = "Vel8char";

class KeyWipe : public testing::Test {
protected:
    void Watch(const char* key) {
        watchedKey = key;
        keyFoundInFreedMemory = false;
    }
    void TearDown() override { watchedKey = nullptr; }

    static void Use(TBlowFish& cipher) {
        std::array<std::uint8_t, 8> data{};
        cipher.InputBuffer = data.data();
        cipher.OutputBuffer = data.data();
        cipher.SetInputLength(8);
        cipher.Encrypt(false);
    }
};

TEST_F(KeyWipe, WatcherSeesAnUnwipedString) {
    Watch(HeapKey);
    {
        std::string copy(HeapKey);
        asm volatile("" : : "g"(copy.data()) : "memory");
    }
    EXPECT_TRUE(keyFoundInFreedMemory);
}

TEST_F(KeyWipe, HeapKeyIsWipedOnChangeAndOnDestruction) {
    Watch(HeapKey);
    {
        auto cipher = std::make_unique<TBlowFish>();
        cipher->SetKey(HeapKey);
        Use(*cipher);
        // A shorter key reuses the old storage: its tail must not keep the old text.
        cipher->SetKey("another key");
        Use(*cipher);
        cipher->SetKey(LongerHeapKey);
        Use(*cipher);
    }
    EXPECT_FALSE(keyFoundInFreedMemory);
}

TEST_F(KeyWipe, InlineKeyIsWipedOnDestruction) {
    alignas(TBlowFish) std::array<unsigned char, sizeof(TBlowFish)> storage{};
    const auto holdsKey = [&] {
        return HoldsKeyFragment(storage.data(), storage.size(), InlineKey);
    };
    TBlowFish* cipher = std::construct_at(reinterpret_cast<TBlowFish*>(storage.data()));
    cipher->SetKey(InlineKey);
    Use(*cipher);
    ASSERT_TRUE(holdsKey()) << "the key text is expected inside the component";
    std::destroy_at(cipher);
    EXPECT_FALSE(holdsKey());
}

TEST_F(KeyWipe, InvalidKeyIsWipedByTheKeySchedule) {
    alignas(TBlowFish) std::array<unsigned char, sizeof(TBlowFish)> storage{};
    TBlowFish* cipher = std::construct_at(reinterpret_cast<TBlowFish*>(storage.data()));
    cipher->SetKey("Vel7chr");
    Use(*cipher);
    EXPECT_FALSE(HoldsKeyFragment(storage.data(), storage.size(), "Vel7chr"));
    std::destroy_at(cipher);
}

} // namespace
