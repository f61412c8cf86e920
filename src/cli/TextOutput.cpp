/*
 * Turns text, moments and header flags into what is shown to the user: widths and cuts for UTF-8
 * text, dates in two layouts, and a list of flag names. Both date functions share one conversion
 * to local calendar fields and return a fixed text when it fails. No state is kept between calls.
 */
#include "cli/TextOutput.h"

#include "engine/ArchiveTypes.h"
#include "engine/StoredNames.h"
#include "platform/Utf8.h"

#include <cstdio>
#include <ctime>
#include <initializer_list>

namespace {

struct BrokenDown {
    std::tm fields{};
    bool valid = false;
};

BrokenDown LocalFields(TDateTime moment) {
    BrokenDown result;
    const std::time_t seconds = static_cast<std::time_t>(UnixFromDateTime(moment));
    // A null result means the moment has no calendar form, so callers must check valid before they
    // read fields.
    result.valid = ::localtime_r(&seconds, &result.fields) != nullptr;
    return result;
}

struct NamedBit {
    std::uint32_t bit;
    const char* name;
};

} // namespace

std::size_t DisplayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        // NextCodePoint moves i past the character it reads; the loop has no step of its own.
        const char32_t c = NextCodePoint(utf8, i);
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
        width += wide ? 2 : 1;
    }
    return width;
}

std::string CutToColumns(std::string_view text, int columns) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a byte that starts a character counts, so a cut never splits one: "äbc" cut to 2
        // stops at byte 3 and gives "äb".
        if (IsContinuationByte(text[i])) continue;
        if (count++ == columns) return std::string(text.substr(0, i));
    }
    return std::string(text);
}

std::string IsoDateTime(TDateTime moment) {
    const BrokenDown local = LocalFields(moment);
    if (!local.valid) return "1899-12-30T00:00:00";
    const std::tm& t = local.fields;
    const long offset = t.tm_gmtoff / 60;
    // The sign is printed apart: -210 minutes becomes "-03:30", while dividing -210 itself would
    // put a minus on both parts.
    const long magnitude = offset < 0 ? -offset : offset;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, offset < 0 ? '-' : '+',
                  magnitude / 60, magnitude % 60);
    return text;
}

std::string ShortDateTime(TDateTime moment) {
    const BrokenDown local = LocalFields(moment);
    if (!local.valid) return "1899-12-30 00:00";
    const std::tm& t = local.fields;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min);
    return text;
}

// Names come in the order of the list below, whatever the bit values; with none of these bits set
// the result is "none".
std::string HeaderFlagNames(std::uint8_t flags) {
    std::string names;
    for (const NamedBit& b :
         {NamedBit{afCrypted, "encrypted"}, NamedBit{afCompressed, "compressed"},
          NamedBit{afSolid, "solid"}, NamedBit{afReadOnly, "read-only"},
          NamedBit{afFinalSegment, "final segment"}, NamedBit{afCodec, "codec named"}})
        if ((flags & b.bit) != 0) names += (names.empty() ? "" : ", ") + std::string(b.name);
    return names.empty() ? "none" : names;
}
