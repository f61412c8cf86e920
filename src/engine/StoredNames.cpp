#include "engine/StoredNames.h"

#include "engine/ArchiveTypes.h"
#include "platform/FileInfo.h"
#include "platform/NativePath.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <limits>

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool HasDriveLetter(std::string_view name) {
    return name.size() >= 2 && name[1] == ':' &&
           std::isalpha(static_cast<unsigned char>(name[0])) != 0;
}

bool IsNetworkName(std::string_view name) {
    return name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1]);
}

// The end of the component that starts at from (the next separator or the end).
std::size_t ComponentEnd(std::string_view name, std::size_t from) {
    const auto it =
        std::find_if(name.begin() + static_cast<std::ptrdiff_t>(from), name.end(), IsSeparator);
    return static_cast<std::size_t>(it - name.begin());
}

std::int32_t CharCount(std::string_view text) {
    return static_cast<std::int32_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The first count characters of text (none when count <= 0).
std::string CharPrefix(std::string_view text, std::int32_t count) {
    std::size_t end = 0;
    for (std::int32_t taken = 0; end < text.size(); ++end) {
        if (!IsContinuationByte(text[end]) && taken++ == count) break;
    }
    return std::string(text.substr(0, count > 0 ? end : 0));
}

// A path written with "/" and never "\".
bool IsNativePath(std::string_view name) {
    return name.find('\\') == std::string_view::npos && name.find('/') != std::string_view::npos;
}

// The drive part of ShortenFileName, with its separator: "C:\", "\\server\share\",
// the root "/" of a native path, or empty.
std::string DisplayDrive(std::string_view fileName, bool native) {
    if (native) return fileName.starts_with('/') ? "/" : "";
    return AddBackslash(ExtractFileDrive(fileName));
}

// The folders between drive and name without separators at either end.
std::string InnerFolders(std::string_view fileName, std::size_t driveLength) {
    std::string dir = ExtractFilePath(fileName);
    dir.erase(0, std::min(driveLength, dir.size()));
    if (!dir.empty() && IsSeparator(dir.front())) dir.erase(0, 1);
    if (!dir.empty() && IsSeparator(dir.back())) dir.pop_back();
    return dir;
}

// Windows-1252 bytes 0x80..0x9F; every other byte is its own code point.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Windows1252ToCode(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : byte;
}

// Stored names carry every name Linux allows. What a stored name cannot hold
// as it stands is written as the private-use character U+F000 + byte, the way
// Cygwin and WSL keep names that Windows cannot hold:
//   "\" inside a name (stored names separate folders with it)     U+F05C
//   ":" after one letter at the start (it would read as a drive)  U+F03A
//   a byte that is not part of valid UTF-8 (it would read as      U+F080..U+F0FF
//   Windows-1252), and each byte of a character U+F000..U+F0FF
//   itself, so that no name is mistaken for an escaped one
constexpr char32_t kEscapeBase = 0xF000;
constexpr unsigned char kDriveColon = ':';

void AppendEscaped(std::string& out, unsigned char byte) {
    AppendUtf8(out, kEscapeBase + byte);
}

} // namespace

int EscapedByteAt(std::string_view text, std::size_t i) {
    if (i + 2 >= text.size() || static_cast<unsigned char>(text[i]) != 0xEF) return -1;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    const auto third = static_cast<unsigned char>(text[i + 2]);
    if (second < 0x80 || second > 0x83 || !IsContinuationByte(text[i + 2])) return -1;
    return (second & 0x03) << 6 | (third & 0x3F);
}

namespace {

// A component of a stored name (UTF-8) as the bytes of a Linux file name. Only
// a NUL, which no file name can hold, is replaced by "_".
std::string NativeComponent(std::string_view component) {
    std::string native;
    for (std::size_t i = 0; i < component.size();) {
        const int escaped = EscapedByteAt(component, i);
        if (escaped == '\\' || escaped == kDriveColon || escaped >= 0x80) {
            native += static_cast<char>(escaped);
            i += 3;
            continue;
        }
        native += component[i] == '\0' ? '_' : component[i];
        ++i;
    }
    return native;
}

void AppendComponent(std::string& path, std::string_view component) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += component;
}

} // namespace

