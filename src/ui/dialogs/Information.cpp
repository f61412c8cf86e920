#include "ui/dialogs/Information.h"

TInformation::TInformation(QWidget* parent) : TTranslatableForm(parent) {
    setObjectName(QStringLiteral("Information"));
}
