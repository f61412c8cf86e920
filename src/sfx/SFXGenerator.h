#pragma once

#include "engine/CustomSFXGenerator.h"
#include "sfx/TagInfo.h"

#include <cstdint>
#include <span>

// Writes the self-extractor stub, carried inside this program, and its
// settings record in front of archives.
class TSFXGenerator : public TCustomSFXGenerator {
public:
    TSFXGenerator();

    // The settings written into every new self-extracting file.
    TTagInfo TagInfo;

    std::int32_t DefaultSFXCodeSize() const override;
    std::int32_t DefaultTagInfoSize() const override {
        return static_cast<std::int32_t>(TTagInfo::kSize);
    }
    void WriteSFXCode(TStream& stream) override;
    void UpdateTag(TStream& stream) override;

    // The stub program as it is written in front of archives.
    static std::span<const std::uint8_t> Stub();

protected:
    void LanguageChanged() override;
};
