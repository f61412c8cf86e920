// The archive commands of the menus and the tool bar, and the recently closed archives at
// the end of the File menu.
#include "ui/main/MainWindow.h"

#include "engine/Prompt.h"
#include "engine/StoredNames.h"
#include "i18n/Accelerators.h"
#include "i18n/TranslationTable.h"
#include "platform/Exceptions.h"
#include "sfx/SFXGenerator.h"
#include "ui/dialogs/Add.h"
#include "ui/dialogs/AddOptions.h"
#include "ui/dialogs/Delete.h"
#include "ui/dialogs/Extract.h"
#include "ui/dialogs/SFXComments.h"
#include "ui/main/EntryMask.h"
#include "ui/main/ErrorReport.h"
#include "ui/main/FileListModel.h"
#include "ui/main/UiText.h"
#include "ui_MainWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTextEdit>

namespace {

// AddRecentArchive enforces this after inserting, so the sixth closed archive pushes out the
// oldest one.
constexpr int kMaxRecentArchives = 5;
// Held without the dot: setDefaultSuffix takes it that way, and Newarchive1Click puts the dot in
// itself.
const QString kArchiveExtension = QStringLiteral("zyk");
// "All files|*": the second filter of the open and save dialogs.
constexpr int kAllFilesFilter = 2305;
// The outcome of an integrity check: "%d file(s) checked, no error" or "%d error(s)".
constexpr int kIntegrityGood = 2306;
constexpr int kIntegrityBad = 2307;
// Deleting entries: "No entry matches %s: nothing is deleted.", "No entry is selected: ...",
// "Delete %d entry(ies) from the archive? ...".
constexpr int kNothingMatches = 2406;
constexpr int kNothingSelected = 2407;
constexpr int kConfirmDelete = 2408;

QString ToQ(const std::string& text) {
    return QString::fromStdString(text);
}

// Every question asked this way destroys something on Yes: No is the default answer.
bool Confirm(const QString& text) {
    // Any result other than idYes counts as a refusal, so a caller goes on only after an explicit
    // Yes.
    return ShowMessageBox(text.toStdString(), TMsgKind::mkConfirmation,
                          {TMsgButton::mbYes, TMsgButton::mbNo}) == idYes;
}

bool Confirm(int textId) {
    return Confirm(GetTranslation(textId));
}

// The memo is found by its object name, which must therefore match the one in the form; when
// nothing is found the text is empty instead of the call failing.
QString MemoText(const QWidget& window, const char* name) {
    const QTextEdit* memo = window.findChild<QTextEdit*>(QString::fromLatin1(name));
    return memo ? memo->toPlainText() : QString();
}

} // namespace

// A menu item and its tool button share one handler, so both run the same checks. Commands can
// arrive in the middle of an operation, because Archiver1FileProgress lets window events through;
// that is why most handlers begin with RefuseWhenBusy.
void TMain::ConnectCommands() {
    Bind(ui->Newarchive1, &TMain::Newarchive1Click);
    Bind(ui->ToolButton1, &TMain::Newarchive1Click);
    Bind(ui->Openarchive1, &TMain::Openarchive1Click);
    Bind(ui->ToolButton2, &TMain::Openarchive1Click);
    Bind(ui->Closearchive1, &TMain::Closearchive1Click);
    Bind(ui->Rename1, &TMain::Rename1Click);
    Bind(ui->Resetarchive1, &TMain::Resetarchive1Click);
    Bind(ui->Deletearchive1, &TMain::Deletearchive1Click);
    Bind(ui->Add1, &TMain::Add1Click);
    Bind(ui->tbAdd, &TMain::Add1Click);
    Bind(ui->Extract1, &TMain::Extract1Click);
    Bind(ui->tbExtract, &TMain::Extract1Click);
    Bind(ui->Delete1, &TMain::Delete1Click);
    Bind(ui->tbDelete, &TMain::Delete1Click);
    Bind(ui->Checkintegrity1, &TMain::Checkintegrity1Click);
    Bind(ui->btnAbort, &TMain::btnAbortClick);
    // The items of this menu get their state when it is about to open, so it need not be updated
    // with every change of the selection.
    connect(ui->Action1, &QMenu::aboutToShow, this, &TMain::Action1Click);
}

int TMain::ExecDialog(QDialog& dialog) {
    return dialog.exec();
}

