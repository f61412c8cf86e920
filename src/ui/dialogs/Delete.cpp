#include "ui/dialogs/Delete.h"

#include "ui_Delete.h"

#include "ui/dialogs/DialogFrame.h"
#include "ui/dialogs/FileChoice.h"

#include <QMessageBox>

TDelete::TDelete(QWidget* parent) : TTranslatableForm(parent), ui(std::make_unique<Ui::Delete>()) {
    ui->setupUi(this);
    SetUpDialog(this);
    SetUpFileChoice(ui->rgFiles, ui->edFiles);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TDelete::~TDelete() = default;

void TDelete::SetFiles(TDeleteFiles files) {
    ui->rgFiles->button(static_cast<int>(files))->setChecked(true);
}

TDeleteFiles TDelete::Files() const {
    return static_cast<TDeleteFiles>(ui->rgFiles->checkedId());
}

QString TDelete::Mask() const {
    return ui->edFiles->text();
}

// Unlike the extract dialog, this one warns with the desktop's own message box.
void TDelete::done(int result) {
    const auto warn = [this](const QString& message) {
        QMessageBox::warning(this, QStringLiteral("Warning"), message);
    };
    // Returning without the base call leaves the dialog open for a correction. The mask is checked
    // for OK alone, so Cancel works whatever edFiles holds.
    if (result == Accepted && !MaskAccepted(ui->rgFiles, ui->edFiles, warn)) return;
    TTranslatableForm::done(result);
}

void TDelete::showEvent(QShowEvent* event) {
    TTranslatableForm::showEvent(event);
    CenterOnScreen(this);
    // With nothing selected the window proposes a mask: it is ready to be typed.
    if (Files() == TDeleteFiles::dfMatching) {
        ui->edFiles->setFocus();
        ui->edFiles->selectAll();
    }
}

void TDelete::LanguageChanged() {
    RefillItems(ui->rgFiles, 1202);
}
