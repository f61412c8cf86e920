/*
 * Serves the contents list to Qt's views from a vector of directory indexes, fetching each entry
 * from the archiver when a cell is asked for. Rows change either one call at a time, with the
 * model signals sent at once, or between BeginUpdate and EndUpdate, where a single reset covers
 * all changes. Sort reorders the vector and leaves the archiver's directory as it is. The indexes
 * mean something only for the directory they were taken from, so the rows must be refilled when
 * its entries move.
 */
#include "ui/main/FileListModel.h"

#include "engine/Archiver.h"
#include "i18n/TranslationTable.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kImageSize = 16;
constexpr int kNotEncrypted = 2416;

QFont ItalicFont() {
    QFont font = QGuiApplication::font();
    font.setItalic(true);
    return font;
}

} // namespace

// The archiver and both image lists are held by reference and must outlive the model.
TFileListModel::TFileListModel(TArchiverRoot& archiver, const std::vector<QIcon>& images,
                               const std::vector<QIcon>& typeIcons, QObject* parent)
    : QAbstractTableModel(parent), archiver_(archiver), images_(images), typeIcons_(typeIcons) {}

int TFileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(indexes_.size());
}

int TFileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

TFileObject& TFileListModel::EntryAt(int row) const {
    return archiver_.FileEntries(EntryIndex(row));
}

bool TFileListModel::IsPlainAmongEncrypted(const TFileEntry& entry) const {
    return Context().FilesEncrypted && !entry.Has(efCrypted) && !entry.Has(efFolder);
}

// Worked out anew on each call, so a changed header or option shows the next time a cell is asked
// for. The third value is true when a cipher is set but the archive as a whole is not marked
// encrypted.
TListContext TFileListModel::Context() const {
    const TArchiveHeader& h = archiver_.Header;
    return {h.Has(afSolid), archiver_.Options().Contains(TOption::oOpenSingleSegment),
            h.Wide() && !h.Has(afCrypted) && h.Keys.Cipher != kCipherNone};
}

QVariant TFileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return CellText(column, EntryAt(index.row()).FileEntry, Context());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(kColumns[static_cast<std::size_t>(column)].Align |
                                   Qt::AlignVCenter);
    case Qt::DecorationRole:
        return column == 0 ? Decoration(EntryAt(index.row())) : QVariant();
    case Qt::ToolTipRole:
    case Qt::FontRole:
        // Where the others are encrypted, an entry that is not is worth a look: in italics,
        // and said so over its name.
        if (!IsPlainAmongEncrypted(EntryAt(index.row()).FileEntry)) return {};
        if (role == Qt::ToolTipRole) return GetTranslation(kNotEncrypted);
        return ItalicFont();
    default:
        return {};
    }
}

QVariant TFileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
    if (role == Qt::DisplayRole) return titles_[static_cast<std::size_t>(section)];
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// The titles start empty and are filled only through here; headerData returns what was stored
// last.
bool TFileListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                   int role) {
    if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 ||
        section >= kColumnCount)
        return false;
    titles_[static_cast<std::size_t>(section)] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

