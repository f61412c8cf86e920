/*
 * Reads and writes the two kinds of directory record, the archive header and the file entry, in a
 * narrow and a wide layout, plain or sealed. Each reader takes the fields in the order its writer
 * puts them, so a change to one side needs the same change on the other. A sealed entry is opened
 * as it is read, while a sealed header takes two steps: ReadHeaderRecord keeps the raw bytes in
 * Sealed, and OpenHeaderSeal decrypts them once a key is at hand. Sealed data passes through
 * memory buffers and is checked for exact length after opening.
 */
#include "engine/format/ArchiveRecords.h"

#include "engine/Exceptions.h"
#include "engine/format/BinaryIO.h"
#include "platform/MemoryStream.h"
#include "platform/SecureMemory.h"

#include <algorithm>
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
    // The limits themselves still fit: 2147483647 passes and 2147483648 throws.
    for (const std::int64_t value : values)
        if (value > std::numeric_limits<std::int32_t>::max() ||
            value < std::numeric_limits<std::int32_t>::min())
            throw EArchiverFormatLimit(
                "A size or offset is too large for format 1 (2 GiB); format 2 holds it");
}

// The narrow branch casts without a test, so a caller must have passed the value through
// CheckNarrow first.
void WriteSize(TStream& stream, std::int64_t value, bool wide) {
    if (wide)
        WriteInt64(stream, value);
    else
        WriteInteger(stream, static_cast<std::int32_t>(value));
}

// Totals are held as double but stored as whole numbers in format 2. NaN, infinity and negative
// values become 0, because llround has no useful result for the first two and a total cannot be
// below zero.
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
        // A double holds whole numbers exactly up to 2^53; a larger total may be rounded here.
        info.Size = static_cast<double>(ReadInt64(stream));
        info.CompressedSize = static_cast<double>(ReadInt64(stream));
        return;
    }
    info.FileCount = ReadInteger(stream);
    info.Size = ReadExtended(stream);
    info.CompressedSize = ReadExtended(stream);
}

