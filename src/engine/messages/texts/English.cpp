#include "engine/messages/MessageTable.h"

namespace {

constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Bad signature: file \"%s\" is not a valid archive"},
    {"FileNameNeeded", "\"Archiver\" needs property \"FileName\""},
    {"SystemMessage", "System Message"},
    {"AcceptArchiveFailed", "This archive can not be used"},
    {"EnterCryptKey", "Enter the encrypt key:"},
    {"EnterDecryptKey", "Enter the decrypt key:"},
    {"KeyTooShort", "The key is too short. It must contain %d chars at least."},
    {"KeyTooLong", "The key is too long. It must contain %d chars at most."},
    {"ConfirmCryptKey", "Confirm the encrypt key:"},
    {"KeyNotConfirmed", "The key could not be confirmed. Enter it again."},
    {"ArchiveIsReadOnly", "Archive is ReadOnly"},
    {"ArchiveInUse", "The archive is in use by another program; try again when it is done"},
    {"RemovedLeftover", "Removed \"%s\", left behind by an interrupted run"},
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
    {"BadCRC", "Bad CRC: data stored in the archive is corrupted"},
    {"BadKey", "The file could not be decrypted. You entered a bad key"},
    {"ReplaceFile", "Replace File :"},
    {"WithFile", "With File :"},
    {"ConfirmFileOverwrite", "Confirm File Overwrite"},
    {"ExtractingFile", "Extracting %s (%d)"},
    {"LoadingArchiveContnent", "Loading archive content..."},
    {"UncompressingSolidArchive", "Uncompressing solid archive..."},
    {"CheckingFile", "Checking %s (%d)"},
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
    {"ArchiveTooLarge", "The archive would grow past 2 GiB, more than format 1 can address; format "
                        "2 (--format 2) has no such limit"},
    {"SegmentAtFormatLimit",
     "a format-1 archive file holds at most 2 GiB: the archive goes on in this new segment, and "
     "entries cannot be deleted from a segmented archive; format 2 (--format 2) has no such limit"},
};

constexpr auto kIndex = SortedByKey(kTable);
static_assert(HasUniqueKeys(kIndex));

} // namespace

std::span<const TMessageEntry> EnglishMessageTexts() {
    return kIndex;
}
