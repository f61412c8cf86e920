/*
 * Reads and writes the header and entry records of an archive, field by field, at the stream's
 * current position. The version selects the layout: the wide one has 64-bit sizes, key settings
 * and entry IDs, the narrow one has 32-bit sizes and neither of the others. Each reader mirrors
 * its writer, so a field added, moved or resized in one must change in the other too. Writers
 * check narrow values before any output, which lets the later casts to 32 bits keep every value.
 */
#include "engine/ArchiveRecords.h"

#include "engine/BinaryIO.h"
#include "engine/Exceptions.h"

#include <cmath>
#include <initializer_list>

namespace {

// One stored size, offset or total: Int32 in format 1, Int64 in format 2.
std::int64_t ReadSize(TStream& stream, bool wide) {
    return wide ? ReadInt64(stream) : ReadInteger(stream);
}

// Never cut: a format-1 record that cannot hold a value is not written at all,
// so this runs before the first byte of the record.
void CheckNarrow(std::initializer_list<std::int64_t> values) {
    for (const std::int64_t value : values)
        if (value > std::numeric_limits<std::int32_t>::max() ||
            value < std::numeric_limits<std::int32_t>::min())
            throw EArchiver(
                "A size or offset is too large for format 1 (2 GiB); format 2 holds it");
}

// The narrow cast relies on CheckNarrow having passed this value earlier in the same record.
void WriteSize(TStream& stream, std::int64_t value, bool wide) {
    if (wide)
        WriteInt64(stream, value);
    else
        WriteInteger(stream, static_cast<std::int32_t>(value));
}

// Totals are floating point in memory. NaN, infinities and negative values become 0, since llround
// has no usable result for the first two; 1536.5 becomes 1537.
std::int64_t TotalOf(double value) {
    return std::isfinite(value) && value >= 0 ? std::llround(value) : 0;
}

// Format 1 keeps totals as Extended, format 2 as Int64.
void ReadInfo(TStream& stream, TArchiveInfo& info, bool wide) {
    if (wide) {
        const std::int64_t count = ReadInt64(stream);
        info.FileCount = count < 0 || count > std::numeric_limits<std::int32_t>::max()
                             ? -1 // a count no archive has: the reader takes it as damage
                             : static_cast<std::int32_t>(count);
        // A double holds whole numbers exactly up to 2^53, so larger totals may be rounded here.
        info.Size = static_cast<double>(ReadInt64(stream));
        info.CompressedSize = static_cast<double>(ReadInt64(stream));
        return;
    }
    info.FileCount = ReadInteger(stream);
    info.Size = ReadExtended(stream);
    info.CompressedSize = ReadExtended(stream);
}

// extraFiles is added to the stored count only; info itself stays unchanged. The wide branch
// converts to 64 bits before adding, so the sum cannot overflow there.
void WriteInfo(TStream& stream, const TArchiveInfo& info, std::int32_t extraFiles, bool wide) {
    if (wide) {
        WriteInt64(stream, static_cast<std::int64_t>(info.FileCount) + extraFiles);
        WriteInt64(stream, TotalOf(info.Size));
        WriteInt64(stream, TotalOf(info.CompressedSize));
        return;
    }
    WriteInteger(stream, info.FileCount + extraFiles);
    WriteExtended(stream, info.Size);
    WriteExtended(stream, info.CompressedSize);
}

void ReadKeySettings(TStream& stream, TKeySettings& keys) {
    keys.Cipher = ReadByte(stream);
    keys.Kdf = ReadByte(stream);
    // The unsigned costs travel as 32-bit patterns: the casts here and in WriteKeySettings undo
    // each other, even for values above the signed maximum.
    keys.KdfTime = static_cast<std::uint32_t>(ReadInteger(stream));
    keys.KdfMemory = static_cast<std::uint32_t>(ReadInteger(stream));
    stream.ReadBuffer(keys.Salt.data(), keys.Salt.size());
    stream.ReadBuffer(keys.KeyCheck.data(), keys.KeyCheck.size());
}

void WriteKeySettings(TStream& stream, const TKeySettings& keys) {
    WriteByte(stream, keys.Cipher);
    WriteByte(stream, keys.Kdf);
    WriteInteger(stream, static_cast<std::int32_t>(keys.KdfTime));
    WriteInteger(stream, static_cast<std::int32_t>(keys.KdfMemory));
    stream.WriteBuffer(keys.Salt.data(), keys.Salt.size());
    stream.WriteBuffer(keys.KeyCheck.data(), keys.KeyCheck.size());
}

} // namespace

