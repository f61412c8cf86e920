/*
 * Supplies the German wording for the archive-writing messages, under the keys that the other
 * languages use as well. The entries are listed by subject in kTable, put into key order while
 * compiling, checked for repeated keys, and then exposed through one function as a read-only view.
 * A mistake in the key set of this language can thus stop the build, whereas the wording and its
 * holes are not checked here and need care when edited.
 */
#include "engine/messages/MessageTable.h"

namespace {

// German quotation marks are used inside the texts, and both the opening and the closing one
// differ from the ASCII quote, so they need no backslash; typing an ASCII quote in their place
// would end the literal. German word order often puts a verb part after a hole, as in "Füge %s
// hinzu (%.0n)", yet the holes keep the order of the English text. The noun phrases from
// ANamedPipe to ASpecialFile are in the nominative, to fit "sondern %s" in NotARegularFile: with
// ASocket it reads "keine gewöhnliche Datei, sondern ein Socket".
constexpr TMessageEntry kTable[] = {
    {"CouldNotCompressBlock", "Der Block konnte nicht komprimiert werden"},
    {"DeleteFileEventNeeded", "Sie müssen das Ereignis OnDeleteFile definieren, um die zu "
                              "löschenden Dateien zu filtern."},
    {"CouldNotRenameArchive", "Das Archiv konnte nicht von „%s“ in „%s“ umbenannt werden"},
    {"InsertNewDisk", "Legen Sie einen neuen Datenträger für Segment #%d in Laufwerk %s ein"},
    {"SelectNewPlace", "Wählen Sie einen neuen Speicherort für Segment #%d des Archivs %s"},
    {"NotEnoughFreeSpaceOn", "Auf Laufwerk %s ist nicht genügend freier Speicherplatz vorhanden"},
    {"UnableToDeleteFiles", "Aus einem segmentierten Archiv können keine Dateien gelöscht werden"},
    {"ConfirmFileDeletion", "Laufwerk %s enthält Dateien. Möchten Sie sie löschen?"},
    {"MaxSegmentSizeTooSmall",
     "Die maximale Größe eines Segments ist zu klein (Eigenschaft MaxSegmentSize)"},
    {"CantPerformThisOp", "Dieser Vorgang ist bei einem segmentierten Archiv nicht möglich"},
    {"AddingFile", "Füge %s hinzu (%.0n)"},
    {"DeletingFiles", "Dateien werden gelöscht..."},
    {"DeleteFile", "Datei %s löschen"},
    {"MakingSFXArchive", "SFX-Archiv wird erstellt..."},
    {"CompressingSolidArchive", "Solides Archiv wird komprimiert"},
    {"CopyingArchive", "Archiv wird kopiert..."},
    {"CouldNotCopyArchive", "Das Archiv konnte nicht kopiert werden"},
    {"UpdatingFile", "Aktualisiere %s (%.0n)"},
    {"ReplacingFile", "Ersetze %s (%.0n)"},
    {"CantDeleteInExtStr", "In einem externen Stream können keine Dateien gelöscht werden"},
    {"FileTooLarge", "%s ist 2 GiB oder größer, mehr als ein Archiv im Format 1 aufnimmt; ein "
                     "Archiv im Format 2 (--format 2) nimmt es auf"},
    {"SegmentAtFormatLimit",
     "eine Archivdatei im Format 1 fasst höchstens 2 GiB: das Archiv wird in diesem neuen Segment "
     "fortgesetzt, und aus einem segmentierten Archiv können keine Einträge gelöscht werden; "
     "Format 2 (--format 2) hat diese Grenze nicht"},
    {"ChangedWhileRead", "während des Lesens geändert"},
    {"ShrankWhileRead", "während des Lesens geändert: die Datei wurde kürzer, das fehlende Ende "
                        "wurde als Nullen gespeichert"},
    {"LinkChangedBeforeRead",
     "eine symbolische Verknüpfung, die sich vor dem Lesen geändert hat; nicht gespeichert"},
    {"NameTakenInRun",
     "nicht hinzugefügt: eine andere Datei dieses Laufs ist schon als „%s“ gespeichert"},
    {"ReplaceInSegments",
     "nicht hinzugefügt: sie würde ihren gespeicherten Eintrag ersetzen, und aus einem in Segmente "
     "geteilten Archiv können keine Einträge entfernt werden"},
    {"RemovedBeforeRead", "%s; sie wurde entfernt, bevor sie gelesen werden konnte"},
    {"NotAdded", "nicht hinzugefügt: %s"},
    {"Stopped", "abgebrochen"},
    {"ArchiveAsBeforeReplacing",
     "%s; das Archiv ist so, wie es vor den Dateien war, die gespeicherte Einträge ersetzt hätten"},
    {"ReplaceNeedsCopy", "nicht hinzugefügt: ihren gespeicherten Eintrag zu ersetzen braucht eine "
                         "neue Kopie des Archivs in „%s“, wo nicht geschrieben werden kann: %s"},
    {"LinkLeadsNowhere", "die symbolische Verknüpfung auf „%s“ führt ins Leere (%s)"},
    {"LinkNotStored", "symbolische Verknüpfung auf „%s“: %s; nicht gespeichert"},
    {"LinkToFolderNotFollowed",
     "symbolische Verknüpfung auf „%s“, ein Ordner: nicht verfolgt, nicht gespeichert"},
    {"LinkToOtherNotStored",
     "symbolische Verknüpfung auf „%s“, %s: nicht gespeichert (nur Dateien werden es)"},
    {"SpecialNotStored", "%s: nicht gespeichert (nur Dateien und Ordner werden es)"},
    {"NotARegularFile", "keine gewöhnliche Datei, sondern %s"},
    {"ANamedPipe", "eine benannte Pipe"},
    {"ASocket", "ein Socket"},
    {"ACharacterDevice", "ein zeichenorientiertes Gerät"},
    {"ABlockDevice", "ein blockorientiertes Gerät"},
    {"ASymbolicLink", "eine symbolische Verknüpfung"},
    {"AFolder", "ein Ordner"},
    {"ASpecialFile", "eine Spezialdatei"},
    {"RenamingFile", "Umbenennen von „%s“ in „%s“"},
    {"CopyingFile", "Kopieren von „%s“ nach „%s“"},
    {"LockingFile", "Sperren von „%s“"},
    {"NotASegmentOfThis", "eine Datei dieses Namens existiert und ist kein Segment dieses Archivs"},
    {"RemovingOldSegment", "beim Entfernen des alten Segments dort"},
    {"NextWriterCompletes", "der nächste Schreibvorgang am Archiv vervollständigt es"},
    {"ArchiveAsItWas", "es ist unverändert"},
    {"NewArchiveRemoved", "das neue Archiv wurde entfernt"},
    {"ArchiveClosed", "das Archiv ist geschlossen"},
    {"SegmentedKeyWeaker",
     "der Schlüssel dieses segmentierten Archivs wird so abgeleitet, wie sein Kopf es angibt, mit "
     "%.0n MiB und %d Durchgängen, schwächer als bei neuen Archiven"},
    {"SegmentedKeyEmptySalt",
     "der Schlüssel dieses segmentierten Archivs wird so abgeleitet, wie sein Kopf es angibt, mit "
     "%.0n MiB, %d Durchgängen und leerem Salt, schwächer als bei neuen Archiven"},
    {"SegmentNotTagged", "es hat vielleicht kein Etikett und konnte keines erhalten (%s): ohne den "
                         "Schlüssel können die Einträge der vor dem ersten verschlüsselten Eintrag "
                         "geschriebenen Segmente ab diesem geändert oder entfernt werden"},
    {"SegmentOnOtherDisk", "es liegt auf einem anderen Datenträger"},
    {"SegmentNotFoundThere", "es wurde dort nicht gefunden"},
};

// The sort runs in the compiler, so its cost is paid at build time and the program starts with the
// finished list. It also means that the keys and texts have to stay constant expressions; an entry
// computed at run time would not compile here.
constexpr auto kIndex = SortedByKey(kTable);
// The list given to this check is the sorted one, where equal keys stand side by side even if
// their entries are far apart in kTable. Two entries named ArchiveClosed, for instance, would
// break the build whether or not their texts agree.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// The one name here with external linkage. Its signature matches that of the other languages'
// functions, so a caller can treat the results alike whichever language it picks.
std::span<const TMessageEntry> GermanWritingTexts() {
    // Returns a view of the sorted list rather than of kTable; handing out kTable would also
    // compile, but would lose the key order without a warning.
    return kIndex;
}
