#include "ui/dialogs/SFXComments.h"
#include "ui_SFXComments.h"

#include "ui/dialogs/DialogFrame.h"

#include <QShowEvent>

TSFXComments::TSFXComments(QWidget* parent)
    : TTranslatableForm<QDialog>(parent), ui(std::make_unique<Ui::SFXComments>()) {
    ui->setupUi(this);
    SetUpDialog(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Only the edits are emptied: the kept texts change with OK alone.
    connect(ui->Button1, &QPushButton::clicked, this, [this] {
        ui->mmBefore->clear();
        ui->mmAfter->clear();
    });
}

TSFXComments::~TSFXComments() = default;

QString TSFXComments::BeforeText() const {
    return ui->mmBefore->toPlainText();
}

QString TSFXComments::AfterText() const {
    return ui->mmAfter->toPlainText();
}

void TSFXComments::showEvent(QShowEvent* event) {
    TTranslatableForm<QDialog>::showEvent(event);
    if (event->spontaneous()) return;
    ShowKeptTexts();
    CenterOnScreen(this);
}

void TSFXComments::done(int result) {
    if (result == QDialog::Accepted) {
        CommentBefore = BeforeText();
        CommentAfter = AfterText();
    } else {
        // The edits are read even while the dialog is closed, so a cancelled change must not stay
        // in them.
        ShowKeptTexts();
    }
    TTranslatableForm<QDialog>::done(result);
}

void TSFXComments::ShowKeptTexts() {
    ui->mmBefore->setPlainText(CommentBefore);
    ui->mmAfter->setPlainText(CommentAfter);
}
