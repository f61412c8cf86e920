/*
 * Turns an archive header and its entries into one JSON document and hands it to a sink piece by
 * piece. ListingJson writes the frame and the separators, while ArchiveObject and EntryObject
 * chain calls on a FlatObject, whose pairs come out in call order. Text values pass through
 * JsonString, so the escaping lives in one place.
 */
#include "cli/JsonOutput.h"

#include "cli/TextOutput.h"
#include "engine/Masks.h"
#include "engine/StoredNames.h"
#include "platform/FileInfo.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Builds one flat object: "key": value pairs in the order given.
class FlatObject {
public:
    FlatObject& Text(std::string_view key, std::string_view utf8) {
        return Raw(key, JsonString(utf8));
    }
    // A whole number, as "%.0f" writes it: integer formatting is several
    // times faster, which a listing of many entries feels.
    FlatObject& Number(std::string_view key, double value) {
        // Room enough for the integer path: below 2^62 a value has at most 19 digits and a sign.
        char text[32];
        // JSON has no token for NaN or infinity, so both become 0. Halves round to even in the
        // default rounding mode, as printf rounds them: 2.5 gives 2.
        const double whole = std::isfinite(value) ? std::nearbyint(value) : 0.0;
        // The bound keeps the cast to int64_t in range; converting a larger double would be
        // undefined.
        if (std::fabs(whole) < 0x1p62) {
            const auto end =
                std::to_chars(text, text + sizeof text, static_cast<std::int64_t>(whole)).ptr;
            // to_chars writes no terminating zero, so the length has to come from the end pointer.
            return Raw(key, std::string_view(text, static_cast<std::size_t>(end - text)));
        }
        std::snprintf(text, sizeof text, "%.0f", whole);
        return Raw(key, text);
    }
    FlatObject& Bool(std::string_view key, bool value) {
        return Raw(key, value ? "true" : "false");
    }
    std::string Finish() const { return "{" + body_ + "}"; }

private:
    // Keys are this program's own names, never in need of escapes.
    FlatObject& Raw(std::string_view key, std::string_view value) {
        // The body is empty just before the first pair, so the separator falls between pairs: "a":
        // 1, "b": true.
        if (!body_.empty()) body_ += ", ";
        body_ += '"';
        body_ += key;
        body_ += "\": ";
        body_ += value;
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

// "mode" and "linkTarget" are left out when there is nothing to tell, so a reader must treat both
// keys as optional. Attributes go through uint32_t so that a set top bit does not print as a
// negative number.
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
    // The map is keyed by the name as stored, so the lookup must not use the decoded MemberName.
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
    out.reserve(utf8.size() + 2);
    std::size_t plain = 0; // start of the run of characters that need no escape
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative; without the cast it would
        // count as a control character.
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) continue;
        // Copies the pending run before the escape. For a"b the quote at 1 flushes "a" and sets
        // plain to 2; the append after the loop adds "b".
        out.append(utf8, plain, i - plain);
        plain = i + 1;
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
        default: {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        }
        }
    }
    out.append(utf8, plain);
    return out + "\"";
}

void ListingJson(const TArchiveHeader& header, const TListedEntries& entries,
                 const TLinkTargets& targets, const TTextSink& out) {
    out("{\n  \"archive\": " + ArchiveObject(header) + ",\n  \"entries\": [");
    bool first = true;
    for (const TFileEntry& e : entries) {
        // The comma goes before each entry but the first, so none is left trailing and the loop
        // needs no look ahead.
        out((first ? "\n    " : ",\n    ") + EntryObject(e, targets));
        first = false;
    }
    out(entries.empty() ? "]\n}\n" : "\n  ]\n}\n");
}
