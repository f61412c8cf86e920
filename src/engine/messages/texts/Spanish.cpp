#include "engine/messages/MessageTable.h"

namespace {

constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Firma incorrecta: el archivo \"%s\" no es un archivo comprimido válido"},
    {"FileNameNeeded", "\"Archiver\" necesita la propiedad \"FileName\""},
    {"SystemMessage", "Mensaje del sistema"},
    {"AcceptArchiveFailed", "Este archivo comprimido no se puede usar"},
    {"EnterCryptKey", "Ingrese la clave de cifrado:"},
    {"EnterDecryptKey", "Ingrese la clave de descifrado:"},
    {"KeyTooShort", "La clave es demasiado corta. Debe contener al menos %d caracteres."},
    {"KeyTooLong", "La clave es demasiado larga. Debe contener como máximo %d caracteres."},
    {"ConfirmCryptKey", "Confirme la clave de cifrado:"},
    {"KeyNotConfirmed", "No se pudo confirmar la clave. Ingrésela de nuevo."},
    {"ArchiveIsReadOnly", "El archivo comprimido es de solo lectura"},
    {"ArchiveInUse",
     "El archivo comprimido está en uso por otro programa; inténtelo de nuevo cuando termine"},
    {"RemovedLeftover", "Se eliminó \"%s\", dejado por una ejecución interrumpida"},
    {"CanNotCreateArchive", "Este componente no puede crear un archivo comprimido"},
    {"CannotCreateDir", "No se puede crear el directorio"},
    {"SelectADirectory", "Seleccione un directorio:"},
    {"Ok", "Aceptar"},
    {"Cancel", "Cancelar"},
    {"Information", "Información"},
    {"Warning", "Advertencia"},
    {"Confirmation", "Confirmación"},
    {"Error", "Error"},
    {"CanNotBuildTempFileName", "No se puede generar un nombre de archivo temporal"},
    {"Yes", "&Sí"},
    {"YesToAll", "Sí a &todo"},
    {"No", "&No"},
    {"AFile", "Archivo"},
    {"CanContinue", "¿Desea continuar?"},
    {"UnknownVersion", "Versión desconocida"},
    {"CannotCreateFile", "No se puede crear %s"},
    {"CannotOpenFile", "No se puede abrir %s"},
    {"ArchiverBusy",
     "El componente %s está ocupado. Cancele la operación actual e inténtelo de nuevo"},
    {"CantUseSolidArchiveWithExternalStream",
     "No se puede usar un archivo sólido con un flujo externo"},
    {"CouldNotUncompressBlock", "No se pudo descomprimir el bloque"},
    {"NeedExtractPath", "Se necesita una ruta para la extracción (propiedad ExtractPath)"},
    {"InsertDisk", "Inserte el disco del segmento n.º %d en la unidad %s"},
    {"LocateSegment", "Localice el segmento n.º %d del archivo comprimido %s"},
    {"WrongSegment", "¡Este no era el segmento n.º %d del archivo comprimido %s!"},
    {"InsertLastSegment", "Inserte el disco que contiene el último segmento en la unidad %s"},
    {"LocateLastSegment", "Localice el último segmento del archivo comprimido %s"},
    {"WrongLastSegment", "¡Este no es el último segmento!"},
    {"WrongNextSegment", "Este segmento no es el siguiente de la secuencia"},
    {"BadCRC", "CRC incorrecto: los datos almacenados en el archivo comprimido están dañados"},
    {"BadKey", "No se pudo descifrar el archivo. La clave ingresada es incorrecta"},
    {"ReplaceFile", "Reemplazar el archivo:"},
    {"WithFile", "Por el archivo:"},
    {"ConfirmFileOverwrite", "Confirmar sobrescritura de archivo"},
    {"ExtractingFile", "Extrayendo %s (%d)"},
    {"LoadingArchiveContnent", "Cargando el contenido del archivo comprimido..."},
    {"UncompressingSolidArchive", "Descomprimiendo el archivo sólido..."},
    {"CheckingFile", "Comprobando %s (%d)"},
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
    {"ArchiveTooLarge", "El archivo comprimido superaría 2 GiB, más de lo que el formato 1 puede "
                        "direccionar; el formato 2 (--format 2) no tiene ese límite"},
    {"SegmentAtFormatLimit",
     "un archivo en formato 1 admite como máximo 2 GiB: el archivo comprimido continúa en este "
     "nuevo segmento, y no se pueden eliminar entradas de un archivo comprimido segmentado; el "
     "formato 2 (--format 2) no tiene ese límite"},
};

constexpr auto kIndex = SortedByKey(kTable);
static_assert(HasUniqueKeys(kIndex));

} // namespace

std::span<const TMessageEntry> SpanishMessageTexts() {
    return kIndex;
}
