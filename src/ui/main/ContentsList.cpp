// The contents list: which entries it holds, their icons, the selection commands and
// the status bar texts that sum them up.
#include "ui/main/MainWindow.h"

#include "engine/StoredNames.h"
#include "i18n/TranslationTable.h"
#include "platform/Clock.h"
#include "ui/main/FileListModel.h"
#include "ui/main/ProgramValues.h"
#include "ui/main/ScopeGuards.h"
#include "ui/main/StatusBar.h"
#include "ui/main/UiText.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeDatabase>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <sys/stat.h>

namespace {

// Rebuilding or sorting shows the progress panel only once it has run this long.
constexpr std::uint32_t kLongTaskMs = 1000;
// "Damaged archive: %d file(s), %s could be read".
constexpr int kDamagedTotals = 2409;

// Stored names are turned into UTF-8 before the case is changed, so TypeIconFor can compare
// without regard to case.
QString Upper(const std::string& stored) {
    return QString::fromStdString(StoredNameToUtf8(stored)).toUpper();
}

// The first position gives 0 and the last gives 100: with 5 entries, position 1 is 1 * 100 / 4 =
// 25. Fewer than two entries give 0, which also avoids dividing by zero.
int Percent(int position, int count) {
    return count < 2 ? 0 : static_cast<int>(std::lround(position * 100.0 / (count - 1)));
}

} // namespace

void TMain::SetupContentsList() {
    // The model has to be set before the selection model is connected below, because setModel
    // gives the view a new selection model and a connection to the old one would go silent.
    Files = new TFileListModel(Archiver1, Images, SystemImageList, this);
    ui->lbFiles->setModel(Files);
    FileCells = new TFileListDelegate(ui->lbFiles);
    ui->lbFiles->setItemDelegate(FileCells);
    // Room for the state image and the type image side by side in the name cell.
    ui->lbFiles->setIconSize(QSize(32, 16));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ui->Treeview1);
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({ui->Selectall2, ui->Selectnone2, ui->InvertSelection2});
    connect(ui->lbFiles, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // For a scrolling view the signal's position is relative to the viewport, so the viewport
        // has to map it to the screen.
        PopupMenu1->popup(ui->lbFiles->viewport()->mapToGlobal(at));
    });
    connect(ui->lbFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TMain::UpdateSelectionStatus);
    for (QAction* item : {ui->Selectall1, ui->Selectall2})
        connect(item, &QAction::triggered, this, &TMain::Selectall1Click);
    for (QAction* item : {ui->Selectnone1, ui->Selectnone2})
        connect(item, &QAction::triggered, this, &TMain::Selectnone1Click);
    for (QAction* item : {ui->Invertselection1, ui->InvertSelection2})
        connect(item, &QAction::triggered, this, &TMain::Invertselection1Click);
}

// Fills in the entry's folder id and icons first and only then decides whether it is listed, so an
// entry that is filtered out has them too.
void TMain::AddListItem(int index) {
    TFileObject& object = Archiver1.FileEntries(index);
    const TFileEntry& entry = object.FileEntry;
    auto& fields = object.UserFields;
    // Zero means no folder id has been assigned yet; an id set earlier is kept when the list is
    // rebuilt.
    if (fields[TFileListModel::ufFolderId] == 0)
        fields[TFileListModel::ufFolderId] = FolderIdFor(entry.Name);
    fields[TFileListModel::ufStateImage] = entry.Has(efCrypted) ? 5 : -1;
    fields[TFileListModel::ufTypeIcon] = TypeIconFor(entry.Name);
    // With the tree shown, an entry is listed only under the selected node, and with no node
    // selected nothing is listed.
    if (TreeShown) {
        const QTreeWidgetItem* node = SelectedNode();
        if (node == nullptr ||
            node->data(0, Qt::UserRole).toInt() != fields[TFileListModel::ufFolderId])
            return;
    }
    if (entry.Has(efFolder) && !Archiver1.Options().Contains(TOption::oShowEmptyFolders)) return;
    if (!ListFilterAccepts(entry)) return;
    Files->Append(index);
}

