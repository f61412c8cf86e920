/*
 * Builds archives with chosen names, dates and sizes for the tests, and sets up their environment.
 * A subclass of the archiver opens a file, appends each entry as a record with optional blocks,
 * and writes the header last, once the entries have added up its counts and sizes. The environment
 * part sends data and config paths into the test's own home.
 */
#include "ArchiveTestSupport.h"

#include "engine/Archiver.h"

#include <QLocale>

#include <algorithm>

namespace {

// Writes entries through the component's own record and block routines.
class TArchiveWriter : public TArchiver {
public:
    void Write(const std::string& path, const std::vector<TTestEntry>& entries) {
        SetFileName(path);
        Open();
        RunOperation(TOperation::opAdd, [&] {
            for (const TTestEntry& entry : entries)
                Append(entry);
            WriteHeader();
        });
        Close();
    }

private:
    // The record is written twice. The first copy reserves its place, since the final sizes are
    // known only after the blocks; the second overwrites it.
    void Append(const TTestEntry& entry) {
        stream_->Seek(EndPosition());
        currentEntry_ = TFileEntry{};
        currentEntry_.Name = entry.Name;
        currentEntry_.Date = entry.Date;
        currentEntry_.Attributes = entry.Attributes;
        currentEntry_.Segment = entry.Segment;
        currentEntry_.EntryFlags = efFile | efFinalPart;
        currentEntry_.Size = entry.Size;
        const std::int64_t recordAt = stream_->Position();
        WriteEntry();
        if (entry.WithData) {
            for (std::int32_t done = 0; done < entry.Size;) {
                // With a block size of 1024, for example, 3000 bytes go as 1024, 1024 and 952.
                const std::int32_t n = std::min(entry.Size - done, Header.BlockSize);
                std::fill_n(readBuffer_.begin(), n, static_cast<std::uint8_t>('a' + done % 26));
                WriteBlock(n);
                done += n;
            }
        } else {
            // No blocks are written, so the sizes come from the test as given.
            currentEntry_.SegmentSize = entry.Size;
            currentEntry_.CompressedSize = entry.CompressedSize;
        }
        const std::int64_t end = stream_->Position();
        stream_->Seek(recordAt);
        WriteEntryRecord(*stream_, currentEntry_);
        stream_->Seek(end);
        // Counted from the archive's start, not the file's.
        Header.EndOffset = static_cast<std::int32_t>(end - GetArchiveStart());
        Header.SegmentInfo.FileCount += 1;
        Header.ArchiveInfo.FileCount += 1;
        Header.ArchiveInfo.Size += currentEntry_.Size;
        Header.ArchiveInfo.CompressedSize += currentEntry_.CompressedSize;
    }
};

} // namespace

void WriteTestArchive(const std::string& path, const std::vector<TTestEntry>& entries) {
    TArchiveWriter writer;
    writer.Write(path, entries);
}

// These variables hold for the whole process, so construct this before anything that looks up the
// paths.
TTestHome::TTestHome() {
    qputenv("XDG_DATA_HOME", Path(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", Path(QStringLiteral("config")).toUtf8());
    // Sizes and dates as the tests expect them, whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}
