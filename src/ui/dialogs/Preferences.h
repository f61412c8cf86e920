#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

// The preferences window: the address of the web site.
// The main window creates it and keeps it; its controls are still to come.
class TPreferences : public TTranslatableForm<QDialog> {
    Q_OBJECT
public:
    explicit TPreferences(QWidget* parent = nullptr);
};
