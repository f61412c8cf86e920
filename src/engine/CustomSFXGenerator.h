#pragma once

#include "engine/ArchiveTypes.h"
#include "platform/Stream.h"

#include <cstdint>
#include <string>

// The self-extractor generator as the archive component sees it: it writes
// the stub and its settings record in front of an archive, keeps the record's
// size field current, and tells how large the part in front of the archive is.
class TCustomSFXGenerator {
public:
    virtual ~TCustomSFXGenerator() = default;

    TLanguage Language() const { return language_; }
    void SetLanguage(TLanguage value) {
        language_ = value;
        LanguageChanged();
    }

    // The sizes ReadSFXSizes found last.
    std::int32_t SFXCodeSize() const { return sfxCodeSize_; }
    std::int32_t TagInfoSize() const { return tagInfoSize_; }
    // The sizes of what this generator writes.
    virtual std::int32_t DefaultSFXCodeSize() const { return 0; }
    virtual std::int32_t DefaultTagInfoSize() const { return 0; }

    // From the version information of an existing file (a missing or
    // malformed value counts 0), else the defaults.
    void ReadSFXSizes(const std::string& fileName);

    // Writes the stub and the settings record at the stream's position.
    virtual void WriteSFXCode(TStream&) {}
    // Stores the stream's size in the settings record on disk.
    virtual void UpdateTag(TStream&) {}

protected:
    virtual void LanguageChanged() {}

    std::int32_t sfxCodeSize_ = 0;
    std::int32_t tagInfoSize_ = 0;

private:
    TLanguage language_ = TLanguage::lgEnglish;
};
