/*
 * Holds the built-in message texts of each language against a table of keys and English texts,
 * kKeys, which gives both the expected English wording and the format directives a translation has
 * to repeat. Lookups go through BuiltInText, which hides whether a key lives in the reading or the
 * writing tables; one test then goes to the tables directly to check that split. The tests run per
 * language check rules that need no knowledge of the wording, such as known gaps, directives,
 * accelerators and UTF-8. Exact wording is compared for English and for the few translations in
 * kExamples.
 */
#include "engine/messages/MessageTexts.h"
#include "engine/Messages.h"
#include "engine/messages/MessageTable.h"
#include "engine/messages/WritingTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// A key's text wherever its set keeps it: the reading tables or the writing ones.
std::optional<std::string_view> BuiltInText(TLanguage language, std::string_view key) {
    // The reading tables are asked first, so a key that stood in both would show its reading text
    // and hide the other. Callers therefore cannot notice a text kept in the wrong table;
    // TheKeyListDrivesTheSetsAndTheTables checks that. An empty result means that neither table
    // has the key.
    if (auto text = MessageText(language, key)) return text;
    return WritingMessageText(language, key);
}

// One row of kKeys. The English column is also the model for the directives in the other
// languages, so changing a "%d" or "%s" in it makes each translation of that key fail until it is
// changed too.
struct KeyCase {
    std::string_view key;
    std::string_view english; // empty for the key that no language has a text for
};

