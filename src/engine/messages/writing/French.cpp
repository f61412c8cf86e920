/*
 * Supplies the French wording for the archive-writing messages, under the same keys as the English
 * table. The texts go from kTable through a compile-time sort into kIndex, and callers get a
 * read-only view of that result, so nothing is built or allocated at run time. The table names
 * have internal linkage, which lets the other languages reuse them; putting two of these sources
 * into one translation unit would define kTable twice.
 */
#include "engine/messages/MessageTable.h"

namespace {

// A translation may reword freely but has to keep the holes of its key in the English order,
// because values are matched by position: SelectNewPlace takes the segment number, then the
// archive, so 2 and "a.zip" end in "le segment n° 2 de l'archive a.zip". Pronouns follow the noun
// meant: ArchiveAsItWas says "elle" for the archive, SegmentOnOtherDisk "il" for the segment, so
// changing either noun means changing texts that never name it. Long texts are adjacent literals
// that the compiler joins with nothing between, hence the space that ends each piece before the
// next.
constexpr TMessageEntry kTable[] = {
    {"CouldNotCompressBlock", "Impossible de compresser le bloc"},
    {"DeleteFileEventNeeded", "Vous devez définir l'événement OnDeleteFile afin de filtrer les "
                              "fichiers à supprimer."},
    {"CouldNotRenameArchive", "Impossible de renommer l'archive « %s » en « %s »"},
    {"InsertNewDisk", "Insérez un nouveau disque pour le segment n° %d dans le lecteur %s"},
    {"SelectNewPlace",
     "Choisissez un nouvel emplacement pour stocker le segment n° %d de l'archive %s"},
    {"NotEnoughFreeSpaceOn", "Il n'y a pas assez d'espace libre sur le lecteur %s"},
    {"UnableToDeleteFiles", "Impossible de supprimer des fichiers d'une archive segmentée"},
    {"ConfirmFileDeletion", "Le lecteur %s contient des fichiers. Voulez-vous les supprimer ?"},
    {"MaxSegmentSizeTooSmall",
     "La taille maximale d'un segment est trop petite (propriété MaxSegmentSize)"},
    {"CantPerformThisOp", "Impossible d'effectuer cette opération sur une archive segmentée"},
    {"AddingFile", "Ajout de %s (%.0n)"},
    {"DeletingFiles", "Suppression des fichiers..."},
    {"DeleteFile", "Supprimer le fichier %s"},
    {"MakingSFXArchive", "Création d'une archive SFX..."},
    {"CompressingSolidArchive", "Compression de l'archive solide"},
    {"CopyingArchive", "Copie de l'archive..."},
    {"CouldNotCopyArchive", "Impossible de copier l'archive"},
    {"UpdatingFile", "Mise à jour de %s (%.0n)"},
    {"ReplacingFile", "Remplacement de %s (%.0n)"},
    {"CantDeleteInExtStr", "Impossible de supprimer des fichiers dans un flux externe"},
    {"FileTooLarge", "%s fait 2 Gio ou plus, plus que ne contient une archive au format 1 ; une "
                     "archive au format 2 (--format 2) le contient"},
    {"SegmentAtFormatLimit",
     "un fichier d'archive au format 1 contient au plus 2 Gio : l'archive continue dans ce nouveau "
     "segment, et on ne peut pas supprimer d'entrées d'une archive segmentée ; le format 2 "
     "(--format 2) n'a pas cette limite"},
    {"ChangedWhileRead", "modifié pendant sa lecture"},
    {"ShrankWhileRead", "modifié pendant sa lecture : il a raccourci, et la fin manquante a été "
                        "enregistrée sous forme de zéros"},
    {"LinkChangedBeforeRead",
     "un lien symbolique modifié avant de pouvoir être lu ; non enregistré"},
    {"NameTakenInRun",
     "non ajouté : un autre fichier de cette opération est déjà enregistré sous « %s »"},
    {"ReplaceInSegments", "non ajouté : il remplacerait son entrée enregistrée, et on ne peut pas "
                          "supprimer d'entrées d'une archive découpée en segments"},
    {"RemovedBeforeRead", "%s ; il a été supprimé avant de pouvoir être lu"},
    {"NotAdded", "non ajouté : %s"},
    {"Stopped", "arrêté"},
    {"ArchiveAsBeforeReplacing", "%s ; l'archive est telle qu'elle était avant les fichiers qui "
                                 "auraient remplacé des entrées enregistrées"},
    {"ReplaceNeedsCopy", "non ajouté : remplacer son entrée enregistrée demande une nouvelle copie "
                         "de l'archive dans « %s », où l'on ne peut pas écrire : %s"},
    {"LinkLeadsNowhere", "le lien symbolique vers « %s » ne mène nulle part (%s)"},
    {"LinkNotStored", "lien symbolique vers « %s » : %s ; non enregistré"},
    {"LinkToFolderNotFollowed",
     "lien symbolique vers « %s », un dossier : non suivi, non enregistré"},
    {"LinkToOtherNotStored",
     "lien symbolique vers « %s », %s : non enregistré (seuls les fichiers le sont)"},
    {"SpecialNotStored", "%s : non enregistré (seuls les fichiers et les dossiers le sont)"},
    {"NotARegularFile", "pas un fichier ordinaire mais %s"},
    {"ANamedPipe", "un tube nommé"},
    {"ASocket", "un socket"},
    {"ACharacterDevice", "un périphérique caractère"},
    {"ABlockDevice", "un périphérique bloc"},
    {"ASymbolicLink", "un lien symbolique"},
    {"AFolder", "un dossier"},
    {"ASpecialFile", "un fichier spécial"},
    {"RenamingFile", "renommage de « %s » en « %s »"},
    {"CopyingFile", "copie de « %s » vers « %s »"},
    {"LockingFile", "verrouillage de « %s »"},
    {"NotASegmentOfThis",
     "un fichier de ce nom existe, et ce n'est pas un segment de cette archive"},
    {"RemovingOldSegment", "en supprimant l'ancien segment qui s'y trouve"},
    {"NextWriterCompletes", "la prochaine écriture de l'archive la complète"},
    {"ArchiveAsItWas", "elle est restée telle quelle"},
    {"NewArchiveRemoved", "la nouvelle archive a été supprimée"},
    {"ArchiveClosed", "l'archive est fermée"},
    {"SegmentedKeyWeaker",
     "la clé de cette archive segmentée est dérivée comme le dit son en-tête, avec %.0n Mio et %d "
     "passes, ce qui est plus faible que pour les nouvelles archives"},
    {"SegmentedKeyEmptySalt",
     "la clé de cette archive segmentée est dérivée comme le dit son en-tête, avec %.0n Mio, %d "
     "passes et un sel vide, ce qui est plus faible que pour les nouvelles archives"},
    {"SegmentNotTagged", "il n'a peut-être pas d'étiquette et n'a pas pu en recevoir une (%s) : "
                         "sans la clé, les entrées des segments écrits avant la première entrée "
                         "chiffrée, à partir de celui-ci, peuvent être modifiées ou supprimées"},
    {"SegmentOnOtherDisk", "il est sur un autre disque"},
    {"SegmentNotFoundThere", "il n'est pas trouvé à cet endroit"},
};

// Entries can be added to kTable at whatever place suits the reader, since the ordering by key is
// done here and not by hand. Code that relies on key order has to use this result, not kTable,
// whose order follows subject.
constexpr auto kIndex = SortedByKey(kTable);
// The comparison concerns keys, not texts, so two keys may share one French wording. A repeated
// key, which is easily left behind when an entry is copied as a pattern for a new one, fails at
// compile time rather than showing up as a wrong message.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// Takes no argument and changes no state, so it can be called repeatedly and from several threads
// at once; each call gives a view of the same entries.
std::span<const TMessageEntry> FrenchWritingTexts() {
    // Turning kIndex into a span hands over a pointer and a length, with the entries const.
    // Callers therefore have nothing to free and cannot alter a text for others.
    return kIndex;
}
