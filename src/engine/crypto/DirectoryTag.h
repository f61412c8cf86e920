#pragma once

#include "cipher/ArchiveKey.h"
#include "engine/format/ArchiveRecords.h"

#include <cstdint>
#include <map>
#include <optional>

// The tag of one segment's directory in a format-2 archive whose entries are
// encrypted one by one (TagsDirectory). Each record, as format 2 writes it
// (Offset included), has a digest; under the directory key each digest gets a
// MAC, and the tag is a MAC over the header as written (the tag's bytes zero),
// the number of records and the XOR of their MACs. The XOR lets a record
// rewritten in place (its sizes filled in after its blocks) be replaced at
// once, so that writing the last of 100,000 entries costs what the first did;
// the outer MAC keeps anyone without the key from making a tag for any other
// set of records. Digests are kept before a key is known (an archive whose
// first encrypted entry comes after plain ones), MACs once it is.
class TDirectoryTag {
public:
    using TTag = TArchiveKey::TTag;

    // The record at position as it stands now (again for a record rewritten);
    // key: the directory's key when it is known already, else nullptr.
    void Record(std::int64_t position, const TFileEntry& entry, const TArchiveKey* key);
    // The tag of the header, as WriteHeaderRecord writes it, with these records.
    TTag Of(const TArchiveKey& key, const TArchiveHeader& header, std::int32_t signature,
            std::int32_t extraFiles);
    // The tag stored in a header.
    static TTag StoredIn(const TArchiveHeader& header);
    static void StoreIn(TArchiveHeader& header, const TTag& tag);

private:
    struct TRecord {
        TTag Digest;
        TTag Mac;
    };
    TTag MacOf(const TArchiveKey& key, const TTag& digest) const;

    std::map<std::int64_t, TRecord> records_;
    // The MACs and their XOR are those of the key with this check value;
    // another key starts over.
    std::optional<TArchiveKey::TCheck> keyCheck_;
    TTag sum_{};
};

// The directories of the segments of the archive open, by segment number.
class TDirectoryTags {
public:
    bool Has(std::int32_t archiveID, std::int32_t segment) const;
    TDirectoryTag& Start(std::int32_t archiveID, std::int32_t segment);
    TDirectoryTag& Of(std::int32_t segment) { return segments_.at(segment); }
    void Forget() noexcept;

private:
    std::int32_t archiveID_ = 0;
    std::map<std::int32_t, TDirectoryTag> segments_;
};
