// What the main window does when the archive component reports: operations starting and
// finishing, progress, messages, archives opening and closing, entries read or added.
#include "ui/main/MainWindow.h"

#include "engine/Exceptions.h"
#include "engine/StoredNames.h"
#include "i18n/Accelerators.h"
#include "i18n/TranslationTable.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/SecureMemory.h"
#include "ui/dialogs/ArchComment.h"
#include "ui/dialogs/Delete.h"
#include "ui/dialogs/EnterCryptKey.h"
#include "ui/dialogs/Extract.h"
#include "ui/dialogs/LastOutput.h"
#include "ui/dialogs/Timing.h"
#include "ui/main/EntryMask.h"
#include "ui/main/FileListModel.h"
#include "ui/main/ProgramValues.h"
#include "ui/main/StatusBar.h"
#include "ui/main/UiText.h"
#include "ui_MainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <utility>

namespace {

// Waiting window events are let through at most this often while an operation runs.
constexpr std::int32_t kEventInterval = 332;
// Operations that take longer than this before their first timing report, and that are not
// far along yet, show the timing window.
constexpr std::int32_t kTimingDelay = 2000;
constexpr int kTimingMaxPercent = 40;
// "Done with %d problem(s), see View last Output".
constexpr int kFinishedWithProblems = 2314;
// "%s is written in format 2, ...": a new archive became format 2 by itself.
constexpr int kWrittenInFormat2 = 2331;
// "%d file(s) left out by the filters", then one line per file.
constexpr int kFilteredOut = 2403;
constexpr int kFilteredOutName = 2404;
constexpr int kSeeLastOutput = 2405;
// "Filters: files matching %s are left out" (exclude), "... only files matching %s" (require).
constexpr int kFiltersExclude = 2401;
constexpr int kFiltersRequire = 2402;

QString TimeText(TDateTime moment, const QString& format) {
    return QTime::fromMSecsSinceStartOfDay(TimeOfDayMSecs(moment)).toString(format);
}

QString FileNamePart(const std::string& name) {
    return QString::fromStdString(ExtractFileName(name));
}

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
    Archiver1.OnShowTiming = [this](TArchiverRoot&, TDateTime elapsed, TDateTime remaining) {
        Archiver1ShowTiming(elapsed, remaining);
    };
    Archiver1.OnAddToLog = [](TArchiverRoot&, const std::string& msg) {
        AddLastOutputLine(QString::fromStdString(msg));
    };
    // The action stays as the component proposed it: its ErrorAction decides.
    Archiver1.OnError = [this](TArchiverRoot&, const std::exception& e, const TFileEntry& entry,
                               TErrorAction&) { Archiver1Error(e, entry); };
    Archiver1.OnProblem = [this](TArchiverRoot&, const std::string& file,
                                 const std::string& reason) { Archiver1Problem(file, reason); };
    Archiver1.OnEnterCryptKey = [this](TArchiverRoot&, std::string& key) {
        Archiver1EnterCryptKey(key);
    };
    Archiver1.OnRequestCryptKey = [this](TArchiverRoot&, std::string& key) {
        Archiver1RequestCryptKey(key);
    };
    Archiver1.OnShowComment = [this](TArchiverRoot&, const std::string& comment) {
        Archiver1ShowComment(comment);
    };
    Archiver1.OnExtractFile = [this](TCustomExtractor&, const TFileEntry& entry, std::string&,
                                     bool& accept) { Archiver1ExtractFile(entry, accept); };
    Archiver1.OnExtractFileByIndex = [this](TCustomExtractor&, int index, std::string&,
                                            bool& accept) {
        Archiver1ExtractFileByIndex(index, accept);
    };
    Archiver1.OnFileExtracted = [this](TCustomExtractor&, const TFileEntry& entry,
                                       const std::string& destPath) {
        Archiver1FileExtracted(entry, destPath);
    };
    Archiver1.OnAddFile = [this](TCustomArchiver&, TFileEntry& entry, bool& accept) {
        Archiver1AddFile(entry, accept);
    };
    Archiver1.OnDeleteFile = [this](TCustomArchiver&, const TFileEntry& entry, bool& accept) {
        Archiver1DeleteFile(entry, accept);
    };
    Archiver1.OnDeleteFileByIndex = [this](TCustomArchiver&, int index, bool& accept) {
        Archiver1DeleteFileByIndex(index, accept);
    };
    Archiver1.OnBeforeOpen = [this](TArchiverRoot&) { Archiver1BeforeOpen(); };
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
    Archiver1.OnFormatChanged = [this](TArchiverRoot&) { Archiver1FormatChanged(); };
}

