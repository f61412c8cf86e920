#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Helpers on stored names. Stored names separate folders with "\"; a "/"
// inside one (as some Windows programs wrote) counts as a separator as well.
// A drive part is a letter with its colon ("C:") or the server and share of a
// network path ("\\server\share").

// s with "\" appended unless it is empty or already ends with "\".
std::string AddBackslash(std::string_view s);

// s without its last character when that is "\" (one at most).
std::string RemoveBackslash(std::string_view s);

std::string ExtractFileDrive(std::string_view name);
// Everything up to and including the last separator (or the drive's colon).
std::string ExtractFilePath(std::string_view name);
std::string ExtractFileName(std::string_view name);
// The file name's extension from its last ".", the dot included; empty when
// there is none.
std::string ExtractFileExt(std::string_view name);

// The name cut to fewer than maxLen characters for display, by replacing
// folders in the middle with "...\" or, for a file name too long by itself,
// by cutting it to maxLen - 3 characters followed by "...". Characters are
// counted as UTF-8 code points and never cut in half. A native path ("/" as
// its only separator) is shortened the same way with "/", its root standing
// for the drive part.
std::string ShortenFileName(std::string_view fileName, std::int32_t maxLen);

// True when the extension, upper-cased, is ".EXE".
bool IsExeFile(std::string_view fileName);

// The percentage saved by compression: 100 - stored × 100 / size, rounded as
// MulDiv does (halves away from zero), kept within 0..100; 0 when size <= 0.
std::int32_t CompressionRatio(std::int64_t size, std::int64_t stored);

// The stored name for a native path: every "/" becomes "\". Any name Linux
// allows is kept: a "\" inside a name, a ":" that would read as a drive and
// bytes that are not UTF-8 are written as private-use characters U+F000 +
// byte, which DestinationFromStoredName turns back into those bytes.
std::string StoredNameFromNative(std::string_view nativePath);

// A stored name as UTF-8, for showing and matching: unchanged when it is
// valid UTF-8 (the private-use characters of StoredNameFromNative included),
// else read as Windows-1252, as older Windows programs wrote names. The five
// bytes that Windows-1252 leaves undefined become the control characters of
// the same value.
std::string StoredNameToUtf8(std::string_view stored);

// An entry's attributes as people read them: the Unix type and permissions as
// `ls -l` shows them ("lrwxrwxrwx") when stored, else the attribute bits as
// letters in fixed places, "-" where a bit is clear: R read-only, H hidden,
// S system, D directory, A archive.
std::string AttributeText(std::int32_t attributes);

// The byte a character U+F000..U+F0FF of StoredNameFromNative at i of a UTF-8
// text stands for, or -1 when there is none.
int EscapedByteAt(std::string_view text, std::size_t i);

// A name as StoredNameToUtf8 gives it, with the characters of
// StoredNameFromNative turned back into the bytes they stand for: the name as
// Linux had it ("/" and "\" separators left as they are).
std::string NativeNameFromUtf8(std::string_view name);

// The native path to extract a stored name to, always inside destFolder:
// the name is decoded as StoredNameToUtf8 does; "\" and "/" separate
// components; empty, "." and ".." components are dropped; a drive "C:"
// becomes a folder "C" and the server and share of "\\server\share" become
// two folders. Within a component the characters of StoredNameFromNative
// become the bytes they stand for, so that a name comes back exactly as it
// was stored; only a NUL, which no file name holds, becomes "_". A name
// without any usable component gives destFolder itself.
std::string DestinationFromStoredName(std::string_view destFolder, std::string_view storedName);

// The same for the file name part of a stored name (ExtractFileName), which
// follows its folder: a drive is read only at the start of the whole name, so
// "B:c" there is the file "B:c".
std::string DestinationOfFileName(std::string_view destFolder, std::string_view storedFileName);

// Text from an archive made safe for a terminal, as tar shows names: decoded
// as stored names are (UTF-8, else Windows-1252), every control character and
// every byte kept from a Linux name that is not text in octal ("\\012",
// "\\351"), and a backslash doubled ("\\\\"), so that a name can neither
// move the cursor nor change colours, and a member's name given back as a
// pattern selects it.
std::string DisplayText(std::string_view text);
// A message, comment or caption made safe for a terminal or a window: its
// control characters in octal, its line breaks and everything else as they are.
std::string DisplayLines(std::string_view text);