QIcon TFileListModel::Decoration(const TFileObject& object) const {
    const auto state = static_cast<int>(object.UserFields[ufStateImage]);
    const auto type = static_cast<int>(object.UserFields[ufTypeIcon]);
    const QPair<int, int> key(state, type);
    if (const auto found = decorations_.constFind(key); found != decorations_.constEnd())
        return *found;
    const qreal ratio = qGuiApp->devicePixelRatio();
    // The pixmap is sized in device pixels but painted in logical ones: at a ratio of 2 it is 64
    // by 32 pixels, while the drawing below still works in 32 by 16.
    QPixmap pixmap(QSize(2 * kImageSize, kImageSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const auto image = [this](int i) { return images_.at(static_cast<std::size_t>(i)); };
    if (state >= 0) image(state).paint(&painter, 0, 0, kImageSize, kImageSize);
    // A type below -1 stands for one of the list's own images by its negative, so -5 draws image
    // 5; 0 or more indexes the desktop's icons; -1 leaves the right half transparent.
    if (type < -1)
        image(-type).paint(&painter, kImageSize, 0, kImageSize, kImageSize);
    else if (type >= 0)
        typeIcons_.at(static_cast<std::size_t>(type))
            .paint(&painter, kImageSize, 0, kImageSize, kImageSize);
    painter.end();
    return decorations_.insert(key, QIcon(pixmap)).value();
}

void TFileListModel::Append(int entryIndex) {
    // The reset begun by BeginUpdate already covers this row; an insertion must not be announced
    // inside it.
    if (Updating()) {
        indexes_.push_back(entryIndex);
        return;
    }
    const int row = rowCount();
    beginInsertRows({}, row, row);
    indexes_.push_back(entryIndex);
    endInsertRows();
}

void TFileListModel::Clear() {
    if (Updating()) {
        indexes_.clear();
        return;
    }
    beginResetModel();
    indexes_.clear();
    endResetModel();
}

void TFileListModel::BeginUpdate() {
    if (updating_++ == 0) beginResetModel();
}

void TFileListModel::EndUpdate() {
    // Testing the counter first makes an EndUpdate without its BeginUpdate do nothing instead of
    // driving the count below zero.
    if (updating_ > 0 && --updating_ == 0) endResetModel();
}

namespace {

// The quick sort of the list: Hoare partition around the middle value. The smaller part
// is sorted first and the larger one in the loop, so the depth stays logarithmic.
template <class TCompare>
void QuickSort(std::vector<int>& values, int lo, int hi, const TCompare& compare,
               const std::function<void(int)>& progress) {
    while (lo < hi) {
        int i = lo, j = hi;
        // The pivot is copied, since the swaps below may move it to another place.
        const int pivot = values[static_cast<std::size_t>((lo + hi) / 2)];
        do {
            // Neither scan needs a bounds test: the pivot itself stops the first pass, and
            // elements already swapped stop the later ones. Values equal to the pivot stop the
            // scans too, and are swapped, so the sort is not stable.
            while (compare(values[static_cast<std::size_t>(i)], pivot) < 0)
                ++i;
            while (compare(values[static_cast<std::size_t>(j)], pivot) > 0)
                --j;
            if (i <= j)
                std::swap(values[static_cast<std::size_t>(i++)],
                          values[static_cast<std::size_t>(j--)]);
        } while (i <= j);
        if (progress) progress(hi);
        // With lo 0, hi 9, j 2 and i 3 the parts are 0..2 and 3..9: the first goes into the
        // recursion and the loop carries on with the second.
        if (j - lo < hi - i) {
            QuickSort(values, lo, j, compare, progress);
            lo = i;
        } else {
            QuickSort(values, i, hi, compare, progress);
            hi = j;
        }
    }
}

} // namespace

void TFileListModel::Sort(TSortCompare compare, bool ascending,
                          const std::function<void(int)>& progress) {
    if (compare == nullptr || indexes_.empty()) return;
    const TListContext context = Context();
    // Texts are folded once per entry, not once per comparison.
    std::vector<std::u32string> keys;
    if (const TSortText text = SortTextFor(compare)) {
        // Keys are placed by directory index, not by row, because the sort hands entry indexes to
        // the comparison. The list is not empty here, so a text column never leaves keys empty,
        // and keys.empty() below tells the two kinds of column apart.
        keys.resize(static_cast<std::size_t>(archiver_.FileCount()));
        for (const int entry : indexes_)
            keys[static_cast<std::size_t>(entry)] =
                FoldedText(text(archiver_.FileEntries(entry).FileEntry));
    }
    const auto ordered = [&](int a, int b) {
        const int order =
            keys.empty()
                ? compare(archiver_.FileEntries(a).FileEntry, archiver_.FileEntries(b).FileEntry,
                          context)
                : keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]);
        // Reduced to -1, 0 or 1 so that the negation for descending order cannot overflow.
        const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
        return ascending ? sign : -sign;
    };
    // The views are in the middle of a reset and will drop their old indexes, so none need to be
    // carried over.
    if (Updating()) {
        QuickSort(indexes_, 0, rowCount() - 1, ordered, progress);
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after the signal above, because views may create persistent indexes in answer to it.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> entries;
    entries.reserve(static_cast<std::size_t>(before.size()));
    // The entry behind each index is noted before the sort; afterwards the old row numbers lead to
    // other entries.
    for (const QModelIndex& index : before)
        entries.push_back(EntryIndex(index.row()));
    QuickSort(indexes_, 0, rowCount() - 1, ordered, progress);
    // The reverse of indexes_: rows holding 7, 2, 5 give entry 7 row 0, entry 2 row 1 and entry 5
    // row 2. An index that stood on entry 5 is thus moved to row 2, in its old column.
    std::vector<int> rowOfEntry(static_cast<std::size_t>(archiver_.FileCount()), -1);
    for (std::size_t row = 0; row < indexes_.size(); ++row)
        rowOfEntry[static_cast<std::size_t>(indexes_[row])] = static_cast<int>(row);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype k = 0; k < before.size(); ++k)
        after.push_back(
            index(rowOfEntry[static_cast<std::size_t>(entries[static_cast<std::size_t>(k)])],
                  before[k].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
