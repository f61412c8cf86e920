/*
 * Supplies the Simplified Chinese texts for the same keys as the Traditional table. The written
 * rows feed a compile-time sorted copy, and only that copy leaves through the function at the end,
 * so the order of the rows here has no effect on lookups. Keys without a row, such as
 * ExtractingFile, give no text.
 */
#include "engine/messages/MessageTable.h"

// Simplified Chinese.
namespace {

// The texts are plain char literals that callers receive as UTF-8, so both the source encoding and
// the compiler's execution character set have to be UTF-8. The curly quotes around %s are ordinary
// characters of the text and need no backslash. FileName, ExtractPath and --format 2 stay
// untranslated because they are names the user has to type or find as they are.
constexpr TMessageEntry kTable[] = {
    {"BadSignature", "签名错误：文件“%s”不是有效的压缩文件"},
    {"FileNameNeeded", "“Archiver”需要设置“FileName”属性"},
    {"SystemMessage", "系统消息"},
    {"AcceptArchiveFailed", "无法使用此压缩文件"},
    {"EnterCryptKey", "请输入加密键值："},
    {"EnterDecryptKey", "请输入解密键值："},
    {"KeyTooShort", "键值的长度至少要有 %d 个字元。"},
    {"KeyTooLong", "键值的长度最多只能有 %d 个字元。"},
    {"ArchiveKeyNeeded", "压缩文件整体经过加密：没有键值就无法打开"},
    {"BadCRC", "CRC 错误：压缩文件中的数据已损坏"},
    {"BadKey", "无法解密文件，您输入的键值错误"},
    {"ArchiveTooLarge",
     "压缩文件将超过 2 GiB，超出格式 1 所能寻址的范围；格式 2（--format 2）没有此限制"},
    {"ConfirmCryptKey", "请确认加密键值："},
    {"KeyNotConfirmed", "键值确认失败，请重新输入。"},
    {"ArchiveIsReadOnly", "压缩文件为只读"},
    {"ArchiveInUse", "压缩文件正被另一个程序使用；请待其完成后再试"},
    {"RemovedLeftover", "已删除中断的运行留下的“%s”"},
    {"NewKeyStarts", "%s：压缩文件中没有可用来核对密钥的加密条目；现在提供的密钥从此成为它的密钥"},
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
    {"ReplaceFile", "替换文件："},
    {"WithFile", "使用文件："},
    {"ConfirmFileOverwrite", "确认覆盖文件"},
    {"LoadingArchiveContnent", "正在加载压缩文件内容..."},
    {"UncompressingSolidArchive", "正在解压固实压缩文件..."},
    {"CheckingFile", "正在检查 %s (%d)"},
    {"EntryRecordDamaged", "字节 %.0n 处的条目记录已损坏：压缩文件的其余部分无法读取"},
    {"ArchiveEndsEarly", "压缩文件提前结束，只有 %.0n 个字节（应有 %.0n 个）"},
    {"SocketNotExtracted", "未解压：套接字由在其上监听的程序创建"},
    {"CharacterDeviceNotExtracted", "未解压：字符设备条目不含设备号"},
    {"BlockDeviceNotExtracted", "未解压：块设备条目不含设备号"},
    {"LinkReplacedByFile", "此处原有一个符号链接；已由解压的文件替换"},
    {"LinkLeadsOutside", "指向“%s”的符号链接未解压：它指向目标文件夹之外"},
    {"LinkRemovedLeadsOutside", "指向“%s”的符号链接已删除：解压其他链接后，它指向目标文件夹之外"},
    {"PermissionsNotSet", "无法设置其权限：%s"},
    {"FileInTheWayOfFolder", "未解压：文件夹 %s 的位置上已有一个文件"},
    {"LinkInTheWayOfFolder", "未解压：文件夹 %s 的位置上已有一个符号链接"},
    {"LinkReplacedByFolder", "文件夹的位置上原有一个符号链接；已由文件夹替换"},
    {"EntryNotEncrypted", "在压缩文件中未加密，而其他条目均已加密"},
};

// Sorting moves LinkReplacedByFile from the front of the link messages to a place behind
// LinkInTheWayOfFolder, LinkLeadsOutside and LinkRemovedLeadsOutside.
constexpr auto kIndex = SortedByKey(kTable);
// Catches a row pasted twice, but not a missing one, which is allowed.
static_assert(HasUniqueKeys(kIndex));

} // namespace

// Returns the sorted copy, never kTable: the binary search in TextIn would miss keys in property
// order.
std::span<const TMessageEntry> ChineseSimplifiedMessageTexts() {
    return kIndex;
}
