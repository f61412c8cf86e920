#include "ui/dialogs/Filters.h"
#include "ui_Filters.h"

#include "engine/Prompt.h"
#include "i18n/TranslationTable.h"
#include "ui/dialogs/DialogFrame.h"

#include <QShowEvent>

#include <optional>

namespace {

constexpr int kFiltersCaption = 2200;
constexpr int kEditFilterPrompt = 2208;
constexpr int kNewFilterPrompt = 2209;

// Asks for a mask; the answer as typed (letter case counts in masks), or nothing when
// cancelled.
std::optional<QString> AskMask(int promptId, const QString& proposal) {
    std::string value = proposal.toStdString();
    if (!QueryString(GetTranslation(kFiltersCaption).toStdString(),
                     GetTranslation(promptId).toStdString(), value))
        return std::nullopt;
    return QString::fromStdString(value);
}

} // namespace

TFilters::TFilters(QWidget* parent)
    : TTranslatableForm<QDialog>(parent), ui(std::make_unique<Ui::Filters>()) {
    ui->setupUi(this);
    const auto buttons = ui->rgKindOfFilter->buttons();
    // The ids must equal the TFilterKind values, since SetKind and Kind convert between them:
    // button 0 is fkRequire, button 1 fkExclude.
    for (int i = 0; i < buttons.size(); ++i)
        ui->rgKindOfFilter->setId(buttons[i], i);
    connect(ui->btnAdd, &QPushButton::clicked, this, &TFilters::AddMask);
    connect(ui->btnEdit, &QPushButton::clicked, this, &TFilters::EditMask);
    connect(ui->lbExtensions, &QListWidget::itemDoubleClicked, this, &TFilters::EditMask);
    connect(ui->btnDelete, &QPushButton::clicked, this, &TFilters::DeleteMask);
    connect(ui->btnClearAll, &QPushButton::clicked, ui->lbExtensions, &QListWidget::clear);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFilters::~TFilters() = default;

void TFilters::SetMasks(const QStringList& masks) {
    ui->lbExtensions->clear();
    ui->lbExtensions->addItems(masks);
}

QStringList TFilters::Masks() const {
    QStringList masks;
    for (int i = 0; i < ui->lbExtensions->count(); ++i)
        masks.append(ui->lbExtensions->item(i)->text());
    return masks;
}

void TFilters::SetKind(TFilterKind kind) {
    ui->rgKindOfFilter->button(kind)->setChecked(true);
}

TFilters::TFilterKind TFilters::Kind() const {
    return static_cast<TFilterKind>(ui->rgKindOfFilter->checkedId());
}

void TFilters::LanguageChanged() {
    RefillItems(ui->rgKindOfFilter, 2207);
}

void TFilters::showEvent(QShowEvent* event) {
    TTranslatableForm<QDialog>::showEvent(event);
    if (!event->spontaneous()) CenterOnScreen(this);
}

void TFilters::AddMask() {
    const auto mask = AskMask(kNewFilterPrompt, QString());
    // Cancel gives no value and OK on an empty field an empty one; neither adds a line.
    if (mask && !mask->isEmpty()) ui->lbExtensions->addItem(*mask);
}

// An empty answer is kept as an empty line: the user asked for exactly that.
void TFilters::EditMask() {
    QListWidgetItem* item = ui->lbExtensions->currentItem();
    // A list can have a current item that is not selected, and then nothing is edited.
    if (!item || !item->isSelected()) return;
    if (const auto mask = AskMask(kEditFilterPrompt, item->text())) item->setText(*mask);
}

void TFilters::DeleteMask() {
    QListWidgetItem* item = ui->lbExtensions->currentItem();
    // takeItem hands the item over to the caller, so it must be deleted here.
    if (item && item->isSelected()) delete ui->lbExtensions->takeItem(ui->lbExtensions->row(item));
}
