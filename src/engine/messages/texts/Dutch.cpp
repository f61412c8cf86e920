#include "engine/messages/MessageTable.h"

namespace {

constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Ongeldige handtekening: bestand \"%s\" is geen geldig archief"},
    {"FileNameNeeded", "\"Archiver\" heeft de eigenschap \"FileName\" nodig"},
    {"SystemMessage", "Systeembericht"},
    {"AcceptArchiveFailed", "Dit archief kan niet worden gebruikt"},
    {"EnterCryptKey", "Voer de versleutelingssleutel in:"},
    {"EnterDecryptKey", "Voer de ontsleutelingssleutel in:"},
    {"KeyTooShort", "De sleutel is te kort. Hij moet minstens %d tekens bevatten."},
    {"KeyTooLong", "De sleutel is te lang. Hij mag hoogstens %d tekens bevatten."},
    {"ConfirmCryptKey", "Bevestig de versleutelingssleutel:"},
    {"KeyNotConfirmed", "De sleutel kon niet worden bevestigd. Voer hem opnieuw in."},
    {"ArchiveIsReadOnly", "Het archief is alleen-lezen"},
    {"ArchiveInUse", "Het archief is in gebruik door een ander programma; probeer het opnieuw "
                     "wanneer het klaar is"},
    {"RemovedLeftover", "\"%s\", achtergelaten door een onderbroken uitvoering, is verwijderd"},
    {"CanNotCreateArchive", "Deze component kan geen archief maken"},
    {"CannotCreateDir", "Kan de map niet maken"},
    {"SelectADirectory", "Selecteer een map:"},
    {"Ok", "OK"},
    {"Cancel", "Annuleren"},
    {"Information", "Informatie"},
    {"Warning", "Waarschuwing"},
    {"Confirmation", "Bevestiging"},
    {"Error", "Fout"},
    {"CanNotBuildTempFileName", "Kan geen tijdelijke bestandsnaam maken"},
    {"Yes", "&Ja"},
    {"YesToAll", "Ja voor &alles"},
    {"No", "&Nee"},
    {"AFile", "Bestand"},
    {"CanContinue", "Wilt u doorgaan?"},
    {"UnknownVersion", "Onbekende versie"},
    {"CannotCreateFile", "Kan %s niet maken"},
    {"CannotOpenFile", "Kan %s niet openen"},
    {"ArchiverBusy", "Component %s is bezig. Breek de huidige bewerking af en probeer het opnieuw"},
    {"CantUseSolidArchiveWithExternalStream",
     "Een solide archief kan niet met een externe stream worden gebruikt"},
    {"CouldNotUncompressBlock", "Kan het blok niet decomprimeren"},
    {"NeedExtractPath", "Er is een pad nodig voor het uitpakken (eigenschap ExtractPath)"},
    {"InsertDisk", "Plaats de schijf voor segment #%d in station %s"},
    {"LocateSegment", "Zoek segment #%d van archief %s"},
    {"WrongSegment", "Dit was niet segment #%d van archief %s!"},
    {"InsertLastSegment", "Plaats de schijf met het laatste segment in station %s"},
    {"LocateLastSegment", "Zoek het laatste segment van archief %s"},
    {"WrongLastSegment", "Dit is niet het laatste segment!"},
    {"WrongNextSegment", "Dit segment is niet het volgende in de reeks"},
    {"BadCRC", "Ongeldige CRC: de gegevens in het archief zijn beschadigd"},
    {"BadKey", "Het bestand kon niet worden ontsleuteld. U hebt een verkeerde sleutel ingevoerd"},
    {"ReplaceFile", "Bestand vervangen:"},
    {"WithFile", "Door bestand:"},
    {"ConfirmFileOverwrite", "Overschrijven van bestand bevestigen"},
    {"ExtractingFile", "%s uitpakken (%d)"},
    {"LoadingArchiveContnent", "Inhoud van archief laden..."},
    {"UncompressingSolidArchive", "Solide archief decomprimeren..."},
    {"CheckingFile", "%s controleren (%d)"},
    {"CouldNotCompressBlock", "Kan het blok niet comprimeren"},
    {"DeleteFileEventNeeded", "U moet de gebeurtenis OnDeleteFile definiëren om de te "
                              "verwijderen bestanden te filteren."},
    {"CouldNotRenameArchive", "Kan archief \"%s\" niet hernoemen naar \"%s\""},
    {"InsertNewDisk", "Plaats een nieuwe schijf voor segment #%d in station %s"},
    {"SelectNewPlace", "Selecteer een nieuwe locatie voor het opslaan van segment #%d van "
                       "archief %s"},
    {"NotEnoughFreeSpaceOn", "Er is onvoldoende vrije ruimte op station %s"},
    {"UnableToDeleteFiles", "Kan geen bestanden verwijderen uit een gesegmenteerd archief"},
    {"ConfirmFileDeletion", "Station %s bevat bestanden. Wilt u deze verwijderen?"},
    {"MaxSegmentSizeTooSmall",
     "De maximale grootte van een segment is te klein (eigenschap MaxSegmentSize)"},
    {"CantPerformThisOp", "Deze bewerking kan niet worden uitgevoerd op een gesegmenteerd archief"},
    {"AddingFile", "%s toevoegen (%.0n)"},
    {"DeletingFiles", "Bestanden verwijderen..."},
    {"DeleteFile", "Bestand %s verwijderen"},
    {"MakingSFXArchive", "SFX-archief maken..."},
    {"CompressingSolidArchive", "Solide archief comprimeren"},
    {"CopyingArchive", "Archief kopiëren..."},
    {"CouldNotCopyArchive", "Kan het archief niet kopiëren"},
    {"UpdatingFile", "%s bijwerken (%.0n)"},
    {"ReplacingFile", "%s vervangen (%.0n)"},
    {"CantDeleteInExtStr", "Kan geen bestanden verwijderen in een externe stream"},
    {"FileTooLarge", "%s is 2 GiB of groter, meer dan een archief in formaat 1 kan bevatten; een "
                     "archief in formaat 2 (--format 2) kan het bevatten"},
    {"ArchiveTooLarge", "Het archief zou groter worden dan 2 GiB, meer dan formaat 1 kan "
                        "adresseren; formaat 2 (--format 2) heeft die grens niet"},
    {"SegmentAtFormatLimit",
     "een archiefbestand in formaat 1 bevat hoogstens 2 GiB: het archief gaat verder in dit nieuwe "
     "segment, en uit een gesegmenteerd archief kunnen geen items worden verwijderd; formaat 2 "
     "(--format 2) heeft die grens niet"},
};

constexpr auto kIndex = SortedByKey(kTable);
static_assert(HasUniqueKeys(kIndex));

} // namespace

std::span<const TMessageEntry> DutchMessageTexts() {
    return kIndex;
}
