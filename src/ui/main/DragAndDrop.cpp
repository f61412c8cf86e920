// Files dropped on the main window, and entries dragged out of the contents list: the copies
// for a drag are extracted into the private temporary folder only when the target drops.
#include "ui/main/MainWindow.h"

#include "engine/StoredNames.h"
#include "i18n/TranslationTable.h"
#include "platform/TempFiles.h"
#include "ui/dialogs/AddDropedFiles.h"
#include "ui/dialogs/AddOptions.h"
#include "ui/main/DropSource.h"
#include "ui/main/ErrorReport.h"
#include "ui/main/FileListModel.h"
#include "ui/main/ScopeGuards.h"
#include "ui_MainWindow.h"

#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>
#include <QUrl>

#include <cstdlib>

namespace {

// How far the mouse moves with a button down before a drag starts.
constexpr int kDragDistance = 10;
// "no longer in the archive": a dragged entry another program removed meanwhile.
constexpr int kEntryGone = 2410;

QString FileNamePart(const std::string& storedName) {
    return QString::fromStdString(ExtractFileName(storedName));
}

bool HasFolder(const std::string& storedName) {
    return storedName.find('\\') != std::string::npos;
}

QString TopFolder(const std::string& storedName) {
    return QString::fromStdString(storedName.substr(0, storedName.find('\\')));
}

QStringList LocalPaths(const QMimeData& data) {
    QStringList paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

} // namespace

// ---- Files dropped on the window

void TMain::dragEnterEvent(QDragEnterEvent* event) {
    // The window never takes its own drag.
    if (!Dragging && !LocalPaths(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TMain::dropEvent(QDropEvent* event) {
    const QStringList paths = LocalPaths(*event->mimeData());
    if (Dragging || paths.isEmpty()) return;
    event->acceptProposedAction();
    DropFiles(paths);
}

void TMain::DropFiles(const QStringList& paths) {
    if (RefuseWhenBusy()) return;
    TAddDropedFiles& dialog = *windows_.AddDropedFiles;
    dialog.SetDroppedPaths(paths);
    raise();
    activateWindow();
    if (!Archiver1.Active()) {
        OpenDroppedArchive(paths);
        return;
    }
    LoadAddOptions(dialog.Options());
    const int result = ExecDialog(dialog);
    if (result != QDialog::Accepted && result != idYes) return;
    TakeAddOptions(dialog.Options(), dialog.Name());
    std::vector<std::string> list;
    for (const QString& path : dialog.DroppedPaths())
        list.push_back(path.toStdString());
    RunReportingErrors([&] { Archiver1.AddFiles(list); });
}

// With no archive open, the first dropped archive is opened; the other paths are ignored.
void TMain::OpenDroppedArchive(const QStringList& paths) {
    for (const QString& path : paths) {
        if (!path.endsWith(QStringLiteral(".zyk"), Qt::CaseInsensitive)) continue;
        OpenArchiveFile(path);
        return;
    }
    ShowMessageBox(GetTranslation(740).toStdString(), TMsgKind::mkInformation, {TMsgButton::mbOK});
}

// ---- Entries dragged out of the list

bool TMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->lbFiles->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            lbFilesMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        case QEvent::MouseMove:
            if (lbFilesMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint()))
                return true;
            break;
        case QEvent::MouseButtonRelease:
            lbFilesMouseUp();
            break;
        default:
            break;
        }
    } else if (watched == ui->lbFiles && event->type() == QEvent::KeyPress) {
        // Only the list's own press counts: the release of an Enter that closed a dialog
        // lands here too, and a held key would reopen the message it brings.
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!key->isAutoRepeat()) ViewEntry(false);
            return true;
        }
    }
    return TTranslatableForm::eventFilter(watched, event);
}

void TMain::lbFilesMouseDown(QPoint at) {
    MouseDownX = at.x();
    MouseDownY = at.y();
    MouseIsDown = true;
}

// True when the move started a drag.
bool TMain::lbFilesMouseMove(QPoint at) {
    if (!MouseIsDown || !ui->lbFiles->selectionModel()->hasSelection()) return false;
    if (std::abs(at.x() - MouseDownX) <= kDragDistance &&
        std::abs(at.y() - MouseDownY) <= kDragDistance)
        return false;
    StartDrag();
    return true;
}

void TMain::lbFilesMouseUp() {
    MouseIsDown = false;
    UpdateSelectionStatus();
}

void TMain::MakeTempFolder() {
    if (TempFolder.isEmpty()) TempFolder = QString::fromStdString(MakePrivateTempDir("quenvar-"));
}

QString TMain::TempCopyPath(const std::string& storedName) {
    MakeTempFolder();
    return TempFolder + u'/' + QString::fromStdString(ExtractFileName(storedName));
}

void TMain::StartDrag() {
    MouseIsDown = false;
    TDragPlan plan = PlanDrag();
    if (plan.Entries.empty() || TempFolder.isEmpty()) return;
    setAcceptDrops(false);
    Dragging = true;
    const TFinally done([this] {
        setAcceptDrops(true);
        Dragging = false;
    });
    // Qt deletes the drag (and its data) once the target is done with it.
    auto* drag = new QDrag(this);
    drag->setMimeData(
        new TDropSource([this, plan = std::move(plan)] { return DropSourceDrop(plan); }));
    ExecDrag(*drag);
}

