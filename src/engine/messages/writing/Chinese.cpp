/*
 * Supplies the Traditional Chinese wording for messages about writing archives: adding, replacing
 * and deleting files, splitting into segments, and reasons why something was not stored. The
 * compiler orders the pairs by key and rejects repeated keys, and the accessor exposes the ordered
 * list read-only.
 */
#include "engine/messages/MessageTable.h"

namespace {

// SelectNewPlace puts the archive name in brackets at the end so that %d still comes before %s,
// the order the other languages use. In SegmentNotTagged the last %s is split over two literals,
// "%" and "s", which the compiler joins; a search for %s misses it, and text put between the
// halves would break it.
constexpr TMessageEntry kTable[] = {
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
    {"SegmentAtFormatLimit",
     "格式 1 的壓縮檔案最多容納 2 "
     "GiB：壓縮檔將在這個新的分段中繼續，而分段壓縮檔無法刪除項目；格式 2（--format 2）沒有此限制"},
    {"ChangedWhileRead", "讀取時已被變更"},
    {"ShrankWhileRead", "讀取時已被變更：檔案變短了，缺少的結尾以零儲存"},
    {"LinkChangedBeforeRead", "符號連結在讀取前已變更；未儲存"},
    {"NameTakenInRun", "未加入：此次作業的另一個檔案已儲存為「%s」"},
    {"ReplaceInSegments", "未加入：它會取代已儲存的項目，而分段壓縮檔中的項目無法移除"},
    {"RemovedBeforeRead", "%s；它在讀取前已被移除"},
    {"NotAdded", "未加入：%s"},
    {"Stopped", "已停止"},
    {"ArchiveAsBeforeReplacing", "%s；壓縮檔維持在會取代已儲存項目的檔案之前的狀態"},
    {"ReplaceNeedsCopy",
     "未加入：取代已儲存的項目需要在「%s」中建立壓縮檔的新副本，但該處無法寫入：%s"},
    {"LinkLeadsNowhere", "指向「%s」的符號連結沒有指向任何東西（%s）"},
    {"LinkNotStored", "指向「%s」的符號連結：%s；未儲存"},
    {"LinkToFolderNotFollowed", "指向「%s」的符號連結，是資料夾：未跟隨，未儲存"},
    {"LinkToOtherNotStored", "指向「%s」的符號連結，是%s：未儲存（只儲存檔案）"},
    {"SpecialNotStored", "%s：未儲存（只儲存檔案和資料夾）"},
    {"NotARegularFile", "不是一般檔案，而是%s"},
    {"ANamedPipe", "具名管道"},
    {"ASocket", "通訊端"},
    {"ACharacterDevice", "字元裝置"},
    {"ABlockDevice", "區塊裝置"},
    {"ASymbolicLink", "符號連結"},
    {"AFolder", "資料夾"},
    {"ASpecialFile", "特殊檔案"},
    {"RenamingFile", "將「%s」重新命名為「%s」"},
    {"CopyingFile", "將「%s」複製到「%s」"},
    {"LockingFile", "鎖定「%s」"},
    {"NotASegmentOfThis", "已有同名檔案存在，且它不是此壓縮檔的分段"},
    {"RemovingOldSegment", "移除該處的舊分段時"},
    {"NextWriterCompletes", "下一次寫入壓縮檔時會將其補齊"},
    {"ArchiveAsItWas", "它保持原狀"},
    {"NewArchiveRemoved", "新的壓縮檔已移除"},
    {"ArchiveClosed", "壓縮檔已關閉"},
    {"SegmentedKeyWeaker",
     "此分段壓縮檔的金鑰依其標頭推導：%.0n MiB、%d 次運算，比新壓縮檔的設定弱"},
    {"SegmentedKeyEmptySalt",
     "此分段壓縮檔的金鑰依其標頭推導：%.0n MiB、%d 次運算且鹽值為空，比新壓縮檔的設定弱"},
    {"SegmentNotTagged",
     "它可能沒有標籤，也無法為它加上標籤（%"
     "s）：沒有金鑰時，第一個加密項目之前寫入的分段中，從這一段起的項目可被更改或刪除"},
    {"SegmentOnOtherDisk", "它在另一個磁碟上"},
    {"SegmentNotFoundThere", "在那裡找不到它"},
};

// Computed during compilation, so no sorting is done at startup and the order of entries above is
// free.
constexpr auto kIndex = SortedByKey(kTable);
// Stops the build when a key appears twice, as one key must lead to one text.
static_assert(HasUniqueKeys(kIndex));

} // namespace

std::span<const TMessageEntry> ChineseWritingTexts() {
    // Refers to static data, so the caller may keep the span and has nothing to free.
    return kIndex;
}
