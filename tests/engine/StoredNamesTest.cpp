/*
 * Pins down how archive names are split, shortened, escaped for storage and turned back into
 * destination paths, together with the small ratio, sign and checksum helpers the format relies
 * on. Most tests run a table of inputs and expected results through one function, and the tests
 * share no state, so their order does not matter. Stored names separate folders with backslashes
 * while native ones use slashes; the storing and extracting functions are therefore also run one
 * after the other, to show that a native name survives the trip.
 */
#include "engine/StoredNames.h"
#include "engine/format/BlockFrame.h"
#include "engine/format/Crc32.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using namespace std::string_literals;

// Empty stays empty, because a lone backslash would turn "no folder" into a root. A trailing slash
// does not count as the separator here, although the splitting functions below accept it as one.
TEST(StoredNamesTest, AddBackslashAppendsOnlyWhenMissing) {
    EXPECT_EQ(AddBackslash(""), "");
    EXPECT_EQ(AddBackslash("C:"), "C:\\");
    EXPECT_EQ(AddBackslash("dir\\"), "dir\\");
    EXPECT_EQ(AddBackslash("dir/"), "dir/\\");
}

TEST(StoredNamesTest, RemoveBackslashRemovesOneAtMost) {
    EXPECT_EQ(RemoveBackslash(""), "");
    EXPECT_EQ(RemoveBackslash("dir"), "dir");
    EXPECT_EQ(RemoveBackslash("dir\\"), "dir");
    EXPECT_EQ(RemoveBackslash("dir\\\\"), "dir\\");
}

// One name with the parts expected from it. The parts overlap: path includes the drive, and
// extension, with its dot, is the tail of fileName. In these rows path followed by fileName gives
// name again.
struct TNameParts {
    const char* name;
    const char* drive;
    const char* path;
    const char* fileName;
    const char* extension;
};

TEST(StoredNamesTest, SplitsStoredNames) {
    // The drive and the path are cut independently: a bare share is wholly a drive, yet its last
    // component is still returned as the file name. A colon ends the path only after a drive
    // letter, so "C:file" splits and "1:x" does not. A dot in a folder name gives no extension.
    const TNameParts cases[] = {
        {"C:\\dir\\file.txt", "C:", "C:\\dir\\", "file.txt", ".txt"},
        {"\\\\server\\share\\dir\\f.tar.gz", "\\\\server\\share", "\\\\server\\share\\dir\\",
         "f.tar.gz", ".gz"},
        {"\\\\server\\share", "\\\\server\\share", "\\\\server\\", "share", ""},
        {"C:file", "C:", "C:", "file", ""},
        {"dir/sub\\file.c", "", "dir/sub\\", "file.c", ".c"},
        {"dir.d\\noext", "", "dir.d\\", "noext", ""},
        {"1:x", "", "", "1:x", ""},
        {"plain", "", "", "plain", ""},
    };
    for (const TNameParts& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtractFileDrive(c.name), c.drive);
        EXPECT_EQ(ExtractFilePath(c.name), c.path);
        EXPECT_EQ(ExtractFileName(c.name), c.fileName);
        EXPECT_EQ(ExtractFileExt(c.name), c.extension);
    }
}

// A name is left alone only when it has fewer than maxLen characters; a cut name may fill maxLen
// exactly, as "re..." does for 5.
struct TShortenCase {
    const char* name;
    int maxLen;
    const char* expected;
};

