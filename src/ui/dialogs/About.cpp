#include "ui/dialogs/About.h"

TAbout::TAbout(QWidget* parent) : TTranslatableForm(parent) {
    setObjectName(QStringLiteral("About"));
}
