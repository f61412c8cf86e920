/*
 * Turns an archive entry into the cell texts of the contents list and gives each column its
 * ordering. CellText and kCompares are both keyed by the column number, so they have to follow the
 * same order as kColumns. The sizes shown depend on the list context that the caller passes in,
 * and nothing is kept here between calls. Names are compared without regard to case either
 * directly by CompareNoCase or through keys made ahead by FoldedText; both use Folded and so order
 * alike.
 */
#include "ui/main/EntryColumns.h"

#include "engine/StoredNames.h"
#include "platform/DateTime.h"
#include "platform/Utf8.h"
#include "ui/main/UiText.h"

#include <QChar>

#include <cctype>
#include <cmath>

std::int64_t ShownSize(const TFileEntry& entry, const TListContext& context) {
    return context.SingleSegment ? entry.SegmentSize : entry.Size;
}

std::int64_t ShownPacked(const TFileEntry& entry, const TListContext& context) {
    return context.SingleSegment ? entry.SegmentCompressedSize : entry.CompressedSize;
}

namespace {

QString StoredText(const std::string& stored) {
    return ShownStoredName(stored);
}

QString RatioText(const TFileEntry& entry, const TListContext& context) {
    const std::int64_t size = ShownSize(entry, context);
    // A size of 0 is caught before the division into a ratio, so an empty entry shows "-" just as
    // the entries of a solid archive do.
    if (context.Solid || size == 0) return QStringLiteral("-");
    return QString::number(CompressionRatio(size, ShownPacked(entry, context))) + u'%';
}

} // namespace

QString CellText(int column, const TFileEntry& entry, const TListContext& context) {
    switch (column) {
    case 0:
        return StoredText(ExtractFileName(entry.Name));
    case 1:
        return FormatShortDate(entry.Date);
    case 2:
        return FormatLongTime(entry.Date);
    case 3:
        return FormatNumber(ShownSize(entry, context));
    case 4:
        return RatioText(entry, context);
    case 5:
        return context.Solid ? QStringLiteral("-") : FormatNumber(ShownPacked(entry, context));
    case 6:
        return QString::number(entry.Segment);
    case 7:
        return StoredText(ExtractFilePath(entry.Name));
    case 8:
        return QString::fromStdString(AttributeText(entry.Attributes));
    default:
        return {};
    }
}

namespace {

// One character always folds to exactly one character, so folding never changes how many there are
// to compare. ASCII letters are handled without a table lookup.
char32_t Folded(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return QChar::toCaseFolded(c);
}

template <class T>
int Sign(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The file name part of a stored name, without copying it: sorting compares it often.
std::string_view FileNamePart(std::string_view name) {
    const std::size_t separator = name.find_last_of("\\/");
    if (separator != std::string_view::npos) return name.substr(separator + 1);
    // Without a separator a drive prefix is still cut off: "c:a.txt" gives "a.txt". The cast
    // matters because std::isalpha is undefined for negative char values, which bytes beyond ASCII
    // can be.
    const bool drive = name.size() >= 2 && name[1] == ':' &&
                       std::isalpha(static_cast<unsigned char>(name[0])) != 0;
    return drive ? name.substr(2) : name;
}

int CompareName(const TFileEntry& a, const TFileEntry& b, const TListContext&) {
    return CompareNoCase(FileNamePart(a.Name), FileNamePart(b.Name));
}

// Only the whole part of Date, the day, counts: two entries of the same day are equal here
// whatever their times.
int CompareDate(const TFileEntry& a, const TFileEntry& b, const TListContext&) {
    return Sign(std::trunc(a.Date), std::trunc(b.Date));
}

int CompareTime(const TFileEntry& a, const TFileEntry& b, const TListContext&) {
    return Sign(TimeOfDayMSecs(a.Date), TimeOfDayMSecs(b.Date));
}

// Always the whole file's size, also while a single segment is open.
int CompareSize(const TFileEntry& a, const TFileEntry& b, const TListContext&) {
    return Sign(a.Size, b.Size);
}

int CompareRatio(const TFileEntry& a, const TFileEntry& b, const TListContext& c) {
    return Sign(CompressionRatio(ShownSize(a, c), ShownPacked(a, c)),
                CompressionRatio(ShownSize(b, c), ShownPacked(b, c)));
}

int ComparePacked(const TFileEntry& a, const TFileEntry& b, const TListContext& c) {
    return Sign(ShownPacked(a, c), ShownPacked(b, c));
}

int CompareSegment(const TFileEntry& a, const TFileEntry& b, const TListContext&) {
    return Sign(a.Segment, b.Segment);
}

// Takes the whole stored name although the cell shows only its folder, so entries of one folder
// come out ordered by file name.
int ComparePath(const TFileEntry& a, const TFileEntry& b, const TListContext&) {
    return CompareNoCase(a.Name, b.Name);
}

// By the text shown, so that types and then permissions group together.
int CompareAttributes(const TFileEntry& a, const TFileEntry& b, const TListContext&) {
    return Sign(AttributeText(a.Attributes), AttributeText(b.Attributes));
}

constexpr std::array<TSortCompare, kColumnCount> kCompares{
    CompareName,   CompareDate,    CompareTime, CompareSize,      CompareRatio,
    ComparePacked, CompareSegment, ComparePath, CompareAttributes};

} // namespace

std::u32string FoldedText(std::string_view text) {
    std::u32string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        folded.push_back(Folded(NextCodePoint(text, i)));
    return folded;
}

// Recognizes a text column by the address of its comparison. The text returned must be the very
// one that comparison uses, or sorting by keys would order differently.
TSortText SortTextFor(TSortCompare compare) {
    if (compare == CompareName)
        return [](const TFileEntry& entry) { return FileNamePart(entry.Name); };
    if (compare == ComparePath)
        return [](const TFileEntry& entry) { return std::string_view(entry.Name); };
    return nullptr;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = Folded(NextCodePoint(a, i));
        const char32_t y = Folded(NextCodePoint(b, j));
        if (x != y) return x < y ? -1 : 1;
    }
    // One text has run out with no difference found, so the one with bytes left comes after: "ab"
    // against "abc" leaves 0 and 1, which gives -1.
    return Sign(a.size() - i, b.size() - j);
}

// A column number out of range gives nullptr, which TFileListModel::Sort takes as nothing to do.
TSortCompare CompareFor(int column) {
    return column >= 0 && column < kColumnCount ? kCompares[static_cast<std::size_t>(column)]
                                                : nullptr;
}
