#include "engine/messages/MessageTable.h"

namespace {

constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Signature incorrecte : le fichier « %s » n'est pas une archive valide"},
    {"FileNameNeeded", "« Archiver » nécessite la propriété « FileName »"},
    {"SystemMessage", "Message système"},
    {"AcceptArchiveFailed", "Cette archive ne peut pas être utilisée"},
    {"EnterCryptKey", "Entrez la clé de cryptage :"},
    {"EnterDecryptKey", "Entrez la clé de décryptage :"},
    {"KeyTooShort", "La clé est trop courte. Elle doit contenir au moins %d caractères."},
    {"KeyTooLong", "La clé est trop longue. Elle doit contenir au plus %d caractères."},
    {"ConfirmCryptKey", "Confirmez la clé de cryptage :"},
    {"KeyNotConfirmed", "La clé n'a pas pu être confirmée. Entrez-la de nouveau."},
    {"ArchiveIsReadOnly", "L'archive est en lecture seule"},
    {"ArchiveInUse",
     "L'archive est utilisée par un autre programme ; réessayez quand il aura terminé"},
    {"RemovedLeftover", "\"%s\", laissé par une exécution interrompue, a été supprimé"},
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
    {"BadCRC", "CRC incorrect : les données stockées dans l'archive sont corrompues"},
    {"BadKey", "Le fichier n'a pas pu être décrypté. Vous avez entré une clé incorrecte"},
    {"ReplaceFile", "Remplacer le fichier :"},
    {"WithFile", "Par le fichier :"},
    {"ConfirmFileOverwrite", "Confirmer le remplacement du fichier"},
    {"ExtractingFile", "Extraction de %s (%d)"},
    {"LoadingArchiveContnent", "Chargement du contenu de l'archive..."},
    {"UncompressingSolidArchive", "Décompression de l'archive solide..."},
    {"CheckingFile", "Vérification de %s (%d)"},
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
    {"ArchiveTooLarge", "L'archive dépasserait 2 Gio, plus que le format 1 ne peut adresser ; le "
                        "format 2 (--format 2) n'a pas cette limite"},
    {"SegmentAtFormatLimit",
     "un fichier d'archive au format 1 contient au plus 2 Gio : l'archive continue dans ce nouveau "
     "segment, et on ne peut pas supprimer d'entrées d'une archive segmentée ; le format 2 "
     "(--format 2) n'a pas cette limite"},
};

constexpr auto kIndex = SortedByKey(kTable);
static_assert(HasUniqueKeys(kIndex));

} // namespace

std::span<const TMessageEntry> FrenchMessageTexts() {
    return kIndex;
}
