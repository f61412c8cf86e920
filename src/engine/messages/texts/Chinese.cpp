#include "engine/messages/MessageTable.h"

// Traditional Chinese. Like the Simplified table, it has no text for
// ExtractingFile.
namespace {

constexpr TMessageEntry kTable[] = {
    {"BadSignature", "簽章錯誤：檔案「%s」不是有效的壓縮檔"},
    {"FileNameNeeded", "「Archiver」需要設定「FileName」屬性"},
    {"SystemMessage", "系統訊息"},
    {"AcceptArchiveFailed", "無法使用這個壓縮檔"},
    {"EnterCryptKey", "請輸入加密鍵值："},
    {"EnterDecryptKey", "請輸入解密鍵值："},
    {"KeyTooShort", "鍵值的長度至少要有 %d 個字元。"},
    {"KeyTooLong", "鍵值的長度最多只能有 %d 個字元。"},
    {"ConfirmCryptKey", "請確認加密鍵值："},
    {"KeyNotConfirmed", "鍵值確認失敗，請重新輸入。"},
    {"ArchiveIsReadOnly", "壓縮檔為唯讀"},
    {"ArchiveInUse", "壓縮檔正由另一個程式使用中；請待其完成後再試"},
    {"RemovedLeftover", "已移除中斷的執行所留下的「%s」"},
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
    {"BadCRC", "CRC 錯誤：壓縮檔中的資料已損毀"},
    {"BadKey", "無法解密檔案，您輸入的鍵值錯誤"},
    {"ReplaceFile", "取代檔案："},
    {"WithFile", "使用檔案："},
    {"ConfirmFileOverwrite", "確認覆寫檔案"},
    {"LoadingArchiveContnent", "正在載入壓縮檔內容..."},
    {"UncompressingSolidArchive", "正在解壓縮固實壓縮檔..."},
    {"CheckingFile", "正在檢查 %s (%d)"},
    {"CouldNotCompressBlock", "無法壓縮區塊"},
    {"DeleteFileEventNeeded", "您必須定義 OnDeleteFile 事件，以篩選要刪除的檔案。"},
    {"CouldNotRenameArchive", "無法將壓縮檔「%s」更名為「%s」"},
    {"InsertNewDisk", "請將第 %d 個分段的新磁碟片放入磁碟機 %s"},
    {"SelectNewPlace", "請選擇存放第 %d 個分段的新位置（壓縮檔 %s）"},
    {"NotEnoughFreeSpaceOn", "磁碟機 %s 的可用空間不足"},
    {"UnableToDeleteFiles", "無法從分段壓縮檔中刪除檔案"},
    {"ConfirmFileDeletion", "磁碟機 %s 中有檔案。是否要刪除這些檔案？"},
    {"MaxSegmentSizeTooSmall", "分段大小的上限太小（MaxSegmentSize 屬性）"},
    {"CantPerformThisOp", "無法對分段壓縮檔執行這項作業"},
    {"AddingFile", "正在加入 %s (%.0n)"},
    {"DeletingFiles", "正在刪除檔案..."},
    {"DeleteFile", "刪除檔案 %s"},
    {"MakingSFXArchive", "正在建立自解壓縮檔 (SFX)..."},
    {"CompressingSolidArchive", "正在壓縮固實壓縮檔"},
    {"CopyingArchive", "正在複製壓縮檔..."},
    {"CouldNotCopyArchive", "無法複製壓縮檔"},
    {"UpdatingFile", "正在更新 %s (%.0n)"},
    {"ReplacingFile", "正在取代 %s (%.0n)"},
    {"CantDeleteInExtStr", "無法刪除外部資料流中的檔案"},
    {"FileTooLarge",
     "%s 為 2 GiB 或更大，超過格式 1 壓縮檔所能容納；格式 2 壓縮檔（--format 2）可以容納"},
    {"ArchiveTooLarge",
     "壓縮檔將超過 2 GiB，超出格式 1 所能定址的範圍；格式 2（--format 2）沒有此限制"},
    {"SegmentAtFormatLimit",
     "格式 1 的壓縮檔案最多容納 2 "
     "GiB：壓縮檔將在這個新的分段中繼續，而分段壓縮檔無法刪除項目；格式 2（--format 2）沒有此限制"},
};

constexpr auto kIndex = SortedByKey(kTable);
static_assert(HasUniqueKeys(kIndex));

} // namespace

std::span<const TMessageEntry> ChineseMessageTexts() {
    return kIndex;
}
