/*
 * Supplies the Czech texts for the core and reading keys, among them those on key derivation cost,
 * damaged headers and data past the end of the entries, for which the two Chinese tables have no
 * rows. The rows become a sorted constant during compilation, so nothing has to be built or locked
 * at run time. A lookup reaches them through CzechMessageTexts, whose address stands in the list
 * of tables at the position of Czech in Languages.def.
 */
#include "engine/messages/MessageTable.h"

namespace {

// Where two placeholders are of the same kind, only their order tells them apart. KdfCostRefused
// names the archive's own cost first and the permitted one second; KdfCostQuestion names the
// archive's cost, then that of new archives; RenamingCompleted names the old file, then the new
// one. Swapped, they would still format without complaint but say the opposite. %.0n stands where
// a byte count, a position or a size in MiB is shown; in C's printf, %n stores a count instead of
// printing one, so these texts need a formatter that reads it as a number.
constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Chybný podpis: soubor „%s“ není platný archiv"},
    {"FileNameNeeded", "„Archiver“ vyžaduje vlastnost „FileName“"},
    {"SystemMessage", "Systémová zpráva"},
    {"AcceptArchiveFailed", "Tento archiv nelze použít"},
    {"EnterCryptKey", "Zadejte šifrovací klíč:"},
    {"EnterDecryptKey", "Zadejte dešifrovací klíč:"},
    {"KeyTooShort", "Klíč je příliš krátký. Požadovaná délka je nejméně %d znaků."},
    {"KeyTooLong", "Klíč je příliš dlouhý. Povolená délka je nejvýše %d znaků."},
    {"ArchiveKeyNeeded", "Archiv je zašifrován celý: bez jeho klíče jej nelze otevřít"},
    {"BadCRC", "Chybný CRC: data uložená v archivu jsou poškozena"},
    {"BadKey", "Soubor nelze dešifrovat. Zadali jste chybný klíč"},
    {"ArchiveTooLarge", "Archiv by přesáhl 2 GiB, více než formát 1 dokáže adresovat; formát 2 "
                        "(--format 2) toto omezení nemá"},
    {"SizeBeyondFormat1",
     "Velikost nebo posun je pro formát 1 příliš velký (2 GiB); formát 2 jej pojme"},
    {"HeaderSealDamaged", "poškozená hlavička archivu na bajtu %.0n: její pečeť nelze otevřít "
                          "(změněna, zkrácena nebo nezapsána tímto klíčem)"},
    {"DirectoryChanged", "položky segmentu %d archivu %s nejsou ty, které zapsal jeho klíč: "
                         "položka byla bez něj přidána, odstraněna nebo změněna"},
    {"KdfCost", "%.0n MiB a %d průchodů"},
    {"KdfLimit", "%.0n MiB"},
    {"KdfOwnCost", "%.0n MiB, %d průchodů"},
    {"KdfCostRefused",
     "klíč tohoto archivu se odvozuje s náklady %s, více než je povoleno bez dotazu (%s)"},
    {"KdfCostQuestion", "Klíč tohoto archivu se odvozuje s náklady %s, více než používají nové "
                        "archivy (%s): odvození může trvat dlouho a zabrat mnoho paměti. Odvodit?"},
    {"RenamingCompleted",
     "„%s“ přejmenován na „%s“: archiv zapsaný přerušeným během je nyní úplný"},
    {"CannotWriteFile", "Nelze zapsat „%s“"},
    {"SizeAndDate", "%.0n bajtů  %s"},
    {"ConfirmCryptKey", "Potvrďte šifrovací klíč:"},
    {"KeyNotConfirmed", "Klíč nebyl potvrzen. Zadejte jej znovu."},
    {"ArchiveIsReadOnly", "Archiv je jen pro čtení"},
    {"ArchiveInUse", "Archiv používá jiný program; zkuste to znovu, až skončí"},
    {"RemovedLeftover", "Odstraněn „%s“, který zůstal po přerušeném běhu"},
    {"NewKeyStarts", "%s: archiv neobsahuje žádnou šifrovanou položku, podle níž by se klíč "
                     "ověřil; nyní zadaný klíč je od teď jeho klíčem"},
    {"CanNotCreateArchive", "Tato komponenta nemůže vytvořit archiv"},
    {"CannotCreateDir", "Nelze vytvořit adresář"},
    {"SelectADirectory", "Vyberte adresář:"},
    {"Ok", "OK"},
    {"Cancel", "Storno"},
    {"Information", "Informace"},
    {"Warning", "Varování"},
    {"Confirmation", "Potvrzení"},
    {"Error", "Chyba"},
    {"CanNotBuildTempFileName", "Nelze vytvořit název dočasného souboru"},
    {"Yes", "&Ano"},
    {"YesToAll", "Ano &všem"},
    {"No", "&Ne"},
    {"AFile", "Soubor"},
    {"CanContinue", "Chcete pokračovat?"},
    {"UnknownVersion", "Neznámá verze"},
    {"CannotCreateFile", "Nelze vytvořit %s"},
    {"CannotOpenFile", "Nelze otevřít %s"},
    {"ArchiverBusy",
     "Komponenta %s je zaneprázdněna. Přerušte probíhající operaci a zkuste to znovu"},
    {"CantUseSolidArchiveWithExternalStream", "Pevný archiv nelze použít s externím proudem"},
    {"CouldNotUncompressBlock", "Blok nelze dekomprimovat"},
    {"NeedExtractPath", "Pro rozbalení je nutné zadat cestu (vlastnost ExtractPath)"},
    {"InsertDisk", "Vložte disk se segmentem č. %d do jednotky %s"},
    {"LocateSegment", "Vyhledejte segment č. %d archivu %s"},
    {"WrongSegment", "Toto nebyl segment č. %d archivu %s!"},
    {"InsertLastSegment", "Vložte disk s posledním segmentem do jednotky %s"},
    {"LocateLastSegment", "Vyhledejte poslední segment archivu %s"},
    {"WrongLastSegment", "Toto není poslední segment!"},
    {"WrongNextSegment", "Tento segment není v pořadí další"},
    {"ReplaceFile", "Nahradit soubor:"},
    {"WithFile", "Souborem:"},
    {"ConfirmFileOverwrite", "Potvrzení přepsání souboru"},
    {"ExtractingFile", "Rozbaluji %s (%d)"},
    {"LoadingArchiveContnent", "Načítám obsah archivu..."},
    {"UncompressingSolidArchive", "Dekomprimuji pevný archiv..."},
    {"CheckingFile", "Kontroluji %s (%d)"},
    {"EntryRecordDamaged", "poškozený záznam položky na bajtu %.0n: zbytek archivu nelze přečíst"},
    {"ArchiveEndsEarly", "archiv končí předčasně, po %.0n z %.0n bajtů"},
    {"SocketNotExtracted", "nerozbaleno: soket vytváří program, který na něm naslouchá"},
    {"CharacterDeviceNotExtracted",
     "nerozbaleno: položka znakového zařízení neobsahuje číslo zařízení"},
    {"BlockDeviceNotExtracted",
     "nerozbaleno: položka blokového zařízení neobsahuje číslo zařízení"},
    {"LinkReplacedByFile", "zde byl symbolický odkaz; nahrazen rozbaleným souborem"},
    {"LinkLeadsOutside", "symbolický odkaz na „%s“ nerozbalen: vede mimo cílovou složku"},
    {"LinkRemovedLeadsOutside",
     "symbolický odkaz na „%s“ odstraněn: s ostatními rozbalenými odkazy vede mimo cílovou složku"},
    {"PermissionsNotSet", "jeho oprávnění nelze nastavit: %s"},
    {"FileInTheWayOfFolder", "nerozbaleno: tam, kam patří složka %s, je soubor"},
    {"LinkInTheWayOfFolder", "nerozbaleno: tam, kam patří složka %s, je symbolický odkaz"},
    {"LinkReplacedByFolder", "tam, kam patří složka, byl symbolický odkaz; nahrazen složkou"},
    {"EntryNotEncrypted", "v archivu nešifrováno, ačkoli ostatní položky ano"},
    {"DataPastEnd", "%.0n bajtů za koncem položek (bajt %.0n) se nečte: zůstaly po přerušeném "
                    "přidávání, nebo byla hlavička vrácena do dřívějšího stavu"},
    {"OutputCannotGoBack", "Výstup se nemůže vrátit zpět"},
    {"UnpackingInto", "při rozbalování do „%s“"},
};

// The array takes its length from kTable, so a new row needs no count changed. For TextIn the
// order of this copy is what matters: with fewer than 128 rows, a search settles on a candidate
// after at most seven key comparisons. UnknownCodec has no row here, so its search ends at
// UnknownVersion and returns nothing.
constexpr auto kIndex = SortedByKey(kTable);
// With a duplicate, lower_bound would reach just one of the two rows, and since the sort is not
// stable, which of them is not fixed. Stopping the build keeps an edit to the other row from being
// silently without effect.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// The name has to be the one that MESSAGE_LANGUAGE builds from the language's name in
// Languages.def plus MessageTexts. That is how the declaration and the entry in the list of tables
// find this definition; under another name the program would not link.
std::span<const TMessageEntry> CzechMessageTexts() {
    return kIndex;
}
