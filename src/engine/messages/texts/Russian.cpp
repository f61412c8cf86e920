/*
 * Supplies the Russian wording of an archiver's messages as key and text pairs, covering key
 * prompts, damaged archives, segments, extraction and the captions of dialogs. The pairs are
 * written by hand in one table, put in key order and checked for repeated keys during compilation,
 * then handed out as a read-only view. Nothing is built or changed at run time, so the accessor
 * needs no setup call before it.
 */
#include "engine/messages/MessageTable.h"

namespace {

// The first string is the key and must stay as spelled, LoadingArchiveContnent included, because
// the Spanish table uses the same spelling; only the second string is translated. Placeholders are
// filled in order: ArchiveEndsEarly takes the bytes read and then the total, so 300 and 900 report
// 300 read out of 900. The %.0n form prints a number here, whereas n in C's printf stores a count,
// so these texts are not printf formats. WithFile is in the instrumental case because it continues
// the label of ReplaceFile.
constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Неверная сигнатура: файл «%s» не является допустимым архивом"},
    {"FileNameNeeded", "Для «Archiver» необходимо задать свойство «FileName»"},
    {"SystemMessage", "Системное сообщение"},
    {"AcceptArchiveFailed", "Этот архив не может быть использован"},
    {"EnterCryptKey", "Введите ключ шифрования:"},
    {"EnterDecryptKey", "Введите ключ расшифровки:"},
    {"KeyTooShort", "Слишком короткий ключ. Ключ должен содержать не менее %d символов."},
    {"KeyTooLong", "Слишком длинный ключ. Ключ должен содержать не более %d символов."},
    {"ArchiveKeyNeeded", "Архив зашифрован целиком: его нельзя открыть без ключа"},
    {"BadCRC", "Ошибка CRC: данные, хранящиеся в архиве, повреждены"},
    {"BadKey", "Не удается расшифровать файл. Введен неверный ключ"},
    {"ArchiveTooLarge", "Архив превысил бы 2 ГиБ — больше, чем может адресовать формат 1; у "
                        "формата 2 (--format 2) такого ограничения нет"},
    {"ConfirmCryptKey", "Подтвердите ключ шифрования:"},
    {"KeyNotConfirmed", "Ключ не подтвержден. Введите его еще раз."},
    {"ArchiveIsReadOnly", "Архив доступен только для чтения"},
    {"ArchiveInUse",
     "Архив используется другой программой; повторите попытку, когда она завершит работу"},
    {"RemovedLeftover", "Удалён «%s», оставшийся после прерванного запуска"},
    {"NewKeyStarts", "%s: в архиве нет зашифрованных элементов для проверки ключа; указанный "
                     "сейчас ключ отныне становится его ключом"},
    {"CanNotCreateArchive", "Этот компонент не может создать архив"},
    {"CannotCreateDir", "Не удается создать каталог"},
    {"SelectADirectory", "Выберите каталог:"},
    {"Ok", "OK"},
    {"Cancel", "Отмена"},
    {"Information", "Информация"},
    {"Warning", "Внимание"},
    {"Confirmation", "Подтверждение"},
    {"Error", "Ошибка"},
    {"CanNotBuildTempFileName", "Не удается создать имя временного файла"},
    {"Yes", "&Да"},
    {"YesToAll", "Да для &всех"},
    {"No", "&Нет"},
    {"AFile", "Файл"},
    {"CanContinue", "Вы хотите продолжить?"},
    {"UnknownVersion", "Неизвестная версия"},
    {"CannotCreateFile", "Не удается создать %s"},
    {"CannotOpenFile", "Не удается открыть %s"},
    {"ArchiverBusy", "Компонент %s занят. Прервите текущую операцию и повторите попытку"},
    {"CantUseSolidArchiveWithExternalStream",
     "Непрерывный архив нельзя использовать с внешним потоком"},
    {"CouldNotUncompressBlock", "Не удается распаковать блок"},
    {"NeedExtractPath", "Необходимо указать путь для извлечения (свойство ExtractPath)"},
    {"InsertDisk", "Вставьте диск с сегментом №%d в дисковод %s"},
    {"LocateSegment", "Укажите расположение сегмента №%d архива %s"},
    {"WrongSegment", "Это не сегмент №%d архива %s!"},
    {"InsertLastSegment", "Вставьте диск с последним сегментом в дисковод %s"},
    {"LocateLastSegment", "Укажите расположение последнего сегмента архива %s"},
    {"WrongLastSegment", "Это не последний сегмент!"},
    {"WrongNextSegment", "Этот сегмент не является следующим по порядку"},
    {"ReplaceFile", "Заменить файл:"},
    {"WithFile", "Файлом:"},
    {"ConfirmFileOverwrite", "Подтверждение замены файла"},
    {"ExtractingFile", "Извлечение %s (%d)"},
    {"LoadingArchiveContnent", "Загрузка содержимого архива..."},
    {"UncompressingSolidArchive", "Распаковка непрерывного архива..."},
    {"CheckingFile", "Проверка %s (%d)"},
    {"EntryRecordDamaged",
     "повреждённая запись элемента в байте %.0n: остаток архива прочитать нельзя"},
    {"ArchiveEndsEarly", "архив обрывается: прочитано %.0n из %.0n байт"},
    {"SocketNotExtracted", "не извлечён: сокет создаёт программа, которая его слушает"},
    {"CharacterDeviceNotExtracted",
     "не извлечён: запись символьного устройства не содержит номера устройства"},
    {"BlockDeviceNotExtracted",
     "не извлечён: запись блочного устройства не содержит номера устройства"},
    {"LinkReplacedByFile", "здесь была символическая ссылка; заменена извлечённым файлом"},
    {"LinkLeadsOutside",
     "символическая ссылка на «%s» не извлечена: она ведёт за пределы папки назначения"},
    {"LinkRemovedLeadsOutside", "символическая ссылка на «%s» удалена: вместе с другими "
                                "извлечёнными ссылками она ведёт за пределы папки назначения"},
    {"PermissionsNotSet", "не удалось установить права доступа: %s"},
    {"FileInTheWayOfFolder", "не извлечён: на месте папки %s находится файл"},
    {"LinkInTheWayOfFolder", "не извлечён: на месте папки %s находится символическая ссылка"},
    {"LinkReplacedByFolder", "на месте папки была символическая ссылка; заменена папкой"},
    {"EntryNotEncrypted", "не зашифрован в архиве, остальные элементы которого зашифрованы"},
};

// Sorting happens in the compiler, so kTable can stay grouped by subject and a new entry may go
// anywhere in it. AcceptArchiveFailed, fourth in the table, comes ahead of BadSignature, the
// first, once sorted by key.
constexpr auto kIndex = SortedByKey(kTable);
// A key entered twice would have two competing texts, so it stops the build here. The check sees
// this list alone and does not compare its keys with those of another language.
static_assert(HasUniqueKeys(kIndex));

} // namespace

std::span<const TMessageEntry> RussianMessageTexts() {
    // The span holds only a pointer and a length. It stays valid for the whole run because kIndex
    // has static storage; a local array in its place would leave the caller with a dangling view.
    return kIndex;
}
