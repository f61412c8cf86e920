#include "ui/dialogs/HelpOnSFX.h"

THelpOnSFX::THelpOnSFX(QWidget* parent) : TTranslatableForm(parent) {
    setObjectName(QStringLiteral("HelpOnSFX"));
}
