#include "ui/dialogs/Help.h"

THelp::THelp(QWidget* parent) : TTranslatableForm(parent) {
    setObjectName(QStringLiteral("Help"));
}
