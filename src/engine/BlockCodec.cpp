/*
 * Turns one data block into its stored form and back: zlib compression, a CRC, and Blowfish with
 * padding. The two zlib classes keep their stream between calls, so one object can serve only one
 * call at a time. The cipher functions work in place and set the key of the cipher object they are
 * given on every call.
 */
#include "engine/BlockCodec.h"

#include "cipher/BlowFish.h"
#include "engine/Crc32.h"

#include <cstring>
#include <zlib.h>

struct TZlibDeflater::State {
    z_stream stream{};
    // True only while zlib holds memory for the stream; the destructor and a level change end it
    // only then.
    bool initialised = false;
    int level = 0;
};

TZlibDeflater::TZlibDeflater() : state_(std::make_unique<State>()) {}

TZlibDeflater::~TZlibDeflater() {
    if (state_->initialised) deflateEnd(&state_->stream);
}

TZlibDeflater::TResult TZlibDeflater::Compress(std::uint8_t* dest, std::int32_t& destSize,
                                               const std::uint8_t* src, std::int32_t srcSize,
                                               int level) {
    z_stream& z = state_->stream;
    // deflateReset keeps the old level, so a new one needs a fresh stream. Clearing the flag first
    // keeps the destructor from ending the stream twice if the new init fails.
    if (state_->initialised && state_->level != level) {
        deflateEnd(&z);
        state_->initialised = false;
    }
    if (!state_->initialised) {
        z = z_stream{};
        if (deflateInit2(&z, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return TResult::Failed;
        state_->initialised = true;
        state_->level = level;
    } else if (deflateReset(&z) != Z_OK) {
        return TResult::Failed;
    }
    z.next_in = const_cast<Bytef*>(src);
    z.avail_in = static_cast<uInt>(srcSize);
    z.next_out = dest;
    z.avail_out = static_cast<uInt>(destSize);
    const int result = deflate(&z, Z_FINISH);
    if (result == Z_STREAM_END) {
        destSize = static_cast<std::int32_t>(z.total_out);
        return TResult::Done;
    }
    // Either result means the output room ran out before the stream ended. destSize then keeps the
    // capacity, and dest may hold a partial stream.
    return result == Z_OK || result == Z_BUF_ERROR ? TResult::DoesNotFit : TResult::Failed;
}

struct TZlibInflater::State {
    z_stream stream{};
    bool initialised = false;
};

TZlibInflater::TZlibInflater() : state_(std::make_unique<State>()) {}

TZlibInflater::~TZlibInflater() {
    if (state_->initialised) inflateEnd(&state_->stream);
}

bool TZlibInflater::Uncompress(std::uint8_t* dest, std::int32_t& destSize, const std::uint8_t* src,
                               std::int32_t srcSize) {
    z_stream& z = state_->stream;
    if (!state_->initialised) {
        z = z_stream{};
        if (inflateInit(&z) != Z_OK) return false;
        state_->initialised = true;
    } else if (inflateReset(&z) != Z_OK) {
        return false;
    }
    z.next_in = const_cast<Bytef*>(src);
    z.avail_in = static_cast<uInt>(srcSize);
    z.next_out = dest;
    z.avail_out = static_cast<uInt>(destSize);
    // Damaged input, truncated input and output beyond the capacity all end here, with destSize
    // unchanged but dest possibly partly written.
    if (inflate(&z, Z_FINISH) != Z_STREAM_END) return false;
    destSize = static_cast<std::int32_t>(z.total_out);
    return true;
}

std::uint32_t BlockCrc(const std::uint8_t* data, std::int32_t size) {
    // UpdateCRC32 works on the inverted value, hence all ones at the start and the final
    // inversion; an empty block gives 0.
    return ~UpdateCRC32(0xFFFFFFFFu, data, static_cast<std::size_t>(size));
}

std::int32_t EncipherBlock(TBlowFish& cipher, const std::string& key, std::uint8_t* data,
                           std::int32_t size) {
    // For size 13, EncryptedSize is 17 and padded 16: three zero bytes are added, data[16] holds 3
    // and 17 is returned. Size 16 needs no padding, but also returns 17.
    const std::int32_t padded = EncryptedSize(size) - 1;
    std::memset(data + size, 0, static_cast<std::size_t>(padded - size));
    cipher.SetKey(key);
    cipher.ScheduleKey();
    cipher.EncryptECB(data, static_cast<std::size_t>(padded));
    data[padded] = static_cast<std::uint8_t>(padded - size);
    return padded + 1;
}

std::int32_t DecipherBlock(TBlowFish& cipher, const std::string& key, std::uint8_t* data,
                           std::int32_t size) {
    // The smallest form is 1 byte, an empty block's pad count. Testing size first also keeps
    // data[length] inside the block.
    if (size < 1 || (size - 1) % 8 != 0) return -1;
    const std::int32_t length = size - 1;
    const std::int32_t pad = data[length];
    // As length is a multiple of 8, the second test matters only at length 0, where just a pad of
    // 0 passes. Both run before the data is changed.
    if (pad > 7 || pad > length) return -1;
    cipher.SetKey(key);
    cipher.ScheduleKey();
    cipher.DecryptECB(data, static_cast<std::size_t>(length));
    // The pad count is stored unencrypted, so a wrong key still yields a plausible size; -1 speaks
    // only of the form.
    return length - pad;
}
