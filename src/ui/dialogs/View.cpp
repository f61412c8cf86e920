/*
 * Asks which of two viewers to use and keeps the answer in the radio buttons. showEvent saves the
 * caption and the first item's text as patterns, then fills them in; hideEvent writes the patterns
 * back. The two must run in pairs, or the next showing would take a filled-in text for the
 * pattern. UsingIndex gives the answer afterwards.
 */
#include "ui/dialogs/View.h"
#include "ui_View.h"

#include "engine/TextFormat.h"
#include "i18n/Accelerators.h"
#include "i18n/TranslationTable.h"
#include "ui/dialogs/DialogFrame.h"

#include <QButtonGroup>
#include <QShowEvent>

namespace {

QString FormatText(const QString& pattern, const QString& text) {
    return QString::fromStdString(Format(pattern.toStdString(), {text.toStdString()}));
}

} // namespace

TView::TView(QWidget* parent)
    : TTranslatableForm<QDialog>(parent), ui(std::make_unique<Ui::View>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TView::~TView() = default;

int TView::UsingIndex() const {
    // Gives -1 when no button is checked, as checkedButton is then null; otherwise the position in
    // the group, which the two constants number.
    return static_cast<int>(ui->rgUsing->buttons().indexOf(ui->rgUsing->checkedButton()));
}

void TView::showEvent(QShowEvent* event) {
    TTranslatableForm<QDialog>::showEvent(event);
    // A window restored from the task bar already shows the filled-in texts.
    if (event->spontaneous()) return;
    CaptionPattern = windowTitle();
    ItemPattern = AssociatedItem()->text();
    setWindowTitle(FormatText(CaptionPattern, ViewedFile));
    // Without a program for the type only the internal viewer can be chosen.
    const bool hasProgram = !AssociatedProgram.isEmpty();
    // Escaped because a button text takes "&" as the mark of its shortcut letter.
    AssociatedItem()->setText(FormatText(
        ItemPattern, EscapedAccelerators(hasProgram ? AssociatedProgram : GetTranslation(729))));
    AssociatedItem()->setEnabled(hasProgram);
    // hideEvent does not undo this choice, so it also holds at the next showing.
    if (!hasProgram) ui->rgUsing->buttons().at(kUsingInternal)->setChecked(true);
    CenterOnScreen(this);
}

void TView::hideEvent(QHideEvent* event) {
    TTranslatableForm<QDialog>::hideEvent(event);
    if (event->spontaneous()) return;
    setWindowTitle(CaptionPattern);
    AssociatedItem()->setText(ItemPattern);
}

void TView::LanguageChanged() {
    RefillItems(ui->rgUsing, 2003);
}

QAbstractButton* TView::AssociatedItem() const {
    return ui->rgUsing->buttons().at(kUsingAssociated);
}
