#include "engine/messages/MessageTable.h"

namespace {

constexpr TMessageEntry kTable[] = {
    {"BadSignature", "Неверная сигнатура: файл «%s» не является допустимым архивом"},
    {"FileNameNeeded", "Для «Archiver» необходимо задать свойство «FileName»"},
    {"SystemMessage", "Системное сообщение"},
    {"AcceptArchiveFailed", "Этот архив не может быть использован"},
    {"EnterCryptKey", "Введите ключ шифрования:"},
    {"EnterDecryptKey", "Введите ключ расшифровки:"},
    {"KeyTooShort", "Слишком короткий ключ. Ключ должен содержать не менее %d символов."},
    {"KeyTooLong", "Слишком длинный ключ. Ключ должен содержать не более %d символов."},
    {"ConfirmCryptKey", "Подтвердите ключ шифрования:"},
    {"KeyNotConfirmed", "Ключ не подтвержден. Введите его еще раз."},
    {"ArchiveIsReadOnly", "Архив доступен только для чтения"},
    {"ArchiveInUse",
     "Архив используется другой программой; повторите попытку, когда она завершит работу"},
    {"RemovedLeftover", "Удалён «%s», оставшийся после прерванного запуска"},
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
    {"BadCRC", "Ошибка CRC: данные, хранящиеся в архиве, повреждены"},
    {"BadKey", "Не удается расшифровать файл. Введен неверный ключ"},
    {"ReplaceFile", "Заменить файл:"},
    {"WithFile", "Файлом:"},
    {"ConfirmFileOverwrite", "Подтверждение замены файла"},
    {"ExtractingFile", "Извлечение %s (%d)"},
    {"LoadingArchiveContnent", "Загрузка содержимого архива..."},
    {"UncompressingSolidArchive", "Распаковка непрерывного архива..."},
    {"CheckingFile", "Проверка %s (%d)"},
    {"CouldNotCompressBlock", "Не удается сжать блок"},
    {"DeleteFileEventNeeded",
     "Для отбора удаляемых файлов необходимо определить событие OnDeleteFile."},
    {"CouldNotRenameArchive", "Не удается переименовать архив «%s» в «%s»"},
    {"InsertNewDisk", "Вставьте новый диск для сегмента №%d в дисковод %s"},
    {"SelectNewPlace", "Выберите новое место для хранения сегмента №%d архива %s"},
    {"NotEnoughFreeSpaceOn", "Недостаточно свободного места на диске %s"},
    {"UnableToDeleteFiles", "Невозможно удалить файлы из сегментированного архива"},
    {"ConfirmFileDeletion", "Диск %s содержит файлы. Удалить их?"},
    {"MaxSegmentSizeTooSmall",
     "Слишком малый максимальный размер сегмента (свойство MaxSegmentSize)"},
    {"CantPerformThisOp", "Эта операция невозможна для сегментированного архива"},
    {"AddingFile", "Добавление %s (%.0n)"},
    {"DeletingFiles", "Удаление файлов..."},
    {"DeleteFile", "Удалить файл %s"},
    {"MakingSFXArchive", "Создание SFX-архива..."},
    {"CompressingSolidArchive", "Сжатие непрерывного архива"},
    {"CopyingArchive", "Копирование архива..."},
    {"CouldNotCopyArchive", "Не удается скопировать архив"},
    {"UpdatingFile", "Обновление %s (%.0n)"},
    {"ReplacingFile", "Замена %s (%.0n)"},
    {"CantDeleteInExtStr", "Невозможно удалить файлы во внешнем потоке"},
    {"FileTooLarge", "%s имеет размер 2 ГиБ или больше — больше, чем вмещает архив формата 1; "
                     "архив формата 2 (--format 2) его вмещает"},
    {"ArchiveTooLarge", "Архив превысил бы 2 ГиБ — больше, чем может адресовать формат 1; у "
                        "формата 2 (--format 2) такого ограничения нет"},
    {"SegmentAtFormatLimit", "файл архива формата 1 вмещает не более 2 ГиБ: архив продолжается в "
                             "этом новом сегменте, а из сегментированного архива нельзя удалять "
                             "записи; у формата 2 (--format 2) такого ограничения нет"},
};

constexpr auto kIndex = SortedByKey(kTable);
static_assert(HasUniqueKeys(kIndex));

} // namespace

std::span<const TMessageEntry> RussianMessageTexts() {
    return kIndex;
}
