/*
 * Supplies the French counterparts of the engine's message texts, under the same keys as the
 * English ones. Data passes through three stages: the hand-written kTable, the key-ordered kIndex
 * computed from it by the compiler, and the span that FrenchMessageTexts hands to its caller. A
 * duplicate key is caught between the second and third stage and breaks the build. All of it is
 * constant, so calls from several threads share no state that could change.
 */
#include "engine/messages/MessageTable.h"

namespace {

// Only the right-hand strings are translated; the keys stay in English because they name the
// message, not its wording. Long texts are split into adjacent literals that the compiler joins
// with nothing between them, so the space at a break has to be inside one of the pieces. In
// DirectoryChanged the first piece ends with a space and the next starts with a colon, which gives
// "a écrites : une entrée", with the space French puts before a colon. Lose it at another break
// and two words run together, as "le" and "format 2" would in ArchiveTooLarge.
constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Signature incorrecte : le fichier « %s » n'est pas une archive valide"},
    {"FileNameNeeded", "« Archiver » nécessite la propriété « FileName »"},
    {"SystemMessage", "Message système"},
    {"AcceptArchiveFailed", "Cette archive ne peut pas être utilisée"},
    {"EnterCryptKey", "Entrez la clé de cryptage :"},
    {"EnterDecryptKey", "Entrez la clé de décryptage :"},
    {"KeyTooShort", "La clé est trop courte. Elle doit contenir au moins %d caractères."},
    {"KeyTooLong", "La clé est trop longue. Elle doit contenir au plus %d caractères."},
    {"ArchiveKeyNeeded",
     "L'archive est chiffrée en entier : elle ne peut pas être ouverte sans sa clé"},
    {"BadCRC", "CRC incorrect : les données stockées dans l'archive sont corrompues"},
    {"BadKey", "Le fichier n'a pas pu être décrypté. Vous avez entré une clé incorrecte"},
    {"ArchiveTooLarge", "L'archive dépasserait 2 Gio, plus que le format 1 ne peut adresser ; le "
                        "format 2 (--format 2) n'a pas cette limite"},
    {"SizeBeyondFormat1",
     "Une taille ou un décalage est trop grand pour le format 1 (2 Gio) ; le format 2 le contient"},
    {"HeaderSealDamaged", "en-tête d'archive endommagé à l'octet %.0n : son sceau ne s'ouvre pas "
                          "(modifié, tronqué ou écrit avec une autre clé)"},
    {"DirectoryChanged", "les entrées du segment %d de %s ne sont pas celles que sa clé a écrites "
                         ": une entrée a été ajoutée, supprimée ou modifiée sans elle"},
    {"KdfCost", "%.0n Mio et %d passes"},
    {"KdfLimit", "%.0n Mio"},
    {"KdfOwnCost", "%.0n Mio, %d passes"},
    {"KdfCostRefused",
     "la clé de cette archive est dérivée avec %s, plus que ce qui est permis sans demander (%s)"},
    {"KdfCostQuestion",
     "La clé de cette archive est dérivée avec %s, plus que pour les nouvelles archives (%s) : la "
     "calculer peut prendre longtemps et beaucoup de mémoire. La calculer ?"},
    {"RenamingCompleted", "« %s » renommé en « %s » : l'archive écrite par une exécution "
                          "interrompue est maintenant complète"},
    {"CannotWriteFile", "Impossible d'écrire « %s »"},
    {"SizeAndDate", "%.0n octets  %s"},
    {"ConfirmCryptKey", "Confirmez la clé de cryptage :"},
    {"KeyNotConfirmed", "La clé n'a pas pu être confirmée. Entrez-la de nouveau."},
    {"ArchiveIsReadOnly", "L'archive est en lecture seule"},
    {"ArchiveInUse",
     "L'archive est utilisée par un autre programme ; réessayez quand il aura terminé"},
    {"RemovedLeftover", "\"%s\", laissé par une exécution interrompue, a été supprimé"},
    {"NewKeyStarts", "%s : l'archive ne contient aucune entrée chiffrée pour vérifier la clé ; la "
                     "clé donnée maintenant devient la sienne"},
    {"CanNotCreateArchive", "Ce composant ne peut pas créer d'archive"},
    {"CannotCreateDir", "Impossible de créer le répertoire"},
    {"SelectADirectory", "Sélectionnez un répertoire :"},
    {"Ok", "OK"},
    {"Cancel", "Annuler"},
    {"Information", "Information"},
    {"Warning", "Avertissement"},
    {"Confirmation", "Confirmation"},
    {"Error", "Erreur"},
    {"CanNotBuildTempFileName", "Impossible de construire un nom de fichier temporaire"},
    {"Yes", "&Oui"},
    {"YesToAll", "Oui pour &tous"},
    {"No", "&Non"},
    {"AFile", "Fichier"},
    {"CanContinue", "Voulez-vous continuer ?"},
    {"UnknownVersion", "Version inconnue"},
    {"UnknownCodec", "Méthode de compression inconnue : une version plus récente est nécessaire"},
    {"CannotCreateFile", "Impossible de créer %s"},
    {"CannotOpenFile", "Impossible d'ouvrir %s"},
    {"ArchiverBusy", "Le composant %s est occupé. Interrompez l'opération en cours et réessayez"},
    {"CantUseSolidArchiveWithExternalStream",
     "Impossible d'utiliser une archive solide avec un flux externe"},
    {"CouldNotUncompressBlock", "Impossible de décompresser le bloc"},
    {"NeedExtractPath", "Il me faut un chemin pour l'extraction (propriété ExtractPath)"},
    {"InsertDisk", "Insérez le disque du segment n° %d dans le lecteur %s"},
    {"LocateSegment", "Localisez le segment n° %d de l'archive %s"},
    {"WrongSegment", "Ce n'était pas le segment n° %d de l'archive %s !"},
    {"InsertLastSegment", "Insérez le disque contenant le dernier segment dans le lecteur %s"},
    {"LocateLastSegment", "Localisez le dernier segment de l'archive %s"},
    {"WrongLastSegment", "Ce n'est pas le dernier segment !"},
    {"WrongNextSegment", "Ce segment n'est pas le suivant dans la séquence"},
    {"ReplaceFile", "Remplacer le fichier :"},
    {"WithFile", "Par le fichier :"},
    {"ConfirmFileOverwrite", "Confirmer le remplacement du fichier"},
    {"ExtractingFile", "Extraction de %s (%d)"},
    {"LoadingArchiveContnent", "Chargement du contenu de l'archive..."},
    {"UncompressingSolidArchive", "Décompression de l'archive solide..."},
    {"CheckingFile", "Vérification de %s (%d)"},
    {"EntryRecordDamaged", "enregistrement d'entrée endommagé à l'octet %.0n : le reste de "
                           "l'archive ne peut pas être lu"},
    {"ArchiveEndsEarly", "l'archive s'arrête trop tôt, après %.0n de ses %.0n octets"},
    {"SocketNotExtracted", "non extrait : un socket est créé par le programme qui l'écoute"},
    {"CharacterDeviceNotExtracted", "non extrait : une entrée de périphérique caractère ne "
                                    "contient pas de numéro de périphérique"},
    {"BlockDeviceNotExtracted",
     "non extrait : une entrée de périphérique bloc ne contient pas de numéro de périphérique"},
    {"LinkReplacedByFile", "un lien symbolique se trouvait ici ; remplacé par le fichier extrait"},
    {"LinkLeadsOutside",
     "lien symbolique vers « %s » non extrait : il mène hors du dossier de destination"},
    {"LinkRemovedLeadsOutside", "lien symbolique vers « %s » supprimé : avec les autres liens "
                                "extraits, il mène hors du dossier de destination"},
    {"PermissionsNotSet", "ses droits n'ont pas pu être appliqués : %s"},
    {"FileInTheWayOfFolder", "non extrait : un fichier se trouve là où doit aller le dossier %s"},
    {"LinkInTheWayOfFolder",
     "non extrait : un lien symbolique se trouve là où doit aller le dossier %s"},
    {"LinkReplacedByFolder",
     "un lien symbolique se trouvait là où va un dossier ; remplacé par le dossier"},
    {"EntryNotEncrypted", "non chiffrée dans l'archive, dont les autres entrées le sont"},
    {"DataPastEnd", "%.0n octets après la fin des entrées (octet %.0n) ne sont pas lus : laissés "
                    "par un ajout interrompu, ou l'en-tête a été remis à un état antérieur"},
    {"OutputCannotGoBack", "La sortie ne peut pas revenir en arrière"},
    {"UnpackingInto", "en la décompressant dans « %s »"},
};

