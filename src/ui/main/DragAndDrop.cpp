// Files dropped on the main window, and entries dragged out of the contents list: the copies
// for a drag are extracted into the private temporary folder only when the target drops.
#include "ui/main/MainWindow.h"

#include "engine/ArchiverMisc.h"
#include "i18n/TranslationTable.h"
#include "platform/TempFiles.h"
#include "ui/dialogs/AddDropedFiles.h"
#include "ui/dialogs/AddOptions.h"
#include "ui/main/DropSource.h"
#include "ui/main/ErrorReport.h"
#include "ui/main/FileListModel.h"
#include "ui/main/ScopeGuards.h"
#include "ui_MainWindow.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <algorithm>
#include <cstdlib>

namespace {

// How far the mouse moves with a button down before a drag starts.
constexpr int kDragDistance = 10;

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

QString TMain::TempCopyPath(const std::string& storedName) {
    if (TempFolder.isEmpty()) TempFolder = QString::fromStdString(MakePrivateTempDir("quenvar-"));
    return TempFolder + u'/' + QString::fromStdString(ExtractFileName(storedName));
}

void TMain::StartDrag() {
    MouseIsDown = false;
    DragList.clear();
    QStringList paths;
    for (int row = 0; row < Files->rowCount(); ++row) {
        if (!ui->lbFiles->selectionModel()->isRowSelected(row)) continue;
        const int index = Files->EntryIndex(row);
        paths << TempCopyPath(Archiver1.FileEntries(index).FileEntry.Name);
        DragList.push_back({paths.last(), index});
    }
    if (DragList.empty() || TempFolder.isEmpty()) return;
    setAcceptDrops(false);
    Dragging = true;
    {
        const TFinally done([this] {
            setAcceptDrops(true);
            DragList.clear();
            Dragging = false;
        });
        auto* drag = new QDrag(this);
        drag->setMimeData(new TDropSource(paths, [this] { return DropSourceDrop(); }));
        ExecDrag(*drag);
    }
}

Qt::DropAction TMain::ExecDrag(QDrag& drag) {
    return drag.exec(Qt::CopyAction);
}

// The target has dropped and asks for the files: every copy lands in the temporary folder
// itself and replaces an older copy of the same name. False cancels the drop.
bool TMain::DropSourceDrop() {
    const TOptions options = Archiver1.Options();
    const TRestoreAction restore = Archiver1.RestoreAction();
    const TFinally restoreSettings([&] {
        Archiver1.SetOptions(options);
        Archiver1.SetRestoreAction(restore);
        Dragging = false;
    });
    Archiver1.SetRestoreAction(TRestoreAction::raOverwrite);
    Archiver1.SetOptions(TOptions(options).Exclude(TOption::oRestorePath));
    Archiver1.SetExtractPath(TempFolder.toStdString() + '/');
    return RunReportingErrors([this] {
        if (DragList.size() == 1) {
            const TFileEntry& entry = Archiver1.FileEntries(DragList.front().Index).FileEntry;
            Archiver1.ExtractEntry(entry.Segment, entry.Offset, entry.CompressedSize);
        } else {
            Archiver1.ExtractFiles();
        }
    });
}

bool TMain::IsDraggedEntry(const std::string& name) const {
    if (DragList.empty()) return false;
    const QString path = TempFolder + u'/' + QString::fromStdString(ExtractFileName(name));
    return std::any_of(DragList.cbegin(), DragList.cend(), [&](const TDraggedEntry& dragged) {
        return dragged.Path.compare(path, Qt::CaseInsensitive) == 0;
    });
}
