#pragma once

#include "engine/FileObject.h"

#include <QString>

#include <Qt>
#include <array>
#include <string>
#include <string_view>

// The columns of the contents list: what each cell shows and how each column orders the
// entries. The last three start hidden; the header's menu shows them.

inline constexpr int kColumnCount = 9;

struct TColumn {
    int TitleId;         // string id of the header title
    Qt::Alignment Align; // of the title and of the cells
    int StartWidth;      // in pixels; 0 keeps the column out of sight until widened
};

inline constexpr std::array<TColumn, kColumnCount> kColumns{{
    {742, Qt::AlignLeft, 150},   // name
    {743, Qt::AlignHCenter, 75}, // date
    {744, Qt::AlignHCenter, 75}, // time
    {745, Qt::AlignRight, 80},   // size
    {746, Qt::AlignRight, 50},   // ratio
    {747, Qt::AlignRight, 80},   // packed
    {748, Qt::AlignLeft, 0},     // segment
    {749, Qt::AlignLeft, 0},     // path
    {2315, Qt::AlignLeft, 0},    // attributes: the Unix mode, or the attribute letters
}};

// What the cells depend on beyond the entry itself.
struct TListContext {
    bool Solid = false;          // a solid archive: packed sizes say nothing
    bool SingleSegment = false;  // one segment is open: sizes are per segment
    bool FilesEncrypted = false; // entries are encrypted one by one: a plain one is marked
};

// The size and packed size the list shows for an entry.
std::int64_t ShownSize(const TFileEntry& entry, const TListContext& context);
std::int64_t ShownPacked(const TFileEntry& entry, const TListContext& context);

// The text of one cell.
QString CellText(int column, const TFileEntry& entry, const TListContext& context);

// The comparison of a column: -1, 0 or 1 for a before, equal to, after b.
using TSortCompare = int (*)(const TFileEntry& a, const TFileEntry& b, const TListContext& context);
TSortCompare CompareFor(int column);

// For a column that orders by text without regard to case (name, path): the text it
// compares. Sorting many entries folds each text once (FoldedText) and compares the
// results as sequences, which orders as the column's comparison does; nullptr for the
// other columns.
using TSortText = std::string_view (*)(const TFileEntry& entry);
TSortText SortTextFor(TSortCompare compare);
std::u32string FoldedText(std::string_view text);

// Text comparison without regard to case, on stored names as they are (UTF-8, or a
// byte that is no UTF-8 taken as the character of that value).
int CompareNoCase(std::string_view a, std::string_view b);
