/*
 * Supplies the Danish wording for messages about writing archives, including progress lines,
 * format size limits, segment problems and the reasons for not adding a file. Each key is tied to
 * one text, a rule the compiler enforces after it has sorted the entries. The accessor then gives
 * read access to the sorted list, which is fixed before the program starts, so there is nothing to
 * initialize or release.
 */
#include "engine/messages/MessageTable.h"

namespace {

// Noun fragments carry their own article because it depends on gender: "en socket" but "et
// symbolsk link". NotARegularFile therefore ends in "men %s" with no article, and ASocket gives
// "ikke en almindelig fil, men en socket". Quotes inside a text are escaped as \", since a bare
// one would end the literal. Long texts are adjacent literals joined without a separator, so the
// space at the end of a piece is part of the sentence: without it "i " and "dette" would run
// together.
constexpr TMessageEntry kTable[] = {
    {"CouldNotCompressBlock", "Blokken kunne ikke komprimeres"},
    {"DeleteFileEventNeeded",
     "Du skal definere hændelsen OnDeleteFile for at filtrere de filer, der skal slettes."},
    {"CouldNotRenameArchive", "Arkivet kunne ikke omdøbes fra \"%s\" til \"%s\""},
    {"InsertNewDisk", "Indsæt en ny disk til segment nr. %d i drev %s"},
    {"SelectNewPlace", "Vælg en ny placering til lagring af segment nr. %d af arkivet %s"},
    {"NotEnoughFreeSpaceOn", "Der er ikke nok ledig plads på drev %s"},
    {"UnableToDeleteFiles", "Der kan ikke slettes filer fra et segmenteret arkiv"},
    {"ConfirmFileDeletion", "Drev %s indeholder filer. Vil du slette dem?"},
    {"MaxSegmentSizeTooSmall",
     "Den maksimale størrelse af et segment er for lille (egenskaben MaxSegmentSize)"},
    {"CantPerformThisOp", "Denne handling kan ikke udføres på et segmenteret arkiv"},
    {"AddingFile", "Tilføjer %s (%.0n)"},
    {"DeletingFiles", "Sletter filer..."},
    {"DeleteFile", "Slet filen %s"},
    {"MakingSFXArchive", "Opretter et SFX-arkiv..."},
    {"CompressingSolidArchive", "Komprimerer solidt arkiv"},
    {"CopyingArchive", "Kopierer arkivet..."},
    {"CouldNotCopyArchive", "Arkivet kunne ikke kopieres"},
    {"UpdatingFile", "Opdaterer %s (%.0n)"},
    {"ReplacingFile", "Erstatter %s (%.0n)"},
    {"CantDeleteInExtStr", "Der kan ikke slettes filer i en ekstern strøm"},
    {"FileTooLarge", "%s er 2 GiB eller mere, mere end et arkiv i format 1 kan rumme; et arkiv i "
                     "format 2 (--format 2) kan rumme den"},
    {"SegmentAtFormatLimit", "en arkivfil i format 1 rummer højst 2 GiB: arkivet fortsætter i "
                             "dette nye segment, og der kan ikke slettes elementer fra et "
                             "segmenteret arkiv; format 2 (--format 2) har ingen sådan grænse"},
    {"ChangedWhileRead", "ændret, mens den blev læst"},
    {"ShrankWhileRead", "ændret, mens den blev læst: den blev kortere, og den manglende slutning "
                        "blev gemt som nuller"},
    {"LinkChangedBeforeRead", "et symbolsk link, der ændrede sig, før det kunne læses; ikke gemt"},
    {"NameTakenInRun", "ikke tilføjet: en anden fil fra denne kørsel er allerede gemt som \"%s\""},
    {"ReplaceInSegments", "ikke tilføjet: den ville erstatte sin gemte indgang, og indgange kan "
                          "ikke fjernes fra et arkiv delt i segmenter"},
    {"RemovedBeforeRead", "%s; den blev fjernet, før den kunne læses"},
    {"NotAdded", "ikke tilføjet: %s"},
    {"Stopped", "stoppet"},
    {"ArchiveAsBeforeReplacing",
     "%s; arkivet er, som det var før de filer, der ville have erstattet gemte indgange"},
    {"ReplaceNeedsCopy", "ikke tilføjet: at erstatte den gemte indgang kræver en ny kopi af "
                         "arkivet i \"%s\", hvor der ikke kan skrives: %s"},
    {"LinkLeadsNowhere", "det symbolske link til \"%s\" fører ingen steder hen (%s)"},
    {"LinkNotStored", "symbolsk link til \"%s\": %s; ikke gemt"},
    {"LinkToFolderNotFollowed", "symbolsk link til \"%s\", en mappe: ikke fulgt, ikke gemt"},
    {"LinkToOtherNotStored", "symbolsk link til \"%s\", %s: ikke gemt (kun filer gemmes)"},
    {"SpecialNotStored", "%s: ikke gemt (kun filer og mapper gemmes)"},
    {"NotARegularFile", "ikke en almindelig fil, men %s"},
    {"ANamedPipe", "en navngivet pipe"},
    {"ASocket", "en socket"},
    {"ACharacterDevice", "en tegnenhed"},
    {"ABlockDevice", "en blokenhed"},
    {"ASymbolicLink", "et symbolsk link"},
    {"AFolder", "en mappe"},
    {"ASpecialFile", "en specialfil"},
    {"RenamingFile", "omdøbning af \"%s\" til \"%s\""},
    {"CopyingFile", "kopiering af \"%s\" til \"%s\""},
    {"LockingFile", "låsning af \"%s\""},
    {"NotASegmentOfThis",
     "der findes en fil med det navn, og den er ikke et segment af dette arkiv"},
    {"RemovingOldSegment", "under fjernelse af det gamle segment der"},
    {"NextWriterCompletes", "den næste skrivning til arkivet fuldfører det"},
    {"ArchiveAsItWas", "det er, som det var"},
    {"NewArchiveRemoved", "det nye arkiv blev fjernet"},
    {"ArchiveClosed", "arkivet er lukket"},
    {"SegmentedKeyWeaker", "nøglen til dette segmenterede arkiv udledes som dets hoved siger, med "
                           "%.0n MiB og %d gennemløb, svagere end nye arkiver får"},
    {"SegmentedKeyEmptySalt",
     "nøglen til dette segmenterede arkiv udledes som dets hoved siger, med %.0n MiB, %d gennemløb "
     "og et tomt salt, svagere end nye arkiver får"},
    {"SegmentNotTagged",
     "det har måske intet mærke og kunne ikke få et (%s): uden nøglen kan posterne i de segmenter, "
     "der blev skrevet før den første krypterede post, fra dette og frem, ændres eller fjernes"},
    {"SegmentOnOtherDisk", "det ligger på en anden disk"},
    {"SegmentNotFoundThere", "det findes ikke der"},
};

// Taking the whole array lets its length be known to the compiler, so no entry count has to be
// kept up to date by hand. The result is separate from kTable, which keeps the order in which it
// was written.
constexpr auto kIndex = SortedByKey(kTable);
// Evaluated only by the compiler and costs nothing at run time. A second entry for an existing
// key, say another AddingFile, is refused even if both texts are identical.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// The only name here meant for use from other files; the two arrays have internal linkage and are
// reached through this view.
std::span<const TMessageEntry> DanishWritingTexts() {
    // Each call yields a view of the same entries, so results from separate calls can be used side
    // by side, and keeping one does not keep a copy alive.
    return kIndex;
}
