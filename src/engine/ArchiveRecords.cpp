#include "engine/ArchiveRecords.h"

#include "engine/BinaryIO.h"

namespace {

void ReadInfo(TStream& stream, TArchiveInfo& info) {
    info.FileCount = ReadInteger(stream);
    info.Size = ReadExtended(stream);
    info.CompressedSize = ReadExtended(stream);
}

void WriteInfo(TStream& stream, const TArchiveInfo& info, std::int32_t extraFiles) {
    WriteInteger(stream, info.FileCount + extraFiles);
    WriteExtended(stream, info.Size);
    WriteExtended(stream, info.CompressedSize);
}

} // namespace

bool ReadHeaderRecord(TStream& stream, TArchiveHeader& header, std::int32_t signature,
                      std::int64_t maxCommentLength) {
    header.Signature = ReadInteger(stream);
    if (header.Signature != signature) return false;
    header.Version = ReadInteger(stream);
    header.ArchiveID = ReadInteger(stream);
    header.BlockSize = ReadInteger(stream);
    header.EndOffset = ReadInteger(stream);
    // Only the low 16 bits of the segment number are meaningful.
    header.Segment = static_cast<std::uint16_t>(ReadInteger(stream) & 0xFFFF);
    header.ArchiveFlags = ReadByte(stream);
    ReadInfo(stream, header.ArchiveInfo);
    ReadInfo(stream, header.SegmentInfo);
    stream.ReadBuffer(header.UserData.data(), header.UserData.size());
    stream.ReadBuffer(header.Reserved.data(), header.Reserved.size());
    ReadString(stream, header.Comment, maxCommentLength);
    return true;
}

void WriteHeaderRecord(TStream& stream, const TArchiveHeader& header, std::int32_t signature,
                       std::int32_t extraFiles) {
    WriteInteger(stream, signature);
    WriteInteger(stream, header.Version);
    WriteInteger(stream, header.ArchiveID);
    WriteInteger(stream, header.BlockSize);
    WriteInteger(stream, header.EndOffset);
    WriteInteger(stream, header.Segment);
    WriteByte(stream, header.ArchiveFlags & 0x1F);
    WriteInfo(stream, header.ArchiveInfo, 0);
    WriteInfo(stream, header.SegmentInfo, extraFiles);
    stream.WriteBuffer(header.UserData.data(), header.UserData.size());
    stream.WriteBuffer(header.Reserved.data(), header.Reserved.size());
    WriteString(stream, header.Comment);
}

void ReadEntryRecord(TStream& stream, TFileEntry& entry, std::int64_t maxNameLength) {
    ReadString(stream, entry.Name, maxNameLength);
    entry.Date = ReadExtended(stream);
    entry.Attributes = ReadInteger(stream);
    entry.Segment = ReadWord(stream);
    entry.Offset = ReadInteger(stream);
    entry.StartOffset = ReadInteger(stream);
    entry.EntryFlags = ReadByte(stream);
    entry.Size = ReadInteger(stream);
    entry.CompressedSize = ReadInteger(stream);
    entry.SegmentSize = ReadInteger(stream);
    entry.SegmentCompressedSize = ReadInteger(stream);
}

void WriteEntryRecord(TStream& stream, const TFileEntry& entry) {
    WriteString(stream, entry.Name);
    WriteExtended(stream, entry.Date);
    WriteInteger(stream, entry.Attributes);
    WriteWord(stream, entry.Segment);
    WriteInteger(stream, entry.Offset);
    WriteInteger(stream, entry.StartOffset);
    WriteByte(stream, entry.EntryFlags);
    WriteInteger(stream, entry.Size);
    WriteInteger(stream, entry.CompressedSize);
    WriteInteger(stream, entry.SegmentSize);
    WriteInteger(stream, entry.SegmentCompressedSize);
}
