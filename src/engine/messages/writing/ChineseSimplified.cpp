/*
 * Supplies the Simplified Chinese wording for messages about writing archives, from progress lines
 * to the reasons a file or link was left out. The pairs are sorted by key and tested for
 * duplicates during compilation; callers then read them through a view that cannot modify them.
 */
#include "engine/messages/MessageTable.h"

namespace {

// The curly quotes around names are characters of the text, not the ASCII quote, so they need no
// backslash. Device and file kinds such as ASocket are bare nouns that fit the %s ending
// NotARegularFile, giving "不是普通文件，而是套接字". SegmentNotTagged has a %s cut between two literals;
// joining restores it, so keep both halves adjacent.
constexpr TMessageEntry kTable[] = {
    {"CouldNotCompressBlock", "无法压缩数据块"},
    {"DeleteFileEventNeeded", "必须定义 OnDeleteFile 事件才能筛选要删除的文件。"},
    {"CouldNotRenameArchive", "无法将压缩文件“%s”重命名为“%s”"},
    {"InsertNewDisk", "请将用于第 %d 个分卷的新磁盘插入驱动器 %s"},
    {"SelectNewPlace", "请选择存放第 %d 个分卷的新位置（压缩文件 %s）"},
    {"NotEnoughFreeSpaceOn", "驱动器 %s 上没有足够的可用空间"},
    {"UnableToDeleteFiles", "无法从分卷压缩文件中删除文件"},
    {"ConfirmFileDeletion", "驱动器 %s 中有文件。是否删除这些文件？"},
    {"MaxSegmentSizeTooSmall", "分卷的最大大小太小（MaxSegmentSize 属性）"},
    {"CantPerformThisOp", "无法对分卷压缩文件执行此操作"},
    {"AddingFile", "正在添加 %s (%.0n)"},
    {"DeletingFiles", "正在删除文件..."},
    {"DeleteFile", "删除文件 %s"},
    {"MakingSFXArchive", "正在创建自解压文件 (SFX)..."},
    {"CompressingSolidArchive", "正在压缩固实压缩文件"},
    {"CopyingArchive", "正在复制压缩文件..."},
    {"CouldNotCopyArchive", "无法复制压缩文件"},
    {"UpdatingFile", "正在更新 %s (%.0n)"},
    {"ReplacingFile", "正在替换 %s (%.0n)"},
    {"CantDeleteInExtStr", "无法删除外部数据流中的文件"},
    {"FileTooLarge",
     "%s 为 2 GiB 或更大，超过格式 1 压缩文件所能容纳；格式 2 压缩文件（--format 2）可以容纳"},
    {"SegmentAtFormatLimit", "格式 1 的压缩文件最多容纳 2 "
                             "GiB：压缩文件将在这个新的分卷中继续，而分卷压缩文件无法删除条目；格式"
                             " 2（--format 2）没有此限制"},
    {"ChangedWhileRead", "读取时已被更改"},
    {"ShrankWhileRead", "读取时已被更改：文件变短了，缺少的结尾以零存储"},
    {"LinkChangedBeforeRead", "符号链接在读取前已更改；未存储"},
    {"NameTakenInRun", "未添加：此次操作的另一个文件已存储为“%s”"},
    {"ReplaceInSegments", "未添加：它会替换已存储的条目，而分卷压缩文件中的条目无法删除"},
    {"RemovedBeforeRead", "%s；它在读取前已被删除"},
    {"NotAdded", "未添加：%s"},
    {"Stopped", "已停止"},
    {"ArchiveAsBeforeReplacing", "%s；压缩文件保持在会替换已存储条目的文件之前的状态"},
    {"ReplaceNeedsCopy",
     "未添加：替换已存储的条目需要在“%s”中创建压缩文件的新副本，但该处无法写入：%s"},
    {"LinkLeadsNowhere", "指向“%s”的符号链接没有指向任何东西（%s）"},
    {"LinkNotStored", "指向“%s”的符号链接：%s；未存储"},
    {"LinkToFolderNotFollowed", "指向“%s”的符号链接，是文件夹：未跟随，未存储"},
    {"LinkToOtherNotStored", "指向“%s”的符号链接，是%s：未存储（只存储文件）"},
    {"SpecialNotStored", "%s：未存储（只存储文件和文件夹）"},
    {"NotARegularFile", "不是普通文件，而是%s"},
    {"ANamedPipe", "命名管道"},
    {"ASocket", "套接字"},
    {"ACharacterDevice", "字符设备"},
    {"ABlockDevice", "块设备"},
    {"ASymbolicLink", "符号链接"},
    {"AFolder", "文件夹"},
    {"ASpecialFile", "特殊文件"},
    {"RenamingFile", "将“%s”重命名为“%s”"},
    {"CopyingFile", "将“%s”复制到“%s”"},
    {"LockingFile", "锁定“%s”"},
    {"NotASegmentOfThis", "已存在同名文件，且它不是此压缩文件的分卷"},
    {"RemovingOldSegment", "删除该处的旧分卷时"},
    {"NextWriterCompletes", "下一次写入压缩文件时会将其补全"},
    {"ArchiveAsItWas", "它保持原样"},
    {"NewArchiveRemoved", "新的压缩文件已删除"},
    {"ArchiveClosed", "压缩文件已关闭"},
    {"SegmentedKeyWeaker", "此分卷压缩包的密钥按其头部推导：%.0n MiB、%d 轮，比新压缩包的设置弱"},
    {"SegmentedKeyEmptySalt",
     "此分卷压缩包的密钥按其头部推导：%.0n MiB、%d 轮且盐为空，比新压缩包的设置弱"},
    {"SegmentNotTagged",
     "它可能没有标签，也无法为它加上标签（%"
     "s）：没有密钥时，第一个加密条目之前写入的分卷中，从这一卷起的条目可被更改或删除"},
    {"SegmentOnOtherDisk", "它在另一个磁盘上"},
    {"SegmentNotFoundThere", "在那里找不到它"},
};

// Holds the entries in key order, whatever their order in kTable, and is a compile-time constant
// so that the next line can test it.
constexpr auto kIndex = SortedByKey(kTable);
// Two texts under one key would make the wording ambiguous, so that is a build error.
static_assert(HasUniqueKeys(kIndex));

} // namespace

std::span<const TMessageEntry> ChineseSimplifiedWritingTexts() {
    // Gives out a pointer and length into kIndex, which outlives any caller.
    return kIndex;
}