void TMain::DetachArchiverEvents() {
    Archiver1.OnStartOperation = nullptr;
    Archiver1.OnFinishOperation = nullptr;
    Archiver1.OnFileProgress = nullptr;
    Archiver1.OnDisplayMessage = nullptr;
    Archiver1.OnBeforeOpen = nullptr;
    Archiver1.OnAfterOpen = nullptr;
    Archiver1.OnBeforeClose = nullptr;
    Archiver1.OnAfterClose = nullptr;
    Archiver1.OnClearFileList = nullptr;
    Archiver1.OnEnumeration = nullptr;
    Archiver1.OnFileAdded = nullptr;
    Archiver1.OnShowTiming = nullptr;
    Archiver1.OnAddToLog = nullptr;
    Archiver1.OnError = nullptr;
    Archiver1.OnProblem = nullptr;
    Archiver1.OnEnterCryptKey = nullptr;
    Archiver1.OnRequestCryptKey = nullptr;
    Archiver1.OnShowComment = nullptr;
    Archiver1.OnExtractFile = nullptr;
    Archiver1.OnExtractFileByIndex = nullptr;
    Archiver1.OnFileExtracted = nullptr;
    Archiver1.OnAddFile = nullptr;
    Archiver1.OnDeleteFile = nullptr;
    Archiver1.OnDeleteFileByIndex = nullptr;
    Archiver1.OnFormatChanged = nullptr;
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
    LastPercent = 0;
    OperationProblems = 0;
    KeyGivenThisOperation = false;
    FilteredOut.clear();
    ShownTimingSeconds = {-1, -1};
    FolderBeforeOperation = SelectedNodePath();
    ClearLastOutput();
    HoldLastOutput(true);
    CenterTimingWindow();
    if (Archiver1.Operation() == TOperation::opExtract) return;
    // Entries read or added meanwhile go into the list and the tree unseen.
    ui->lbFiles->setEnabled(false);
    ui->lbFiles->setUpdatesEnabled(false);
    Files->BeginUpdate();
    ui->tvDirectory->setUpdatesEnabled(false);
}

void TMain::Archiver1FinishOperation() {
    RememberArchiveStamp();
    if (!FilteredOut.isEmpty()) {
        AddLastOutputLine(FormatText(GetTranslation(kFilteredOut), {int(FilteredOut.size())}));
        AddLastOutputLine(ActiveFiltersText());
        for (const QString& name : std::as_const(FilteredOut))
            AddLastOutputLine(FormatText(GetTranslation(kFilteredOutName), {name}));
    }
    AddLastOutputLine(QStringLiteral("### %1    %2")
                          .arg(GetTranslation(600), FormatLongTime(Archiver1.GetElapsedTime())));
    HoldLastOutput(false);
    if (TimingWindow != nullptr) TimingWindow->hide();
    // The list leaves update mode first: until then its selection still names the rows
    // of before the operation, which the status texts below would read.
    if (Archiver1.Operation() != TOperation::opExtract) {
        Files->EndUpdate();
        ui->lbFiles->setUpdatesEnabled(true);
        ui->lbFiles->setEnabled(true);
        ui->tvDirectory->setUpdatesEnabled(true);
    }
    ShowProgress(false);
    UpdateTotals();
    UpdateCommandStates();
    if (Archiver1.Operation() != TOperation::opExtract) {
        ReSort();
        // Reading the archive again rebuilt the tree from its root: the user stays in the folder.
        SelectNodePath(FolderBeforeOperation);
    }
    // What could not be done, and what the filters left out, is in the output log; the
    // status bar says so.
    if (OperationProblems > 0)
        SetStatusText(FormatText(GetTranslation(kFinishedWithProblems), {OperationProblems}));
    else if (!FilteredOut.isEmpty())
        SetStatusText(FormatText(GetTranslation(kFilteredOut), {int(FilteredOut.size())}) +
                      QStringLiteral(", ") + GetTranslation(kSeeLastOutput));
    // The operation is still on the stack: the window closes after it has returned.
    if (CloseWhenIdle) QTimer::singleShot(0, this, &TMain::CloseOnceIdle);
}