// The documented English text of every key, in property order.
constexpr KeyCase kKeys[] = {
    {"BadSignature", "Bad signature: file \"%s\" is not a valid archive"},
    {"FileNameNeeded", "\"Archiver\" needs property \"FileName\""},
    {"SystemMessage", "System Message"},
    {"AcceptArchiveFailed", "This archive can not be used"},
    {"EnterCryptKey", "Enter the encrypt key:"},
    {"EnterDecryptKey", "Enter the decrypt key:"},
    {"KeyTooShort", "The key is too short. It must contain %d chars at least."},
    {"ConfirmCryptKey", "Confirm the encrypt key:"},
    {"KeyNotConfirmed", "The key could not be confirmed. Enter it again."},
    {"ArchiveIsReadOnly", "Archive is ReadOnly"},
    {"ArchiveInUse", "The archive is in use by another program; try again when it is done"},
    {"RemovedLeftover", "Removed \"%s\", left behind by an interrupted run"},
    {"NewKeyStarts", "%s: the archive holds no encrypted entry to check the key against; the key "
                     "given now is its key from here on"},
    {"CanNotCreateArchive", "This component can not create an archive"},
    {"CannotCreateDir", "Can not create directory"},
    {"SelectADirectory", "Select a directory:"},
    {"Ok", "OK"},
    {"Cancel", "Cancel"},
    {"Information", "Information"},
    {"Warning", "Warning"},
    {"Confirmation", "Confirmation"},
    {"Error", "Error"},
    {"CanNotBuildTempFileName", "Can not build a temporary FileName"},
    {"Yes", "&Yes"},
    {"YesToAll", "Yes to &All"},
    {"No", "&No"},
    {"AFile", "File"},
    {"CanContinue", "Do you want to continue ?"},
    {"UnknownVersion", "Unknown version"},
    {"UnknownCodec", "Unknown compression method: a newer version is needed"},
    {"CannotCreateFile", "Can not create %s"},
    {"CannotOpenFile", "Can not open %s"},
    {"ArchiverBusy", "Component %s is busy. Abort current operation and try again"},
    {"CantUseSolidArchiveWithExternalStream", "Can't use a solid Archive with an external stream"},
    {"KeyTooLong", "The key is too long. It must contain %d chars at most."},
    {"ArchiveKeyNeeded",
     "The archive is encrypted as a whole: it cannot be opened without its key"},
    {"BadCRC", "Bad CRC: data stored in the archive is corrupted"},
    {"BadKey", "The file could not be decrypted. You entered a bad key"},
    {"ArchiveTooLarge", "The archive would grow past 2 GiB, more than format 1 can address; format "
                        "2 (--format 2) has no such limit"},
    {"SizeBeyondFormat1", "A size or offset is too large for format 1 (2 GiB); format 2 holds it"},
    {"HeaderSealDamaged", "damaged archive header at byte %.0n: its seal does not open (changed, "
                          "cut or not written by this key)"},
    {"DirectoryChanged", "the entries of segment %d of %s are not those its key wrote: an entry "
                         "was added, removed or changed without it"},
    {"KdfCost", "%.0n MiB and %d passes"},
    {"KdfLimit", "%.0n MiB"},
    {"KdfOwnCost", "%.0n MiB, %d passes"},
    {"KdfCostRefused",
     "the key of this archive is made with %s, more than allowed without asking (%s)"},
    {"KdfCostQuestion", "The key of this archive is made with %s, more than new archives use (%s): "
                        "making it may take long and much memory. Make it?"},
    {"RenamingCompleted",
     "Renamed \"%s\" to \"%s\": the archive an interrupted run wrote is now complete"},
    {"CannotWriteFile", "Cannot write \"%s\""},
    {"SizeAndDate", "%.0n bytes  %s"},
    {"CouldNotUncompressBlock", "Could not uncompress Block"},
    {"AskOverwrite", ""},
    {"NeedExtractPath", "I need a path for the extraction (property ExtractPath)"},
    {"InsertDisk", "Insert disk for segment #%d in drive %s"},
    {"LocateSegment", "Locate segment #%d of Archive %s"},
    {"WrongSegment", "This was not the segment #%d of Archive %s !"},
    {"InsertLastSegment", "Insert disk containing the last segment in drive %s"},
    {"LocateLastSegment", "Locate last segment of Archive %s"},
    {"WrongLastSegment", "This is not the last segment !"},
    {"WrongNextSegment", "This segment is not the next in the sequence"},
    {"ReplaceFile", "Replace File :"},
    {"WithFile", "With File :"},
    {"ConfirmFileOverwrite", "Confirm File Overwrite"},
    {"ExtractingFile", "Extracting %s (%d)"},
    {"LoadingArchiveContnent", "Loading archive content..."},
    {"UncompressingSolidArchive", "Uncompressing solid archive..."},
    {"CheckingFile", "Checking %s (%d)"},
    {"EntryRecordDamaged",
     "damaged entry record at byte %.0n: the rest of the archive cannot be read"},
    {"ArchiveEndsEarly", "the archive ends early, after %.0n of its %.0n bytes"},
    {"SocketNotExtracted", "not extracted: a socket is made by the program that listens on it"},
    {"CharacterDeviceNotExtracted",
     "not extracted: a character device entry holds no device number"},
    {"BlockDeviceNotExtracted", "not extracted: a block device entry holds no device number"},
    {"LinkReplacedByFile", "a symbolic link stood here; replaced by the extracted file"},
    {"LinkLeadsOutside",
     "symbolic link to \"%s\" not extracted: it leads outside the destination folder"},
    {"LinkRemovedLeadsOutside", "symbolic link to \"%s\" removed: with the other links extracted "
                                "it leads outside the destination folder"},
    {"PermissionsNotSet", "its permissions could not be set: %s"},
    {"FileInTheWayOfFolder", "not extracted: a file stands where the folder %s goes"},
    {"LinkInTheWayOfFolder", "not extracted: a symbolic link stands where the folder %s goes"},
    {"LinkReplacedByFolder", "a symbolic link stood where a folder goes; replaced by the folder"},
    {"EntryNotEncrypted", "not encrypted in the archive, whose other entries are"},
    {"DataPastEnd", "%.0n bytes after the end of the entries (byte %.0n) are not read: left by an "
                    "add that was stopped, or the header was set back"},
    {"OutputCannotGoBack", "The output cannot go back"},
    {"UnpackingInto", "unpacking it into \"%s\""},
    {"CouldNotCompressBlock", "Could not compress Block"},
    {"DeleteFileEventNeeded", "You must define the event OnDeleteFile in order to filter the files "
                              "that must be deleted."},
    {"CouldNotRenameArchive", "Could not rename archive from \"%s\" to \"%s\""},
    {"InsertNewDisk", "Insert new disk for segment #%d in drive %s"},
    {"SelectNewPlace", "Select a new place for storing the segment #%d of Archive %s"},
    {"NotEnoughFreeSpaceOn", "There's not enough free space on drive %s"},
    {"UnableToDeleteFiles", "Unable to delete files from a segmented archive"},
    {"ConfirmFileDeletion", "Drive %s contains files. Do you want to delete them ?"},
    {"MaxSegmentSizeTooSmall", "Maximum size of a Segment is too small (property MaxSegmentSize)"},
    {"CantPerformThisOp", "Can't perform this operation on a segmented archive"},
    {"AddingFile", "Adding %s (%.0n)"},
    {"DeletingFiles", "Deleting files..."},
    {"DeleteFile", "Delete file %s"},
    {"MakingSFXArchive", "Making a SFX archive..."},
    {"CompressingSolidArchive", "Compressing solid archive"},
    {"CopyingArchive", "Copying archive..."},
    {"CouldNotCopyArchive", "Could not copy archive"},
    {"UpdatingFile", "Updating %s (%.0n)"},
    {"ReplacingFile", "Replacing %s (%.0n)"},
    {"CantDeleteInExtStr", "Can't delete files in an external stream"},
    {"FileTooLarge", "%s is 2 GiB or more, more than a format-1 archive holds; a format-2 archive "
                     "(--format 2) holds it"},
    {"SegmentAtFormatLimit", "a format-1 archive file holds at most 2 GiB: the archive goes on in "
                             "this new segment, and entries cannot be deleted from a segmented "
                             "archive; format 2 (--format 2) has no such limit"},
    {"ChangedWhileRead", "changed as we read it"},
    {"ShrankWhileRead",
     "changed as we read it: it got shorter, and the missing end was stored as zeros"},
    {"LinkChangedBeforeRead", "a symbolic link that changed before it could be read; not stored"},
    {"NameTakenInRun", "not added: another file of this run is already stored as \"%s\""},
    {"ReplaceInSegments", "not added: it would replace its stored entry, and entries cannot be "
                          "removed from an archive split into segments"},
    {"RemovedBeforeRead", "%s; it was removed before it could be read"},
    {"NotAdded", "not added: %s"},
    {"Stopped", "stopped"},
    {"ArchiveAsBeforeReplacing",
     "%s; the archive is as it was before the files that would replace stored entries"},
    {"ReplaceNeedsCopy", "not added: replacing its stored entry takes a new copy of the archive in "
                         "\"%s\", which cannot be written there: %s"},
    {"LinkLeadsNowhere", "symbolic link to \"%s\" leads nowhere (%s)"},
    {"LinkNotStored", "symbolic link to \"%s\": %s; not stored"},
    {"LinkToFolderNotFollowed", "symbolic link to \"%s\", a folder: not followed, not stored"},
    {"LinkToOtherNotStored", "symbolic link to \"%s\", %s: not stored (only files are)"},
    {"SpecialNotStored", "%s: not stored (only files and folders are)"},
    {"NotARegularFile", "not a regular file but %s"},
    {"ANamedPipe", "a named pipe"},
    {"ASocket", "a socket"},
    {"ACharacterDevice", "a character device"},
    {"ABlockDevice", "a block device"},
    {"ASymbolicLink", "a symbolic link"},
    {"AFolder", "a folder"},
    {"ASpecialFile", "a special file"},
    {"RenamingFile", "renaming \"%s\" to \"%s\""},
    {"CopyingFile", "copying \"%s\" to \"%s\""},
    {"LockingFile", "locking \"%s\""},
    {"NotASegmentOfThis", "a file of that name exists, and it is not a segment of this archive"},
    {"RemovingOldSegment", "removing the old segment there"},
    {"NextWriterCompletes", "the next writer of the archive completes it"},
    {"ArchiveAsItWas", "it is as it was"},
    {"NewArchiveRemoved", "the new archive was removed"},
    {"ArchiveClosed", "the archive is closed"},
    {"SegmentedKeyWeaker", "the key of this segmented archive is made as its header says, with "
                           "%.0n MiB and %d passes, which is weaker than new archives get"},
    {"SegmentedKeyEmptySalt",
     "the key of this segmented archive is made as its header says, with %.0n MiB, %d passes and "
     "an empty salt, which is weaker than new archives get"},
    {"SegmentNotTagged",
     "it may have no tag and could not be given one (%s): without the key, the entries of the "
     "segments written before the first encrypted entry, from this one on, can be changed or "
     "dropped"},
    {"SegmentOnOtherDisk", "it is on another disk"},
    {"SegmentNotFoundThere", "it is not found there"},
};

