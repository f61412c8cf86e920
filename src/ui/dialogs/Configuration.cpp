#include "ui/dialogs/Configuration.h"
#include "ui_Configuration.h"

#include "i18n/TranslationTable.h"
#include "ui/dialogs/DialogFrame.h"

#include <QBoxLayout>
#include <QLabel>
#include <QShowEvent>

#include <algorithm>
#include <climits>

namespace {

// Button ids in rgMaxSize, assigned by NumberButtons; the order must match the order of the
// buttons.
enum TSizeItem { siSize720Kb, siSize144Mb, siSizeOther };

// "For older readers only: ..." under the choice of format 1.
constexpr int kFormat1Warning = 2400;

// A size field in KiB: a positive number times 1024, or the old value.
std::int32_t KibOrKeep(const QLineEdit* edit, std::int32_t old) {
    bool ok = false;
    const qint64 kib = edit->text().trimmed().toLongLong(&ok);
    // The upper limit, 2097151 KiB, keeps the product within 32 bits. "64" gives 65536; "0", "-5",
    // "abc" or an empty field gives old.
    return ok && kib > 0 && kib <= INT32_MAX / 1024 ? static_cast<std::int32_t>(kib * 1024) : old;
}

// The button group's order is the item index.
void NumberButtons(QButtonGroup* group) {
    const auto buttons = group->buttons();
    // Without explicit ids QButtonGroup hands out negative ones, and neither button(siSizeOther)
    // nor the switch in MaxSegmentSize would match.
    for (int i = 0; i < buttons.size(); ++i)
        group->setId(buttons[i], i);
}

int IntegerOrZero(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

TConfiguration::TConfiguration(QWidget* parent)
    : TTranslatableForm<QDialog>(parent), ui(std::make_unique<Ui::Configuration>()) {
    ui->setupUi(this);
    SetUpDialog(this);
    NumberButtons(ui->rgMaxSize);
    ui->PageControl1->setCurrentIndex(0);
    connect(ui->rgMaxSize, &QButtonGroup::idClicked, this,
            [this] { ui->cbSplit->setChecked(true); });
    connect(ui->edMaxSize, &QLineEdit::textChanged, this, [this] {
        ui->cbSplit->setChecked(true);
        ui->rgMaxSize->button(siSizeOther)->setChecked(true);
    });
    // A solid archive is compressed as one stream; the best level pays off most there.
    connect(ui->cbSolid, &QCheckBox::clicked, this, [this] {
        ui->cbComprLevel->setCurrentIndex(static_cast<int>(TCompressionLevel::clMaximum));
    });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ShowRememberedSpanning();
    AddFormat1Warning();
    // Format 1 always has deflate blocks: the codec is format 2's choice.
    connect(ui->rbFormat2, &QRadioButton::toggled, this, [this](bool wide) {
        ui->lCodec->setEnabled(wide);
        ui->cbCodec->setEnabled(wide);
    });
}

// New archives are format 2 unless the user chooses format 1: the choice says at once what
// it costs.
void TConfiguration::AddFormat1Warning() {
    lFormat1Warning = new QLabel(this);
    lFormat1Warning->setObjectName(QStringLiteral("lFormat1Warning"));
    lFormat1Warning->setWordWrap(true);
    lFormat1Warning->setIndent(ui->lFormat1->indent());
    QPalette warning = lFormat1Warning->palette();
    warning.setColor(QPalette::WindowText, Qt::red);
    lFormat1Warning->setPalette(warning);
    auto* layout = static_cast<QBoxLayout*>(ui->gbFormat->layout());
    layout->insertWidget(layout->indexOf(ui->lFormat1) + 1, lFormat1Warning);
    lFormat1Warning->setVisible(false);
    connect(ui->rbFormat1, &QRadioButton::toggled, lFormat1Warning, &QWidget::setVisible);
}

TConfiguration::~TConfiguration() = default;

void TConfiguration::SetValues(const TConfigurationValues& values) {
    setValues_ = values;
    ui->cbCrypt->setChecked(values.Crypt);
    ui->cbCompress->setChecked(values.Compress);
    ui->cbSolid->setChecked(values.Solid);
    ui->cbReadOnly->setChecked(values.ReadOnly);
    ui->cbWriteSFXCode->setChecked(values.WriteSFXCode);
    ui->cbShowEmpty->setChecked(values.ShowEmptyFolders);
    ui->edBlockSize->setText(QString::number(values.BlockSize / 1024));
    ui->edReserveSpace->setText(QString::number(values.ReserveSpace / 1024));
    ui->cbComprLevel->setCurrentIndex(static_cast<int>(values.CompressionLevel));
    ui->cbLanguage->setCurrentIndex(static_cast<int>(values.Language));
    ui->cbShowTreeView->setChecked(values.ShowTreeView);
    (values.Format == 2 ? ui->rbFormat2 : ui->rbFormat1)->setChecked(true);
    ui->cbCodec->setCurrentIndex(values.Codec == TCodec::cdZstd ? 0 : 1);
    ui->lCodec->setEnabled(values.Format == 2);
    ui->cbCodec->setEnabled(values.Format == 2);
}

TConfigurationValues TConfiguration::Values() const {
    TConfigurationValues values;
    values.Crypt = ui->cbCrypt->isChecked();
    values.Compress = ui->cbCompress->isChecked();
    values.Solid = ui->cbSolid->isChecked();
    values.ReadOnly = ui->cbReadOnly->isChecked();
    values.WriteSFXCode = ui->cbWriteSFXCode->isChecked();
    values.ShowEmptyFolders = ui->cbShowEmpty->isChecked();
    values.BlockSize = KibOrKeep(ui->edBlockSize, setValues_.BlockSize);
    values.ReserveSpace = KibOrKeep(ui->edReserveSpace, setValues_.ReserveSpace);
    values.CompressionLevel = static_cast<TCompressionLevel>(ui->cbComprLevel->currentIndex());
    values.Language = static_cast<TLanguage>(ui->cbLanguage->currentIndex());
    values.ShowTreeView = ui->cbShowTreeView->isChecked();
    values.Format = ui->rbFormat2->isChecked() ? 2 : 1;
    values.Codec = ui->cbCodec->currentIndex() == 0 ? TCodec::cdZstd : TCodec::cdDeflate;
    return values;
}

void TConfiguration::SetSpanningEnabled(bool enabled) {
    ui->cbSplit->setEnabled(enabled);
    ui->gbMaxSize->setEnabled(enabled);
}

std::int32_t TConfiguration::MaxSegmentSize() const {
    if (!ui->cbSplit->isChecked()) return 0;
    switch (ui->rgMaxSize->checkedId()) {
    case siSize720Kb:
        return k720KbSegment;
    case siSize144Mb:
        return k144MbSegment;
    default:
        // Clamping comes before the multiplication so that the result fits 32 bits: 5 gives 5120,
        // 3000000 is cut to 2097151 and gives 2147482624. Negative or unreadable text gives 0, the
        // same as no segments.
        return static_cast<std::int32_t>(
            std::clamp<qint64>(IntegerOrZero(ui->edMaxSize->text()), 0, INT32_MAX / 1024) * 1024);
    }
}

void TConfiguration::SetMaxSegmentSize(std::int32_t bytes) {
    rememberedSplit_ = bytes > 0;
    rememberedItem_ = bytes == k720KbSegment   ? siSize720Kb
                      : bytes == k144MbSegment ? siSize144Mb
                      : bytes > 0              ? siSizeOther
                                               : rememberedItem_;
    if (rememberedItem_ == siSizeOther) rememberedSize_ = bytes / 1024;
    ShowRememberedSpanning();
}

void TConfiguration::LanguageChanged() {
    RefillItems(ui->rgMaxSize, 1006);
    RefillItems(ui->cbComprLevel, 911);
    RefillItems(ui->cbLanguage, 1018);
    ui->PageControl1->setTabText(0, GetTranslation(1001));
    ui->PageControl1->setTabText(1, GetTranslation(1002));
    ui->PageControl1->setTabText(2, GetTranslation(1003));
    lFormat1Warning->setText(GetTranslation(kFormat1Warning));
}

void TConfiguration::showEvent(QShowEvent* event) {
    TTranslatableForm<QDialog>::showEvent(event);
    // Centres when the program shows the dialog, not when the window system restores it, so a
    // moved dialog stays put.
    if (!event->spontaneous()) CenterOnScreen(this);
}

// accept(), reject() and the window's close button all end here, so one override covers every way
// of closing.
void TConfiguration::done(int result) {
    if (result == QDialog::Accepted) {
        rememberedSplit_ = ui->cbSplit->isChecked();
        // Stored as a number, so unreadable text comes back as 0 at the next restore.
        rememberedSize_ = IntegerOrZero(ui->edMaxSize->text());
        rememberedItem_ = ui->rgMaxSize->checkedId();
    } else {
        ShowRememberedSpanning();
    }
    TTranslatableForm<QDialog>::done(result);
}

// In this order, as typing a size ticks the split box and chooses "Other".
void TConfiguration::ShowRememberedSpanning() {
    ui->edMaxSize->setText(QString::number(rememberedSize_));
    ui->rgMaxSize->button(rememberedItem_)->setChecked(true);
    ui->cbSplit->setChecked(rememberedSplit_);
}
