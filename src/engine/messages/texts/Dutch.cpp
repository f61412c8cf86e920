/*
 * Supplies the Dutch texts for the core and reading keys, covering the same keys as the Danish
 * table. The rows are kept in property order for translators, while lookups see only the copy
 * sorted by key. Both arrays are private to this source through the unnamed namespace, which is
 * why every language can call them kTable and kIndex without a clash when linking. The function at
 * the end is the one name visible outside.
 */
#include "engine/messages/MessageTable.h"

namespace {

// A placeholder may move within the sentence, as in ExtractingFile, where the file name opens the
// text, but the placeholders have to keep their order among themselves: file name, then number.
// The # in the segment messages is plain text before %d, so segment 3 on drive A: reads segment #3
// and station A:. DataPastEnd takes two numbers, first how many bytes are left over and then where
// they begin: 512 and 4096 mean 512 bytes from byte 4096 on. Keys are compared letter by letter,
// so LoadingArchiveContnent has to stay spelled as in the other tables.
constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Ongeldige handtekening: bestand \"%s\" is geen geldig archief"},
    {"FileNameNeeded", "\"Archiver\" heeft de eigenschap \"FileName\" nodig"},
    {"SystemMessage", "Systeembericht"},
    {"AcceptArchiveFailed", "Dit archief kan niet worden gebruikt"},
    {"EnterCryptKey", "Voer de versleutelingssleutel in:"},
    {"EnterDecryptKey", "Voer de ontsleutelingssleutel in:"},
    {"KeyTooShort", "De sleutel is te kort. Hij moet minstens %d tekens bevatten."},
    {"KeyTooLong", "De sleutel is te lang. Hij mag hoogstens %d tekens bevatten."},
    {"ArchiveKeyNeeded",
     "Het archief is als geheel versleuteld: het kan niet worden geopend zonder de sleutel"},
    {"BadCRC", "Ongeldige CRC: de gegevens in het archief zijn beschadigd"},
    {"BadKey", "Het bestand kon niet worden ontsleuteld. U hebt een verkeerde sleutel ingevoerd"},
    {"ArchiveTooLarge", "Het archief zou groter worden dan 2 GiB, meer dan formaat 1 kan "
                        "adresseren; formaat 2 (--format 2) heeft die grens niet"},
    {"SizeBeyondFormat1",
     "Een grootte of positie is te groot voor formaat 1 (2 GiB); formaat 2 kan die bevatten"},
    {"HeaderSealDamaged", "beschadigde archiefkop bij byte %.0n: het zegel gaat niet open "
                          "(gewijzigd, afgekapt of niet met deze sleutel geschreven)"},
    {"DirectoryChanged", "de items van segment %d van %s zijn niet die welke de sleutel schreef: "
                         "een item is zonder de sleutel toegevoegd, verwijderd of gewijzigd"},
    {"KdfCost", "%.0n MiB en %d rondes"},
    {"KdfLimit", "%.0n MiB"},
    {"KdfOwnCost", "%.0n MiB, %d rondes"},
    {"KdfCostRefused", "de sleutel van dit archief wordt afgeleid met %s, meer dan zonder te "
                       "vragen is toegestaan (%s)"},
    {"KdfCostQuestion",
     "De sleutel van dit archief wordt afgeleid met %s, meer dan nieuwe archieven gebruiken (%s): "
     "dat kan lang duren en veel geheugen kosten. Afleiden?"},
    {"RenamingCompleted", "\"%s\" hernoemd naar \"%s\": het archief dat een onderbroken uitvoering "
                          "schreef, is nu compleet"},
    {"CannotWriteFile", "Kan \"%s\" niet schrijven"},
    {"SizeAndDate", "%.0n bytes  %s"},
    {"ConfirmCryptKey", "Bevestig de versleutelingssleutel:"},
    {"KeyNotConfirmed", "De sleutel kon niet worden bevestigd. Voer hem opnieuw in."},
    {"ArchiveIsReadOnly", "Het archief is alleen-lezen"},
    {"ArchiveInUse", "Het archief is in gebruik door een ander programma; probeer het opnieuw "
                     "wanneer het klaar is"},
    {"RemovedLeftover", "\"%s\", achtergelaten door een onderbroken uitvoering, is verwijderd"},
    {"NewKeyStarts", "%s: het archief bevat geen versleuteld item om de sleutel aan te toetsen; de "
                     "sleutel die nu wordt gegeven, is voortaan de zijne"},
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
    {"UnknownCodec", "Onbekende compressiemethode: een nieuwere versie is nodig"},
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
    {"ReplaceFile", "Bestand vervangen:"},
    {"WithFile", "Door bestand:"},
    {"ConfirmFileOverwrite", "Overschrijven van bestand bevestigen"},
    {"ExtractingFile", "%s uitpakken (%d)"},
    {"LoadingArchiveContnent", "Inhoud van archief laden..."},
    {"UncompressingSolidArchive", "Solide archief decomprimeren..."},
    {"CheckingFile", "%s controleren (%d)"},
    {"EntryRecordDamaged",
     "beschadigd itemrecord bij byte %.0n: de rest van het archief kan niet worden gelezen"},
    {"ArchiveEndsEarly", "het archief eindigt te vroeg, na %.0n van de %.0n bytes"},
    {"SocketNotExtracted",
     "niet uitgepakt: een socket wordt gemaakt door het programma dat erop luistert"},
    {"CharacterDeviceNotExtracted",
     "niet uitgepakt: een item voor een tekenapparaat bevat geen apparaatnummer"},
    {"BlockDeviceNotExtracted",
     "niet uitgepakt: een item voor een blokapparaat bevat geen apparaatnummer"},
    {"LinkReplacedByFile",
     "hier stond een symbolische koppeling; vervangen door het uitgepakte bestand"},
    {"LinkLeadsOutside",
     "symbolische koppeling naar \"%s\" niet uitgepakt: ze leidt buiten de doelmap"},
    {"LinkRemovedLeadsOutside", "symbolische koppeling naar \"%s\" verwijderd: met de andere "
                                "uitgepakte koppelingen leidt ze buiten de doelmap"},
    {"PermissionsNotSet", "de rechten konden niet worden ingesteld: %s"},
    {"FileInTheWayOfFolder", "niet uitgepakt: waar de map %s hoort, staat een bestand"},
    {"LinkInTheWayOfFolder",
     "niet uitgepakt: waar de map %s hoort, staat een symbolische koppeling"},
    {"LinkReplacedByFolder",
     "waar een map hoort, stond een symbolische koppeling; vervangen door de map"},
    {"EntryNotEncrypted", "niet versleuteld in het archief, waarvan de andere items dat wel zijn"},
    {"DataPastEnd",
     "%.0n bytes na het einde van de items (byte %.0n) worden niet gelezen: achtergelaten door een "
     "onderbroken toevoeging, of de archiefkop is teruggezet"},
    {"OutputCannotGoBack", "De uitvoer kan niet terug"},
    {"UnpackingInto", "bij het uitpakken naar \"%s\""},
};

// Being constexpr, the sort has to succeed during compilation, and the finished array is part of
// the program's constant data. No start-up code fills it, so a lookup made while other static
// objects are still being constructed already finds it complete. In this copy UnknownCodec stands
// before UnknownVersion, the reverse of their order in kTable, because C sorts before V.
constexpr auto kIndex = SortedByKey(kTable);
// Uniqueness is all that is proved here. A key misspelled in a row compiles as a key of its own:
// its text is then never found under the right name, and the lookup returns nothing, just as for a
// key with no row. After adding a row, compare its key with the one in MessageKeys.def.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// TextIn calls this through a function pointer each time a Dutch text is asked for. The call only
// forms the view, so repeating it costs next to nothing and callers have no reason to keep the
// span. Whatever is returned here has to be sorted by key, because TextIn searches it without
// checking the order.
std::span<const TMessageEntry> DutchMessageTexts() {
    return kIndex;
}
