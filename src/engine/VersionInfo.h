#pragma once

#include <map>
#include <string>
#include <string_view>

// Programs of ours carry their version information as one fixed text record
// that can be found in the file: the marker, then "Name=Value" pairs, each
// ending in a NUL, then an empty pair. The self-extractor stub states its
// own code size ("SFXCodeSize") and the size of its settings record
// ("TagInfoSize") there, patched in after linking.
inline constexpr std::string_view kVersionRecordMarker = "VELMORA-VERSION-INFO";

// The twelve keys a version record may hold, in their order.
inline constexpr std::string_view kVersionKeys[] = {
    "CompanyName",    "FileDescription",  "FileVersion", "InternalName",
    "LegalCopyright", "OriginalFileName", "ProductName", "ProductVersion",
    "Author",         "Comment",          "SFXCodeSize", "TagInfoSize"};

// The values of the known keys in the first version record of a file;
// empty when the file has none or cannot be read.
std::map<std::string, std::string> ReadVersionInfo(const std::string& fileName);

// Writes value into the record's field for key, left-padded with "0" to the
// field's width. False when the file has no such record or field, or the
// value does not fit.
bool PatchVersionValue(const std::string& fileName, std::string_view key, std::string_view value);
