#include "engine/messages/MessageTable.h"

namespace {

constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Chybný podpis: soubor „%s“ není platný archiv"},
    {"FileNameNeeded", "„Archiver“ vyžaduje vlastnost „FileName“"},
    {"SystemMessage", "Systémová zpráva"},
    {"AcceptArchiveFailed", "Tento archiv nelze použít"},
    {"EnterCryptKey", "Zadejte šifrovací klíč:"},
    {"EnterDecryptKey", "Zadejte dešifrovací klíč:"},
    {"KeyTooShort", "Klíč je příliš krátký. Požadovaná délka je nejméně %d znaků."},
    {"KeyTooLong", "Klíč je příliš dlouhý. Povolená délka je nejvýše %d znaků."},
    {"ConfirmCryptKey", "Potvrďte šifrovací klíč:"},
    {"KeyNotConfirmed", "Klíč nebyl potvrzen. Zadejte jej znovu."},
    {"ArchiveIsReadOnly", "Archiv je jen pro čtení"},
    {"ArchiveInUse", "Archiv používá jiný program; zkuste to znovu, až skončí"},
    {"RemovedLeftover", "Odstraněn „%s“, který zůstal po přerušeném běhu"},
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
    {"BadCRC", "Chybný CRC: data uložená v archivu jsou poškozena"},
    {"BadKey", "Soubor nelze dešifrovat. Zadali jste chybný klíč"},
    {"ReplaceFile", "Nahradit soubor:"},
    {"WithFile", "Souborem:"},
    {"ConfirmFileOverwrite", "Potvrzení přepsání souboru"},
    {"ExtractingFile", "Rozbaluji %s (%d)"},
    {"LoadingArchiveContnent", "Načítám obsah archivu..."},
    {"UncompressingSolidArchive", "Dekomprimuji pevný archiv..."},
    {"CheckingFile", "Kontroluji %s (%d)"},
    {"CouldNotCompressBlock", "Blok nelze komprimovat"},
    {"DeleteFileEventNeeded", "Pro výběr souborů, které se mají odstranit, musíte definovat "
                              "událost OnDeleteFile."},
    {"CouldNotRenameArchive", "Archiv nelze přejmenovat z „%s“ na „%s“"},
    {"InsertNewDisk", "Vložte nový disk pro segment č. %d do jednotky %s"},
    {"SelectNewPlace", "Vyberte nové umístění pro uložení segmentu č. %d archivu %s"},
    {"NotEnoughFreeSpaceOn", "Na jednotce %s není dostatek volného místa"},
    {"UnableToDeleteFiles", "Ze segmentovaného archivu nelze odstranit soubory"},
    {"ConfirmFileDeletion", "Jednotka %s obsahuje soubory. Chcete je odstranit?"},
    {"MaxSegmentSizeTooSmall",
     "Maximální velikost segmentu je příliš malá (vlastnost MaxSegmentSize)"},
    {"CantPerformThisOp", "Tuto operaci nelze provést se segmentovaným archivem"},
    {"AddingFile", "Přidávám %s (%.0n)"},
    {"DeletingFiles", "Odstraňuji soubory..."},
    {"DeleteFile", "Odstranit soubor %s"},
    {"MakingSFXArchive", "Vytvářím archiv SFX..."},
    {"CompressingSolidArchive", "Komprimuji pevný archiv"},
    {"CopyingArchive", "Kopíruji archiv..."},
    {"CouldNotCopyArchive", "Archiv nelze zkopírovat"},
    {"UpdatingFile", "Aktualizuji %s (%.0n)"},
    {"ReplacingFile", "Nahrazuji %s (%.0n)"},
    {"CantDeleteInExtStr", "V externím proudu nelze odstraňovat soubory"},
    {"FileTooLarge", "%s má 2 GiB nebo více, víc, než pojme archiv ve formátu 1; archiv ve formátu "
                     "2 (--format 2) jej pojme"},
    {"ArchiveTooLarge", "Archiv by přesáhl 2 GiB, více než formát 1 dokáže adresovat; formát 2 "
                        "(--format 2) toto omezení nemá"},
    {"SegmentAtFormatLimit",
     "soubor archivu ve formátu 1 pojme nejvýše 2 GiB: archiv pokračuje v tomto novém segmentu a "
     "ze segmentovaného archivu nelze mazat položky; formát 2 (--format 2) toto omezení nemá"},
};

constexpr auto kIndex = SortedByKey(kTable);
static_assert(HasUniqueKeys(kIndex));

} // namespace

std::span<const TMessageEntry> CzechMessageTexts() {
    return kIndex;
}
