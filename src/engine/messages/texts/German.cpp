/*
 * Supplies the German message texts, keyed like the English ones and returned in key order. The
 * compiler does the work: it turns kTable into the sorted kIndex, checks the result for repeated
 * keys and stores it as constant data. GermanMessageTexts then merely exposes that data as a span.
 * Changing a text means editing kTable alone, since both later steps follow from it at the next
 * build.
 */
#include "engine/messages/MessageTable.h"

namespace {

// The closing mark “ is a character of its own and not the ASCII quote, so it needs no backslash;
// a plain " typed in its place would end the literal early. KdfCost says "Durchgängen" because its
// wording fits after "mit" in KdfCostRefused and KdfCostQuestion, while KdfOwnCost says
// "Durchgänge" to stand by itself. With 256 and 3 they read "256 MiB und 3 Durchgängen" and "256
// MiB, 3 Durchgänge", so the two are not interchangeable. The password prompts say "Passwort",
// whereas the seal and derivation messages say "Schlüssel".
constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Ungültige Signatur: Die Datei „%s“ ist kein gültiges Archiv"},
    {"FileNameNeeded", "„Archiver“ benötigt die Eigenschaft „FileName“"},
    {"SystemMessage", "Systemmeldung"},
    {"AcceptArchiveFailed", "Dieses Archiv kann nicht verwendet werden"},
    {"EnterCryptKey", "Geben Sie das Passwort zum Verschlüsseln ein:"},
    {"EnterDecryptKey", "Geben Sie das Passwort zum Entschlüsseln ein:"},
    {"KeyTooShort", "Das Passwort ist zu kurz. Es muß aus mindestens %d Zeichen bestehen."},
    {"KeyTooLong", "Das Passwort ist zu lang. Es darf aus höchstens %d Zeichen bestehen."},
    {"ArchiveKeyNeeded",
     "Das Archiv ist als Ganzes verschlüsselt: ohne sein Passwort kann es nicht geöffnet werden"},
    {"BadCRC", "CRC-Fehler: Die im Archiv gespeicherten Daten sind beschädigt"},
    {"BadKey", "Die Datei konnte nicht entschlüsselt werden. Sie haben ein falsches Passwort "
               "eingegeben"},
    {"ArchiveTooLarge", "Das Archiv würde größer als 2 GiB, mehr als Format 1 adressieren kann; "
                        "Format 2 (--format 2) hat diese Grenze nicht"},
    {"SizeBeyondFormat1",
     "Eine Größe oder ein Versatz ist zu groß für Format 1 (2 GiB); Format 2 fasst ihn"},
    {"HeaderSealDamaged",
     "beschädigter Archivkopf bei Byte %.0n: sein Siegel lässt sich nicht öffnen (geändert, "
     "abgeschnitten oder nicht mit diesem Schlüssel geschrieben)"},
    {"DirectoryChanged",
     "die Einträge von Segment %d von %s sind nicht die, die sein Schlüssel geschrieben hat: ein "
     "Eintrag wurde ohne ihn hinzugefügt, entfernt oder geändert"},
    {"KdfCost", "%.0n MiB und %d Durchgängen"},
    {"KdfLimit", "%.0n MiB"},
    {"KdfOwnCost", "%.0n MiB, %d Durchgänge"},
    {"KdfCostRefused",
     "der Schlüssel dieses Archivs wird mit %s abgeleitet, mehr als ohne Nachfrage erlaubt (%s)"},
    {"KdfCostQuestion",
     "Der Schlüssel dieses Archivs wird mit %s abgeleitet, mehr als neue Archive verwenden (%s): "
     "das kann lange dauern und viel Speicher brauchen. Ableiten?"},
    {"RenamingCompleted", "„%s“ in „%s“ umbenannt: das Archiv, das ein unterbrochener Lauf "
                          "geschrieben hat, ist jetzt vollständig"},
    {"CannotWriteFile", "„%s“ kann nicht geschrieben werden"},
    {"SizeAndDate", "%.0n Bytes  %s"},
    {"ConfirmCryptKey", "Bestätigen Sie das Passwort zum Verschlüsseln:"},
    {"KeyNotConfirmed", "Das Passwort konnte nicht bestätigt werden. Geben Sie es erneut ein."},
    {"ArchiveIsReadOnly", "Das Archiv ist schreibgeschützt"},
    {"ArchiveInUse", "Das Archiv wird von einem anderen Programm verwendet; versuchen Sie es "
                     "erneut, wenn es fertig ist"},
    {"RemovedLeftover", "\"%s\", von einem unterbrochenen Lauf zurückgelassen, wurde entfernt"},
    {"NewKeyStarts", "%s: das Archiv enthält keinen verschlüsselten Eintrag, an dem der Schlüssel "
                     "zu prüfen wäre; der jetzt angegebene Schlüssel ist ab jetzt sein Schlüssel"},
    {"CanNotCreateArchive", "Diese Komponente kann kein Archiv erstellen"},
    {"CannotCreateDir", "Das Verzeichnis kann nicht erstellt werden"},
    {"SelectADirectory", "Wählen Sie ein Verzeichnis:"},
    {"Ok", "OK"},
    {"Cancel", "Abbrechen"},
    {"Information", "Information"},
    {"Warning", "Warnung"},
    {"Confirmation", "Bestätigung"},
    {"Error", "Fehler"},
    {"CanNotBuildTempFileName", "Es kann kein temporärer Dateiname erzeugt werden"},
    {"Yes", "&Ja"},
    {"YesToAll", "Ja für &alle"},
    {"No", "&Nein"},
    {"AFile", "Datei"},
    {"CanContinue", "Möchten Sie fortfahren?"},
    {"UnknownVersion", "Unbekannte Version"},
    {"UnknownCodec", "Unbekanntes Kompressionsverfahren: eine neuere Version wird benötigt"},
    {"CannotCreateFile", "%s kann nicht erstellt werden"},
    {"CannotOpenFile", "%s kann nicht geöffnet werden"},
    {"ArchiverBusy", "Die Komponente %s ist beschäftigt. Brechen Sie den aktuellen Vorgang ab "
                     "und versuchen Sie es erneut"},
    {"CantUseSolidArchiveWithExternalStream",
     "Ein solides Archiv kann nicht mit einem externen Stream verwendet werden"},
    {"CouldNotUncompressBlock", "Der Block konnte nicht dekomprimiert werden"},
    {"NeedExtractPath", "Zum Entpacken wird ein Pfad benötigt (Eigenschaft ExtractPath)"},
    {"InsertDisk", "Legen Sie den Datenträger für Segment #%d in Laufwerk %s ein"},
    {"LocateSegment", "Suchen Sie Segment #%d des Archivs %s"},
    {"WrongSegment", "Dies war nicht Segment #%d des Archivs %s!"},
    {"InsertLastSegment", "Legen Sie den Datenträger mit dem letzten Segment in Laufwerk %s ein"},
    {"LocateLastSegment", "Suchen Sie das letzte Segment des Archivs %s"},
    {"WrongLastSegment", "Dies ist nicht das letzte Segment!"},
    {"WrongNextSegment", "Dieses Segment ist nicht das nächste in der Reihenfolge"},
    {"ReplaceFile", "Datei ersetzen:"},
    {"WithFile", "Durch Datei:"},
    {"ConfirmFileOverwrite", "Überschreiben der Datei bestätigen"},
    {"ExtractingFile", "Entpacke %s (%d)"},
    {"LoadingArchiveContnent", "Archivinhalt wird geladen..."},
    {"UncompressingSolidArchive", "Solides Archiv wird dekomprimiert..."},
    {"CheckingFile", "Prüfe %s (%d)"},
    {"EntryRecordDamaged",
     "beschädigter Eintrag bei Byte %.0n: der Rest des Archivs kann nicht gelesen werden"},
    {"ArchiveEndsEarly", "das Archiv endet vorzeitig, nach %.0n seiner %.0n Bytes"},
    {"SocketNotExtracted",
     "nicht entpackt: ein Socket wird von dem Programm angelegt, das an ihm lauscht"},
    {"CharacterDeviceNotExtracted",
     "nicht entpackt: ein Eintrag für ein zeichenorientiertes Gerät enthält keine Gerätenummer"},
    {"BlockDeviceNotExtracted",
     "nicht entpackt: ein Eintrag für ein blockorientiertes Gerät enthält keine Gerätenummer"},
    {"LinkReplacedByFile",
     "hier stand eine symbolische Verknüpfung; durch die entpackte Datei ersetzt"},
    {"LinkLeadsOutside",
     "symbolische Verknüpfung auf „%s“ nicht entpackt: sie führt aus dem Zielordner hinaus"},
    {"LinkRemovedLeadsOutside", "symbolische Verknüpfung auf „%s“ entfernt: mit den anderen "
                                "entpackten Verknüpfungen führt sie aus dem Zielordner hinaus"},
    {"PermissionsNotSet", "seine Zugriffsrechte konnten nicht gesetzt werden: %s"},
    {"FileInTheWayOfFolder", "nicht entpackt: wo der Ordner %s hingehört, steht eine Datei"},
    {"LinkInTheWayOfFolder",
     "nicht entpackt: wo der Ordner %s hingehört, steht eine symbolische Verknüpfung"},
    {"LinkReplacedByFolder",
     "wo ein Ordner hingehört, stand eine symbolische Verknüpfung; durch den Ordner ersetzt"},
    {"EntryNotEncrypted", "im Archiv nicht verschlüsselt, dessen andere Einträge es sind"},
    {"DataPastEnd",
     "%.0n Bytes nach dem Ende der Einträge (Byte %.0n) werden nicht gelesen: von einem "
     "abgebrochenen Hinzufügen zurückgelassen, oder der Archivkopf wurde zurückgesetzt"},
    {"OutputCannotGoBack", "Die Ausgabe kann nicht zurückgehen"},
    {"UnpackingInto", "beim Entpacken nach „%s“"},
};

// Reads kTable, so it has to come after it. The rows are whole entries, which means that a key and
// its text move together and the German wording cannot end up under another message. The order
// comes from the English keys, not from the German texts: "Abbrechen" is sorted as Cancel and
// "Überschreiben der Datei bestätigen" as ConfirmFileOverwrite. Rewording a message therefore
// never shifts its place.
constexpr auto kIndex = SortedByKey(kTable);
// Checks the sorted copy, where equal keys would stand side by side, and costs nothing at run
// time. The condition has to be a constant expression, which it can be only because kIndex is
// constexpr; making the table const and filling it at start-up would stop this line from
// compiling.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// Takes no argument and cannot report failure: there is no file to open and no language data to
// load, so a caller needs no fallback for this call itself. A key that a later search does not
// find is for the searching code to deal with.
std::span<const TMessageEntry> GermanMessageTexts() {
    // German often moves a placeholder to the front, as in "%s kann nicht geöffnet werden" for
    // CannotOpenFile. That is harmless with a single argument. Texts with several, such as
    // DirectoryChanged with its segment number followed by the archive name, keep the English
    // order, because the caller passes the same arguments whichever language this view belongs to.
    return kIndex;
}
