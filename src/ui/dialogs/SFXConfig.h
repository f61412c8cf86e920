#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

// The self-extractor configuration dialog.
// The main window creates it and keeps it; its controls are still to come.
class TSFXConfig : public TTranslatableForm<QDialog> {
    Q_OBJECT
public:
    explicit TSFXConfig(QWidget* parent = nullptr);
};
