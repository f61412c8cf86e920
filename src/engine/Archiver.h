#pragma once

#include "engine/BlockCodec.h"
#include "engine/CustomArchiver.h"

#include <memory>

class TBlowFish;

// The archive component with its codec: zlib for compression and Blowfish for
// encryption of every block.
class TArchiver : public TCustomArchiver {
public:
    TArchiver();
    ~TArchiver() override;

    int DeflateLevel() override;
    std::int32_t BlockBufferSize() override;

protected:
    bool CompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                       const std::uint8_t* srcBlock, std::int32_t srcSize) override;
    bool UncompressBlock(std::uint8_t* destBlock, std::int32_t& destSize,
                         const std::uint8_t* srcBlock, std::int32_t srcSize) override;
    void CryptBlock(std::uint8_t* destBlock, const std::uint8_t* srcBlock, std::int32_t& destSize,
                    std::int32_t srcSize) override;
    void DecryptBlock(std::uint8_t* destBlock, const std::uint8_t* srcBlock, std::int32_t& destSize,
                      std::int32_t srcSize) override;
    bool SelectFolder(std::string& folder) override;
    bool SelectFile(const std::string& title, std::string& fileName) override;
    std::unique_ptr<TCustomArchiver> NewWorkingCopy() const override;

private:
    std::unique_ptr<TBlowFish> cipher_;
    TZlibDeflater deflater_;
    TZlibInflater inflater_;
};