std::string AttributeText(std::int32_t attributes) {
    if (const unsigned mode = UnixModeOf(attributes); mode != 0) return ModeText(mode);
    std::string letters;
    for (const auto& [bit, letter] :
         {std::pair{faReadOnly, 'R'}, std::pair{faHidden, 'H'}, std::pair{faSysFile, 'S'},
          std::pair{faDirectory, 'D'}, std::pair{faArchive, 'A'}})
        letters += (attributes & bit) != 0 ? letter : '-';
    return letters;
}

std::string NativeNameFromUtf8(std::string_view name) {
    return NativeComponent(name);
}

std::string AddBackslash(std::string_view s) {
    std::string result(s);
    if (!result.empty() && result.back() != '\\') result += '\\';
    return result;
}

std::string RemoveBackslash(std::string_view s) {
    if (s.ends_with('\\')) s.remove_suffix(1);
    return std::string(s);
}

std::string ExtractFileDrive(std::string_view name) {
    if (HasDriveLetter(name)) return std::string(name.substr(0, 2));
    if (!IsNetworkName(name)) return {};
    const std::size_t serverEnd = ComponentEnd(name, 2);
    const std::size_t shareEnd =
        serverEnd < name.size() ? ComponentEnd(name, serverEnd + 1) : serverEnd;
    return std::string(name.substr(0, shareEnd));
}

std::string ExtractFilePath(std::string_view name) {
    const auto last = std::find_if(name.rbegin(), name.rend(), IsSeparator);
    if (last != name.rend())
        return std::string(name.substr(0, static_cast<std::size_t>(name.rend() - last)));
    return HasDriveLetter(name) ? std::string(name.substr(0, 2)) : std::string();
}

std::string ExtractFileName(std::string_view name) {
    return std::string(name.substr(ExtractFilePath(name).size()));
}

std::string ExtractFileExt(std::string_view name) {
    const std::string fileName = ExtractFileName(name);
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : fileName.substr(dot);
}

std::string ShortenFileName(std::string_view fileName, std::int32_t maxLen) {
    if (CharCount(fileName) < maxLen) return std::string(fileName);
    const bool native = IsNativePath(fileName);
    const char separator = native ? '/' : '\\';
    const std::string drive = DisplayDrive(fileName, native);
    const std::string name = ExtractFileName(fileName);
    if (CharCount(name) > maxLen) return CharPrefix(name, maxLen - 3) + "...";
    const std::string ellipsis = std::string("...") + separator;
    const std::string dir = InnerFolders(fileName, drive.size());
    const auto firstSeparator = std::find_if(dir.begin(), dir.end(), IsSeparator);
    if (firstSeparator == dir.end()) return drive + ellipsis + name;
    const std::string first = std::string(dir.begin(), firstSeparator) + separator;
    const std::string last =
        std::string(std::find_if(dir.rbegin(), dir.rend(), IsSeparator).base(), dir.end()) +
        separator;
    for (const std::string& candidate :
         {drive + first + ellipsis + last + name, drive + ellipsis + last + name,
          drive + first + ellipsis + name})
        if (CharCount(candidate) < maxLen) return candidate;
    return drive + ellipsis + name;
}

bool IsExeFile(std::string_view fileName) {
    std::string extension = ExtractFileExt(fileName);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return extension == ".EXE";
}

std::int32_t CompressionRatio(std::int64_t size, std::int64_t stored) {
    if (size <= 0) return 0;
    // stored × 100 / size rounded half away from zero, in 64 bits (sizes of
    // format 2 stay far below the limit of the product).
    const std::int64_t product = stored * 100;
    const std::int64_t divisor = size;
    const std::int64_t magnitude =
        (2 * (product < 0 ? -product : product) + divisor) / (2 * divisor);
    const std::int64_t percent = product < 0 ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(100 - percent, 0, 100));
}

