#include "ui/dialogs/Information.h"
#include "ui_Information.h"

#include "engine/StoredNames.h"
#include "i18n/TranslationTable.h"
#include "ui/dialogs/DialogFrame.h"

#include <QFileInfo>
#include <QLocale>
#include <QShowEvent>

namespace {

constexpr int kNotAvailable = 729;

} // namespace

TInformation::TInformation(QWidget* parent)
    : TTranslatableForm<QDialog>(parent), ui(std::make_unique<Ui::Information>()) {
    ui->setupUi(this);
    SetUpDialog(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    for (QCheckBox* box :
         {ui->cbEncrypted, ui->cbCompressed, ui->cbSolid, ui->cbReadOnly, ui->cbFinalSegment})
        connect(box, &QCheckBox::clicked, this, &TInformation::ShowAttributes);
}

TInformation::~TInformation() = default;

void TInformation::ShowArchive(const TArchiveHeader& header, const TArchiveFacts& facts) {
    flags_ = header.ArchiveFlags;
    readAsSolid_ = facts.ReadAsSolid;
    const QFileInfo file(facts.FileName);
    // absolutePath() is the folder without the file name, which has its own label.
    ui->lPath->setText(
        QString::fromStdString(ShortenFileName(file.absolutePath().toStdString(), kMaxPathLength)));
    ui->lName->setText(file.fileName());
    ui->lFiles->setText(QString::number(facts.EntryCount));
    if (facts.ReadAsSolid) {
        // A solid archive is read as one stream: its file says nothing about the entries.
        const QString notAvailable = GetTranslation(kNotAvailable);
        ui->lSize->setText(notAvailable);
        ui->lCompression->setText(notAvailable);
        ui->lDate->setText(notAvailable);
    } else {
        ui->lSize->setText(QLocale().toString(facts.FileSize));
        ui->lCompression->setText(QString::number(facts.CompressionRatio) + QLatin1Char('%'));
        ui->lDate->setText(QLocale().toString(facts.Date, QLocale::ShortFormat));
        // A solid archive skips this and leaves any older number in the label, which is hidden
        // below in that case.
        ui->lSegNum->setText(QStringLiteral("#%1").arg(header.Segment));
    }
    ui->lFormat->setText(facts.Format);
    ui->lCipher->setText(facts.Cipher);
    ui->lKdf->setText(facts.KeyDerivation);
    const bool showSegment = !facts.ReadAsSolid && facts.Segmented;
    ui->Label8->setVisible(showSegment);
    ui->lSegNum->setVisible(showSegment);
    ShowAttributes();
}

void TInformation::showEvent(QShowEvent* event) {
    TTranslatableForm<QDialog>::showEvent(event);
    if (!event->spontaneous()) CenterOnScreen(this);
}

void TInformation::ShowAttributes() {
    const auto has = [this](std::uint8_t flag) { return (flags_ & flag) != 0; };
    ui->cbEncrypted->setChecked(has(afCrypted));
    ui->cbCompressed->setChecked(has(afCompressed));
    // An archive read as one stream shows as solid even when its header lacks the flag.
    ui->cbSolid->setChecked(has(afSolid) || readAsSolid_);
    ui->cbReadOnly->setChecked(has(afReadOnly));
    ui->cbFinalSegment->setChecked(has(afFinalSegment));
}
