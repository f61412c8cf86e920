// The help's own texts in every language but English, which the tables of
// commands and options hold themselves.
#include "cli/HelpTranslations.h"

#include <iterator>
#include <span>

namespace {

// One text of the help in one language. The entries show three kinds of key kept in one list: bare
// option names such as "level", command names with a leading "@" such as "@add", and general
// paragraphs with a leading "#" such as "#exit". The prefixes keep equal names apart: "paths" is
// the text of an option and "#paths" the paragraph about stored paths, and the lookup would mix
// them up without the "#". Both members are views of string literals, which live as long as the
// program, so an entry owns nothing and can be copied freely.
struct THelpEntry {
    // Compared whole and byte by byte, so the spelling has to be the one the caller passes:
    // "level" is found, while "--level", "Level" or "add" without its "@" are not. A misspelt key
    // gives no error, neither when compiling nor when running; the caller's English text simply
    // appears in the middle of the translated help. Nothing checks for duplicates either: with two
    // entries of one key in a table, the first is the one found.
    std::string_view key;
    // Handed out exactly as it stands here, without line breaks or indentation added. Long texts
    // are written as several adjacent literals, which the compiler joins with nothing between
    // them, so the space between two words has to be inside one of the pieces; here it stands at
    // the end of the earlier piece. The size of the view counts bytes, not characters or columns
    // on a terminal, and the two differ for accented, Cyrillic and Chinese text.
    std::string_view text;
};
// The French texts, with the keys in the order that the other tables follow too. The lookup
// doesn't need that order, but it lets a maintainer compare two languages entry by entry. Words
// that are typed or stand for an argument stay as they are: ask, skip, yes, DIR, FILE, PATTERN,
// "<AD>". The sample archive name is translated, so NOM.zyk and NOM-002.zyk belong together with
// "-o NOM" and must change together. A colon has a space before it, as French spelling wants,
// which also holds where a text is split between literals.
constexpr THelpEntry kFrench[] = {
    {"key-file", "la clé est la première ligne de FILE (\"-\" : l'entrée standard) ; sinon elle "
                 "est demandée sur le terminal"},
    {"language", "en fr de zh zh-cn pt it ru es da nl cs, ou auto"},
    {"memory", "mémoire maximale que prennent ensemble les blocs en cours (par défaut 256M) ; "
               "moins de blocs sont traités à la fois quand davantage n'y tient pas"},
    {"threads", "fils qui compressent, chiffrent et vérifient les blocs (par défaut 0 : un par "
                "cœur ; 1 : tout sur un seul fil)"},
    {"verbose", "nommer chaque fichier traité (list : comme --long)"},
    {"quiet", "n'afficher que les erreurs"},
    {"directory", "add : lire les PATH qui suivent dans DIR, stockés tels que tapés là ; extract : "
                  "dans DIR (comme -o)"},
    {"exclude", "laisser de côté les fichiers et membres que PATTERN désigne (peut être répété)"},
    {"exclude-from", "laisser de côté ce que désignent les motifs de FILE, un par ligne"},
    {"exclude-vcs",
     "laisser de côté les dossiers et fichiers de gestion de versions (.git, .svn, .hg...)"},
    {"include", "ne prendre que les fichiers et membres que PATTERN désigne (peut être répété)"},
    {"files-from",
     "les chemins ou membres à prendre, un par ligne de FILE (\"-\" : l'entrée standard)"},
    {"null", "les lignes de -T finissent par un octet NUL (find -print0)"},
    {"update", "n'ajouter que les fichiers absents de l'archive ou plus récents que leur copie, "
               "qu'ils remplacent"},
    {"freshen", "seulement remplacer les fichiers stockés par des plus récents"},
    {"append",
     "stocker une seconde entrée d'un nom déjà stocké (par défaut l'entrée stockée est remplacée)"},
    {"paths", "none|whole|relative : ne stocker qu'une partie de chaque chemin, et non le chemin "
              "tel que tapé"},
    {"no-recurse", "ne pas ajouter les sous-dossiers"},
    {"include-start-dir", "avec --paths relative : stocker le nom du dossier ajouté lui-même"},
    {"no-empty-folders", "ne pas stocker les dossiers vides"},
    {"filter", "n'ajouter que les fichiers dont le nom correspond à MASK : \"*\" des caractères "
               "quelconques, \"?\" un seul, le nom entier, sans égard à la casse (pas un PATTERN)"},
    {"level", "max|normal|fast|superfast|none|N (zstd 19|3|2|1|0|1-19, deflate 9|6|5|1|0|1-9)"},
    {"encrypt-files", "chiffrer les fichiers ajoutés"},
    {"encrypt", "chiffrer une nouvelle archive en entier"},
    {"no-compress", "créer l'archive sans compression"},
    {"block-size", "taille des blocs d'une nouvelle archive"},
    {"codec", "zstd|deflate : la compression des blocs d'une nouvelle archive au format 2 (par "
              "défaut zstd ; les versions plus anciennes de Velmora ne lisent que deflate) ; sans "
              "--format, elle donne le format 2"},
    {"format", "1 (par défaut : fichiers de moins de 2 Gio, Blowfish, noms lisibles) ou 2 (toute "
               "taille ; XChaCha20-Poly1305 avec une clé Argon2id)"},
    {"kdf-memory", "mémoire de la dérivation de clé Argon2id d'une nouvelle archive au format 2 "
                   "(par défaut 128M)"},
    {"kdf-time",
     "passes de la dérivation de clé Argon2id d'une nouvelle archive au format 2 (par défaut 2)"},
    {"kdf-max", "mémoire Argon2id la plus grande que la clé d'une archive peut demander, passes "
                "comprises (par défaut : le coût des nouvelles archives, 128M et 2 passes) ; une "
                "archive qui en demande plus est refusée"},
    {"solid", "créer une archive solide : toutes les entrées compressées ensemble"},
    {"split", "fichiers de segments d'au plus SIZE (au moins 3 tailles de bloc) ; à redonner pour "
              "ajouter à une archive segmentée"},
    {"reserve", "avec --split : laisser SIZE du premier fichier de segment inutilisé"},
    {"no-spanning", "ne jamais commencer de nouveau fichier de segment"},
    {"single-segment", "ne lire que le fichier de segment donné, pas toute l'archive"},
    {"output", "extraire dans DIR (par défaut : le dossier courant) ; sfx : écrire le programme "
               "sous le nom DIR, finissant par .exe"},
    {"stdout", "écrire les données des fichiers sur la sortie standard, et rien d'autre"},
    {"no-paths", "extraire chaque fichier directement dans DIR"},
    {"overwrite", "ask|overwrite|skip|update|existing|update-existing"},
    {"dereference", "stocker ce vers quoi mènent les liens symboliques au lieu des liens"},
    {"absolute-links", "restaurer les liens symboliques absolus ou qui sortent de DIR (sinon ils "
                       "sont ignorés et signalés)"},
    {"same-permissions", "restaurer les modes stockés en entier : bits setuid, setgid et sticky "
                         "compris, sans umask (toujours pour root)"},
    {"on-error", "ask|continue|abort (par défaut : ask sur un terminal, sinon continue)"},
    {"long", "une ligne par entrée comme tar tv : mode, taille, taille compressée, date et nom"},
    {"json", "lister sous forme d'un objet JSON"},
    {"force", "remplacer un programme auto-extractible qui existe déjà"},
    {"sfx-caption", "titre de la fenêtre de l'extracteur (au plus 60 octets)"},
    {"sfx-dest", "dossier proposé pour l'extraction (au plus 80 octets ; par défaut <TD>, un "
                 "nouveau dossier privé dans le dossier temporaire)"},
    {"sfx-run", "à lancer après l'extraction ; \"|\" sépare les arguments, <AD> désigne le dossier "
                "d'extraction (au plus 80 octets)"},
    {"sfx-no-run-choice", "lancer la commande sans laisser l'utilisateur refuser"},
    {"sfx-no-file-choice", "extraire toutes les entrées sans laisser l'utilisateur choisir"},
    {"sfx-no-overwrite-choice", "ne pas laisser l'utilisateur changer le mode d'écrasement"},
    {"sfx-overwrite", "ask|overwrite|skip|update|existing|update-existing (par défaut ask)"},
    {"sfx-language", "auto en fr zh pt de it ru es (par défaut : comme --language)"},
    {"sfx-comment-before", "affiché avant l'extraction (add seulement)"},
    {"sfx-comment-after", "affiché après l'extraction (add seulement)"},
    {"sfx-options", "lignes KEY=VALUE, KEY un réglage ci-dessus sans \"--sfx-\" (caption=Mes "
                    "outils) ; les interrupteurs prennent yes ou no ; \"#\" commence une remarque"},
    {"@add", "ajouter des fichiers et des dossiers, stockés tels que tapés ; l'archive est créée "
             "si elle manque (auto-extractible si son nom finit par .exe) ; un nom déjà stocké est "
             "remplacé (voir --update, --freshen, --append)"},
    {"@list", "les entrées et les totaux"},
    {"@test", "vérifier chaque bloc des entrées"},
    {"@extract", "extraire toutes les entrées, ou les membres nommés (-o DIR, --stdout)"},
    {"@delete", "supprimer les membres nommés"},
    {"@comment", "afficher le commentaire, ou le définir (seulement sur une archive sans entrées)"},
    {"@info", "l'en-tête : attributs, totaux, segment, taille de bloc ; les réglages d'un "
              "programme auto-extractible"},
    {"@sfx", "écrire à côté d'ARCHIVE une copie auto-extractible nommée NOM.exe (-o NOM)"},
    {"#segments", "Une archive segmentée est NOM.zyk, NOM-002.zyk, NOM-003.zyk... : list, test, "
                  "extract et info acceptent n'importe lequel de ses fichiers de segments. Un "
                  "segment absent est demandé sur un terminal."},
    {"#sizes",
     "SIZE : des octets, ou un nombre de Kio, Mio ou Gio suivi de K, M ou G (64K, 1M, 2G)."},
    {"#paths", "Chemins : add stocke chaque PATH tel qu'il a été tapé, comme tar (t/a.txt, "
               "Documents/notes.txt), sans un \"/\" de tête ni tout ce qui précède un \"..\", "
               "qu'il retire avec un avertissement ; -C DIR lit les PATH qui suivent dans DIR. "
               "--paths ne stocke qu'une partie de chaque chemin. ARCHIVE \"-\" est l'entrée "
               "standard pour list, test, extract et info, et la sortie standard pour add."},
    {"#patterns",
     "Motifs : \"*\" des caractères quelconques, \"?\" un caractère, \"[a-z]\" un caractère d'un "
     "ensemble, \"\\\" prend le caractère suivant tel quel ; aucun ne correspond à \"/\", et la "
     "casse compte. Un nom simple est ce membre, ou tout ce qu'il contient si c'est un dossier. Un "
     "motif sans \"/\" correspond au nom d'un fichier ou d'un dossier à toute profondeur (\"*.c\" "
     "correspond à src/main.c) ; un motif avec \"/\" part de la racine de l'archive (\"src/*.c\"). "
     "Un MEMBER qui ne correspond à rien est une erreur ; delete ne supprime alors rien. Tout nom "
     "que zyk affiche désigne son entrée quand on le redonne : \"\\\\\" est une barre oblique "
     "inverse et \"\\351\" l'octet 351 (octal) dans les listes, comme tar les montre ; dans "
     "--json, U+F000 plus l'octet (U+F05C, U+F0E9). Le MASK de --filter est plus simple : \"*\" et "
     "\"?\" seulement, comparés au seul nom du fichier, sans égard à la casse (\"*.txt\" prend "
     "Notes.TXT)."},
    {"#exit",
     "Code de sortie : 0 terminé ; 1 terminé, mais des fichiers ont échoué ou ont été laissés de "
     "côté (chacun est nommé) ; 2 une erreur fatale : mauvais usage, un membre introuvable, une "
     "commande arrêtée ; 3 l'archive est inutilisable (aussi un segment manquant) ; 4 une question "
     "est restée sans réponse (pas de terminal, ou annulée) ; 130 interrompu."},
};

// The Chinese texts in traditional characters. They use full-width punctuation around Chinese
// words but keep plain quotes, "|" and "*" where these are characters to type. Chinese runs have
// no spaces, so the literals are split at the spaces next to Latin words or digits: "128M、2 " ends
// with its space and the next piece starts with the Chinese word for passes. The limits of 60 and
// 80 for the sfx texts are in bytes and must stay so in translation; in UTF-8 one such character
// takes three bytes, so a count of characters would promise far too much.
constexpr THelpEntry kChinese[] = {
    {"key-file", "金鑰是 FILE 的第一行（\"-\"：標準輸入）；否則在終端機上詢問"},
    {"language", "en fr de zh zh-cn pt it ru es da nl cs，或 auto"},
    {"memory", "處理中的區塊合計最多可用的記憶體（預設 256M）；容納不下時同時處理較少的區塊"},
    {"threads", "壓縮、加密和檢查區塊的執行緒（預設 0：每個核心一個；1：全部在一個執行緒上）"},
    {"verbose", "每處理完一個檔案就列出其名稱（list：同 --long）"},
    {"quiet", "只顯示錯誤"},
    {"directory",
     "add：在 DIR 中讀取其後的 PATH，並按在那裡輸入的樣子儲存；extract：解壓縮到 DIR（同 -o）"},
    {"exclude", "略過 PATTERN 符合的檔案和成員（可重複）"},
    {"exclude-from", "略過 FILE 中的樣式所符合的項目，每行一個"},
    {"exclude-vcs", "略過版本控制的資料夾和檔案（.git、.svn、.hg...）"},
    {"include", "只取 PATTERN 符合的檔案和成員（可重複）"},
    {"files-from", "要取的路徑或成員，FILE 中每行一個（\"-\"：標準輸入）"},
    {"null", "-T 的各行以 NUL 位元組結尾（find -print0）"},
    {"update", "只加入尚未儲存或比已存副本更新的檔案，並取代該副本"},
    {"freshen", "只以較新的檔案取代已儲存的檔案"},
    {"append", "為已儲存的名稱再儲存一個項目（預設會取代已儲存的項目）"},
    {"paths", "none|whole|relative：只儲存每個路徑的一部分，而不是輸入的路徑"},
    {"no-recurse", "不加入子資料夾"},
    {"include-start-dir", "搭配 --paths relative：儲存所加入資料夾本身的名稱"},
    {"no-empty-folders", "不儲存空資料夾"},
    {"filter", "只加入本身名稱符合 MASK 的檔案：\"*\" 任意字元，\"?\" "
               "一個字元，比對整個名稱，不分大小寫（不是 PATTERN）"},
    {"level", "max|normal|fast|superfast|none|N (zstd 19|3|2|1|0|1-19, deflate 9|6|5|1|0|1-9)"},
    {"encrypt-files", "加密所加入的檔案"},
    {"encrypt", "將新封存檔整個加密"},
    {"no-compress", "建立不壓縮的封存檔"},
    {"block-size", "新封存檔的區塊大小"},
    {"codec", "zstd|deflate：新封存檔（格式 2）的區塊壓縮方式（預設 zstd；較舊版本的 Velmora "
              "只能讀取 deflate）；未指定 --format 時採用格式 2"},
    {"format", "1（預設：檔案小於 2 GiB，Blowfish，名稱可讀）或 2（任何大小；XChaCha20-Poly1305 "
               "搭配 Argon2id 金鑰）"},
    {"kdf-memory", "新的格式 2 封存檔之 Argon2id 金鑰衍生所用的記憶體（預設 128M）"},
    {"kdf-time", "新的格式 2 封存檔之 Argon2id 金鑰衍生的輪數（預設 2）"},
    {"kdf-max", "封存檔之金鑰最多可用的 Argon2id 記憶體，輪數不限（預設為新封存檔的成本：128M、2 "
                "輪）；要求更多的封存檔會被拒絕"},
    {"solid", "建立固實封存檔：所有項目一起壓縮"},
    {"split", "分段檔案最大為 SIZE（至少 3 個區塊大小）；加入分段封存檔時需再次指定"},
    {"reserve", "搭配 --split：在第一個分段檔案中保留 SIZE 不用"},
    {"no-spanning", "永不開始新的分段檔案"},
    {"single-segment", "只讀取指定的分段檔案，而非整個封存檔"},
    {"output", "解壓縮到 DIR（預設：目前資料夾）；sfx：將程式寫成 DIR，名稱以 .exe 結尾"},
    {"stdout", "將檔案資料寫到標準輸出，不寫其他內容"},
    {"no-paths", "將每個檔案直接解壓縮到 DIR"},
    {"overwrite", "ask|overwrite|skip|update|existing|update-existing"},
    {"dereference", "儲存符號連結所指向的內容，而不是連結本身"},
    {"absolute-links", "還原絕對的或指向 DIR 之外的符號連結（否則略過並回報）"},
    {"same-permissions",
     "完整還原儲存的權限：包括 setuid、setgid 和 sticky 位元，並忽略 umask（root 一律如此）"},
    {"on-error", "ask|continue|abort（預設：在終端機上 ask，否則 continue）"},
    {"long", "每個項目一行，如 tar tv：模式、大小、壓縮後大小、日期和名稱"},
    {"json", "以一個 JSON 物件列出"},
    {"force", "取代已存在的自解壓縮程式"},
    {"sfx-caption", "解壓縮程式視窗的標題（最多 60 個位元組）"},
    {"sfx-dest", "建議的解壓縮資料夾（最多 80 個位元組；預設 <TD>，暫存資料夾中的新私人資料夾）"},
    {"sfx-run", "解壓縮後執行；\"|\" 分隔參數，<AD> 代表解壓縮到的資料夾（最多 80 個位元組）"},
    {"sfx-no-run-choice", "執行命令而不讓使用者拒絕"},
    {"sfx-no-file-choice", "解壓縮所有項目而不讓使用者選擇"},
    {"sfx-no-overwrite-choice", "不讓使用者變更覆寫模式"},
    {"sfx-overwrite", "ask|overwrite|skip|update|existing|update-existing（預設 ask）"},
    {"sfx-language", "auto en fr zh pt de it ru es（預設：同 --language）"},
    {"sfx-comment-before", "解壓縮前顯示（僅限 add）"},
    {"sfx-comment-after", "解壓縮後顯示（僅限 add）"},
    {"sfx-options", "KEY=VALUE 行，KEY 為上述不含 \"--sfx-\" 的設定（caption=我的工具）；開關取 "
                    "yes 或 no；\"#\" 開始一則註解"},
    {"@add", "加入檔案和資料夾，按輸入的樣子儲存；封存檔不存在時會建立（名稱以 .exe "
             "結尾時為自解壓縮）；已儲存的名稱會被取代（見 --update、--freshen、--append）"},
    {"@list", "項目和總計"},
    {"@test", "檢查項目的每個區塊"},
    {"@extract", "解壓縮所有項目，或指定的成員（-o DIR、--stdout）"},
    {"@delete", "刪除指定的成員"},
    {"@comment", "顯示註解，或設定註解（僅限沒有項目的封存檔）"},
    {"@info", "標頭：旗標、總計、分段、區塊大小；自解壓縮程式的設定"},
    {"@sfx", "在 ARCHIVE 旁寫入其自解壓縮副本，名為 NAME.exe（-o NAME）"},
    {"#segments", "分段封存檔為 NAME.zyk、NAME-002.zyk、NAME-003.zyk...：list、test、extract 和 "
                  "info 接受其任何分段檔案。不在旁邊的分段會在終端機上詢問。"},
    {"#sizes", "SIZE：位元組數，或後接 K、M 或 G 的 KiB、MiB 或 GiB 數（64K、1M、2G）。"},
    {"#paths",
     "路徑：add 按輸入的樣子儲存每個 PATH，如同 tar（t/a.txt、Documents/notes.txt），但去掉開頭的 "
     "\"/\" 以及 \"..\" 之前的所有部分，並發出警告；-C DIR 在 DIR 中讀取其後的 PATH。--paths "
     "則只儲存每個路徑的一部分。ARCHIVE \"-\" 對 list、test、extract 和 info 是標準輸入，對 add "
     "是標準輸出。"},
    {"#patterns",
     "樣式：\"*\" 任意字元，\"?\" 一個字元，\"[a-z]\" 集合中的一個字元，\"\\\" "
     "按原樣取下一個字元；它們都不符合 "
     "\"/\"，且區分大小寫。一般名稱就是該成員，若為資料夾則為其下的一切。不含 \"/\" "
     "的樣式符合任何深度的檔案或資料夾名稱（\"*.c\" 符合 src/main.c）；含 \"/\" "
     "的樣式從封存檔根目錄開始符合（\"src/*.c\"）。不符合任何項目的 MEMBER 是錯誤；此時 delete "
     "不刪除任何項目。zyk 顯示的每個名稱交回時都會選取其項目：在清單中 \"\\\\\" "
     "是反斜線，\"\\351\" 是位元組 351（八進位），如同 tar 的顯示；在 --json 中為 U+F000 "
     "加上該位元組（U+F05C、U+F0E9）。--filter 的 MASK 較簡單：只有 \"*\" 和 "
     "\"?\"，只比對檔案本身的名稱，不分大小寫（\"*.txt\" 會取 Notes.TXT）。"},
    {"#exit", "結束狀態：0 完成；1 完成，但有檔案失敗或被略過（各自列出）；2 "
              "嚴重錯誤：用法錯誤、找不到成員、命令中止；3 無法使用封存檔（包括缺少分段）；4 "
              "問題沒有得到回答（沒有終端機可詢問，或已取消）；130 已中斷。"},
};

// The Chinese texts in simplified characters, a translation of its own and not a conversion of the
// table above: a file is 文件 here and 檔案 there, a block 数据块 here and 區塊 there, an archive 归档文件 here
// and 封存檔 there. A change of meaning therefore has to be made in both tables by hand. The two
// don't stand in for each other either: when a key is missing here, HelpTranslation gives the
// English text, even if the traditional table has the key.
constexpr THelpEntry kChineseGB[] = {
    {"key-file", "密钥是 FILE 的第一行（\"-\"：标准输入）；否则在终端上询问"},
    {"language", "en fr de zh zh-cn pt it ru es da nl cs，或 auto"},
    {"memory", "处理中的数据块合计最多可用的内存（默认 256M）；容纳不下时同时处理较少的数据块"},
    {"threads", "压缩、加密和检查数据块的线程（默认 0：每个核心一个；1：全部在一个线程上）"},
    {"verbose", "每处理完一个文件就列出其名称（list：同 --long）"},
    {"quiet", "只显示错误"},
    {"directory",
     "add：在 DIR 中读取其后的 PATH，并按在那里输入的样子保存；extract：解压到 DIR（同 -o）"},
    {"exclude", "跳过 PATTERN 匹配的文件和成员（可重复）"},
    {"exclude-from", "跳过 FILE 中的模式所匹配的内容，每行一个"},
    {"exclude-vcs", "跳过版本控制的文件夹和文件（.git、.svn、.hg...）"},
    {"include", "只取 PATTERN 匹配的文件和成员（可重复）"},
    {"files-from", "要取的路径或成员，FILE 中每行一个（\"-\"：标准输入）"},
    {"null", "-T 的各行以 NUL 字节结尾（find -print0）"},
    {"update", "只添加尚未保存或比已存副本更新的文件，并替换该副本"},
    {"freshen", "只用较新的文件替换已保存的文件"},
    {"append", "为已保存的名称再保存一个条目（默认会替换已保存的条目）"},
    {"paths", "none|whole|relative：只保存每个路径的一部分，而不是输入的路径"},
    {"no-recurse", "不添加子文件夹"},
    {"include-start-dir", "配合 --paths relative：保存所添加文件夹本身的名称"},
    {"no-empty-folders", "不保存空文件夹"},
    {"filter", "只添加自身名称匹配 MASK 的文件：\"*\" 任意字符，\"?\" "
               "一个字符，匹配整个名称，不区分大小写（不是 PATTERN）"},
    {"level", "max|normal|fast|superfast|none|N (zstd 19|3|2|1|0|1-19, deflate 9|6|5|1|0|1-9)"},
    {"encrypt-files", "加密所添加的文件"},
    {"encrypt", "将新归档文件整体加密"},
    {"no-compress", "创建不压缩的归档文件"},
    {"block-size", "新归档文件的数据块大小"},
    {"codec", "zstd|deflate：新归档文件（格式 2）的数据块压缩方式（默认 zstd；较旧版本的 Velmora "
              "只能读取 deflate）；未指定 --format 时采用格式 2"},
    {"format", "1（默认：文件小于 2 GiB，Blowfish，名称可读）或 2（任意大小；XChaCha20-Poly1305 "
               "配合 Argon2id 密钥）"},
    {"kdf-memory", "新的格式 2 归档文件之 Argon2id 密钥派生所用的内存（默认 128M）"},
    {"kdf-time", "新的格式 2 归档文件之 Argon2id 密钥派生的轮数（默认 2）"},
    {"kdf-max", "归档文件之密钥最多可用的 Argon2id 内存，轮数不限（默认为新归档文件的成本：128M、2 "
                "轮）；要求更多的归档文件会被拒绝"},
    {"solid", "创建固实归档文件：所有条目一起压缩"},
    {"split", "分段文件最大为 SIZE（至少 3 个数据块大小）；向分段归档文件添加时需再次指定"},
    {"reserve", "配合 --split：在第一个分段文件中保留 SIZE 不用"},
    {"no-spanning", "从不开始新的分段文件"},
    {"single-segment", "只读取指定的分段文件，而非整个归档文件"},
    {"output", "解压到 DIR（默认：当前文件夹）；sfx：将程序写为 DIR，名称以 .exe 结尾"},
    {"stdout", "将文件数据写到标准输出，不写其他内容"},
    {"no-paths", "将每个文件直接解压到 DIR"},
    {"overwrite", "ask|overwrite|skip|update|existing|update-existing"},
    {"dereference", "保存符号链接所指向的内容，而不是链接本身"},
    {"absolute-links", "恢复绝对的或指向 DIR 之外的符号链接（否则跳过并报告）"},
    {"same-permissions",
     "完整恢复保存的权限：包括 setuid、setgid 和 sticky 位，并忽略 umask（root 总是如此）"},
    {"on-error", "ask|continue|abort（默认：在终端上 ask，否则 continue）"},
    {"long", "每个条目一行，如 tar tv：模式、大小、压缩后大小、日期和名称"},
    {"json", "以一个 JSON 对象列出"},
    {"force", "替换已存在的自解压程序"},
    {"sfx-caption", "解压程序窗口的标题（最多 60 个字节）"},
    {"sfx-dest", "建议的解压文件夹（最多 80 个字节；默认 <TD>，临时文件夹中的新私有文件夹）"},
    {"sfx-run", "解压后运行；\"|\" 分隔参数，<AD> 代表解压到的文件夹（最多 80 个字节）"},
    {"sfx-no-run-choice", "运行命令而不让用户拒绝"},
    {"sfx-no-file-choice", "解压所有条目而不让用户选择"},
    {"sfx-no-overwrite-choice", "不让用户更改覆盖模式"},
    {"sfx-overwrite", "ask|overwrite|skip|update|existing|update-existing（默认 ask）"},
    {"sfx-language", "auto en fr zh pt de it ru es（默认：同 --language）"},
    {"sfx-comment-before", "解压前显示（仅限 add）"},
    {"sfx-comment-after", "解压后显示（仅限 add）"},
    {"sfx-options", "KEY=VALUE 行，KEY 为上述不含 \"--sfx-\" 的设置（caption=我的工具）；开关取 "
                    "yes 或 no；\"#\" 开始一条注释"},
    {"@add", "添加文件和文件夹，按输入的样子保存；归档文件不存在时会创建（名称以 .exe "
             "结尾时为自解压）；已保存的名称会被替换（见 --update、--freshen、--append）"},
    {"@list", "条目和总计"},
    {"@test", "检查条目的每个数据块"},
    {"@extract", "解压所有条目，或指定的成员（-o DIR、--stdout）"},
    {"@delete", "删除指定的成员"},
    {"@comment", "显示注释，或设置注释（仅限没有条目的归档文件）"},
    {"@info", "文件头：标志、总计、分段、数据块大小；自解压程序的设置"},
    {"@sfx", "在 ARCHIVE 旁写入其自解压副本，名为 NAME.exe（-o NAME）"},
    {"#segments", "分段归档文件为 NAME.zyk、NAME-002.zyk、NAME-003.zyk...：list、test、extract 和 "
                  "info 接受其任何分段文件。不在旁边的分段会在终端上询问。"},
    {"#sizes", "SIZE：字节数，或后接 K、M 或 G 的 KiB、MiB 或 GiB 数（64K、1M、2G）。"},
    {"#paths",
     "路径：add 按输入的样子保存每个 PATH，如同 tar（t/a.txt、Documents/notes.txt），但去掉开头的 "
     "\"/\" 以及 \"..\" 之前的所有部分，并发出警告；-C DIR 在 DIR 中读取其后的 PATH。--paths "
     "则只保存每个路径的一部分。ARCHIVE \"-\" 对 list、test、extract 和 info 是标准输入，对 add "
     "是标准输出。"},
    {"#patterns",
     "模式：\"*\" 任意字符，\"?\" 一个字符，\"[a-z]\" 集合中的一个字符，\"\\\" "
     "按原样取下一个字符；它们都不匹配 "
     "\"/\"，且区分大小写。普通名称就是该成员，若为文件夹则为其下的一切。不含 \"/\" "
     "的模式匹配任意深度的文件或文件夹名称（\"*.c\" 匹配 src/main.c）；含 \"/\" "
     "的模式从归档文件根目录开始匹配（\"src/*.c\"）。不匹配任何内容的 MEMBER 是错误；此时 delete "
     "不删除任何内容。zyk 显示的每个名称交回时都会选中其条目：在列表中 \"\\\\\" "
     "是反斜杠，\"\\351\" 是字节 351（八进制），如同 tar 的显示；在 --json 中为 U+F000 "
     "加上该字节（U+F05C、U+F0E9）。--filter 的 MASK 更简单：只有 \"*\" 和 "
     "\"?\"，只与文件本身的名称比较，不区分大小写（\"*.txt\" 会选中 Notes.TXT）。"},
    {"#exit", "退出状态：0 完成；1 完成，但有文件失败或被跳过（逐一列出）；2 "
              "严重错误：用法错误、找不到成员、命令中止；3 无法使用归档文件（包括缺少分段）；4 "
              "问题没有得到回答（没有终端可询问，或已取消）；130 已中断。"},
};

// The Portuguese texts. "Ficheiro" is a file and "arquivo" the archive throughout, so swapping the
// words changes what a sentence says. The "level" text is the same in all tables, because it
// consists of words and numbers to type. Its lists are read by position: max, normal, fast,
// superfast, none and N stand beside 19, 3, 2, 1, 0 and 1-19 for zstd, and beside 9, 6, 5, 1, 0
// and 1-9 for deflate. "fast" thus means 2 with zstd but 5 with deflate, and a value added to one
// list needs its partner in the others.
constexpr THelpEntry kPortuguese[] = {
    {"key-file",
     "a chave é a primeira linha de FILE (\"-\": a entrada padrão); senão é pedida no terminal"},
    {"language", "en fr de zh zh-cn pt it ru es da nl cs, ou auto"},
    {"memory", "memória máxima que os blocos em tratamento ocupam juntos (por omissão 256M); "
               "tratam-se menos blocos de cada vez quando mais não cabem"},
    {"threads", "threads que comprimem, cifram e verificam blocos (por omissão 0: uma por núcleo; "
                "1: tudo numa só thread)"},
    {"verbose", "indicar cada ficheiro ao ser tratado (list: como --long)"},
    {"quiet", "mostrar apenas erros"},
    {"directory",
     "add: ler os PATH seguintes em DIR, guardados como escritos aí; extract: para DIR (como -o)"},
    {"exclude", "deixar de fora os ficheiros e membros que PATTERN indica (pode repetir-se)"},
    {"exclude-from", "deixar de fora o que os padrões de FILE indicam, um por linha"},
    {"exclude-vcs",
     "deixar de fora as pastas e ficheiros de controlo de versões (.git, .svn, .hg...)"},
    {"include", "tomar só os ficheiros e membros que PATTERN indica (pode repetir-se)"},
    {"files-from",
     "os caminhos ou membros a tomar, um por linha de FILE (\"-\": a entrada padrão)"},
    {"null", "as linhas de -T terminam num byte NUL (find -print0)"},
    {"update",
     "adicionar só ficheiros não guardados ou mais recentes que a sua cópia, que substituem"},
    {"freshen", "só substituir ficheiros guardados por outros mais recentes"},
    {"append",
     "guardar uma segunda entrada de um nome já guardado (por omissão a guardada é substituída)"},
    {"paths",
     "none|whole|relative: guardar só uma parte de cada caminho, não o caminho como escrito"},
    {"no-recurse", "não adicionar subpastas"},
    {"include-start-dir", "com --paths relative: guardar o nome da própria pasta adicionada"},
    {"no-empty-folders", "não guardar pastas vazias"},
    {"filter",
     "adicionar só os ficheiros cujo nome corresponde a MASK: \"*\" quaisquer caracteres, \"?\" um "
     "só, o nome inteiro, sem distinguir maiúsculas (não é um PATTERN)"},
    {"level", "max|normal|fast|superfast|none|N (zstd 19|3|2|1|0|1-19, deflate 9|6|5|1|0|1-9)"},
    {"encrypt-files", "cifrar os ficheiros adicionados"},
    {"encrypt", "cifrar um arquivo novo por inteiro"},
    {"no-compress", "criar o arquivo sem compressão"},
    {"block-size", "tamanho de bloco de um arquivo novo"},
    {"codec",
     "zstd|deflate: a compressão dos blocos de um arquivo novo no formato 2 (por omissão zstd; "
     "versões mais antigas do Velmora só leem deflate); sem --format, dá o formato 2"},
    {"format", "1 (por omissão: ficheiros abaixo de 2 GiB, Blowfish, nomes legíveis) ou 2 "
               "(qualquer tamanho; XChaCha20-Poly1305 com uma chave Argon2id)"},
    {"kdf-memory",
     "memória da derivação de chave Argon2id de um arquivo novo no formato 2 (por omissão 128M)"},
    {"kdf-time",
     "passagens da derivação de chave Argon2id de um arquivo novo no formato 2 (por omissão 2)"},
    {"kdf-max", "memória Argon2id máxima que a chave de um arquivo pode pedir, com quaisquer "
                "passagens (por omissão: o custo dos arquivos novos, 128M e 2 passagens); um "
                "arquivo que peça mais é recusado"},
    {"solid", "criar um arquivo sólido: todas as entradas compactadas juntas"},
    {"split", "ficheiros de segmento de no máximo SIZE (pelo menos 3 tamanhos de bloco); indicar "
              "de novo ao adicionar a um arquivo segmentado"},
    {"reserve", "com --split: deixar SIZE do primeiro ficheiro de segmento sem uso"},
    {"no-spanning", "nunca começar um novo ficheiro de segmento"},
    {"single-segment", "ler só o ficheiro de segmento indicado, não o arquivo inteiro"},
    {"output", "extrair para DIR (por omissão: a pasta atual); sfx: escrever o programa como DIR, "
               "um nome terminado em .exe"},
    {"stdout", "escrever os dados dos ficheiros na saída padrão, e nada mais"},
    {"no-paths", "extrair cada ficheiro diretamente para DIR"},
    {"overwrite", "ask|overwrite|skip|update|existing|update-existing"},
    {"dereference", "guardar aquilo a que as ligações simbólicas levam, em vez das ligações"},
    {"absolute-links", "restaurar ligações simbólicas absolutas ou que saem de DIR (senão são "
                       "ignoradas e indicadas)"},
    {"same-permissions", "restaurar os modos guardados por inteiro: também os bits setuid, setgid "
                         "e sticky, ignorando a umask (sempre para root)"},
    {"on-error", "ask|continue|abort (por omissão: ask num terminal, senão continue)"},
    {"long", "uma linha por entrada como tar tv: modo, tamanho, tamanho compactado, data e nome"},
    {"json", "listar como um objeto JSON"},
    {"force", "substituir um programa autoextraível que já existe"},
    {"sfx-caption", "título da janela do extrator (no máximo 60 bytes)"},
    {"sfx-dest", "pasta proposta para extrair (no máximo 80 bytes; por omissão <TD>, uma nova "
                 "pasta privada na pasta temporária)"},
    {"sfx-run", "executar depois de extrair; \"|\" separa os argumentos, <AD> representa a pasta "
                "de extração (no máximo 80 bytes)"},
    {"sfx-no-run-choice", "executar o comando sem deixar o utilizador recusar"},
    {"sfx-no-file-choice", "extrair todas as entradas sem deixar o utilizador escolher"},
    {"sfx-no-overwrite-choice", "não deixar o utilizador mudar o modo de substituição"},
    {"sfx-overwrite", "ask|overwrite|skip|update|existing|update-existing (por omissão ask)"},
    {"sfx-language", "auto en fr zh pt de it ru es (por omissão: como --language)"},
    {"sfx-comment-before", "mostrado antes de extrair (só add)"},
    {"sfx-comment-after", "mostrado depois de extrair (só add)"},
    {"sfx-options", "linhas KEY=VALUE, KEY uma definição acima sem \"--sfx-\" (caption=As minhas "
                    "ferramentas); os interruptores aceitam yes ou no; \"#\" inicia um comentário"},
    {"@add", "adicionar ficheiros e pastas, guardados como escritos; o arquivo é criado se não "
             "existir (autoextraível se o nome terminar em .exe); um nome já guardado é "
             "substituído (ver --update, --freshen, --append)"},
    {"@list", "as entradas e os totais"},
    {"@test", "verificar cada bloco das entradas"},
    {"@extract", "extrair todas as entradas, ou os membros indicados (-o DIR, --stdout)"},
    {"@delete", "eliminar os membros indicados"},
    {"@comment", "mostrar o comentário, ou defini-lo (só num arquivo sem entradas)"},
    {"@info", "o cabeçalho: indicadores, totais, segmento, tamanho de bloco; as definições de um "
              "programa autoextraível"},
    {"@sfx", "escrever ao lado de ARCHIVE uma cópia autoextraível chamada NOME.exe (-o NOME)"},
    {"#segments", "Um arquivo segmentado é NOME.zyk, NOME-002.zyk, NOME-003.zyk...: list, test, "
                  "extract e info aceitam qualquer dos seus ficheiros de segmento. Um segmento que "
                  "não esteja ao lado é pedido num terminal."},
    {"#sizes", "SIZE: bytes, ou um número de KiB, MiB ou GiB seguido de K, M ou G (64K, 1M, 2G)."},
    {"#paths", "Caminhos: add guarda cada PATH tal como foi escrito, como o tar (t/a.txt, "
               "Documents/notes.txt), sem um \"/\" inicial nem tudo até um \"..\", que remove com "
               "um aviso; -C DIR lê os PATH seguintes em DIR. --paths guarda antes só uma parte de "
               "cada caminho. ARCHIVE \"-\" é a entrada padrão para list, test, extract e info, e "
               "a saída padrão para add."},
    {"#patterns",
     "Padrões: \"*\" quaisquer caracteres, \"?\" um carácter, \"[a-z]\" um de um conjunto, \"\\\" "
     "toma o carácter seguinte tal como é; nenhum corresponde a \"/\", e maiúsculas e minúsculas "
     "contam. Um nome simples é esse membro, ou tudo o que está abaixo dele se for uma pasta. Um "
     "padrão sem \"/\" corresponde ao nome de um ficheiro ou pasta a qualquer profundidade "
     "(\"*.c\" corresponde a src/main.c); um com \"/\" a partir da raiz do arquivo (\"src/*.c\"). "
     "Um MEMBER que não corresponde a nada é um erro; delete não elimina então nada. Cada nome que "
     "o zyk mostra seleciona a sua entrada quando devolvido: \"\\\\\" é uma barra invertida e "
     "\"\\351\" o byte 351 (octal) nas listagens, como o tar os mostra; em --json, U+F000 mais o "
     "byte (U+F05C, U+F0E9). O MASK de --filter é mais simples: só \"*\" e \"?\", comparados "
     "apenas com o nome do ficheiro, sem distinguir maiúsculas (\"*.txt\" apanha Notes.TXT)."},
    {"#exit",
     "Estado de saída: 0 concluído; 1 concluído, mas houve ficheiros que falharam ou ficaram de "
     "fora (cada um é indicado); 2 um erro fatal: uso errado, um membro não encontrado, um comando "
     "que parou; 3 o arquivo não pode ser usado (também um segmento em falta); 4 uma pergunta "
     "ficou sem resposta (sem terminal, ou cancelada); 130 interrompido."},
};

// The German texts. "Eintrag" serves for both an entry and a member named on the command line,
// where French has two words. Compounds that share their last part carry hyphens across a split
// literal: "setuid-, setgid- und " needs its closing space before "Sticky-Bits". The defaults
// named in these texts, such as 256M for the blocks in work or 128M and 2 passes for the key
// derivation, are plain words here and not taken from any constant, so a changed default has to be
// entered in this table and in the ten others.
constexpr THelpEntry kGerman[] = {
    {"key-file", "der Schlüssel ist die erste Zeile von FILE (\"-\": die Standardeingabe); sonst "
                 "wird er am Terminal erfragt"},
    {"language", "en fr de zh zh-cn pt it ru es da nl cs, oder auto"},
    {"memory", "höchster Speicher, den die Blöcke in Arbeit zusammen belegen (Standard 256M); "
               "passen nicht mehr hinein, werden weniger Blöcke zugleich bearbeitet"},
    {"threads", "Threads, die Blöcke packen, verschlüsseln und prüfen (Standard 0: einer je Kern; "
                "1: alles in einem Thread)"},
    {"verbose", "jede Datei nennen, sobald sie erledigt ist (list: wie --long)"},
    {"quiet", "nur Fehler ausgeben"},
    {"directory", "add: die folgenden PATHs in DIR lesen, dort wie eingegeben gespeichert; "
                  "extract: nach DIR (wie -o)"},
    {"exclude", "die Dateien und Einträge auslassen, auf die PATTERN passt (wiederholbar)"},
    {"exclude-from", "auslassen, worauf die Muster aus FILE passen, eines je Zeile"},
    {"exclude-vcs", "die Ordner und Dateien der Versionsverwaltung auslassen (.git, .svn, .hg...)"},
    {"include", "nur die Dateien und Einträge nehmen, auf die PATTERN passt (wiederholbar)"},
    {"files-from",
     "die zu nehmenden Pfade oder Einträge, einer je Zeile von FILE (\"-\": die Standardeingabe)"},
    {"null", "die Zeilen von -T enden mit einem NUL-Byte (find -print0)"},
    {"update", "nur Dateien hinzufügen, die nicht gespeichert oder neuer als ihre Kopie sind, die "
               "sie ersetzen"},
    {"freshen", "nur gespeicherte Dateien durch neuere ersetzen"},
    {"append", "einen zweiten Eintrag eines schon gespeicherten Namens speichern (sonst wird der "
               "gespeicherte ersetzt)"},
    {"paths",
     "none|whole|relative: nur einen Teil jedes Pfads speichern, nicht den Pfad wie eingegeben"},
    {"no-recurse", "keine Unterordner hinzufügen"},
    {"include-start-dir",
     "mit --paths relative: den Namen des hinzugefügten Ordners selbst speichern"},
    {"no-empty-folders", "keine leeren Ordner speichern"},
    {"filter",
     "nur die Dateien hinzufügen, deren eigener Name auf MASK passt: \"*\" beliebige Zeichen, "
     "\"?\" eines, der ganze Name, ohne Rücksicht auf Groß- und Kleinschreibung (kein PATTERN)"},
    {"level", "max|normal|fast|superfast|none|N (zstd 19|3|2|1|0|1-19, deflate 9|6|5|1|0|1-9)"},
    {"encrypt-files", "die hinzugefügten Dateien verschlüsseln"},
    {"encrypt", "ein neues Archiv als Ganzes verschlüsseln"},
    {"no-compress", "das Archiv ohne Kompression anlegen"},
    {"block-size", "Blockgröße eines neuen Archivs"},
    {"codec",
     "zstd|deflate: wie ein neues Archiv im Format 2 seine Blöcke komprimiert (Standard zstd; "
     "ältere Versionen von Velmora lesen nur deflate); ohne --format ergibt es Format 2"},
    {"format", "1 (Standard: Dateien unter 2 GiB, Blowfish, Namen lesbar) oder 2 (jede Größe; "
               "XChaCha20-Poly1305 mit einem Argon2id-Schlüssel)"},
    {"kdf-memory",
     "Speicher der Argon2id-Schlüsselableitung eines neuen Archivs im Format 2 (Standard 128M)"},
    {"kdf-time",
     "Durchläufe der Argon2id-Schlüsselableitung eines neuen Archivs im Format 2 (Standard 2)"},
    {"kdf-max", "höchster Argon2id-Speicher, den der Schlüssel eines Archivs verlangen darf, bei "
                "beliebigen Durchläufen (Standard: die Kosten neuer Archive, 128M und 2 "
                "Durchläufe); ein Archiv, das mehr verlangt, wird abgelehnt"},
    {"solid", "ein solides Archiv anlegen: alle Einträge zusammen gepackt"},
    {"split", "Segmentdateien von höchstens SIZE (mindestens 3 Blockgrößen); beim Hinzufügen zu "
              "einem segmentierten Archiv erneut angeben"},
    {"reserve", "mit --split: SIZE der ersten Segmentdatei frei lassen"},
    {"no-spanning", "nie eine neue Segmentdatei beginnen"},
    {"single-segment", "nur die angegebene Segmentdatei lesen, nicht das ganze Archiv"},
    {"output", "nach DIR entpacken (Standard: der aktuelle Ordner); sfx: das Programm als DIR "
               "schreiben, ein Name auf .exe"},
    {"stdout", "die Daten der Dateien auf die Standardausgabe schreiben, sonst nichts"},
    {"no-paths", "jede Datei direkt nach DIR entpacken"},
    {"overwrite", "ask|overwrite|skip|update|existing|update-existing"},
    {"dereference", "speichern, worauf symbolische Verknüpfungen zeigen, statt der Verknüpfungen"},
    {"absolute-links", "symbolische Verknüpfungen wiederherstellen, die absolut sind oder aus DIR "
                       "hinausführen (sonst übersprungen und gemeldet)"},
    {"same-permissions", "gespeicherte Rechte ganz wiederherstellen: auch setuid-, setgid- und "
                         "Sticky-Bits, ohne umask (für root immer)"},
    {"on-error", "ask|continue|abort (Standard: ask an einem Terminal, sonst continue)"},
    {"long", "eine Zeile je Eintrag wie tar tv: Modus, Größe, gepackte Größe, Datum und Name"},
    {"json", "als ein JSON-Objekt auflisten"},
    {"force", "ein schon vorhandenes selbstentpackendes Programm ersetzen"},
    {"sfx-caption", "Titel des Entpackerfensters (höchstens 60 Bytes)"},
    {"sfx-dest", "zum Entpacken vorgeschlagener Ordner (höchstens 80 Bytes; Standard <TD>, ein "
                 "neuer privater Ordner im temporären Ordner)"},
    {"sfx-run", "nach dem Entpacken auszuführen; \"|\" trennt die Argumente, <AD> steht für den "
                "Zielordner (höchstens 80 Bytes)"},
    {"sfx-no-run-choice", "den Befehl ausführen, ohne dass der Benutzer ablehnen kann"},
    {"sfx-no-file-choice", "jeden Eintrag entpacken, ohne dass der Benutzer wählen kann"},
    {"sfx-no-overwrite-choice", "den Benutzer den Überschreibmodus nicht ändern lassen"},
    {"sfx-overwrite", "ask|overwrite|skip|update|existing|update-existing (Standard ask)"},
    {"sfx-language", "auto en fr zh pt de it ru es (Standard: wie --language)"},
    {"sfx-comment-before", "vor dem Entpacken gezeigt (nur add)"},
    {"sfx-comment-after", "nach dem Entpacken gezeigt (nur add)"},
    {"sfx-options", "KEY=VALUE-Zeilen, KEY eine Einstellung oben ohne \"--sfx-\" (caption=Meine "
                    "Werkzeuge); Schalter nehmen yes oder no; \"#\" beginnt eine Bemerkung"},
    {"@add", "Dateien und Ordner hinzufügen, wie eingegeben gespeichert; das Archiv wird angelegt, "
             "wenn es fehlt (selbstentpackend, wenn sein Name auf .exe endet); ein schon "
             "gespeicherter Name wird ersetzt (siehe --update, --freshen, --append)"},
    {"@list", "die Einträge und die Summen"},
    {"@test", "jeden Block der Einträge prüfen"},
    {"@extract", "alle Einträge entpacken, oder die genannten (-o DIR, --stdout)"},
    {"@delete", "die genannten Einträge löschen"},
    {"@comment", "den Kommentar ausgeben oder setzen (nur bei einem Archiv ohne Einträge)"},
    {"@info", "der Kopf: Merkmale, Summen, Segment, Blockgröße; die Einstellungen eines "
              "selbstentpackenden Programms"},
    {"@sfx",
     "eine selbstentpackende Kopie von ARCHIVE daneben schreiben, NAME.exe genannt (-o NAME)"},
    {"#segments", "Ein segmentiertes Archiv ist NAME.zyk, NAME-002.zyk, NAME-003.zyk...: list, "
                  "test, extract und info nehmen jede seiner Segmentdateien. Ein Segment, das "
                  "nicht daneben liegt, wird an einem Terminal erfragt."},
    {"#sizes",
     "SIZE: Bytes, oder eine Zahl von KiB, MiB oder GiB mit K, M oder G dahinter (64K, 1M, 2G)."},
    {"#paths", "Pfade: add speichert jeden PATH, wie er eingegeben wurde, wie tar (t/a.txt, "
               "Documents/notes.txt), ohne ein führendes \"/\" und alles bis zu einem \"..\", was "
               "es mit einer Warnung entfernt; -C DIR liest die folgenden PATHs in DIR. --paths "
               "speichert stattdessen nur einen Teil jedes Pfads. ARCHIVE \"-\" ist die "
               "Standardeingabe für list, test, extract und info und die Standardausgabe für add."},
    {"#patterns",
     "Muster: \"*\" beliebige Zeichen, \"?\" ein Zeichen, \"[a-z]\" eines aus einer Menge, \"\\\" "
     "nimmt das nächste Zeichen, wie es ist; keines passt auf \"/\", und Groß- und Kleinschreibung "
     "zählt. Ein einfacher Name ist dieser Eintrag, oder alles darunter, wenn er ein Ordner ist. "
     "Ein Muster ohne \"/\" passt auf den Namen einer Datei oder eines Ordners in jeder Tiefe "
     "(\"*.c\" passt auf src/main.c); eines mit \"/\" ab der Wurzel des Archivs (\"src/*.c\"). Ein "
     "MEMBER, auf das nichts passt, ist ein Fehler; delete löscht dann nichts. Jeder Name, den zyk "
     "zeigt, wählt seinen Eintrag, wenn man ihn zurückgibt: \"\\\\\" ist ein Backslash und "
     "\"\\351\" das Byte 351 (oktal) in Listen, wie tar sie zeigt; in --json U+F000 plus das Byte "
     "(U+F05C, U+F0E9). MASK von --filter ist einfacher: nur \"*\" und \"?\", verglichen mit dem "
     "Namen der Datei allein, ohne Rücksicht auf Groß- und Kleinschreibung (\"*.txt\" nimmt "
     "Notes.TXT)."},
    {"#exit",
     "Rückgabewert: 0 erledigt; 1 erledigt, aber Dateien schlugen fehl oder wurden ausgelassen "
     "(jede wird genannt); 2 ein schwerer Fehler: falscher Aufruf, ein Eintrag nicht gefunden, ein "
     "Befehl, der abbrach; 3 das Archiv ist nicht nutzbar (auch ein fehlendes Segment); 4 eine "
     "Frage blieb ohne Antwort (kein Terminal, oder abgebrochen); 130 unterbrochen."},
};

// The Italian texts. The "#patterns" entry shows how escapes must be written: four backslashes in
// the source print as two, and "\\351" prints a backslash and three digits. With a single
// backslash the compiler would read 351 as an octal escape and put one raw byte into the help. The
// numbers in that paragraph agree with each other: octal 351 is 3*64 + 5*8 + 1 = 233, or
// hexadecimal E9, so the JSON form is U+F000 + E9 = U+F0E9; a backslash is hexadecimal 5C and
// gives U+F05C.
constexpr THelpEntry kItalian[] = {
    {"key-file", "la chiave è la prima riga di FILE (\"-\": lo standard input); altrimenti viene "
                 "chiesta sul terminale"},
    {"language", "en fr de zh zh-cn pt it ru es da nl cs, o auto"},
    {"memory", "memoria massima occupata insieme dai blocchi in lavorazione (predefinito 256M); se "
               "non ne entrano di più, si lavorano meno blocchi alla volta"},
    {"threads", "thread che comprimono, cifrano e verificano i blocchi (predefinito 0: uno per "
                "core; 1: tutto su un thread)"},
    {"verbose", "nominare ogni file appena trattato (list: come --long)"},
    {"quiet", "mostrare solo gli errori"},
    {"directory", "add: leggere i PATH seguenti in DIR, memorizzati come digitati lì; extract: in "
                  "DIR (come -o)"},
    {"exclude", "tralasciare i file e i membri indicati da PATTERN (ripetibile)"},
    {"exclude-from", "tralasciare ciò che indicano i modelli di FILE, uno per riga"},
    {"exclude-vcs",
     "tralasciare le cartelle e i file del controllo di versione (.git, .svn, .hg...)"},
    {"include", "prendere solo i file e i membri indicati da PATTERN (ripetibile)"},
    {"files-from",
     "i percorsi o membri da prendere, uno per riga di FILE (\"-\": lo standard input)"},
    {"null", "le righe di -T finiscono con un byte NUL (find -print0)"},
    {"update",
     "aggiungere solo i file non memorizzati o più recenti della loro copia, che sostituiscono"},
    {"freshen", "solo sostituire i file memorizzati con altri più recenti"},
    {"append", "memorizzare una seconda voce di un nome già memorizzato (altrimenti quella "
               "memorizzata viene sostituita)"},
    {"paths", "none|whole|relative: memorizzare solo una parte di ogni percorso, non il percorso "
              "come digitato"},
    {"no-recurse", "non aggiungere le sottocartelle"},
    {"include-start-dir",
     "con --paths relative: memorizzare il nome della cartella aggiunta stessa"},
    {"no-empty-folders", "non memorizzare le cartelle vuote"},
    {"filter",
     "aggiungere solo i file il cui nome corrisponde a MASK: \"*\" caratteri qualsiasi, \"?\" uno "
     "solo, il nome intero, senza distinguere maiuscole e minuscole (non un PATTERN)"},
    {"level", "max|normal|fast|superfast|none|N (zstd 19|3|2|1|0|1-19, deflate 9|6|5|1|0|1-9)"},
    {"encrypt-files", "cifrare i file aggiunti"},
    {"encrypt", "cifrare un nuovo archivio per intero"},
    {"no-compress", "creare l'archivio senza compressione"},
    {"block-size", "dimensione dei blocchi di un nuovo archivio"},
    {"codec",
     "zstd|deflate: come un nuovo archivio in formato 2 comprime i suoi blocchi (predefinito zstd; "
     "le versioni più vecchie di Velmora leggono solo deflate); senza --format dà il formato 2"},
    {"format", "1 (predefinito: file sotto 2 GiB, Blowfish, nomi leggibili) o 2 (qualsiasi "
               "dimensione; XChaCha20-Poly1305 con una chiave Argon2id)"},
    {"kdf-memory", "memoria della derivazione di chiave Argon2id di un nuovo archivio in formato 2 "
                   "(predefinito 128M)"},
    {"kdf-time", "passaggi della derivazione di chiave Argon2id di un nuovo archivio in formato 2 "
                 "(predefinito 2)"},
    {"kdf-max", "memoria Argon2id massima che la chiave di un archivio può chiedere, con qualsiasi "
                "numero di passaggi (predefinito: il costo dei nuovi archivi, 128M e 2 passaggi); "
                "un archivio che chiede di più viene rifiutato"},
    {"solid", "creare un archivio solido: tutte le voci compresse insieme"},
    {"split", "file di segmento di al massimo SIZE (almeno 3 dimensioni di blocco); ripeterlo "
              "quando si aggiunge a un archivio segmentato"},
    {"reserve", "con --split: lasciare inutilizzato SIZE del primo file di segmento"},
    {"no-spanning", "non iniziare mai un nuovo file di segmento"},
    {"single-segment", "leggere solo il file di segmento indicato, non l'intero archivio"},
    {"output", "estrarre in DIR (predefinito: la cartella corrente); sfx: scrivere il programma "
               "come DIR, un nome che finisce in .exe"},
    {"stdout", "scrivere i dati dei file sullo standard output, nient'altro"},
    {"no-paths", "estrarre ogni file direttamente in DIR"},
    {"overwrite", "ask|overwrite|skip|update|existing|update-existing"},
    {"dereference",
     "memorizzare ciò a cui portano i collegamenti simbolici invece dei collegamenti"},
    {"absolute-links", "ripristinare i collegamenti simbolici assoluti o che escono da DIR "
                       "(altrimenti vengono saltati e segnalati)"},
    {"same-permissions", "ripristinare i modi memorizzati per intero: anche i bit setuid, setgid e "
                         "sticky, ignorando la umask (sempre per root)"},
    {"on-error", "ask|continue|abort (predefinito: ask su un terminale, altrimenti continue)"},
    {"long", "una riga per voce come tar tv: modo, dimensione, dimensione compressa, data e nome"},
    {"json", "elencare come un oggetto JSON"},
    {"force", "sostituire un programma autoestraente già esistente"},
    {"sfx-caption", "titolo della finestra dell'estrattore (al massimo 60 byte)"},
    {"sfx-dest", "cartella proposta per l'estrazione (al massimo 80 byte; predefinita <TD>, una "
                 "nuova cartella privata nella cartella temporanea)"},
    {"sfx-run", "da eseguire dopo l'estrazione; \"|\" separa gli argomenti, <AD> indica la "
                "cartella di estrazione (al massimo 80 byte)"},
    {"sfx-no-run-choice", "eseguire il comando senza lasciar rifiutare l'utente"},
    {"sfx-no-file-choice", "estrarre ogni voce senza lasciar scegliere l'utente"},
    {"sfx-no-overwrite-choice", "non lasciare che l'utente cambi la modalità di sovrascrittura"},
    {"sfx-overwrite", "ask|overwrite|skip|update|existing|update-existing (predefinito ask)"},
    {"sfx-language", "auto en fr zh pt de it ru es (predefinito: come --language)"},
    {"sfx-comment-before", "mostrato prima dell'estrazione (solo add)"},
    {"sfx-comment-after", "mostrato dopo l'estrazione (solo add)"},
    {"sfx-options",
     "righe KEY=VALUE, KEY un'impostazione qui sopra senza \"--sfx-\" (caption=I miei strumenti); "
     "gli interruttori accettano yes o no; \"#\" inizia un commento"},
    {"@add", "aggiungere file e cartelle, memorizzati come digitati; l'archivio viene creato se "
             "manca (autoestraente se il nome finisce in .exe); un nome già memorizzato viene "
             "sostituito (vedere --update, --freshen, --append)"},
    {"@list", "le voci e i totali"},
    {"@test", "verificare ogni blocco delle voci"},
    {"@extract", "estrarre tutte le voci, o i membri indicati (-o DIR, --stdout)"},
    {"@delete", "eliminare i membri indicati"},
    {"@comment", "mostrare il commento, o impostarlo (solo su un archivio senza voci)"},
    {"@info", "l'intestazione: indicatori, totali, segmento, dimensione dei blocchi; le "
              "impostazioni di un programma autoestraente"},
    {"@sfx", "scrivere accanto ad ARCHIVE una copia autoestraente chiamata NOME.exe (-o NOME)"},
    {"#segments", "Un archivio segmentato è NOME.zyk, NOME-002.zyk, NOME-003.zyk...: list, test, "
                  "extract e info accettano uno qualsiasi dei suoi file di segmento. Un segmento "
                  "che non si trova accanto viene chiesto su un terminale."},
    {"#sizes", "SIZE: byte, o un numero di KiB, MiB o GiB seguito da K, M o G (64K, 1M, 2G)."},
    {"#paths", "Percorsi: add memorizza ogni PATH come è stato digitato, come tar (t/a.txt, "
               "Documents/notes.txt), senza un \"/\" iniziale e tutto fino a un \"..\", che "
               "rimuove con un avviso; -C DIR legge i PATH seguenti in DIR. --paths memorizza "
               "invece solo una parte di ogni percorso. ARCHIVE \"-\" è lo standard input per "
               "list, test, extract e info, e lo standard output per add."},
    {"#patterns",
     "Modelli: \"*\" caratteri qualsiasi, \"?\" un carattere, \"[a-z]\" uno di un insieme, \"\\\" "
     "prende il carattere seguente così com'è; nessuno corrisponde a \"/\", e maiuscole e "
     "minuscole contano. Un nome semplice è quel membro, o tutto ciò che contiene se è una "
     "cartella. Un modello senza \"/\" corrisponde al nome di un file o di una cartella a "
     "qualsiasi profondità (\"*.c\" corrisponde a src/main.c); uno con \"/\" dalla radice "
     "dell'archivio (\"src/*.c\"). Un MEMBER che non corrisponde a nulla è un errore; delete "
     "allora non elimina nulla. Ogni nome che zyk mostra seleziona la sua voce quando viene "
     "restituito: \"\\\\\" è una barra rovesciata e \"\\351\" il byte 351 (ottale) negli elenchi, "
     "come li mostra tar; in --json, U+F000 più il byte (U+F05C, U+F0E9). Il MASK di --filter è "
     "più semplice: solo \"*\" e \"?\", confrontati con il solo nome del file, senza distinguere "
     "maiuscole e minuscole (\"*.txt\" prende Notes.TXT)."},
    {"#exit",
     "Stato di uscita: 0 fatto; 1 fatto, ma alcuni file non sono riusciti o sono stati tralasciati "
     "(ognuno è indicato); 2 un errore fatale: uso errato, un membro non trovato, un comando "
     "interrotto; 3 l'archivio non può essere usato (anche un segmento mancante); 4 una domanda è "
     "rimasta senza risposta (nessun terminale, o annullata); 130 interrotto."},
};

// The Russian texts. The units in running text are translated, ГиБ for GiB, but the suffixes K, M
// and G are letters to type and have to stay Latin. Cyrillic has letters that look the same as K
// and M but are other characters, so an example copied from a help text with those in it would not
// be the suffix the help describes. The suffixes stand for powers of 1024: 64K is 65536 bytes, 1M
// is 1048576 and 2G is 2147483648. The dashes are typographic ones, unlike the two plain hyphens
// before an option name.
constexpr THelpEntry kRussian[] = {
    {"key-file",
     "ключ — первая строка FILE (\"-\": стандартный ввод); иначе он запрашивается на терминале"},
    {"language", "en fr de zh zh-cn pt it ru es da nl cs или auto"},
    {"memory", "наибольшая память, которую вместе занимают обрабатываемые блоки (по умолчанию "
               "256M); если больше не помещается, одновременно обрабатывается меньше блоков"},
    {"threads", "потоки, которые сжимают, шифруют и проверяют блоки (по умолчанию 0: по одному на "
                "ядро; 1: всё в одном потоке)"},
    {"verbose", "называть каждый файл по мере обработки (list: как --long)"},
    {"quiet", "выводить только ошибки"},
    {"directory", "add: читать следующие PATH в DIR и сохранять их так, как они набраны там; "
                  "extract: в DIR (как -o)"},
    {"exclude", "пропустить файлы и элементы, которым соответствует PATTERN (можно повторять)"},
    {"exclude-from", "пропустить то, чему соответствуют шаблоны из FILE, по одному в строке"},
    {"exclude-vcs", "пропустить папки и файлы систем контроля версий (.git, .svn, .hg...)"},
    {"include", "брать только файлы и элементы, которым соответствует PATTERN (можно повторять)"},
    {"files-from",
     "пути или элементы, которые нужно взять, по одному в строке FILE (\"-\": стандартный ввод)"},
    {"null", "строки -T заканчиваются байтом NUL (find -print0)"},
    {"update",
     "добавлять только файлы, которых нет в архиве или которые новее своей копии, и заменять её"},
    {"freshen", "только заменять сохранённые файлы более новыми"},
    {"append",
     "сохранить второй элемент с уже сохранённым именем (по умолчанию сохранённый заменяется)"},
    {"paths", "none|whole|relative: сохранять только часть каждого пути, а не путь, как он набран"},
    {"no-recurse", "не добавлять вложенные папки"},
    {"include-start-dir", "с --paths relative: сохранять имя самой добавляемой папки"},
    {"no-empty-folders", "не сохранять пустые папки"},
    {"filter", "добавлять только файлы, имя которых соответствует MASK: \"*\" любые символы, \"?\" "
               "один символ, имя целиком, без учёта регистра (это не PATTERN)"},
    {"level", "max|normal|fast|superfast|none|N (zstd 19|3|2|1|0|1-19, deflate 9|6|5|1|0|1-9)"},
    {"encrypt-files", "шифровать добавляемые файлы"},
    {"encrypt", "зашифровать новый архив целиком"},
    {"no-compress", "создать архив без сжатия"},
    {"block-size", "размер блока нового архива"},
    {"codec", "zstd|deflate: сжатие блоков нового архива формата 2 (по умолчанию zstd; старые "
              "версии Velmora читают только deflate); без --format задаёт формат 2"},
    {"format", "1 (по умолчанию: файлы меньше 2 ГиБ, Blowfish, имена читаемы) или 2 (любой размер; "
               "XChaCha20-Poly1305 с ключом Argon2id)"},
    {"kdf-memory", "память для вывода ключа Argon2id нового архива формата 2 (по умолчанию 128M)"},
    {"kdf-time", "проходы вывода ключа Argon2id нового архива формата 2 (по умолчанию 2)"},
    {"kdf-max", "наибольшая память Argon2id, которую может запросить ключ архива, при любом числе "
                "проходов (по умолчанию: стоимость новых архивов, 128M и 2 прохода); архив, "
                "запрашивающий больше, отклоняется"},
    {"solid", "создать непрерывный архив: все элементы сжаты вместе"},
    {"split", "файлы сегментов не больше SIZE (не меньше 3 размеров блока); укажите снова при "
              "добавлении в сегментированный архив"},
    {"reserve", "с --split: оставить SIZE первого файла сегмента свободным"},
    {"no-spanning", "никогда не начинать новый файл сегмента"},
    {"single-segment", "читать только указанный файл сегмента, а не весь архив"},
    {"output", "извлекать в DIR (по умолчанию: текущая папка); sfx: записать программу как DIR, "
               "имя с окончанием .exe"},
    {"stdout", "писать данные файлов в стандартный вывод и больше ничего"},
    {"no-paths", "извлекать каждый файл прямо в DIR"},
    {"overwrite", "ask|overwrite|skip|update|existing|update-existing"},
    {"dereference", "сохранять то, на что указывают символические ссылки, вместо самих ссылок"},
    {"absolute-links", "восстанавливать символические ссылки, которые абсолютны или ведут за "
                       "пределы DIR (иначе они пропускаются с сообщением)"},
    {"same-permissions", "восстанавливать сохранённые права полностью: и биты setuid, setgid и "
                         "sticky, без учёта umask (для root всегда)"},
    {"on-error", "ask|continue|abort (по умолчанию: ask на терминале, иначе continue)"},
    {"long", "одна строка на элемент, как tar tv: режим, размер, сжатый размер, дата и имя"},
    {"json", "вывести список как один объект JSON"},
    {"force", "заменить уже существующую самораспаковывающуюся программу"},
    {"sfx-caption", "заголовок окна распаковщика (не более 60 байтов)"},
    {"sfx-dest", "папка, предлагаемая для извлечения (не более 80 байтов; по умолчанию <TD>, новая "
                 "личная папка во временной папке)"},
    {"sfx-run", "выполнить после извлечения; \"|\" разделяет аргументы, <AD> обозначает папку "
                "извлечения (не более 80 байтов)"},
    {"sfx-no-run-choice", "выполнить команду, не давая пользователю отказаться"},
    {"sfx-no-file-choice", "извлечь все элементы, не давая пользователю выбирать"},
    {"sfx-no-overwrite-choice", "не давать пользователю менять режим перезаписи"},
    {"sfx-overwrite", "ask|overwrite|skip|update|existing|update-existing (по умолчанию ask)"},
    {"sfx-language", "auto en fr zh pt de it ru es (по умолчанию: как --language)"},
    {"sfx-comment-before", "показывается перед извлечением (только add)"},
    {"sfx-comment-after", "показывается после извлечения (только add)"},
    {"sfx-options", "строки KEY=VALUE, KEY — настройка выше без \"--sfx-\" (caption=Мои "
                    "инструменты); переключатели принимают yes или no; \"#\" начинает примечание"},
    {"@add", "добавить файлы и папки, сохранённые так, как набраны; архив создаётся, если его нет "
             "(самораспаковывающийся, если имя оканчивается на .exe); уже сохранённое имя "
             "заменяется (см. --update, --freshen, --append)"},
    {"@list", "элементы и итоги"},
    {"@test", "проверить каждый блок элементов"},
    {"@extract", "извлечь все элементы или указанные (-o DIR, --stdout)"},
    {"@delete", "удалить указанные элементы"},
    {"@comment", "вывести комментарий или задать его (только у архива без элементов)"},
    {"@info",
     "заголовок: флаги, итоги, сегмент, размер блока; настройки самораспаковывающейся программы"},
    {"@sfx", "записать рядом с ARCHIVE его самораспаковывающуюся копию с именем ИМЯ.exe (-o ИМЯ)"},
    {"#segments", "Сегментированный архив — это ИМЯ.zyk, ИМЯ-002.zyk, ИМЯ-003.zyk...: list, test, "
                  "extract и info принимают любой из его файлов сегментов. Сегмент, которого нет "
                  "рядом, запрашивается на терминале."},
    {"#sizes", "SIZE: байты или число КиБ, МиБ или ГиБ с K, M или G после него (64K, 1M, 2G)."},
    {"#paths",
     "Пути: add сохраняет каждый PATH так, как он набран, как tar (t/a.txt, Documents/notes.txt), "
     "без начального \"/\" и всего до \"..\", что удаляется с предупреждением; -C DIR читает "
     "следующие PATH в DIR. --paths вместо этого сохраняет только часть каждого пути. ARCHIVE "
     "\"-\" — стандартный ввод для list, test, extract и info и стандартный вывод для add."},
    {"#patterns",
     "Шаблоны: \"*\" любые символы, \"?\" один символ, \"[a-z]\" один из набора, \"\\\" берёт "
     "следующий символ как есть; ни один не соответствует \"/\", и регистр букв учитывается. "
     "Простое имя — это сам элемент или всё внутри него, если это папка. Шаблон без \"/\" "
     "соответствует имени файла или папки на любой глубине (\"*.c\" соответствует src/main.c); "
     "шаблон с \"/\" — от корня архива (\"src/*.c\"). MEMBER, которому ничто не соответствует, — "
     "ошибка; delete тогда ничего не удаляет. Каждое имя, которое показывает zyk, выбирает свой "
     "элемент, если его вернуть: \"\\\\\" — обратная косая черта, \"\\351\" — байт 351 "
     "(восьмеричный) в списках, как их показывает tar; в --json — U+F000 плюс байт (U+F05C, "
     "U+F0E9). MASK у --filter проще: только \"*\" и \"?\", сравниваются лишь с именем файла, без "
     "учёта регистра (\"*.txt\" берёт Notes.TXT)."},
    {"#exit", "Код возврата: 0 готово; 1 готово, но часть файлов не удалась или была пропущена "
              "(каждый назван); 2 фатальная ошибка: неверный вызов, элемент не найден, команда "
              "прервана; 3 архив нельзя использовать (в том числе нет сегмента); 4 вопрос остался "
              "без ответа (нет терминала или отменено); 130 прервано."},
};

// The Spanish texts. "Archivo" stands for a file as well as for the archive, so the rest of the
// sentence has to tell which is meant: "archivos de segmento" are files, "un archivo segmentado"
// is the archive they form. Keep such hints when shortening a text. The "split" entry gives a
// lower limit that depends on another option: at least three block sizes, so with blocks of 64K
// the smallest SIZE is 192K. It also tells the user to give the option again when adding to a
// segmented archive, which must not get lost.
constexpr THelpEntry kSpanish[] = {
    {"key-file", "la clave es la primera línea de FILE (\"-\": la entrada estándar); si no, se "
                 "pide en el terminal"},
    {"language", "en fr de zh zh-cn pt it ru es da nl cs, o auto"},
    {"memory", "memoria máxima que ocupan juntos los bloques en proceso (por defecto 256M); si no "
               "caben más, se procesan menos bloques a la vez"},
    {"threads", "hilos que comprimen, cifran y comprueban bloques (por defecto 0: uno por núcleo; "
                "1: todo en un hilo)"},
    {"verbose", "nombrar cada archivo al terminarlo (list: como --long)"},
    {"quiet", "mostrar solo los errores"},
    {"directory", "add: leer los PATH siguientes en DIR, guardados como se escribieron allí; "
                  "extract: en DIR (como -o)"},
    {"exclude", "dejar fuera los archivos y miembros que PATTERN indica (se puede repetir)"},
    {"exclude-from", "dejar fuera lo que indican los patrones de FILE, uno por línea"},
    {"exclude-vcs",
     "dejar fuera las carpetas y archivos del control de versiones (.git, .svn, .hg...)"},
    {"include", "tomar solo los archivos y miembros que PATTERN indica (se puede repetir)"},
    {"files-from",
     "las rutas o miembros a tomar, uno por línea de FILE (\"-\": la entrada estándar)"},
    {"null", "las líneas de -T terminan en un byte NUL (find -print0)"},
    {"update", "añadir solo archivos no guardados o más nuevos que su copia, a la que sustituyen"},
    {"freshen", "solo sustituir archivos guardados por otros más nuevos"},
    {"append",
     "guardar una segunda entrada de un nombre ya guardado (por defecto se sustituye la guardada)"},
    {"paths",
     "none|whole|relative: guardar solo una parte de cada ruta, no la ruta como se escribió"},
    {"no-recurse", "no añadir subcarpetas"},
    {"include-start-dir", "con --paths relative: guardar el nombre de la propia carpeta añadida"},
    {"no-empty-folders", "no guardar carpetas vacías"},
    {"filter", "añadir solo los archivos cuyo nombre coincide con MASK: \"*\" cualquier carácter, "
               "\"?\" uno solo, el nombre entero, sin distinguir mayúsculas (no es un PATTERN)"},
    {"level", "max|normal|fast|superfast|none|N (zstd 19|3|2|1|0|1-19, deflate 9|6|5|1|0|1-9)"},
    {"encrypt-files", "cifrar los archivos añadidos"},
    {"encrypt", "cifrar un archivo nuevo por completo"},
    {"no-compress", "crear el archivo sin compresión"},
    {"block-size", "tamaño de bloque de un archivo nuevo"},
    {"codec",
     "zstd|deflate: cómo comprime sus bloques un archivo nuevo en formato 2 (por defecto zstd; las "
     "versiones anteriores de Velmora solo leen deflate); sin --format, da el formato 2"},
    {"format", "1 (por defecto: archivos de menos de 2 GiB, Blowfish, nombres legibles) o 2 "
               "(cualquier tamaño; XChaCha20-Poly1305 con una clave Argon2id)"},
    {"kdf-memory", "memoria de la derivación de clave Argon2id de un archivo nuevo en formato 2 "
                   "(por defecto 128M)"},
    {"kdf-time",
     "pasadas de la derivación de clave Argon2id de un archivo nuevo en formato 2 (por defecto 2)"},
    {"kdf-max", "memoria Argon2id máxima que puede pedir la clave de un archivo, con cualquier "
                "número de pasadas (por defecto: el coste de los archivos nuevos, 128M y 2 "
                "pasadas); un archivo que pida más se rechaza"},
    {"solid", "crear un archivo sólido: todas las entradas comprimidas juntas"},
    {"split", "archivos de segmento de como mucho SIZE (al menos 3 tamaños de bloque); repítalo al "
              "añadir a un archivo segmentado"},
    {"reserve", "con --split: dejar sin usar SIZE del primer archivo de segmento"},
    {"no-spanning", "no empezar nunca un nuevo archivo de segmento"},
    {"single-segment", "leer solo el archivo de segmento indicado, no todo el archivo"},
    {"output", "extraer en DIR (por defecto: la carpeta actual); sfx: escribir el programa como "
               "DIR, un nombre terminado en .exe"},
    {"stdout", "escribir los datos de los archivos en la salida estándar, y nada más"},
    {"no-paths", "extraer cada archivo directamente en DIR"},
    {"overwrite", "ask|overwrite|skip|update|existing|update-existing"},
    {"dereference",
     "guardar aquello a lo que llevan los enlaces simbólicos en lugar de los enlaces"},
    {"absolute-links", "restaurar los enlaces simbólicos absolutos o que salen de DIR (si no, se "
                       "omiten y se informa de ellos)"},
    {"same-permissions", "restaurar los modos guardados por completo: también los bits setuid, "
                         "setgid y sticky, sin umask (siempre para root)"},
    {"on-error", "ask|continue|abort (por defecto: ask en un terminal, si no continue)"},
    {"long", "una línea por entrada como tar tv: modo, tamaño, tamaño comprimido, fecha y nombre"},
    {"json", "listar como un objeto JSON"},
    {"force", "sustituir un programa autoextraíble que ya existe"},
    {"sfx-caption", "título de la ventana del extractor (como mucho 60 bytes)"},
    {"sfx-dest", "carpeta propuesta para extraer (como mucho 80 bytes; por defecto <TD>, una "
                 "carpeta privada nueva en la carpeta temporal)"},
    {"sfx-run", "ejecutar tras extraer; \"|\" separa los argumentos, <AD> representa la carpeta de "
                "extracción (como mucho 80 bytes)"},
    {"sfx-no-run-choice", "ejecutar la orden sin dejar que el usuario la rechace"},
    {"sfx-no-file-choice", "extraer todas las entradas sin dejar elegir al usuario"},
    {"sfx-no-overwrite-choice", "no dejar que el usuario cambie el modo de sobrescritura"},
    {"sfx-overwrite", "ask|overwrite|skip|update|existing|update-existing (por defecto ask)"},
    {"sfx-language", "auto en fr zh pt de it ru es (por defecto: como --language)"},
    {"sfx-comment-before", "se muestra antes de extraer (solo add)"},
    {"sfx-comment-after", "se muestra después de extraer (solo add)"},
    {"sfx-options",
     "líneas KEY=VALUE, KEY un ajuste de arriba sin \"--sfx-\" (caption=Mis herramientas); los "
     "interruptores admiten yes o no; \"#\" empieza un comentario"},
    {"@add", "añadir archivos y carpetas, guardados como se escribieron; el archivo se crea si "
             "falta (autoextraíble si su nombre termina en .exe); un nombre ya guardado se "
             "sustituye (ver --update, --freshen, --append)"},
    {"@list", "las entradas y los totales"},
    {"@test", "comprobar cada bloque de las entradas"},
    {"@extract", "extraer todas las entradas, o los miembros indicados (-o DIR, --stdout)"},
    {"@delete", "eliminar los miembros indicados"},
    {"@comment", "mostrar el comentario, o fijarlo (solo en un archivo sin entradas)"},
    {"@info", "la cabecera: indicadores, totales, segmento, tamaño de bloque; los ajustes de un "
              "programa autoextraíble"},
    {"@sfx", "escribir junto a ARCHIVE una copia autoextraíble llamada NOMBRE.exe (-o NOMBRE)"},
    {"#segments", "Un archivo segmentado es NOMBRE.zyk, NOMBRE-002.zyk, NOMBRE-003.zyk...: list, "
                  "test, extract e info admiten cualquiera de sus archivos de segmento. Un "
                  "segmento que no está al lado se pide en un terminal."},
    {"#sizes", "SIZE: bytes, o un número de KiB, MiB o GiB seguido de K, M o G (64K, 1M, 2G)."},
    {"#paths", "Rutas: add guarda cada PATH tal como se escribió, como tar (t/a.txt, "
               "Documents/notes.txt), sin una \"/\" inicial ni todo lo anterior a un \"..\", que "
               "quita con un aviso; -C DIR lee los PATH siguientes en DIR. --paths guarda en "
               "cambio solo una parte de cada ruta. ARCHIVE \"-\" es la entrada estándar para "
               "list, test, extract e info, y la salida estándar para add."},
    {"#patterns",
     "Patrones: \"*\" cualquier carácter, \"?\" un carácter, \"[a-z]\" uno de un conjunto, \"\\\" "
     "toma el carácter siguiente tal cual; ninguno coincide con \"/\", y las mayúsculas cuentan. "
     "Un nombre simple es ese miembro, o todo lo que contiene si es una carpeta. Un patrón sin "
     "\"/\" coincide con el nombre de un archivo o carpeta a cualquier profundidad (\"*.c\" "
     "coincide con src/main.c); uno con \"/\" desde la raíz del archivo (\"src/*.c\"). Un MEMBER "
     "que no coincide con nada es un error; delete no elimina entonces nada. Cada nombre que zyk "
     "muestra selecciona su entrada al devolverlo: \"\\\\\" es una barra invertida y \"\\351\" el "
     "byte 351 (octal) en los listados, como los muestra tar; en --json, U+F000 más el byte "
     "(U+F05C, U+F0E9). El MASK de --filter es más sencillo: solo \"*\" y \"?\", comparados solo "
     "con el nombre del archivo, sin distinguir mayúsculas (\"*.txt\" toma Notes.TXT)."},
    {"#exit", "Estado de salida: 0 hecho; 1 hecho, pero algunos archivos fallaron o quedaron fuera "
              "(cada uno se nombra); 2 un error fatal: mal uso, un miembro no encontrado, una "
              "orden que se detuvo; 3 el archivo no se puede usar (también un segmento que falta); "
              "4 una pregunta quedó sin respuesta (sin terminal, o cancelada); 130 interrumpido."},
};

constexpr THelpEntry kDanish[] = {
    {"key-file", "nøglen er den første linje i FILE (\"-\": standardinput); ellers spørges der "
                 "efter den i terminalen"},
    {"language", "en fr de zh zh-cn pt it ru es da nl cs, eller auto"},
    {"memory", "den største hukommelse, blokkene under arbejde tager tilsammen (standard 256M); er "
               "der ikke plads til flere, behandles færre blokke ad gangen"},
    {"threads", "tråde, der pakker, krypterer og kontrollerer blokke (standard 0: én pr. kerne; 1: "
                "alt på én tråd)"},
    {"verbose", "nævn hver fil, når den er færdig (list: som --long)"},
    {"quiet", "vis kun fejl"},
    {"directory",
     "add: læs de følgende PATH i DIR, gemt som skrevet der; extract: til DIR (som -o)"},
    {"exclude", "udelad de filer og medlemmer, PATTERN passer på (kan gentages)"},
    {"exclude-from", "udelad det, mønstrene i FILE passer på, ét pr. linje"},
    {"exclude-vcs", "udelad versionsstyringens mapper og filer (.git, .svn, .hg...)"},
    {"include", "tag kun de filer og medlemmer, PATTERN passer på (kan gentages)"},
    {"files-from",
     "de stier eller medlemmer, der skal tages, én pr. linje i FILE (\"-\": standardinput)"},
    {"null", "linjerne i -T ender med en NUL-byte (find -print0)"},
    {"update",
     "tilføj kun filer, der ikke er gemt eller er nyere end deres kopi, som de erstatter"},
    {"freshen", "erstat kun gemte filer med nyere"},
    {"append",
     "gem endnu et medlem med et navn, der allerede er gemt (ellers erstattes det gemte)"},
    {"paths", "none|whole|relative: gem kun en del af hver sti, ikke stien som skrevet"},
    {"no-recurse", "tilføj ikke undermapper"},
    {"include-start-dir", "med --paths relative: gem den tilføjede mappes eget navn"},
    {"no-empty-folders", "gem ikke tomme mapper"},
    {"filter", "tilføj kun de filer, hvis eget navn passer på MASK: \"*\" vilkårlige tegn, \"?\" "
               "ét tegn, hele navnet, uden hensyn til store og små bogstaver (ikke et PATTERN)"},
    {"level", "max|normal|fast|superfast|none|N (zstd 19|3|2|1|0|1-19, deflate 9|6|5|1|0|1-9)"},
    {"encrypt-files", "krypter de tilføjede filer"},
    {"encrypt", "krypter et nyt arkiv som helhed"},
    {"no-compress", "opret arkivet uden komprimering"},
    {"block-size", "blokstørrelse for et nyt arkiv"},
    {"codec",
     "zstd|deflate: hvordan et nyt arkiv i format 2 komprimerer sine blokke (standard zstd; ældre "
     "versioner af Velmora læser kun deflate); uden --format giver det format 2"},
    {"format", "1 (standard: filer under 2 GiB, Blowfish, læsbare navne) eller 2 (enhver "
               "størrelse; XChaCha20-Poly1305 med en Argon2id-nøgle)"},
    {"kdf-memory",
     "hukommelse til Argon2id-nøgleafledningen for et nyt arkiv i format 2 (standard 128M)"},
    {"kdf-time", "gennemløb af Argon2id-nøgleafledningen for et nyt arkiv i format 2 (standard 2)"},
    {"kdf-max",
     "højeste Argon2id-hukommelse, et arkivs nøgle må kræve, med vilkårligt antal gennemløb "
     "(standard: prisen for nye arkiver, 128M og 2 gennemløb); et arkiv, der kræver mere, afvises"},
    {"solid", "opret et solidt arkiv: alle medlemmer pakket sammen"},
    {"split", "segmentfiler på højst SIZE (mindst 3 blokstørrelser); angiv det igen ved tilføjelse "
              "til et segmenteret arkiv"},
    {"reserve", "med --split: lad SIZE af den første segmentfil stå ubrugt"},
    {"no-spanning", "begynd aldrig en ny segmentfil"},
    {"single-segment", "læs kun den angivne segmentfil, ikke hele arkivet"},
    {"output", "udpak til DIR (standard: den aktuelle mappe); sfx: skriv programmet som DIR, et "
               "navn, der ender på .exe"},
    {"stdout", "skriv filernes data til standardoutput og intet andet"},
    {"no-paths", "udpak hver fil direkte til DIR"},
    {"overwrite", "ask|overwrite|skip|update|existing|update-existing"},
    {"dereference", "gem det, symbolske links fører til, i stedet for linkene"},
    {"absolute-links", "genskab symbolske links, der er absolutte eller fører ud af DIR (ellers "
                       "springes de over og meldes)"},
    {"same-permissions", "genskab gemte tilstande helt: også setuid-, setgid- og sticky-bits, uden "
                         "umask (altid for root)"},
    {"on-error", "ask|continue|abort (standard: ask i en terminal, ellers continue)"},
    {"long", "én linje pr. medlem som tar tv: tilstand, størrelse, pakket størrelse, dato og navn"},
    {"json", "vis som ét JSON-objekt"},
    {"force", "erstat et selvudpakkende program, der allerede findes"},
    {"sfx-caption", "titel på udpakkerens vindue (højst 60 byte)"},
    {"sfx-dest", "mappe, der foreslås til udpakning (højst 80 byte; standard <TD>, en ny privat "
                 "mappe i den midlertidige mappe)"},
    {"sfx-run", "køres efter udpakning; \"|\" adskiller argumenterne, <AD> står for mappen, der "
                "blev udpakket til (højst 80 byte)"},
    {"sfx-no-run-choice", "kør kommandoen uden at lade brugeren afslå"},
    {"sfx-no-file-choice", "udpak alle medlemmer uden at lade brugeren vælge"},
    {"sfx-no-overwrite-choice", "lad ikke brugeren ændre overskrivningstilstanden"},
    {"sfx-overwrite", "ask|overwrite|skip|update|existing|update-existing (standard ask)"},
    {"sfx-language", "auto en fr zh pt de it ru es (standard: som --language)"},
    {"sfx-comment-before", "vises før udpakning (kun add)"},
    {"sfx-comment-after", "vises efter udpakning (kun add)"},
    {"sfx-options", "KEY=VALUE-linjer, KEY en indstilling ovenfor uden \"--sfx-\" (caption=Mine "
                    "værktøjer); kontakter tager yes eller no; \"#\" indleder en bemærkning"},
    {"@add", "tilføj filer og mapper, gemt som skrevet; arkivet oprettes, hvis det mangler "
             "(selvudpakkende, hvis navnet ender på .exe); et navn, der allerede er gemt, "
             "erstattes (se --update, --freshen, --append)"},
    {"@list", "medlemmerne og totalerne"},
    {"@test", "kontroller hver blok i medlemmerne"},
    {"@extract", "udpak alle medlemmer eller de nævnte (-o DIR, --stdout)"},
    {"@delete", "slet de nævnte medlemmer"},
    {"@comment", "vis kommentaren, eller sæt den (kun på et arkiv uden medlemmer)"},
    {"@info",
     "hovedet: flag, totaler, segment, blokstørrelse; et selvudpakkende programs indstillinger"},
    {"@sfx", "skriv en selvudpakkende kopi af ARCHIVE ved siden af, kaldet NAVN.exe (-o NAVN)"},
    {"#segments", "Et segmenteret arkiv er NAVN.zyk, NAVN-002.zyk, NAVN-003.zyk...: list, test, "
                  "extract og info tager enhver af dets segmentfiler. Et segment, der ikke ligger "
                  "ved siden af, spørges der efter i en terminal."},
    {"#sizes",
     "SIZE: byte, eller et antal KiB, MiB eller GiB med K, M eller G efter (64K, 1M, 2G)."},
    {"#paths", "Stier: add gemmer hver PATH, som den blev skrevet, som tar gør (t/a.txt, "
               "Documents/notes.txt), uden en foranstillet \"/\" og alt frem til en \"..\", som "
               "den fjerner med en advarsel; -C DIR læser de følgende PATH i DIR. --paths gemmer i "
               "stedet kun en del af hver sti. ARCHIVE \"-\" er standardinput for list, test, "
               "extract og info og standardoutput for add."},
    {"#patterns",
     "Mønstre: \"*\" vilkårlige tegn, \"?\" ét tegn, \"[a-z]\" ét af en mængde, \"\\\" tager det "
     "næste tegn, som det er; ingen af dem passer på \"/\", og store og små bogstaver tæller. Et "
     "almindeligt navn er det medlem, eller alt under det, når det er en mappe. Et mønster uden "
     "\"/\" passer på navnet på en fil eller mappe i enhver dybde (\"*.c\" passer på src/main.c); "
     "et med \"/\" fra arkivets rod (\"src/*.c\"). Et MEMBER, der ikke passer på noget, er en "
     "fejl; delete sletter så intet. Hvert navn, zyk viser, vælger sit medlem, når det gives "
     "tilbage: \"\\\\\" er en omvendt skråstreg og \"\\351\" byten 351 (oktal) i lister, som tar "
     "viser dem; i --json U+F000 plus byten (U+F05C, U+F0E9). MASK til --filter er enklere: kun "
     "\"*\" og \"?\", sammenlignet med filens eget navn, uden hensyn til store og små bogstaver "
     "(\"*.txt\" tager Notes.TXT)."},
    {"#exit", "Afslutningsstatus: 0 færdig; 1 færdig, men nogle filer mislykkedes eller blev "
              "udeladt (hver nævnes); 2 en alvorlig fejl: forkert brug, et medlem ikke fundet, en "
              "kommando, der stoppede; 3 arkivet kan ikke bruges (også et manglende segment); 4 et "
              "spørgsmål fik intet svar (ingen terminal, eller annulleret); 130 afbrudt."},
};

// The Dutch texts. An entry of the archive is an "item" here and a member named by the user a
// "lid". Two entries list languages, and the lists differ: "language" offers zh-cn, da, nl and cs,
// which "sfx-language" doesn't, so a reader of this very table can't pick Dutch for an extractor
// by the list it shows. Don't make the two alike by copying one over the other. A language added
// to the help has to be added by hand to the "language" entry of all the tables.
constexpr THelpEntry kDutch[] = {
    {"key-file", "de sleutel is de eerste regel van FILE (\"-\": standaardinvoer); anders wordt "
                 "erom gevraagd op de terminal"},
    {"language", "en fr de zh zh-cn pt it ru es da nl cs, of auto"},
    {"memory", "meeste geheugen dat de blokken in bewerking samen innemen (standaard 256M); passen "
               "er niet meer in, dan worden minder blokken tegelijk bewerkt"},
    {"threads", "threads die blokken inpakken, versleutelen en controleren (standaard 0: één per "
                "kern; 1: alles op één thread)"},
    {"verbose", "elk bestand noemen zodra het klaar is (list: als --long)"},
    {"quiet", "alleen fouten tonen"},
    {"directory", "add: de volgende PATH's in DIR lezen, opgeslagen zoals daar getypt; extract: "
                  "naar DIR (als -o)"},
    {"exclude", "de bestanden en leden waar PATTERN op past weglaten (herhaalbaar)"},
    {"exclude-from", "weglaten waar de patronen van FILE op passen, één per regel"},
    {"exclude-vcs", "de mappen en bestanden van versiebeheer weglaten (.git, .svn, .hg...)"},
    {"include", "alleen de bestanden en leden nemen waar PATTERN op past (herhaalbaar)"},
    {"files-from",
     "de paden of leden om te nemen, één per regel van FILE (\"-\": standaardinvoer)"},
    {"null", "de regels van -T eindigen op een NUL-byte (find -print0)"},
    {"update", "alleen bestanden toevoegen die niet opgeslagen of nieuwer dan hun kopie zijn, die "
               "ze vervangen"},
    {"freshen", "alleen opgeslagen bestanden door nieuwere vervangen"},
    {"append", "een tweede item opslaan van een naam die al is opgeslagen (anders wordt het "
               "opgeslagen item vervangen)"},
    {"paths",
     "none|whole|relative: slechts een deel van elk pad opslaan, niet het pad zoals getypt"},
    {"no-recurse", "geen submappen toevoegen"},
    {"include-start-dir", "met --paths relative: de naam van de toegevoegde map zelf opslaan"},
    {"no-empty-folders", "geen lege mappen opslaan"},
    {"filter",
     "alleen de bestanden toevoegen waarvan de eigen naam op MASK past: \"*\" willekeurige tekens, "
     "\"?\" één teken, de hele naam, zonder op hoofdletters te letten (geen PATTERN)"},
    {"level", "max|normal|fast|superfast|none|N (zstd 19|3|2|1|0|1-19, deflate 9|6|5|1|0|1-9)"},
    {"encrypt-files", "de toegevoegde bestanden versleutelen"},
    {"encrypt", "een nieuw archief als geheel versleutelen"},
    {"no-compress", "het archief zonder compressie maken"},
    {"block-size", "blokgrootte van een nieuw archief"},
    {"codec",
     "zstd|deflate: hoe een nieuw archief in formaat 2 zijn blokken comprimeert (standaard zstd; "
     "oudere versies van Velmora lezen alleen deflate); zonder --format geeft het formaat 2"},
    {"format", "1 (standaard: bestanden onder 2 GiB, Blowfish, namen leesbaar) of 2 (elke grootte; "
               "XChaCha20-Poly1305 met een Argon2id-sleutel)"},
    {"kdf-memory", "geheugen van de Argon2id-sleutelafleiding van een nieuw archief in formaat 2 "
                   "(standaard 128M)"},
    {"kdf-time", "doorgangen van de Argon2id-sleutelafleiding van een nieuw archief in formaat 2 "
                 "(standaard 2)"},
    {"kdf-max", "meeste Argon2id-geheugen dat de sleutel van een archief mag vragen, bij elk "
                "aantal doorgangen (standaard: de kosten van nieuwe archieven, 128M en 2 "
                "doorgangen); een archief dat meer vraagt, wordt geweigerd"},
    {"solid", "een solide archief maken: alle items samen ingepakt"},
    {"split", "segmentbestanden van ten hoogste SIZE (ten minste 3 blokgroottes); geef het opnieuw "
              "bij toevoegen aan een gesegmenteerd archief"},
    {"reserve", "met --split: SIZE van het eerste segmentbestand ongebruikt laten"},
    {"no-spanning", "nooit een nieuw segmentbestand beginnen"},
    {"single-segment", "alleen het opgegeven segmentbestand lezen, niet het hele archief"},
    {"output", "uitpakken naar DIR (standaard: de huidige map); sfx: het programma schrijven als "
               "DIR, een naam die op .exe eindigt"},
    {"stdout", "de gegevens van de bestanden naar standaarduitvoer schrijven, en verder niets"},
    {"no-paths", "elk bestand direct in DIR uitpakken"},
    {"overwrite", "ask|overwrite|skip|update|existing|update-existing"},
    {"dereference",
     "opslaan waar symbolische koppelingen naar leiden in plaats van de koppelingen"},
    {"absolute-links", "symbolische koppelingen herstellen die absoluut zijn of buiten DIR leiden "
                       "(anders overgeslagen en gemeld)"},
    {"same-permissions", "opgeslagen modi volledig herstellen: ook setuid-, setgid- en "
                         "sticky-bits, zonder umask (voor root altijd)"},
    {"on-error", "ask|continue|abort (standaard: ask op een terminal, anders continue)"},
    {"long", "één regel per item zoals tar tv: modus, grootte, ingepakte grootte, datum en naam"},
    {"json", "tonen als één JSON-object"},
    {"force", "een zelfuitpakkend programma vervangen dat al bestaat"},
    {"sfx-caption", "titel van het venster van de uitpakker (ten hoogste 60 bytes)"},
    {"sfx-dest", "map die wordt voorgesteld om in uit te pakken (ten hoogste 80 bytes; standaard "
                 "<TD>, een nieuwe privémap in de tijdelijke map)"},
    {"sfx-run", "uit te voeren na het uitpakken; \"|\" scheidt de argumenten, <AD> staat voor de "
                "map waarin is uitgepakt (ten hoogste 80 bytes)"},
    {"sfx-no-run-choice", "de opdracht uitvoeren zonder dat de gebruiker kan weigeren"},
    {"sfx-no-file-choice", "elk item uitpakken zonder dat de gebruiker kan kiezen"},
    {"sfx-no-overwrite-choice", "de gebruiker de overschrijfmodus niet laten wijzigen"},
    {"sfx-overwrite", "ask|overwrite|skip|update|existing|update-existing (standaard ask)"},
    {"sfx-language", "auto en fr zh pt de it ru es (standaard: als --language)"},
    {"sfx-comment-before", "getoond vóór het uitpakken (alleen add)"},
    {"sfx-comment-after", "getoond na het uitpakken (alleen add)"},
    {"sfx-options",
     "KEY=VALUE-regels, KEY een instelling hierboven zonder \"--sfx-\" (caption=Mijn gereedschap); "
     "schakelaars nemen yes of no; \"#\" begint een opmerking"},
    {"@add", "bestanden en mappen toevoegen, opgeslagen zoals getypt; het archief wordt gemaakt "
             "als het ontbreekt (zelfuitpakkend als de naam op .exe eindigt); een naam die al is "
             "opgeslagen wordt vervangen (zie --update, --freshen, --append)"},
    {"@list", "de items en de totalen"},
    {"@test", "elk blok van de items controleren"},
    {"@extract", "alle items uitpakken, of de genoemde leden (-o DIR, --stdout)"},
    {"@delete", "de genoemde leden verwijderen"},
    {"@comment", "de opmerking tonen, of instellen (alleen bij een archief zonder items)"},
    {"@info", "de kop: vlaggen, totalen, segment, blokgrootte; de instellingen van een "
              "zelfuitpakkend programma"},
    {"@sfx", "naast ARCHIVE een zelfuitpakkende kopie schrijven, NAAM.exe genoemd (-o NAAM)"},
    {"#segments", "Een gesegmenteerd archief is NAAM.zyk, NAAM-002.zyk, NAAM-003.zyk...: list, "
                  "test, extract en info nemen elk van zijn segmentbestanden. Een segment dat er "
                  "niet naast staat, wordt op een terminal gevraagd."},
    {"#sizes", "SIZE: bytes, of een aantal KiB, MiB of GiB met K, M of G erachter (64K, 1M, 2G)."},
    {"#paths", "Paden: add slaat elk PATH op zoals het getypt werd, zoals tar doet (t/a.txt, "
               "Documents/notes.txt), zonder een voorafgaande \"/\" en alles tot een \"..\", wat "
               "het met een waarschuwing verwijdert; -C DIR leest de volgende PATH's in DIR. "
               "--paths slaat in plaats daarvan slechts een deel van elk pad op. ARCHIVE \"-\" is "
               "standaardinvoer voor list, test, extract en info, en standaarduitvoer voor add."},
    {"#patterns",
     "Patronen: \"*\" willekeurige tekens, \"?\" één teken, \"[a-z]\" één uit een verzameling, "
     "\"\\\" neemt het volgende teken zoals het is; geen ervan past op \"/\", en hoofdletters "
     "tellen. Een gewone naam is dat lid, of alles eronder als het een map is. Een patroon zonder "
     "\"/\" past op de naam van een bestand of map op elke diepte (\"*.c\" past op src/main.c); "
     "een met \"/\" vanaf de wortel van het archief (\"src/*.c\"). Een MEMBER waar niets op past "
     "is een fout; delete verwijdert dan niets. Elke naam die zyk toont, kiest zijn item wanneer "
     "hij wordt teruggegeven: \"\\\\\" is een backslash en \"\\351\" de byte 351 (octaal) in "
     "lijsten, zoals tar ze toont; in --json U+F000 plus de byte (U+F05C, U+F0E9). Het MASK van "
     "--filter is eenvoudiger: alleen \"*\" en \"?\", vergeleken met alleen de naam van het "
     "bestand, zonder op hoofdletters te letten (\"*.txt\" neemt Notes.TXT)."},
    {"#exit",
     "Afsluitstatus: 0 klaar; 1 klaar, maar sommige bestanden mislukten of werden weggelaten (elk "
     "wordt genoemd); 2 een fatale fout: verkeerd gebruik, een lid niet gevonden, een opdracht die "
     "stopte; 3 het archief is onbruikbaar (ook een ontbrekend segment); 4 een vraag bleef "
     "onbeantwoord (geen terminal, of geannuleerd); 130 onderbroken."},
};

// The Czech texts. The "#paths" entry promises what happens to a typed path, so it must follow the
// behaviour of add: a leading "/" goes, and so does everything up to a "..", with a warning. By
// that text /t/a.txt is stored as t/a.txt and ../t/a.txt as t/a.txt too. The "#exit" entry
// likewise lists the exit codes 0 to 4 and 130, which scripts depend on; the numbers are written
// out in each language and have to be kept in step when a code gets another meaning.
constexpr THelpEntry kCzech[] = {
    {"key-file",
     "klíč je první řádek FILE (\"-\": standardní vstup); jinak se na něj zeptá terminál"},
    {"language", "en fr de zh zh-cn pt it ru es da nl cs, nebo auto"},
    {"memory", "nejvíce paměti, kterou zabírají zpracovávané bloky dohromady (výchozí 256M); "
               "nevejde-li se jich víc, zpracovává se naráz méně bloků"},
    {"threads", "vlákna, která komprimují, šifrují a kontrolují bloky (výchozí 0: jedno na jádro; "
                "1: vše v jednom vlákně)"},
    {"verbose", "jmenovat každý soubor, jakmile je hotov (list: jako --long)"},
    {"quiet", "vypisovat jen chyby"},
    {"directory", "add: číst následující PATH v DIR, uložené tak, jak jsou tam zadány; extract: do "
                  "DIR (jako -o)"},
    {"exclude", "vynechat soubory a položky, kterým odpovídá PATTERN (lze opakovat)"},
    {"exclude-from", "vynechat to, čemu odpovídají vzory z FILE, jeden na řádek"},
    {"exclude-vcs", "vynechat složky a soubory správy verzí (.git, .svn, .hg...)"},
    {"include", "brát jen soubory a položky, kterým odpovídá PATTERN (lze opakovat)"},
    {"files-from", "cesty nebo položky k vzetí, jedna na řádek FILE (\"-\": standardní vstup)"},
    {"null", "řádky -T končí bajtem NUL (find -print0)"},
    {"update",
     "přidat jen soubory, které nejsou uloženy nebo jsou novější než jejich kopie, kterou nahradí"},
    {"freshen", "jen nahradit uložené soubory novějšími"},
    {"append", "uložit druhou položku již uloženého názvu (jinak se uložená nahradí)"},
    {"paths", "none|whole|relative: uložit jen část každé cesty, ne cestu tak, jak byla zadána"},
    {"no-recurse", "nepřidávat podsložky"},
    {"include-start-dir", "s --paths relative: uložit název samotné přidané složky"},
    {"no-empty-folders", "neukládat prázdné složky"},
    {"filter", "přidat jen soubory, jejichž vlastní název odpovídá MASK: \"*\" libovolné znaky, "
               "\"?\" jeden znak, celý název, bez ohledu na velikost písmen (není to PATTERN)"},
    {"level", "max|normal|fast|superfast|none|N (zstd 19|3|2|1|0|1-19, deflate 9|6|5|1|0|1-9)"},
    {"encrypt-files", "šifrovat přidávané soubory"},
    {"encrypt", "zašifrovat nový archiv celý"},
    {"no-compress", "vytvořit archiv bez komprese"},
    {"block-size", "velikost bloku nového archivu"},
    {"codec", "zstd|deflate: jak nový archiv ve formátu 2 komprimuje své bloky (výchozí zstd; "
              "starší verze Velmora čtou jen deflate); bez --format dává formát 2"},
    {"format", "1 (výchozí: soubory pod 2 GiB, Blowfish, čitelné názvy) nebo 2 (libovolná "
               "velikost; XChaCha20-Poly1305 s klíčem Argon2id)"},
    {"kdf-memory", "paměť odvození klíče Argon2id nového archivu formátu 2 (výchozí 128M)"},
    {"kdf-time", "průchody odvození klíče Argon2id nového archivu formátu 2 (výchozí 2)"},
    {"kdf-max",
     "nejvíce paměti Argon2id, kterou smí klíč archivu žádat, při libovolném počtu průchodů "
     "(výchozí: náklady nových archivů, 128M a 2 průchody); archiv, který žádá víc, je odmítnut"},
    {"solid", "vytvořit pevný archiv: všechny položky komprimované dohromady"},
    {"split", "soubory segmentů nejvýše SIZE (alespoň 3 velikosti bloku); zadejte znovu při "
              "přidávání do segmentovaného archivu"},
    {"reserve", "s --split: nechat SIZE prvního souboru segmentu nevyužité"},
    {"no-spanning", "nikdy nezačínat nový soubor segmentu"},
    {"single-segment", "číst jen zadaný soubor segmentu, ne celý archiv"},
    {"output", "rozbalit do DIR (výchozí: aktuální složka); sfx: zapsat program jako DIR, název "
               "končící na .exe"},
    {"stdout", "zapsat data souborů na standardní výstup a nic jiného"},
    {"no-paths", "rozbalit každý soubor přímo do DIR"},
    {"overwrite", "ask|overwrite|skip|update|existing|update-existing"},
    {"dereference", "uložit to, kam vedou symbolické odkazy, místo odkazů"},
    {"absolute-links", "obnovit symbolické odkazy, které jsou absolutní nebo vedou ven z DIR "
                       "(jinak se přeskočí a ohlásí)"},
    {"same-permissions",
     "obnovit uložená práva celá: i bity setuid, setgid a sticky, bez umask (pro root vždy)"},
    {"on-error", "ask|continue|abort (výchozí: ask na terminálu, jinak continue)"},
    {"long",
     "jeden řádek na položku jako tar tv: režim, velikost, komprimovaná velikost, datum a název"},
    {"json", "vypsat jako jeden objekt JSON"},
    {"force", "nahradit již existující samorozbalovací program"},
    {"sfx-caption", "titulek okna rozbalovače (nejvýše 60 bajtů)"},
    {"sfx-dest", "složka navržená k rozbalení (nejvýše 80 bajtů; výchozí <TD>, nová soukromá "
                 "složka v dočasné složce)"},
    {"sfx-run", "spustit po rozbalení; \"|\" odděluje argumenty, <AD> zastupuje složku rozbalení "
                "(nejvýše 80 bajtů)"},
    {"sfx-no-run-choice", "spustit příkaz, aniž by ho uživatel mohl odmítnout"},
    {"sfx-no-file-choice", "rozbalit všechny položky, aniž by uživatel mohl vybírat"},
    {"sfx-no-overwrite-choice", "nenechat uživatele změnit režim přepisování"},
    {"sfx-overwrite", "ask|overwrite|skip|update|existing|update-existing (výchozí ask)"},
    {"sfx-language", "auto en fr zh pt de it ru es (výchozí: jako --language)"},
    {"sfx-comment-before", "zobrazí se před rozbalením (jen add)"},
    {"sfx-comment-after", "zobrazí se po rozbalení (jen add)"},
    {"sfx-options", "řádky KEY=VALUE, KEY nastavení výše bez \"--sfx-\" (caption=Moje nástroje); "
                    "přepínače berou yes nebo no; \"#\" začíná poznámku"},
    {"@add", "přidat soubory a složky, uložené tak, jak byly zadány; archiv se vytvoří, když chybí "
             "(samorozbalovací, když jeho název končí na .exe); již uložený název se nahradí (viz "
             "--update, --freshen, --append)"},
    {"@list", "položky a součty"},
    {"@test", "zkontrolovat každý blok položek"},
    {"@extract", "rozbalit všechny položky, nebo zadané (-o DIR, --stdout)"},
    {"@delete", "smazat zadané položky"},
    {"@comment", "vypsat komentář, nebo ho nastavit (jen u archivu bez položek)"},
    {"@info",
     "hlavička: příznaky, součty, segment, velikost bloku; nastavení samorozbalovacího programu"},
    {"@sfx", "zapsat vedle ARCHIVE jeho samorozbalovací kopii s názvem NÁZEV.exe (-o NÁZEV)"},
    {"#segments", "Segmentovaný archiv je NÁZEV.zyk, NÁZEV-002.zyk, NÁZEV-003.zyk...: list, test, "
                  "extract a info berou kterýkoli z jeho souborů segmentů. Na segment, který není "
                  "vedle, se zeptá terminál."},
    {"#sizes", "SIZE: bajty, nebo počet KiB, MiB či GiB s K, M nebo G za ním (64K, 1M, 2G)."},
    {"#paths",
     "Cesty: add ukládá každou PATH tak, jak byla zadána, jako tar (t/a.txt, Documents/notes.txt), "
     "bez úvodního \"/\" a všeho až po \"..\", co odstraní s varováním; -C DIR čte následující "
     "PATH v DIR. --paths místo toho ukládá jen část každé cesty. ARCHIVE \"-\" je standardní "
     "vstup pro list, test, extract a info a standardní výstup pro add."},
    {"#patterns",
     "Vzory: \"*\" libovolné znaky, \"?\" jeden znak, \"[a-z]\" jeden z množiny, \"\\\" bere další "
     "znak tak, jak je; žádný z nich neodpovídá \"/\" a na velikosti písmen záleží. Prostý název "
     "je ta položka, nebo vše pod ní, je-li to složka. Vzor bez \"/\" odpovídá názvu souboru nebo "
     "složky v libovolné hloubce (\"*.c\" odpovídá src/main.c); vzor s \"/\" od kořene archivu "
     "(\"src/*.c\"). MEMBER, kterému nic neodpovídá, je chyba; delete pak nic nesmaže. Každý "
     "název, který zyk ukáže, vybere svou položku, když se zadá zpět: \"\\\\\" je zpětné lomítko a "
     "\"\\351\" bajt 351 (osmičkově) ve výpisech, jak je ukazuje tar; v --json U+F000 plus bajt "
     "(U+F05C, U+F0E9). MASK u --filter je jednodušší: jen \"*\" a \"?\", porovnávané jen s názvem "
     "souboru, bez ohledu na velikost písmen (\"*.txt\" vezme Notes.TXT)."},
    {"#exit", "Návratový kód: 0 hotovo; 1 hotovo, ale některé soubory selhaly nebo byly vynechány "
              "(každý je jmenován); 2 fatální chyba: špatné použití, položka nenalezena, příkaz se "
              "zastavil; 3 archiv nelze použít (i chybějící segment); 4 otázka zůstala bez "
              "odpovědi (žádný terminál, nebo zrušeno); 130 přerušeno."},
};

// Ties a language to its list of texts, so that HelpTranslation can go through tables of different
// C++ array types in one loop. It only refers to the list: the arrays above are the storage, and
// their static lifetime is what keeps the reference valid.
struct THelpTable {
    // The value that HelpTranslation compares with the language asked for. It is the sole link
    // between a language and its texts, as nothing in an array itself says which language it
    // holds: a wrong pairing compiles and shows the help in another language.
    TLanguage language;
    // Made from an array by implicit conversion, which takes the pointer and the number of
    // elements from the array's type. A table can therefore grow or shrink, or lack keys that
    // another has, without a count to keep up to date. The span copies no entries, and being of
    // const elements it gives no way to change them.
    std::span<const THelpEntry> entries;
};

// All the languages that have a translated help. A new language needs its own array above and a
// row here; without the row its texts are never found and the help stays English, with no error.
// The arrays have to be defined before this point because the rows name them. They can be referred
// to in a constexpr object because they have static storage, so the whole structure is fixed at
// compile time and no start-up code has to run before a lookup. The order of the rows doesn't
// change a result as long as each language has one row.
constexpr THelpTable kTables[] = {
    {TLanguage::lgFrench, kFrench},       {TLanguage::lgChinese, kChinese},
    {TLanguage::lgChineseGB, kChineseGB}, {TLanguage::lgPortuguese, kPortuguese},
    {TLanguage::lgGerman, kGerman},       {TLanguage::lgItalian, kItalian},
    {TLanguage::lgRussian, kRussian},     {TLanguage::lgSpanish, kSpanish},
    {TLanguage::lgDanish, kDanish},       {TLanguage::lgDutch, kDutch},
    {TLanguage::lgCzech, kCzech},
};

} // namespace