// The order of the tests decides: SETUP.EXE gets -8 before the general test for .EXE can give it
// -6, and README.EXE gets -6 because its extension is tested before its name. These values can't
// collide with ShellIconIndex, which returns -1 or an index from 0 up.
int TMain::TypeIconFor(const std::string& storedName) {
    const QString name = Upper(ExtractFileName(storedName));
    const QString extension = Upper(ExtractFileExt(storedName));
    if (name == QStringLiteral("INSTALL.EXE") || name == QStringLiteral("SETUP.EXE")) return -8;
    if (extension == QStringLiteral(".EXE")) return -6;
    if (name.startsWith(QStringLiteral("README"))) return -7;
    return ShellIconIndex(extension);
}

// The desktop's icon for an extension, looked up once per run.
int TMain::ShellIconIndex(const QString& extension) {
    if (const auto cached = IconCache.constFind(extension); cached != IconCache.constEnd())
        return *cached;
    // Stays -1 when there is no icon. That result is cached as well, so a miss isn't looked up
    // again.
    int index = -1;
    // Only the extension matters here, so a made-up name is matched and no file is read.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + extension,
                                                           QMimeDatabase::MatchExtension);
    if (!extension.isEmpty() && !type.isDefault()) {
        const QIcon icon =
            QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
        if (!icon.isNull()) {
            // Icons are added at the end, so the indexes already stored in the cache and in the
            // entries' fields stay valid.
            SystemImageList.push_back(icon);
            index = static_cast<int>(SystemImageList.size()) - 1;
        }
    }
    IconCache.insert(extension, index);
    return index;
}

void TMain::ClearList() {
    const TWaitCursor wait;
    Files->Clear();
}

// Does nothing when the folder is already listed. To list the same folder again after its contents
// changed, ListedFolder must first hold another value.
void TMain::ShowFolder(int folder) {
    if (ListedFolder == folder) return;
    ClearList();
    BuildList(folder);
    ListedFolder = folder;
    UpdateSelectionStatus();
}

// Appends to the list without emptying it, so ShowFolder clears it beforehand. Folder -1 takes the
// entries of every folder, subject to the tests in AddListItem.
void TMain::BuildList(int folder) {
    const TWaitCursor wait;
    Files->BeginUpdate();
    const std::uint32_t start = TickCount();
    SetStatusText(GetTranslation(812));
    setEnabled(false);
    // Undoes the preparations on every way out, an exception included; otherwise the window would
    // stay disabled and the model would stay in its update. The abort button is in here because
    // ReportLongTask disables it.
    const TFinally restore([this] {
        ui->btnAbort->setEnabled(true);
        setEnabled(true);
        Files->EndUpdate();
        ShowProgress(false);
    });
    const int count = Archiver1.FileCount();
    for (int i = 0; i < count; ++i) {
        ReportLongTask(start, Percent(i, count), 812);
        // The id is read before AddListItem can assign one, so an entry whose id is still 0 gets
        // through only for folder -1 or 0.
        const auto folderId = Archiver1.FileEntries(i).UserFields[TFileListModel::ufFolderId];
        if (folder == -1 || folderId == folder) AddListItem(i);
    }
    // Sorted while the update is still open and the window still disabled, since the guard runs
    // after this.
    SortList();
}

