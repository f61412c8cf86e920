/*
 * Reads and patches a record of "key=value" texts embedded in a program file. Both public
 * functions load the head of the file, find the marker and walk the pairs behind it with
 * ForEachPair. The walk hands out value positions instead of copies, so that PatchVersionValue can
 * overwrite a value where it stands.
 */
#include "engine/VersionInfo.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The record is in the program part at the start of a file; a large archive
// behind it is never read.
constexpr std::size_t kSearchLimit = 16 * 1024 * 1024;

std::vector<char> ReadHead(const std::string& fileName) {
    // tellg gives -1 for a file that cannot be opened; it becomes 0, and the result is an empty
    // vector.
    std::ifstream in(fileName, std::ios::binary | std::ios::ate);
    // No more room than the file fills: this runs for every ".exe" opened.
    const std::streamoff size = std::max<std::streamoff>(in.tellg(), 0);
    in.seekg(0);
    std::vector<char> bytes(std::min(static_cast<std::size_t>(size), kSearchLimit));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Position of the first record's first pair, or npos.
std::size_t FindRecord(const std::vector<char>& bytes) {
    // The terminating zero is part of the search, so a longer text that merely begins with the
    // marker does not match.
    const std::string marker = std::string(kVersionRecordMarker) + '\0';
    const auto it = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    return it == bytes.end() ? std::string::npos
                             : static_cast<std::size_t>(it - bytes.begin()) + marker.size();
}

bool IsKnownKey(std::string_view key) {
    return std::find(std::begin(kVersionKeys), std::end(kVersionKeys), key) !=
           std::end(kVersionKeys);
}

// Calls visit(key, valueStart, valueLength) for every pair of the record.
template <typename Visit>
void ForEachPair(const std::vector<char>& bytes, std::size_t at, Visit visit) {
    // An empty text ends the record: in "A=1\0B=2\0\0" the walk stops at the last zero.
    while (at < bytes.size() && bytes[at] != '\0') {
        const auto end =
            std::find(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), '\0');
        const std::string pair(bytes.begin() + static_cast<std::ptrdiff_t>(at), end);
        // Split at the first "=", so a value may contain more of them; a text without one is
        // skipped.
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos)
            visit(pair.substr(0, equals), at + equals + 1, pair.size() - equals - 1);
        // A last pair without a terminating zero puts this past the end, which also stops the
        // loop.
        at = static_cast<std::size_t>(end - bytes.begin()) + 1;
    }
}

} // namespace

// The map is empty when the file cannot be read or holds no record. Unknown keys are left out, and
// the first of duplicate keys counts.
std::map<std::string, std::string> ReadVersionInfo(const std::string& fileName) {
    std::map<std::string, std::string> values;
    const std::vector<char> bytes = ReadHead(fileName);
    const std::size_t at = FindRecord(bytes);
    if (at == std::string::npos) return values;
    ForEachPair(bytes, at, [&](const std::string& key, std::size_t value, std::size_t length) {
        if (IsKnownKey(key) && values.count(key) == 0)
            values[key] = std::string(bytes.data() + value, length);
    });
    return values;
}

// A value cannot grow, since the bytes behind it must keep their positions. A shorter one is
// padded on the left with '0': "7" in a field of four becomes "0007". The first pair of that name
// with enough room is changed; without one, the result is false and nothing is written.
bool PatchVersionValue(const std::string& fileName, std::string_view key, std::string_view value) {
    std::vector<char> bytes = ReadHead(fileName);
    const std::size_t at = FindRecord(bytes);
    if (at == std::string::npos) return false;
    bool patched = false;
    ForEachPair(bytes, at, [&](const std::string& name, std::size_t start, std::size_t length) {
        if (patched || name != key || value.size() > length) return;
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), length, '0');
        std::copy(value.begin(), value.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(start + length - value.size()));
        patched = true;
    });
    if (!patched) return false;
    // Opening for both input and output does not truncate, so whatever lies behind the loaded head
    // stays in the file.
    std::fstream out(fileName, std::ios::binary | std::ios::in | std::ios::out);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
