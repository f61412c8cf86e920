#include "ui/dialogs/About.h"
#include "ui_About.h"

#include "ui/dialogs/GradientBackground.h"

#include <QShowEvent>

TAbout::TAbout(QWidget* parent)
    : TTranslatableForm<QDialog>(parent), ui(std::make_unique<Ui::About>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    ApplyGradientBackground(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TAbout::~TAbout() = default;

// Centred over the main window rather than the screen.
void TAbout::showEvent(QShowEvent* event) {
    TTranslatableForm<QDialog>::showEvent(event);
    if (event->spontaneous() || !parentWidget()) return;
    const QWidget* owner = parentWidget()->window();
    move(owner->frameGeometry().center() - rect().center());
}
