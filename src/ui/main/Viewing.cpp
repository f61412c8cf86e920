// Viewing a stored file: a copy in the private temporary folder is handed to the desktop's
// program for its type, or to the internal text viewer, and deleted when viewing ends.
#include "ui/main/MainWindow.h"

#include "engine/ArchiverMisc.h"
#include "engine/Exceptions.h"
#include "i18n/TranslationTable.h"
#include "platform/FileInfo.h"
#include "platform/MemoryStream.h"
#include "ui/dialogs/TextViewer.h"
#include "ui/dialogs/View.h"
#include "ui/main/DesktopAssociation.h"
#include "ui/main/ErrorReport.h"
#include "ui/main/FileListModel.h"
#include "ui/main/ProgramValues.h"
#include "ui/main/ScopeGuards.h"
#include "ui/main/UiText.h"
#include "ui_MainWindow.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>

void TMain::ConnectViewing() {
    connect(ui->View1, &QAction::triggered, this, [this] { ViewEntry(true); });
    connect(ui->tbView, &QAbstractButton::clicked, this, [this] { ViewEntry(true); });
    connect(ui->lbFiles, &QAbstractItemView::doubleClicked, this, [this] { ViewEntry(false); });
    ui->lbFiles->installEventFilter(this);
    ui->lbFiles->viewport()->installEventFilter(this);
    setAcceptDrops(true);
}

// A stored program is handed to the program the desktop gives its type, like any other file:
// it is never started itself.
void TMain::ViewEntry(bool askHow) {
    if (RefuseWhenBusy() || Archiver1.IsEmpty() || !ui->lbFiles->selectionModel()->hasSelection())
        return;
    const QModelIndex focused = ui->lbFiles->currentIndex();
    if (!focused.isValid()) return;
    const TFileEntry entry = Files->EntryAt(focused.row()).FileEntry;
    const QString copy = TempCopyPath(entry.Name);
    if (TempFolder.isEmpty()) return;
    const TOptions options = Archiver1.Options();
    const TFinally done([&] {
        // A read-only copy must be made writable before it can go.
        QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
        QFile::remove(copy);
        Archiver1.SetOptions(options);
    });
    Archiver1.SetOptions(TOptions(options).Exclude(TOption::oRestorePath));
    const bool extracted = RunReportingErrors([&] {
        if (S_ISLNK(UnixModeOf(entry.Attributes)))
            WriteLinkTarget(entry, copy);
        else
            Archiver1.ExtractEntryTo(entry.Segment, entry.Offset, copy.toStdString(),
                                     entry.CompressedSize);
    });
    if (!extracted || !QFileInfo::exists(copy)) return;
    const TAssociatedProgram program = FindAssociatedProgram(copy);
    bool internal = false;
    if (askHow) {
        TView& dialog = *windows_.View;
        dialog.ViewedFile = QFileInfo(copy).fileName();
        dialog.AssociatedProgram = program.Name;
        if (ExecDialog(dialog) != QDialog::Accepted) return;
        internal = dialog.UsingIndex() == TView::kUsingInternal;
    }
    if (internal) {
        TTextViewer& viewer = *windows_.TextViewer;
        viewer.ViewedFile = QFileInfo(copy).fileName();
        viewer.LoadFromFile(copy);
        ExecDialog(viewer);
    } else if (program.Found()) {
        RunAndWait(program.Command);
    } else {
        ShowMessageBox(FormatText(GetTranslation(741), {copy}).toStdString(), TMsgKind::mkError,
                       {TMsgButton::mbOK});
    }
    raise();
    activateWindow();
}

// A symbolic link is viewed as the text of its target, which it holds: a link made in the
// temporary folder would show whatever it leads to on this computer, or nothing.
void TMain::WriteLinkTarget(const TFileEntry& entry, const QString& copy) {
    TMemoryStream target;
    Archiver1.ExtractEntryToStream(entry.Segment, entry.Offset, target);
    QFile file(copy);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        file.write(reinterpret_cast<const char*>(target.Bytes().data()),
                   static_cast<qint64>(target.Bytes().size())) !=
            static_cast<qint64>(target.Bytes().size()))
        throw EArchiver(copy.toStdString() + ": " + file.errorString().toStdString());
}

// Runs the program without a shell and waits for it while the window stays live; commands are
// refused meanwhile. False when it could not be started (nothing is reported).
bool TMain::RunAndWait(const QStringList& command) {
    ExternalProgramRunning = false;
    QProcess process;
    process.setProgram(command.first());
    process.setArguments(command.mid(1));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start();
    if (!process.waitForStarted()) return false;
    ExternalProgramRunning = true;
    const TFinally ended([] { ExternalProgramRunning = false; });
    if (process.state() != QProcess::NotRunning) loop.exec();
    return true;
}
