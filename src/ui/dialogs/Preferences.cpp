#include "ui/dialogs/Preferences.h"

TPreferences::TPreferences(QWidget* parent) : TTranslatableForm(parent) {
    setObjectName(QStringLiteral("Preferences"));
}
