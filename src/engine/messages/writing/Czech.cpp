/*
 * Supplies the Czech wording for messages about writing archives: progress, segment handling,
 * files that changed while being read, and links or special files that were not stored. Some
 * entries are whole sentences, others are fragments worded to fit into another entry's
 * placeholder. The table is sorted by key and checked for repeated keys by the compiler, and the
 * accessor hands out the sorted result without copying it.
 */
#include "engine/messages/MessageTable.h"

namespace {

// Endings are chosen to suit what fills the placeholders. SpecialNotStored uses the neuter
// "neuloženo" because its %s may be a noun of any gender, such as "soket" or "pojmenovaná roura",
// while LinkNotStored has "neuložen" to agree with "odkaz". SegmentedKeyWeaker puts the count in
// the instrumental, so "průchody" is right for 3 as well as for 5. Stopped is lower case like the
// other fragments and can fill the leading %s of ArchiveAsBeforeReplacing.
constexpr TMessageEntry kTable[] = {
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
    {"SegmentAtFormatLimit",
     "soubor archivu ve formátu 1 pojme nejvýše 2 GiB: archiv pokračuje v tomto novém segmentu a "
     "ze segmentovaného archivu nelze mazat položky; formát 2 (--format 2) toto omezení nemá"},
    {"ChangedWhileRead", "změněn během čtení"},
    {"ShrankWhileRead", "změněn během čtení: zkrátil se a chybějící konec byl uložen jako nuly"},
    {"LinkChangedBeforeRead",
     "symbolický odkaz, který se změnil dříve, než jej bylo možné přečíst; neuložen"},
    {"NameTakenInRun", "nepřidán: jiný soubor této operace je již uložen jako „%s“"},
    {"ReplaceInSegments", "nepřidán: nahradil by svou uloženou položku a z archivu rozděleného na "
                          "segmenty nelze položky odstranit"},
    {"RemovedBeforeRead", "%s; byl odstraněn dříve, než jej bylo možné přečíst"},
    {"NotAdded", "nepřidán: %s"},
    {"Stopped", "zastaveno"},
    {"ArchiveAsBeforeReplacing",
     "%s; archiv je takový, jaký byl před soubory, které by nahradily uložené položky"},
    {"ReplaceNeedsCopy", "nepřidán: nahrazení uložené položky vyžaduje novou kopii archivu v „%s“, "
                         "kam nelze zapisovat: %s"},
    {"LinkLeadsNowhere", "symbolický odkaz na „%s“ nikam nevede (%s)"},
    {"LinkNotStored", "symbolický odkaz na „%s“: %s; neuložen"},
    {"LinkToFolderNotFollowed", "symbolický odkaz na „%s“, složku: nesledován, neuložen"},
    {"LinkToOtherNotStored", "symbolický odkaz na „%s“, %s: neuložen (ukládají se jen soubory)"},
    {"SpecialNotStored", "%s: neuloženo (ukládají se jen soubory a složky)"},
    {"NotARegularFile", "není běžný soubor, ale %s"},
    {"ANamedPipe", "pojmenovaná roura"},
    {"ASocket", "soket"},
    {"ACharacterDevice", "znakové zařízení"},
    {"ABlockDevice", "blokové zařízení"},
    {"ASymbolicLink", "symbolický odkaz"},
    {"AFolder", "složka"},
    {"ASpecialFile", "speciální soubor"},
    {"RenamingFile", "přejmenování „%s“ na „%s“"},
    {"CopyingFile", "kopírování „%s“ do „%s“"},
    {"LockingFile", "zamykání „%s“"},
    {"NotASegmentOfThis", "soubor toho jména existuje a není segmentem tohoto archivu"},
    {"RemovingOldSegment", "při odstraňování starého segmentu na tom místě"},
    {"NextWriterCompletes", "příští zápis do archivu jej dokončí"},
    {"ArchiveAsItWas", "zůstal, jak byl"},
    {"NewArchiveRemoved", "nový archiv byl odstraněn"},
    {"ArchiveClosed", "archiv je zavřený"},
    {"SegmentedKeyWeaker", "klíč tohoto děleného archivu se odvozuje podle jeho hlavičky, s %.0n "
                           "MiB a %d průchody, což je slabší než u nových archivů"},
    {"SegmentedKeyEmptySalt",
     "klíč tohoto děleného archivu se odvozuje podle jeho hlavičky, s %.0n MiB, %d průchody a "
     "prázdnou solí, což je slabší než u nových archivů"},
    {"SegmentNotTagged",
     "možná nemá značku a nepodařilo se mu ji dát (%s): bez klíče lze položky segmentů zapsaných "
     "před první šifrovanou položkou, od tohoto dál, změnit nebo vypustit"},
    {"SegmentOnOtherDisk", "je na jiném disku"},
    {"SegmentNotFoundThere", "tam nebyl nalezen"},
};

// The sort runs while compiling, which spares startup work and leaves no moment at which another
// file's static initializer could see the list unsorted. Entries above may therefore be grouped by
// subject.
constexpr auto kIndex = SortedByKey(kTable);
// Guards the rule of one text per key. It compares keys and not texts, so two keys may share the
// same wording, but a repeated key breaks the build.
static_assert(HasUniqueKeys(kIndex));

} // namespace

std::span<const TMessageEntry> CzechWritingTexts() {
    // Returning a view is sound because kIndex lives at namespace scope until the program ends.
    // The length comes from the array itself, so it follows the table when entries are added or
    // removed.
    return kIndex;
}