// Takes its length from kTable, whose own size is counted from the initialiser, so adding a
// message needs no number changed anywhere in this source. Accents and guillemets in the texts
// have no effect on the order, since the keys are compared and these are plain ASCII. The order
// has to be the same kind in each language, which is why the tables go through the same
// SortedByKey instead of being sorted by hand.
constexpr auto kIndex = SortedByKey(kTable);
// Guards against an entry pasted in twice, for example a second "KeyTooLong" left behind when
// adding a similar message. It does not read the texts, so it cannot tell that a translation has
// dropped a %s or turned %d and %s around: InsertDisk must keep the segment number first and the
// drive second, as in "segment n° %d dans le lecteur %s". Compare placeholders with the English
// entry by eye after each edit.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// Has the same signature as the functions for the other languages, so code that picks a language
// can treat their results alike. The element type is const: a caller can read the entries but
// cannot patch a text in place.
std::span<const TMessageEntry> FrenchMessageTexts() {
    // kIndex converts to the span without copying an entry. Returning a view is sound because
    // kIndex lives at namespace scope; a sorted table local to this function, unless static, would
    // be gone when the caller read it. The accented texts are narrow literals, so their bytes
    // depend on the character set the compiler is told to use, and whoever displays them has to
    // read them in that same encoding.
    return kIndex;
}