// Gives the text for a key in a language, or the caller's English text when there is none, so the
// help is complete even if a translation lags behind. For lgGerman and "@test" it skips the rows
// before kGerman, compares the keys there in turn and returns the German text; for lgGerman and an
// unknown key it returns the third argument unchanged. The result is a view and copies nothing: a
// translation lives as long as the program, but the English text lives only as long as the
// characters the caller passed, so those must outlast the use of the result.
std::string_view HelpTranslation(TLanguage language, std::string_view key,
                                 std::string_view english) {
    // A plain search from the front, with no index to build or keep sorted. Rows of other
    // languages cost one comparison each, ten of them before the Czech row, and then at most one
    // table is read key by key. The loops read constants and write nothing, so a call leaves no
    // state behind for the next one.
    for (const THelpTable& table : kTables) {
        // Rows of other languages are passed over before their keys are looked at. This matters
        // because the same keys occur in all the tables: without the test, the first row would
        // answer and "quiet" would come out in French for every language.
        if (table.language != language) continue;
        // The first entry with an equal key ends the whole search. Its text is returned as found,
        // so an entry with an empty text would give an empty help line and not the English one; to
        // fall back on English, leave the entry out. If no key fits, the outer loop goes on to the
        // remaining rows, which all have another language, and so runs to its end. An empty key
        // matches nothing here, as no entry has one.
        for (const THelpEntry& entry : table.entries)
            if (entry.key == key) return entry.text;
    }
    // Reached in two cases that look the same to the caller: the language has no row in kTables,
    // as is so for English, or its table lacks the key. The caller can therefore pass its own
    // English text each time, without testing the language first, but it can't learn from the
    // result that a translation is missing.
    return english;
}