void TMain::Archiver1FileProgress(int percent) {
    ui->ProgressBar1->setValue(percent);
    LastPercent = percent;
    const std::uint32_t now = TickCount();
    if (std::abs(static_cast<std::int32_t>(now - LastProgressTick)) > kEventInterval) {
        LastProgressTick = now;
        FlushLastOutput();
        QCoreApplication::processEvents();
    }
    ui->btnAbort->setEnabled(Archiver1.CanAbort());
}

void TMain::Archiver1ShowTiming(TDateTime elapsed, TDateTime remaining) {
    if (TimingWindow == nullptr) return;
    if (TimingWindow->isHidden() && TimeOfDayMSecs(Archiver1.GetElapsedTime()) > kTimingDelay &&
        LastPercent <= kTimingMaxPercent)
        TimingWindow->show();
    // Reported with every block and every file; the texts change once a second.
    const std::pair seconds{TimeOfDayMSecs(elapsed) / 1000, TimeOfDayMSecs(remaining) / 1000};
    if (seconds == ShownTimingSeconds) return;
    ShownTimingSeconds = seconds;
    TimingWindow->SetElapsed(TimeText(elapsed, QStringLiteral("hh:mm:ss")));
    TimingWindow->SetRemaining(TimeText(remaining, QStringLiteral("hh:mm:ss")));
}

// The log names the entry as the list shows it, with "/" between its folders.
void TMain::Archiver1Error(const std::exception& e, const TFileEntry& entry) {
    // A key the archive refused is not kept for the next operation.
    if (dynamic_cast<const EArchiverBadKey*>(&e) != nullptr) ArchiveKey.Forget();
    Archiver1Problem(ShownStoredName(ShortenFileName(entry.Name, 80)).toStdString(), e.what());
}

void TMain::Archiver1Problem(const std::string& file, const std::string& reason) {
    ++OperationProblems;
    // What could not be read of the directory is not listed: the archive is damaged.
    if (Archiver1.Operation() == TOperation::opEnumerate) ArchiveDamaged = true;
    TExtrMessages& texts = Archiver1.Messages();
    AddLastOutputLine(QStringLiteral("---> %1: %2")
                          .arg(QString::fromStdString(texts.Error), QString::fromUtf8(reason)));
    AddLastOutputLine(QStringLiteral("     %1: %2")
                          .arg(QString::fromStdString(texts.AFile),
                               QString::fromUtf8(ShortenFileName(file, 80))));
}

// Not a problem: nothing is lost, but older versions can no longer read the archive.
void TMain::Archiver1FormatChanged() {
    AddLastOutputLine(
        FormatText(GetTranslation(kWrittenInFormat2), {FileNamePart(Archiver1.FileName())}));
}

// One showing of the key dialog; a cancelled prompt ends the operation without a message.
std::string TMain::AskKey(const std::string& prompt, const std::string& proposed) {
    if (windows_.EnterCryptKey == nullptr) throw EAbort();
    TEnterCryptKey& dialog = *windows_.EnterCryptKey;
    dialog.SetMessages(&Archiver1.Messages());
    dialog.SetKey(proposed);
    dialog.SetPrompt(prompt);
    if (ExecDialog(dialog) != QDialog::Accepted) throw EAbort();
    return dialog.TakeKey();
}

