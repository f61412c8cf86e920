#pragma once

#include "ui/main/EntryColumns.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

class TArchiverRoot;

// The contents list: one row per listed entry, holding nothing but the entry's index in
// the archive component's directory. Every cell text is made when the view asks for it.
class TFileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The per-entry display values kept in the user fields of each directory object.
    enum TUserField { ufFolderId = 0, ufTypeIcon = 1, ufStateImage = 2 };

    // images: the list's own images (state and type images); typeIcons: the desktop's
    // icons of file types that a TypeIcon of 0 or more indexes.
    TFileListModel(TArchiverRoot& archiver, const std::vector<QIcon>& images,
                   const std::vector<QIcon>& typeIcons, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

    // The directory index a row holds.
    int EntryIndex(int row) const { return indexes_.at(static_cast<std::size_t>(row)); }
    TFileObject& EntryAt(int row) const;
    TListContext Context() const;
    // An entry that is not encrypted in an archive whose entries are encrypted one by one.
    bool IsPlainAmongEncrypted(const TFileEntry& entry) const;

    void Append(int entryIndex);
    void Clear();

    // While updating (calls nest), rows change without telling the views one by one;
    // they take the new contents at the end of the outermost update.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updating_ > 0; }

    // Orders the rows with compare (negated when descending); progress(hi) is called
    // after each partition step with the last row of the range just sorted. Selected
    // rows stay selected.
    void Sort(TSortCompare compare, bool ascending, const std::function<void(int)>& progress);

private:
    QIcon Decoration(const TFileObject& object) const;

    TArchiverRoot& archiver_;
    const std::vector<QIcon>& images_;
    const std::vector<QIcon>& typeIcons_;
    std::vector<int> indexes_;
    std::array<QString, kColumnCount> titles_;
    int updating_ = 0;
    // The two images of the name cell side by side, per (state image, type icon).
    mutable QHash<QPair<int, int>, QIcon> decorations_;
};

// Gives every row of the list the same height: the item height, at least 18 pixels and
// at least the height of the list's font.
class TFileListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int ItemHeight = 18;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight};
    }
};
