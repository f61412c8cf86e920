#include "sfx/SFXGenerator.h"

#include <algorithm>
#include <vector>

extern "C" {
extern const std::uint8_t velmora_sfx_stub_begin[];
extern const std::uint8_t velmora_sfx_stub_end[];
}

TSFXGenerator::TSFXGenerator() {
    LanguageChanged();
}

std::span<const std::uint8_t> TSFXGenerator::Stub() {
    return {velmora_sfx_stub_begin, velmora_sfx_stub_end};
}

std::int32_t TSFXGenerator::DefaultSFXCodeSize() const {
    return static_cast<std::int32_t>(Stub().size());
}

void TSFXGenerator::LanguageChanged() {
    TagInfo.SFXLanguage = StubLanguageOf(Language());
}

void TSFXGenerator::WriteSFXCode(TStream& stream) {
    const auto stub = Stub();
    if (stub.empty()) return;
    stream.WriteBuffer(stub.data(), stub.size());
    TTagInfo tag = TagInfo;
    tag.FileSize = 0;
    const auto bytes = tag.Encode();
    stream.WriteBuffer(bytes.data(), bytes.size());
}

void TSFXGenerator::UpdateTag(TStream& stream) {
    const std::int32_t codeSize = SFXCodeSize() > 0 ? SFXCodeSize() : DefaultSFXCodeSize();
    const std::int32_t tagSize = TagInfoSize() > 0 ? TagInfoSize() : DefaultTagInfoSize();
    const auto n = static_cast<std::size_t>(
        std::min<std::int32_t>(static_cast<std::int32_t>(TTagInfo::kSize), tagSize));
    if (n < kTagFileSizeOffset + 4) return;
    const std::int64_t position = stream.Position();
    std::vector<std::uint8_t> bytes(n);
    stream.Seek(codeSize);
    stream.ReadBuffer(bytes.data(), n);
    const auto size = static_cast<std::uint32_t>(stream.Size());
    for (int i = 0; i < 4; ++i)
        bytes[kTagFileSizeOffset + i] = static_cast<std::uint8_t>(size >> (8 * i));
    stream.Seek(codeSize);
    stream.WriteBuffer(bytes.data(), n);
    stream.Seek(position);
}
