#pragma once

#include <QFileSystemModel>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class FolderSelection;
}

// The drive selector (DriveComboBox1) and folder tree (DirectoryListBox1) of the add and
// extract dialogs. The "drives" are the user's home folder, "/" and the mount points of the
// machine; choosing one moves the tree to it. The folder chosen in the tree is the current
// folder; it starts as the process's current folder.
class TFolderSelection : public QWidget {
    Q_OBJECT

public:
    explicit TFolderSelection(QWidget* parent = nullptr);
    ~TFolderSelection() override;

    QString Directory() const { return FDirectory; }
    // Makes path (relative paths start at the process's current folder) the current folder
    // when it names an existing folder; otherwise returns false and changes nothing.
    bool SetDirectory(const QString& path);

signals:
    // After every change of the current folder, by the user or by SetDirectory.
    void DirectoryChanged(const QString& folder);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadFolders();
    void FillDrives();
    void DriveChosen(int index);
    void FolderChosen(const QModelIndex& current);
    void ChangeDirectory(const QString& folder);
    void ShowDriveOf(const QString& folder);
    void KeepCurrentInSight(const QString& loaded);

    std::unique_ptr<Ui::FolderSelection> ui;
    std::unique_ptr<QFileSystemModel> FFolders;
    QString FDirectory;
    bool shownBefore_ = false;
};