// The languages the parameterized tests run for. lgAutomatic is left out because it is expected to
// have no texts, which AutomaticHasNoTextOfItsOwn checks. A new language has to be added here and
// to LanguageName; the table check further down takes its languages from Languages.def instead.
constexpr TLanguage kLanguages[] = {
    TLanguage::lgEnglish,    TLanguage::lgFrench, TLanguage::lgChinese, TLanguage::lgChineseGB,
    TLanguage::lgPortuguese, TLanguage::lgGerman, TLanguage::lgItalian, TLanguage::lgRussian,
    TLanguage::lgSpanish,    TLanguage::lgDanish, TLanguage::lgDutch,   TLanguage::lgCzech,
};

bool IsChinese(TLanguage language) {
    return language == TLanguage::lgChinese || language == TLanguage::lgChineseGB;
}

// The expected gaps: AskOverwrite has no text in any language, and ExtractingFile has none in the
// two Chinese ones. The tests compare this answer with the lookup in both directions, so filling a
// gap in a table fails as well until the exception is removed here.
bool HasText(TLanguage language, std::string_view key) {
    if (key == "AskOverwrite") return false;
    return !(IsChinese(language) && key == "ExtractingFile");
}

// The format directives in order of appearance: "%" up to its conversion letter.
std::vector<std::string> Placeholders(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t start = text.find('%'); start != std::string_view::npos;
         start = text.find('%', start + 1)) {
        // The search starts behind the percent sign and skips flags, width and precision, none of
        // which is a letter. The cast is needed because the texts hold UTF-8 bytes above 127,
        // which may be negative as char, and std::isalpha is undefined for such values.
        std::size_t end = start + 1;
        while (end < text.size() && !std::isalpha(static_cast<unsigned char>(text[end])))
            ++end;
        // In "%.0n MiB and %d passes" the first "%" is at 0 and the scan stops at the "n" at 3, so
        // four characters, "%.0n", are taken; the second round finds "%" at 13 and takes "%d". If
        // no letter follows, substr stops at the end of the text.
        found.emplace_back(text.substr(start, end - start + 1));
        // The loop step searches from start + 1, so the next search begins behind the conversion
        // letter. When the scan ran to the end of the text, that position lies past its size, find
        // returns npos and the loop ends.
        start = end;
    }
    return found;
}