// The component asks again in one operation only when the key it was given failed.
bool TMain::HandOverKeptKey(std::string& key) {
    if (KeyGivenThisOperation) {
        ArchiveKey.Forget();
        ShowMessageBox(Archiver1.Messages().BadKey, TMsgKind::mkWarning, {TMsgButton::mbOK});
        return false;
    }
    if (!ArchiveKey.Held()) return false;
    ArchiveKey.HandTo(key);
    KeyGivenThisOperation = true;
    return true;
}

void TMain::KeepKey(const std::string& key) {
    ArchiveKey.Keep(key);
    KeyGivenThisOperation = true;
}

// The archive's key, given once, also encrypts what is added later: the component refuses
// any other key for an archive that holds encrypted entries.
void TMain::Archiver1EnterCryptKey(std::string& key) {
    if (HandOverKeptKey(key)) return;
    const TExtrMessages& texts = Archiver1.Messages();
    if (windows_.EnterCryptKey != nullptr) {
        windows_.EnterCryptKey->NewKey = true;
        // The limits of the archive being written, as the component keeps them.
        windows_.EnterCryptKey->BlowfishKey = Archiver1.MaxKeyLength() != std::string::npos;
        windows_.EnterCryptKey->MinNewKeyLength = static_cast<int>(Archiver1.MinNewKeyLength());
    }
    for (;;) {
        // Both typings are wiped at once, also when the second is cancelled:
        // the engine takes the key into its locked memory from `key`.
        std::string first = AskKey(texts.EnterCryptKey, {});
        std::string second;
        try {
            second = AskKey(texts.ConfirmCryptKey, {});
        } catch (...) {
            SecureWipe(first);
            throw;
        }
        const bool same = second == first;
        SecureWipe(second);
        if (same) {
            key.assign(first);
            SecureWipe(first);
            KeepKey(key);
            return;
        }
        SecureWipe(first);
        ShowMessageBox(texts.KeyNotConfirmed, TMsgKind::mkError, {TMsgButton::mbOK});
    }
}

void TMain::Archiver1RequestCryptKey(std::string& key) {
    if (HandOverKeptKey(key)) return;
    if (windows_.EnterCryptKey != nullptr) windows_.EnterCryptKey->NewKey = false;
    key = AskKey(Archiver1.Messages().EnterDecryptKey, key);
    KeepKey(key);
}

void TMain::Archiver1ShowComment(const std::string& comment) {
    if (comment.empty()) return;
    TArchComment& dialog = *windows_.ArchComment;
    dialog.setWindowTitle(WithoutAccelerators(GetTranslation(737)));
    dialog.SetCommentText(QString::fromStdString(comment));
    dialog.SetCancelVisible(false);
    ExecDialog(dialog);
}

void TMain::Archiver1DisplayMessage(const std::string& msg) {
    // A message per file comes faster than anyone reads it, and drawing each one took longer
    // than packing a small file: at once only as often as waiting events are let through.
    const std::uint32_t now = TickCount();
    const bool paintNow =
        std::abs(static_cast<std::int32_t>(now - LastStatusPaintTick)) > kEventInterval;
    if (paintNow) LastStatusPaintTick = now;
    SetStatusText(QString::fromStdString(msg), paintNow);
}

namespace {

QString FullArchiveName(const TArchiverRoot& archiver) {
    const TArchiveNameParts parts = SplitArchiveName(archiver.FileName());
    return QString::fromStdString(parts.Folder + parts.BaseName + parts.Extension);
}

} // namespace

// A key kept for another archive never serves this one; the key prompts of opening come
// before any operation starts.
void TMain::Archiver1BeforeOpen() {
    ArchiveKey.Forget();
    KeyGivenThisOperation = false;
}

void TMain::Archiver1AfterOpen() {
    UpdateTitle();
    RemoveRecentArchive(FullArchiveName(Archiver1));
}

