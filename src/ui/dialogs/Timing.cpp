#include "ui/dialogs/Timing.h"
#include "ui_Timing.h"

#include <QShowEvent>

namespace {

const QString kZeroTime = QStringLiteral("00:00:00");

} // namespace

TTiming::TTiming(QWidget* parent)
    : TTranslatableForm<QFrame>(parent), ui(std::make_unique<Ui::Timing>()) {
    ui->setupUi(this);
}

TTiming::~TTiming() = default;

void TTiming::SetElapsed(const QString& text) {
    ui->lElapsed->setText(text);
}

void TTiming::SetRemaining(const QString& text) {
    ui->lRemaining->setText(text);
}

void TTiming::showEvent(QShowEvent* event) {
    TTranslatableForm<QFrame>::showEvent(event);
    // The main window coming back from the task bar shows the panel again mid-operation.
    if (event->spontaneous()) return;
    ui->lElapsed->setText(kZeroTime);
    ui->lRemaining->setText(kZeroTime);
    // Above the list and tree it is placed over.
    raise();
}
