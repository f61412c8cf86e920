#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

// The configuration dialog: block and segment sizes, archive kinds, languages and the other
// settings of the archive component. The main window creates it and keeps it; its controls are
// still to come.
class TConfiguration : public TTranslatableForm<QDialog> {
    Q_OBJECT
public:
    explicit TConfiguration(QWidget* parent = nullptr);
};
