/*
 * Supplies the English wording for messages about writing archives: progress lines, questions,
 * refusals and notes on links, segments and keys. Texts are written in kTable in an order that
 * suits reading, then arranged by key at compile time into kIndex, which is what callers receive
 * as a read-only view. The key is the link between languages: the French, German, Italian and
 * Portuguese tables carry the same keys, so one that is renamed or added here has to change there
 * too.
 */
#include "engine/messages/MessageTable.h"

namespace {

// Holes such as %s and %d are filled by position, so their order and kind are part of what a key
// promises: InsertNewDisk takes the segment number first and the drive second, and 3 with "E:"
// gives "Insert new disk for segment #3 in drive E:". The %.0n form is not for C's printf, where n
// stores a count through a pointer. Lower-case entries such as ANamedPipe are phrases that fit
// into the hole of another text: NotARegularFile with it reads "not a regular file but a named
// pipe".
constexpr TMessageEntry kTable[] = {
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
    {"SegmentAtFormatLimit",
     "a format-1 archive file holds at most 2 GiB: the archive goes on in this new segment, and "
     "entries cannot be deleted from a segmented archive; format 2 (--format 2) has no such limit"},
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
    {"SegmentNotTagged", "it may have no tag and could not be given one (%s): without the key, the "
                         "entries of the segments written before the first encrypted entry, from "
                         "this one on, can be changed or dropped"},
    {"SegmentOnOtherDisk", "it is on another disk"},
    {"SegmentNotFoundThere", "it is not found there"},
};

// Sorting here leaves kTable free to keep related texts together; DeleteFileEventNeeded already
// stands before CouldNotRenameArchive there. Since the result is constexpr, it exists before
// dynamic initialization starts, so static constructors in other files can use it.
constexpr auto kIndex = SortedByKey(kTable);
// A key entered twice stops the build instead of leaving two texts competing for one name. The
// check sees this language alone, so it does not notice a key that another language lacks.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// Sits outside the unnamed namespace because other source files have to link to it, while kTable
// and kIndex stay private to this one.
std::span<const TMessageEntry> EnglishWritingTexts() {
    // The view owns nothing. It stays valid for the whole run because kIndex has static storage; a
    // view of a plain local variable would dangle once the function returned.
    return kIndex;
}
