#include "ui/dialogs/Extract.h"

#include "ui_Extract.h"

#include "engine/Prompt.h"
#include "ui/dialogs/DialogFrame.h"
#include "ui/dialogs/FileChoice.h"

TExtract::TExtract(QWidget* parent)
    : TTranslatableForm(parent), ui(std::make_unique<Ui::Extract>()) {
    ui->setupUi(this);
    SetUpDialog(this);
    SetUpFileChoice(ui->rgFiles, ui->edFiles);
    // The field follows the folder list, never the other way round: typed text stays
    // until "->" moves the list to it.
    ui->edExtractPath->setText(ui->Folders->Directory());
    connect(ui->Folders, &TFolderSelection::DirectoryChanged, ui->edExtractPath,
            &QLineEdit::setText);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TExtract::SpeedButton1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TExtract::~TExtract() = default;

void TExtract::SetRestoreAction(TRestoreAction action) {
    FRestoreAction = action;
    ui->cbRestore->setCurrentIndex(static_cast<int>(action));
}

TRestoreAction TExtract::RestoreAction() const {
    const int index = ui->cbRestore->currentIndex();
    // After LanguageChanged the index is -1 and the last action passed to SetRestoreAction counts;
    // a choice made by hand is not stored there.
    return index < 0 ? FRestoreAction : static_cast<TRestoreAction>(index);
}

void TExtract::SetRestorePath(bool restore) {
    ui->cbRestorePath->setChecked(restore);
}

bool TExtract::RestorePath() const {
    return ui->cbRestorePath->isChecked();
}

void TExtract::SetFiles(TExtractFiles files) {
    // The enum value doubles as the button id given by SetUpFileChoice: efMatching is 2, the same
    // as kMaskItem.
    ui->rgFiles->button(static_cast<int>(files))->setChecked(true);
}

TExtractFiles TExtract::Files() const {
    return static_cast<TExtractFiles>(ui->rgFiles->checkedId());
}

QString TExtract::Mask() const {
    return ui->edFiles->text();
}

QString TExtract::ExtractPath() const {
    return ui->edExtractPath->text();
}

void TExtract::done(int result) {
    const auto warn = [](const QString& message) {
        ShowMessageBox(message.toStdString(), TMsgKind::mkWarning, {TMsgButton::mbOK});
    };
    if (result == Accepted && !MaskAccepted(ui->rgFiles, ui->edFiles, warn)) return;
    TTranslatableForm::done(result);
}

void TExtract::showEvent(QShowEvent* event) {
    TTranslatableForm::showEvent(event);
    CenterOnScreen(this);
}

void TExtract::LanguageChanged() {
    RefillItems(ui->rgFiles, 1403);
    RefillItems(ui->cbRestore, 1405);
    ui->cbRestore->setCurrentIndex(-1);
}

void TExtract::SpeedButton1Click() {
    // A path that is no existing folder changes neither the tree nor the field.
    ui->Folders->SetDirectory(ui->edExtractPath->text());
}
