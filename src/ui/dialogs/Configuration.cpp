#include "ui/dialogs/Configuration.h"

TConfiguration::TConfiguration(QWidget* parent) : TTranslatableForm(parent) {
    setObjectName(QStringLiteral("Configuration"));
}