void TMain::ReportLongTask(std::uint32_t startTick, int percent, int textId) {
    // A task past its half no longer brings up the panel: 1200 ms at 30 percent shows it, 1200 ms
    // at 60 percent doesn't. The unsigned subtraction stays right when the tick counter wraps:
    // from 4294967000 to 800 is 1096 ms.
    if (ui->PanelProgress->isHidden() && TickCount() - startTick > kLongTaskMs && percent < 50) {
        ShowProgress(true);
        ui->btnAbort->setEnabled(false);
        SetStatusText(GetTranslation(textId));
        // Nothing else is processed meanwhile: lay out and paint the panel now.
        ui->StatusPanel->layout()->activate();
        ui->StatusPanel->repaint();
    }
    // Repainting only when the percentage changes keeps a list of many thousand entries from
    // painting the bar once per entry.
    if (!ui->PanelProgress->isHidden() && ui->ProgressBar1->value() != percent) {
        ui->ProgressBar1->setValue(percent);
        ui->ProgressBar1->repaint();
    }
}

// Goes through ShowFolder, so it has no effect when the selected node's folder is already listed
// or no node is selected.
void TMain::RefreshFolder() {
    if (const QTreeWidgetItem* node = SelectedNode())
        ShowFolder(node->data(0, Qt::UserRole).toInt());
}

void TMain::Selectall1Click() {
    ui->lbFiles->selectAll();
    UpdateSelectionStatus();
}

void TMain::Selectnone1Click() {
    ui->lbFiles->clearSelection();
    // Clearing the selection leaves the current entry in place, so it is cleared separately.
    ui->lbFiles->selectionModel()->clearCurrentIndex();
    UpdateSelectionStatus();
}

void TMain::Invertselection1Click() {
    // An empty list has no last row to build the range from.
    if (Files->rowCount() == 0) return;
    // Spans all columns, so that whole rows are toggled and the ranges still begin at column 0,
    // which ForEachSelectedRow relies on.
    const QItemSelection all(Files->index(0, 0),
                             Files->index(Files->rowCount() - 1, kColumnCount - 1));
    ui->lbFiles->selectionModel()->select(all, QItemSelectionModel::Toggle);
    UpdateSelectionStatus();
}

namespace {

// Calls visit(row) for every selected row of the list. While the list is being rebuilt the
// selection may still name rows it no longer has: those are passed over.
template <class TVisit>
void ForEachSelectedRow(const QItemSelectionModel& selection, TVisit visit) {
    // A row can be covered by several ranges when its columns were selected apart. Counting only
    // ranges that begin at column 0 visits it once. With 3 rows left, a range from 1 to 5 visits
    // rows 1 and 2.
    const int rows = selection.model()->rowCount();
    for (const QItemSelectionRange& range : selection.selection())
        if (range.left() == 0)
            for (int row = range.top(); row <= std::min(range.bottom(), rows - 1); ++row)
                visit(row);
}

} // namespace

// The component asks once per entry: the selection is read once, before the operation,
// while the list still shows it.
void TMain::CaptureSelection() {
    // One flag per archive entry, addressed by entry index and not by row, because sorting and
    // filtering make the two differ.
    SelectedIndexes.assign(static_cast<std::size_t>(Archiver1.FileCount()), false);
    ForEachSelectedRow(*ui->lbFiles->selectionModel(), [&](int row) {
        SelectedIndexes[static_cast<std::size_t>(Files->EntryIndex(row))] = true;
    });
}

void TMain::ReReadIfChanged() {
    // An empty stamp gives nothing to compare with, so no change can be detected.
    if (!Archiver1.Active() || ReadStamp == TFileStamp{}) return;
    struct stat status {};
    // A failed stat, as when the file is gone, counts as a change and leads to the new read.
    if (::stat(Archiver1.FileName().c_str(), &status) == 0 && TFileStamp::Of(status) == ReadStamp)
        return;
    // The selection is remembered by name, since rows and entry indexes may differ after the new
    // read. Names that have vanished are dropped silently.
    std::set<std::string> selected;
    ForEachSelectedRow(*ui->lbFiles->selectionModel(),
                       [&](int row) { selected.insert(Files->EntryAt(row).FileEntry.Name); });
    const QModelIndex focused = ui->lbFiles->currentIndex();
    const std::string focusedName =
        focused.isValid() ? Files->EntryAt(focused.row()).FileEntry.Name : std::string();
    // The component sees the change as the operation starts and reads the archive again.
    Archiver1.Enumerate();
    QItemSelectionModel& selection = *ui->lbFiles->selectionModel();
    selection.clear();
    for (int row = 0; row < Files->rowCount(); ++row) {
        const std::string& name = Files->EntryAt(row).FileEntry.Name;
        if (!selected.contains(name)) continue;
        const auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
        // The focused entry gets focus and selection in one call; the flags add to the selection,
        // so rows selected earlier stay. It regains the focus only if it was selected too.
        if (name == focusedName)
            selection.setCurrentIndex(Files->index(row, 0), flags);
        else
            selection.select(Files->index(row, 0), flags);
    }
}

