/*
 * Supplies the Italian message texts as constant data in key order, for use wherever the other
 * languages' lists can be used. Each message is written once in kTable; the sorted kIndex and the
 * check for repeated keys are both worked out by the compiler from that one place. At run time
 * ItalianMessageTexts just returns a view of the finished index. No state is kept between calls,
 * and the caller receives nothing it has to release.
 */
#include "engine/messages/MessageTable.h"

namespace {

// The ampersand in Yes, YesToAll and No marks the letter that serves as the button's shortcut,
// following the usual Windows convention. The three have to differ within the language because the
// buttons can stand together: here they are S in "&Sì", t in "Sì a &tutti" and N in "&No". Marking
// the S of the second as well would make one key mean two answers. Quotes inside a text are plain
// ASCII and so need a backslash, while apostrophes as in "L'archivio" need none.
constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Firma non valida: il file \"%s\" non è un archivio valido"},
    {"FileNameNeeded", "\"Archiver\" richiede la proprietà \"FileName\""},
    {"SystemMessage", "Messaggio di sistema"},
    {"AcceptArchiveFailed", "Questo archivio non può essere usato"},
    {"EnterCryptKey", "Inserire la chiave di cifratura:"},
    {"EnterDecryptKey", "Inserire la chiave di decifratura:"},
    {"KeyTooShort", "La chiave è troppo corta. Deve contenere almeno %d caratteri."},
    {"KeyTooLong", "La chiave è troppo lunga. Deve contenere al massimo %d caratteri."},
    {"ArchiveKeyNeeded",
     "L'archivio è cifrato per intero: non può essere aperto senza la sua chiave"},
    {"BadCRC", "CRC errato: i dati memorizzati nell'archivio sono danneggiati"},
    {"BadKey", "Impossibile decifrare il file. La chiave inserita è errata"},
    {"ArchiveTooLarge", "L'archivio supererebbe 2 GiB, più di quanto il formato 1 possa "
                        "indirizzare; il formato 2 (--format 2) non ha questo limite"},
    {"SizeBeyondFormat1", "Una dimensione o un offset è troppo grande per il formato 1 (2 GiB); il "
                          "formato 2 lo contiene"},
    {"HeaderSealDamaged", "intestazione dell'archivio danneggiata al byte %.0n: il suo sigillo non "
                          "si apre (modificata, troncata o non scritta con questa chiave)"},
    {"DirectoryChanged", "le voci del segmento %d di %s non sono quelle scritte dalla sua chiave: "
                         "una voce è stata aggiunta, rimossa o modificata senza di essa"},
    {"KdfCost", "%.0n MiB e %d passaggi"},
    {"KdfLimit", "%.0n MiB"},
    {"KdfOwnCost", "%.0n MiB, %d passaggi"},
    {"KdfCostRefused", "la chiave di questo archivio è derivata con %s, più di quanto consentito "
                       "senza chiedere (%s)"},
    {"KdfCostQuestion",
     "La chiave di questo archivio è derivata con %s, più di quanto usano i nuovi archivi (%s): "
     "derivarla può richiedere molto tempo e molta memoria. Derivarla?"},
    {"RenamingCompleted",
     "\"%s\" rinominato in \"%s\": l'archivio scritto da un'esecuzione interrotta ora è completo"},
    {"CannotWriteFile", "Impossibile scrivere \"%s\""},
    {"SizeAndDate", "%.0n byte  %s"},
    {"ConfirmCryptKey", "Confermare la chiave di cifratura:"},
    {"KeyNotConfirmed", "Non è stato possibile confermare la chiave. Inserirla di nuovo."},
    {"ArchiveIsReadOnly", "L'archivio è di sola lettura"},
    {"ArchiveInUse", "L'archivio è in uso da un altro programma; riprovare quando ha finito"},
    {"RemovedLeftover", "\"%s\", lasciato da un'esecuzione interrotta, è stato rimosso"},
    {"NewKeyStarts", "%s: l'archivio non contiene voci cifrate con cui verificare la chiave; la "
                     "chiave data ora è d'ora in poi la sua"},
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
    {"UnknownCodec", "Metodo di compressione sconosciuto: è necessaria una versione più recente"},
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
    {"ReplaceFile", "Sostituire il file:"},
    {"WithFile", "Con il file:"},
    {"ConfirmFileOverwrite", "Conferma sovrascrittura file"},
    {"ExtractingFile", "Estrazione di %s (%d)"},
    {"LoadingArchiveContnent", "Caricamento del contenuto dell'archivio..."},
    {"UncompressingSolidArchive", "Decompressione dell'archivio solido..."},
    {"CheckingFile", "Verifica di %s (%d)"},
    {"EntryRecordDamaged",
     "record di voce danneggiato al byte %.0n: il resto dell'archivio non può essere letto"},
    {"ArchiveEndsEarly", "l'archivio finisce prima del previsto, dopo %.0n dei suoi %.0n byte"},
    {"SocketNotExtracted",
     "non estratto: un socket viene creato dal programma che vi è in ascolto"},
    {"CharacterDeviceNotExtracted",
     "non estratto: una voce di dispositivo a caratteri non contiene il numero di dispositivo"},
    {"BlockDeviceNotExtracted",
     "non estratto: una voce di dispositivo a blocchi non contiene il numero di dispositivo"},
    {"LinkReplacedByFile", "qui c'era un collegamento simbolico; sostituito dal file estratto"},
    {"LinkLeadsOutside",
     "collegamento simbolico a \"%s\" non estratto: porta fuori dalla cartella di destinazione"},
    {"LinkRemovedLeadsOutside", "collegamento simbolico a \"%s\" rimosso: con gli altri "
                                "collegamenti estratti porta fuori dalla cartella di destinazione"},
    {"PermissionsNotSet", "non è stato possibile impostarne i permessi: %s"},
    {"FileInTheWayOfFolder", "non estratto: dove va la cartella %s c'è un file"},
    {"LinkInTheWayOfFolder", "non estratto: dove va la cartella %s c'è un collegamento simbolico"},
    {"LinkReplacedByFolder",
     "dove va una cartella c'era un collegamento simbolico; sostituito dalla cartella"},
    {"EntryNotEncrypted", "non cifrata nell'archivio, le cui altre voci lo sono"},
    {"DataPastEnd", "%.0n byte dopo la fine delle voci (byte %.0n) non vengono letti: lasciati da "
                    "un'aggiunta interrotta, oppure l'intestazione è stata riportata indietro"},
    {"OutputCannotGoBack", "L'output non può tornare indietro"},
    {"UnpackingInto", "decomprimendolo in \"%s\""},
};

