#include "ui/dialogs/AddOptions.h"

#include "ui_AddOptions.h"

#include "engine/ArchiveTypes.h"
#include "i18n/TranslatableForm.h"

#include <QGridLayout>

namespace {

// The item index of the lists is the ordinal of the setting.
template <class TEnum>
void Select(QComboBox* list, TEnum value) {
    list->setCurrentIndex(static_cast<int>(value));
}

template <class TEnum>
TEnum Selected(const QComboBox* list, TEnum unchosen) {
    const int index = list->currentIndex();
    // Index -1 means no selection; casting it would give a value outside the enum.
    return index < 0 ? unchosen : static_cast<TEnum>(index);
}

// The block cipher of each archive format: the only one an add can encrypt with.
QString CipherOfFormat(int format) {
    return format == kWideVersion ? QStringLiteral("XChaCha20-Poly1305")
                                  : QStringLiteral("Blowfish");
}

} // namespace

TAddOptions::TAddOptions(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::AddOptions>()) {
    ui->setupUi(this);
    ui->cbFilterExtension->hide();
    // Red while it can be changed; greyed like any other control when disabled.
    QPalette warning = ui->cbCryptFiles->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        warning.setColor(group, QPalette::WindowText, Qt::red);
    ui->cbCryptFiles->setPalette(warning);
    // Ticking "ENCRYPT FILES" must not make the dialog jump in size.
    QSizePolicy keepPlace = ui->cmbCryptoType->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ui->cmbCryptoType->setSizePolicy(keepPlace);
    HideCipherList();
    connect(ui->cbCryptFiles, &QCheckBox::toggled, ui->cmbCryptoType, &QWidget::setVisible);
    lFilters = new QLabel(this);
    lFilters->setObjectName(QStringLiteral("lFilters"));
    lFilters->setWordWrap(true);
    lFilters->setTextFormat(Qt::PlainText);
    QFont bold = lFilters->font();
    bold.setBold(true);
    lFilters->setFont(bold);
    lFilters->hide();
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(lFilters, grid->rowCount(), 0, 1, grid->columnCount());
}

void TAddOptions::ShowActiveFilters(const QString& text) {
    lFilters->setText(text);
    lFilters->setVisible(!text.isEmpty());
}

TAddOptions::~TAddOptions() = default;

void TAddOptions::Load(const TAddSettings& settings, const TAddAvailability& availability) {
    // Kept for Settings(), which needs PathStorage and CompressionLevel when their lists have no
    // selection.
    FLoaded = settings;
    ui->cbRecurse->setChecked(settings.RecurseFolders);
    ui->cbIncludeCurrent->setChecked(settings.IncludeStartingDirectory);
    ui->cbEmptyFolders->setChecked(settings.StoreEmptyFolders);
    ui->cbCryptFiles->setChecked(settings.EncryptFiles);
    ui->cbCryptFiles->setEnabled(availability.EncryptFiles);
    Select(ui->cbPathStorage, settings.PathStorage);
    Select(ui->cbComprLevel, settings.CompressionLevel);
    ui->cbComprLevel->setEnabled(availability.CompressionLevel);
    ui->cbAddToCurrentFolder->setVisible(availability.AddToCurrentFolder);
    ui->cbAddToCurrentFolder->setChecked(settings.AddToCurrentFolder);
    ui->cbFilterExtension->setChecked(settings.FilterOnAdd);
    // The list is rebuilt on each Load because the cipher depends on the format; without clearing,
    // the names would pile up.
    ui->cmbCryptoType->clear();
    ui->cmbCryptoType->addItem(CipherOfFormat(availability.Format));
}

TAddSettings TAddOptions::Settings() const {
    return {.RecurseFolders = ui->cbRecurse->isChecked(),
            .IncludeStartingDirectory = ui->cbIncludeCurrent->isChecked(),
            .StoreEmptyFolders = ui->cbEmptyFolders->isChecked(),
            .EncryptFiles = ui->cbCryptFiles->isChecked(),
            .PathStorage = Selected(ui->cbPathStorage, FLoaded.PathStorage),
            .CompressionLevel = Selected(ui->cbComprLevel, FLoaded.CompressionLevel),
            .AddToCurrentFolder = ui->cbAddToCurrentFolder->isChecked(),
            .FilterOnAdd = ui->cbFilterExtension->isChecked()};
}

void TAddOptions::HideCipherList() {
    ui->cmbCryptoType->hide();
}

void TAddOptions::FitItemLists() {
    for (QComboBox* list : {ui->cbPathStorage, ui->cbComprLevel})
        list->setMinimumWidth(list->sizeHint().width());
}

void TAddOptions::RefillItemLists() {
    RefillItems(ui->cbPathStorage, 910);
    // Deselecting makes Settings() return the loaded value instead of whatever item the refill
    // left current.
    ui->cbPathStorage->setCurrentIndex(-1);
    RefillItems(ui->cbComprLevel, 911);
    ui->cbComprLevel->setCurrentIndex(-1);
}
