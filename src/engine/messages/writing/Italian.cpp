/*
 * Supplies the Italian wording for the archive-writing messages. Control is simple: the compiler
 * turns the hand-written kTable into the key-ordered kIndex and refuses repeated keys, and at run
 * time a single function hands out a view of the result. Nothing is modified after compilation, so
 * no locking or set-up call is needed before use. The keys equal those of the English table, and
 * that match is kept by hand.
 */
#include "engine/messages/MessageTable.h"

namespace {

// Names in the texts are set between escaped ASCII quotes, and the backslash has to stay, or the
// literal ends early. CouldNotRenameArchive takes the old name and then the new one: "a" and "b"
// give "da "a" a "b"", and swapping the holes would report the rename backwards, since both are %s
// and nothing would complain. The phrases from ANamedPipe on carry their own article, "un" or
// "una", because the texts that take them, such as "non un file normale ma %s", supply none.
constexpr TMessageEntry kTable[] = {
    {"CouldNotCompressBlock", "Impossibile comprimere il blocco"},
    {"DeleteFileEventNeeded",
     "È necessario definire l'evento OnDeleteFile per filtrare i file da eliminare."},
    {"CouldNotRenameArchive", "Impossibile rinominare l'archivio da \"%s\" a \"%s\""},
    {"InsertNewDisk", "Inserire un nuovo disco per il segmento n. %d nell'unità %s"},
    {"SelectNewPlace", "Selezionare una nuova posizione in cui memorizzare il segmento n. %d "
                       "dell'archivio %s"},
    {"NotEnoughFreeSpaceOn", "Spazio libero insufficiente sull'unità %s"},
    {"UnableToDeleteFiles", "Impossibile eliminare file da un archivio segmentato"},
    {"ConfirmFileDeletion", "L'unità %s contiene dei file. Eliminarli?"},
    {"MaxSegmentSizeTooSmall",
     "La dimensione massima di un segmento è troppo piccola (proprietà MaxSegmentSize)"},
    {"CantPerformThisOp", "Impossibile eseguire questa operazione su un archivio segmentato"},
    {"AddingFile", "Aggiunta di %s (%.0n)"},
    {"DeletingFiles", "Eliminazione dei file..."},
    {"DeleteFile", "Eliminare il file %s"},
    {"MakingSFXArchive", "Creazione di un archivio SFX..."},
    {"CompressingSolidArchive", "Compressione dell'archivio solido"},
    {"CopyingArchive", "Copia dell'archivio..."},
    {"CouldNotCopyArchive", "Impossibile copiare l'archivio"},
    {"UpdatingFile", "Aggiornamento di %s (%.0n)"},
    {"ReplacingFile", "Sostituzione di %s (%.0n)"},
    {"CantDeleteInExtStr", "Impossibile eliminare file in un flusso esterno"},
    {"FileTooLarge", "%s è di 2 GiB o più, più di quanto contiene un archivio nel formato 1; un "
                     "archivio nel formato 2 (--format 2) lo contiene"},
    {"SegmentAtFormatLimit",
     "un file di archivio nel formato 1 contiene al massimo 2 GiB: l'archivio prosegue in questo "
     "nuovo segmento, e da un archivio segmentato non si possono eliminare voci; il formato 2 "
     "(--format 2) non ha questo limite"},
    {"ChangedWhileRead", "modificato durante la lettura"},
    {"ShrankWhileRead", "modificato durante la lettura: si è accorciato e la fine mancante è stata "
                        "memorizzata come zeri"},
    {"LinkChangedBeforeRead",
     "un collegamento simbolico cambiato prima di poter essere letto; non memorizzato"},
    {"NameTakenInRun",
     "non aggiunto: un altro file di questa operazione è già memorizzato come \"%s\""},
    {"ReplaceInSegments", "non aggiunto: sostituirebbe la sua voce memorizzata, e da un archivio "
                          "diviso in segmenti non si possono rimuovere voci"},
    {"RemovedBeforeRead", "%s; è stato rimosso prima di poter essere letto"},
    {"NotAdded", "non aggiunto: %s"},
    {"Stopped", "interrotto"},
    {"ArchiveAsBeforeReplacing",
     "%s; l'archivio è com'era prima dei file che avrebbero sostituito voci memorizzate"},
    {"ReplaceNeedsCopy", "non aggiunto: sostituire la sua voce memorizzata richiede una nuova "
                         "copia dell'archivio in \"%s\", dove non si può scrivere: %s"},
    {"LinkLeadsNowhere", "il collegamento simbolico a \"%s\" non porta da nessuna parte (%s)"},
    {"LinkNotStored", "collegamento simbolico a \"%s\": %s; non memorizzato"},
    {"LinkToFolderNotFollowed",
     "collegamento simbolico a \"%s\", una cartella: non seguito, non memorizzato"},
    {"LinkToOtherNotStored",
     "collegamento simbolico a \"%s\", %s: non memorizzato (lo sono solo i file)"},
    {"SpecialNotStored", "%s: non memorizzato (lo sono solo file e cartelle)"},
    {"NotARegularFile", "non un file normale ma %s"},
    {"ANamedPipe", "una pipe con nome"},
    {"ASocket", "un socket"},
    {"ACharacterDevice", "un dispositivo a caratteri"},
    {"ABlockDevice", "un dispositivo a blocchi"},
    {"ASymbolicLink", "un collegamento simbolico"},
    {"AFolder", "una cartella"},
    {"ASpecialFile", "un file speciale"},
    {"RenamingFile", "rinomina di \"%s\" in \"%s\""},
    {"CopyingFile", "copia di \"%s\" in \"%s\""},
    {"LockingFile", "blocco di \"%s\""},
    {"NotASegmentOfThis", "esiste un file con quel nome, e non è un segmento di questo archivio"},
    {"RemovingOldSegment", "rimuovendo il vecchio segmento presente"},
    {"NextWriterCompletes", "la prossima scrittura dell'archivio lo completa"},
    {"ArchiveAsItWas", "è rimasto com'era"},
    {"NewArchiveRemoved", "il nuovo archivio è stato rimosso"},
    {"ArchiveClosed", "l'archivio è chiuso"},
    {"SegmentedKeyWeaker",
     "la chiave di questo archivio segmentato è derivata come dice la sua intestazione, con %.0n "
     "MiB e %d passaggi, più debole di quella dei nuovi archivi"},
    {"SegmentedKeyEmptySalt",
     "la chiave di questo archivio segmentato è derivata come dice la sua intestazione, con %.0n "
     "MiB, %d passaggi e un sale vuoto, più debole di quella dei nuovi archivi"},
    {"SegmentNotTagged", "potrebbe non avere un'etichetta e non è stato possibile dargliene una "
                         "(%s): senza la chiave, le voci dei segmenti scritti prima della prima "
                         "voce cifrata, da questo in poi, possono essere cambiate o tolte"},
    {"SegmentOnOtherDisk", "è su un altro disco"},
    {"SegmentNotFoundThere", "non si trova lì"},
};

// The type is left to auto, so it follows whatever the sort yields for this number of entries;
// adding or removing a line in kTable needs no count to be updated here or elsewhere in these
// lines.
constexpr auto kIndex = SortedByKey(kTable);
// Because kIndex is a constant expression, uniqueness can be decided by the compiler, and no
// run-time check is needed. It says nothing about texts: an entry with an empty or untranslated
// text would still pass.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// Gives the complete list rather than one message; finding the text for a key and filling in its
// holes is left to the caller.
std::span<const TMessageEntry> ItalianWritingTexts() {
    // Pointers into the returned view may be kept for as long as the program runs, because kIndex
    // is neither rebuilt nor changed after compilation.
    return kIndex;
}
