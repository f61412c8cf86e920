/*
 * Formats listings, archive headers, self-extractor settings and comments as text for people and
 * scripts. ListingTable and ListingLong pass their lines to a sink entry by entry, while
 * HeaderInfo and SfxSettingsInfo return finished text built from labelled lines. Stored names,
 * link targets and comments go through DisplayText before they are shown. The table takes its
 * headings and counts from the given texts; the other outputs use fixed English words.
 */
#include "cli/Listing.h"

#include "cli/TextOutput.h"
#include "engine/Masks.h"
#include "engine/StoredNames.h"
#include "engine/TextFormat.h"
#include "platform/FileInfo.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <limits>

namespace {

// A stored name the way Linux users write paths: "/" between folders, and a
// folder entry ("docs\empty\.") as its folder ("docs/empty/").
std::string ShownName(const TFileEntry& e) {
    return DisplayText(MemberName(e.Name) + (e.Has(efFolder) ? "/" : ""));
}

// As tar tv shows a link: its name, an arrow and its target, when it is known.
std::string ShownNameAndTarget(const TFileEntry& e, const TLinkTargets& targets) {
    // Looked up by the stored name, which is the key of the map, not by the name as shown.
    const auto target = targets.find(e.Name);
    if (target == targets.end()) return ShownName(e);
    return ShownName(e) + " -> " + DisplayText(target->second);
}

// The column widths 12, 12, 5, 16 and 10 must agree with those in TableHeading. The name is
// appended outside the fixed buffer because its length has no bound here.
std::string Row(double size, double packed, const std::string& ratio, const std::string& date,
                const std::string& attributes, const std::string& name) {
    char text[96];
    std::snprintf(text, sizeof text, "%12.0f %12.0f %5s  %-16s  %-10s  ", size, packed,
                  ratio.c_str(), date.c_str(), attributes.c_str());
    return text + name + "\n";
}

// The stored mode; without one, the mode extracting gives under the usual
// umask 022, from whether the entry is a folder and whether it is read-only.
std::string ShownMode(const TFileEntry& e) {
    if (const unsigned mode = UnixModeOf(e.Attributes); mode != 0) return ModeText(mode);
    // Umask 022 takes 0777 to 0755 for a folder and 0666 to 0644 for a file; a read-only file
    // shows 0444.
    if (e.Has(efFolder) || (e.Attributes & faDirectory) != 0) return "drwxr-xr-x";
    return (e.Attributes & faReadOnly) != 0 ? "-r--r--r--" : "-rw-r--r--";
}

std::string Plural(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The text padded with spaces to `columns` on the left or the right.
std::string Padded(std::string_view text, std::size_t columns, bool right) {
    // Counts terminal columns, not bytes as printf's field width does, so translated headings with
    // multi-byte characters still line up.
    const std::size_t width = DisplayWidth(text);
    // Without the test, a text of 7 columns in a field of 5 would wrap the unsigned difference to
    // a huge count. Such a text is kept whole and pushes the rest to the right.
    const std::string pad(width < columns ? columns - width : 0, ' ');
    return right ? pad + std::string(text) : std::string(text) + pad;
}

// The encrypted column takes 5 columns and a space in front of the name, matching what
// ListingTable puts before the name in each row.
std::string TableHeading(const TZykTexts& t, bool encryptedColumn) {
    return Padded(t.ColumnSize, 12, true) + " " + Padded(t.ColumnPacked, 12, true) + " " +
           Padded(t.ColumnRatio, 5, true) + "  " + Padded(t.ColumnDate, 16, false) + "  " +
           Padded(t.ColumnMode, 10, false) + "  " +
           (encryptedColumn ? Padded(t.ColumnEncrypted, 5, false) + " " : std::string()) +
           std::string(t.ColumnName) + "\n";
}

// Pads the label to 15 columns, exactly the length of "Key derivation:", so that values line up. A
// longer label would shift its value.
std::string Line(const char* label, const std::string& value) {
    char text[32];
    std::snprintf(text, sizeof text, "%-15s ", label);
    return text + value + "\n";
}

std::string WholeNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

std::string TotalsText(const TArchiveInfo& info) {
    return Plural(info.FileCount, "entry", "entries") + ", " + WholeNumber(info.Size) + " bytes, " +
           WholeNumber(info.CompressedSize) + " packed (" +
           std::to_string(TotalRatio(info.Size, info.CompressedSize)) + "%)";
}

} // namespace

int TotalRatio(double size, double stored) {
    // CompressionRatio is given 32-bit integers, and casting a larger double to one would be
    // undefined. Sizes of 8000000000 and 4000000000 are scaled by about 0.268, to about 2147483647
    // and half of that, so the ratio still sees one half.
    constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
    // Scaling both keeps the proportion, which is all the ratio depends on.
    const double scale = size > kLimit || stored > kLimit ? kLimit / std::max(size, stored) : 1.0;
    return CompressionRatio(static_cast<std::int32_t>(size * scale),
                            static_cast<std::int32_t>(stored * scale));
}

void ListingTable(const TListedEntries& entries, const TLinkTargets& targets,
                  const TZykTexts& texts, const TTextSink& out) {
    // Where some entries are encrypted, which are not is worth a column.
    const bool someEncrypted = std::any_of(entries.begin(), entries.end(),
                                           [](const TFileEntry& e) { return e.Has(efCrypted); });
    // Gives an empty string when no entry is encrypted, so the column vanishes from the rows just
    // as it does from the heading.
    const auto encrypted = [&](const TFileEntry& e) -> std::string {
        if (!someEncrypted) return std::string();
        const std::string_view shown = e.Has(efFolder)    ? "-"
                                       : e.Has(efCrypted) ? texts.EncryptedYes
                                                          : texts.EncryptedNo;
        return Padded(shown, 5, false) + " ";
    };
    out(TableHeading(texts, someEncrypted));
    // Sums are kept as double, which holds whole numbers exactly up to 2^53, far beyond the 32-bit
    // range.
    double size = 0;
    double packed = 0;
    std::int64_t folders = 0;
    for (const TFileEntry& e : entries) {
        out(Row(e.Size, e.CompressedSize,
                std::to_string(CompressionRatio(e.Size, e.CompressedSize)) + "%",
                ShortDateTime(e.Date), AttributeText(e.Attributes),
                encrypted(e) + ShownNameAndTarget(e, targets)));
        size += e.Size;
        packed += e.CompressedSize;
        if (e.Has(efFolder)) ++folders;
    }
    std::string table = "------------ ------------ -----\n";
    // An entry without the folder flag counts as a file, so a link without it does too. Three
    // entries with one folder give two files.
    const auto files = static_cast<std::int64_t>(entries.size()) - folders;
    std::string count = Format(files == 1 ? texts.OneFile : texts.Files, {files});
    if (folders > 0)
        count += ", " + Format(folders == 1 ? texts.OneFolder : texts.Folders, {folders});
    // The empty date and attributes are still padded to their widths, which puts the count in the
    // place where rows have their name part.
    table += Row(size, packed, std::to_string(TotalRatio(size, packed)) + "%", "", "", count);
    out(table);
}

void ListingLong(const TListedEntries& entries, const TLinkTargets& targets, const TTextSink& out) {
    for (const TFileEntry& e : entries) {
        char line[96];
        // The casts are needed because a variadic call does not convert an integer to the double
        // that %.0f reads.
        std::snprintf(line, sizeof line, "%s %12.0f %12.0f %s ", ShownMode(e).c_str(),
                      static_cast<double>(e.Size), static_cast<double>(e.CompressedSize),
                      ShortDateTime(e.Date).c_str());
        out(line + ShownNameAndTarget(e, targets) + "\n");
    }
}

namespace {

// What protects the entries, as far as the header tells.
std::string CipherText(const TArchiveHeader& h) {
    // The order of the tests matters: encryption of the whole archive is reported first, and
    // Keys.Cipher is consulted just for a wide header. A header that is not wide and lacks
    // afCrypted therefore gets the last wording.
    const std::string cipher = h.Wide() ? "XChaCha20-Poly1305" : "Blowfish";
    if (h.Has(afCrypted)) return cipher + " (whole archive)";
    if (h.Wide() && h.Keys.Cipher == kCipherNone) return "none (no file added encrypted)";
    return cipher + " (for files added encrypted)";
}

} // namespace

std::string HeaderInfo(const std::string& archiveName, const TArchiveHeader& h) {
    char id[16];
    // The unsigned cast and the zero padding give eight digits in each case: 0x1A2B shows as
    // 00001A2B.
    std::snprintf(id, sizeof id, "%08" PRIX32, static_cast<std::uint32_t>(h.ArchiveID));
    std::string text = Line("Archive:", DisplayText(archiveName));
    text += Line("Format:",
                 std::to_string(h.Version) + (h.Wide() ? " (64-bit sizes)" : " (32-bit sizes)"));
    text += Line("Cipher:", CipherText(h));
    // Dividing by 1024 turns the stored memory figure into MiB, rounded down: 65536 shows as 64
    // MiB.
    if (h.Wide() && h.Keys.Kdf == kKdfArgon2id)
        text += Line("Key derivation:", "Argon2id, " + std::to_string(h.Keys.KdfMemory / 1024) +
                                            " MiB, " + std::to_string(h.Keys.KdfTime) + " passes");
    text += Line("Archive ID:", id);
    text += Line("Flags:", HeaderFlagNames(h.ArchiveFlags));
    text += Line("Block size:", std::to_string(h.BlockSize));
    text += Line("Codec:", std::string(CodecName(BlockCodecOf(h))) +
                               (h.Has(afCompressed) ? "" : " (blocks stored uncompressed)"));
    text += Line("Segment:", std::to_string(h.Segment));
    text += Line("End offset:", std::to_string(h.EndOffset));
    // Not opened with the key: the totals and the comment are sealed.
    if (!h.Sealed.empty())
        return text + Line("Contents:", "encrypted with the archive; give its key (--key-file) to "
                                        "see the totals, the comment and the entries");
    text += Line("Contents:", TotalsText(h.ArchiveInfo));
    // A lone segment is both number 1 and final, so this line appears just for an archive split
    // into several.
    if (!h.Has(afFinalSegment) || h.Segment > 1)
        text += Line("This segment:", TotalsText(h.SegmentInfo));
    if (h.Comment.empty()) return text + Line("Comment:", "none");
    // The comment starts below its label because it may run over several lines.
    return text + "Comment:\n" + CommentText(h.Comment) + "\n";
}

std::string SfxSettingsInfo(const TTagInfo& tag, const std::string& overwriteMode) {
    const auto choice = [](bool userMay) { return userMay ? " (the user may change it)" : ""; };
    std::string text = Line("SFX caption:", DisplayText(tag.Caption));
    text += Line("SFX folder:", DisplayText(tag.DefaultPath));
    text += Line("SFX overwrite:", overwriteMode + choice(tag.UserChooseOverwrite));
    // Both the flag and a command are needed; with the flag set and an empty command the answer is
    // "nothing".
    const bool runs = tag.ExecuteFile && !tag.CommandLine.empty();
    text += Line("SFX runs:", runs ? DisplayText(tag.CommandLine) +
                                         (tag.UserAllowNotRun ? " (the user may decline)" : "")
                                   : std::string("nothing"));
    text += Line("SFX files:", tag.UserChooseFiles ? "the user chooses" : "all");
    return text;
}

std::string CommentText(const std::string& comment) {
    std::string text;
    std::size_t start = 0;
    // Each line on its own, so that line breaks survive DisplayText.
    while (start <= comment.size()) {
        // The loop also runs with start equal to the size, so a final line break is kept: "a\n"
        // gives "a" and an empty line. An empty comment takes one pass and gives empty text.
        std::size_t end = comment.find('\n', start);
        if (end == std::string::npos) end = comment.size();
        std::string line = comment.substr(start, end - start);
        // Drops the CR of a CRLF ending, which DisplayText would otherwise show as a control
        // character.
        if (line.ends_with('\r')) line.pop_back();
        if (start > 0) text += '\n';
        text += DisplayText(line);
        start = end + 1;
    }
    return text;
}