TEST(StoredNamesTest, ShortenFileName) {
    // Worked lengths: with both folders kept, the "etc" row takes 24 characters and fits in 30.
    // The "Some App" row would take 34, so only its last folder stays, giving 20. The café name
    // has 13 characters but 14 bytes, so counting bytes against 14 would shorten it.
    const TShortenCase cases[] = {
        // 49 characters stay, 50 are shortened.
        {"D:\\Velmora\\Archives\\Backups\\2024\\January\\week.zyk", 50,
         "D:\\Velmora\\Archives\\Backups\\2024\\January\\week.zyk"},
        {"D:\\Velmora\\Archives\\Backups\\2024\\January\\week1.zyk", 50,
         "D:\\Velmora\\...\\January\\week1.zyk"},
        {"readme.txt", 5, "re..."},
        {"ab\\cdefghijklmnop.txt", 10, "cdefghi..."},
        // One folder level: always Drive + "...\" + Name.
        {"C:\\Documents and Settings\\report.txt", 36, "C:\\...\\report.txt"},
        // First and last folder fit, then the last alone, then the first alone.
        {"C:\\Windows\\System32\\drivers\\etc\\hosts", 30, "C:\\Windows\\...\\etc\\hosts"},
        {"C:\\Program Files\\Some App\\data\\file.txt", 30, "C:\\...\\data\\file.txt"},
        {"C:\\ab\\cd\\a-very-long-last-folder\\f.txt", 30, "C:\\ab\\...\\f.txt"},
        {"C:\\a-very-long-first-folder\\cd\\a-very-long-last-folder\\f.txt", 30, "C:\\...\\f.txt"},
        {"\\\\server\\share\\folder1\\folder2\\folder3\\file.txt", 40,
         "\\\\server\\share\\...\\folder3\\file.txt"},
        {"\\Program Files\\Some App\\data\\file.txt", 20, "...\\data\\file.txt"},
        {"/home/user/projects/velmora/src/engine/file.cpp", 30, "/home/.../engine/file.cpp"},
        // Characters, not bytes: é is two bytes in UTF-8.
        {"C:\\caf\xC3\xA9\\x.txt", 14, "C:\\caf\xC3\xA9\\x.txt"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.txt", 8,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9..."},
    };
    for (const TShortenCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShortenFileName(c.name, c.maxLen), c.expected);
    }
}

// Only the last extension of the last component counts, and it needs its dot: a bare "exe" has
// none, and in the last row ".exe" belongs to the folder.
TEST(StoredNamesTest, IsExeFileComparesTheExtensionUpperCased) {
    EXPECT_TRUE(IsExeFile("setup.exe"));
    EXPECT_TRUE(IsExeFile("C:\\dir\\SETUP.EXE"));
    EXPECT_TRUE(IsExeFile("/home/u/a.Exe"));
    EXPECT_FALSE(IsExeFile("setup.exe.txt"));
    EXPECT_FALSE(IsExeFile("exe"));
    EXPECT_FALSE(IsExeFile("dir.exe\\file"));
}