std::string StoredNameFromNative(std::string_view nativePath) {
    std::string stored;
    stored.reserve(nativePath.size());
    for (std::size_t i = 0; i < nativePath.size();) {
        const auto c = static_cast<unsigned char>(nativePath[i]);
        const bool driveColon =
            c == kDriveColon && i == 1 && std::isalpha(static_cast<unsigned char>(nativePath[0]));
        if (c == '/') {
            stored += '\\';
            ++i;
        } else if (c == '\\' || driveColon) {
            AppendEscaped(stored, c);
            ++i;
        } else if (const std::size_t length = Utf8SequenceLength(nativePath, i);
                   length == 0 || EscapedByteAt(nativePath, i) >= 0) {
            for (const std::size_t end = i + std::max<std::size_t>(length, 1); i < end; ++i)
                AppendEscaped(stored, static_cast<unsigned char>(nativePath[i]));
        } else {
            stored.append(nativePath.substr(i, length));
            i += length;
        }
    }
    return stored;
}

std::string StoredNameToUtf8(std::string_view stored) {
    if (IsValidUtf8(stored)) return std::string(stored);
    std::string utf8;
    for (const char c : stored)
        AppendUtf8(utf8, Windows1252ToCode(static_cast<unsigned char>(c)));
    return utf8;
}

namespace {

std::string Destination(std::string_view destFolder, std::string_view storedName, bool drive) {
    std::string path = WithoutTrailingSlash(std::string(destFolder));
    const std::string name = StoredNameToUtf8(storedName);
    std::string_view rest = name;
    if (drive && HasDriveLetter(rest)) {
        AppendComponent(path, rest.substr(0, 1));
        rest.remove_prefix(2);
    }
    for (std::size_t start = 0; start <= rest.size();) {
        const std::size_t end = ComponentEnd(rest, start);
        const std::string_view component = rest.substr(start, end - start);
        if (!component.empty() && component != "." && component != "..")
            AppendComponent(path, NativeComponent(component));
        start = end + 1;
    }
    return path;
}

} // namespace

std::string DestinationFromStoredName(std::string_view destFolder, std::string_view storedName) {
    return Destination(destFolder, storedName, true);
}

std::string DestinationOfFileName(std::string_view destFolder, std::string_view storedFileName) {
    return Destination(destFolder, storedFileName, false);
}

namespace {

void AppendOctal(std::string& shown, unsigned byte) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\%03o", byte & 0xFFu);
    shown += escape;
}

// Appends the character at i of UTF-8 text, a control character (C0, DEL or
// C1, U+0080..U+009F as 0xC2 0x80..0x9F) in octal; i moves to its last byte.
void AppendSafe(std::string& shown, std::string_view text, std::size_t& i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool c1 =
        c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (c < 0x20 || c == 0x7F) {
        AppendOctal(shown, c);
    } else if (c1) {
        AppendOctal(shown, c);
        AppendOctal(shown, static_cast<unsigned char>(text[++i]));
    } else {
        shown += text[i];
    }
}

} // namespace

std::string DisplayText(std::string_view text) {
    const std::string utf8 = StoredNameToUtf8(text);
    std::string shown;
    shown.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // A byte a name kept from Linux: shown as it would be typed.
        if (const int escaped = EscapedByteAt(utf8, i); escaped >= 0) {
            i += 2;
            if (escaped == '\\')
                shown += "\\\\";
            else if (escaped >= 0x20 && escaped < 0x7F)
                shown += static_cast<char>(escaped);
            else
                AppendOctal(shown, static_cast<unsigned>(escaped));
        } else if (utf8[i] == '\\') {
            shown += "\\\\";
        } else {
            AppendSafe(shown, utf8, i);
        }
    }
    return shown;
}

std::string DisplayLines(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            shown += '\n';
        else
            AppendSafe(shown, text, i);
    }
    return shown;
}
