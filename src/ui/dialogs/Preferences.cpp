#include "ui/dialogs/Preferences.h"
#include "ui_Preferences.h"

#include "i18n/TranslationTable.h"
#include "ui/dialogs/DialogFrame.h"
#include "ui/dialogs/GradientBackground.h"

#include <QMessageBox>
#include <QSaveFile>
#include <QShowEvent>

TPreferences::TPreferences(QWidget* parent)
    : TTranslatableForm<QDialog>(parent), ui(std::make_unique<Ui::Preferences>()) {
    ui->setupUi(this);
    TranslateNewForm(this);
    // Modal like every other dialog, and never above another one.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    ApplyGradientBackground(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TPreferences::Store);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TPreferences::~TPreferences() = default;

void TPreferences::showEvent(QShowEvent* event) {
    TTranslatableForm<QDialog>::showEvent(event);
    // Restoring the window must not overwrite a half-typed address.
    if (event->spontaneous()) return;
    ui->edtURL->setText(address_);
    CenterOnScreen(this);
}

void TPreferences::Store() {
    const QString address = ui->edtURL->text();
    if (address.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), GetTranslation(2311));
        ui->edtURL->setFocus();
        return;
    }
    if (!WritePreferences(address)) return;
    address_ = address;
    // Emitted before the modal notice, so that a listener need not wait until the user dismisses
    // it.
    emit AddressChanged(address);
    QMessageBox::information(this, windowTitle(), GetTranslation(2312));
    accept();
}

// The first line is not used by this program and is written empty. The new file is
// written beside the old one and renamed over it: a stop at any moment keeps one of them.
bool TPreferences::WritePreferences(const QString& address) {
    QSaveFile file(preferencesFile_);
    // The buffer is flushed here: commit() renames even when its own flush fails (a full
    // disk), which would put a cut file in place of the old one.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Text) &&
                         file.write(QStringLiteral("\n%1\n").arg(address).toUtf8()) >= 0 &&
                         file.flush();
    if (!written) file.cancelWriting();
    if (!written || !file.commit()) {
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("%1: %2").arg(preferencesFile_, file.errorString()));
        return false;
    }
    return true;
}
