/*
 * Supplies the engine's English message texts as a read-only list ordered by key. The entries are
 * written by hand in kTable in no alphabetical order, SortedByKey derives kIndex from them while
 * compiling, and the static_assert then stops the build if two entries share a key.
 * EnglishMessageTexts is the one way out of this source: it returns a view of kIndex, never of
 * kTable. Nothing is built, allocated or changed at run time, so there is no set-up call to make
 * before asking for the texts.
 */
#include "engine/messages/MessageTable.h"

namespace {

// The left string is an identifier and the right one is what a person reads. The French, German,
// Italian and Portuguese tables carry the same keys, so rename, add or remove a key in all five
// together, letter for letter, LoadingArchiveContnent included. Placeholders carry no argument
// number, so their order is a contract with the caller: ArchiveEndsEarly takes the bytes present,
// then the bytes expected, and swapping them would still format. In C's printf, %n stores a count
// through a pointer, so texts with %.0n need a formatter that takes n as a number.
constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Bad signature: file \"%s\" is not a valid archive"},
    {"FileNameNeeded", "\"Archiver\" needs property \"FileName\""},
    {"SystemMessage", "System Message"},
    {"AcceptArchiveFailed", "This archive can not be used"},
    {"EnterCryptKey", "Enter the encrypt key:"},
    {"EnterDecryptKey", "Enter the decrypt key:"},
    {"KeyTooShort", "The key is too short. It must contain %d chars at least."},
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
    {"CouldNotUncompressBlock", "Could not uncompress Block"},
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
};

// Sorting needs a second array because kTable is const and keeps its written order.
// AcceptArchiveFailed, for instance, is written after BadSignature but comes before it in kIndex.
// New entries can therefore go next to related messages instead of at their alphabetical place.
// Being constexpr, the sort has to finish during compilation, so an entry that cannot be handled
// there is a build error and not a start-up failure.
constexpr auto kIndex = SortedByKey(kTable);
// Two entries with one key would leave it open which text a search by key finds, so a duplicate
// ends the build here. The test looks at keys alone and at this table alone: equal texts under
// different keys pass, and a key present here but absent from another language is not noticed.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// Stands outside the unnamed namespace so that other sources can link to it, while kTable and
// kIndex stay private and can bear the same names in each language's source.
std::span<const TMessageEntry> EnglishMessageTexts() {
    // The span only points at kIndex and takes its length from it. kIndex has static storage, so
    // the view stays valid for the whole run, may be kept or copied freely, and must not be freed.
    // Repeated calls give the same entries.
    return kIndex;
}
