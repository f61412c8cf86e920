#include "engine/messages/MessageTable.h"

namespace {

constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Firma non valida: il file \"%s\" non è un archivio valido"},
    {"FileNameNeeded", "\"Archiver\" richiede la proprietà \"FileName\""},
    {"SystemMessage", "Messaggio di sistema"},
    {"AcceptArchiveFailed", "Questo archivio non può essere usato"},
    {"EnterCryptKey", "Inserire la chiave di cifratura:"},
    {"EnterDecryptKey", "Inserire la chiave di decifratura:"},
    {"KeyTooShort", "La chiave è troppo corta. Deve contenere almeno %d caratteri."},
    {"KeyTooLong", "La chiave è troppo lunga. Deve contenere al massimo %d caratteri."},
    {"ConfirmCryptKey", "Confermare la chiave di cifratura:"},
    {"KeyNotConfirmed", "Non è stato possibile confermare la chiave. Inserirla di nuovo."},
    {"ArchiveIsReadOnly", "L'archivio è di sola lettura"},
    {"ArchiveInUse", "L'archivio è in uso da un altro programma; riprovare quando ha finito"},
    {"RemovedLeftover", "\"%s\", lasciato da un'esecuzione interrotta, è stato rimosso"},
    {"CanNotCreateArchive", "Questo componente non può creare un archivio"},
    {"CannotCreateDir", "Impossibile creare la directory"},
    {"SelectADirectory", "Selezionare una directory:"},
    {"Ok", "OK"},
    {"Cancel", "Annulla"},
    {"Information", "Informazione"},
    {"Warning", "Attenzione"},
    {"Confirmation", "Conferma"},
    {"Error", "Errore"},
    {"CanNotBuildTempFileName", "Impossibile generare un nome di file temporaneo"},
    {"Yes", "&Sì"},
    {"YesToAll", "Sì a &tutti"},
    {"No", "&No"},
    {"AFile", "File"},
    {"CanContinue", "Continuare?"},
    {"UnknownVersion", "Versione sconosciuta"},
    {"CannotCreateFile", "Impossibile creare %s"},
    {"CannotOpenFile", "Impossibile aprire %s"},
    {"ArchiverBusy", "Il componente %s è occupato. Interrompere l'operazione in corso e riprovare"},
    {"CantUseSolidArchiveWithExternalStream",
     "Impossibile usare un archivio solido con un flusso esterno"},
    {"CouldNotUncompressBlock", "Impossibile decomprimere il blocco"},
    {"NeedExtractPath", "È necessario un percorso per l'estrazione (proprietà ExtractPath)"},
    {"InsertDisk", "Inserire il disco del segmento n. %d nell'unità %s"},
    {"LocateSegment", "Individuare il segmento n. %d dell'archivio %s"},
    {"WrongSegment", "Questo non era il segmento n. %d dell'archivio %s!"},
    {"InsertLastSegment", "Inserire il disco contenente l'ultimo segmento nell'unità %s"},
    {"LocateLastSegment", "Individuare l'ultimo segmento dell'archivio %s"},
    {"WrongLastSegment", "Questo non è l'ultimo segmento!"},
    {"WrongNextSegment", "Questo segmento non è il successivo della sequenza"},
    {"BadCRC", "CRC errato: i dati memorizzati nell'archivio sono danneggiati"},
    {"BadKey", "Impossibile decifrare il file. La chiave inserita è errata"},
    {"ReplaceFile", "Sostituire il file:"},
    {"WithFile", "Con il file:"},
    {"ConfirmFileOverwrite", "Conferma sovrascrittura file"},
    {"ExtractingFile", "Estrazione di %s (%d)"},
    {"LoadingArchiveContnent", "Caricamento del contenuto dell'archivio..."},
    {"UncompressingSolidArchive", "Decompressione dell'archivio solido..."},
    {"CheckingFile", "Verifica di %s (%d)"},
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
    {"ArchiveTooLarge", "L'archivio supererebbe 2 GiB, più di quanto il formato 1 possa "
                        "indirizzare; il formato 2 (--format 2) non ha questo limite"},
    {"SegmentAtFormatLimit",
     "un file di archivio nel formato 1 contiene al massimo 2 GiB: l'archivio prosegue in questo "
     "nuovo segmento, e da un archivio segmentato non si possono eliminare voci; il formato 2 "
     "(--format 2) non ha questo limite"},
};

constexpr auto kIndex = SortedByKey(kTable);
static_assert(HasUniqueKeys(kIndex));

} // namespace

std::span<const TMessageEntry> ItalianMessageTexts() {
    return kIndex;
}