void TMain::Archiver1BeforeClose() {
    LastClosedName = FullArchiveName(Archiver1);
    SetStatusText(GetTranslation(800));
}

void TMain::Archiver1AfterClose() {
    ArchiveKey.Forget();
    ArchiveDamaged = false;
    ReadStamp = {};
    SetArchiveCommandsEnabled(false);
    setWindowTitle(InitialCaption);
    ui->StatusBar1->SetSimplePanel(true);
    SetStatusText(GetTranslation(1));
    Archiver1.SetFileName({});
    UpdateCommandStates();
    AddRecentArchive(std::exchange(LastClosedName, QString()));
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
    ArchiveDamaged = false;
    ClearList();
    ResetTree();
}

// ---- Per-entry decisions: the component asks by entry first, then by index, on one answer.

void TMain::Archiver1ExtractFile(const TFileEntry& entry, bool& accept) {
    // A drag's copies are chosen by index.
    if (Dragging) return;
    if (windows_.Extract && windows_.Extract->Files() == TExtractFiles::efMatching)
        accept = EntryMatchesMask(windows_.Extract->Mask(), entry.Name);
}

void TMain::Archiver1ExtractFileByIndex(int index, bool& accept) {
    if (Dragging)
        accept = DragPass.contains(index);
    else if (windows_.Extract && windows_.Extract->Files() == TExtractFiles::efSelected)
        accept = IsSelectedIndex(index);
}

void TMain::Archiver1FileExtracted(const TFileEntry& entry, const std::string& destPath) {
    if (Dragging)
        DragCopies.insert(QString::fromStdString(entry.Name),
                          QString::fromStdString(destPath) + FileNamePart(entry.Name));
}

void TMain::Archiver1AddFile(TFileEntry& entry, bool& accept) {
    if (FilterOnAdd) {
        accept = FilterAccepts(QString::fromStdString(entry.Name));
        if (!accept) FilteredOut << EntryMemberName(entry.Name);
    }
    if (accept && AddToCurrentFolder && !ui->tvDirectory->isHidden() &&
        ExtractFileDrive(entry.Name).empty())
        entry.Name = CurrentFolderPath().toStdString() + entry.Name;
}

void TMain::Archiver1DeleteFile(const TFileEntry& entry, bool& accept) {
    if (windows_.Delete && windows_.Delete->Files() == TDeleteFiles::dfMatching)
        accept = EntryMatchesMask(windows_.Delete->Mask(), entry.Name);
}

void TMain::Archiver1DeleteFileByIndex(int index, bool& accept) {
    if (windows_.Delete && windows_.Delete->Files() == TDeleteFiles::dfSelected)
        accept = IsSelectedIndex(index);
}

// A blank line of the filters window is no mask: it would match every file.
QStringList TMain::ActiveFilterMasks() const {
    QStringList masks;
    for (const QString& mask : FilterMasks)
        if (!mask.trimmed().isEmpty()) masks << mask;
    return masks;
}

bool TMain::FilterAccepts(const QString& name) const {
    const QStringList masks = ActiveFilterMasks();
    if (masks.isEmpty()) return true;
    const std::string stored = name.toStdString();
    const bool found = std::any_of(masks.cbegin(), masks.cend(), [&](const QString& mask) {
        return EntryMatchesMask(mask, stored);
    });
    return FilterKind == 0 ? found : !found;
}

QString TMain::ActiveFiltersText() const {
    const QStringList masks = ActiveFilterMasks();
    if (!FilterOnAdd || masks.isEmpty()) return {};
    return FormatText(GetTranslation(FilterKind == 0 ? kFiltersRequire : kFiltersExclude),
                      {masks.join(QStringLiteral(", "))});
}

void TMain::RememberArchiveStamp() {
    struct stat status {};
    ReadStamp = Archiver1.Active() && ::stat(Archiver1.FileName().c_str(), &status) == 0
                    ? TFileStamp::Of(status)
                    : TFileStamp{};
}
