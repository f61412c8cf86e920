// What the main window does when the archive component reports: operations starting and
// finishing, progress, messages, archives opening and closing, entries read or added.
#include "ui/main/MainWindow.h"

#include "i18n/TranslationTable.h"
#include "platform/Clock.h"
#include "ui/dialogs/Timing.h"
#include "ui/main/FileListModel.h"
#include "ui/main/ProgramValues.h"
#include "ui/main/StatusBar.h"
#include "ui_MainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace {

// Waiting window events are let through at most this often while an operation runs.
constexpr std::int32_t kEventInterval = 332;

} // namespace

void TMain::AssignArchiverEvents() {
    Archiver1.OnStartOperation = [this](TArchiverRoot&) { Archiver1StartOperation(); };
    Archiver1.OnFinishOperation = [this](TArchiverRoot&) { Archiver1FinishOperation(); };
    Archiver1.OnFileProgress = [this](TArchiverRoot&, int percent) {
        Archiver1FileProgress(percent);
    };
    Archiver1.OnDisplayMessage = [this](TArchiverRoot&, const std::string& msg) {
        Archiver1DisplayMessage(msg);
    };
    Archiver1.OnAfterOpen = [this](TArchiverRoot&) { Archiver1AfterOpen(); };
    Archiver1.OnBeforeClose = [this](TArchiverRoot&) { Archiver1BeforeClose(); };
    Archiver1.OnAfterClose = [this](TArchiverRoot&) { Archiver1AfterClose(); };
    Archiver1.OnClearFileList = [this](TArchiverRoot&) { Archiver1ClearFileList(); };
    // The component has just appended the entry to its directory.
    Archiver1.OnEnumeration = [this](TCustomExtractor&, const TFileEntry&) {
        AddListItem(Archiver1.FileCount() - 1);
    };
    Archiver1.OnFileAdded = [this](TCustomArchiver&, const TFileEntry&) {
        AddListItem(Archiver1.FileCount() - 1);
    };
}

void TMain::DetachArchiverEvents() {
    Archiver1.OnStartOperation = nullptr;
    Archiver1.OnFinishOperation = nullptr;
    Archiver1.OnFileProgress = nullptr;
    Archiver1.OnDisplayMessage = nullptr;
    Archiver1.OnAfterOpen = nullptr;
    Archiver1.OnBeforeClose = nullptr;
    Archiver1.OnAfterClose = nullptr;
    Archiver1.OnClearFileList = nullptr;
    Archiver1.OnEnumeration = nullptr;
    Archiver1.OnFileAdded = nullptr;
}

void TMain::ShowProgress(bool on) {
    if (!on && Archiver1.IsBusy()) return;
    ui->ProgressBar1->setMaximum(100);
    ui->ProgressBar1->setValue(0);
    ui->PanelProgress->setVisible(on);
    ui->StatusBar1->SetSimplePanel(on);
    SetStatusText(on || !Archiver1.Active() ? QString() : SelectionSummary());
}

void TMain::Archiver1StartOperation() {
    ShowProgress(true);
    CenterTimingWindow();
    if (Archiver1.Operation() == TOperation::opExtract) return;
    // Entries read or added meanwhile go into the list and the tree unseen.
    ui->lbFiles->setEnabled(false);
    ui->lbFiles->setUpdatesEnabled(false);
    Files->BeginUpdate();
    ui->tvDirectory->setUpdatesEnabled(false);
}

void TMain::Archiver1FinishOperation() {
    if (TimingWindow != nullptr) TimingWindow->hide();
    ShowProgress(false);
    UpdateTotals();
    UpdateCommandStates();
    if (Archiver1.Operation() == TOperation::opExtract) return;
    Files->EndUpdate();
    ui->lbFiles->setUpdatesEnabled(true);
    ui->lbFiles->setEnabled(true);
    ui->tvDirectory->setUpdatesEnabled(true);
    ReSort();
}

void TMain::Archiver1FileProgress(int percent) {
    ui->ProgressBar1->setValue(percent);
    const std::uint32_t now = TickCount();
    if (std::abs(static_cast<std::int32_t>(now - LastProgressTick)) > kEventInterval) {
        LastProgressTick = now;
        QCoreApplication::processEvents();
    }
    ui->btnAbort->setEnabled(Archiver1.CanAbort());
}

void TMain::Archiver1DisplayMessage(const std::string& msg) {
    SetStatusText(QString::fromStdString(msg));
}

namespace {

QString FullArchiveName(const TArchiverRoot& archiver) {
    const TArchiveNameParts parts = SplitArchiveName(archiver.FileName());
    return QString::fromStdString(parts.Folder + parts.BaseName + parts.Extension);
}

} // namespace

void TMain::Archiver1AfterOpen() {
    UpdateTitle();
}

void TMain::Archiver1BeforeClose() {
    LastClosedName = FullArchiveName(Archiver1);
    SetStatusText(GetTranslation(800));
}

void TMain::Archiver1AfterClose() {
    SetArchiveCommandsEnabled(false);
    setWindowTitle(InitialCaption);
    ui->StatusBar1->SetSimplePanel(true);
    SetStatusText(GetTranslation(1));
    Archiver1.SetFileName({});
    UpdateCommandStates();
    CleanupTempFiles();
}

void TMain::CleanupTempFiles() {
    for (const QString& path : std::as_const(TempFiles)) {
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    TempFiles.clear();
}

void TMain::Archiver1ClearFileList() {
    ClearList();
    ResetTree();
}