// False means a foreign signature, with nothing read beyond it. True does not promise a complete
// header: the caller must still look at Version.
bool ReadHeaderRecord(TStream& stream, TArchiveHeader& header, std::int32_t signature,
                      std::int64_t maxCommentLength) {
    header.Signature = ReadInteger(stream);
    if (header.Signature != signature) return false;
    header.Version = ReadInteger(stream);
    // The layout of a later version is unknown, so reading stops here, leaving the remaining
    // fields as the caller passed them.
    if (header.Version > kLatestVersion) return true;
    const bool wide = header.Wide();
    header.ArchiveID = ReadInteger(stream);
    header.BlockSize = ReadInteger(stream);
    header.EndOffset = ReadSize(stream, wide);
    // Only the low 16 bits of the segment number are meaningful.
    header.Segment = static_cast<std::uint16_t>(ReadInteger(stream) & 0xFFFF);
    header.ArchiveFlags = ReadByte(stream);
    ReadInfo(stream, header.ArchiveInfo, wide);
    ReadInfo(stream, header.SegmentInfo, wide);
    stream.ReadBuffer(header.UserData.data(), header.UserData.size());
    stream.ReadBuffer(header.Reserved.data(), header.Reserved.size());
    // Cleared for both formats, so a header object used again for a narrow archive keeps no salt
    // or key check from a wide one.
    header.Keys = {};
    if (wide) ReadKeySettings(stream, header.Keys);
    ReadString(stream, header.Comment, maxCommentLength);
    return true;
}

void WriteHeaderRecord(TStream& stream, const TArchiveHeader& header, std::int32_t signature,
                       std::int32_t extraFiles) {
    const bool wide = header.Wide();
    // EndOffset is the only header field that narrows; the totals are stored as Extended in this
    // format.
    if (!wide) CheckNarrow({header.EndOffset});
    WriteInteger(stream, signature);
    WriteInteger(stream, header.Version);
    WriteInteger(stream, header.ArchiveID);
    WriteInteger(stream, header.BlockSize);
    WriteSize(stream, header.EndOffset, wide);
    WriteInteger(stream, header.Segment);
    // Only the low five flag bits reach the disk: 0xE3 is written as 0x03. ReadHeaderRecord takes
    // the whole byte as it finds it.
    WriteByte(stream, header.ArchiveFlags & 0x1F);
    WriteInfo(stream, header.ArchiveInfo, 0, wide);
    // The extra files count towards this segment alone; the archive-wide count above is written
    // with 0 extra.
    WriteInfo(stream, header.SegmentInfo, extraFiles, wide);
    stream.WriteBuffer(header.UserData.data(), header.UserData.size());
    stream.WriteBuffer(header.Reserved.data(), header.Reserved.size());
    if (wide) WriteKeySettings(stream, header.Keys);
    WriteString(stream, header.Comment);
}

// The version must be that of the header the entry belongs to. Nothing in the entry tells its
// width, and a wrong one would shift every field from Offset onwards.
void ReadEntryRecord(TStream& stream, TFileEntry& entry, std::int64_t maxNameLength,
                     std::int32_t version) {
    const bool wide = IsWide(version);
    ReadString(stream, entry.Name, maxNameLength);
    entry.Date = ReadExtended(stream);
    entry.Attributes = ReadInteger(stream);
    entry.Segment = ReadWord(stream);
    entry.Offset = ReadSize(stream, wide);
    entry.StartOffset = ReadSize(stream, wide);
    entry.EntryFlags = ReadByte(stream);
    entry.Size = ReadSize(stream, wide);
    entry.CompressedSize = ReadSize(stream, wide);
    entry.SegmentSize = ReadSize(stream, wide);
    entry.SegmentCompressedSize = ReadSize(stream, wide);
    // Narrow records store no ID; 0 replaces whatever a used entry object held before.
    entry.EntryID = wide ? static_cast<std::uint64_t>(ReadInt64(stream)) : 0;
}

// StoreFile writes an entry's record again over the first one once its sizes are known. That works
// because each size takes the same room whatever its value, so with an unchanged name and version
// the second record ends where the data begins.
void WriteEntryRecord(TStream& stream, const TFileEntry& entry, std::int32_t version) {
    const bool wide = IsWide(version);
    // Checked before the name goes out, so a value that does not fit throws with the stream
    // untouched. The limit is 2147483647; one more is refused.
    if (!wide)
        CheckNarrow({entry.Offset, entry.StartOffset, entry.Size, entry.CompressedSize,
                     entry.SegmentSize, entry.SegmentCompressedSize});
    WriteString(stream, entry.Name);
    WriteExtended(stream, entry.Date);
    WriteInteger(stream, entry.Attributes);
    WriteWord(stream, entry.Segment);
    WriteSize(stream, entry.Offset, wide);
    WriteSize(stream, entry.StartOffset, wide);
    WriteByte(stream, entry.EntryFlags);
    WriteSize(stream, entry.Size, wide);
    WriteSize(stream, entry.CompressedSize, wide);
    WriteSize(stream, entry.SegmentSize, wide);
    WriteSize(stream, entry.SegmentCompressedSize, wide);
    if (wide) WriteInt64(stream, static_cast<std::int64_t>(entry.EntryID));
}
