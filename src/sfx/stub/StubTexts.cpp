#include "sfx/stub/StubTexts.h"

#include "sfx/TagInfo.h"

#include "engine/LanguageDetection.h"

namespace {

constexpr TStubTexts kEnglish{
    .WrongSize = "Incorrect file size, please try to download this file again.",
    .NoArchive = "This program carries no archive.",
    .CannotOpen = "The archive cannot be opened: %s",
    .ExtractTo = "Extract to folder",
    .FilesToExtract = "Files to extract (* for all; separate several masks with ;)",
    .WhenFileExists = "When a file already exists:",
    .Modes = {"Ask confirmation", "Overwrite existing files", "Skip existing files",
              "Overwrite only if newer", "Restore existing files only",
              "Extract the file only if it already exists and is newer"},
    .Choice = "Choice",
    .ExecuteFile = "Execute file after extract ?",
    .Extracted = "Files extracted into %s: %d",
    .NotExtracted = "Files not extracted because of errors: %d",
    .Cancelled = "Cancelled.",
    .NoTerminal =
        "There is no terminal to ask on: use --yes to take the proposed settings (see --help).",
    .NoKeyTerminal =
        "There is no terminal to ask for the key: give it with --key-file FILE (see --help).",
    .NotRun = "%s was not extracted by this run, so it is not run.",
    .CannotRun = "Could not run %s: %s",
    .CommandFailed = "%s ended with exit code %d.",
    .CommandKilled = "%s was stopped by signal %d.",
    .UnknownOption = "Unknown option: %s",
    .MissingValue = "The option %s needs a value.",
    .BadMode = "Unknown overwrite mode: %s",
    .BadKeyFile = "Cannot read a key from the file %s.",
    .UnexpectedArgument = "Unexpected argument: %s",
    .SeeHelp = "Run with --help to see the options.",
    .Usage = "Usage: %s [options]",
    .Purpose = "Extracts the archive this program carries; asks its questions on the terminal.",
    .HelpDest = "extract into DIR",
    .HelpYes = "ask nothing: take the proposed settings and answer yes",
    .HelpOverwrite = "when a file already exists: %s",
    .HelpKeyFile = "the key of encrypted files is the first line of FILE",
    .HelpHelp = "show this help",
    .ExitCodes = "Exit codes: 0 done, 1 errors, 2 wrong options, 4 a question had no answer, 130 "
                 "interrupted.",
    .HelpRuns = "After extracting, it runs: %s",
};

// The order of Modes carries meaning and must be the same in each language, because
// AskOverwriteMode returns the position of the chosen line as the mode. Typing 3 here picks
// "Ignorer les fichiers existants", returned as index 2, which is "skip" in kOverwriteModeNames.
// Swapping two lines would make the user choose one behaviour and get another. The array holds six
// entries: a seventh does not compile, while a missing one leaves an empty line in the list. The
// spaces before the colon, semicolon and question mark are French typography and belong to the
// texts.
constexpr TStubTexts kFrench{
    .WrongSize = "Taille de fichier incorrecte, veuillez télécharger ce fichier à nouveau.",
    .NoArchive = "Ce programme ne contient aucune archive.",
    .CannotOpen = "Impossible d'ouvrir l'archive : %s",
    .ExtractTo = "Extraire dans le dossier",
    .FilesToExtract = "Fichiers à extraire (* pour tous ; séparez plusieurs masques par ;)",
    .WhenFileExists = "Quand un fichier existe déjà :",
    .Modes = {"Demander confirmation", "Remplacer les fichiers existants",
              "Ignorer les fichiers existants", "Remplacer seulement si plus récent",
              "Restaurer seulement les fichiers existants",
              "Extraire le fichier seulement s'il existe déjà et est plus récent"},
    .Choice = "Choix",
    .ExecuteFile = "Exécuter le fichier après l'extraction ?",
    .Extracted = "Fichiers extraits dans %s : %d",
    .NotExtracted = "Fichiers non extraits à cause d'erreurs : %d",
    .Cancelled = "Annulé.",
    .NoTerminal = "Aucun terminal pour poser les questions : utilisez --yes pour prendre les "
                  "réglages proposés (voir --help).",
    .NoKeyTerminal =
        "Aucun terminal pour demander la clé : donnez-la avec --key-file FICHIER (voir --help).",
    .NotRun = "%s n'a pas été extrait par cette exécution : il n'est pas lancé.",
    .CannotRun = "Impossible de lancer %s : %s",
    .CommandFailed = "%s s'est terminé avec le code %d.",
    .CommandKilled = "%s a été arrêté par le signal %d.",
    .UnknownOption = "Option inconnue : %s",
    .MissingValue = "L'option %s demande une valeur.",
    .BadMode = "Mode de remplacement inconnu : %s",
    .BadKeyFile = "Impossible de lire une clé dans le fichier %s.",
    .UnexpectedArgument = "Argument inattendu : %s",
    .SeeHelp = "Lancez avec --help pour voir les options.",
    .Usage = "Utilisation : %s [options]",
    .Purpose = "Extrait l'archive que contient ce programme ; pose ses questions dans le terminal.",
    .HelpDest = "extraire dans DIR",
    .HelpYes = "ne rien demander : prendre les réglages proposés et répondre oui",
    .HelpOverwrite = "quand un fichier existe déjà : %s",
    .HelpKeyFile = "la clé des fichiers chiffrés est la première ligne de FILE",
    .HelpHelp = "afficher cette aide",
    .ExitCodes = "Codes de sortie : 0 terminé, 1 erreurs, 2 options incorrectes, 4 question sans "
                 "réponse, 130 interrompu.",
    .HelpRuns = "Après l'extraction, il lance : %s",
};

// Traditional Chinese, with full-width punctuation in the sentences. The separator shown in
// FilesToExtract is the exception and must stay the ASCII ";", since SplitMasks searches for that
// one byte: "*.txt;*.c" gives two masks, but the same text with a full-width semicolon stays one
// mask. Likewise "*" and the option names are typed by the user and keep their ASCII form. The
// characters take three bytes each in UTF-8, so the size of a text is no measure of its width on
// the terminal. The wording keeps 封存檔 for the archive and 檔案 for a file.
constexpr TStubTexts kChinese{
    .WrongSize = "檔案大小不正確，請重新下載此檔案。",
    .NoArchive = "此程式不含任何封存檔。",
    .CannotOpen = "無法開啟封存檔：%s",
    .ExtractTo = "解壓縮到資料夾",
    .FilesToExtract = "要解壓縮的檔案（* 表示全部；多個遮罩以 ; 分隔）",
    .WhenFileExists = "檔案已存在時：",
    .Modes = {"詢問確認", "覆寫現有檔案", "略過現有檔案", "僅在較新時覆寫", "僅還原現有檔案",
              "僅在檔案已存在且較新時解壓縮"},
    .Choice = "選擇",
    .ExecuteFile = "解壓縮後執行檔案？",
    .Extracted = "已解壓縮到 %s 的檔案：%d",
    .NotExtracted = "因錯誤未解壓縮的檔案：%d",
    .Cancelled = "已取消。",
    .NoTerminal = "沒有可以詢問的終端機：請使用 --yes 採用建議的設定（請參閱 --help）。",
    .NoKeyTerminal = "沒有可以詢問鍵值的終端機：請使用 --key-file 檔案 提供鍵值（請參閱 --help）。",
    .NotRun = "%s 不是這次解壓縮的檔案，因此不執行。",
    .CannotRun = "無法執行 %s：%s",
    .CommandFailed = "%s 已結束，結束代碼 %d。",
    .CommandKilled = "%s 被訊號 %d 停止。",
    .UnknownOption = "未知的選項：%s",
    .MissingValue = "選項 %s 需要一個值。",
    .BadMode = "未知的覆寫模式：%s",
    .BadKeyFile = "無法從檔案 %s 讀取金鑰。",
    .UnexpectedArgument = "非預期的參數：%s",
    .SeeHelp = "使用 --help 查看選項。",
    .Usage = "用法：%s [選項]",
    .Purpose = "解壓縮此程式所附的封存檔；問題在終端機上詢問。",
    .HelpDest = "解壓縮到 DIR",
    .HelpYes = "不詢問任何問題：採用建議的設定並回答是",
    .HelpOverwrite = "檔案已存在時：%s",
    .HelpKeyFile = "加密檔案的金鑰是 FILE 的第一行",
    .HelpHelp = "顯示此說明",
    .ExitCodes = "結束代碼：0 完成，1 錯誤，2 選項錯誤，4 問題未獲回答，130 已中斷。",
    .HelpRuns = "解壓縮後執行：%s",
};

// "Arquivo" alone means a file here, so the archive is called "arquivo compactado" in NoArchive,
// CannotOpen and Purpose; shortening it would blur the two. NoTerminal and NoKeyTerminal answer
// different situations. Without --yes, Cancelled prints the first, which suggests --yes. With
// --yes the folder, masks, mode and command are no longer asked about, so the key is the question
// that remains, and the second text points to --key-file instead. Neither is printed after an
// interrupt or when a terminal is there.
constexpr TStubTexts kPortuguese{
    .WrongSize = "Tamanho de arquivo incorreto, tente baixar este arquivo novamente.",
    .NoArchive = "Este programa não contém nenhum arquivo compactado.",
    .CannotOpen = "Não é possível abrir o arquivo compactado: %s",
    .ExtractTo = "Extrair para a pasta",
    .FilesToExtract = "Arquivos a extrair (* para todos; separe várias máscaras com ;)",
    .WhenFileExists = "Quando um arquivo já existe:",
    .Modes = {"Pedir confirmação", "Substituir os arquivos existentes",
              "Ignorar os arquivos existentes", "Substituir somente se for mais recente",
              "Restaurar somente os arquivos existentes",
              "Extrair o arquivo somente se já existir e for mais recente"},
    .Choice = "Escolha",
    .ExecuteFile = "Executar o arquivo após a extração ?",
    .Extracted = "Arquivos extraídos em %s: %d",
    .NotExtracted = "Arquivos não extraídos por causa de erros: %d",
    .Cancelled = "Cancelado.",
    .NoTerminal = "Não há terminal para perguntar: use --yes para aceitar as configurações "
                  "propostas (veja --help).",
    .NoKeyTerminal =
        "Não há terminal para pedir a chave: forneça-a com --key-file ARQUIVO (consulte --help).",
    .NotRun = "%s não foi extraído nesta execução, por isso não é executado.",
    .CannotRun = "Não foi possível executar %s: %s",
    .CommandFailed = "%s terminou com o código %d.",
    .CommandKilled = "%s foi interrompido pelo sinal %d.",
    .UnknownOption = "Opção desconhecida: %s",
    .MissingValue = "A opção %s precisa de um valor.",
    .BadMode = "Modo de substituição desconhecido: %s",
    .BadKeyFile = "Não é possível ler uma chave do arquivo %s.",
    .UnexpectedArgument = "Argumento inesperado: %s",
    .SeeHelp = "Execute com --help para ver as opções.",
    .Usage = "Uso: %s [opções]",
    .Purpose = "Extrai o arquivo compactado contido neste programa; faz as perguntas no terminal.",
    .HelpDest = "extrair para DIR",
    .HelpYes = "não perguntar nada: aceitar as configurações propostas e responder sim",
    .HelpOverwrite = "quando um arquivo já existe: %s",
    .HelpKeyFile = "a chave dos arquivos criptografados é a primeira linha de FILE",
    .HelpHelp = "mostrar esta ajuda",
    .ExitCodes =
        "Códigos de saída: 0 concluído, 1 erros, 2 opções erradas, 4 pergunta sem resposta, "
        "130 interrompido.",
    .HelpRuns = "Após a extração, executa: %s",
};

// Word order is bound by the placeholders, because the callers pass their values in a fixed order
// for all languages: folder then count for Extracted, program then reason for CannotRun, program
// then number for CommandFailed and CommandKilled. That is why the folder comes early in "Nach %s
// entpackte Dateien: %d". With /tmp/x and 12 it reads "Nach /tmp/x entpackte Dateien: 12". A
// translation that needs the count first has to be reworded, not have its placeholders swapped, as
// %s stands for text and %d for a number.
constexpr TStubTexts kGerman{
    .WrongSize = "Falsche Dateigröße, bitte laden Sie diese Datei erneut herunter.",
    .NoArchive = "Dieses Programm enthält kein Archiv.",
    .CannotOpen = "Das Archiv kann nicht geöffnet werden: %s",
    .ExtractTo = "Entpacken in den Ordner",
    .FilesToExtract = "Zu entpackende Dateien (* für alle; mehrere Masken mit ; trennen)",
    .WhenFileExists = "Wenn eine Datei schon vorhanden ist:",
    .Modes = {"Bestätigung anfordern", "Vorhandene Dateien überschreiben",
              "Vorhandene Dateien überspringen", "Nur überschreiben, wenn neuer",
              "Nur vorhandene Dateien wiederherstellen",
              "Die Datei nur entpacken, wenn sie schon vorhanden und neuer ist"},
    .Choice = "Auswahl",
    .ExecuteFile = "Datei nach dem Entpacken ausführen ?",
    .Extracted = "Nach %s entpackte Dateien: %d",
    .NotExtracted = "Wegen Fehlern nicht entpackte Dateien: %d",
    .Cancelled = "Abgebrochen.",
    .NoTerminal = "Kein Terminal für Rückfragen vorhanden: mit --yes werden die vorgeschlagenen "
                  "Einstellungen übernommen (siehe --help).",
    .NoKeyTerminal = "Kein Terminal, um nach dem Passwort zu fragen: mit --key-file DATEI angeben "
                     "(siehe --help).",
    .NotRun = "%s wurde nicht bei diesem Lauf entpackt und wird daher nicht ausgeführt.",
    .CannotRun = "%s kann nicht ausgeführt werden: %s",
    .CommandFailed = "%s endete mit dem Code %d.",
    .CommandKilled = "%s wurde durch das Signal %d beendet.",
    .UnknownOption = "Unbekannte Option: %s",
    .MissingValue = "Die Option %s braucht einen Wert.",
    .BadMode = "Unbekannter Überschreibmodus: %s",
    .BadKeyFile = "Aus der Datei %s kann kein Schlüssel gelesen werden.",
    .UnexpectedArgument = "Unerwartetes Argument: %s",
    .SeeHelp = "Mit --help werden die Optionen angezeigt.",
    .Usage = "Aufruf: %s [Optionen]",
    .Purpose = "Entpackt das Archiv, das dieses Programm enthält; Rückfragen erscheinen im "
               "Terminal.",
    .HelpDest = "nach DIR entpacken",
    .HelpYes = "nichts fragen: die vorgeschlagenen Einstellungen übernehmen und mit Ja antworten",
    .HelpOverwrite = "wenn eine Datei schon vorhanden ist: %s",
    .HelpKeyFile = "der Schlüssel verschlüsselter Dateien ist die erste Zeile von FILE",
    .HelpHelp = "diese Hilfe anzeigen",
    .ExitCodes = "Rückgabewerte: 0 fertig, 1 Fehler, 2 falsche Optionen, 4 Frage ohne Antwort, 130 "
                 "unterbrochen.",
    .HelpRuns = "Nach dem Entpacken wird ausgeführt: %s",
};

// DIR in HelpDest and FILE in HelpKeyFile are the names of the option values, as in --dest DIR and
// --key-file FILE, and stay the same in all the tables so that the explanation matches the option
// it describes. NoKeyTerminal is a free sentence, where other languages do translate the word. The
// option names themselves are never translated, since the parser does not depend on the language.
// NotRun concerns a program inside the extraction folder that this run did not write, which
// RunCommandLine refuses to start even with --yes.
constexpr TStubTexts kItalian{
    .WrongSize = "Dimensione del file errata, provare a scaricare di nuovo questo file.",
    .NoArchive = "Questo programma non contiene alcun archivio.",
    .CannotOpen = "Impossibile aprire l'archivio: %s",
    .ExtractTo = "Estrai nella cartella",
    .FilesToExtract = "File da estrarre (* per tutti; separare più maschere con ;)",
    .WhenFileExists = "Quando un file esiste già:",
    .Modes = {"Chiedi conferma", "Sovrascrivi i file esistenti", "Salta i file esistenti",
              "Sovrascrivi solo se più recente", "Ripristina solo i file esistenti",
              "Estrai il file solo se esiste già ed è più recente"},
    .Choice = "Scelta",
    .ExecuteFile = "Eseguire il file dopo l'estrazione ?",
    .Extracted = "File estratti in %s: %d",
    .NotExtracted = "File non estratti a causa di errori: %d",
    .Cancelled = "Annullato.",
    .NoTerminal = "Nessun terminale su cui chiedere: usare --yes per accettare le impostazioni "
                  "proposte (vedere --help).",
    .NoKeyTerminal = "Nessun terminale su cui chiedere la chiave: indicarla con --key-file FILE "
                     "(vedere --help).",
    .NotRun = "%s non è stato estratto in questa esecuzione, quindi non viene eseguito.",
    .CannotRun = "Impossibile eseguire %s: %s",
    .CommandFailed = "%s è terminato con il codice %d.",
    .CommandKilled = "%s è stato fermato dal segnale %d.",
    .UnknownOption = "Opzione sconosciuta: %s",
    .MissingValue = "L'opzione %s richiede un valore.",
    .BadMode = "Modalità di sovrascrittura sconosciuta: %s",
    .BadKeyFile = "Impossibile leggere una chiave dal file %s.",
    .UnexpectedArgument = "Argomento inatteso: %s",
    .SeeHelp = "Eseguire con --help per vedere le opzioni.",
    .Usage = "Uso: %s [opzioni]",
    .Purpose = "Estrae l'archivio contenuto in questo programma; pone le domande nel terminale.",
    .HelpDest = "estrai in DIR",
    .HelpYes = "non chiedere nulla: accetta le impostazioni proposte e rispondi sì",
    .HelpOverwrite = "quando un file esiste già: %s",
    .HelpKeyFile = "la chiave dei file cifrati è la prima riga di FILE",
    .HelpHelp = "mostra questo aiuto",
    .ExitCodes = "Codici di uscita: 0 fatto, 1 errori, 2 opzioni errate, 4 domanda senza risposta, "
                 "130 interrotto.",
    .HelpRuns = "Dopo l'estrazione esegue: %s",
};

// Extracted and NotExtracted put the count after a colon, so the sentence needs no plural forms:
// "Извлечено файлов в %s: %d" reads correctly for 1, 3 and 5, where Russian would otherwise need
// three different endings. Keep this shape when rewording. Cyrillic letters take two bytes each in
// UTF-8, so string_view sizes count about twice the letters shown. The reason in CannotRun comes
// from strerror and that in CannotOpen from an exception, so those parts of the line may appear in
// another language than the rest.
constexpr TStubTexts kRussian{
    .WrongSize = "Неверный размер файла, попробуйте загрузить этот файл ещё раз.",
    .NoArchive = "Эта программа не содержит архива.",
    .CannotOpen = "Не удается открыть архив: %s",
    .ExtractTo = "Извлечь в папку",
    .FilesToExtract = "Извлекаемые файлы (* — все; несколько масок разделяйте знаком ;)",
    .WhenFileExists = "Если файл уже существует:",
    .Modes = {"Запрашивать подтверждение", "Заменять существующие файлы",
              "Пропускать существующие файлы", "Заменять, только если новее",
              "Восстанавливать только существующие файлы",
              "Извлекать файл, только если он уже существует и новее"},
    .Choice = "Выбор",
    .ExecuteFile = "Запустить файл после извлечения ?",
    .Extracted = "Извлечено файлов в %s: %d",
    .NotExtracted = "Не извлечено файлов из-за ошибок: %d",
    .Cancelled = "Отменено.",
    .NoTerminal = "Нет терминала для вопросов: используйте --yes, чтобы принять предложенные "
                  "настройки (см. --help).",
    .NoKeyTerminal =
        "Нет терминала, чтобы запросить ключ: укажите его с --key-file ФАЙЛ (см. --help).",
    .NotRun = "%s не был извлечен при этом запуске, поэтому он не запускается.",
    .CannotRun = "Не удается запустить %s: %s",
    .CommandFailed = "%s завершился с кодом %d.",
    .CommandKilled = "%s остановлен сигналом %d.",
    .UnknownOption = "Неизвестный параметр: %s",
    .MissingValue = "Параметру %s нужно значение.",
    .BadMode = "Неизвестный режим замены: %s",
    .BadKeyFile = "Не удается прочитать ключ из файла %s.",
    .UnexpectedArgument = "Лишний аргумент: %s",
    .SeeHelp = "Запустите с --help, чтобы увидеть параметры.",
    .Usage = "Использование: %s [параметры]",
    .Purpose = "Извлекает архив, содержащийся в этой программе; вопросы задаются в терминале.",
    .HelpDest = "извлечь в DIR",
    .HelpYes = "ничего не спрашивать: принять предложенные настройки и отвечать «да»",
    .HelpOverwrite = "если файл уже существует: %s",
    .HelpKeyFile = "ключ зашифрованных файлов — первая строка FILE",
    .HelpHelp = "показать эту справку",
    .ExitCodes = "Коды завершения: 0 готово, 1 ошибки, 2 неверные параметры, 4 вопрос без ответа, "
                 "130 прервано.",
    .HelpRuns = "После распаковки запускается: %s",
};

// As "archivo" is a file, the archive is "archivo comprimido" throughout. The numbers in ExitCodes
// repeat the TExitCode values of main.cpp by hand; a change to that enum has to be carried into
// this text in all eight tables. Code 4 covers a question cancelled without an interrupt, for
// example at end of input, and 130 the same cancellation after Ctrl+C. HelpYes promises a yes to
// everything: Request turns the asking mode into overwriting, even when --overwrite ask was given,
// and RunCommandLine starts the command without ConfirmRun.
constexpr TStubTexts kSpanish{
    .WrongSize = "Tamaño de archivo incorrecto, intente descargar este archivo de nuevo.",
    .NoArchive = "Este programa no contiene ningún archivo comprimido.",
    .CannotOpen = "No se puede abrir el archivo comprimido: %s",
    .ExtractTo = "Extraer en la carpeta",
    .FilesToExtract = "Archivos que extraer (* para todos; separe varias máscaras con ;)",
    .WhenFileExists = "Cuando un archivo ya existe:",
    .Modes = {"Pedir confirmación", "Sobrescribir los archivos existentes",
              "Omitir los archivos existentes", "Sobrescribir solo si es más reciente",
              "Restaurar solo los archivos existentes",
              "Extraer el archivo solo si ya existe y es más reciente"},
    .Choice = "Elección",
    .ExecuteFile = "¿Ejecutar el archivo después de extraer ?",
    .Extracted = "Archivos extraídos en %s: %d",
    .NotExtracted = "Archivos no extraídos por errores: %d",
    .Cancelled = "Cancelado.",
    .NoTerminal = "No hay terminal donde preguntar: use --yes para aceptar la configuración "
                  "propuesta (vea --help).",
    .NoKeyTerminal =
        "No hay terminal donde pedir la clave: indíquela con --key-file ARCHIVO (vea --help).",
    .NotRun = "%s no se extrajo en esta ejecución, por lo que no se ejecuta.",
    .CannotRun = "No se puede ejecutar %s: %s",
    .CommandFailed = "%s terminó con el código %d.",
    .CommandKilled = "%s fue detenido por la señal %d.",
    .UnknownOption = "Opción desconocida: %s",
    .MissingValue = "La opción %s necesita un valor.",
    .BadMode = "Modo de sobrescritura desconocido: %s",
    .BadKeyFile = "No se puede leer una clave del archivo %s.",
    .UnexpectedArgument = "Argumento inesperado: %s",
    .SeeHelp = "Ejecute con --help para ver las opciones.",
    .Usage = "Uso: %s [opciones]",
    .Purpose = "Extrae el archivo comprimido que contiene este programa; hace sus preguntas en "
               "el terminal.",
    .HelpDest = "extraer en DIR",
    .HelpYes = "no preguntar nada: aceptar la configuración propuesta y responder sí",
    .HelpOverwrite = "cuando un archivo ya existe: %s",
    .HelpKeyFile = "la clave de los archivos cifrados es la primera línea de FILE",
    .HelpHelp = "mostrar esta ayuda",
    .ExitCodes =
        "Códigos de salida: 0 terminado, 1 errores, 2 opciones incorrectas, 4 pregunta sin "
        "respuesta, 130 interrumpido.",
    .HelpRuns = "Después de extraer, ejecuta: %s",
};

// Indexed by the stub's language number; 0 (automatic) never reaches it.
constexpr const TStubTexts* kTexts[] = {&kEnglish, &kEnglish, &kFrench,  &kChinese, &kPortuguese,
                                        &kGerman,  &kItalian, &kRussian, &kSpanish};
// The number of table slots, 9, and not of languages, because slot 0 repeats English; valid
// numbers are therefore 0 to 8. EngineLanguageOf checks its own array against this count too, so
// kEngine must be extended together with kTexts: with a tenth entry here alone, number 9 would
// pass the check and read past the end of kEngine.
constexpr std::uint8_t kStubLanguageCount = std::size(kTexts);

} // namespace

// Called once per run, before the options are parsed, so that even usage errors come out in the
// right language. When the program has no readable record, RunStub passes the automatic number,
// and the message about the absent archive follows the user's locale. A number set in the record
// wins over the locale: 5 stays German on a French system, while 9 or 200 becomes English.
std::uint8_t ResolveStubLanguage(std::uint8_t sfxLanguage) {
    if (sfxLanguage == kStubAutomatic) return StubLanguageOf(DetectUserLanguage());
    return sfxLanguage < kStubLanguageCount ? sfxLanguage : kStubEnglish;
}

// The range check is repeated here so that an unresolved number cannot index past the table: 3
// gives the Chinese texts, 12 the English ones. The result refers to a constant with static
// lifetime, which is why TStub can keep it as a reference.
const TStubTexts& StubTexts(std::uint8_t language) {
    return *kTexts[language < kStubLanguageCount ? language : kStubEnglish];
}

TLanguage EngineLanguageOf(std::uint8_t language) {
    // Resolved already: automatic, like a number the stub does not know, is English.
    if (language == kStubAutomatic || language >= std::size(kSfxLanguages))
        return TLanguage::lgEnglish;
    return kSfxLanguages[language].Language;
}