// Each drag has a folder of its own: a target may still be reading the copies of the last
// one. A file name that several dragged entries share keeps their folders, and so does a
// file named like such a folder; a folder entry is its folder.
TMain::TDragPlan TMain::PlanDrag() {
    TDragPlan plan;
    plan.Archive = Archiver1.FileName();
    QHash<QString, int> sameName;
    for (int row = 0; row < Files->rowCount(); ++row) {
        if (!ui->lbFiles->selectionModel()->isRowSelected(row)) continue;
        const int index = Files->EntryIndex(row);
        const TFileEntry& entry = Archiver1.FileEntries(index).FileEntry;
        plan.Entries.push_back({entry.Name, index, entry.Has(efFolder)});
        ++sameName[FileNamePart(entry.Name)];
    }
    if (plan.Entries.empty()) return plan;
    QSet<QString> topFolders;
    for (TDraggedEntry& entry : plan.Entries) {
        entry.KeepsFolders = entry.KeepsFolders || (HasFolder(entry.Name) &&
                                                    sameName.value(FileNamePart(entry.Name)) > 1);
        if (entry.KeepsFolders) topFolders.insert(TopFolder(entry.Name));
    }
    for (TDraggedEntry& entry : plan.Entries)
        if (!entry.KeepsFolders && HasFolder(entry.Name) &&
            topFolders.contains(FileNamePart(entry.Name)))
            entry.KeepsFolders = true;
    MakeTempFolder();
    plan.Folder = TempFolder + QStringLiteral("/drag-%1").arg(++DragCount);
    return plan;
}

Qt::DropAction TMain::ExecDrag(QDrag& drag) {
    return drag.exec(Qt::CopyAction);
}

// The target has dropped and asks for the files: they are extracted into the drag's folder,
// each complete before its URL is handed over.
std::optional<QList<QUrl>> TMain::DropSourceDrop(const TDragPlan& plan) {
    if (Archiver1.IsBusy() || !Archiver1.Active() || Archiver1.FileName() != plan.Archive ||
        plan.Folder.isEmpty() || !QDir().mkpath(plan.Folder))
        return std::nullopt;
    if (!TempFiles.contains(plan.Folder)) TempFiles << plan.Folder;
    const TOptions options = Archiver1.Options();
    const TRestoreAction restore = Archiver1.RestoreAction();
    const bool wasDragging = Dragging;
    const TFinally restoreSettings([&] {
        Archiver1.SetOptions(options);
        Archiver1.SetRestoreAction(restore);
        Dragging = wasDragging;
        DragPass.clear();
    });
    Dragging = true;
    DragCopies.clear();
    Archiver1.SetRestoreAction(TRestoreAction::raOverwrite);
    Archiver1.SetExtractPath(plan.Folder.toStdString() + '/');
    if (!RunReportingErrors([&] {
            ReReadIfChanged();
            ExtractDragged(plan, false);
            ExtractDragged(plan, true);
        }))
        return std::nullopt;
    QList<QUrl> urls;
    for (const TDraggedEntry& entry : plan.Entries) {
        const QString name = QString::fromStdString(entry.Name);
        // Where the component wrote the copy, else where it writes such an entry.
        QString copy = DragCopies.value(name);
        if (copy.isEmpty())
            copy = plan.Folder + u'/' +
                   (entry.KeepsFolders ? TopFolder(entry.Name) : FileNamePart(entry.Name));
        // An entry that could not be extracted has been reported; the others still go.
        if (!QFileInfo::exists(copy)) continue;
        if (entry.KeepsFolders)
            copy = plan.Folder + u'/' + copy.mid(plan.Folder.size() + 1).section(u'/', 0, 0);
        const QUrl url = QUrl::fromLocalFile(copy);
        if (!urls.contains(url)) urls << url;
    }
    if (urls.isEmpty()) return std::nullopt;
    return urls;
}

// One pass over the dragged entries that keep their folders, or over those that do not.
void TMain::ExtractDragged(const TDragPlan& plan, bool keepingFolders) {
    DragPass.clear();
    for (const TDraggedEntry& entry : plan.Entries) {
        if (entry.KeepsFolders != keepingFolders) continue;
        const int index = IndexOfEntry(entry.Name, entry.Index);
        if (index >= 0)
            DragPass.insert(index);
        else
            Archiver1Problem(entry.Name, GetTranslation(kEntryGone).toStdString());
    }
    if (DragPass.isEmpty()) return;
    Archiver1.SetOptions(Archiver1.Options().Set(TOption::oRestorePath, keepingFolders));
    if (DragPass.size() == 1 && !keepingFolders) {
        const TFileEntry& entry = Archiver1.FileEntries(*DragPass.cbegin()).FileEntry;
        Archiver1.ExtractEntry(entry.Segment, entry.Offset, entry.CompressedSize);
    } else {
        Archiver1.ExtractFiles();
    }
}

int TMain::IndexOfEntry(const std::string& name, int hint) {
    if (hint >= 0 && hint < Archiver1.FileCount() &&
        Archiver1.FileEntries(hint).FileEntry.Name == name)
        return hint;
    for (int i = 0; i < Archiver1.FileCount(); ++i)
        if (Archiver1.FileEntries(i).FileEntry.Name == name) return i;
    return -1;
}
