/*
 * Supplies the Russian wording for messages about adding, deleting, replacing and splitting
 * archives, as pairs of a message key and its text. The pairs are sorted and checked for repeated
 * keys while compiling, so nothing is built at run time and no call order matters. Callers get a
 * read-only view of the sorted table. The names in the unnamed namespace are private to this file,
 * which lets other language files use the same ones.
 */
#include "engine/messages/MessageTable.h"

namespace {

// The order of rows is free, since the sorted copy is made below; the keys must stay as they are
// and only the texts are translated. Placeholders are filled by position: RenamingFile gets the
// working name first and the target second, so swapping them in a sentence would swap the files.
// Some texts are fragments joined by code: a failed rename gives "Не удается скопировать архив:
// переименование «a» в «b»: " and the system's reason, hence the lower case and the missing full
// stop. Where a text is split over several literals, the space at the break must be kept, as the
// compiler joins them directly.
constexpr TMessageEntry kTable[] = {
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
    {"SegmentAtFormatLimit", "файл архива формата 1 вмещает не более 2 ГиБ: архив продолжается в "
                             "этом новом сегменте, а из сегментированного архива нельзя удалять "
                             "записи; у формата 2 (--format 2) такого ограничения нет"},
    {"ChangedWhileRead", "изменён во время чтения"},
    {"ShrankWhileRead",
     "изменён во время чтения: файл стал короче, недостающий конец сохранён нулями"},
    {"LinkChangedBeforeRead", "символическая ссылка изменилась до чтения; не сохранена"},
    {"NameTakenInRun", "не добавлен: другой файл этой операции уже сохранён как «%s»"},
    {"ReplaceInSegments", "не добавлен: он заменил бы сохранённый элемент, а из архива, "
                          "разделённого на сегменты, элементы удалять нельзя"},
    {"RemovedBeforeRead", "%s; он был удалён до чтения"},
    {"NotAdded", "не добавлен: %s"},
    {"Stopped", "остановлено"},
    {"ArchiveAsBeforeReplacing",
     "%s; архив остался таким, каким был до файлов, которые заменили бы сохранённые элементы"},
    {"ReplaceNeedsCopy", "не добавлен: для замены сохранённого элемента нужна новая копия архива в "
                         "«%s», куда нельзя записывать: %s"},
    {"LinkLeadsNowhere", "символическая ссылка на «%s» никуда не ведёт (%s)"},
    {"LinkNotStored", "символическая ссылка на «%s»: %s; не сохранена"},
    {"LinkToFolderNotFollowed", "символическая ссылка на «%s», папку: не пройдена, не сохранена"},
    {"LinkToOtherNotStored",
     "символическая ссылка на «%s», %s: не сохранена (сохраняются только файлы)"},
    {"SpecialNotStored", "%s: не сохранено (сохраняются только файлы и папки)"},
    {"NotARegularFile", "не обычный файл, а %s"},
    {"ANamedPipe", "именованный канал"},
    {"ASocket", "сокет"},
    {"ACharacterDevice", "символьное устройство"},
    {"ABlockDevice", "блочное устройство"},
    {"ASymbolicLink", "символическая ссылка"},
    {"AFolder", "папка"},
    {"ASpecialFile", "специальный файл"},
    {"RenamingFile", "переименование «%s» в «%s»"},
    {"CopyingFile", "копирование «%s» в «%s»"},
    {"LockingFile", "блокировка «%s»"},
    {"NotASegmentOfThis", "файл с таким именем существует и не является сегментом этого архива"},
    {"RemovingOldSegment", "при удалении находящегося там старого сегмента"},
    {"NextWriterCompletes", "следующая запись в архив завершит его"},
    {"ArchiveAsItWas", "он остался прежним"},
    {"NewArchiveRemoved", "новый архив удалён"},
    {"ArchiveClosed", "архив закрыт"},
    {"SegmentedKeyWeaker", "ключ этого многотомного архива выводится так, как указано в его "
                           "заголовке: %.0n МиБ и %d проходов, что слабее, чем у новых архивов"},
    {"SegmentedKeyEmptySalt",
     "ключ этого многотомного архива выводится так, как указано в его заголовке: %.0n МиБ, %d "
     "проходов и пустая соль, что слабее, чем у новых архивов"},
    {"SegmentNotTagged",
     "у него может не быть метки, и дать её не удалось (%s): без ключа записи сегментов, "
     "записанных до первой зашифрованной записи, начиная с этого, можно изменить или удалить"},
    {"SegmentOnOtherDisk", "он на другом диске"},
    {"SegmentNotFoundThere", "он там не найден"},
};

// Sorting yields a separate constant and leaves kTable as written, so a new row may go next to
// related ones: CouldNotRenameArchive can stand after DeleteFileEventNeeded.
constexpr auto kIndex = SortedByKey(kTable);
// A key entered twice stops the build here, so two texts can't compete for one message.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// The span owns nothing; it points into kIndex, which lasts as long as the program, so callers may
// keep it without copying the texts.
std::span<const TMessageEntry> RussianWritingTexts() {
    return kIndex;
}
