#include "ui/dialogs/FolderSelection.h"

#include "ui_FolderSelection.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

QStringList DriveFolders() {
    QStringList folders{QDir::homePath(), QDir::rootPath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
            folders.append(volume.rootPath());
    folders.removeDuplicates();
    return folders;
}

bool IsWithin(const QString& folder, const QString& drive) {
    return drive == QDir::rootPath() || folder == drive || folder.startsWith(drive + u'/');
}

} // namespace

TFolderSelection::TFolderSelection(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::FolderSelection>()) {
    ui->setupUi(this);
    // Hidden folders stay out of the tree, as on the desktop's own file dialogs.
    FFolders.setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    FFolders.setRootPath(QDir::rootPath());
    ui->DirectoryListBox1->setModel(&FFolders);
    for (int column = 1; column < FFolders.columnCount(); ++column)
        ui->DirectoryListBox1->hideColumn(column);
    FillDrives();
    connect(ui->DriveComboBox1, &QComboBox::activated, this, &TFolderSelection::DriveChosen);
    connect(ui->DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { FolderChosen(current); });
    connect(&FFolders, &QFileSystemModel::directoryLoaded, this,
            &TFolderSelection::KeepCurrentInSight);
    SetDirectory(QDir::currentPath());
}

TFolderSelection::~TFolderSelection() = default;

bool TFolderSelection::SetDirectory(const QString& path) {
    const QFileInfo folder(path);
    if (!folder.isDir()) return false;
    const QString absolute = QDir::cleanPath(folder.absoluteFilePath());
    // A folder the tree does not list (a hidden one) is still a valid current folder; the
    // tree then shows no current item rather than a wrong one.
    const QModelIndex index = FFolders.index(absolute);
    ui->DirectoryListBox1->setCurrentIndex(index);
    if (index.isValid()) {
        ui->DirectoryListBox1->expand(index);
        ui->DirectoryListBox1->scrollTo(index);
    }
    ChangeDirectory(absolute);
    return true;
}

void TFolderSelection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Before the first showing the tree had no size to scroll in.
    ui->DirectoryListBox1->scrollTo(ui->DirectoryListBox1->currentIndex());
}

// The model lists folders in the background: each folder of the current path that arrives
// pushes the current folder further down, out of sight.
void TFolderSelection::KeepCurrentInSight(const QString& loaded) {
    if (IsWithin(FDirectory, loaded))
        ui->DirectoryListBox1->scrollTo(ui->DirectoryListBox1->currentIndex());
}

void TFolderSelection::FillDrives() {
    const QFileIconProvider icons;
    for (const QString& folder : DriveFolders())
        ui->DriveComboBox1->addItem(icons.icon(QAbstractFileIconProvider::Drive), folder, folder);
}

void TFolderSelection::DriveChosen(int index) {
    SetDirectory(ui->DriveComboBox1->itemData(index).toString());
}

void TFolderSelection::FolderChosen(const QModelIndex& current) {
    if (current.isValid()) ChangeDirectory(FFolders.filePath(current));
}

void TFolderSelection::ChangeDirectory(const QString& folder) {
    if (folder == FDirectory) return;
    FDirectory = folder;
    ShowDriveOf(folder);
    emit DirectoryChanged(folder);
}

// The selector shows the innermost of its folders that holds the current folder.
void TFolderSelection::ShowDriveOf(const QString& folder) {
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < ui->DriveComboBox1->count(); ++i) {
        const QString drive = ui->DriveComboBox1->itemData(i).toString();
        if (IsWithin(folder, drive) && drive.size() > bestLength) {
            best = i;
            bestLength = drive.size();
        }
    }
    ui->DriveComboBox1->setCurrentIndex(best);
}
