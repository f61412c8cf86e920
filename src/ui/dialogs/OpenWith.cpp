#include "ui/dialogs/OpenWith.h"

#include "engine/TextFormat.h"
#include "i18n/Accelerators.h"
#include "i18n/TranslationTable.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kCaption = 2412;        // "Open %s with"
constexpr int kProgramsFor = 2414;    // "Programs for %s:"
constexpr int kInternalViewer = 2413; // "Internal text viewer"
constexpr int kOpenButton = 2415;     // "&Open"
constexpr int kCancelButton = 3;      // "&Cancel"

QString Filled(int id, const QString& text) {
    return QString::fromStdString(Format(GetTranslation(id).toStdString(), {text.toStdString()}));
}

} // namespace

TOpenWith::TOpenWith(const QString& fileName, const QString& typeName,
                     const std::vector<TChoice>& programs, QWidget* parent)
    : QDialog(parent), lbPrograms(new QListWidget(this)),
      programCount_(static_cast<int>(programs.size())) {
    setObjectName(QStringLiteral("OpenWith"));
    setWindowTitle(Filled(kCaption, fileName));
    auto* label = new QLabel(Filled(kProgramsFor, typeName), this);
    label->setObjectName(QStringLiteral("lPrograms"));
    label->setBuddy(lbPrograms);
    lbPrograms->setObjectName(QStringLiteral("lbPrograms"));
    for (const TChoice& program : programs)
        lbPrograms->addItem(new QListWidgetItem(program.Icon, program.Name));
    lbPrograms->addItem(WithoutAccelerators(GetTranslation(kInternalViewer)));
    lbPrograms->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open =
        buttons->addButton(GetTranslation(kOpenButton), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("btnOpen"));
    open->setDefault(true);
    buttons->addButton(GetTranslation(kCancelButton), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lbPrograms, &QListWidget::itemActivated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(lbPrograms);
    layout->addWidget(buttons);
    resize(400, 300);
}

int TOpenWith::Chosen() const {
    return lbPrograms->currentRow();
}