// The stored share is rounded first and then taken from 100. For 8 and 1 the share is 12.5,
// rounded to 13, which leaves 87; rounding the saved 87.5 directly would give 88. Growth and sizes
// of zero or less give 0 instead of a negative ratio or a division by zero.
TEST(StoredNamesTest, CompressionRatioRoundsAsMulDiv) {
    struct {
        std::int64_t size, stored;
        std::int32_t expected;
    } const cases[] = {
        {1000, 250, 75},
        {1000, 1200, 0},
        {0, 10, 0},
        {-5, 1, 0},
        {8, 1, 87},
        {3, 1, 67},
        {3, 2, 33},
        {1000, 0, 100},
        {INT_MAX, INT_MAX, 0},        // stored × 100 must not overflow
        {6000000000, 1500000000, 75}, // format 2: sizes past 32 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompressionRatio(c.size, c.stored), c.expected) << c.size << " " << c.stored;
}

// A positive number means compressed, a negative one not compressed. Zero cannot carry a sign, so
// it reads back as compressed whatever was put in.
TEST(StoredNamesTest, SignCarriesTheCompressedFlag) {
    for (const std::int32_t magnitude : {0, 1, 65536, INT_MAX}) {
        for (const bool compressed : {true, false}) {
            // Both outputs start with values that differ from the expected ones, so a SplitSign
            // that left them untouched would fail; only the flag of an uncompressed zero starts
            // out right.
            bool positive = !compressed;
            std::int32_t back = -1;
            SplitSign(ApplySign(compressed, magnitude), positive, back);
            EXPECT_EQ(back, magnitude);
            EXPECT_EQ(positive, compressed || magnitude == 0);
        }
    }
    EXPECT_EQ(ApplySign(false, 300), -300);

    bool positive = true;
    std::int32_t magnitude = 0;
    // INT_MIN has no positive counterpart in 32 bits, so its magnitude is clamped to INT_MAX
    // instead of overflowing on negation.
    SplitSign(INT_MIN, positive, magnitude);
    EXPECT_FALSE(positive);
    EXPECT_EQ(magnitude, INT_MAX);
}

TEST(StoredNamesTest, Crc32MatchesTheStandardCheckValue) {
    const std::string digits = "123456789";
    // UpdateCRC32 works on the raw register: the caller starts it at all ones and inverts the
    // result. Crc32Of does both steps itself.
    EXPECT_EQ(~UpdateCRC32(0xFFFFFFFFU, digits.data(), digits.size()), 0xCBF43926U);
    EXPECT_EQ(Crc32Of(digits.data(), digits.size()), 0xCBF43926U);

    // Running over pieces gives the same register as over the whole.
    std::uint32_t crc = 0xFFFFFFFFU;
    crc = UpdateCRC32(crc, digits.data(), 4);
    crc = UpdateCRC32(crc, digits.data() + 4, 5);
    EXPECT_EQ(~crc, 0xCBF43926U);

    // A null buffer leaves the register as it was even with a length of 10.
    EXPECT_EQ(UpdateCRC32(0x12345678U, nullptr, 10), 0x12345678U);
    EXPECT_EQ(UpdateCRC32(0x12345678U, digits.data(), 0), 0x12345678U);
    EXPECT_EQ(Crc32Of(nullptr, 0), 0U);
}

TEST(StoredNamesTest, StoredNameFromNativeUsesBackslashes) {
    EXPECT_EQ(StoredNameFromNative("dir/sub/file.txt"), "dir\\sub\\file.txt");
    EXPECT_EQ(StoredNameFromNative("file"), "file");
}

// Every name Linux allows comes back from extraction byte for byte, and is
// stored as valid UTF-8 that readers of the plain format take as it stands.
TEST(StoredNamesTest, EveryNativeNameComesBackExactly) {
    // A byte that cannot be stored as it is becomes the character U+F000 plus its value: a
    // backslash, 0x5C, becomes U+F05C. A native name already holding such a character has its
    // three bytes escaped singly, EF 81 9C becoming U+F0EF, U+F081 and U+F09C; otherwise
    // extraction would turn it into a backslash.
    const std::pair<std::string, std::string> cases[] = {
        {"caf\xC3\xA9/x.txt", "caf\xC3\xA9\\x.txt"},              // UTF-8 as it is
        {"new\nline\ttab", "new\nline\ttab"},                     // control characters as they are
        {"back\\slash.txt", "back\xEF\x81\x9Cslash.txt"},         // U+F05C
        {"x\xE9.txt", "x\xEF\x83\xA9.txt"},                       // Latin-1 byte: U+F0E9
        {"C:x/y", "C\xEF\x80\xBAx\\y"},                           // not a drive: U+F03A
        {"dir/C:x", "dir\\C:x"},                                  // only at the start
        {"\xEF\x81\x9C", "\xEF\x83\xAF\xEF\x82\x81\xEF\x82\x9C"}, // U+F05C itself, escaped
        {"\xEF\x80\x80.\xEF\x83\xBF",
         "\xEF\x83\xAF\xEF\x82\x80\xEF\x82\x80.\xEF\x83\xAF\xEF\x82\x83\xEF\x82\xBF"},
        {"\xC3", "\xEF\x83\x83"},                 // cut short
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, // four-byte character
    };
    for (const auto& [native, stored] : cases) {
        EXPECT_EQ(StoredNameFromNative(native), stored) << native;
        // Unchanged output shows the stored form is valid UTF-8; an invalid one would be reread as
        // Windows-1252 and come out different.
        EXPECT_EQ(StoredNameToUtf8(stored), stored) << native; // valid UTF-8
        EXPECT_EQ(DestinationFromStoredName("/dest", StoredNameFromNative(native)),
                  "/dest/" + native)
            << native;
    }
    // Names written before keep their reading: a private-use character that
    // no writer escapes stays, and a name that is not UTF-8 is Windows-1252.
    EXPECT_EQ(DestinationFromStoredName("", "a\xEF\x80\x81"), "a\xEF\x80\x81");
    EXPECT_EQ(DestinationFromStoredName("", "x\xE9.txt"), "x\xC3\xA9.txt");
}

TEST(StoredNamesTest, StoredNameToUtf8ReadsInvalidUtf8AsWindows1252) {
    // Bytes of a malformed sequence are converted singly, so the cut E2 82 gives two characters, â
    // and ‚. The overlong C0 AF must not decode to a slash, which would add a folder separator.
    const std::pair<std::string, std::string> cases[] = {
        {"plain\\name.txt", "plain\\name.txt"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},                   // valid UTF-8 stays
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},         // four-byte sequence
        {"caf\xE9", "caf\xC3\xA9"},                       // é
        {"\x80", "\xE2\x82\xAC"},                         // €
        {"\x9F", "\xC5\xB8"},                             // Ÿ
        {"\x81", "\xC2\x81"},                             // undefined: the control character
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                 // overlong "/" is not UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"}, // surrogate
        {"\xE2\x82", "\xC3\xA2\xE2\x80\x9A"},             // cut short
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(StoredNameToUtf8(stored), expected) << stored;
}

TEST(StoredNamesTest, DestinationNeverLeavesTheDestinationFolder) {
    // Parts "." and ".." and empty ones are dropped, not resolved: "a\..\..\b" gives a/b, not b. A
    // drive loses its colon and becomes a folder, and is split off before ".." is looked for, as
    // "C:..\x" shows. The row with a NUL needs its s suffix, since a plain literal would end at
    // "nul".
    const std::pair<std::string, std::string> cases[] = {
        {"a\\b\\c.txt", "/dest/a/b/c.txt"},
        {"..\\..\\x", "/dest/x"},
        {"a\\..\\..\\b", "/dest/a/b"},
        {"C:\\Windows\\x", "/dest/C/Windows/x"},
        {"C:..\\x", "/dest/C/x"},
        {"\\\\server\\share\\x", "/dest/server/share/x"},
        {"a\\.\\b", "/dest/a/b"},
        {"/etc/passwd", "/dest/etc/passwd"},
        {"..//..\\/etc", "/dest/etc"},
        {"a\\\\\\b\\", "/dest/a/b"},
        {"...\\x", "/dest/.../x"},
        {"1:\\x", "/dest/1:/x"},
        {"", "/dest"},
        {"..\\..", "/dest"},
        {"a\tb\\c\x7F", "/dest/a\tb/c\x7F"}, // Linux names may hold control characters
        {"nul\0here"s, "/dest/nul_here"},
        {"\xC2\x85x", "/dest/\xC2\x85x"},                    // C1 control character
        {"caf\xE9\\\x85", "/dest/caf\xC3\xA9/\xE2\x80\xA6"}, // Windows-1252: é and …
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(DestinationFromStoredName("/dest", stored), expected) << stored;
}

// The separator is added only where one is missing. An empty folder gives a relative path, as a
// leading slash would move the file to the root.
TEST(StoredNamesTest, DestinationJoinsWithAnyFolderSpelling) {
    EXPECT_EQ(DestinationFromStoredName("/dest/", "a"), "/dest/a");
    EXPECT_EQ(DestinationFromStoredName("/", "a\\b"), "/a/b");
    EXPECT_EQ(DestinationFromStoredName("", "a\\b"), "a/b");
    EXPECT_EQ(DestinationFromStoredName("", "..\\a"), "a");
}

} // namespace
