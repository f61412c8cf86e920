/*
 * Carries a block between its plain bytes and its stored form, using only the job's two buffers,
 * In and Out. A Prepare call sets the job's parameters; PackBlock or UnpackBlock then runs the
 * steps it is given and reports through Status, Result and ResultSize. Stages work in place or
 * write into the buffer their input is not in, so Result may point into either one. A failing
 * stage sets Status and returns without setting Result, so Status is to be read first. TBlockTools
 * supplies steps built on its own compressor, decompressor and cipher.
 */
#include "engine/codec/BlockTransform.h"

#include <algorithm>

void TBlockJob::PreparePack(std::int32_t n, TBlockCoding coding, bool compressArchive,
                            const TKeyRing* keys) {
    Kind = TKind::Pack;
    InSize = n;
    Coding = coding;
    CompressArchive = compressArchive;
    Encrypted = keys != nullptr;
    Keys = keys;
    // Jobs are reused: a key left from an earlier block would send a Blowfish block down the
    // sealing branch of PackBlock.
    Sealing = nullptr;
    Status = TBlockStatus::Done;
}

void TBlockJob::PrepareUnpack(std::int32_t stored, TCodec codec, bool compressed, std::uint32_t crc,
                              bool encrypted, const TKeyRing& keys, std::int32_t outLimit) {
    Kind = TKind::Unpack;
    InSize = stored;
    // The level is a filler: Uncompress passes on only the codec.
    Coding = {codec, 0};
    Compressed = compressed;
    Crc = crc;
    Encrypted = encrypted;
    Keys = encrypted ? &keys : nullptr;
    OutLimit = outLimit;
    Sealing = nullptr;
    Status = TBlockStatus::Done;
}

bool TBlockTools::CompressWith(TBlockCoding coding, std::uint8_t* dest, std::int32_t& destSize,
                               const std::uint8_t* src, std::int32_t srcSize) {
    // Only a stream smaller than the block is kept, so the compressor may
    // give up at that size.
    std::int32_t produced = std::min(destSize, srcSize - 1);
    // A block of 4,096 bytes with a capacity of 4,200 gets a limit of 4,095; a stream that needs
    // more ends in DoesNotFit.
    switch (compressor_.Compress(dest, produced, src, srcSize, coding)) {
    case TCompressResult::Done:
        destSize = produced;
        return true;
    case TCompressResult::DoesNotFit:
        // A size of at least srcSize tells the caller that the stream is not smaller. The max
        // keeps that true when the capacity itself was below srcSize.
        destSize = std::max(destSize, srcSize);
        return true;
    case TCompressResult::Failed:
        break;
    }
    return false;
}

bool TBlockTools::UncompressWith(TCodec codec, std::uint8_t* dest, std::int32_t& destSize,
                                 const std::uint8_t* src, std::int32_t srcSize) {
    return decompressor_.Uncompress(dest, destSize, src, srcSize, codec);
}

bool TBlockTools::Compress(const TBlockJob& job, std::uint8_t* dest, std::int32_t& destSize) {
    // An archive without compression stores every block as read.
    if (!job.CompressArchive) {
        destSize = job.InSize;
        return true;
    }
    return CompressWith(job.Coding, dest, destSize, job.In.data(), job.InSize);
}

std::int32_t TBlockTools::Encipher(const TBlockJob& job, std::uint8_t* data, std::int32_t size) {
    return cipher_.Encipher(*job.Keys, data, size);
}

bool TBlockTools::Uncompress(const TBlockJob& job, std::uint8_t* dest, std::int32_t& destSize,
                             const std::uint8_t* src, std::int32_t srcSize) {
    return UncompressWith(job.Coding.Codec, dest, destSize, src, srcSize);
}

std::int32_t TBlockTools::Decipher(const TBlockJob& job, std::uint8_t* data, std::int32_t size) {
    return cipher_.Decipher(*job.Keys, data, size);
}

void PackBlock(TPackSteps& steps, TBlockJob& job) {
    std::uint8_t* data = job.In.data();
    std::int32_t size = job.InSize;
    std::int32_t produced = static_cast<std::int32_t>(job.Out.size());
    if (!steps.Compress(job, job.Out.data(), produced)) {
        job.Status = TBlockStatus::CompressFailed;
        return;
    }
    // 4,096 bytes that shrink to 3,000 are kept compressed; a reported 4,096 leaves data on the
    // source bytes in In.
    job.Compressed = job.CompressArchive && produced < job.InSize;
    if (job.Compressed) {
        data = job.Out.data();
        size = produced;
    }
    // Taken before Blowfish enciphers the bytes, because UnpackBlock deciphers first and checks
    // afterwards. A sealed block replaces this value below.
    job.Crc = BlockCrc(data, size);
    if (job.Encrypted && job.Sealing != nullptr) {
        // Sealed into the buffer the stored form is not in; the CRC is of the sealed bytes.
        std::uint8_t* sealed = data == job.In.data() ? job.Out.data() : job.In.data();
        // Must be set before sealing; UnpackSealed sets it from the stored flag before opening, so
        // both sides present the same place.
        job.Place.Compressed = job.Compressed;
        size = SealBlock(*job.Sealing, job.Place, data, size, sealed);
        data = sealed;
        job.Crc = BlockCrc(data, size);
    } else if (job.Encrypted) {
        size = steps.Encipher(job, data, size);
    }
    job.Result = data;
    job.ResultSize = size;
}

namespace {

// Inflates from one buffer into the other; the result is where it ends up.
void Inflate(TUnpackSteps& steps, TBlockJob& job, std::uint8_t* from, std::int32_t size,
             std::uint8_t* into) {
    if (!job.Compressed) {
        job.Result = from;
        job.ResultSize = size;
        return;
    }
    // Goes in as the capacity and comes back as the size.
    std::int32_t produced = job.OutLimit;
    if (!steps.Uncompress(job, into, produced, from, size)) {
        job.Status = TBlockStatus::UncompressFailed;
        return;
    }
    job.Result = into;
    job.ResultSize = produced;
}

// Check the CRC of the sealed bytes, open them, inflate.
void UnpackSealed(TUnpackSteps& steps, TBlockJob& job) {
    if (BlockCrc(job.In.data(), job.InSize) != job.Crc) {
        job.Status = TBlockStatus::Damaged;
        return;
    }
    job.Place.Compressed = job.Compressed;
    const std::int32_t size =
        OpenBlock(*job.Sealing, job.Place, job.In.data(), job.InSize, job.Out.data());
    if (size < 0) {
        job.Status = TBlockStatus::Damaged;
        return;
    }
    // The opened bytes lie in Out, so the inflated ones overwrite the sealed bytes in In, which
    // are no longer needed.
    Inflate(steps, job, job.Out.data(), size, job.In.data());
}

} // namespace

void UnpackBlock(TUnpackSteps& steps, TBlockJob& job) {
    if (job.Encrypted && job.Sealing != nullptr) {
        UnpackSealed(steps, job);
        return;
    }
    std::int32_t size = job.InSize;
    if (job.Encrypted) {
        size = steps.Decipher(job, job.In.data(), size);
        // The step may be a component's event, so its size is bounded before BlockCrc reads that
        // many bytes.
        if (size < 0 || size > job.InSize) {
            job.Status = TBlockStatus::Damaged;
            return;
        }
    }
    if (BlockCrc(job.In.data(), size) != job.Crc) {
        job.Status = TBlockStatus::BadCrc;
        return;
    }
    Inflate(steps, job, job.In.data(), size, job.Out.data());
}
