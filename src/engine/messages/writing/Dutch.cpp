/*
 * Supplies the Dutch wording for messages about writing archives: adding and replacing files,
 * segments and their disks, links that are not followed, and the state an archive is left in after
 * a failure. Texts are kept apart from the code that fills their placeholders, so the two must
 * agree on the number, kind and order of values. The compiler sorts the pairs by key and refuses
 * duplicates, and one accessor exposes the result as a constant view.
 */
#include "engine/messages/MessageTable.h"

namespace {

// Word order may change as long as the values keep theirs. Dutch puts the verb after the object,
// so AddingFile starts with %s, yet the name still precedes the number: "a.txt" and 120 give
// "a.txt toevoegen (120)". ReplaceNeedsCopy takes the place first and the reason second; both are
// %s, so exchanging them would still format but mislead the reader. The %.0n form is not printf's,
// where n writes a count to memory instead of printing a number.
constexpr TMessageEntry kTable[] = {
    {"CouldNotCompressBlock", "Kan het blok niet comprimeren"},
    {"DeleteFileEventNeeded", "U moet de gebeurtenis OnDeleteFile definiëren om de te "
                              "verwijderen bestanden te filteren."},
    {"CouldNotRenameArchive", "Kan archief \"%s\" niet hernoemen naar \"%s\""},
    {"InsertNewDisk", "Plaats een nieuwe schijf voor segment #%d in station %s"},
    {"SelectNewPlace", "Selecteer een nieuwe locatie voor het opslaan van segment #%d van "
                       "archief %s"},
    {"NotEnoughFreeSpaceOn", "Er is onvoldoende vrije ruimte op station %s"},
    {"UnableToDeleteFiles", "Kan geen bestanden verwijderen uit een gesegmenteerd archief"},
    {"ConfirmFileDeletion", "Station %s bevat bestanden. Wilt u deze verwijderen?"},
    {"MaxSegmentSizeTooSmall",
     "De maximale grootte van een segment is te klein (eigenschap MaxSegmentSize)"},
    {"CantPerformThisOp", "Deze bewerking kan niet worden uitgevoerd op een gesegmenteerd archief"},
    {"AddingFile", "%s toevoegen (%.0n)"},
    {"DeletingFiles", "Bestanden verwijderen..."},
    {"DeleteFile", "Bestand %s verwijderen"},
    {"MakingSFXArchive", "SFX-archief maken..."},
    {"CompressingSolidArchive", "Solide archief comprimeren"},
    {"CopyingArchive", "Archief kopiëren..."},
    {"CouldNotCopyArchive", "Kan het archief niet kopiëren"},
    {"UpdatingFile", "%s bijwerken (%.0n)"},
    {"ReplacingFile", "%s vervangen (%.0n)"},
    {"CantDeleteInExtStr", "Kan geen bestanden verwijderen in een externe stream"},
    {"FileTooLarge", "%s is 2 GiB of groter, meer dan een archief in formaat 1 kan bevatten; een "
                     "archief in formaat 2 (--format 2) kan het bevatten"},
    {"SegmentAtFormatLimit",
     "een archiefbestand in formaat 1 bevat hoogstens 2 GiB: het archief gaat verder in dit nieuwe "
     "segment, en uit een gesegmenteerd archief kunnen geen items worden verwijderd; formaat 2 "
     "(--format 2) heeft die grens niet"},
    {"ChangedWhileRead", "gewijzigd terwijl het werd gelezen"},
    {"ShrankWhileRead", "gewijzigd terwijl het werd gelezen: het werd korter en het ontbrekende "
                        "einde is als nullen opgeslagen"},
    {"LinkChangedBeforeRead",
     "een symbolische koppeling die veranderde voordat ze kon worden gelezen; niet opgeslagen"},
    {"NameTakenInRun",
     "niet toegevoegd: een ander bestand van deze bewerking is al opgeslagen als \"%s\""},
    {"ReplaceInSegments", "niet toegevoegd: het zou zijn opgeslagen item vervangen, en uit een in "
                          "segmenten verdeeld archief kunnen geen items worden verwijderd"},
    {"RemovedBeforeRead", "%s; het werd verwijderd voordat het kon worden gelezen"},
    {"NotAdded", "niet toegevoegd: %s"},
    {"Stopped", "gestopt"},
    {"ArchiveAsBeforeReplacing",
     "%s; het archief is zoals het was vóór de bestanden die opgeslagen items zouden vervangen"},
    {"ReplaceNeedsCopy", "niet toegevoegd: het opgeslagen item vervangen vraagt een nieuwe kopie "
                         "van het archief in \"%s\", waar niet kan worden geschreven: %s"},
    {"LinkLeadsNowhere", "de symbolische koppeling naar \"%s\" leidt nergens heen (%s)"},
    {"LinkNotStored", "symbolische koppeling naar \"%s\": %s; niet opgeslagen"},
    {"LinkToFolderNotFollowed",
     "symbolische koppeling naar \"%s\", een map: niet gevolgd, niet opgeslagen"},
    {"LinkToOtherNotStored",
     "symbolische koppeling naar \"%s\", %s: niet opgeslagen (alleen bestanden worden dat)"},
    {"SpecialNotStored", "%s: niet opgeslagen (alleen bestanden en mappen worden dat)"},
    {"NotARegularFile", "geen gewoon bestand maar %s"},
    {"ANamedPipe", "een benoemde pipe"},
    {"ASocket", "een socket"},
    {"ACharacterDevice", "een tekenapparaat"},
    {"ABlockDevice", "een blokapparaat"},
    {"ASymbolicLink", "een symbolische koppeling"},
    {"AFolder", "een map"},
    {"ASpecialFile", "een speciaal bestand"},
    {"RenamingFile", "hernoemen van \"%s\" naar \"%s\""},
    {"CopyingFile", "kopiëren van \"%s\" naar \"%s\""},
    {"LockingFile", "vergrendelen van \"%s\""},
    {"NotASegmentOfThis",
     "er bestaat een bestand met die naam, en het is geen segment van dit archief"},
    {"RemovingOldSegment", "bij het verwijderen van het oude segment daar"},
    {"NextWriterCompletes", "de volgende schrijfbewerking op het archief maakt het af"},
    {"ArchiveAsItWas", "het is zoals het was"},
    {"NewArchiveRemoved", "het nieuwe archief is verwijderd"},
    {"ArchiveClosed", "het archief is gesloten"},
    {"SegmentedKeyWeaker", "de sleutel van dit gesegmenteerde archief wordt afgeleid zoals de kop "
                           "zegt, met %.0n MiB en %d rondes, zwakker dan bij nieuwe archieven"},
    {"SegmentedKeyEmptySalt",
     "de sleutel van dit gesegmenteerde archief wordt afgeleid zoals de kop zegt, met %.0n MiB, %d "
     "rondes en een leeg zout, zwakker dan bij nieuwe archieven"},
    {"SegmentNotTagged",
     "het heeft misschien geen label en kon er geen krijgen (%s): zonder de sleutel kunnen de "
     "items van de segmenten die vóór het eerste versleutelde item zijn geschreven, vanaf dit "
     "segment, worden gewijzigd of weggelaten"},
    {"SegmentOnOtherDisk", "het staat op een andere schijf"},
    {"SegmentNotFoundThere", "het is daar niet gevonden"},
};

// Being constexpr, this is complete before any code runs, so even static initializers in other
// files can read it through the accessor. A const object of class type could not be used in the
// assertion that follows.
constexpr auto kIndex = SortedByKey(kTable);
// Rejects a repeated key at build time, when the table can still be corrected, instead of leaving
// it open which of two texts a user would see. A placeholder that differs from the other languages
// is not detected here and has to be compared by hand.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// Has external linkage, unlike the arrays above, and a name of its own for the language, since
// such functions for several languages are linked into one program.
std::span<const TMessageEntry> DutchWritingTexts() {
    // The conversion to a span copies no entry and allocates nothing. It relies on kIndex having
    // static storage: moved into this function as an ordinary local, the array would be gone when
    // the caller reads it.
    return kIndex;
}
