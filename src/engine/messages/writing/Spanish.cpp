/*
 * Supplies the Spanish wording for messages about writing, rebuilding and splitting archives, each
 * text paired with the key that names it. A constant table is written by hand, sorted by key
 * during compilation, tested for duplicates and then handed out as a read-only span. Nothing here
 * changes at run time, so there is no set-up step and no state to guard between callers.
 */
#include "engine/messages/MessageTable.h"

namespace {

// Each text has to suit the way the code uses it. DeleteFile is filled twice for one entry, with
// the bare file name for the display and the full stored name for the log, so the sentence must
// read well with both. CopyingArchive and MakingSFXArchive also go to display and log alike.
// CouldNotCopyArchive is followed by a colon, the failed step and a reason, so it ends without a
// full stop, and CopyingFile, RenamingFile and LockingFile start in lower case because they land
// in the middle of that line. Quotes around names are part of the text and need the backslash.
constexpr TMessageEntry kTable[] = {
    {"CouldNotCompressBlock", "No se pudo comprimir el bloque"},
    {"DeleteFileEventNeeded", "Debe definir el evento OnDeleteFile para filtrar los archivos que "
                              "se deben eliminar."},
    {"CouldNotRenameArchive",
     "No se pudo cambiar el nombre del archivo comprimido de \"%s\" a \"%s\""},
    {"InsertNewDisk", "Inserte un disco nuevo para el segmento n.º %d en la unidad %s"},
    {"SelectNewPlace", "Seleccione una nueva ubicación para guardar el segmento n.º %d del "
                       "archivo comprimido %s"},
    {"NotEnoughFreeSpaceOn", "No hay suficiente espacio libre en la unidad %s"},
    {"UnableToDeleteFiles", "No se pueden eliminar archivos de un archivo comprimido segmentado"},
    {"ConfirmFileDeletion", "La unidad %s contiene archivos. ¿Desea eliminarlos?"},
    {"MaxSegmentSizeTooSmall",
     "El tamaño máximo de un segmento es demasiado pequeño (propiedad MaxSegmentSize)"},
    {"CantPerformThisOp",
     "No se puede realizar esta operación en un archivo comprimido segmentado"},
    {"AddingFile", "Agregando %s (%.0n)"},
    {"DeletingFiles", "Eliminando archivos..."},
    {"DeleteFile", "Eliminar el archivo %s"},
    {"MakingSFXArchive", "Creando un archivo autoextraíble (SFX)..."},
    {"CompressingSolidArchive", "Comprimiendo el archivo sólido"},
    {"CopyingArchive", "Copiando el archivo comprimido..."},
    {"CouldNotCopyArchive", "No se pudo copiar el archivo comprimido"},
    {"UpdatingFile", "Actualizando %s (%.0n)"},
    {"ReplacingFile", "Reemplazando %s (%.0n)"},
    {"CantDeleteInExtStr", "No se pueden eliminar archivos en un flujo externo"},
    {"FileTooLarge", "%s ocupa 2 GiB o más, más de lo que admite un archivo comprimido en formato "
                     "1; un archivo comprimido en formato 2 (--format 2) lo admite"},
    {"SegmentAtFormatLimit",
     "un archivo en formato 1 admite como máximo 2 GiB: el archivo comprimido continúa en este "
     "nuevo segmento, y no se pueden eliminar entradas de un archivo comprimido segmentado; el "
     "formato 2 (--format 2) no tiene ese límite"},
    {"ChangedWhileRead", "cambió mientras se leía"},
    {"ShrankWhileRead",
     "cambió mientras se leía: se acortó y el final que faltaba se guardó como ceros"},
    {"LinkChangedBeforeRead", "un enlace simbólico que cambió antes de poder leerse; no guardado"},
    {"NameTakenInRun", "no añadido: otro archivo de esta operación ya está guardado como \"%s\""},
    {"ReplaceInSegments", "no añadido: sustituiría su entrada guardada, y de un archivo comprimido "
                          "dividido en segmentos no se pueden quitar entradas"},
    {"RemovedBeforeRead", "%s; se eliminó antes de poder leerse"},
    {"NotAdded", "no añadido: %s"},
    {"Stopped", "detenido"},
    {"ArchiveAsBeforeReplacing", "%s; el archivo comprimido está como estaba antes de los archivos "
                                 "que habrían sustituido entradas guardadas"},
    {"ReplaceNeedsCopy", "no añadido: sustituir su entrada guardada requiere una copia nueva del "
                         "archivo comprimido en \"%s\", donde no se puede escribir: %s"},
    {"LinkLeadsNowhere", "el enlace simbólico a \"%s\" no lleva a ninguna parte (%s)"},
    {"LinkNotStored", "enlace simbólico a \"%s\": %s; no guardado"},
    {"LinkToFolderNotFollowed", "enlace simbólico a \"%s\", una carpeta: no seguido, no guardado"},
    {"LinkToOtherNotStored",
     "enlace simbólico a \"%s\", %s: no guardado (solo se guardan archivos)"},
    {"SpecialNotStored", "%s: no guardado (solo se guardan archivos y carpetas)"},
    {"NotARegularFile", "no es un archivo normal sino %s"},
    {"ANamedPipe", "una tubería con nombre"},
    {"ASocket", "un socket"},
    {"ACharacterDevice", "un dispositivo de caracteres"},
    {"ABlockDevice", "un dispositivo de bloques"},
    {"ASymbolicLink", "un enlace simbólico"},
    {"AFolder", "una carpeta"},
    {"ASpecialFile", "un archivo especial"},
    {"RenamingFile", "renombrando \"%s\" a \"%s\""},
    {"CopyingFile", "copiando \"%s\" a \"%s\""},
    {"LockingFile", "bloqueando \"%s\""},
    {"NotASegmentOfThis",
     "existe un archivo con ese nombre y no es un segmento de este archivo comprimido"},
    {"RemovingOldSegment", "al eliminar el segmento antiguo que había allí"},
    {"NextWriterCompletes", "la próxima escritura del archivo comprimido lo completa"},
    {"ArchiveAsItWas", "está como estaba"},
    {"NewArchiveRemoved", "se eliminó el archivo comprimido nuevo"},
    {"ArchiveClosed", "el archivo comprimido está cerrado"},
    {"SegmentedKeyWeaker", "la clave de este archivo segmentado se deriva como dice su cabecera, "
                           "con %.0n MiB y %d pasadas, más débil que la de los archivos nuevos"},
    {"SegmentedKeyEmptySalt",
     "la clave de este archivo segmentado se deriva como dice su cabecera, con %.0n MiB, %d "
     "pasadas y una sal vacía, más débil que la de los archivos nuevos"},
    {"SegmentNotTagged", "puede no tener etiqueta y no se le pudo dar una (%s): sin la clave, las "
                         "entradas de los segmentos escritos antes de la primera entrada cifrada, "
                         "a partir de este, pueden cambiarse o quitarse"},
    {"SegmentOnOtherDisk", "está en otro disco"},
    {"SegmentNotFoundThere", "no se encuentra allí"},
};

// The sorted copy is what leaves this file; kTable serves only as its source. Keeping both
// constexpr means a change to a row takes effect in the index by itself, with no second list to
// update. A row with the wrong number of values or a text of the wrong type fails to compile.
constexpr auto kIndex = SortedByKey(kTable);
// Uniqueness is tested on the sorted table at compile time, so copying a row and forgetting to
// change its key breaks the build instead of leaving it open which of the two texts is found.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// Returns a view of static data: the call copies no entries, can be repeated at will and gives the
// same rows each time. The constness of the elements keeps callers from altering a text that
// others share.
std::span<const TMessageEntry> SpanishWritingTexts() {
    return kIndex;
}
