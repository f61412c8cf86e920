#include "ui/dialogs/About.h"
#include "ui_About.h"

#include "ui/dialogs/GradientBackground.h"

#include "VelmoraVersion.h"

#include <libdeflate.h>
#include <sodium.h>
#include <zlib.h>

#include <QShowEvent>

namespace {

// The terms the program is given under, as the package's copyright file states them.
const QString kLicence = QStringLiteral("see the copyright file of the package");

} // namespace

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
    ui->lblDetails->setText(AboutText());
}

// Fixed English, as the window's other texts: what a bug report needs to name.
QString AboutText() {
    return QStringLiteral("Version %1\n\n"
                          "Archives: .zyk format 1 (zlib blocks, Blowfish) and format 2\n"
                          "(64-bit sizes, XChaCha20-Poly1305 with an Argon2id key);\n"
                          "segmented, solid and self-extracting archives.\n\n"
                          "Libraries: Qt %2, zlib %3, libdeflate %4, libsodium %5\n\n"
                          "Licence: %6")
        .arg(QStringLiteral(VELMORA_VERSION), QString::fromLatin1(qVersion()),
             QString::fromLatin1(zlibVersion()), QStringLiteral(LIBDEFLATE_VERSION_STRING),
             QString::fromLatin1(sodium_version_string()), kLicence);
}

TAbout::~TAbout() = default;

// Centred over the main window rather than the screen.
void TAbout::showEvent(QShowEvent* event) {
    TTranslatableForm<QDialog>::showEvent(event);
    if (event->spontaneous() || !parentWidget()) return;
    const QWidget* owner = parentWidget()->window();
    move(owner->frameGeometry().center() - rect().center());
}
