#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

// The comments shown before and after a self-extracting archive extracts.
// The main window creates it and keeps it; its controls are still to come.
class TSFXComments : public TTranslatableForm<QDialog> {
    Q_OBJECT
public:
    explicit TSFXComments(QWidget* parent = nullptr);
};
