/*
 * Supplies the Spanish wording of an archiver's messages: key prompts and key derivation costs,
 * damaged or altered archives, segments, extraction notes and dialog captions. Each text is paired
 * with a key that stays the same whatever the language. The hand-ordered table is turned into a
 * key-ordered one and tested for repeated keys by the compiler, and callers get a read-only view
 * of the ordered one. No state changes at run time, so calls may come at any time and from several
 * threads.
 */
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
    {"ArchiveKeyNeeded",
     "El archivo comprimido está cifrado por completo: no puede abrirse sin su clave"},
    {"BadCRC", "CRC incorrecto: los datos almacenados en el archivo comprimido están dañados"},
    {"BadKey", "No se pudo descifrar el archivo. La clave ingresada es incorrecta"},
    {"ArchiveTooLarge", "El archivo comprimido superaría 2 GiB, más de lo que el formato 1 puede "
                        "direccionar; el formato 2 (--format 2) no tiene ese límite"},
    {"SizeBeyondFormat1", "Un tamaño o desplazamiento es demasiado grande para el formato 1 (2 "
                          "GiB); el formato 2 lo admite"},
    {"HeaderSealDamaged", "cabecera del archivo comprimido dañada en el byte %.0n: su sello no se "
                          "abre (modificada, cortada o no escrita con esta clave)"},
    {"DirectoryChanged", "las entradas del segmento %d de %s no son las que escribió su clave: se "
                         "agregó, eliminó o modificó una entrada sin ella"},
    {"KdfCost", "%.0n MiB y %d pasadas"},
    {"KdfLimit", "%.0n MiB"},
    {"KdfOwnCost", "%.0n MiB, %d pasadas"},
    {"KdfCostRefused", "la clave de este archivo comprimido se deriva con %s, más de lo permitido "
                       "sin preguntar (%s)"},
    {"KdfCostQuestion",
     "La clave de este archivo comprimido se deriva con %s, más de lo que usan los archivos nuevos "
     "(%s): derivarla puede tardar mucho y usar mucha memoria. ¿Derivarla?"},
    {"RenamingCompleted", "Se renombró \"%s\" como \"%s\": el archivo comprimido que escribió una "
                          "ejecución interrumpida ya está completo"},
    {"CannotWriteFile", "No se puede escribir \"%s\""},
    {"SizeAndDate", "%.0n bytes  %s"},
    {"ConfirmCryptKey", "Confirme la clave de cifrado:"},
    {"KeyNotConfirmed", "No se pudo confirmar la clave. Ingrésela de nuevo."},
    {"ArchiveIsReadOnly", "El archivo comprimido es de solo lectura"},
    {"ArchiveInUse",
     "El archivo comprimido está en uso por otro programa; inténtelo de nuevo cuando termine"},
    {"RemovedLeftover", "Se eliminó \"%s\", dejado por una ejecución interrumpida"},
    {"NewKeyStarts", "%s: el archivo no contiene ninguna entrada cifrada con la que comprobar la "
                     "clave; la clave dada ahora pasa a ser la suya"},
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
    {"UnknownCodec", "Método de compresión desconocido: se necesita una versión más reciente"},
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
    {"ReplaceFile", "Reemplazar el archivo:"},
    {"WithFile", "Por el archivo:"},
    {"ConfirmFileOverwrite", "Confirmar sobrescritura de archivo"},
    {"ExtractingFile", "Extrayendo %s (%d)"},
    {"LoadingArchiveContnent", "Cargando el contenido del archivo comprimido..."},
    {"UncompressingSolidArchive", "Descomprimiendo el archivo sólido..."},
    {"CheckingFile", "Comprobando %s (%d)"},
    {"EntryRecordDamaged", "registro de entrada dañado en el byte %.0n: el resto del archivo "
                           "comprimido no se puede leer"},
    {"ArchiveEndsEarly",
     "el archivo comprimido termina antes de tiempo, tras %.0n de sus %.0n bytes"},
    {"SocketNotExtracted", "no extraído: un socket lo crea el programa que escucha en él"},
    {"CharacterDeviceNotExtracted",
     "no extraído: una entrada de dispositivo de caracteres no contiene número de dispositivo"},
    {"BlockDeviceNotExtracted",
     "no extraído: una entrada de dispositivo de bloques no contiene número de dispositivo"},
    {"LinkReplacedByFile", "aquí había un enlace simbólico; sustituido por el archivo extraído"},
    {"LinkLeadsOutside",
     "enlace simbólico a \"%s\" no extraído: lleva fuera de la carpeta de destino"},
    {"LinkRemovedLeadsOutside", "enlace simbólico a \"%s\" eliminado: con los demás enlaces "
                                "extraídos lleva fuera de la carpeta de destino"},
    {"PermissionsNotSet", "no se pudieron establecer sus permisos: %s"},
    {"FileInTheWayOfFolder", "no extraído: hay un archivo donde va la carpeta %s"},
    {"LinkInTheWayOfFolder", "no extraído: hay un enlace simbólico donde va la carpeta %s"},
    {"LinkReplacedByFolder",
     "donde va una carpeta había un enlace simbólico; sustituido por la carpeta"},
    {"EntryNotEncrypted", "sin cifrar en el archivo, cuyas otras entradas sí lo están"},
    {"DataPastEnd", "%.0n bytes tras el final de las entradas (byte %.0n) no se leen: los dejó una "
                    "adición interrumpida, o la cabecera se devolvió a un estado anterior"},
    {"OutputCannotGoBack", "La salida no puede retroceder"},
    {"UnpackingInto", "al descomprimirlo en \"%s\""},
};

// Must be constexpr and not merely const: the assertion below reads its entries during
// compilation. That in turn requires kTable to be constexpr, since its entries are the input of
// the sort. The number of entries is deduced from the table's initializer, so adding a message
// means editing the table and nothing else in this file.
constexpr auto kIndex = SortedByKey(kTable);
// Fails the build if two entries share a key, which is easy to cause when a block of messages is
// pasted in from another language. The compiler reports only this condition, not the key
// concerned, so look for the doubled key in kTable.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// Stands outside the unnamed namespace because other source files must be able to link to it,
// while kTable and kIndex stay private to this one. That privacy lets each language file reuse
// those two names without a clash.
std::span<const TMessageEntry> SpanishMessageTexts() {
    // The array converts to a span that refers to its entries without copying them. The elements
    // are const, so a caller can read the shared texts but not alter them through the view, and
    // the static lifetime of kIndex means the view can be kept.
    return kIndex;
}
