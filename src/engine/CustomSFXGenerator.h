#pragma once

#include <cstdint>
#include <string>

// What the archive component needs of a self-extractor generator: the sizes
// of the stub and its settings record in front of an archive.
class TCustomSFXGenerator {
public:
    virtual ~TCustomSFXGenerator() = default;

    // The sizes recorded in an existing self-extracting file; a missing value
    // counts as 0. False when the file carries no size record.
    virtual bool ReadSFXSizes(const std::string& fileName, std::int32_t& codeSize,
                              std::int32_t& tagInfoSize) = 0;
    // The sizes of the stub and record this generator writes.
    virtual std::int32_t SFXCodeSize() const = 0;
    virtual std::int32_t TagInfoSize() const = 0;
};