// Length of the UTF-8 sequence a lead byte announces, 0 for a byte that cannot lead.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only begin an overlong form of an ASCII
    // character. In the same way the four-byte range below stops at 0xF4, since higher leads would
    // stand for values past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    // What is left are continuation bytes, 0x80 to 0xBF, and the leads excluded above. The caller
    // must test for this 0 before it steps forward by the length.
    return 0;
}

// Walks from lead byte to lead byte and checks that each is followed by as many continuation bytes
// as it announces. The "ß" of "muß aus" is C3 9F and passes as a pair; stored as the single
// Windows-1252 byte DF it would announce two bytes, meet the space 0x20 and fail. An empty text
// passes.
bool IsWellFormedUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[i]));
        // A length of 0 has to end the walk here, because i would otherwise stand still forever.
        // The second test catches a sequence cut off by the end of the text and keeps the loop
        // below from reading past it.
        if (length == 0 || i + length > text.size()) return false;
        // A continuation byte has 10 as its top two bits, so masking it with 0xC0 must leave 0x80.
        // The count starts at 1 because the lead at i has been judged already.
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

std::string LanguageName(TLanguage language) {
    // Indexed by the enum's numeric value, so the names must stand in the order of TLanguage, with
    // Automatic at 0. The index is not checked: an enumerator added behind lgCzech needs its name
    // here before it is used. GoogleTest takes these as parts of test names, so they must be
    // unique and hold no spaces or punctuation.
    constexpr const char* kNames[] = {"Automatic",  "English", "French",  "Chinese", "ChineseGB",
                                      "Portuguese", "German",  "Italian", "Russian", "Spanish",
                                      "Danish",     "Dutch",   "Czech"};
    return kNames[static_cast<int>(language)];
}

// The parameter is the language under test, so a failing translation is reported under its own
// language and does not hide the others.
class MessageTextsPerLanguage : public testing::TestWithParam<TLanguage> {};

TEST_P(MessageTextsPerLanguage, EveryKeyHasATextExceptTheDocumentedGaps) {
    // Goes through MessageKeys rather than kKeys, so a key that was added to the program but not
    // yet documented above is already required to have its texts.
    for (const std::string_view key : MessageKeys()) {
        const auto text = BuiltInText(GetParam(), key);
        EXPECT_EQ(text.has_value(), HasText(GetParam(), key)) << key;
        // EXPECT_EQ does not end the test when it fails, and the gaps have no text at all, so the
        // optional must be tested before it is read. A text that is present but empty counts as an
        // error, not as a gap.
        if (text) {
            EXPECT_FALSE(text->empty()) << key;
        }
    }
}

