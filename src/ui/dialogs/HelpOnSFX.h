#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

// The help on the keywords of the self-extractor's settings.
// The main window creates it and keeps it; its controls are still to come.
class THelpOnSFX : public TTranslatableForm<QDialog> {
    Q_OBJECT
public:
    explicit THelpOnSFX(QWidget* parent = nullptr);
};
