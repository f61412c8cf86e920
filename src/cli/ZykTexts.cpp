/*
 * Holds the messages of the command line in twelve tables, one for each language or script, and
 * picks the table for a requested language. The tables are constants built at compile time, and an
 * array of pointers puts them in the order of the language enumeration, with English in its first
 * two places. A lookup first resolves the request to an effective language, then uses that as the
 * index, and falls back to English when the index lies outside the array. Two compile-time checks
 * tie the array to the number of languages and the field list to the size of the struct.
 */
#include "cli/ZykTexts.h"

#include "engine/LanguageDetection.h"

#include <iterator>

namespace {

// The initializers must stand in the order in which the struct declares its fields, or the table
// does not compile. A field left out does compile, and the size checks further down do not notice
// it, so a new text has to be added to each table by hand. Texts such as IsFolder, AlreadySfx and
// ExistsAlready begin with the verb and read as a sentence only after the name of the thing they
// speak of. NoErrors and SfxWritten start with a capital because they are whole messages in
// themselves.
constexpr TZykTexts kEnglish{
    .NoSuchFile = "no such file or folder",
    .NotAddedToItself = "the archive cannot be added to itself",
    .SfxNeedsExe = "the --sfx- settings need an ARCHIVE whose name ends in .exe",
    .SfxOnlyWhenCreated = "the --sfx- settings are written only when a self-extracting archive is "
                          "created (zyk sfx makes a new one from an archive)",
    .NotEncrypted = "is not encrypted, and --encrypt applies only when an archive is created: "
                    "nothing was added (--encrypt-files encrypts the files added to it)",
    .NothingAdded = "nothing was added, the new archive was removed",
    .NotFound = "not found in the archive",
    .NoErrors = "No errors: %d entries checked.",
    .CommentOnlyWhenEmpty = "the comment can only be set on an archive without entries",
    .AlreadySfx = "is a self-extracting archive already",
    .ExistsAlready = "exists already",
    .ExistsAlreadyForce = "exists already; --force replaces it",
    .NotWritten = "%s could not be written",
    .SfxWritten = "Self-extracting archive: %s",
    .Interrupted = "interrupted",
    .StoppedAfterError = "stopped after an error",
    .Cancelled = "cancelled",
    .EntryFailed = "%d entry failed",
    .EntriesFailed = "%d entries failed",
    .KeyFileUnreadable = "the key file cannot be read",
    .KeyFileEmpty = "the first line of the key file is empty",
    .SplitTooSmall = "the least is 3 blocks, %d bytes",
    .Segment = "segment %d",
    .LastSegment = "the last segment",
    .SegmentNotThat = "%s of the archive is missing: %s is not that segment, and there is no "
                      "terminal to ask for it",
    .SegmentNotThere = "%s of the archive is missing: %s does not exist, and there is no terminal "
                       "to ask for it",
    .IsFolder = "is a folder, not an archive",
    .NoSuchArchive = "no such archive",
    .QuestionNoTerminal = "a question needs an answer and there is no terminal: %s",
    .KeyNoTerminal = "a key is needed and there is no terminal to ask: use --key-file",
    .OverwriteNoTerminal = "%s exists and there is no terminal to ask: use --overwrite",
    .ErrorNoTerminal = "an error needs a decision and there is no terminal to ask: use --on-error",
    .FolderNoTerminal = "a folder is needed and there is no terminal to ask: %s",
    .FileNoTerminal = "a file is needed and there is no terminal to ask: %s",
    .TimeLeft = "%s left",
};

// Each text keeps the same placeholders, in the same order, as its English counterpart, so one
// list of arguments fits all languages. In SegmentNotThat the first %s is the missing segment and
// the second the file that was found: "le segment 2" and "b" give "le segment 2 de l'archive
// manque : b n'est pas ce segment". Swapped, they would still format but say the wrong thing.
// French sets a space before the colon and the semicolon. NotEncrypted has the feminine "chiffrée"
// because it speaks of an archive, so it does not fit a file.
constexpr TZykTexts kFrench{
    .NoSuchFile = "fichier ou dossier introuvable",
    .NotAddedToItself = "l'archive ne peut pas être ajoutée à elle-même",
    .SfxNeedsExe = "les réglages --sfx- demandent une ARCHIVE dont le nom finit par .exe",
    .SfxOnlyWhenCreated = "les réglages --sfx- ne sont écrits qu'à la création d'une archive "
                          "auto-extractible (zyk sfx en crée une à partir d'une archive)",
    .NotEncrypted = "n'est pas chiffrée, et --encrypt ne vaut qu'à la création d'une archive : "
                    "rien n'a été ajouté (--encrypt-files chiffre les fichiers qu'on y ajoute)",
    .NothingAdded = "rien n'a été ajouté, la nouvelle archive a été supprimée",
    .NotFound = "introuvable dans l'archive",
    .NoErrors = "Aucune erreur : %d entrées vérifiées.",
    .CommentOnlyWhenEmpty = "le commentaire ne peut être défini que sur une archive sans entrées",
    .AlreadySfx = "est déjà une archive auto-extractible",
    .ExistsAlready = "existe déjà",
    .ExistsAlreadyForce = "existe déjà ; --force le remplace",
    .NotWritten = "impossible d'écrire %s",
    .SfxWritten = "Archive auto-extractible : %s",
    .Interrupted = "interrompu",
    .StoppedAfterError = "arrêté après une erreur",
    .Cancelled = "annulé",
    .EntryFailed = "%d entrée en échec",
    .EntriesFailed = "%d entrées en échec",
    .KeyFileUnreadable = "le fichier de clé ne peut pas être lu",
    .KeyFileEmpty = "la première ligne du fichier de clé est vide",
    .SplitTooSmall = "le minimum est de 3 blocs, soit %d octets",
    .Segment = "le segment %d",
    .LastSegment = "le dernier segment",
    .SegmentNotThat = "%s de l'archive manque : %s n'est pas ce segment, et aucun terminal ne "
                      "permet de le demander",
    .SegmentNotThere = "%s de l'archive manque : %s n'existe pas, et aucun terminal ne permet de "
                       "le demander",
    .IsFolder = "est un dossier, pas une archive",
    .NoSuchArchive = "archive introuvable",
    .QuestionNoTerminal = "une question attend une réponse et il n'y a pas de terminal : %s",
    .KeyNoTerminal =
        "une clé est nécessaire et aucun terminal ne permet de la demander : utilisez --key-file",
    .OverwriteNoTerminal =
        "%s existe et aucun terminal ne permet de demander quoi faire : utilisez --overwrite",
    .ErrorNoTerminal = "une erreur demande une décision et aucun terminal ne permet de la "
                       "demander : utilisez --on-error",
    .FolderNoTerminal = "un dossier est nécessaire et aucun terminal ne permet de le demander : %s",
    .FileNoTerminal = "un fichier est nécessaire et aucun terminal ne permet de le demander : %s",
    .TimeLeft = "reste %s",
};

// Chinese nouns have no plural form, so EntryFailed and EntriesFailed hold the same text; both
// must still be present, since the choice between them is not made in this table. Segment brings
// its own ordinal and measure word: 2 gives "第 2 個分段", which goes straight after "的" in
// SegmentNotThat, hence no space around that first %s. Colons, semicolons and brackets in the
// sentences are full-width, while option names and numbers stay in ASCII with a space beside them
// where they meet a Chinese character.
constexpr TZykTexts kChinese{
    .NoSuchFile = "檔案或資料夾不存在",
    .NotAddedToItself = "無法將壓縮檔加入其自身",
    .SfxNeedsExe = "--sfx- 設定需要名稱以 .exe 結尾的 ARCHIVE",
    .SfxOnlyWhenCreated =
        "--sfx- 設定只在建立自解壓縮檔時寫入（zyk sfx 可從壓縮檔建立新的自解壓縮檔）",
    .NotEncrypted = "未加密，而 --encrypt 只在建立壓縮檔時適用：未加入任何檔案（--encrypt-files "
                    "會加密加入其中的檔案）",
    .NothingAdded = "未加入任何檔案，已移除新的壓縮檔",
    .NotFound = "在壓縮檔中找不到",
    .NoErrors = "沒有錯誤：已檢查 %d 個項目。",
    .CommentOnlyWhenEmpty = "只有沒有項目的壓縮檔才能設定註解",
    .AlreadySfx = "已經是自解壓縮檔",
    .ExistsAlready = "已經存在",
    .ExistsAlreadyForce = "已經存在；--force 會取代它",
    .NotWritten = "無法寫入 %s",
    .SfxWritten = "自解壓縮檔：%s",
    .Interrupted = "已中斷",
    .StoppedAfterError = "發生錯誤後已停止",
    .Cancelled = "已取消",
    .EntryFailed = "%d 個項目失敗",
    .EntriesFailed = "%d 個項目失敗",
    .KeyFileUnreadable = "無法讀取鍵值檔案",
    .KeyFileEmpty = "鍵值檔案的第一行是空的",
    .SplitTooSmall = "最小為 3 個區塊，即 %d 位元組",
    .Segment = "第 %d 個分段",
    .LastSegment = "最後一個分段",
    .SegmentNotThat = "缺少壓縮檔的%s：%s 不是該分段，且沒有終端機可以詢問",
    .SegmentNotThere = "缺少壓縮檔的%s：%s 不存在，且沒有終端機可以詢問",
    .IsFolder = "是資料夾，不是壓縮檔",
    .NoSuchArchive = "壓縮檔不存在",
    .QuestionNoTerminal = "有問題需要回答，但沒有終端機：%s",
    .KeyNoTerminal = "需要鍵值，但沒有終端機可以詢問：請使用 --key-file",
    .OverwriteNoTerminal = "%s 已存在，但沒有終端機可以詢問：請使用 --overwrite",
    .ErrorNoTerminal = "發生錯誤需要決定，但沒有終端機可以詢問：請使用 --on-error",
    .FolderNoTerminal = "需要資料夾，但沒有終端機可以詢問：%s",
    .FileNoTerminal = "需要檔案，但沒有終端機可以詢問：%s",
    .TimeLeft = "剩餘 %s",
};

// This is a wording of its own and not the table above with its characters converted: a file is
// "文件" here and "檔案" there, an entry "条目" against "項目", a byte "字节" against "位元組", a terminal "终端"
// against "終端機". A change to one of the two therefore has to be worded again for the other. Since
// "文件" also forms part of "压缩文件", the archive, NotEncrypted and NothingAdded use the short word
// for what is added and the long one for what it is added to.
constexpr TZykTexts kChineseGB{
    .NoSuchFile = "文件或文件夹不存在",
    .NotAddedToItself = "无法将压缩文件添加到其自身",
    .SfxNeedsExe = "--sfx- 设置需要名称以 .exe 结尾的 ARCHIVE",
    .SfxOnlyWhenCreated =
        "--sfx- 设置只在创建自解压文件时写入（zyk sfx 可从压缩文件创建新的自解压文件）",
    .NotEncrypted = "未加密，而 --encrypt 只在创建压缩文件时适用：未添加任何文件（--encrypt-files "
                    "会加密添加到其中的文件）",
    .NothingAdded = "未添加任何文件，已删除新的压缩文件",
    .NotFound = "在压缩文件中找不到",
    .NoErrors = "没有错误：已检查 %d 个条目。",
    .CommentOnlyWhenEmpty = "只有没有条目的压缩文件才能设置注释",
    .AlreadySfx = "已经是自解压文件",
    .ExistsAlready = "已经存在",
    .ExistsAlreadyForce = "已经存在；--force 会替换它",
    .NotWritten = "无法写入 %s",
    .SfxWritten = "自解压文件：%s",
    .Interrupted = "已中断",
    .StoppedAfterError = "出错后已停止",
    .Cancelled = "已取消",
    .EntryFailed = "%d 个条目失败",
    .EntriesFailed = "%d 个条目失败",
    .KeyFileUnreadable = "无法读取键值文件",
    .KeyFileEmpty = "键值文件的第一行为空",
    .SplitTooSmall = "最小为 3 个块，即 %d 字节",
    .Segment = "第 %d 个分段",
    .LastSegment = "最后一个分段",
    .SegmentNotThat = "缺少压缩文件的%s：%s 不是该分段，且没有终端可以询问",
    .SegmentNotThere = "缺少压缩文件的%s：%s 不存在，且没有终端可以询问",
    .IsFolder = "是文件夹，不是压缩文件",
    .NoSuchArchive = "压缩文件不存在",
    .QuestionNoTerminal = "有问题需要回答，但没有终端：%s",
    .KeyNoTerminal = "需要键值，但没有终端可以询问：请使用 --key-file",
    .OverwriteNoTerminal = "%s 已存在，但没有终端可以询问：请使用 --overwrite",
    .ErrorNoTerminal = "出现错误需要决定，但没有终端可以询问：请使用 --on-error",
    .FolderNoTerminal = "需要文件夹，但没有终端可以询问：%s",
    .FileNoTerminal = "需要文件，但没有终端可以询问：%s",
    .TimeLeft = "剩余 %s",
};

// In this table "arquivo" alone means a file, so an archive is called "arquivo compactado"
// throughout; shortening it would make NotAddedToItself or IsFolder speak of an ordinary file. A
// self-extracting archive is an "arquivo autoextraível", which is clear without the addition.
// Segment and LastSegment carry their article because SegmentNotThat and SegmentNotThere put them
// right after the verb: "falta o segmento 2 do arquivo compactado". Without the article in those
// two texts, the sentence would lack it.
constexpr TZykTexts kPortuguese{
    .NoSuchFile = "arquivo ou pasta inexistente",
    .NotAddedToItself = "o arquivo compactado não pode ser adicionado a si mesmo",
    .SfxNeedsExe = "as opções --sfx- precisam de um ARCHIVE cujo nome termine em .exe",
    .SfxOnlyWhenCreated = "as opções --sfx- só são gravadas quando um arquivo autoextraível é "
                          "criado (zyk sfx cria um novo a partir de um arquivo compactado)",
    .NotEncrypted = "não está criptografado, e --encrypt só vale quando um arquivo compactado é "
                    "criado: nada foi adicionado (--encrypt-files criptografa os arquivos "
                    "adicionados a ele)",
    .NothingAdded = "nada foi adicionado, o novo arquivo compactado foi removido",
    .NotFound = "não encontrado no arquivo compactado",
    .NoErrors = "Nenhum erro: %d entradas verificadas.",
    .CommentOnlyWhenEmpty = "o comentário só pode ser definido em um arquivo compactado sem "
                            "entradas",
    .AlreadySfx = "já é um arquivo autoextraível",
    .ExistsAlready = "já existe",
    .ExistsAlreadyForce = "já existe; --force o substitui",
    .NotWritten = "não foi possível gravar %s",
    .SfxWritten = "Arquivo autoextraível: %s",
    .Interrupted = "interrompido",
    .StoppedAfterError = "parado após um erro",
    .Cancelled = "cancelado",
    .EntryFailed = "%d entrada falhou",
    .EntriesFailed = "%d entradas falharam",
    .KeyFileUnreadable = "o arquivo da chave não pode ser lido",
    .KeyFileEmpty = "a primeira linha do arquivo da chave está vazia",
    .SplitTooSmall = "o mínimo é 3 blocos, ou seja, %d bytes",
    .Segment = "o segmento %d",
    .LastSegment = "o último segmento",
    .SegmentNotThat = "falta %s do arquivo compactado: %s não é esse segmento, e não há terminal "
                      "para pedi-lo",
    .SegmentNotThere = "falta %s do arquivo compactado: %s não existe, e não há terminal para "
                       "pedi-lo",
    .IsFolder = "é uma pasta, não um arquivo compactado",
    .NoSuchArchive = "arquivo compactado inexistente",
    .QuestionNoTerminal = "uma pergunta precisa de resposta e não há terminal: %s",
    .KeyNoTerminal = "é preciso uma chave e não há terminal para pedi-la: use --key-file",
    .OverwriteNoTerminal = "%s existe e não há terminal para perguntar: use --overwrite",
    .ErrorNoTerminal = "um erro exige uma decisão e não há terminal para perguntar: use --on-error",
    .FolderNoTerminal = "é preciso uma pasta e não há terminal para pedi-la: %s",
    .FileNoTerminal = "é preciso um arquivo e não há terminal para pedi-lo: %s",
    .TimeLeft = "faltam %s",
};

// The option prefix --sfx- ends in a hyphen, and German joins compounds with one, so
// "--sfx-Einstellungen" uses the same hyphen for both; a second one would be wrong. Capitals at
// the start of a text do not mark a whole message here as they do in English: "Datei", "Archiv"
// and "Segment" have theirs because they are nouns. Segment goes without an article and
// LastSegment has one, and both fit at the head of SegmentNotThat: "Segment 2 des Archivs fehlt"
// and "das letzte Segment des Archivs fehlt".
constexpr TZykTexts kGerman{
    .NoSuchFile = "Datei oder Ordner nicht vorhanden",
    .NotAddedToItself = "das Archiv kann nicht zu sich selbst hinzugefügt werden",
    .SfxNeedsExe = "die --sfx-Einstellungen brauchen ein ARCHIVE, dessen Name auf .exe endet",
    .SfxOnlyWhenCreated = "die --sfx-Einstellungen werden nur beim Erstellen eines "
                          "selbstentpackenden Archivs geschrieben (zyk sfx macht aus einem Archiv "
                          "ein neues)",
    .NotEncrypted = "ist nicht verschlüsselt, und --encrypt gilt nur beim Erstellen eines "
                    "Archivs: nichts wurde hinzugefügt (--encrypt-files verschlüsselt die "
                    "hinzugefügten Dateien)",
    .NothingAdded = "nichts wurde hinzugefügt, das neue Archiv wurde entfernt",
    .NotFound = "nicht im Archiv gefunden",
    .NoErrors = "Keine Fehler: %d Einträge geprüft.",
    .CommentOnlyWhenEmpty = "der Kommentar kann nur bei einem Archiv ohne Einträge gesetzt werden",
    .AlreadySfx = "ist bereits ein selbstentpackendes Archiv",
    .ExistsAlready = "existiert bereits",
    .ExistsAlreadyForce = "existiert bereits; --force ersetzt es",
    .NotWritten = "%s konnte nicht geschrieben werden",
    .SfxWritten = "Selbstentpackendes Archiv: %s",
    .Interrupted = "unterbrochen",
    .StoppedAfterError = "nach einem Fehler angehalten",
    .Cancelled = "abgebrochen",
    .EntryFailed = "%d Eintrag fehlgeschlagen",
    .EntriesFailed = "%d Einträge fehlgeschlagen",
    .KeyFileUnreadable = "die Schlüsseldatei kann nicht gelesen werden",
    .KeyFileEmpty = "die erste Zeile der Schlüsseldatei ist leer",
    .SplitTooSmall = "das Minimum sind 3 Blöcke, also %d Bytes",
    .Segment = "Segment %d",
    .LastSegment = "das letzte Segment",
    .SegmentNotThat = "%s des Archivs fehlt: %s ist nicht dieses Segment, und es gibt kein "
                      "Terminal, um danach zu fragen",
    .SegmentNotThere = "%s des Archivs fehlt: %s existiert nicht, und es gibt kein Terminal, um "
                       "danach zu fragen",
    .IsFolder = "ist ein Ordner, kein Archiv",
    .NoSuchArchive = "Archiv nicht vorhanden",
    .QuestionNoTerminal = "eine Frage braucht eine Antwort, und es gibt kein Terminal: %s",
    .KeyNoTerminal = "ein Schlüssel wird gebraucht, und es gibt kein Terminal, um danach zu "
                     "fragen: --key-file verwenden",
    .OverwriteNoTerminal =
        "%s existiert, und es gibt kein Terminal, um nachzufragen: --overwrite verwenden",
    .ErrorNoTerminal = "ein Fehler verlangt eine Entscheidung, und es gibt kein Terminal, um "
                       "nachzufragen: --on-error verwenden",
    .FolderNoTerminal =
        "ein Ordner wird gebraucht, und es gibt kein Terminal, um danach zu fragen: %s",
    .FileNoTerminal =
        "eine Datei wird gebraucht, und es gibt kein Terminal, um danach zu fragen: %s",
    .TimeLeft = "noch %s",
};

// The missing segment is the subject after "manca", with no preposition before it. That matters in
// Italian, where a preposition would merge with the article, "del segmento" but "dell'ultimo
// segmento", and one pattern could not serve both Segment and LastSegment. EntryFailed and
// EntriesFailed differ in the noun and in the participle, "voce non riuscita" and "voci non
// riuscite", so both words change together. In SplitTooSmall the 3 is part of the text, as it is
// in each language, and only the number of bytes is filled in; another least number of blocks
// means editing all the tables.
constexpr TZykTexts kItalian{
    .NoSuchFile = "file o cartella inesistente",
    .NotAddedToItself = "l'archivio non può essere aggiunto a se stesso",
    .SfxNeedsExe = "le impostazioni --sfx- richiedono un ARCHIVE il cui nome finisca in .exe",
    .SfxOnlyWhenCreated = "le impostazioni --sfx- vengono scritte solo quando si crea un archivio "
                          "autoestraente (zyk sfx ne crea uno nuovo da un archivio)",
    .NotEncrypted = "non è cifrato, e --encrypt vale solo quando si crea un archivio: non è stato "
                    "aggiunto nulla (--encrypt-files cifra i file che vi si aggiungono)",
    .NothingAdded = "non è stato aggiunto nulla, il nuovo archivio è stato rimosso",
    .NotFound = "non trovato nell'archivio",
    .NoErrors = "Nessun errore: %d voci controllate.",
    .CommentOnlyWhenEmpty = "il commento si può impostare solo su un archivio senza voci",
    .AlreadySfx = "è già un archivio autoestraente",
    .ExistsAlready = "esiste già",
    .ExistsAlreadyForce = "esiste già; --force lo sostituisce",
    .NotWritten = "impossibile scrivere %s",
    .SfxWritten = "Archivio autoestraente: %s",
    .Interrupted = "interrotto",
    .StoppedAfterError = "fermato dopo un errore",
    .Cancelled = "annullato",
    .EntryFailed = "%d voce non riuscita",
    .EntriesFailed = "%d voci non riuscite",
    .KeyFileUnreadable = "il file della chiave non può essere letto",
    .KeyFileEmpty = "la prima riga del file della chiave è vuota",
    .SplitTooSmall = "il minimo è 3 blocchi, cioè %d byte",
    .Segment = "il segmento %d",
    .LastSegment = "l'ultimo segmento",
    .SegmentNotThat = "manca %s dell'archivio: %s non è quel segmento, e non c'è un terminale per "
                      "chiederlo",
    .SegmentNotThere = "manca %s dell'archivio: %s non esiste, e non c'è un terminale per "
                       "chiederlo",
    .IsFolder = "è una cartella, non un archivio",
    .NoSuchArchive = "archivio inesistente",
    .QuestionNoTerminal = "una domanda attende risposta e non c'è un terminale: %s",
    .KeyNoTerminal = "serve una chiave e non c'è un terminale per chiederla: usare --key-file",
    .OverwriteNoTerminal = "%s esiste e non c'è un terminale per chiedere: usare --overwrite",
    .ErrorNoTerminal =
        "un errore richiede una decisione e non c'è un terminale per chiedere: usare --on-error",
    .FolderNoTerminal = "serve una cartella e non c'è un terminale per chiederla: %s",
    .FileNoTerminal = "serve un file e non c'è un terminale per chiederlo: %s",
    .TimeLeft = "mancano %s",
};

// Counts go after a colon, which spares the plural forms of the count.
constexpr TZykTexts kRussian{
    .NoSuchFile = "нет такого файла или папки",
    .NotAddedToItself = "архив нельзя добавить в самого себя",
    .SfxNeedsExe = "параметрам --sfx- нужен ARCHIVE с именем, оканчивающимся на .exe",
    .SfxOnlyWhenCreated = "параметры --sfx- записываются только при создании "
                          "самораспаковывающегося архива (zyk sfx создаёт новый из архива)",
    .NotEncrypted = "не зашифрован, а --encrypt действует только при создании архива: ничего не "
                    "добавлено (--encrypt-files шифрует добавляемые в него файлы)",
    .NothingAdded = "ничего не добавлено, новый архив удалён",
    .NotFound = "не найдено в архиве",
    .NoErrors = "Ошибок нет. Проверено записей: %d.",
    .CommentOnlyWhenEmpty = "комментарий можно задать только для архива без записей",
    .AlreadySfx = "уже является самораспаковывающимся архивом",
    .ExistsAlready = "уже существует",
    .ExistsAlreadyForce = "уже существует; --force заменяет его",
    .NotWritten = "не удалось записать %s",
    .SfxWritten = "Самораспаковывающийся архив: %s",
    .Interrupted = "прервано",
    .StoppedAfterError = "остановлено после ошибки",
    .Cancelled = "отменено",
    .EntryFailed = "записей с ошибками: %d",
    .EntriesFailed = "записей с ошибками: %d",
    .KeyFileUnreadable = "не удаётся прочитать файл ключа",
    .KeyFileEmpty = "первая строка файла ключа пуста",
    .SplitTooSmall = "минимум — 3 блока (%d байт)",
    .Segment = "сегмент %d",
    .LastSegment = "последний сегмент",
    .SegmentNotThat = "%s архива отсутствует: %s — не тот сегмент, а терминала, чтобы запросить "
                      "его, нет",
    .SegmentNotThere = "%s архива отсутствует: %s не существует, а терминала, чтобы запросить "
                       "его, нет",
    .IsFolder = "это папка, а не архив",
    .NoSuchArchive = "нет такого архива",
    .QuestionNoTerminal = "вопрос требует ответа, а терминала нет: %s",
    .KeyNoTerminal = "нужен ключ, а терминала, чтобы его запросить, нет: используйте --key-file",
    .OverwriteNoTerminal =
        "%s существует, а терминала, чтобы спросить, нет: используйте --overwrite",
    .ErrorNoTerminal =
        "ошибка требует решения, а терминала, чтобы спросить, нет: используйте --on-error",
    .FolderNoTerminal = "нужна папка, а терминала, чтобы её запросить, нет: %s",
    .FileNoTerminal = "нужен файл, а терминала, чтобы его запросить, нет: %s",
    .TimeLeft = "осталось %s",
};

// As in Portuguese, the word for file is also the start of the word for archive: "archivo" is a
// file and "archivo comprimido" an archive, so NotEncrypted can name both in one sentence. The
// singular and plural failure texts differ in the verb too, "1 entrada falló" against "4 entradas
// fallaron", which is why they are two whole texts and not one text with an ending added. The
// participles in NotEncrypted and Cancelled are masculine; NotEncrypted needs that form because it
// describes the "archivo comprimido".
constexpr TZykTexts kSpanish{
    .NoSuchFile = "no existe ese archivo o carpeta",
    .NotAddedToItself = "el archivo comprimido no puede añadirse a sí mismo",
    .SfxNeedsExe = "los ajustes --sfx- necesitan un ARCHIVE cuyo nombre termine en .exe",
    .SfxOnlyWhenCreated = "los ajustes --sfx- solo se escriben al crear un archivo autoextraíble "
                          "(zyk sfx crea uno nuevo a partir de un archivo comprimido)",
    .NotEncrypted = "no está cifrado, y --encrypt solo se aplica al crear un archivo comprimido: "
                    "no se añadió nada (--encrypt-files cifra los archivos que se le añaden)",
    .NothingAdded = "no se añadió nada, el nuevo archivo comprimido se eliminó",
    .NotFound = "no se encuentra en el archivo comprimido",
    .NoErrors = "Sin errores: %d entradas comprobadas.",
    .CommentOnlyWhenEmpty = "el comentario solo puede ponerse en un archivo comprimido sin "
                            "entradas",
    .AlreadySfx = "ya es un archivo autoextraíble",
    .ExistsAlready = "ya existe",
    .ExistsAlreadyForce = "ya existe; --force lo reemplaza",
    .NotWritten = "no se pudo escribir %s",
    .SfxWritten = "Archivo autoextraíble: %s",
    .Interrupted = "interrumpido",
    .StoppedAfterError = "detenido tras un error",
    .Cancelled = "cancelado",
    .EntryFailed = "%d entrada falló",
    .EntriesFailed = "%d entradas fallaron",
    .KeyFileUnreadable = "no se puede leer el archivo de clave",
    .KeyFileEmpty = "la primera línea del archivo de clave está vacía",
    .SplitTooSmall = "el mínimo es 3 bloques, es decir, %d bytes",
    .Segment = "el segmento %d",
    .LastSegment = "el último segmento",
    .SegmentNotThat = "falta %s del archivo comprimido: %s no es ese segmento, y no hay terminal "
                      "para pedirlo",
    .SegmentNotThere = "falta %s del archivo comprimido: %s no existe, y no hay terminal para "
                       "pedirlo",
    .IsFolder = "es una carpeta, no un archivo comprimido",
    .NoSuchArchive = "no existe ese archivo comprimido",
    .QuestionNoTerminal = "una pregunta necesita respuesta y no hay terminal: %s",
    .KeyNoTerminal = "se necesita una clave y no hay terminal para pedirla: use --key-file",
    .OverwriteNoTerminal = "%s existe y no hay terminal para preguntar: use --overwrite",
    .ErrorNoTerminal =
        "un error requiere una decisión y no hay terminal para preguntar: use --on-error",
    .FolderNoTerminal = "se necesita una carpeta y no hay terminal para pedirla: %s",
    .FileNoTerminal = "se necesita un archivo y no hay terminal para pedirlo: %s",
    .TimeLeft = "quedan %s",
};

// What the user has to type stays as it is in each language: the options such as --key-file and
// --on-error, the command zyk sfx, and the word ARCHIVE for the argument. Translating one of them
// would tell the user to type something else. Around them the sentence is free to follow Danish
// order, as in "%s tilbage", where the time comes first, while Spanish has "quedan %s". With a
// single placeholder its place does not matter to the arguments; with two, as in SegmentNotThere,
// the segment must come before the file.
constexpr TZykTexts kDanish{
    .NoSuchFile = "filen eller mappen findes ikke",
    .NotAddedToItself = "arkivet kan ikke føjes til sig selv",
    .SfxNeedsExe = "--sfx-indstillingerne kræver et ARCHIVE, hvis navn ender på .exe",
    .SfxOnlyWhenCreated = "--sfx-indstillingerne skrives kun, når et selvudpakkende arkiv "
                          "oprettes (zyk sfx laver et nyt ud fra et arkiv)",
    .NotEncrypted = "er ikke krypteret, og --encrypt gælder kun, når et arkiv oprettes: intet "
                    "blev tilføjet (--encrypt-files krypterer de filer, der føjes til det)",
    .NothingAdded = "intet blev tilføjet, det nye arkiv blev fjernet",
    .NotFound = "findes ikke i arkivet",
    .NoErrors = "Ingen fejl: %d poster kontrolleret.",
    .CommentOnlyWhenEmpty = "kommentaren kan kun angives på et arkiv uden poster",
    .AlreadySfx = "er allerede et selvudpakkende arkiv",
    .ExistsAlready = "findes allerede",
    .ExistsAlreadyForce = "findes allerede; --force erstatter den",
    .NotWritten = "%s kunne ikke skrives",
    .SfxWritten = "Selvudpakkende arkiv: %s",
    .Interrupted = "afbrudt",
    .StoppedAfterError = "standset efter en fejl",
    .Cancelled = "annulleret",
    .EntryFailed = "%d post mislykkedes",
    .EntriesFailed = "%d poster mislykkedes",
    .KeyFileUnreadable = "nøglefilen kan ikke læses",
    .KeyFileEmpty = "nøglefilens første linje er tom",
    .SplitTooSmall = "mindst 3 blokke, altså %d byte",
    .Segment = "segment %d",
    .LastSegment = "det sidste segment",
    .SegmentNotThat = "%s af arkivet mangler: %s er ikke det segment, og der er ingen terminal at "
                      "spørge på",
    .SegmentNotThere = "%s af arkivet mangler: %s findes ikke, og der er ingen terminal at spørge "
                       "på",
    .IsFolder = "er en mappe, ikke et arkiv",
    .NoSuchArchive = "arkivet findes ikke",
    .QuestionNoTerminal = "et spørgsmål kræver et svar, og der er ingen terminal: %s",
    .KeyNoTerminal =
        "en nøgle er nødvendig, og der er ingen terminal at spørge på: brug --key-file",
    .OverwriteNoTerminal = "%s findes, og der er ingen terminal at spørge på: brug --overwrite",
    .ErrorNoTerminal =
        "en fejl kræver en beslutning, og der er ingen terminal at spørge på: brug --on-error",
    .FolderNoTerminal = "en mappe er nødvendig, og der er ingen terminal at spørge på: %s",
    .FileNoTerminal = "en fil er nødvendig, og der er ingen terminal at spørge på: %s",
    .TimeLeft = "%s tilbage",
};

// Long texts are split into adjacent literals, which the compiler joins without adding anything,
// so the space before each break belongs to the text. In SfxOnlyWhenCreated, dropping the one
// after "wanneer een" would print "wanneer eenzelfuitpakkend". A comma between two pieces would
// end the initializer and break the build. The failure texts change only the noun, "1 item
// mislukt" and "3 items mislukt", as "mislukt" serves for both numbers. SegmentNotThat again takes
// the segment first: "segment 2 van het archief ontbreekt".
constexpr TZykTexts kDutch{
    .NoSuchFile = "bestand of map bestaat niet",
    .NotAddedToItself = "het archief kan niet aan zichzelf worden toegevoegd",
    .SfxNeedsExe = "de --sfx-instellingen vereisen een ARCHIVE waarvan de naam op .exe eindigt",
    .SfxOnlyWhenCreated = "de --sfx-instellingen worden alleen geschreven wanneer een "
                          "zelfuitpakkend archief wordt gemaakt (zyk sfx maakt een nieuw uit een "
                          "archief)",
    .NotEncrypted = "is niet versleuteld, en --encrypt geldt alleen bij het maken van een "
                    "archief: er is niets toegevoegd (--encrypt-files versleutelt de bestanden "
                    "die eraan worden toegevoegd)",
    .NothingAdded = "er is niets toegevoegd, het nieuwe archief is verwijderd",
    .NotFound = "niet gevonden in het archief",
    .NoErrors = "Geen fouten: %d items gecontroleerd.",
    .CommentOnlyWhenEmpty = "het commentaar kan alleen worden ingesteld op een archief zonder "
                            "items",
    .AlreadySfx = "is al een zelfuitpakkend archief",
    .ExistsAlready = "bestaat al",
    .ExistsAlreadyForce = "bestaat al; --force vervangt het",
    .NotWritten = "%s kon niet worden geschreven",
    .SfxWritten = "Zelfuitpakkend archief: %s",
    .Interrupted = "onderbroken",
    .StoppedAfterError = "gestopt na een fout",
    .Cancelled = "geannuleerd",
    .EntryFailed = "%d item mislukt",
    .EntriesFailed = "%d items mislukt",
    .KeyFileUnreadable = "het sleutelbestand kan niet worden gelezen",
    .KeyFileEmpty = "de eerste regel van het sleutelbestand is leeg",
    .SplitTooSmall = "het minimum is 3 blokken, dus %d bytes",
    .Segment = "segment %d",
    .LastSegment = "het laatste segment",
    .SegmentNotThat = "%s van het archief ontbreekt: %s is niet dat segment, en er is geen "
                      "terminal om ernaar te vragen",
    .SegmentNotThere = "%s van het archief ontbreekt: %s bestaat niet, en er is geen terminal om "
                       "ernaar te vragen",
    .IsFolder = "is een map, geen archief",
    .NoSuchArchive = "archief bestaat niet",
    .QuestionNoTerminal = "een vraag wacht op antwoord en er is geen terminal: %s",
    .KeyNoTerminal =
        "er is een sleutel nodig en geen terminal om ernaar te vragen: gebruik --key-file",
    .OverwriteNoTerminal =
        "%s bestaat en er is geen terminal om het te vragen: gebruik --overwrite",
    .ErrorNoTerminal = "een fout vraagt om een beslissing en er is geen terminal om het te "
                       "vragen: gebruik --on-error",
    .FolderNoTerminal = "er is een map nodig en geen terminal om ernaar te vragen: %s",
    .FileNoTerminal = "er is een bestand nodig en geen terminal om ernaar te vragen: %s",
    .TimeLeft = "nog %s",
};

// Counts go after a colon, which spares the plural forms of the count.
constexpr TZykTexts kCzech{
    .NoSuchFile = "soubor nebo složka neexistuje",
    .NotAddedToItself = "archiv nelze přidat sám do sebe",
    .SfxNeedsExe = "nastavení --sfx- vyžadují ARCHIVE, jehož název končí na .exe",
    .SfxOnlyWhenCreated = "nastavení --sfx- se zapisují jen při vytváření samorozbalovacího "
                          "archivu (zyk sfx vytvoří nový z archivu)",
    .NotEncrypted = "není šifrovaný a --encrypt platí jen při vytváření archivu: nic nebylo "
                    "přidáno (--encrypt-files šifruje soubory do něj přidávané)",
    .NothingAdded = "nic nebylo přidáno, nový archiv byl odstraněn",
    .NotFound = "v archivu nenalezeno",
    .NoErrors = "Bez chyb. Zkontrolováno položek: %d.",
    .CommentOnlyWhenEmpty = "komentář lze nastavit jen u archivu bez položek",
    .AlreadySfx = "už je samorozbalovací archiv",
    .ExistsAlready = "už existuje",
    .ExistsAlreadyForce = "už existuje; --force ho nahradí",
    .NotWritten = "%s nelze zapsat",
    .SfxWritten = "Samorozbalovací archiv: %s",
    .Interrupted = "přerušeno",
    .StoppedAfterError = "zastaveno po chybě",
    .Cancelled = "zrušeno",
    .EntryFailed = "neúspěšné položky: %d",
    .EntriesFailed = "neúspěšné položky: %d",
    .KeyFileUnreadable = "soubor s klíčem nelze přečíst",
    .KeyFileEmpty = "první řádek souboru s klíčem je prázdný",
    .SplitTooSmall = "minimum jsou 3 bloky (%d bajtů)",
    .Segment = "segment %d",
    .LastSegment = "poslední segment",
    .SegmentNotThat = "%s archivu chybí: %s není ten segment a není terminál, kde se na něj zeptat",
    .SegmentNotThere = "%s archivu chybí: %s neexistuje a není terminál, kde se na něj zeptat",
    .IsFolder = "je složka, ne archiv",
    .NoSuchArchive = "archiv neexistuje",
    .QuestionNoTerminal = "otázka čeká na odpověď a není terminál: %s",
    .KeyNoTerminal = "je potřeba klíč a není terminál, kde se na něj zeptat: použijte --key-file",
    .OverwriteNoTerminal = "%s existuje a není terminál, kde se zeptat: použijte --overwrite",
    .ErrorNoTerminal =
        "chyba vyžaduje rozhodnutí a není terminál, kde se zeptat: použijte --on-error",
    .FolderNoTerminal = "je potřeba složka a není terminál, kde se na ni zeptat: %s",
    .FileNoTerminal = "je potřeba soubor a není terminál, kde se na něj zeptat: %s",
    .TimeLeft = "zbývá %s",
};

// Indexed by TLanguage; lgAutomatic never reaches it.
constexpr const TZykTexts* kTexts[] = {
    &kEnglish, &kEnglish, &kFrench,  &kChinese, &kChineseGB, &kPortuguese, &kGerman,
    &kItalian, &kRussian, &kSpanish, &kDanish,  &kDutch,     &kCzech,
};
// The array takes its length from its initializer, so a language added to the enumeration without
// a pointer here would leave it one short; this stops the build instead. It compares the number of
// entries and not their order: with &kDanish and &kDutch exchanged it would still pass, and Danish
// users would read Dutch. A new language therefore goes in at the position of its enumerator, as
// the index is nothing but that value. Pointing two entries at one table is allowed, as the first
// two show.
static_assert(std::size(kTexts) == kLanguageCount);
// The list of fields names every text, so that checks over it see them all.
static_assert(std::size(kZykTextFields) * sizeof(std::string_view) == sizeof(TZykTexts));

} // namespace