TEST_P(MessageTextsPerLanguage, PlaceholdersMatchTheEnglishOnesInOrder) {
    for (const KeyCase& c : kKeys) {
        const auto text = BuiltInText(GetParam(), c.key);
        if (text) {
            // Comparing whole lists fixes the number, the order and the exact form of the
            // directives. SizeAndDate gives "%.0n" and then "%s"; a translation that puts the date
            // first fails even though it uses the same two, and so does one that writes "%n"
            // without the precision.
            EXPECT_EQ(Placeholders(*text), Placeholders(c.english)) << c.key << ": " << *text;
        }
    }
}

TEST_P(MessageTextsPerLanguage, ButtonTextsKeepOneAcceleratorBeforeALetter) {
    for (const std::string_view key : {"Yes", "YesToAll", "No"}) {
        // A missing text becomes an empty one, which then fails both expectations with its key in
        // the message instead of reading an empty optional.
        const std::string_view text = BuiltInText(GetParam(), key).value_or("");
        EXPECT_EQ(std::ranges::count(text, '&'), 1) << key << ": " << text;
        const std::size_t amp = text.find('&');
        // For "Yes to &All" amp is 7 and the character at 8 is "A". Without any "&", amp is npos
        // and amp + 1 wraps round to 0, so the read stays inside the text; the count above has
        // failed by then. What is rejected here is an "&" at the very end or before a space.
        EXPECT_TRUE(amp + 1 < text.size() && text[amp + 1] != ' ') << key << ": " << text;
    }
}

TEST_P(MessageTextsPerLanguage, TextsAreWellFormedUtf8) {
    for (const KeyCase& c : kKeys) {
        if (const auto text = BuiltInText(GetParam(), c.key)) {
            EXPECT_TRUE(IsWellFormedUtf8(*text)) << c.key;
        }
    }
}

// Keys must match exactly. "BadCRC " has a trailing space, and "LoadingArchiveContent" is the
// usual spelling of a key that is really stored as "LoadingArchiveContnent", so a lookup that
// trims its key, or a table where that key was respelled, fails here.
TEST_P(MessageTextsPerLanguage, UnknownKeysHaveNoText) {
    for (const std::string_view key : {"", "NoSuchMessage", "BadCRC ", "LoadingArchiveContent"})
        EXPECT_FALSE(BuiltInText(GetParam(), key).has_value()) << '"' << key << '"';
}

// The last argument names the instances, so a German failure ends in "/German" rather than in its
// index, "/5", and one language can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(AllLanguages, MessageTextsPerLanguage, testing::ValuesIn(kLanguages),
                         [](const auto& info) { return LanguageName(info.param); });

// The one list of keys is what the message sets hold, what the documented
// texts above cover, and all that any language's table may name.
TEST(MessageTexts, TheKeyListDrivesTheSetsAndTheTables) {
    std::vector<std::string_view> visited;
    TArchMessages messages;
    messages.ForEachKey([&](std::string_view key, std::string&) { visited.push_back(key); });
    const std::span<const std::string_view> keys = MessageKeys();
    // std::ranges::equal compares order and length as well as content, so a key that is missing,
    // doubled or moved fails. The same holds for the documented list below: a new key has to be
    // put into kKeys at the position it has in MessageKeys.
    EXPECT_TRUE(std::ranges::equal(visited, keys));
    std::vector<std::string_view> documented;
    for (const KeyCase& c : kKeys)
        documented.push_back(c.key);
    EXPECT_TRUE(std::ranges::equal(documented, keys));
    // The writing keys' texts are in the writing tables and only there.
    std::vector<std::string_view> readingKeys;
    TExtrMessages reading;
    reading.ForEachKey([&](std::string_view key, std::string&) { readingKeys.push_back(key); });
    // Whatever TExtrMessages does not visit counts as a writing key. A misspelled key in a table
    // would count as one too, which is why the loop below also looks each key up in the full list.
    const auto isWritingKey = [&](std::string_view key) {
        return std::ranges::find(readingKeys, key) == readingKeys.end();
    };
    // Each language in Languages.def expands to two rows, its reading table marked false and its
    // writing table marked true. The macro must be defined before the include and takes only the
    // second argument, which it pastes in front of MessageTexts and WritingTexts. A language added
    // to that list is checked here without further changes.
    const struct {
        std::span<const TMessageEntry> texts;
        bool writing;
    } kTables[] = {
#define MESSAGE_LANGUAGE(member, name) {name##MessageTexts(), false}, {name##WritingTexts(), true},
#include "engine/messages/Languages.def"
#undef MESSAGE_LANGUAGE
    };
    for (const auto& table : kTables)
        for (const TMessageEntry& entry : table.texts) {
            EXPECT_NE(std::ranges::find(keys, entry.key), keys.end()) << entry.key;
            // Fails for a writing key in a reading table and for the reverse. It judges the
            // entries that exist; a key that is absent from both tables is found by
            // EveryKeyHasATextExceptTheDocumentedGaps.
            EXPECT_EQ(isWritingKey(entry.key), table.writing) << entry.key;
        }
}

