// Extracting into one stream: the data of the chosen files one after the
// other, for a pipe. Nothing is created on disk and nothing but file data is
// written to the stream.
#include "engine/Exceptions.h"
#include "engine/StoredNames.h"
#include "engine/TextFormat.h"
#include "engine/read/CustomExtractor.h"
#include "platform/FileInfo.h"

#include <string>
#include <sys/stat.h>
#include <utility>

namespace {

// One entry's view of a stream that only goes forward: the entry's data
// starts at its own position 0 (or where a segment read alone starts it).
class TForwardOutput : public TStream {
public:
    // cannotGoBack: the text of the failure when the entry is to be read again.
    TForwardOutput(TStream& target, std::string cannotGoBack)
        : target_(target), cannotGoBack_(std::move(cannotGoBack)) {}

    std::size_t Read(void*, std::size_t) override { return 0; }
    std::size_t Write(const void* buffer, std::size_t count) override {
        failed_ = true; // until the target took every byte
        const std::size_t n = target_.Write(buffer, count);
        failed_ = n != count;
        position_ += static_cast<std::int64_t>(n);
        return n;
    }
    std::int64_t Position() const override { return position_; }
    void Seek(std::int64_t position) override {
        if (written_ || position_ != position) {
            if (written_) throw EArchiver(cannotGoBack_);
            position_ = position;
        }
        written_ = true;
    }
    std::int64_t Size() override { return position_; }
    void Truncate() override {}
    void Flush() override { target_.Flush(); }

    // The target refused bytes: every further entry would fail alike.
    bool Failed() const { return failed_; }

private:
    TStream& target_;
    std::string cannotGoBack_;
    std::int64_t position_ = 0;
    bool written_ = false;
    bool failed_ = false;
};

} // namespace

void TCustomExtractor::ExtractFilesToStream(TStream& output) {
    if (CheckBusy()) return;
    RunOperation(TOperation::opExtract, [&] {
        int index = 0;
        WalkArchive([&] {
            std::string destPath;
            const bool accept = AcceptedForExtraction(index++, destPath);
            // A folder has no data.
            if (!accept || currentEntry_.Has(efFolder)) {
                SkipEntry();
                return;
            }
            const TFileEntry& e = currentEntry_;
            DisplayMessage(Format(Messages().ExtractingFile, {ExtractFileName(e.Name), e.Size}));
            AddToLog(Format(Messages().ExtractingFile, {e.Name, e.Size}));
            const double processedBefore = processed_;
            TForwardOutput entryOutput(output, Messages().OutputCannotGoBack);
            try {
                ExtractData(&entryOutput);
                entryOutput.Flush();
                ++filesDone_;
                if (OnFileExtracted) OnFileExtracted(*this, e, "");
                CheckNextSegment();
            } catch (const EAbort&) {
                throw;
            } catch (const std::exception& error) {
                if (entryOutput.Failed()) throw;
                RecoverFromEntryError(error, processedBefore);
            }
        });
    });
}

void TCustomExtractor::ExtractEntryToStream(std::uint16_t segment, std::int64_t offset,
                                            TStream& output) {
    if (CheckBusy()) return;
    ExtractEntryToStreamCore(segment, offset, output, 0);
}

void TCustomExtractor::ExtractEntryToStreamCore(std::uint16_t segment, std::int64_t offset,
                                                TStream& output, std::int64_t size) {
    RunOperation(TOperation::opExtract, [&] {
        EnsureOpen();
        if (total_ == 0) total_ = size;
        GoToSegment(segment);
        SeekToEntry(offset);
        if (currentEntry_.Has(efFolder)) return;
        VerifyKey();
        if (S_ISLNK(UnixModeOf(currentEntry_.Attributes))) {
            const std::string target = ReadLinkTarget();
            output.Write(target.data(), target.size());
        } else {
            ExtractData(&output);
        }
        output.Flush();
    });
}