// The result refers to a constant with static storage, so it stays valid until the program ends,
// costs no copy and must not be freed. The tables are never written to, so several threads may
// read them at once. A reference that is kept goes on naming the table chosen at that moment:
// after a change of language the caller has to call again to get the other texts. The call always
// yields a table, so there is no missing result to check for.
const TZykTexts& ZykTexts(TLanguage language) {
    // The language is resolved before it is used as an index, because a request for the automatic
    // choice names no table of its own. This happens anew on each call; nothing is remembered here
    // between calls. The conversion to std::size_t also lets the next line do with one comparison:
    // a value below zero would wrap round to a very large number and so count as past the end,
    // just like a value that is too high.
    const auto index = static_cast<std::size_t>(EffectiveLanguage(language));
    // The array has thirteen entries, so the valid indexes run from 0 to 12: 2 gives French, 12
    // gives Czech, and 13 or more gives English. The comparison comes before the access, and the
    // conditional operator evaluates only the branch it takes, so an index outside the array is
    // never used to read from it. Such a value can arise when a number is cast to the enumeration
    // unchecked; the user then gets English messages in place of undefined behaviour. Both
    // branches are objects of the same constant type, so the reference binds to the table itself
    // and not to a temporary.
    return index < std::size(kTexts) ? *kTexts[index] : kEnglish;
}
