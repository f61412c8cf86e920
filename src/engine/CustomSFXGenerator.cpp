/*
 * Sets both stored sizes on each call, either from decimal text in a file's version information or
 * from the generator's own defaults.
 */
#include "engine/CustomSFXGenerator.h"

#include "engine/VersionInfo.h"
#include "platform/FileInfo.h"

#include <charconv>

namespace {

std::int32_t ValueOf(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto it = values.find(key);
    if (it == values.end()) return 0;
    std::int32_t value = 0;
    const auto [end, error] =
        std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
    // The whole text must be a number: "120 KB" stops at the space and gives 0, as do "-5" and
    // "3000000000", which overflows.
    return error == std::errc() && end == it->second.data() + it->second.size() && value >= 0
               ? value
               : 0;
}

} // namespace

void TCustomSFXGenerator::ReadSFXSizes(const std::string& fileName) {
    if (!FileExists(fileName)) {
        // Virtual calls: a derived generator's sizes apply here, the base class gives 0.
        sfxCodeSize_ = DefaultSFXCodeSize();
        tagInfoSize_ = DefaultTagInfoSize();
        return;
    }
    const auto values = ReadVersionInfo(fileName);
    sfxCodeSize_ = ValueOf(values, "SFXCodeSize");
    tagInfoSize_ = ValueOf(values, "TagInfoSize");
}
