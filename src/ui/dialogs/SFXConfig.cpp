#include "ui/dialogs/SFXConfig.h"
#include "ui_SFXConfig.h"

#include "sfx/TagInfo.h"
#include "ui/dialogs/DialogFrame.h"
#include "ui/dialogs/HelpOnSFX.h"
#include "ui/dialogs/SFXComments.h"

#include <QShowEvent>

namespace {

// The record holds single-byte characters.
QString FromRecord(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Cuts before converting: Latin-1 takes one byte per character, so a limit in characters is also
// the limit in bytes.
std::string ToRecord(const QString& text, int maxLength) {
    return text.left(maxLength).toLatin1().toStdString();
}

// The value 1 stands for a text before, 2 for one after: both give 3, neither gives 0.
std::uint8_t CommentKindOf(const TSFXComments* comments) {
    if (!comments) return 0;
    const bool before = !comments->BeforeText().isEmpty();
    const bool after = !comments->AfterText().isEmpty();
    return static_cast<std::uint8_t>((before ? 1 : 0) | (after ? 2 : 0));
}

} // namespace

TSFXConfig::TSFXConfig(QWidget* parent)
    : TTranslatableForm<QDialog>(parent), ui(std::make_unique<Ui::SFXConfig>()) {
    ui->setupUi(this);
    SetUpDialog(this);
    ui->edCommandLine->setMaxLength(kMaxCommandLine);
    ui->edCaption->setMaxLength(kMaxCaption);
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnHelp, &QPushButton::clicked, this, [this] {
        if (keywordHelp_) keywordHelp_->exec();
    });
    connect(ui->Button1, &QPushButton::clicked, this, [this] {
        if (comments_) comments_->exec();
    });
}

TSFXConfig::~TSFXConfig() = default;

void TSFXConfig::SetCompanions(TSFXComments* comments, THelpOnSFX* keywordHelp) {
    comments_ = comments;
    keywordHelp_ = keywordHelp;
}

// The language list keeps its names: its order is the self-extractor's own numbering.
void TSFXConfig::LanguageChanged() {
    RefillItems(ui->cbOverwriteMode, 1810);
}

void TSFXConfig::showEvent(QShowEvent* event) {
    TTranslatableForm<QDialog>::showEvent(event);
    if (event->spontaneous()) return;
    LoadSettings();
    CenterOnScreen(this);
}

void TSFXConfig::done(int result) {
    // Stored before the base class ends the dialog, so that the record is complete when exec
    // returns.
    if (result == QDialog::Accepted) StoreSettings();
    TTranslatableForm<QDialog>::done(result);
}

void TSFXConfig::LoadSettings() {
    if (!settings_) return;
    const TTagInfo& info = *settings_;
    ui->cbExecFile->setChecked(info.ExecuteFile);
    ui->cbSelectFilesToExtract->setChecked(info.UserChooseFiles);
    ui->cbSelectOverwriteMode->setChecked(info.UserChooseOverwrite);
    ui->cbDontRun->setChecked(info.UserAllowNotRun);
    ui->cbOverwriteMode->setCurrentIndex(info.OverwriteMode);
    const QString commandLine = FromRecord(info.CommandLine);
    const qsizetype separator = commandLine.indexOf(QLatin1Char(kArgumentSeparator));
    // Splits at the first separator: "a.exe|/s|x" becomes "a.exe" and "/s|x". Without one, indexOf
    // gives -1, for which left returns the whole text.
    ui->edCommandLine->setText(commandLine.left(separator));
    ui->edArgs->setText(separator < 0 ? QString() : commandLine.mid(separator + 1));
    ui->edCaption->setText(FromRecord(info.Caption));
    ui->edExtractPath->setText(FromRecord(info.DefaultPath));
    ui->cbLanguage->setCurrentIndex(info.SFXLanguage);
}

void TSFXConfig::StoreSettings() {
    if (!settings_) return;
    TTagInfo& info = *settings_;
    info.ExecuteFile = ui->cbExecFile->isChecked();
    info.UserChooseFiles = ui->cbSelectFilesToExtract->isChecked();
    info.UserChooseOverwrite = ui->cbSelectOverwriteMode->isChecked();
    info.UserAllowNotRun = ui->cbDontRun->isChecked();
    // An empty selection has index -1, which would become 255 in the byte; it is stored as 0
    // instead.
    info.OverwriteMode =
        static_cast<std::uint8_t>(std::max(0, ui->cbOverwriteMode->currentIndex()));
    // The program part is cut first, so arguments behind a full-length program are lost.
    QString commandLine = ui->edCommandLine->text().left(kMaxCommandLine);
    if (!ui->edArgs->text().isEmpty())
        commandLine += QLatin1Char(kArgumentSeparator) + ui->edArgs->text();
    // The second cut counts the separator too: a program of 78 characters leaves room for one
    // character of arguments.
    info.CommandLine = ToRecord(commandLine, kMaxCommandLine);
    info.Caption = ToRecord(ui->edCaption->text(), kMaxCaption);
    info.DefaultPath = ToRecord(ui->edExtractPath->text(), kMaxDefaultPath);
    info.SFXLanguage = static_cast<std::uint8_t>(std::max(0, ui->cbLanguage->currentIndex()));
    // Taken anew at each OK, so texts changed through the comments button count as well.
    info.CommentKind = CommentKindOf(comments_);
}
