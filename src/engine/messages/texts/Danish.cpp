#include "engine/messages/MessageTable.h"

namespace {

constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Ugyldig signatur: filen \"%s\" er ikke et gyldigt arkiv"},
    {"FileNameNeeded", "\"Archiver\" kræver egenskaben \"FileName\""},
    {"SystemMessage", "Systemmeddelelse"},
    {"AcceptArchiveFailed", "Dette arkiv kan ikke bruges"},
    {"EnterCryptKey", "Indtast krypteringsnøglen:"},
    {"EnterDecryptKey", "Indtast dekrypteringsnøglen:"},
    {"KeyTooShort", "Nøglen er for kort. Den skal indeholde mindst %d tegn."},
    {"KeyTooLong", "Nøglen er for lang. Den må højst indeholde %d tegn."},
    {"ConfirmCryptKey", "Bekræft krypteringsnøglen:"},
    {"KeyNotConfirmed", "Nøglen kunne ikke bekræftes. Indtast den igen."},
    {"ArchiveIsReadOnly", "Arkivet er skrivebeskyttet"},
    {"ArchiveInUse", "Arkivet bruges af et andet program; prøv igen, når det er færdigt"},
    {"RemovedLeftover", "\"%s\", efterladt af en afbrudt kørsel, blev fjernet"},
    {"CanNotCreateArchive", "Denne komponent kan ikke oprette et arkiv"},
    {"CannotCreateDir", "Kan ikke oprette mappen"},
    {"SelectADirectory", "Vælg en mappe:"},
    {"Ok", "OK"},
    {"Cancel", "Annuller"},
    {"Information", "Information"},
    {"Warning", "Advarsel"},
    {"Confirmation", "Bekræftelse"},
    {"Error", "Fejl"},
    {"CanNotBuildTempFileName", "Kan ikke danne et midlertidigt filnavn"},
    {"Yes", "&Ja"},
    {"YesToAll", "Ja til &alle"},
    {"No", "&Nej"},
    {"AFile", "Fil"},
    {"CanContinue", "Vil du fortsætte?"},
    {"UnknownVersion", "Ukendt version"},
    {"CannotCreateFile", "Kan ikke oprette %s"},
    {"CannotOpenFile", "Kan ikke åbne %s"},
    {"ArchiverBusy", "Komponenten %s er optaget. Afbryd den aktuelle handling, og prøv igen"},
    {"CantUseSolidArchiveWithExternalStream",
     "Et solidt arkiv kan ikke bruges med en ekstern strøm"},
    {"CouldNotUncompressBlock", "Blokken kunne ikke dekomprimeres"},
    {"NeedExtractPath", "Der skal angives en sti til udpakningen (egenskaben ExtractPath)"},
    {"InsertDisk", "Indsæt disken til segment nr. %d i drev %s"},
    {"LocateSegment", "Find segment nr. %d af arkivet %s"},
    {"WrongSegment", "Dette var ikke segment nr. %d af arkivet %s!"},
    {"InsertLastSegment", "Indsæt disken med det sidste segment i drev %s"},
    {"LocateLastSegment", "Find det sidste segment af arkivet %s"},
    {"WrongLastSegment", "Dette er ikke det sidste segment!"},
    {"WrongNextSegment", "Dette segment er ikke det næste i rækkefølgen"},
    {"BadCRC", "CRC-fejl: dataene i arkivet er beskadigede"},
    {"BadKey", "Filen kunne ikke dekrypteres. Du har indtastet en forkert nøgle"},
    {"ReplaceFile", "Erstat filen:"},
    {"WithFile", "Med filen:"},
    {"ConfirmFileOverwrite", "Bekræft overskrivning af fil"},
    {"ExtractingFile", "Udpakker %s (%d)"},
    {"LoadingArchiveContnent", "Indlæser arkivets indhold..."},
    {"UncompressingSolidArchive", "Dekomprimerer solidt arkiv..."},
    {"CheckingFile", "Kontrollerer %s (%d)"},
    {"CouldNotCompressBlock", "Blokken kunne ikke komprimeres"},
    {"DeleteFileEventNeeded",
     "Du skal definere hændelsen OnDeleteFile for at filtrere de filer, der skal slettes."},
    {"CouldNotRenameArchive", "Arkivet kunne ikke omdøbes fra \"%s\" til \"%s\""},
    {"InsertNewDisk", "Indsæt en ny disk til segment nr. %d i drev %s"},
    {"SelectNewPlace", "Vælg en ny placering til lagring af segment nr. %d af arkivet %s"},
    {"NotEnoughFreeSpaceOn", "Der er ikke nok ledig plads på drev %s"},
    {"UnableToDeleteFiles", "Der kan ikke slettes filer fra et segmenteret arkiv"},
    {"ConfirmFileDeletion", "Drev %s indeholder filer. Vil du slette dem?"},
    {"MaxSegmentSizeTooSmall",
     "Den maksimale størrelse af et segment er for lille (egenskaben MaxSegmentSize)"},
    {"CantPerformThisOp", "Denne handling kan ikke udføres på et segmenteret arkiv"},
    {"AddingFile", "Tilføjer %s (%.0n)"},
    {"DeletingFiles", "Sletter filer..."},
    {"DeleteFile", "Slet filen %s"},
    {"MakingSFXArchive", "Opretter et SFX-arkiv..."},
    {"CompressingSolidArchive", "Komprimerer solidt arkiv"},
    {"CopyingArchive", "Kopierer arkivet..."},
    {"CouldNotCopyArchive", "Arkivet kunne ikke kopieres"},
    {"UpdatingFile", "Opdaterer %s (%.0n)"},
    {"ReplacingFile", "Erstatter %s (%.0n)"},
    {"CantDeleteInExtStr", "Der kan ikke slettes filer i en ekstern strøm"},
    {"FileTooLarge", "%s er 2 GiB eller mere, mere end et arkiv i format 1 kan rumme; et arkiv i "
                     "format 2 (--format 2) kan rumme den"},
    {"ArchiveTooLarge", "Arkivet ville vokse ud over 2 GiB, mere end format 1 kan adressere; "
                        "format 2 (--format 2) har ingen sådan grænse"},
    {"SegmentAtFormatLimit", "en arkivfil i format 1 rummer højst 2 GiB: arkivet fortsætter i "
                             "dette nye segment, og der kan ikke slettes elementer fra et "
                             "segmenteret arkiv; format 2 (--format 2) har ingen sådan grænse"},
};

constexpr auto kIndex = SortedByKey(kTable);
static_assert(HasUniqueKeys(kIndex));

} // namespace

std::span<const TMessageEntry> DanishMessageTexts() {
    return kIndex;
}
