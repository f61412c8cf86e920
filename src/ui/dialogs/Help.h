#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

// The help window shown at start until the user asks not to be reminded.
// The main window creates it and keeps it; its controls are still to come.
class THelp : public TTranslatableForm<QDialog> {
    Q_OBJECT
public:
    explicit THelp(QWidget* parent = nullptr);
};
