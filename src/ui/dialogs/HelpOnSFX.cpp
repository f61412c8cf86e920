#include "ui/dialogs/HelpOnSFX.h"
#include "ui_HelpOnSFX.h"

#include "ui/dialogs/DialogFrame.h"

#include <QLabel>
#include <QShowEvent>

THelpOnSFX::THelpOnSFX(QWidget* parent)
    : TTranslatableForm<QDialog>(parent), ui(std::make_unique<Ui::HelpOnSFX>()) {
    ui->setupUi(this);
    SetUpDialog(this);
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    LanguageChanged();
}

THelpOnSFX::~THelpOnSFX() = default;

void THelpOnSFX::showEvent(QShowEvent* event) {
    TTranslatableForm<QDialog>::showEvent(event);
    if (!event->spontaneous()) CenterOnScreen(this);
}

// The texts break their lines with CR, which a label does not honour.
void THelpOnSFX::LanguageChanged() {
    for (QLabel* label : findChildren<QLabel*>())
        label->setText(label->text().replace(QLatin1Char('\r'), QLatin1Char('\n')));
}
