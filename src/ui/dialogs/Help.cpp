/*
 * Shows a help document, read afresh at each showing, and lets the user decline further reminders.
 * Confirm writes the marker file before it emits the signal and closes, so a failed write leaves
 * the window open with the box still ticked.
 */
#include "ui/dialogs/Help.h"
#include "ui_Help.h"

#include "ui/dialogs/DialogFrame.h"

#include <QFile>
#include <QMessageBox>
#include <QShowEvent>

THelp::THelp(QWidget* parent)
    : TTranslatableForm<QDialog>(parent), ui(std::make_unique<Ui::Help>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &THelp::Confirm);
}

THelp::~THelp() = default;

void THelp::showEvent(QShowEvent* event) {
    TTranslatableForm<QDialog>::showEvent(event);
    if (event->spontaneous()) return;
    LoadDocument();
    CenterOnScreen(this);
}

void THelp::LoadDocument() {
    QFile file(document_);
    // The window still shows after this message, with whatever text it held before.
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::critical(this, QStringLiteral("Help"), file.errorString());
        return;
    }
    ui->rHelp->setHtml(QString::fromUtf8(file.readAll()));
}

void THelp::Confirm() {
    if (ui->chkNot->isChecked()) {
        if (!WriteMarker()) return;
        emit RemindersDeclined();
    }
    accept();
}

bool THelp::WriteMarker() {
    QFile file(markerFile_);
    // write() may only fill a buffer, so flush() is needed to notice a full disk before success is
    // reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
        file.write("1\n") < 0 || !file.flush()) {
        QMessageBox::critical(this, QStringLiteral("Help"), file.errorString());
        return false;
    }
    return true;
}
