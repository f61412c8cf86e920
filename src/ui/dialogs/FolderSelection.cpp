#include "ui/dialogs/FolderSelection.h"

#include "ui_FolderSelection.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QShowEvent>
#include <QStorageInfo>

#include <utility>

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
    LoadFolders();
    FillDrives();
    connect(ui->DriveComboBox1, &QComboBox::activated, this, &TFolderSelection::DriveChosen);
    SetDirectory(QDir::currentPath());
}

// A new model lists the folders as they are now: the one of the last showing may miss
// folders made or removed outside since.
void TFolderSelection::LoadFolders() {
    auto folders = std::make_unique<QFileSystemModel>();
    // Hidden folders stay out of the tree, as on the desktop's own file dialogs.
    folders->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    folders->setRootPath(QDir::rootPath());
    QItemSelectionModel* previousSelection = ui->DirectoryListBox1->selectionModel();
    ui->DirectoryListBox1->setModel(folders.get());
    // The view makes a selection model per model and leaves the old one to its owner.
    if (previousSelection != nullptr) previousSelection->deleteLater();
    for (int column = 1; column < folders->columnCount(); ++column)
        ui->DirectoryListBox1->hideColumn(column);
    connect(ui->DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { FolderChosen(current); });
    connect(folders.get(), &QFileSystemModel::directoryLoaded, this,
            &TFolderSelection::KeepCurrentInSight);
    FFolders = std::move(folders);
}

TFolderSelection::~TFolderSelection() = default;

bool TFolderSelection::SetDirectory(const QString& path) {
    const QFileInfo folder(path);
    if (!folder.isDir()) return false;
    const QString absolute = QDir::cleanPath(folder.absoluteFilePath());
    // A folder the tree does not list (a hidden one) is still a valid current folder; the
    // tree then shows no current item rather than a wrong one.
    const QModelIndex index = FFolders->index(absolute);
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
    if (std::exchange(shownBefore_, true) && !event->spontaneous()) {
        LoadFolders();
        // A current folder removed meanwhile gives way to its nearest remaining parent.
        QString folder = FDirectory;
        while (!QFileInfo(folder).isDir() && folder != QDir::rootPath())
            folder = QFileInfo(folder).absolutePath();
        SetDirectory(folder);
    }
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
    if (current.isValid()) ChangeDirectory(FFolders->filePath(current));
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
