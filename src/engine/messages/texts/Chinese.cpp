/*
 * Supplies the Traditional Chinese texts for the core and reading keys. The rows are written in
 * property order, sorted by key at compile time and handed out as a read-only view, which TextIn
 * searches by binary search. A key without a row is no error: the lookup returns nothing and the
 * message keeps the text it had.
 */
#include "engine/messages/MessageTable.h"

// Traditional Chinese. Like the Simplified table, it has no text for
// ExtractingFile.
namespace {

// Placeholders have to keep the kind and order they have in the other languages, since the
// arguments are the same for every language: InsertDisk takes the segment number, then the drive,
// so 3 and A: fill %d and %s in that order. The access keys stand in parentheses after the word,
// as in (&Y), (&A) and (&N), and have to differ from each other.
constexpr TMessageEntry kTable[] = {
    {"BadSignature", "簽章錯誤：檔案「%s」不是有效的壓縮檔"},
    {"FileNameNeeded", "「Archiver」需要設定「FileName」屬性"},
    {"SystemMessage", "系統訊息"},
    {"AcceptArchiveFailed", "無法使用這個壓縮檔"},
    {"EnterCryptKey", "請輸入加密鍵值："},
    {"EnterDecryptKey", "請輸入解密鍵值："},
    {"KeyTooShort", "鍵值的長度至少要有 %d 個字元。"},
    {"KeyTooLong", "鍵值的長度最多只能有 %d 個字元。"},
    {"ArchiveKeyNeeded", "壓縮檔整個經過加密：沒有鍵值就無法開啟"},
    {"BadCRC", "CRC 錯誤：壓縮檔中的資料已損毀"},
    {"BadKey", "無法解密檔案，您輸入的鍵值錯誤"},
    {"ArchiveTooLarge",
     "壓縮檔將超過 2 GiB，超出格式 1 所能定址的範圍；格式 2（--format 2）沒有此限制"},
    {"ConfirmCryptKey", "請確認加密鍵值："},
    {"KeyNotConfirmed", "鍵值確認失敗，請重新輸入。"},
    {"ArchiveIsReadOnly", "壓縮檔為唯讀"},
    {"ArchiveInUse", "壓縮檔正由另一個程式使用中；請待其完成後再試"},
    {"RemovedLeftover", "已移除中斷的執行所留下的「%s」"},
    {"NewKeyStarts", "%s：封存檔中沒有可用來核對金鑰的加密項目；現在提供的金鑰從此成為它的金鑰"},
    {"CanNotCreateArchive", "這個元件無法建立壓縮檔"},
    {"CannotCreateDir", "無法建立目錄"},
    {"SelectADirectory", "請選擇目錄："},
    {"Ok", "確定"},
    {"Cancel", "取消"},
    {"Information", "訊息"},
    {"Warning", "警告"},
    {"Confirmation", "確認"},
    {"Error", "錯誤"},
    {"CanNotBuildTempFileName", "無法產生暫存檔名"},
    {"Yes", "是(&Y)"},
    {"YesToAll", "全部皆是(&A)"},
    {"No", "否(&N)"},
    {"AFile", "檔案"},
    {"CanContinue", "是否要繼續？"},
    {"UnknownVersion", "未知的版本"},
    {"CannotCreateFile", "無法建立 %s"},
    {"CannotOpenFile", "無法開啟 %s"},
    {"ArchiverBusy", "元件 %s 忙碌中。請中止目前的作業後再試一次"},
    {"CantUseSolidArchiveWithExternalStream", "固實壓縮檔無法搭配外部資料流使用"},
    {"CouldNotUncompressBlock", "無法解壓縮區塊"},
    {"NeedExtractPath", "需要指定解壓縮的路徑（ExtractPath 屬性）"},
    {"InsertDisk", "請將第 %d 個分段的磁碟片放入磁碟機 %s"},
    {"LocateSegment", "請指出第 %d 個分段的位置（壓縮檔 %s）"},
    {"WrongSegment", "這不是第 %d 個分段（壓縮檔 %s）！"},
    {"InsertLastSegment", "請將含有最後一個分段的磁碟片放入磁碟機 %s"},
    {"LocateLastSegment", "請指出最後一個分段的位置（壓縮檔 %s）"},
    {"WrongLastSegment", "這不是最後一個分段！"},
    {"WrongNextSegment", "這個分段不是順序中的下一個"},
    {"ReplaceFile", "取代檔案："},
    {"WithFile", "使用檔案："},
    {"ConfirmFileOverwrite", "確認覆寫檔案"},
    {"LoadingArchiveContnent", "正在載入壓縮檔內容..."},
    {"UncompressingSolidArchive", "正在解壓縮固實壓縮檔..."},
    {"CheckingFile", "正在檢查 %s (%d)"},
    {"EntryRecordDamaged", "位元組 %.0n 處的項目記錄已損毀：壓縮檔的其餘部分無法讀取"},
    {"ArchiveEndsEarly", "壓縮檔提前結束，只有 %.0n 個位元組（應有 %.0n 個）"},
    {"SocketNotExtracted", "未解壓縮：通訊端由在其上接聽的程式建立"},
    {"CharacterDeviceNotExtracted", "未解壓縮：字元裝置項目不含裝置編號"},
    {"BlockDeviceNotExtracted", "未解壓縮：區塊裝置項目不含裝置編號"},
    {"LinkReplacedByFile", "此處原有一個符號連結；已由解壓縮的檔案取代"},
    {"LinkLeadsOutside", "指向「%s」的符號連結未解壓縮：它指向目的地資料夾之外"},
    {"LinkRemovedLeadsOutside",
     "指向「%s」的符號連結已移除：解壓縮其他連結後，它指向目的地資料夾之外"},
    {"PermissionsNotSet", "無法設定其權限：%s"},
    {"FileInTheWayOfFolder", "未解壓縮：資料夾 %s 的位置上已有一個檔案"},
    {"LinkInTheWayOfFolder", "未解壓縮：資料夾 %s 的位置上已有一個符號連結"},
    {"LinkReplacedByFolder", "資料夾的位置上原有一個符號連結；已由資料夾取代"},
    {"EntryNotEncrypted", "在封存檔中未加密，而其他項目皆已加密"},
};

// Byte order puts capitals before small letters, so AFile comes ahead of AcceptArchiveFailed, and
// CanNotCreateArchive ahead of Cancel.
constexpr auto kIndex = SortedByKey(kTable);
// Works only on the sorted copy, where equal keys are neighbours; a key entered twice stops the
// build.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// The view points at static data and stays valid for the whole run.
std::span<const TMessageEntry> ChineseMessageTexts() {
    return kIndex;
}
