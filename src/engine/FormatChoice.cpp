// Which format an archive is written in: format 1 unless asked otherwise,
// and format 2 for an empty archive as soon as a file needs 64-bit sizes.
#include "engine/CustomArchiver.h"
#include "engine/Exceptions.h"
#include "engine/TextFormat.h"

void TCustomArchiver::HoldSizeInFormat(std::int64_t size, const std::string& path) {
    if (size <= LargestOf(Header.Version)) return;
    // Only an empty archive changes its format: the records already written
    // would all have to be rewritten otherwise.
    const bool fresh =
        IsEmpty() && Header.Segment == 1 && Header.Has(afFinalSegment) && !IsWide(Header.Version);
    if (!fresh) throw EArchiver(Format(Messages().FileTooLarge, {path}));
    BecomeWide();
    if (OnFormatChanged) OnFormatChanged(*this);
}

void TCustomArchiver::BecomeWide() {
    Header.Version = kWideVersion;
    NewKeySettings();
    Header.EndOffset = GetHeaderSize();
    WriteHeader();
    stream_->Seek(EndPosition());
    stream_->Truncate();
}