// An empty result means the user cancelled, and callers must stop on it. The dialog starts in
// LastArchiveFolder but does not change it; the callers store the folder once they have a name.
QString TMain::AskArchiveName(TArchiveNameDialog purpose) {
    const bool saving = purpose == TArchiveNameDialog::New;
    const int titleId = saving ? 714 : purpose == TArchiveNameDialog::Open ? 713 : 715;
    QFileDialog dialog(this, WithoutAccelerators(GetTranslation(titleId)), LastArchiveFolder);
    // Both translations are joined by "|" into one filter list. FileDialogFilters turns it into a
    // single text separated by ";;", while setNameFilters wants one string per filter, hence the
    // split.
    dialog.setNameFilters(FileDialogFilters(GetTranslation(saving ? 712 : 711) + u'|' +
                                            GetTranslation(kAllFilesFilter))
                              .split(QStringLiteral(";;")));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(kArchiveExtension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void TMain::OpenArchiveFile(const QString& name, bool singleSegment) {
    if (RefuseWhenBusy()) return;
    // Checked before anything is closed, so a missing file leaves the current archive open.
    if (!QFileInfo::exists(name)) {
        ShowMessageBox(FormatText(GetTranslation(814), {name}).toStdString(), TMsgKind::mkWarning,
                       {TMsgButton::mbOK});
        return;
    }
    RunReportingErrors([&] {
        // Closing has to come before the new name is set: Archiver1BeforeClose takes the old name
        // for the recent list, and Archiver1AfterClose then clears the file name, which would wipe
        // a name set earlier.
        Archiver1.Close();
        // Written on every opening, also when false, so that one single-segment opening does not
        // affect the next.
        Archiver1.SetOptions(Archiver1.Options().Set(TOption::oOpenSingleSegment, singleSegment));
        Archiver1.SetFileName(name.toStdString());
        Archiver1.Open();
    });
}

void TMain::Newarchive1Click() {
    if (RefuseWhenBusy()) return;
    QString name = AskArchiveName(TArchiveNameDialog::New);
    if (name.isEmpty()) return;
    // A name typed without an extension gets the archives' own, as the dialog proposes.
    if (QFileInfo(name).suffix().isEmpty()) name += u'.' + kArchiveExtension;
    LastArchiveFolder = QFileInfo(name).absolutePath();
    // With SFX code the archive is a program, so only the last extension is exchanged:
    // "data.v2.zyk" becomes "data.v2.exe".
    if (Archiver1.Options().Contains(TOption::oWriteSFXCode)) {
        const QFileInfo info(name);
        name = info.dir().filePath(info.completeBaseName() + QStringLiteral(".exe"));
    }
    RunReportingErrors([&] {
        // This tests the final name, after the extension has been settled, and before Close, so a
        // refused name leaves the current archive open. Throwing inside the lambda lets
        // RunReportingErrors show the message.
        if (QFileInfo::exists(name))
            throw Exception(FormatText(GetTranslation(720), {name}).toStdString());
        Archiver1.Close();
        Archiver1.SetFileName(name.toStdString());
        Archiver1.Open();
        // Comes after Open because it asks whether the archive now open is empty and has an .exe
        // name.
        SetSFXStartComment();
    });
}

// A new self-extracting archive starts with the comments of the SFX comments window.
void TMain::SetSFXStartComment() {
    if (!Archiver1.IsEmpty() || !IsExeFile(Archiver1.FileName()) ||
        SFXGenerator1->TagInfo.CommentKind == 0 || windows_.SFXComments == nullptr)
        return;
    const QWidget& comments = *windows_.SFXComments;
    // The markers are written even around empty memos. "Hello" before and "Bye" after give
    // "<SFXStartComment>Hello<SFXEndComment>Bye<SFXCommentEnd>".
    const QString comment = QStringLiteral("<SFXStartComment>") + MemoText(comments, "mmBefore") +
                            QStringLiteral("<SFXEndComment>") + MemoText(comments, "mmAfter") +
                            QStringLiteral("<SFXCommentEnd>");
    Archiver1.SetArchiveComment(comment.toStdString());
}

void TMain::Openarchive1Click() {
    if (RefuseWhenBusy()) return;
    const QString name = AskArchiveName(TArchiveNameDialog::Open);
    if (name.isEmpty()) return;
    LastArchiveFolder = QFileInfo(name).absolutePath();
    // Choosing the archive that is already open does nothing. The Active test matters when the
    // name is set but the archive is not open: then it is opened after all.
    if (name.toStdString() != Archiver1.FileName() || !Archiver1.Active()) OpenArchiveFile(name);
}

void TMain::Closearchive1Click() {
    if (RefuseWhenBusy()) return;
    RunReportingErrors([this] { Archiver1.Close(); });
}

void TMain::Rename1Click() {
    if (RefuseWhenBusy()) return;
    // A copy for the prompt to edit, so cancelling leaves the component's name alone. The error
    // message below shows the name as typed, not the old one.
    std::string name = Archiver1.FileName();
    if (!QueryString(Archiver1.Messages().SystemMessage, GetTranslation(730).toStdString(), name))
        return;
    if (Archiver1.RenameArchive(name))
        UpdateTitle();
    else
        ShowMessageBox(FormatText(GetTranslation(731), {ToQ(name)}).toStdString(),
                       TMsgKind::mkError, {TMsgButton::mbOK});
}

void TMain::Resetarchive1Click() {
    // The busy test stands first, so the user is not asked to confirm something that would then be
    // refused.
    if (RefuseWhenBusy() || !Confirm(721)) return;
    RunReportingErrors([this] { Archiver1.ResetArchive(); });
}

void TMain::Deletearchive1Click() {
    if (RefuseWhenBusy() || !Confirm(722)) return;
    RunReportingErrors([this] { Archiver1.DeleteArchive(); });
}

// The add options as the add dialogs show them, from the component and the window.
void TMain::LoadAddOptions(TAddOptions& controls) const {
    using enum TOption;
    const TOptions options = Archiver1.Options();
    // The first group holds the choices to show, the second the circumstances they depend on. The
    // values go by position, so their order must follow what Load expects. isHidden() asks for the
    // tree's own state; isVisible() would also be false while the main window is not shown.
    controls.Load({options.Contains(oRecurseFolders), options.Contains(oIncludeStartingDirectory),
                   options.Contains(oStoreEmptyFolders), options.Contains(oEncryptFiles),
                   Archiver1.PathStorage(), Archiver1.CompressionLevel(), AddToCurrentFolder,
                   FilterOnAdd},
                  {!Archiver1.Header.Has(afCrypted), Archiver1.Header.Has(afCompressed),
                   !ui->tvDirectory->isHidden(), AddFormat()});
    controls.ShowActiveFilters(ActiveFiltersText());
}

// An open archive keeps the format it was created in, even while empty (unless what is
// added makes it format 2 by itself); the configured format is that of the archive an add
// creates.
int TMain::AddFormat() const {
    return Archiver1.Active() ? Archiver1.Header.Version : Archiver1.ArchiveFormat();
}

// Takes the add dialog's choices; the mask becomes the component's Filter when it holds "*".
void TMain::TakeAddOptions(const TAddOptions& controls, const QString& mask) {
    using enum TOption;
    const TAddSettings settings = controls.Settings();
    AddToCurrentFolder = settings.AddToCurrentFolder;
    // Builds on the current options and replaces just these four, so others such as oRestorePath
    // and oWriteSFXCode keep their values.
    Archiver1.SetOptions(Archiver1.Options()
                             .Set(oRecurseFolders, settings.RecurseFolders)
                             .Set(oIncludeStartingDirectory, settings.IncludeStartingDirectory)
                             .Set(oStoreEmptyFolders, settings.StoreEmptyFolders)
                             .Set(oEncryptFiles, settings.EncryptFiles));
    Archiver1.SetPathStorage(settings.PathStorage);
    Archiver1.SetCompressionLevel(settings.CompressionLevel);
    FilterOnAdd = settings.FilterOnAdd;
    // For a plain file name the filter goes back to "*.*"; otherwise a mask from an earlier add,
    // such as "*.txt", would stay in force.
    Archiver1.SetFilter(mask.contains(u'*') ? mask.toStdString() : std::string("*.*"));
}

void TMain::Add1Click() {
    if (RefuseWhenBusy()) return;
    TAdd& dialog = *windows_.Add;
    LoadAddOptions(dialog.Options());
    const int result = ExecDialog(dialog);
    // Both Accepted and idYes go on. Any other result returns before TakeAddOptions, so a
    // cancelled dialog changes no setting.
    if (result != QDialog::Accepted && result != idYes) return;
    const QString name = dialog.Name();
    const bool wildcard = name.contains(u'*');
    // Has to precede the adding: AddDirectory gets only the folder, and the mask reaches the
    // component through the Filter set here. The choices stay in force even if the adding fails.
    TakeAddOptions(dialog.Options(), name);
    const std::string folder = dialog.Directory().toStdString();
    RunReportingErrors([&] {
        if (wildcard)
            Archiver1.AddDirectory(folder);
        else
            Archiver1.AddFile(AddBackslash(folder) + name.toStdString());
    });
}

void TMain::Extract1Click() {
    if (RefuseWhenBusy() || Archiver1.IsEmpty()) return;
    TExtract& dialog = *windows_.Extract;
    dialog.SetRestoreAction(Archiver1.RestoreAction());
    dialog.SetRestorePath(Archiver1.Options().Contains(TOption::oRestorePath));
    const bool selection = ui->lbFiles->selectionModel()->hasSelection();
    // Only a proposal that follows the selection; the code below goes by what the dialog holds
    // once it is accepted.
    dialog.SetFiles(selection ? TExtractFiles::efSelected : TExtractFiles::efAll);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    Archiver1.SetRestoreAction(dialog.RestoreAction());
    Archiver1.SetOptions(Archiver1.Options().Set(TOption::oRestorePath, dialog.RestorePath()));
    const QString path = dialog.ExtractPath();
    RunReportingErrors([&] {
        if (dialog.Files() == TExtractFiles::efSelected) ReReadIfChanged();
        // Only an empty folder text is reported here; the component reports the rest.
        if (path.isEmpty()) throw Exception("Cannot create the folder \"\"");
        // Creates missing parent folders as well, and an existing folder is fine.
        QDir().mkpath(path);
        Archiver1.SetExtractPath(path.toStdString());
        // This covers more than "all": for efMatching, Archiver1ExtractFile applies the dialog's
        // mask to each entry while ExtractFiles runs.
        if (dialog.Files() != TExtractFiles::efSelected)
            Archiver1.ExtractFiles();
        else
            ExtractSelected();
    });
}

// One selected entry is read directly; several through the index decision.
void TMain::ExtractSelected() {
    const QModelIndexList rows = ui->lbFiles->selectionModel()->selectedRows();
    const QModelIndex focused = ui->lbFiles->currentIndex();
    if (rows.size() != 1 || !focused.isValid()) {
        // Must happen before the extraction, during which Archiver1ExtractFileByIndex asks
        // IsSelectedIndex about each index.
        CaptureSelection();
        Archiver1.ExtractFiles();
        return;
    }
    const TFileEntry& entry = Files->EntryAt(focused.row()).FileEntry;
    Archiver1.ExtractEntry(entry.Segment, entry.Offset, entry.CompressedSize);
}

// Nothing selected proposes a mask, never the whole archive; whatever is chosen, the user
// sees how many entries go and says yes first.
void TMain::Delete1Click() {
    if (RefuseWhenBusy() || Archiver1.IsEmpty()) return;
    TDelete& dialog = *windows_.Delete;
    dialog.SetFiles(ui->lbFiles->selectionModel()->hasSelection() ? TDeleteFiles::dfSelected
                                                                  : TDeleteFiles::dfMatching);
    // The dialog object outlives its showing. EntriesToDelete and the delete handlers read the
    // choice and the mask from it afterwards, so it must not be reset before the delete is done.
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    RunReportingErrors([&] {
        const int count = EntriesToDelete();
        if (count == 0) {
            ShowMessageBox((dialog.Files() == TDeleteFiles::dfMatching
                                ? FormatText(GetTranslation(kNothingMatches), {dialog.Mask()})
                                : GetTranslation(kNothingSelected))
                               .toStdString(),
                           TMsgKind::mkInformation, {TMsgButton::mbOK});
            return;
        }
        // The count comes from a dry run over the directory: if "*.txt" matches 3 of 10 entries,
        // the question names 3.
        if (!Confirm(FormatText(GetTranslation(kConfirmDelete), {count}))) return;
        // The whole archive goes through ResetArchive, like the menu command. The other choices
        // use DeleteFiles, where Archiver1DeleteFile and Archiver1DeleteFileByIndex decide per
        // entry.
        if (dialog.Files() == TDeleteFiles::dfEntireArchive)
            Archiver1.ResetArchive();
        else
            Archiver1.DeleteFiles();
    });
}

// As the per-entry decisions of the delete will take them.
int TMain::EntriesToDelete() {
    // Comes before capturing the selection and counting, so that both refer to the entries as last
    // read.
    ReReadIfChanged();
    CaptureSelection();
    const TDelete& dialog = *windows_.Delete;
    int count = 0;
    for (int i = 0; i < Archiver1.FileCount(); ++i) {
        // These tests mirror Archiver1DeleteFile (mask) and Archiver1DeleteFileByIndex
        // (selection). Change them together, or the number the user confirms will differ from what
        // is deleted.
        switch (dialog.Files()) {
        case TDeleteFiles::dfEntireArchive:
            ++count;
            break;
        case TDeleteFiles::dfSelected:
            count += IsSelectedIndex(i) ? 1 : 0;
            break;
        case TDeleteFiles::dfMatching:
            // A match adds true, which counts as 1, and a miss adds 0.
            count += EntryMatchesMask(dialog.Mask(), Archiver1.FileEntries(i).FileEntry.Name);
            break;
        }
    }
    return count;
}

// The component refuses by itself while it is busy. The outcome stays in the status bar;
// the damaged entries are in the output log.
void TMain::Checkintegrity1Click() {
    // When the check did not run through, the status text is left as it is instead of announcing a
    // result.
    if (!RunReportingErrors([this] { Archiver1.CheckIntegrity(); })) return;
    // Archiver1StartOperation sets OperationProblems to zero and Archiver1Problem counts it up, so
    // it belongs to this check alone. The text replaces the one Archiver1FinishOperation has just
    // set: 12 entries without a problem give "12 checked", 3 problems give "3 errors".
    SetStatusText(OperationProblems == 0
                      ? FormatText(GetTranslation(kIntegrityGood), {Archiver1.FileCount()})
                      : FormatText(GetTranslation(kIntegrityBad), {OperationProblems}));
}

void TMain::Action1Click() {
    // Both commands work on a single entry, so no selection disables them just as several rows do.
    const bool one = ui->lbFiles->selectionModel()->selectedRows().size() == 1;
    ui->View1->setEnabled(one);
    OpenWith1->setEnabled(one);
}

void TMain::btnAbortClick() {
    // Has no busy test, since it is meant for a running operation; the click gets through when
    // Archiver1FileProgress processes events.
    Archiver1.RequestAbort();
}

// ---- Recently closed archives: items after RecentSeparator, newest first.

void TMain::AddRecentArchive(const QString& name) {
    if (name.isEmpty()) return;
    // Created with the first recent item. Everything behind the separator is taken for a recent
    // archive, so no other item may be added at the end of this menu.
    if (RecentSeparator == nullptr) RecentSeparator = ui->File1->addSeparator();
    const QList<QAction*> items = ui->File1->actions();
    // With the separator at index 9 the newest item is at 10. If nothing follows the separator,
    // newest is null and insertAction appends.
    const qsizetype at = items.indexOf(RecentSeparator) + 1;
    QAction* newest = at < items.size() ? items.at(at) : nullptr;
    // The text is a menu text, where "&" marks a letter: the path itself rides along.
    QAction* item = ui->File1->addAction(EscapedAccelerators(name));
    // RemoveRecentArchive and RecentArchiveClick read the path back from here, never from the
    // text.
    item->setData(name);
    // addAction has already put the item at the end of the menu; inserting it again moves it ahead
    // of the former newest one.
    ui->File1->insertAction(newest, item);
    connect(item, &QAction::triggered, this, [this, item] { RecentArchiveClick(item); });
    const QList<QAction*> now = ui->File1->actions();
    // Counts the items behind the separator: 16 actions with the separator at 9 make 6, one too
    // many. Each call adds one item, so removing one is enough.
    if (now.size() - now.indexOf(RecentSeparator) - 1 > kMaxRecentArchives) {
        QAction* last = now.last();
        ui->File1->removeAction(last);
        last->deleteLater();
    }
}

void TMain::RemoveRecentArchive(const QString& name) {
    if (RecentSeparator == nullptr) return;
    const QList<QAction*> items = ui->File1->actions();
    for (qsizetype i = items.indexOf(RecentSeparator) + 1; i < items.size(); ++i) {
        // Compares the complete path exactly. The loop runs over a copy of the action list, so
        // taking an action out of the menu does not disturb it.
        if (items.at(i)->data().toString() != name) continue;
        ui->File1->removeAction(items.at(i));
        items.at(i)->deleteLater();
        break;
    }
    DropLastRecentSeparator();
}

void TMain::DropLastRecentSeparator() {
    // The separator being last means that no recent archive is left behind it.
    if (RecentSeparator == nullptr || ui->File1->actions().last() != RecentSeparator) return;
    ui->File1->removeAction(RecentSeparator);
    RecentSeparator->deleteLater();
    // Tells AddRecentArchive to create a new separator next time instead of using the one about to
    // be deleted.
    RecentSeparator = nullptr;
}

void TMain::RecentArchiveClick(QAction* item) {
    // Copied first, because the item that holds the path is given up below.
    const QString name = item->data().toString();
    ui->File1->removeAction(item);
    // Deletion is deferred because this runs inside the item's own triggered signal, and deleting
    // the sender at once would pull it away under the call.
    item->deleteLater();
    DropLastRecentSeparator();
    // Comes last because opening closes the current archive, which adds that one to the same menu.
    // If the file no longer exists, the user is warned and the entry stays gone.
    OpenArchiveFile(name);
}
