#include "engine/messages/MessageTable.h"

// Simplified Chinese.
namespace {

constexpr TMessageEntry kTable[] = {
    {"BadSignature", "签名错误：文件“%s”不是有效的压缩文件"},
    {"FileNameNeeded", "“Archiver”需要设置“FileName”属性"},
    {"SystemMessage", "系统消息"},
    {"AcceptArchiveFailed", "无法使用此压缩文件"},
    {"EnterCryptKey", "请输入加密键值："},
    {"EnterDecryptKey", "请输入解密键值："},
    {"KeyTooShort", "键值的长度至少要有 %d 个字元。"},
    {"KeyTooLong", "键值的长度最多只能有 %d 个字元。"},
    {"ConfirmCryptKey", "请确认加密键值："},
    {"KeyNotConfirmed", "键值确认失败，请重新输入。"},
    {"ArchiveIsReadOnly", "压缩文件为只读"},
    {"ArchiveInUse", "压缩文件正被另一个程序使用；请待其完成后再试"},
    {"RemovedLeftover", "已删除中断的运行留下的“%s”"},
    {"CanNotCreateArchive", "此组件无法创建压缩文件"},
    {"CannotCreateDir", "无法创建目录"},
    {"SelectADirectory", "请选择目录："},
    {"Ok", "确定"},
    {"Cancel", "取消"},
    {"Information", "信息"},
    {"Warning", "警告"},
    {"Confirmation", "确认"},
    {"Error", "错误"},
    {"CanNotBuildTempFileName", "无法生成临时文件名"},
    {"Yes", "是(&Y)"},
    {"YesToAll", "全部是(&A)"},
    {"No", "否(&N)"},
    {"AFile", "文件"},
    {"CanContinue", "是否继续？"},
    {"UnknownVersion", "未知版本"},
    {"CannotCreateFile", "无法创建 %s"},
    {"CannotOpenFile", "无法打开 %s"},
    {"ArchiverBusy", "组件 %s 正忙。请中止当前操作后重试"},
    {"CantUseSolidArchiveWithExternalStream", "固实压缩文件不能与外部数据流一起使用"},
    {"CouldNotUncompressBlock", "无法解压缩数据块"},
    {"NeedExtractPath", "需要指定解压路径（ExtractPath 属性）"},
    {"InsertDisk", "请将第 %d 个分卷的磁盘插入驱动器 %s"},
    {"LocateSegment", "请指定第 %d 个分卷的位置（压缩文件 %s）"},
    {"WrongSegment", "这不是第 %d 个分卷（压缩文件 %s）！"},
    {"InsertLastSegment", "请将含有最后一个分卷的磁盘插入驱动器 %s"},
    {"LocateLastSegment", "请指定最后一个分卷的位置（压缩文件 %s）"},
    {"WrongLastSegment", "这不是最后一个分卷！"},
    {"WrongNextSegment", "此分卷不是顺序中的下一个"},
    {"BadCRC", "CRC 错误：压缩文件中的数据已损坏"},
    {"BadKey", "无法解密文件，您输入的键值错误"},
    {"ReplaceFile", "替换文件："},
    {"WithFile", "使用文件："},
    {"ConfirmFileOverwrite", "确认覆盖文件"},
    {"LoadingArchiveContnent", "正在加载压缩文件内容..."},
    {"UncompressingSolidArchive", "正在解压固实压缩文件..."},
    {"CheckingFile", "正在检查 %s (%d)"},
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
    {"ArchiveTooLarge",
     "压缩文件将超过 2 GiB，超出格式 1 所能寻址的范围；格式 2（--format 2）没有此限制"},
    {"SegmentAtFormatLimit", "格式 1 的压缩文件最多容纳 2 "
                             "GiB：压缩文件将在这个新的分卷中继续，而分卷压缩文件无法删除条目；格式"
                             " 2（--format 2）没有此限制"},
};

constexpr auto kIndex = SortedByKey(kTable);
static_assert(HasUniqueKeys(kIndex));

} // namespace

std::span<const TMessageEntry> ChineseSimplifiedMessageTexts() {
    return kIndex;
}
