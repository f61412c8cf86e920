#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

// The filters dialog: the masks that include or exclude files being added.
// The main window creates it and keeps it; its controls are still to come.
class TFilters : public TTranslatableForm<QDialog> {
    Q_OBJECT
public:
    explicit TFilters(QWidget* parent = nullptr);
};