TEST(MessageTexts, EnglishTextsAreTheDocumentedOnes) {
    for (const KeyCase& c : kKeys) {
        // Skips AskOverwrite, whose empty English column marks the gap and is not a text to
        // compare with. For the other keys an empty optional is unequal to any string, so a
        // missing text fails as well.
        if (HasText(TLanguage::lgEnglish, c.key)) {
            EXPECT_EQ(BuiltInText(TLanguage::lgEnglish, c.key), c.english) << c.key;
        }
    }
}

// The lookup does not fall back to English for lgAutomatic, so code that holds this value has to
// settle on a real language before it asks for a text.
TEST(MessageTexts, AutomaticHasNoTextOfItsOwn) {
    for (const KeyCase& c : kKeys)
        EXPECT_FALSE(BuiltInText(TLanguage::lgAutomatic, c.key).has_value()) << c.key;
}

struct ExampleCase {
    TLanguage language;
    std::string_view key;
    std::string_view text;
};

// The same three keys for each language listed: one with an accelerator, one plain word and one
// with a directive. The expected strings are compared byte for byte, so this file must be saved
// and compiled as UTF-8.
constexpr ExampleCase kExamples[] = {
    {TLanguage::lgEnglish, "Yes", "&Yes"},
    {TLanguage::lgEnglish, "Warning", "Warning"},
    {TLanguage::lgEnglish, "KeyTooShort",
     "The key is too short. It must contain %d chars at least."},
    {TLanguage::lgFrench, "Yes", "&Oui"},
    {TLanguage::lgFrench, "Warning", "Avertissement"},
    {TLanguage::lgFrench, "KeyTooShort",
     "La clé est trop courte. Elle doit contenir au moins %d caractères."},
    {TLanguage::lgGerman, "Yes", "&Ja"},
    {TLanguage::lgGerman, "Warning", "Warnung"},
    {TLanguage::lgGerman, "KeyTooShort",
     "Das Passwort ist zu kurz. Es muß aus mindestens %d Zeichen bestehen."},
    {TLanguage::lgRussian, "Yes", "&Да"},
    {TLanguage::lgRussian, "Warning", "Внимание"},
    {TLanguage::lgRussian, "KeyTooShort",
     "Слишком короткий ключ. Ключ должен содержать не менее %d символов."},
    {TLanguage::lgCzech, "Yes", "&Ano"},
    {TLanguage::lgCzech, "Warning", "Varování"},
    {TLanguage::lgCzech, "KeyTooShort",
     "Klíč je příliš krátký. Požadovaná délka je nejméně %d znaků."},
    {TLanguage::lgChinese, "Yes", "是(&Y)"},
    {TLanguage::lgChinese, "Warning", "警告"},
    {TLanguage::lgChinese, "KeyTooShort", "鍵值的長度至少要有 %d 個字元。"},
    {TLanguage::lgChineseGB, "Yes", "是(&Y)"},
    {TLanguage::lgChineseGB, "Warning", "警告"},
    {TLanguage::lgChineseGB, "KeyTooShort", "键值的长度至少要有 %d 个字元。"},
};

// Catches what the well-formedness test cannot. If the "é" of "clé", C3 A9, were taken for
// Windows-1252 and encoded again, it would become C3 83 C2 A9, which is still valid UTF-8 but no
// longer equals the expected text.
TEST(MessageTexts, DocumentedExamplesAreReturnedExactly) {
    for (const ExampleCase& c : kExamples)
        EXPECT_EQ(BuiltInText(c.language, c.key), c.text)
            << LanguageName(c.language) << ' ' << c.key;
}

} // namespace
