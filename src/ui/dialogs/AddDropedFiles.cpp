#include "ui/dialogs/AddDropedFiles.h"

#include "ui_AddDropedFiles.h"

#include "ui/dialogs/DialogFrame.h"

TAddDropedFiles::TAddDropedFiles(QWidget* parent)
    : TTranslatableForm(parent), ui(std::make_unique<Ui::AddDropedFiles>()) {
    ui->setupUi(this);
    SetUpDialog(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TAddDropedFiles::~TAddDropedFiles() = default;

TAddOptions& TAddDropedFiles::Options() const {
    return *ui->Options;
}

void TAddDropedFiles::SetDroppedPaths(const QStringList& paths) {
    // Without this the paths of an earlier drop would stay, since the dialog keeps its state
    // between showings.
    ui->lbFiles->clear();
    ui->lbFiles->addItems(paths);
}

QStringList TAddDropedFiles::DroppedPaths() const {
    QStringList paths;
    for (int row = 0; row < ui->lbFiles->count(); ++row)
        paths.append(ui->lbFiles->item(row)->text());
    return paths;
}

QString TAddDropedFiles::Name() const {
    return ui->edName->text();
}

void TAddDropedFiles::showEvent(QShowEvent* event) {
    TTranslatableForm::showEvent(event);
    Options().HideCipherList();
    Options().FitItemLists();
    CenterOnScreen(this);
}

void TAddDropedFiles::LanguageChanged() {
    Options().RefillItemLists();
}
