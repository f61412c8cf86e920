#include "engine/crypto/DirectoryTag.h"

#include "engine/format/BinaryIO.h"
#include "platform/MemoryStream.h"

#include <algorithm>

namespace {

// What each hash is of, so that no record can pass for a header.
constexpr char kRecordDomain[8] = {'z', 'y', 'k', 'e', 'n', 't', 'r', 'y'};
constexpr char kTagDomain[8] = {'z', 'y', 'k', 'd', 'i', 'r', 'c', 't'};

void XorInto(TDirectoryTag::TTag& sum, const TDirectoryTag::TTag& mac) {
    for (std::size_t i = 0; i < sum.size(); ++i)
        sum[i] ^= mac[i];
}

} // namespace

TDirectoryTag::TTag TDirectoryTag::MacOf(const TArchiveKey& key, const TTag& digest) const {
    return key.DirectoryTag(digest.data(), digest.size());
}

void TDirectoryTag::Record(std::int64_t position, const TFileEntry& entry, const TArchiveKey* key) {
    TMemoryStream bytes;
    bytes.WriteBuffer(kRecordDomain, sizeof kRecordDomain);
    WriteEntryRecord(bytes, entry, kWideVersion);
    TRecord record{Digest(bytes.Bytes().data(), bytes.Bytes().size()), {}};
    // Without the key of the MACs kept so far, they are made again when a tag is.
    if (keyCheck_ && (key == nullptr || key->DirectoryCheckValue() != *keyCheck_))
        keyCheck_.reset();
    if (keyCheck_) {
        record.Mac = MacOf(*key, record.Digest);
        XorInto(sum_, record.Mac);
    }
    // What lay behind a record written anew is gone: a tail cut off, a
    // record left for a file that went on in the next segment.
    for (auto later = records_.upper_bound(position); later != records_.end();) {
        if (keyCheck_) XorInto(sum_, later->second.Mac);
        later = records_.erase(later);
    }
    auto [at, added] = records_.try_emplace(position, record);
    if (added) return;
    if (keyCheck_) XorInto(sum_, at->second.Mac);
    at->second = record;
}

TDirectoryTag::TTag TDirectoryTag::Of(const TArchiveKey& key, const TArchiveHeader& header,
                                      std::int32_t signature, std::int32_t extraFiles) {
    if (!keyCheck_ || *keyCheck_ != key.DirectoryCheckValue()) {
        keyCheck_ = key.DirectoryCheckValue();
        sum_ = {};
        for (auto& [position, record] : records_) {
            record.Mac = MacOf(key, record.Digest);
            XorInto(sum_, record.Mac);
        }
    }
    // The records the header covers: a record being written past its end is not one yet.
    TTag sum = sum_;
    std::size_t count = records_.size();
    for (auto later = records_.lower_bound(header.EndOffset); later != records_.end(); ++later) {
        XorInto(sum, later->second.Mac);
        --count;
    }
    TArchiveHeader untagged = header;
    StoreIn(untagged, {});
    TMemoryStream bytes;
    bytes.WriteBuffer(kTagDomain, sizeof kTagDomain);
    WriteHeaderRecord(bytes, untagged, signature, extraFiles);
    WriteInt64(bytes, static_cast<std::int64_t>(count));
    bytes.WriteBuffer(sum.data(), sum.size());
    return key.DirectoryTag(bytes.Bytes().data(), bytes.Bytes().size());
}

TDirectoryTag::TTag TDirectoryTag::StoredIn(const TArchiveHeader& header) {
    TTag tag{};
    std::copy_n(header.Reserved.begin() + kDirectoryTagAt, tag.size(), tag.begin());
    return tag;
}

void TDirectoryTag::StoreIn(TArchiveHeader& header, const TTag& tag) {
    std::copy(tag.begin(), tag.end(), header.Reserved.begin() + kDirectoryTagAt);
}

bool TDirectoryTags::Has(std::int32_t archiveID, std::int32_t segment) const {
    return archiveID == archiveID_ && segments_.contains(segment);
}

TDirectoryTag& TDirectoryTags::Start(std::int32_t archiveID, std::int32_t segment) {
    if (archiveID != archiveID_) Forget();
    archiveID_ = archiveID;
    return segments_[segment] = TDirectoryTag{};
}

void TDirectoryTags::Forget() noexcept {
    segments_.clear();
    archiveID_ = 0;
}