// An index outside the captured range counts as not selected: after a capture of 4 entries, index
// 4 gives false.
bool TMain::IsSelectedIndex(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < SelectedIndexes.size() &&
           SelectedIndexes[static_cast<std::size_t>(index)];
}

std::int64_t TMain::ListedSize(int row) const {
    const TFileEntry& entry = Files->EntryAt(row).FileEntry;
    return Archiver1.Options().Contains(TOption::oOpenSingleSegment) ? entry.SegmentSize
                                                                     : entry.Size;
}

// Below 1024 the bytes are shown as they are, with text 723 for 0 and 1 and text 724 from 2 up.
// 1536 becomes 1.5 with text 725, and 1048576 becomes 1.0 with text 726.
QString TMain::FormatSize(std::int64_t n) {
    if (n < 1024) return FormatText(GetTranslation(n > 1 ? 724 : 723), {static_cast<double>(n)});
    if (n < 1048576) return FormatText(GetTranslation(725), {n / 1024.0});
    return FormatText(GetTranslation(726), {n / 1048576.0});
}

// Sums up the selected rows, or the whole list when nothing is selected.
QString TMain::SelectionSummary() const {
    int selected = 0;
    std::int64_t selectedSize = 0;
    ForEachSelectedRow(*ui->lbFiles->selectionModel(), [&](int row) {
        ++selected;
        selectedSize += ListedSize(row);
    });
    if (selected > 0) return FormatText(GetTranslation(727), {selected, FormatSize(selectedSize)});
    std::int64_t listedSize = 0;
    for (int row = 0; row < Files->rowCount(); ++row)
        listedSize += ListedSize(row);
    return FormatText(GetTranslation(718), {Files->rowCount(), FormatSize(listedSize)});
}

// A damaged archive's header promises more than could be read: the panel shows what the
// list holds, and says why.
void TMain::UpdateTotals() {
    const bool singleSegment = Archiver1.Options().Contains(TOption::oOpenSingleSegment);
    if (ArchiveDamaged) {
        std::int64_t size = 0;
        for (int i = 0; i < Archiver1.FileCount(); ++i) {
            const TFileEntry& entry = Archiver1.FileEntries(i).FileEntry;
            size += singleSegment ? entry.SegmentSize : entry.Size;
        }
        ui->StatusBar1->SetPanelText(1, FormatText(GetTranslation(kDamagedTotals),
                                                   {Archiver1.FileCount(), FormatSize(size)}));
    } else {
        // An undamaged archive's totals come from its header, so they also count entries that the
        // list leaves out.
        const TArchiveInfo& totals =
            singleSegment ? Archiver1.Header.SegmentInfo : Archiver1.Header.ArchiveInfo;
        ui->StatusBar1->SetPanelText(
            1, FormatText(GetTranslation(718),
                          {totals.FileCount, FormatSize(std::llround(totals.Size))}));
    }
    SetStatusText(SelectionSummary());
}

void TMain::UpdateSelectionStatus() {
    // While an operation runs, the status text is left alone, so a changing selection can't
    // overwrite its messages.
    if (Archiver1.Active() && Archiver1.Operation() == TOperation::opNone)
        SetStatusText(SelectionSummary());
}
