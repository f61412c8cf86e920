// The busy guard of the commands, the window title for the open archive, and which
// commands are enabled.
#include "ui/main/MainWindow.h"

#include "engine/StoredNames.h"
#include "i18n/TranslationTable.h"
#include "ui/main/ProgramValues.h"
#include "ui/main/StatusBar.h"
#include "ui_MainWindow.h"

// Tells the user why a command can't run now and returns true, so the caller should stop there.
// The archive's own work is asked about first: when an external program runs as well, text 738 is
// shown and not 739.
bool TMain::RefuseWhenBusy() {
    int reason = 0;
    if (Archiver1.IsBusy())
        reason = 738;
    else if (ExternalProgramRunning)
        reason = 739;
    if (reason == 0) return false;
    ShowMessageBox(GetTranslation(reason).toStdString(), TMsgKind::mkInformation,
                   {TMsgButton::mbOK});
    return true;
}

void TMain::SetArchiveCommandsEnabled(bool enabled) {
    for (QAction* item :
         {ui->Resetarchive1, ui->Deletearchive1, ui->Closearchive1, ui->Information1, ui->Rename1})
        item->setEnabled(enabled);
}

void TMain::UpdateTitle() {
    const TArchiveNameParts parts = SplitArchiveName(Archiver1.FileName());
    setWindowTitle(InitialCaption + QStringLiteral(" - ") +
                   QString::fromStdString(parts.BaseName + parts.Extension));
    // These five commands only need an archive to be open. UpdateCommandStates below doesn't touch
    // them, so they are switched on here.
    SetArchiveCommandsEnabled(true);
    ui->StatusBar1->SetSimplePanel(false);
    UpdateCommandStates();
}

// Works out each state afresh from the archive, so it must be called again whenever the archive
// opens, closes, or gains or loses its last entry.
void TMain::UpdateCommandStates() {
    const bool open = Archiver1.Active();
    const bool entries = open && !Archiver1.IsEmpty();
    ui->tbAdd->setEnabled(open);
    ui->Add1->setEnabled(open);
    for (QWidget* button : {ui->tbExtract, ui->tbDelete, ui->tbView})
        button->setEnabled(entries);
    for (QAction* item : {ui->Extract1, ui->Delete1, ui->View1, OpenWith1, ui->Selectall1,
                          ui->Selectnone1, ui->Invertselection1, ui->Selectall2, ui->Selectnone2,
                          ui->InvertSelection2, ui->Checkintegrity1})
        item->setEnabled(entries);
    // Needs an open archive that is neither segmented nor an executable already.
    ui->MakeEXEfile1->setEnabled(open && !Archiver1.IsSegmented() &&
                                 !IsExeFile(Archiver1.FileName()));
    // Unlike the commands above, this one needs an open archive without entries.
    ui->SetArchiveComment1->setEnabled(open && Archiver1.IsEmpty());
}
