#include "sfx/stub/OwnFile.h"

#include "engine/VersionInfo.h"
#include "platform/Exceptions.h"
#include "platform/FileStream.h"

#include <array>
#include <charconv>
#include <map>

namespace {

// A decimal value of the version record (left-padded with zeros); 0 when it
// is missing or malformed.
std::int64_t SizeValue(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto it = values.find(key);
    if (it == values.end()) return 0;
    std::int64_t value = 0;
    const char* end = it->second.data() + it->second.size();
    const auto [stop, error] = std::from_chars(it->second.data(), end, value);
    return error == std::errc() && stop == end && value > 0 ? value : 0;
}

} // namespace

std::optional<TOwnFile> ReadOwnFile(const std::string& path) {
    const auto values = ReadVersionInfo(path);
    const std::int64_t codeSize = SizeValue(values, "SFXCodeSize");
    const std::int64_t tagSize = SizeValue(values, "TagInfoSize");
    if (codeSize == 0 || tagSize < static_cast<std::int64_t>(TTagInfo::kSize)) return std::nullopt;
    try {
        TFileStream file(path, TFileMode::OpenRead);
        TOwnFile own;
        own.Path = path;
        own.Size = file.Size();
        own.ArchiveStart = codeSize + tagSize;
        if (own.Size < own.ArchiveStart) return std::nullopt;
        std::array<std::uint8_t, TTagInfo::kSize> record{};
        file.Seek(codeSize);
        file.ReadBuffer(record.data(), record.size());
        own.Tag = TTagInfo::Decode(record.data());
        return own;
    } catch (const EStreamError&) {
        return std::nullopt;
    }
}
