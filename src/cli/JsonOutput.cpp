#include "cli/JsonOutput.h"

#include "cli/TextOutput.h"
#include "engine/Masks.h"
#include "engine/StoredNames.h"
#include "platform/FileInfo.h"

#include <cmath>
#include <cstdio>

namespace {

// Builds one flat object: "key": value pairs in the order given.
class FlatObject {
public:
    FlatObject& Text(std::string_view key, std::string_view utf8) {
        return Raw(key, JsonString(utf8));
    }
    FlatObject& Number(std::string_view key, double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", std::isfinite(value) ? value : 0.0);
        return Raw(key, text);
    }
    FlatObject& Bool(std::string_view key, bool value) {
        return Raw(key, value ? "true" : "false");
    }
    std::string Finish() const { return "{" + body_ + "}"; }

private:
    FlatObject& Raw(std::string_view key, const std::string& value) {
        if (!body_.empty()) body_ += ", ";
        body_ += JsonString(key) + ": " + value;
        return *this;
    }
    std::string body_;
};

std::string ArchiveObject(const TArchiveHeader& h) {
    return FlatObject()
        .Number("version", h.Version)
        .Number("cipher", h.Wide() ? h.Keys.Cipher : (h.Has(afCrypted) ? 1 : 0))
        .Number("kdfMemory", h.Keys.KdfMemory)
        .Number("kdfTime", h.Keys.KdfTime)
        .Number("archiveId", h.ArchiveID)
        .Number("blockSize", h.BlockSize)
        .Text("codec", std::string(CodecName(BlockCodecOf(h))))
        .Number("endOffset", h.EndOffset)
        .Number("segment", h.Segment)
        .Number("flags", h.ArchiveFlags)
        .Number("fileCount", h.ArchiveInfo.FileCount)
        .Number("size", h.ArchiveInfo.Size)
        .Number("compressedSize", h.ArchiveInfo.CompressedSize)
        .Text("comment", StoredNameToUtf8(h.Comment))
        .Finish();
}

std::string EntryObject(const TFileEntry& e, const TLinkTargets& targets) {
    FlatObject object;
    object.Text("name", MemberName(e.Name) + (e.Has(efFolder) ? "/" : ""))
        .Number("size", e.Size)
        .Number("compressedSize", e.CompressedSize)
        .Number("segmentSize", e.SegmentSize)
        .Number("segmentCompressedSize", e.SegmentCompressedSize)
        .Text("date", IsoDateTime(e.Date))
        .Number("attributes", static_cast<std::uint32_t>(e.Attributes))
        .Bool("encrypted", e.Has(efCrypted));
    // The Unix type and permissions, as `ls -l` shows them, when stored.
    if (UnixModeOf(e.Attributes) != 0) object.Text("mode", ModeText(UnixModeOf(e.Attributes)));
    if (const auto target = targets.find(e.Name); target != targets.end())
        object.Text("linkTarget", StoredNameToUtf8(target->second));
    return object.Number("segment", e.Segment)
        .Number("offset", e.Offset)
        .Number("startOffset", e.StartOffset)
        .Number("flags", e.EntryFlags)
        .Finish();
}

} // namespace

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string ListingJson(const TArchiveHeader& header, const std::vector<TFileEntry>& entries,
                        const TLinkTargets& targets) {
    std::string json = "{\n  \"archive\": " + ArchiveObject(header) + ",\n  \"entries\": [";
    for (std::size_t i = 0; i < entries.size(); ++i)
        json += (i == 0 ? "\n    " : ",\n    ") + EntryObject(entries[i], targets);
    json += entries.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return json;
}
