#include "ui/dialogs/About.h"
#include "ui_About.h"

#include "ui/dialogs/GradientBackground.h"

#include <QShowEvent>

TAbout::TAbout(QWidget* parent)
    : TTranslatableForm<QDialog>(parent), ui(std::make_unique<Ui::About>()) {
    ui->setupUi(this);
    TranslateNewForm(this);
    // Modal like every other dialog: above the main window only, never above another
    // dialog, and no other dialog opens while it is shown.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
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
