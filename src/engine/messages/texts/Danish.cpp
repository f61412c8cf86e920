/*
 * Supplies the Danish texts for the core and reading keys. The data takes one path: rows in
 * property order, a copy sorted while compiling, then a span over that copy for TextIn to search.
 * Compared with the Czech table there is one more row, UnknownCodec, so that message has a Danish
 * text while in Czech it keeps its previous one. Nothing here changes at run time, so concurrent
 * lookups need no lock.
 */
#include "engine/messages/MessageTable.h"

namespace {

// Long texts are split into adjacent literals, which the compiler joins without adding anything.
// The space before the break therefore has to stand inside one of the pieces: ArchiveTooLarge ends
// its first piece with a space after the semicolon, and without it the next word would follow
// directly. Straight quotes inside a text need a backslash, or the literal would end there. In the
// button texts & marks the access key: J for Ja, N for Nej, and A for Ja til alle, because J is
// already taken.
constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Ugyldig signatur: filen \"%s\" er ikke et gyldigt arkiv"},
    {"FileNameNeeded", "\"Archiver\" kræver egenskaben \"FileName\""},
    {"SystemMessage", "Systemmeddelelse"},
    {"AcceptArchiveFailed", "Dette arkiv kan ikke bruges"},
    {"EnterCryptKey", "Indtast krypteringsnøglen:"},
    {"EnterDecryptKey", "Indtast dekrypteringsnøglen:"},
    {"KeyTooShort", "Nøglen er for kort. Den skal indeholde mindst %d tegn."},
    {"KeyTooLong", "Nøglen er for lang. Den må højst indeholde %d tegn."},
    {"ArchiveKeyNeeded", "Arkivet er krypteret som helhed: det kan ikke åbnes uden sin nøgle"},
    {"BadCRC", "CRC-fejl: dataene i arkivet er beskadigede"},
    {"BadKey", "Filen kunne ikke dekrypteres. Du har indtastet en forkert nøgle"},
    {"ArchiveTooLarge", "Arkivet ville vokse ud over 2 GiB, mere end format 1 kan adressere; "
                        "format 2 (--format 2) har ingen sådan grænse"},
    {"SizeBeyondFormat1",
     "En størrelse eller forskydning er for stor til format 1 (2 GiB); format 2 kan rumme den"},
    {"HeaderSealDamaged", "beskadiget arkivhoved ved byte %.0n: dets segl kan ikke åbnes (ændret, "
                          "afkortet eller ikke skrevet med denne nøgle)"},
    {"DirectoryChanged", "medlemmerne af segment %d af %s er ikke dem, dets nøgle skrev: et medlem "
                         "blev tilføjet, fjernet eller ændret uden den"},
    {"KdfCost", "%.0n MiB og %d gennemløb"},
    {"KdfLimit", "%.0n MiB"},
    {"KdfOwnCost", "%.0n MiB, %d gennemløb"},
    {"KdfCostRefused",
     "nøglen til dette arkiv udledes med %s, mere end der er tilladt uden at spørge (%s)"},
    {"KdfCostQuestion", "Nøglen til dette arkiv udledes med %s, mere end nye arkiver bruger (%s): "
                        "det kan tage lang tid og meget hukommelse. Udled den?"},
    {"RenamingCompleted",
     "\"%s\" blev omdøbt til \"%s\": arkivet, som en afbrudt kørsel skrev, er nu komplet"},
    {"CannotWriteFile", "Kan ikke skrive \"%s\""},
    {"SizeAndDate", "%.0n byte  %s"},
    {"ConfirmCryptKey", "Bekræft krypteringsnøglen:"},
    {"KeyNotConfirmed", "Nøglen kunne ikke bekræftes. Indtast den igen."},
    {"ArchiveIsReadOnly", "Arkivet er skrivebeskyttet"},
    {"ArchiveInUse", "Arkivet bruges af et andet program; prøv igen, når det er færdigt"},
    {"RemovedLeftover", "\"%s\", efterladt af en afbrudt kørsel, blev fjernet"},
    {"NewKeyStarts", "%s: arkivet har intet krypteret medlem at kontrollere nøglen mod; nøglen, "
                     "der gives nu, er dets nøgle fremover"},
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
    {"UnknownCodec", "Ukendt komprimeringsmetode: en nyere version er nødvendig"},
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
    {"ReplaceFile", "Erstat filen:"},
    {"WithFile", "Med filen:"},
    {"ConfirmFileOverwrite", "Bekræft overskrivning af fil"},
    {"ExtractingFile", "Udpakker %s (%d)"},
    {"LoadingArchiveContnent", "Indlæser arkivets indhold..."},
    {"UncompressingSolidArchive", "Dekomprimerer solidt arkiv..."},
    {"CheckingFile", "Kontrollerer %s (%d)"},
    {"EntryRecordDamaged",
     "beskadiget indgangspost ved byte %.0n: resten af arkivet kan ikke læses"},
    {"ArchiveEndsEarly", "arkivet slutter for tidligt, efter %.0n af sine %.0n byte"},
    {"SocketNotExtracted", "ikke udpakket: en socket oprettes af det program, der lytter på den"},
    {"CharacterDeviceNotExtracted",
     "ikke udpakket: en indgang for en tegnenhed har intet enhedsnummer"},
    {"BlockDeviceNotExtracted",
     "ikke udpakket: en indgang for en blokenhed har intet enhedsnummer"},
    {"LinkReplacedByFile", "her stod et symbolsk link; erstattet af den udpakkede fil"},
    {"LinkLeadsOutside",
     "symbolsk link til \"%s\" ikke udpakket: det fører uden for destinationsmappen"},
    {"LinkRemovedLeadsOutside", "symbolsk link til \"%s\" fjernet: med de andre udpakkede links "
                                "fører det uden for destinationsmappen"},
    {"PermissionsNotSet", "dens rettigheder kunne ikke sættes: %s"},
    {"FileInTheWayOfFolder", "ikke udpakket: der står en fil, hvor mappen %s skal være"},
    {"LinkInTheWayOfFolder", "ikke udpakket: der står et symbolsk link, hvor mappen %s skal være"},
    {"LinkReplacedByFolder",
     "der stod et symbolsk link, hvor en mappe skal være; erstattet af mappen"},
    {"EntryNotEncrypted", "ikke krypteret i arkivet, hvis andre medlemmer er"},
    {"DataPastEnd", "%.0n byte efter medlemmernes slutning (byte %.0n) læses ikke: efterladt af en "
                    "afbrudt tilføjelse, eller arkivhovedet blev sat tilbage"},
    {"OutputCannotGoBack", "Uddata kan ikke gå tilbage"},
    {"UnpackingInto", "under udpakning til \"%s\""},
};

// A key that begins another key sorts before it, so the cost messages stand as KdfCost,
// KdfCostQuestion, KdfCostRefused, KdfLimit, KdfOwnCost. Searching for KdfCost thus stops at its
// own row. Were that row removed, the search would stop at KdfCostQuestion, and the comparison of
// the whole key in TextIn would still give no text instead of a wrong one.
constexpr auto kIndex = SortedByKey(kTable);
// The check compares neighbours only, so it has to be applied to kIndex: in kTable two equal keys
// could stand far apart and pass unnoticed. It looks at keys alone; different keys may share a
// text.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// The array converts to a span of pointer and length, so no rows are copied by the call. The views
// inside point at string literals, so a text that TextIn returns also stays valid after the span
// is gone.
std::span<const TMessageEntry> DanishMessageTexts() {
    return kIndex;
}