// A separate constant, so the order of kTable can go on following the subject: key prompts near
// the top, segment messages together, extraction notes near the end. Keeping that order the same
// as in the other languages makes it easy to compare tables row by row, although the program does
// not depend on it. What does matter is that readers get this array, since kTable itself starts
// with BadSignature, followed by FileNameNeeded, and is not in key order.
constexpr auto kIndex = SortedByKey(kTable);
// Uniqueness is asked of keys, not of texts. "File" is the text of AFile in Italian and in
// English, and "OK" is the same in the five languages; neither is an error. If this assertion
// fails after an edit, look in kTable for two rows with the same left-hand string and remove or
// rename one, as kIndex holds nothing that is not written there.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// The only name in this source with external linkage. Renaming it or changing its return type
// affects whoever calls it, whereas kTable and kIndex can be reshaped freely as long as the result
// still converts to a span of const entries.
std::span<const TMessageEntry> ItalianMessageTexts() {
    // Many texts begin in lower case, such as "non estratto: ..." or UnpackingInto, because they
    // are worded as fragments and not as full sentences. They leave here exactly as written, with
    // placeholders unfilled and ampersands still in them. A caller has to supply the arguments
    // before showing a text like ExtractingFile, where "a.txt" and 5 would give "Estrazione di
    // a.txt (5)".
    return kIndex;
}
