#include "ui/dialogs/SFXComments.h"

TSFXComments::TSFXComments(QWidget* parent) : TTranslatableForm(parent) {
    setObjectName(QStringLiteral("SFXComments"));
}