void WriteInfo(TStream& stream, const TArchiveInfo& info, std::int32_t extraFiles, bool wide) {
    if (wide) {
        // The count is widened before the addition, so the sum cannot overflow 32 bits here.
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

namespace {

// The fields before the comment; a sealed header keeps zeros where its seal
// holds the totals and UserData.
void WriteHeaderFields(TStream& stream, const TArchiveHeader& header, std::int32_t signature,
                       std::int32_t extraFiles, bool sealed) {
    const bool wide = header.Wide();
    WriteInteger(stream, signature);
    WriteInteger(stream, header.Version);
    WriteInteger(stream, header.ArchiveID);
    WriteInteger(stream, header.BlockSize);
    WriteSize(stream, header.EndOffset, wide);
    WriteInteger(stream, header.Segment);
    // Format 1 has no bit 0x20, so it is dropped there: flags 0x25 are written as 0x05 in format 1
    // and stay 0x25 in format 2.
    WriteByte(stream, header.ArchiveFlags & (wide ? 0x3F : 0x1F));
    if (sealed) {
        // The zeros take the room of the fields they stand for, so Reserved and the key settings
        // lie at the same offsets in both forms and ReadHeaderRecord can read up to them before it
        // knows whether the header is sealed.
        const std::array<std::uint8_t, kSealedHeaderPlain> zeros{};
        stream.WriteBuffer(zeros.data(), zeros.size());
    } else {
        // extraFiles is counted in the segment's total only; the archive's total is written as it
        // stands.
        WriteInfo(stream, header.ArchiveInfo, 0, wide);
        WriteInfo(stream, header.SegmentInfo, extraFiles, wide);
        stream.WriteBuffer(header.UserData.data(), header.UserData.size());
    }
    stream.WriteBuffer(header.Reserved.data(), header.Reserved.size());
    if (wide) WriteKeySettings(stream, header.Keys);
}

// Reads the Int32 length and the bytes of a seal: at least its overhead and
// `least` plain bytes, at most `most` plain bytes.
std::vector<std::uint8_t> ReadSeal(TStream& stream, std::int64_t least, std::int64_t most) {
    // The length comes from the file, so it is checked before memory is allocated for it. The
    // first test also catches negative lengths, which keeps the subtraction in the second from
    // overflowing; the third refuses a seal that runs past the end of the stream.
    const std::int32_t size = ReadInteger(stream);
    if (size < TArchiveKey::kOverhead + least || size - TArchiveKey::kOverhead > most ||
        size > stream.Size() - stream.Position())
        throw EReadError("A sealed record has a length out of range");
    std::vector<std::uint8_t> sealed(static_cast<std::size_t>(size));
    stream.ReadBuffer(sealed.data(), sealed.size());
    return sealed;
}

void WriteSeal(TStream& stream, const TArchiveKey& key, TArchiveKey::TUse use,
               const std::vector<std::uint8_t>& plain, const std::uint8_t* ad, std::size_t adSize) {
    // The buffer is sized for the plain bytes plus the cipher's overhead, and all of it is written
    // after the length, so the length Seal returns must equal the buffer's size for ReadSeal to
    // find the end.
    std::vector<std::uint8_t> sealed(plain.size() + TArchiveKey::kOverhead);
    const std::int32_t size = key.Seal(plain.data(), static_cast<std::int32_t>(plain.size()),
                                       sealed.data(), ad, adSize, use);
    WriteInteger(stream, size);
    stream.WriteBuffer(sealed.data(), sealed.size());
}

// Opens a seal into plain bytes, wiped when they go. Empty when it fails.
struct TOpened {
    std::vector<std::uint8_t> Bytes;
    bool Ok = false;
    // Clears the plain bytes on every way out of the caller, including an exception thrown while
    // the fields are being parsed.
    ~TOpened() { SecureZero(Bytes.data(), Bytes.size()); }
};

void OpenSeal(TOpened& opened, const TArchiveKey& key, TArchiveKey::TUse use,
              const std::uint8_t* sealed, std::size_t size, const std::uint8_t* ad,
              std::size_t adSize) {
    // size must be at least kOverhead, or the unsigned subtraction wraps round to a huge
    // allocation; ReadSeal and the size test in OpenHeaderSeal see to that. After a failure Bytes
    // keeps its length, so callers must look at Ok and not at whether Bytes is empty.
    opened.Bytes.assign(size - TArchiveKey::kOverhead, 0);
    opened.Ok = key.Open(sealed, static_cast<std::int32_t>(size), opened.Bytes.data(), ad, adSize,
                         use) >= 0;
}

void PadTo(TMemoryStream& plain, std::int64_t size) {
    while (plain.Size() < size)
        WriteByte(plain, 0);
}

// Associated data of a sealed record: ArchiveID Int32, Segment Word, Position Int64.
std::vector<std::uint8_t> RecordPlace(const TRecordSeal& seal) {
    // These 4 + 2 + 8 = 14 bytes are not stored with the record. The reader builds them from where
    // it is reading, so a record copied to another position, segment or archive does not open.
    TMemoryStream place;
    WriteInteger(place, seal.ArchiveID);
    WriteWord(place, seal.Segment);
    WriteInt64(place, seal.Position);
    return place.Bytes();
}

} // namespace

bool ReadHeaderRecord(TStream& stream, TArchiveHeader& header, std::int32_t signature,
                      std::int64_t maxCommentLength) {
    const std::int64_t start = stream.Position();
    header.Signature = ReadInteger(stream);
    // This is the one case that returns false, and the stream then stands four bytes past the
    // start. Other faults throw.
    if (header.Signature != signature) return false;
    header.Version = ReadInteger(stream);
    // The layout of a later version is unknown, so only Signature and Version are set and the
    // other fields keep what they held. A caller must check Version before it uses them.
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
    // Cleared first, so that a format-1 header read into a used object does not keep the settings
    // of an earlier one.
    header.Keys = {};
    if (wide) ReadKeySettings(stream, header.Keys);
    header.Sealed.clear();
    if (!SealsRecords(header)) {
        ReadString(stream, header.Comment, maxCommentLength);
        return true;
    }
    // Nothing of the sealed part is known until the key opens it; the plain
    // bytes are kept as they are, for the seal binds them exactly.
    header.ArchiveInfo = {};
    header.SegmentInfo = {};
    header.UserData.fill(0);
    header.Comment.clear();
    // A padded seal also holds an Int32 comment length, hence the 4, and up to kSealPadding of
    // zeros. Without this allowance a comment of the greatest permitted length would be refused.
    const std::int64_t padding = header.Keys.Cipher == kCipherPadded ? 4 + kSealPadding : 0;
    std::vector<std::uint8_t> sealed =
        ReadSeal(stream, kSealedHeaderPlain, maxCommentLength + kSealedHeaderPlain + padding);
    const std::int64_t end = stream.Position();
    // Goes back for the first kSealedHeaderBound bytes as they lie in the file, then returns to
    // the end of the record. Writing the parsed fields out again would not do, since Segment has
    // lost its high 16 bits. Sealed then holds the bound bytes followed by the seal, without the
    // seal's length.
    header.Sealed.resize(kSealedHeaderBound);
    stream.Seek(start);
    stream.ReadBuffer(header.Sealed.data(), header.Sealed.size());
    stream.Seek(end);
    header.Sealed.insert(header.Sealed.end(), sealed.begin(), sealed.end());
    return true;
}

bool OpenHeaderSeal(TArchiveHeader& header, const TArchiveKey& key) {
    // Also false for a header with an empty Sealed, which is one that was never sealed or has been
    // opened already.
    if (header.Sealed.size() < kSealedHeaderBound + TArchiveKey::kOverhead + kSealedHeaderPlain)
        return false;
    TOpened opened;
    OpenSeal(opened, key, TArchiveKey::TUse::Header, header.Sealed.data() + kSealedHeaderBound,
             header.Sealed.size() - kSealedHeaderBound, header.Sealed.data(), kSealedHeaderBound);
    if (!opened.Ok) return false;
    TMemoryStream plain(opened.Bytes);
    // Fields are parsed into a copy, so a seal that fails a later check leaves the caller's header
    // as it was.
    TArchiveHeader open = header;
    ReadInfo(plain, open.ArchiveInfo, true);
    ReadInfo(plain, open.SegmentInfo, true);
    plain.ReadBuffer(open.UserData.data(), open.UserData.size());
    auto commentEnd = opened.Bytes.end();
    // Zeros at the end could belong to the comment or to the padding, so a padded seal states the
    // comment's length. That length is held to the room left before it is used in sums or as an
    // offset, and a buffer too short for the Int32 counts as -1 and is refused. The padded size
    // must then come out as exactly the size opened, and the bytes behind the comment must be
    // zero.
    if (PadsSeals(header)) {
        // Int32 comment length, the comment, zeros to the padded size.
        const std::int64_t length = opened.Bytes.size() < kSealedHeaderPlain + 4
                                        ? -1
                                        : static_cast<std::int64_t>(ReadInteger(plain));
        const std::int64_t room = plain.Size() - plain.Position();
        if (length < 0 || length > room ||
            PaddedSize(kSealedHeaderPlain + 4 + static_cast<std::int32_t>(length)) !=
                static_cast<std::int32_t>(opened.Bytes.size()) ||
            !std::all_of(opened.Bytes.begin() + plain.Position() + length, opened.Bytes.end(),
                         [](std::uint8_t b) { return b == 0; }))
            return false;
        commentEnd = opened.Bytes.begin() + plain.Position() + length;
    }
    // Without padding the comment is whatever follows UserData, up to the end of the seal.
    open.Comment.assign(opened.Bytes.begin() + plain.Position(), commentEnd);
    SecureZero(const_cast<std::uint8_t*>(plain.Bytes().data()), plain.Bytes().size());
    // The kept bytes have served their purpose; from here an empty Sealed marks the header as
    // opened.
    open.Sealed.clear();
    header = std::move(open);
    return true;
}

void WriteHeaderRecord(TStream& stream, const TArchiveHeader& header, std::int32_t signature,
                       std::int32_t extraFiles, const TArchiveKey* key) {
    const bool wide = header.Wide();
    // EndOffset is the one size a narrow header stores as Int32; its totals are Extended and need
    // no check.
    if (!wide) CheckNarrow({header.EndOffset});
    if (!SealsRecords(header)) {
        WriteHeaderFields(stream, header, signature, extraFiles, false);
        WriteString(stream, header.Comment);
        return;
    }
    // Thrown before anything reaches the stream, so an existing header there is not left half
    // overwritten.
    if (key == nullptr) throw EArchiver("The key of the archive is needed to write its header");
    // The open part is built in memory because the same bytes are needed twice: written to the
    // stream, and given to the cipher as associated data. They must come to kSealedHeaderBound
    // bytes, the length the reader takes back as associated data.
    TMemoryStream bound;
    WriteHeaderFields(bound, header, signature, extraFiles, true);
    TMemoryStream plain;
    WriteInfo(plain, header.ArchiveInfo, 0, true);
    WriteInfo(plain, header.SegmentInfo, extraFiles, true);
    plain.WriteBuffer(header.UserData.data(), header.UserData.size());
    if (PadsSeals(header)) WriteInteger(plain, static_cast<std::int32_t>(header.Comment.size()));
    plain.WriteBuffer(header.Comment.data(), header.Comment.size());
    // The padding is worked out after the length and the comment are in, which is the sum
    // OpenHeaderSeal repeats to check it.
    if (PadsSeals(header)) PadTo(plain, PaddedSize(static_cast<std::int32_t>(plain.Size())));
    stream.WriteBuffer(bound.Bytes().data(), bound.Bytes().size());
    WriteSeal(stream, *key, TArchiveKey::TUse::Header, plain.Bytes(), bound.Bytes().data(),
              bound.Bytes().size());
    SecureZero(const_cast<std::uint8_t*>(plain.Bytes().data()), plain.Bytes().size());
}

namespace {

void ReadEntryFields(TStream& stream, TFileEntry& entry, std::int64_t maxNameLength, bool wide) {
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
    // Format 1 stores no EntryID, so 0 is set in place of a value left from an earlier read.
    entry.EntryID = wide ? static_cast<std::uint64_t>(ReadInt64(stream)) : 0;
}

void WriteEntryFields(TStream& stream, const TFileEntry& entry, bool wide) {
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

} // namespace

void ReadEntryRecord(TStream& stream, TFileEntry& entry, std::int64_t maxNameLength,
                     std::int32_t version, const TRecordSeal* seal) {
    const bool wide = IsWide(version);
    if (seal == nullptr) {
        ReadEntryFields(stream, entry, maxNameLength, wide);
        return;
    }
    // The size of the fields with an empty name, and so the least a seal may hold.
    const std::int32_t fixed = EntryFixedSizeOf(version);
    const std::vector<std::uint8_t> sealed =
        ReadSeal(stream, fixed, fixed + maxNameLength + (seal->Padded ? kSealPadding : 0));
    const std::vector<std::uint8_t> place = RecordPlace(*seal);
    TOpened opened;
    OpenSeal(opened, seal->Key, TArchiveKey::TUse::Records, sealed.data(), sealed.size(),
             place.data(), place.size());
    if (!opened.Ok) throw EReadError("A sealed record does not open at its place");
    TMemoryStream plain(opened.Bytes);
    ReadEntryFields(plain, entry, maxNameLength + (seal->Padded ? kSealPadding : 0), wide);
    // Where parsing stopped tells how many bytes the fields took, which the seal's length is
    // measured against. In a padded record, zeros beyond the size PaddedSize gives are refused
    // too, so each record has one valid length.
    const auto fields = static_cast<std::int32_t>(plain.Position());
    // Unpadded, the fields fill the seal; padded, zeros fill it up to the step.
    const bool whole = seal->Padded
                           ? PaddedSize(fields) == static_cast<std::int32_t>(plain.Size()) &&
                                 std::all_of(opened.Bytes.begin() + fields, opened.Bytes.end(),
                                             [](std::uint8_t b) { return b == 0; })
                           : plain.Position() == plain.Size();
    // Wiped before the check below, so that the throw does not skip it.
    SecureZero(const_cast<std::uint8_t*>(plain.Bytes().data()), plain.Bytes().size());
    // Sealed by us, so a record that does not fill its seal or names another
    // place was never written: damage, whatever its tag says.
    if (!whole || entry.Offset != seal->Position)
        throw EReadError("A sealed record does not fit together");
}

// With a seal, entry.Offset must equal seal->Position: nothing here checks it, but ReadEntryRecord
// refuses a record where they differ.
void WriteEntryRecord(TStream& stream, const TFileEntry& entry, std::int32_t version,
                      const TRecordSeal* seal) {
    const bool wide = IsWide(version);
    if (!wide)
        CheckNarrow({entry.Offset, entry.StartOffset, entry.Size, entry.CompressedSize,
                     entry.SegmentSize, entry.SegmentCompressedSize});
    if (seal == nullptr) {
        WriteEntryFields(stream, entry, wide);
        return;
    }
    TMemoryStream plain;
    WriteEntryFields(plain, entry, wide);
    // With padding, the record's length shows the length of the name only to within a step.
    if (seal->Padded) PadTo(plain, PaddedSize(static_cast<std::int32_t>(plain.Size())));
    const std::vector<std::uint8_t> place = RecordPlace(*seal);
    WriteSeal(stream, seal->Key, TArchiveKey::TUse::Records, plain.Bytes(), place.data(),
              place.size());
    SecureZero(const_cast<std::uint8_t*>(plain.Bytes().data()), plain.Bytes().size());
}
