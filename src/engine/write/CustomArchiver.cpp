#include "engine/write/CustomArchiver.h"

#include "engine/Exceptions.h"
#include "engine/StoredNames.h"
#include "engine/codec/BlockCodec.h"
#include "engine/format/BinaryIO.h"
#include "engine/format/BlockFrame.h"
#include "platform/Clock.h"
#include "platform/Drives.h"
#include "platform/FileInfo.h"

#include <cstring>
#include <limits>

TCustomArchiver::TCustomArchiver() {
    ReplaceMessages(std::make_unique<TArchMessages>());
}

TCustomArchiver::~TCustomArchiver() {
    CloseOnDestroy();
}

void TCustomArchiver::CreateArchive() {
    SetOptions(Options() - TOption::oOpenSingleSegment);
    Header = TArchiveHeader{};
    Header.Segment = 1;
    // An archive begun on a removable disk starts with that disk: asked for
    // when it is to be cleared, and checked for room like every later disk.
    if (IsRemovableDrive(fileName_)) {
        AskForNewDisk();
        fileName_ = GetSegmentName(1);
    }
    Header.BlockSize = BlockSize();
    Header.Version = ArchiveFormat();
    // Random: a clock value would tell when the machine was started.
    FillRandom(&Header.ArchiveID, sizeof Header.ArchiveID);
    Header.ArchiveFlags = afFinalSegment;
    if (Header.Wide()) {
        SetBlockCodec(Header, codec_);
        NewKeySettings();
    }
    if (Options().Contains(TOption::oCompress)) Header.ArchiveFlags |= afCompressed;
    if (Options().Contains(TOption::oCreateSolidArchives)) {
        Header.ArchiveFlags |= afSolid;
        if (!InState(TState::sCompressingSolid)) newSolid_ = true;
    }
    if (Options().Contains(TOption::oCrypt)) {
        EnterCryptKey();
        Header.ArchiveFlags |= afCrypted;
    }
    // Format 2 encrypted as a whole has a longer, sealed header.
    Header.EndOffset = GetHeaderSize();
    CreateArchiveFile();
    // A self-extracting archive: the header went to the archive start; the
    // stub fills the space in front, then the header is written again.
    if ((Options().Contains(TOption::oWriteSFXCode) || IsExeFile(FileName())) &&
        GetArchiveStart() > 0) {
        WriteSFXCode(*stream_);
        stream_->Seek(GetArchiveStart());
        WriteHeader();
        MakeRunnable(FileName());
    }
}

bool TCustomArchiver::CompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                                    const std::uint8_t* srcBlock, std::int32_t srcSize) {
    if (OnCompressBlock)
        return OnCompressBlock(*this, destBlock, destSize, srcBlock, srcSize, compressionLevel_);
    if (srcSize > destSize) return false;
    std::memmove(destBlock, srcBlock, static_cast<std::size_t>(srcSize));
    destSize = srcSize;
    return true;
}

void TCustomArchiver::CryptBlock(std::uint8_t* destBlock, const std::uint8_t* srcBlock,
                                 std::int32_t& destSize, std::int32_t srcSize) {
    if (OnCryptBlock) {
        OnCryptBlock(*this, destBlock, srcBlock, destSize, srcSize);
        return;
    }
    if (destBlock != srcBlock) std::memmove(destBlock, srcBlock, static_cast<std::size_t>(srcSize));
    destSize = srcSize;
}

// The component's own steps, which fire the block events when they are assigned.
class TCustomArchiver::TPackEvents final : public TPackSteps {
public:
    explicit TPackEvents(TCustomArchiver& owner) : owner_(owner) {}

    bool Compress(const TBlockJob& job, std::uint8_t* dest, std::int32_t& destSize) override {
        return owner_.CompressBlock(dest, destSize, job.In.data(), job.InSize);
    }
    std::int32_t Encipher(const TBlockJob&, std::uint8_t* data, std::int32_t size) override {
        std::int32_t encrypted = size;
        owner_.CryptBlock(data, data, encrypted, size);
        return encrypted;
    }

private:
    TCustomArchiver& owner_;
};

void TCustomArchiver::WriteBlock(std::int32_t n) {
    TBlockJob job = OwnBlockJob();
    const bool encrypted = currentEntry_.Has(efCrypted);
    if (encrypted) CheckKey();
    job.PreparePack(n, BlockCoding(), Header.Has(afCompressed), encrypted ? &keyRing_ : nullptr);
    PlacePackJob(job, entryPacked_);
    TPackEvents steps(*this);
    PackBlock(steps, job);
    if (job.Status != TBlockStatus::Done) throw EArchiverCompress(Messages().CouldNotCompressBlock);
    WriteStoredBlock(n, job.Compressed, job.Crc, job.Result, job.ResultSize);
}

void TCustomArchiver::WriteStoredBlock(std::int32_t n, bool compressed, std::uint32_t crc,
                                       const std::uint8_t* data, std::int32_t size) {
    NeedNewSegment(static_cast<std::int64_t>(size) + 8);
    // Offsets and sizes are 32-bit in format 1: the archive may not grow past them.
    const std::int64_t largest = LargestOf(Header.Version);
    if (stream_->Position() - GetArchiveStart() + size + 8 > largest ||
        currentEntry_.CompressedSize + size + 8 > largest)
        throw EArchiver(Messages().ArchiveTooLarge);
    WriteInteger(*stream_, ApplySign(compressed, size));
    WriteInteger(*stream_, static_cast<std::int32_t>(crc));
    stream_->WriteBuffer(data, static_cast<std::size_t>(size));

    const std::int32_t storedSize = size + 8;
    entryPacked_ += n;
    currentEntry_.SegmentSize += n;
    currentEntry_.CompressedSize += storedSize;
    currentEntry_.SegmentCompressedSize += storedSize;
    Header.SegmentInfo.Size += n;
    Header.SegmentInfo.CompressedSize += storedSize;
    processed_ += n;
}
