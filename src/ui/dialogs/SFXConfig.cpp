#include "ui/dialogs/SFXConfig.h"

TSFXConfig::TSFXConfig(QWidget* parent) : TTranslatableForm(parent) {
    setObjectName(QStringLiteral("SFXConfig"));
}
