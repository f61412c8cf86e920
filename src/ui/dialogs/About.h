#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

// The about window.
// The main window creates it and keeps it; its controls are still to come.
class TAbout : public TTranslatableForm<QDialog> {
    Q_OBJECT
public:
    explicit TAbout(QWidget* parent = nullptr);
};
