#pragma once

#include "i18n/TranslatableForm.h"

#include <QDialog>

// The information dialog: the properties of the open archive.
// The main window creates it and keeps it; its controls are still to come.
class TInformation : public TTranslatableForm<QDialog> {
    Q_OBJECT
public:
    explicit TInformation(QWidget* parent = nullptr);
};
